#pragma once
// What one walk of a story's blocks shares with the table, control, anchor, inline and field
// walkers: the story's projections and index, the field-result groups, the omitted source
// content waiting for its place, and the anchors that override a block's own.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "edit/core/story_index.h"
#include "edit/export_walk/growing_projection.h"
#include "edit/export_walk/story_outline.h"
#include "edit/export_walk/story_projection.h"
#include "edit/export_walk/walk_session.h"
#include "edit/seed/seeder.h"
#include "edit/structured/anchor.h"

namespace qo::structured {

// A source block the editing document does not hold.
struct OmittedElement {
  std::string element;
  std::optional<Anchor> anchor;
};

// A source element inside a paragraph that the editing model does not hold, by its name.
struct SourceElementItem {
  std::string element;
};
// A source break, with the tracked change that carries it.
struct SourceBreakItem {
  std::uint8_t break_type = seed::kPageBreak;
  std::optional<seed::BreakRevision> revision;
};

// Source content placed inside a paragraph: its story position, the path of offsets into the
// objects nested at that position, and what it is.
struct SourceItem {
  std::uint32_t position = 0;
  std::optional<std::vector<std::uint32_t>> position_path;
  std::variant<SourceElementItem, SourceBreakItem> item;
  bool inside_object = false;  // the item lies inside the inline object at `position`
};

using ParagraphRef = std::pair<std::size_t, std::uint64_t>;  // (paragraph index, field ordinal)

struct StoryWalkContext {
  std::string story;
  std::vector<std::pair<bool, bool>> mark_flags;  // (mark inserted, mark deleted) per paragraph
  std::optional<std::string> source_part;
  std::optional<std::string> paragraph_style;
  std::optional<Anchor> session_anchor;
  std::optional<Anchor> block_anchor;
  std::shared_ptr<const StoryProjection> accepted;
  std::shared_ptr<const StoryProjection> original;  // the accepted one again in the accepted view
  std::shared_ptr<const edit::StoryIndex> story_index;
  // Set when the projections grow as the walk reaches their paragraphs: what the walk reads of
  // the paragraphs not projected yet.
  std::shared_ptr<GrowingProjections> growing;
  std::shared_ptr<const StoryOutline> outline;
  std::unordered_map<std::string, ParagraphRef> field_result_blocks;
  std::set<std::uint64_t> result_holding_paragraphs;
  std::map<ParagraphRef, Anchor> field_result_anchors;
  std::unordered_map<std::string, std::vector<OmittedElement>> omitted_content;
  std::vector<std::string> omitted_keys;  // the keys of `omitted_content` in the order first recorded
  std::unordered_map<std::string, std::vector<SourceItem>> paragraph_source_content;
  std::set<std::uint32_t> consumed_break_positions;
  std::unordered_set<std::string> duplicate_paragraph_ids;
  std::shared_ptr<const StorySession> session_source;
  std::optional<std::unordered_set<std::string>> ids_beyond_cut;
  std::uint32_t walk_end = 0xFFFFFFFFu;
};

// The block walker's held slot with the list it emits into.
struct HeldSlot {
  HeldBlock& held;
  BlockTarget target;
};

}  // namespace qo::structured
