#pragma once
// The storage of the plain values an editing document holds: one arena, dropped whole with the
// document. Values are built here straight away (seeding builds thousands of them) or moved here
// when the document takes them; either way they are held (see any.h) and destroying them frees
// nothing. A held value must not outlive the arena; copies of it are ordinary values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/arena.h"
#include "edit/crdt/any.h"

namespace qo::crdt {

class ValueArena {
 public:
  // A document's arena maps its blocks (see kLargestBlock); a short-lived one may take them from
  // the heap.
  explicit ValueArena(json::ArenaBlocks blocks = json::ArenaBlocks::Mapped) : arena_(0, kLargestBlock, blocks) {}
  ValueArena(const ValueArena&) = delete;
  ValueArena& operator=(const ValueArena&) = delete;

  // Held text (short text inline).
  Any text(std::string_view text);
  // Held text over the bytes of an equal text among the last few made here this way: a text
  // that many records repeat in turn (each run's marks key) takes room once.
  Any repeated_text(std::string_view text);
  // `value`, an ordinary value, held over the storage of an equal map among the last few held
  // here this way when it is a map of texts, numbers and switches, else held here itself: a map
  // that many records repeat in turn (each mark's tracked revision) takes room once. Sharing is
  // safe because a held map's entries are borrowed, and a map copies borrowed entries before it
  // changes.
  Any repeated(Any value);
  json::String key(std::string_view key) { return json::String(arena_, key); }
  // A held array of `count` nulls and its elements, to be filled in place with held values.
  std::pair<Any, std::span<Any>> array(std::size_t count);
  // A held map of `count` entries with empty keys and null values, to be filled in place with
  // keys from `key` in ascending byte order and held values.
  std::pair<Any, std::span<AnyMap::Entry>> map(std::size_t count);

  // Moves the storage of an ordinary value here, leaving it held; held parts stay as they are.
  void hold(Any& value);

  // Raw room for the document's own records.
  json::Arena& arena() { return arena_; }

 private:
  // The document fills its arena a little at a time among the seeding's own allocations, and
  // holds it to its end: mapped blocks give it back to the system then, so a call that drops a
  // document before building its result can reuse that memory, whatever it allocates.
  static constexpr std::size_t kLargestBlock = std::size_t{1} << 20;
  // Moves the elements of an ordinary container here and queues its members.
  void hold_array(Any& value, std::vector<Any*>& pending);
  void hold_map(Any& value, std::vector<Any*>& pending);

  json::Arena arena_;
  // The texts repeated_text keeps, borrowed from `arena_`; runs alternate among a few at a time.
  static constexpr std::size_t kRepeatedTexts = 8;
  std::array<json::String, kRepeatedTexts> repeated_texts_;
  std::size_t next_repeated_ = 0;  // the slot the next new text takes
  // The maps repeated keeps, sharing their storage with the values it gave out.
  std::array<Any, kRepeatedTexts> repeated_maps_;
  std::size_t next_repeated_map_ = 0;  // the slot the next new map takes
  // Bytes keep their vector; the arena keeps the vectors.
  std::vector<std::unique_ptr<std::vector<std::uint8_t>>> bytes_;
};

}  // namespace qo::crdt
