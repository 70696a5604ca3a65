/*
 * Decides where an exported block says it comes from, and builds the placeholder blocks for
 * content the export cannot show. paragraph_anchor applies the precedence for paragraphs, and
 * provenance_anchor falls back on it when a field result has no anchor recorded. Omitted source
 * elements take the same steps as other blocks: a diagnostic, the budget check, then emission
 * through the slot.
 */
#include "edit/export_walk/block_anchors.h"

#include <utility>

namespace qo::structured {

Block unsupported_block(Anchor anchor, std::string element) {
  return Block{"", std::move(anchor), BlockKind{UnsupportedBlock{std::move(element)}}};
}

Anchor paragraph_anchor(const StoryWalkContext& context, const std::string& para_id) {
  if (context.block_anchor) return *context.block_anchor;
  if (context.session_anchor) return *context.session_anchor;
  // An id shared by several paragraphs cannot point to one of them, so the anchor names just the
  // story and the reason.
  if (context.duplicate_paragraph_ids.contains(para_id)) {
    return Anchor{UnlocatedAnchor{context.story, UnlocatedReason::DuplicateParagraphId}};
  }
  return Anchor{ParagraphAnchor{context.story, para_id}};
}

Anchor provenance_anchor(const StoryWalkContext& context, std::size_t paragraph_index, std::uint64_t ordinal) {
  // The ordinal counts within one paragraph, so the pair tells apart two fields of the same
  // holder.
  if (auto found = context.field_result_anchors.find({paragraph_index, ordinal});
      found != context.field_result_anchors.end()) {
    return found->second;
  }
  // A walk whose projections grow may not have projected the holder yet; its outline has every id.
  if (context.outline) {
    // An index past the end yields an empty id instead of reading outside the list.
    const auto& ids = context.outline->para_ids;
    return paragraph_anchor(context, paragraph_index < ids.size() ? std::string(ids[paragraph_index]) : "");
  }
  const auto& paragraphs = context.accepted->paragraphs;
  return paragraph_anchor(context, paragraph_index < paragraphs.size() ? paragraphs[paragraph_index].para_id : "");
}

Anchor effective_anchor(const StoryWalkContext& context, Anchor anchor) {
  if (context.block_anchor) return *context.block_anchor;
  if (context.session_anchor) return *context.session_anchor;
  return anchor;
}

Block unsupported_revision_block(ExportWalker& walker, const Anchor& anchor, std::string element, std::string message) {
  add_diagnostic(walker, DiagnosticCode::UnsupportedRevision, Severity::Warning, anchor, std::move(message));
  return unsupported_block(anchor, std::move(element));
}

void emit_omitted_content(ExportWalker& walker, StoryWalkContext& context, const std::string& key, HeldSlot slot) {
  auto found = context.omitted_content.find(key);
  if (found == context.omitted_content.end()) return;
  // Taken out of the map before anything is emitted, so a second call with this key finds nothing
  // even if the loop below stops early.
  auto elements = std::move(found->second);
  context.omitted_content.erase(found);
  // A block still held stands earlier in the story, so it has to go out first to keep the order.
  release_held_block(walker, slot.target, slot.held);
  for (auto& element : elements) {
    Anchor anchor = element.anchor                 ? std::move(*element.anchor)
                    : context.block_anchor         ? *context.block_anchor
                    : context.session_anchor       ? *context.session_anchor
                                                   : Anchor{UnlocatedAnchor{context.story,
                                                                            UnlocatedReason::ProvenanceUnavailable}};
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                   "A " + element.element + " block is not represented in the export.");
    if (walker.stopped) return;
    ++walker.pending_blocks;
    if (!budget_allows(walker)) return;
    PendingBlock pending{std::nullopt, unsupported_block(std::move(anchor), std::move(element.element)),
                         std::exchange(walker.pending_diagnostics, {})};
    emit_or_hold_block(walker, {}, slot.target, slot.held, std::move(pending), std::nullopt);
  }
}

}  // namespace qo::structured
