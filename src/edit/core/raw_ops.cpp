/*
 * Writes a list of raw operations into one story, inside a transaction the caller owns. The main
 * loop gathers insertions that follow on from one another into a pending batch, and an operation
 * that cannot join first flushes that batch and is then applied directly. Indices therefore refer
 * to the story as left by the operations before them, and the order of the list matters. A flush
 * puts all texts and embeds in place first and fills the embedded maps afterwards. Errors come
 * back as values and undo nothing, while a document without its comments root throws.
 */
#include "edit/core/raw_ops.h"

#include "common/internal_fault.h"
#include "common/utf8.h"
#include "edit/core/editing_doc.h"
#include "package/reader/identity/para_id.h"

namespace qo::edit {
namespace {

std::unexpected<EditOpError> outside_story(std::uint32_t index, std::uint32_t length) {
  return std::unexpected(EditOpError{op_error::IndexOutsideStory{index, length}});
}

std::unexpected<EditOpError> invalid_comment(std::string detail) {
  return std::unexpected(EditOpError{op_error::InvalidComment{std::move(detail)}});
}

// Only the first insertion sets `start`; later ones just move `cursor` to the end of what they
// add. Text "ab" at 0 followed by an embed at 2 leaves start 0 and cursor 3, so the next insertion
// joins only at index 3.
void open_batch_at(PendingInserts& pending, std::uint32_t index, std::uint32_t length) {
  if (!pending.open) pending.start = index;
  pending.open = true;
  pending.cursor = index + length;
}

void batch_text(PendingInserts& pending, RawOp::InsertText& op) {
  const std::uint32_t length = insert_units(op);
  open_batch_at(pending, op.index, length);
  // An empty text still opens the batch at its index but adds nothing to write.
  if (length == 0) return;
  // Text after text with the same attributes is one insertion.
  if (!pending.inserts.empty() && !pending.inserts.back().embed && pending.inserts.back().attributes == op.attributes) {
    pending.inserts.back().text += op.text;
    return;
  }
  pending.inserts.push_back({false, std::move(op.text), std::move(op.attributes), {}});
}

// An embed takes one unit of the story whatever its map holds, hence the length of 1.
void batch_embed(PendingInserts& pending, RawOp::InsertEmbed& op) {
  open_batch_at(pending, op.index, 1);
  pending.inserts.push_back({true, {}, std::move(op.attributes), {std::move(op.kind), std::move(op.entries), op.index}});
}

// Reserves one slot more than the entries, for `_kind`, which is written ahead of them. The kind
// is moved out, so an embed can be filled only once.
void fill_embed(crdt::WriteTxn& txn, const crdt::MapRef& map, DeferredEmbed& embed) {
  map.reserve(txn, static_cast<std::uint32_t>(embed.entries.size() + 1));
  map.set(txn, "_kind", crdt::Any::text(std::move(embed.kind)));
  map.set_each(txn, embed.entries);
}

std::expected<void, EditOpError> insert_text_directly(crdt::WriteTxn& txn, const crdt::TextRef& text,
                                                      const RawOp::InsertText& op) {
  const auto length = text.len(txn);
  if (op.index > length) return outside_story(op.index, length);
  text.insert(txn, op.index, op.text, op.attributes);
  return {};
}

// The bounds are checked even for a zero length, so an empty delete past the end is still refused.
std::expected<void, EditOpError> delete_directly(crdt::WriteTxn& txn, const crdt::TextRef& text,
                                                 const RawOp::Delete& op) {
  const auto length = text.len(txn);
  // Summed in 64 bits: index 4294967295 with length 2 would wrap to 1 in 32 bits and pass the
  // check below. An end too large for the error's 32-bit field is reported as UINT32_MAX.
  const std::uint64_t end = std::uint64_t{op.index} + op.length;
  if (end > UINT32_MAX) return outside_story(UINT32_MAX, length);
  if (end > length) return outside_story(static_cast<std::uint32_t>(end), length);
  if (op.length > 0) text.remove_range(txn, op.index, op.length);
  return {};
}

std::expected<void, EditOpError> insert_embed_directly(crdt::WriteTxn& txn, const crdt::TextRef& text,
                                                       RawOp::InsertEmbed& op) {
  const auto length = text.len(txn);
  if (op.index > length) return outside_story(op.index, length);
  auto map = text.insert_embed_map(txn, op.index, op.attributes);
  DeferredEmbed embed{std::move(op.kind), std::move(op.entries), op.index};
  fill_embed(txn, map, embed);
  return {};
}

// Every range is checked and turned into an anchor before the record is created, so a refused
// range leaves no partly written comment behind.
std::expected<void, EditOpError> add_comment(crdt::WriteTxn& txn, std::string_view story,
                                             const crdt::TextRef& text, RawOp::AddComment& op) {
  if (op.ranges.empty()) return invalid_comment("at least one anchored range is required");
  const auto length = text.len(txn);
  crdt::AnyArray anchors;
  anchors.reserve(op.ranges.size());
  for (const auto& [start, end] : op.ranges) {
    // Empty and reversed ranges are both refused. As start is now below end, checking end against
    // the length covers start as well.
    if (end <= start) return std::unexpected(EditOpError{op_error::InvalidRange{start, end}});
    if (end > length) return outside_story(end, length);
    // The start associates with the content after it and the end with the content before it, so
    // text later inserted right at either edge stays outside the commented range.
    auto start_position = text.sticky_at(txn, start, crdt::Association::After);
    if (!start_position) return invalid_comment("start anchor could not be made");
    auto end_position = text.sticky_at(txn, end, crdt::Association::Before);
    if (!end_position) return invalid_comment("end anchor could not be made");
    anchors.push_back(crdt::Any::map({{"story", crdt::Any::text(std::string(story))},
                                      {"start", crdt::Any::bytes(crdt::encode_sticky_v1(*start_position))},
                                      {"end", crdt::Any::bytes(crdt::encode_sticky_v1(*end_position))}}));
  }
  auto comments = comments_root(txn);
  if (!comments) throw InternalFault("an editing document without its comments root");
  auto record = comments->set_map(txn, op.id);
  record.set(txn, "author", crdt::Any::text(std::move(op.author)));
  record.set(txn, "date", crdt::Any::text(std::move(op.date)));
  record.set(txn, "parentId", crdt::Any());
  record.set(txn, "done", crdt::Any::boolean(false));
  record.set(txn, "body", std::move(op.body));
  record.set(txn, "anchors", crdt::Any::array(std::move(anchors)));
  return {};
}

void drop_refused_pilcrow_entries(RawOp::InsertEmbed& op) {
  if (op.kind != "pilcrow") return;
  std::erase_if(op.entries, [](const auto& entry) { return !keep_pilcrow_entry(entry.first, entry.second); });
}

}  // namespace

// A carried length is used as it stands, without measuring the text again, so whoever sets `units`
// must count UTF-16 units and not bytes: "é" is 1 unit but 2 bytes.
std::uint32_t insert_units(const RawOp::InsertText& op) {
  return op.units ? *op.units : static_cast<std::uint32_t>(utf16_length(op.text));
}

std::expected<void, EditOpError> write_raw_block(crdt::WriteTxn& txn, std::string_view story,
                                                 ChunkList ops) {
  auto found = story_text(txn, story);
  if (!found) return std::unexpected(to_edit_op_error(std::move(found.error())));
  const crdt::TextRef text = *found;
  PendingInserts pending;
  pending.inserts.reserve(ops.size());  // a seeded story is mostly one batch of all its operations
  // An open batch is not in the document yet, so an index can only be compared with its cursor.
  // With no open batch the document is current, and the index must be a character boundary; an
  // index past the end fails that test and gets its error from the direct insertion.
  auto joins = [&](std::uint32_t index) {
    return pending.open ? index == pending.cursor : is_character_boundary(txn, text, index);
  };
  for (auto& op : ops) {
    // Done before the choice between batching and direct insertion, so both paths see only the
    // entries that may stay.
    if (auto* embed = std::get_if<RawOp::InsertEmbed>(&op.value)) drop_refused_pilcrow_entries(*embed);
    if (auto* insert = std::get_if<RawOp::InsertText>(&op.value); insert && joins(insert->index)) {
      batch_text(pending, *insert);
      continue;
    }
    if (auto* embed = std::get_if<RawOp::InsertEmbed>(&op.value); embed && joins(embed->index)) {
      batch_embed(pending, *embed);
      continue;
    }
    // The operation's index counts the gathered insertions as already present, so they must be
    // written before it is applied.
    if (auto flushed = flush_pending_inserts(pending, text, txn); !flushed) return flushed;
    std::expected<void, EditOpError> applied;
    if (auto* insert = std::get_if<RawOp::InsertText>(&op.value)) {
      applied = insert_text_directly(txn, text, *insert);
    } else if (auto* remove = std::get_if<RawOp::Delete>(&op.value)) {
      applied = delete_directly(txn, text, *remove);
    } else if (auto* embed = std::get_if<RawOp::InsertEmbed>(&op.value)) {
      applied = insert_embed_directly(txn, text, *embed);
    } else {
      applied = add_comment(txn, story, text, std::get<RawOp::AddComment>(op.value));
    }
    if (!applied) return applied;
  }
  ChunkList().swap(ops);  // what the batch holds was moved out: its shells go before it is written
  return flush_pending_inserts(pending, text, txn);
}

// Writes the gathered insertions in order (each taking its clocks as it goes), then fills the
// embedded maps they made, in the same order.
std::expected<void, EditOpError> flush_pending_inserts(PendingInserts& pending,
                                                       const crdt::TextRef& text,
                                                       crdt::WriteTxn& txn) {
  // A start beyond the story fails before anything is written and leaves the batch open with its
  // contents.
  if (!pending.inserts.empty()) {
    const auto length = text.len(txn);
    if (pending.start > length) return outside_story(pending.start, length);
    // Holds pointers into `pending.inserts`, so that vector must not grow or be cleared until the
    // maps are filled.
    std::vector<std::pair<crdt::MapRef, DeferredEmbed*>> maps;
    std::uint32_t cursor = pending.start;
    for (PendingInsert& insert : pending.inserts) {
      if (insert.embed) {
        maps.emplace_back(text.insert_embed_map(txn, cursor, insert.attributes), &insert.map);
        cursor += 1;
      } else {
        // The cursor advances by what the document really grew, not by the units the operation
        // claimed, so the insertions that follow land directly after this text.
        const std::uint32_t before = text.len(txn);
        text.insert(txn, cursor, insert.text, insert.attributes);
        cursor += text.len(txn) - before;
        std::string().swap(insert.text);
      }
      insert.attributes = crdt::AnyMap();
    }
    // Each insertion's parts go as soon as the document holds them: a seeded story is one batch,
    // and its parts would otherwise stay beside the whole story written from them.
    for (auto& [map, embed] : maps) {
      fill_embed(txn, map, *embed);
      decltype(embed->entries)().swap(embed->entries);
    }
    pending.inserts.clear();
  }
  pending.open = false;
  return {};
}

bool is_character_boundary(const crdt::Txn& txn, const crdt::TextRef& text, std::uint32_t position) {
  return text.is_char_boundary(txn, position);
}

// `paraOrigin` stays only as the text "synthetic", and the two paragraph ids only as texts that
// parse as ids. A value of another type under these keys is dropped, and other keys pass
// unchecked.
bool keep_pilcrow_entry(std::string_view key, const crdt::Any& value) {
  if (key == "paraOrigin") return value.if_text() != nullptr && *value.if_text() == "synthetic";
  if (key == "ooxmlParaId" || key == "sourceParaId") {
    return value.if_text() != nullptr && reader::parse_para_id(*value.if_text()).has_value();
  }
  return true;
}

std::optional<crdt::MapRef> comments_root(const crdt::Txn& txn) { return txn.root_map("comments"); }

}  // namespace qo::edit
