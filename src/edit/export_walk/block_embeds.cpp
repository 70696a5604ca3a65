#include <utility>

#include "edit/export_walk/block_walker.h"

namespace qo::structured {

// Until tables and content controls are walked, every block embed is an unsupported block named
// after its kind.
void walk_table_or_control_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 const edit::StorySpan& chunk, std::uint64_t depth, ListState& list_state,
                                 std::uint32_t& table_counter, HeldSlot slot) {
  (void)depth;
  (void)list_state;
  (void)table_counter;
  if (context.consumed_break_positions.contains(chunk.start)) return;
  release_held_block(walker, slot.target, slot.held);
  if (walker.stopped || !count_visit(walker)) return;
  context.block_anchor.reset();
  ++walker.pending_blocks;
  if (!budget_allows(walker)) return;
  std::string kind = "embed";
  if (const auto* embed = std::get_if<edit::span_content::Embed>(&chunk.content); embed && embed->map) {
    kind = edit::map_string(session.txn, *embed->map, "_kind").value_or("");
  }
  Block block = unsupported_embed_block(walker, context, kind, chunk.start);
  PendingBlock pending{std::nullopt, std::move(block), std::exchange(walker.pending_diagnostics, {})};
  emit_or_hold_block(walker, context.result_holding_paragraphs, slot.target, slot.held, std::move(pending),
                     std::nullopt);
}

}  // namespace qo::structured
