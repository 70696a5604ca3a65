#pragma once
// Raw story operations: the chunk list that seeding builds for one story and
// `write_raw_block` writes into an editing document. Consecutive insertions are gathered and
// written together, each with its own attributes; embedded maps are filled after them.
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/json/tree_string.h"
#include "edit/core/edit_errors.h"
#include "edit/crdt/doc.h"

namespace qo::edit {

// The entries of an embedded map, in order. Seeding keeps the keys in the document's value arena,
// as it does the values: a seeded document has one such map per paragraph.
using EmbedEntries = std::vector<std::pair<json::String, crdt::Any>>;

struct RawOp {
  struct InsertText {
    std::string text;
    crdt::AnyMap attributes;
    std::uint32_t index = 0;
    // The text's UTF-16 length, when whoever built the operation already measured it.
    std::optional<std::uint32_t> units{};
  };
  struct Delete {
    std::uint32_t index = 0;
    std::uint32_t length = 0;
  };
  // An embedded shared map whose `_kind` is `kind`, holding `entries` in order.
  struct InsertEmbed {
    std::string kind;
    EmbedEntries entries;
    crdt::AnyMap attributes;
    std::uint32_t index = 0;
  };
  // A comment record under `id` in `comments`, one anchor per (start, end) range.
  struct AddComment {
    std::string id;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    std::string author;
    std::string date;
    crdt::Any body;
  };

  std::variant<InsertText, Delete, InsertEmbed, AddComment> value;
};

using ChunkList = std::vector<RawOp>;

// The inserted text's UTF-16 length: the one it carries, or measured.
std::uint32_t insert_units(const RawOp::InsertText& op);

struct DeferredEmbed {
  std::string kind;
  EmbedEntries entries;
  std::uint32_t index = 0;
};

// One gathered insertion: a text, or an embedded map filled once all are written.
struct PendingInsert {
  bool embed = false;
  std::string text;
  crdt::AnyMap attributes;
  DeferredEmbed map;
};

// The insertions gathered since the last flush, to be written one after another from `start`.
struct PendingInserts {
  std::vector<PendingInsert> inserts;
  bool open = false;
  std::uint32_t start = 0;
  std::uint32_t cursor = 0;  // after the last batched insertion, while open
};

// Writes `ops` into the story inside the caller's transaction. On failure what came before the
// failing operation stays written.
std::expected<void, EditOpError> write_raw_block(crdt::WriteTxn& txn, std::string_view story,
                                                 ChunkList ops);

std::expected<void, EditOpError> flush_pending_inserts(PendingInserts& pending,
                                                       const crdt::TextRef& text,
                                                       crdt::WriteTxn& txn);

// True from 0 to the story's length, except between the two halves of one character.
bool is_character_boundary(const crdt::Txn& txn, const crdt::TextRef& text, std::uint32_t position);

// Whether an entry of an inserted pilcrow stays: identity entries only when they are valid.
bool keep_pilcrow_entry(std::string_view key, const crdt::Any& value);

std::optional<crdt::MapRef> comments_root(const crdt::Txn& txn);

}  // namespace qo::edit
