#pragma once
// One paragraph's inline content as story items, with the raw markers anchored among them, the
// records of its page and column breaks, and the attributes of its paragraph mark.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/held_entries.h"
#include "edit/seed/seeder.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

struct RawMarker {
  std::string text;
  std::uint64_t item_index = 0;  // the item it stands before; the item count for the end
  bool inside_control = false;   // belongs to the inline content control whose embed is at item_index
  friend bool operator==(const RawMarker&, const RawMarker&) = default;
};

struct SeededParagraph {
  std::vector<StoryItem> items;
  std::vector<RawMarker> markers;
  std::vector<BreakRecord> breaks;
  json::Object mark_attributes;
  // The same attributes built in the arena seeding was given, when it was given one and could
  // hold them; mark_attributes is then empty.
  std::optional<HeldEntries> held_mark;
};

SeededParagraph seed_inlines(const json::Value& paragraph, const SeedStyleContext& context, const CanonicalTexts& texts);
// The same, given collect_visible_runs of the paragraph's content; given `values`, the arena of
// the document the paragraph is written into, its mark is built there. Given `style`, the
// paragraph's style formatting as `context` resolves it, that is used instead of resolving it.
// `boundary_records` applies to a mark built in `values` alone.
SeededParagraph seed_inlines(const json::Value& paragraph, const SeedStyleContext& context, const CanonicalTexts& texts,
                             std::span<const std::string_view> visible_markers, crdt::ValueArena* values = nullptr,
                             const StyleFormatting* style = nullptr,
                             RunBoundaryRecords boundary_records = RunBoundaryRecords::Kept);

}  // namespace qo::seed
