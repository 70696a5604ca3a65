/*
 * Walks a story span by span and hands the controls it meets in paragraphs, blocks, tables and raw
 * blocks to the snapshot functions. Inline controls wait in a queue until the paragraph's pilcrow,
 * because their ids need the paragraph id it carries. Raw blocks are collected when the held block
 * after them is met, and those left over at the end of the story. Content stories and table cells
 * come back to the same walk one level deeper, and the set of visited stories in the shared
 * context keeps each from being walked twice. The flags and paragraph texts gathered on the way
 * form the result, from which an enclosing block control makes its value.
 */
#include "edit/content_controls/control_tree_walk.h"

#include <utility>

#include "edit/content_controls/control_snapshots.h"
#include "edit/content_controls/raw_control_snapshots.h"
#include "edit/content_controls/table_control_walk.h"
#include "edit/core/story_index.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::controls {

namespace {

// An inline control met in the current paragraph, snapshotted at its pilcrow.
struct QueuedInlineControl {
  crdt::MapRef map;
  std::uint32_t offset = 0;
  // Set when the embed's span itself has an "ins" or "del" attribute.
  bool tracked = false;
};

// The raw blocks of `story` placed at the held block that follows each, from the story's list
// of blocks in order (a raw block has no text, a held block its place text).
RawPlaces raw_places_of(const ControlWalkContext& context, const std::string& story) {
  RawPlaces places;
  if (context.snapshot == nullptr) return places;
  const auto& block_ids = context.snapshot->seed_tables.block_ids;
  auto found = block_ids.find(story);
  if (found == block_ids.end()) return places;
  std::vector<std::uint64_t> pending;
  // Numbered through the whole story, not anew for each place, as the raw groups are looked up by
  // this number. The list raw, raw, "p1", raw, "p2", raw gives p1 the blocks 0 and 1, p2 the block
  // 2, and leaves 3 trailing.
  std::uint64_t raw_index = 0;
  for (const std::optional<std::string>& entry : found->second) {
    if (!entry) {
      pending.push_back(raw_index++);
      continue;
    }
    if (pending.empty()) continue;
    // A place text that occurs again adds to the blocks it already has and keeps its first spot in
    // the order.
    auto [slot, inserted] = places.at.try_emplace(*entry);
    if (inserted) places.order.push_back(*entry);
    slot->second.insert(slot->second.end(), pending.begin(), pending.end());
    pending.clear();
  }
  places.trailing = std::move(pending);
  return places;
}

// Removes the place and hands its raw blocks to the raw snapshots; true when it held any.
bool collect_place(ControlWalkContext& context, RawPlaces& places, const std::string& story, const std::string& place,
                   std::uint8_t category, bool listable, const ControlAncestors& ancestors) {
  auto found = places.at.find(place);
  if (found == places.at.end()) return false;
  const std::vector<std::uint64_t> raw_indexes = std::move(found->second);
  places.at.erase(found);
  for (std::uint64_t raw_index : raw_indexes) collect_raw_group(context, story, raw_index, category, listable, ancestors);
  // True even when no control was found for these raw blocks, since the blocks themselves already
  // make the content more than text.
  return !raw_indexes.empty();
}

// An attribute that is there with a null value counts as not set.
bool attribute_set(const crdt::AnyMap& attributes, std::string_view name) {
  const crdt::Any* value = attributes.find(name);
  return value != nullptr && !value->is_null();
}

std::string embed_kind(const crdt::Txn& txn, const std::optional<crdt::MapRef>& map) {
  if (!map) return {};
  return edit::map_string(txn, *map, "_kind").value_or(std::string());
}

bool is_block_embed(std::string_view kind) {
  return kind == "table" || kind == "blockSdt" || kind == "pageBreak" || kind == "columnBreak";
}

// The state of one story's walk.
struct StoryWalker {
  ControlWalkContext& context;
  const std::string& story;
  std::uint8_t category;
  bool listable;
  const ControlAncestors& ancestors;
  std::uint32_t depth;
  RawPlaces places;
  StoryWalk result;
  // Where the current paragraph begins; an embed has to start exactly here to be taken as a block.
  std::uint32_t paragraph_start = 0;
  std::string paragraph_text;
  std::vector<QueuedInlineControl> queue;

  WalkStatus inline_embed(const std::string& kind, const std::optional<crdt::MapRef>& map, std::uint32_t offset,
                          bool tracked) {
    if (kind == "sdt") {
      // The flag concerns the story being walked: a control inside a paragraph keeps the enclosing
      // content from being plain text, even when the embed has no map to queue.
      result.has_non_text_content = true;
      if (map) queue.push_back(QueuedInlineControl{*map, offset, tracked});
    } else if (kind == "break") {
      paragraph_text += '\n';
    } else {
      result.has_non_text_content = true;
    }
    return std::nullopt;
  }

  WalkStatus table_embed(const crdt::MapRef& map) {
    const std::vector<std::string> cells = table_cell_stories(structured::map_plain_values(context.txn, map));
    if (cells.empty()) return std::nullopt;
    // The cells share the table's key, so the first one is enough. Without a key the table's own
    // controls are passed over, but the cells are still walked.
    if (auto table_key = table_key_of_cell(cells.front())) {
      // The answer is not needed, as block_embed has already marked the story as holding non-text
      // content.
      collect_place(context, places, story, *table_key, category, listable, ancestors);
      if (auto refusal =
              walk_table_controls(context, story, *table_key, category, listable, ancestors, depth, result)) {
        return refusal;
      }
    }
    for (const std::string& cell : cells) {
      // The ancestors go on unchanged, because a table is not a control; only the depth grows.
      auto walk = walk_control_tree(context, cell, category, listable, ancestors, depth + 1);
      if (!walk) return std::move(walk.error());
      result.has_nested_controls = result.has_nested_controls || walk->has_nested_controls;
    }
    return std::nullopt;
  }

  WalkStatus block_embed(const std::string& kind, const std::optional<crdt::MapRef>& map, const edit::StorySpan& span,
                         bool tracked) {
    result.has_non_text_content = true;
    // Moving past the block lets another block follow at once: after one at 0 with length 1, an
    // embed at 1 again opens a paragraph.
    paragraph_start += span.len;
    if (!map) return std::nullopt;
    if (kind == "table") return table_embed(*map);
    if (kind == "blockSdt") {
      result.has_nested_controls = true;
      return block_control_snapshot(context, story, span.start, *map, tracked, places, category, listable, ancestors,
                                    depth);
    }
    return std::nullopt;
  }

  // Closes the paragraph: raw blocks placed at it come first, then its queued inline controls in
  // the order met, and last its text is stored and the state reset for the next paragraph.
  WalkStatus pilcrow(const crdt::MapRef& map, const edit::StorySpan& span, bool tracked) {
    const std::string paragraph_id = edit::map_string(context.txn, map, "paraId").value_or(std::string());
    const std::optional<std::string> source_para_id = edit::map_string(context.txn, map, "sourceParaId");
    if (tracked) {
      result.has_tracked_changes = true;
    } else {
      // A paragraph can also be marked as inserted or deleted in its own properties; these are
      // read only when the span's attributes have not settled the question.
      const structured::PlainValues values = structured::map_plain_values(context.txn, map);
      if (structured::is_present(structured::find_plain_value(values, "pPrIns")) ||
          structured::is_present(structured::find_plain_value(values, "pPrDel"))) {
        result.has_tracked_changes = true;
      }
    }
    if (collect_place(context, places, story, paragraph_id, category, listable, ancestors)) {
      result.has_non_text_content = true;
    }
    std::uint64_t number = 0;
    for (QueuedInlineControl& queued : queue) {
      result.has_nested_controls = true;
      InlineControlSite site{story,
                             control_position::Paragraph{queued.offset, paragraph_id},
                             queued.tracked,
                             structured::join_key3(story, paragraph_id, number++),
                             category,
                             listable,
                             queued.map.identity(context.txn),
                             source_para_id};
      const structured::PlainValues values = structured::map_plain_values(context.txn, queued.map);
      if (auto refusal = inline_control_snapshot(context, std::move(site), values, ancestors, depth)) return refusal;
    }
    queue.clear();
    // Keeps the first id that exists: a paragraph without one leaves the field open for the next.
    if (!result.first_source_para_id) result.first_source_para_id = source_para_id;
    result.paragraph_texts.push_back(std::move(paragraph_text));
    // A moved-from string has no specified content, so it is cleared before the next paragraph
    // adds to it.
    paragraph_text.clear();
    paragraph_start = span.start + span.len;
    return std::nullopt;
  }

  WalkStatus chunk(const edit::StorySpan& span) {
    // Every span counts against the limit, text included, and a refusal here ends the whole walk.
    if (auto refusal = count_chunk(context)) return refusal;
    const bool tracked = attribute_set(span.attributes, "ins") || attribute_set(span.attributes, "del");
    if (const auto* text = std::get_if<edit::span_content::Text>(&span.content)) {
      result.has_tracked_changes = result.has_tracked_changes || tracked;
      paragraph_text += text->text;
      return std::nullopt;
    }
    if (const auto* mark = std::get_if<edit::span_content::Pilcrow>(&span.content)) {
      return pilcrow(mark->map, span, tracked);
    }
    const auto& embed = std::get<edit::span_content::Embed>(span.content);
    result.has_tracked_changes = result.has_tracked_changes || tracked;
    const std::string kind = embed_kind(context.txn, embed.map);
    // Only an embed that opens a paragraph can be a block; anything else reads as inside one.
    if (span.start == paragraph_start && is_block_embed(kind)) return block_embed(kind, embed.map, span, tracked);
    return inline_embed(kind, embed.map, span.start, tracked);
  }

  // Raw blocks whose place the story never met, in the order their places first appear in the
  // story, then those after its last held block.
  void leftover_places() {
    // Goes by the `order` list because an unordered map has no dependable order. Places met during
    // the walk are already erased from `at`, so collect_place returns false for them.
    for (const std::string& place : places.order) {
      if (collect_place(context, places, story, place, category, listable, ancestors)) {
        result.has_non_text_content = true;
      }
    }
    for (std::uint64_t raw_index : places.trailing) {
      collect_raw_group(context, story, raw_index, category, listable, ancestors);
      result.has_non_text_content = true;
    }
  }
};

}  // namespace

std::expected<StoryWalk, ControlRefusal> walk_control_tree(ControlWalkContext& context, const std::string& story,
                                                           std::uint8_t category, bool listable,
                                                           const ControlAncestors& ancestors, std::uint32_t depth) {
  // Tested before the story is marked as visited, so a refused story is not recorded as walked.
  if (depth > kMaxControlDepth) return std::unexpected(depth_refusal());
  // A second visit gives an empty result, which also ends the walk when stories contain each other
  // in a circle.
  if (!context.visited_stories.insert(story).second) return StoryWalk{};
  auto text = edit::story_map(context.txn, story);
  if (!text) return StoryWalk{};
  // Held for the whole loop, so the spans stay alive while nested walks ask the document for other
  // indexes.
  const std::shared_ptr<const edit::StoryIndex> index = context.document.story_index(story, *text, context.txn);
  StoryWalker walker{context, story, category, listable, ancestors, depth, raw_places_of(context, story), {}, 0, {}, {}};
  for (const edit::StorySpan& span : index->spans) {
    if (auto refusal = walker.chunk(span)) return std::unexpected(std::move(*refusal));
  }
  // Has to follow the last span, as only then is it known which places the story never met.
  walker.leftover_places();
  return std::move(walker.result);
}

void collect_raw_group(ControlWalkContext& context, const std::string& story, std::uint64_t raw_index,
                       std::uint8_t category, bool listable, const ControlAncestors& ancestors) {
  auto group = context.raw_groups.find(RawGroupKey{story, raw_index});
  // A raw block without a group is an ordinary case and adds nothing.
  if (group == context.raw_groups.end()) return;
  snapshot_raw_controls(context, group->second, category, listable, ancestors);
}

// Lists the cells row by row. Rows without a cell array and cells without a text "story" are
// skipped, so the place in the result does not tell a cell's row or column.
std::vector<std::string> table_cell_stories(const structured::PlainValues& table) {
  std::vector<std::string> stories;
  const crdt::Any* rows = structured::find_plain_value(table, "rows");
  if (rows == nullptr || rows->if_array() == nullptr) return stories;
  for (const crdt::Any& row : *rows->if_array()) {
    const crdt::AnyMap* row_map = row.if_map();
    const crdt::Any* cells = row_map != nullptr ? row_map->find("cells") : nullptr;
    if (cells == nullptr || cells->if_array() == nullptr) continue;
    for (const crdt::Any& cell : *cells->if_array()) {
      const crdt::AnyMap* cell_map = cell.if_map();
      const crdt::Any* key = cell_map != nullptr ? cell_map->find("story") : nullptr;
      if (key != nullptr && key->if_text() != nullptr) stories.push_back(key->if_text()->str());
    }
  }
  return stories;
}

std::optional<std::string> table_key_of_cell(std::string_view cell_story) {
  // Cuts at the last ":r", so a key that contains the same mark earlier stays whole up to there:
  // "t:r1:r2" gives "t:r1".
  const std::size_t cut = cell_story.rfind(":r");
  if (cut == std::string_view::npos) return std::nullopt;
  return std::string(cell_story.substr(0, cut));
}

}  // namespace qo::controls
