#include "edit/export_walk/block_walker.h"

namespace qo::structured {

// Until paragraphs are walked whole, a paragraph is a "paragraph" block with its style and no
// inlines.
Block walk_paragraph_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                           std::size_t index, const Anchor& anchor, ParagraphChunks chunks, std::uint64_t depth,
                           ListState& list_state) {
  (void)walker;
  (void)session;
  (void)chunks;
  (void)depth;
  (void)list_state;
  ParagraphData data{context.accepted->paragraphs[index].style_id, {}};
  return Block{"", anchor, BlockKind{ParagraphBlock{std::move(data)}}};
}

void emit_section_break(ExportWalker& walker, StoryWalkContext& context, std::size_t index, const Anchor& anchor,
                        HeldSlot slot) {
  (void)walker;
  (void)context;
  (void)index;
  (void)anchor;
  (void)slot;
}

}  // namespace qo::structured
