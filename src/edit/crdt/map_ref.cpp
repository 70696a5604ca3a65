/*
 * Carries out the map handle's calls against the document state of the transaction it is given. A
 * handle holds just a document serial and a type index, so each call first goes through
 * `state_for`, and the writing ones then pass `check_writable` before they touch anything. Reads
 * go straight to the map's entries, while value writes go through the state's map functions. A
 * nested map or text is made as a type first and then stored under its key.
 */
#include "edit/crdt/doc_state.h"

namespace qo::crdt {

using detail::DocState;
using detail::kNone;
using detail::Stored;
using detail::TypeRecord;

namespace {

// A type index has meaning only within its own document, so the handle's serial is checked before
// the index is used.
DocState& state_for(const Txn& txn, const MapRef& map) {
  DocState& state = txn.state();
  state.check_handle(DocState::doc_of(map));
  return state;
}

}  // namespace

std::optional<Out> MapRef::get(const Txn& txn, std::string_view key) const {
  const DocState& state = state_for(txn, *this);
  const detail::MapEntry* entry = state.types[type_].entries.find(key);
  if (entry == nullptr) return std::nullopt;
  return state.out_of(entry->stored);
}

// The pointer leads into the map's own storage, where adding or erasing a key can shift entries,
// so it must not be kept across a write to this map. A nested type gives null, just as an absent
// key does.
const Any* MapRef::find_plain(const Txn& txn, std::string_view key) const {
  const detail::MapEntry* entry = state_for(txn, *this).types[type_].entries.find(key);
  return entry != nullptr && entry->stored.type == kNone ? &entry->stored.value : nullptr;
}

bool MapRef::contains(const Txn& txn, std::string_view key) const {
  return state_for(txn, *this).types[type_].entries.contains(key);
}

std::uint32_t MapRef::len(const Txn& txn) const {
  return static_cast<std::uint32_t>(state_for(txn, *this).types[type_].entries.size());
}

std::vector<std::pair<std::string, Out>> MapRef::entries(const Txn& txn) const {
  const DocState& state = state_for(txn, *this);
  std::vector<std::pair<std::string, Out>> result;
  result.reserve(state.types[type_].entries.size());
  state.types[type_].entries.for_each([&](std::string_view key, const detail::MapEntry& entry) {
    result.emplace_back(std::string(key), state.out_of(entry.stored));
  });
  return result;
}

// Nested types are skipped, so the result can be shorter than `len`. Its pointers, like those of
// `find_plain`, are good only until the map is next written.
std::vector<std::pair<std::string_view, const Any*>> MapRef::plain_entries(const Txn& txn) const {
  const DocState& state = state_for(txn, *this);
  std::vector<std::pair<std::string_view, const Any*>> result;
  result.reserve(state.types[type_].entries.size());
  state.types[type_].entries.for_each([&](std::string_view key, const detail::MapEntry& entry) {
    if (entry.stored.type == kNone) result.emplace_back(key, &entry.stored.value);
  });
  return result;
}

TypeIdentity MapRef::identity(const Txn& txn) const { return state_for(txn, *this).identity(type_); }

void MapRef::set(WriteTxn& txn, std::string_view key, Any value) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  // A type of `kNone` marks the value as plain. The result of `map_put` is dropped, so a write to
  // a map no longer in the document passes silently.
  state.map_put(type_, key, Stored{std::move(value), kNone});
}

void MapRef::set_each(WriteTxn& txn, std::span<std::pair<AnyText, Any>> entries) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  state.map_put_each(type_, entries);
}

void MapRef::reserve(WriteTxn& txn, std::uint32_t count) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  // Takes effect only up to 32 entries and before the move to a tree: 20 on an empty map allocates
  // 20 slots at once, while 40 does nothing and the array grows by 4, 8, 16 and 32.
  state.types[type_].entries.reserve(count, state.values.arena());
}

namespace {

// Puts a new shared type under the key. A map no longer in the document ignores the write; the
// type is still made, detached, so the caller gets a handle whose writes are ignored too.
std::uint32_t put_type(DocState& state, std::uint32_t map, std::string_view key, TypeRecord::Kind kind) {
  if (!state.in_document(map)) {
    return state.new_type(kind, TypeRecord::Attach::Detached, kNone, 0, {});
  }
  // The entry takes the next clock; make sure there is one before the type names it.
  const std::uint32_t clock = state.take_clocks(1);
  // Gives the clock back so that the entry written by `map_put` takes the same one; otherwise the
  // type could name clock 7 while its entry got 8.
  state.next_clock = clock;
  // The type must exist before the entry, because the stored value refers to it by index.
  const std::uint32_t type = state.new_type(kind, TypeRecord::Attach::MapEntry, map, clock, key);
  state.map_put(map, key, Stored{Any(), type});
  return type;
}

}  // namespace

MapRef MapRef::set_map(WriteTxn& txn, std::string_view key) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  return state.map_ref(put_type(state, type_, key, TypeRecord::Kind::Map));
}

TextRef MapRef::set_text(WriteTxn& txn, std::string_view key) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  return state.text_ref(put_type(state, type_, key, TypeRecord::Kind::Text));
}

bool MapRef::remove(WriteTxn& txn, std::string_view key) const {
  DocState& state = state_for(txn, *this);
  state.check_writable(txn);
  return state.map_remove(type_, key);
}

}  // namespace qo::crdt
