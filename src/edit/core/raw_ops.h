#pragma once
// Raw story operations: the chunk list that seeding builds for one story and
// `write_raw_block` writes into an editing document. Consecutive insertions are gathered into
// one delta, embedded maps are filled after it, and formatting goes on in one pass per
// attribute name.
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "edit/core/edit_errors.h"
#include "edit/crdt/doc.h"

namespace qo::edit {

struct RawOp {
  struct InsertText {
    std::string text;
    crdt::AnyMap attributes;
    std::uint32_t index = 0;
  };
  struct Delete {
    std::uint32_t index = 0;
    std::uint32_t length = 0;
  };
  // An embedded shared map whose `_kind` is `kind`, holding `entries` in order.
  struct InsertEmbed {
    std::string kind;
    std::vector<std::pair<std::string, crdt::Any>> entries;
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

struct FormatRun {
  crdt::Any value;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
};

struct DeferredEmbed {
  std::string kind;
  std::vector<std::pair<std::string, crdt::Any>> entries;
  std::uint32_t index = 0;
};

// The insertions gathered since the last flush.
struct PendingInserts {
  std::vector<crdt::DeltaStep> delta;  // retains, texts and empty maps, no attributes
  std::vector<DeferredEmbed> embeds;
  bool open = false;
  std::uint32_t cursor = 0;  // after the last batched insertion, while open
  std::map<std::string, std::vector<FormatRun>, std::less<>> format_runs;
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
