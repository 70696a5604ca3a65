/*
 * Turns one chunk of a story, such as a table, a block content control or a page or column break,
 * into at most one block. walk_table_or_control_block reads the chunk's map, lets omitted source
 * content and any unrelated held block out first, sets the anchor for the block, and hands over to
 * a builder by kind. A builder that returns nothing ends the work on that chunk. The table counter
 * is shared by the calls of one story walk, and the omitted-content key has to be formed before
 * table_block advances it.
 */
#include <algorithm>
#include <utility>

#include "edit/content_controls/control_map_readings.h"
#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/table_walk.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace block_embed_walking {

// The paragraph of the accepted projection whose content a break at `position` opens: the first
// one starting after it, else the last.
std::string break_paragraph_id(const StoryWalkContext& context, std::uint32_t position) {
  const auto& paragraphs = context.accepted->paragraphs;
  // With content starting at 1 and 10, a break at 4 yields the second paragraph, as 10 is the
  // first start above 4; a break at 12 finds none and falls to the last.
  auto opened = std::ranges::find_if(paragraphs, [&](const ParagraphProjection& p) { return p.content_start > position; });
  if (opened != paragraphs.end()) return opened->para_id;
  return paragraphs.empty() ? std::string() : paragraphs.back().para_id;
}

// Whether the revision view keeps a block embed; a dropped one marks the pass's notice.
bool view_keeps(ExportWalker& walker, bool inserted, bool deleted) {
  const RevisionView view = walker.options->revision_view;
  // Markup drops nothing here. An embed both inserted and deleted is dropped by the other two
  // views.
  if ((view == RevisionView::Accepted && deleted) || (view == RevisionView::Original && inserted)) {
    walker.revision_content_excluded = true;
    return false;
  }
  return true;
}

// What the walk has read from an embed's map and its chunk's attributes, so that the builders need
// not work out the kind, entries and revision flags again.
struct EmbedReading {
  std::string kind;
  crdt::MapRef map;
  BorrowedEntries entries;
  bool inserted = false;
  bool deleted = false;
};

std::optional<Block> table_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 const EmbedReading& embed, std::uint64_t depth, ListState& list_state,
                                 std::uint32_t& table_counter) {
  // The number is used up before the view check, so a table the view drops still counts: if table
  // 0 is dropped, the next one is still anchored as 1.
  const std::uint32_t index = table_counter;
  // Stops at the 32-bit maximum instead of wrapping to 0, which would reuse the first table's
  // anchor.
  if (table_counter < 0xFFFFFFFFu) ++table_counter;
  if (!view_keeps(walker, embed.inserted, embed.deleted)) return std::nullopt;
  const Anchor anchor = effective_anchor(context, Anchor{TableAnchor{context.story, index}});
  if (walker.options->revision_view == RevisionView::Markup && (embed.inserted || embed.deleted)) {
    return unsupported_revision_block(walker, anchor, "w:tbl",
                                      "The table's tracked insertion or deletion cannot be attributed in the markup view.");
  }
  return walk_table(walker, session, context, embed.entries, anchor, depth, list_state);
}

std::optional<Block> control_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                   const EmbedReading& embed, std::uint64_t depth, ListState& list_state) {
  if (!view_keeps(walker, embed.inserted, embed.deleted)) return std::nullopt;
  auto story = any_as_text(embed.entries.find("story"));
  // Without a story name there is neither an anchor nor content to walk.
  if (!story) return std::nullopt;
  const Anchor anchor = effective_anchor(context, Anchor{ControlAnchor{context.story, *story}});
  if (walker.options->revision_view == RevisionView::Markup && (embed.inserted || embed.deleted)) {
    return unsupported_revision_block(
        walker, anchor, "w:sdt",
        "The content control's tracked insertion or deletion cannot be attributed in the markup view.");
  }
  ControlBlock control{control_metadata_from_map(*story, map_plain_values(session.txn, embed.map)), std::nullopt, {}};
  if (is_present(embed.entries.find("value"))) {
    add_diagnostic(walker, DiagnosticCode::LegacyControlValue, Severity::Warning, anchor,
                   "An authored value replaces this control's content when the document is saved; the export shows "
                   "its current content.");
  }
  control.blocks = walk_nested_story(walker, session, context, *story, depth, list_state, anchor);
  // Moved from last, since the anchor, the metadata and the nested walk above still read the name.
  if (!context.session_source) control.story = std::move(*story);
  return Block{"", anchor, BlockKind{std::move(control)}};
}

std::optional<Block> break_block(ExportWalker& walker, const StoryWalkContext& context, const EmbedReading& embed,
                                 std::uint32_t position) {
  if (!view_keeps(walker, embed.inserted, embed.deleted)) return std::nullopt;
  const Anchor anchor = paragraph_anchor(context, break_paragraph_id(context, position));
  return Block{"", anchor, BlockKind{BreakBlock{embed.kind == "pageBreak" ? BreakKind::Page : BreakKind::Column}}};
}

}  // namespace block_embed_walking

void walk_table_or_control_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                                 const edit::StorySpan& chunk, std::uint64_t depth, ListState& list_state,
                                 std::uint32_t& table_counter, HeldSlot slot) {
  using namespace block_embed_walking;
  const std::uint32_t position = chunk.start;
  if (context.consumed_break_positions.contains(position)) return;

  const auto* embed = std::get_if<edit::span_content::Embed>(&chunk.content);
  const crdt::MapRef* map = embed != nullptr && embed->map ? &*embed->map : nullptr;
  std::optional<EmbedReading> reading;
  if (map != nullptr) {
    reading = EmbedReading{edit::map_string(session.txn, *map, "_kind").value_or(""), *map,
                           borrow_map_values(session.txn, *map), is_present(chunk.attributes.find("ins")),
                           is_present(chunk.attributes.find("del"))};
  }

  // Source blocks omitted inside the table or control come out ahead of it.
  if (reading && (reading->kind == "blockSdt" || reading->kind == "table")) {
    std::optional<std::string> key;
    if (reading->kind == "blockSdt") {
      key = edit::map_string(session.txn, *map, "story");
    } else {
      key = table_story_key(reading->entries.find("rows"));
      // The counter has not advanced yet, so this is the number table_block is about to take: in a
      // story named body the third table gives body:t2.
      if (!key) key = context.story + ":t" + std::to_string(table_counter);
    }
    if (key) emit_omitted_content(walker, context, *key, slot);
  }

  std::optional<ParagraphRef> provenance;
  if (map != nullptr && !context.field_result_blocks.empty()) {
    auto id = edit::map_string(session.txn, *map, "blockId");
    // blockId is tried first; a map without one is looked up by its story name.
    if (!id) id = edit::map_string(session.txn, *map, "story");
    if (id) {
      if (auto found = context.field_result_blocks.find(*id); found != context.field_result_blocks.end()) {
        provenance = found->second;
      }
    }
  }

  // A held block stays back only when this chunk belongs to the same holder paragraph; otherwise
  // it goes out now, ahead of this one.
  if (slot.held.held && !(provenance && slot.held.held->merge_key == provenance->first)) {
    release_held_block(walker, slot.target, slot.held);
  }
  if (!count_visit(walker) || walker.stopped) return;

  // The anchor is set for this chunk alone and cleared after the builder returns; left in place it
  // would win over the anchors of the blocks that follow.
  context.block_anchor.reset();
  if (provenance) context.block_anchor = provenance_anchor(context, provenance->first, provenance->second);
  std::optional<Block> block;
  ++walker.pending_blocks;
  if (budget_allows(walker) && !walker.stopped) {
    if (!reading) {
      block = unsupported_embed_block(walker, context, "embed", position);
    } else if (reading->kind == "table") {
      block = table_block(walker, session, context, *reading, depth, list_state, table_counter);
    } else if (reading->kind == "blockSdt") {
      block = control_block(walker, session, context, *reading, depth, list_state);
    } else if (reading->kind == "pageBreak" || reading->kind == "columnBreak") {
      block = break_block(walker, context, *reading, position);
    } else {
      block = unsupported_embed_block(walker, context, reading->kind, position);
    }
  }
  context.block_anchor.reset();
  if (!block) return;

  // The diagnostics gathered while building travel with the block, and the exchange leaves the
  // walker an empty list for the next one.
  PendingBlock pending{std::nullopt, std::move(*block), std::exchange(walker.pending_diagnostics, {})};
  std::optional<Continuation> continuation;
  if (provenance) continuation = Continuation{provenance->first, provenance->second};
  emit_or_hold_block(walker, context.result_holding_paragraphs, slot.target, slot.held, std::move(pending),
                     continuation);
}

}  // namespace qo::structured
