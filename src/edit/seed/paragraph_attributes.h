#pragma once
// The attributes of a paragraph's mark: style and numbering, list marker, spacing and the other
// paragraph formatting keys, indentation, the run formatting typed text starts from, the section
// it ends, its page-break flag, tracked changes, bookmarks and kept run boundaries.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/held_entries.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"

namespace qo::seed {

// The map as the paragraph's mark gets it before its entries are filtered: keys of steps after
// the null removal may hold null.
json::Object seed_paragraph(const json::Value& paragraph, const SeedStyleContext& context,
                            std::span<const StoryItem> items, std::span<const std::uint64_t> item_counts,
                            std::optional<std::vector<json::Value>> run_boundaries);

// The same map with its entries filtered as the paragraph mark keeps them (what
// move_paragraph_attr_entries puts on an empty mark), built in one pass. `style` is the
// paragraph style's resolved formatting (empty when styles are not resolved);
// `page_break_before_run` is opens_with_page_break of the paragraph's visible-run markers.
json::Object seed_paragraph_mark(const json::Value& paragraph, const SeedStyleContext& context,
                                 const StyleFormatting& style, bool page_break_before_run,
                                 std::span<const StoryItem> items, std::span<const std::uint64_t> item_counts,
                                 std::optional<std::vector<json::Value>> run_boundaries);

// The same entries built in `values`, the arena of the document the mark is written into, with
// room for `spare` more; the run boundaries are held_run_boundary_record's, moved in. None when
// one of the values is one the document cannot hold (the JSON form then tells which).
std::optional<HeldEntries> seed_held_paragraph_mark(const json::Value& paragraph, const SeedStyleContext& context,
                                                    const StyleFormatting& style, bool page_break_before_run,
                                                    std::span<const StoryItem> items,
                                                    std::span<const std::uint64_t> item_counts,
                                                    std::span<crdt::Any> run_boundaries, crdt::ValueArena& values,
                                                    std::size_t spare);

// True when visible-run markers open with a page break and some run shows something.
bool opens_with_page_break(std::span<const std::string_view> markers);

}  // namespace qo::seed
