#pragma once
// The attributes of a paragraph's mark: style and numbering, list marker, spacing and the other
// paragraph formatting keys, indentation, the run formatting typed text starts from, the section
// it ends, its page-break flag, tracked changes, bookmarks and kept run boundaries.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"

namespace qo::seed {

// The map as the paragraph's mark gets it before its entries are filtered: keys of steps after
// the null removal may hold null.
json::Object seed_paragraph(const json::Value& paragraph, const SeedStyleContext& context,
                            std::span<const StoryItem> items, std::span<const std::uint64_t> item_counts,
                            std::optional<std::vector<json::Value>> run_boundaries);

}  // namespace qo::seed
