#pragma once
// The walk of one paragraph's inline chunks into inlines: text cut at tabs and at source items,
// each anchored to its range of the paragraph's text in the exported view, with marks, link and
// revisions; objects handed to the object walker; source items put back where they stood; the
// text of nested field results set aside for the field that follows.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit/crdt/any.h"
#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/inline_parts.h"

namespace qo::structured {

// What the inline walker prepared for an object's position before knowing its kind.
struct InlineTemplate {
  std::vector<Revision> revisions;
  std::optional<std::vector<FormattingMark>> marks;
  std::optional<Link> link;
  Anchor anchor;
};

// `paragraph_anchor` is the anchor of the paragraph's block, paragraph_anchor() of its id.
std::vector<Inline> walk_inlines(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 std::size_t paragraph_index, const Anchor& paragraph_anchor, ParagraphChunks chunks,
                                 std::uint64_t depth);

// The anchor of [start, end) story positions of the paragraph in `view`, unless a block or session
// anchor overrides it; `paragraph_anchor` where the range cannot be told.
Anchor inline_range_anchor(const ParagraphProjection& paragraph, RangeView view, const StoryWalkContext& context,
                           const Anchor& paragraph_anchor, std::optional<std::pair<std::uint32_t, std::uint32_t>> range);
// The same, set in `anchor`.
void set_inline_range_anchor(Anchor& anchor, const ParagraphProjection& paragraph, RangeView view,
                             const StoryWalkContext& context, const Anchor& paragraph_anchor,
                             std::optional<std::pair<std::uint32_t, std::uint32_t>> range);

// One inline object: its kind, its payload, the template of its position, its control id (for
// inline content controls) and the source items inside it.
Inline walk_inline_object(ExportWalker& walker, StoryWalkContext& context, const std::string& kind,
                          const std::unordered_map<std::string, crdt::Any>& payload, InlineTemplate template_parts,
                          std::optional<std::string> control_id, std::vector<SourceItem> items, std::uint64_t depth);

// The marks of a chunk's formatting attributes, in mark order.
std::vector<FormattingMark> chunk_marks(const crdt::AnyMap& attributes);

// The moves of the session source, else of the walker's source view.
const MoveKeys* move_keys_of(const ExportWalker& walker, const StoryWalkContext& context);

}  // namespace qo::structured
