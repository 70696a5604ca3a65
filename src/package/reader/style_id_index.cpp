/*
 * Finds style definitions by id through a hash table with linear probing. Lookup and insertion
 * share one probe, which reads the ids from the caller's definitions, so each call needs the same
 * list with indexed entries neither moved nor renamed. The table grows before it would pass half
 * full, which leaves an empty slot to end each probe.
 */
#include "package/reader/style_id_index.h"

#include <bit>

namespace qo::reader {

// FNV-1a, spread by a final multiply: ids are short and often differ only in their last bytes.
std::uint32_t StyleIdIndex::hash_of(std::string_view id) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return static_cast<std::uint32_t>((hash * 0x9E3779B97F4A7C15ull) >> 32);
}

void StyleIdIndex::reserve(std::size_t count) {
  // At most half full, so a probe ends soon at an empty slot.
  const std::size_t wanted = std::bit_ceil(2 * count < 16 ? std::size_t{16} : 2 * count);
  // The table does not shrink here. Room for 5 ids means 16 slots, and for 9 ids 18 rounded up to
  // 32.
  if (wanted > slots_.size()) grow_to(wanted);
}

std::size_t StyleIdIndex::probe(std::string_view id, std::uint32_t hash,
                                const Definitions& definitions) const {
  // The size is a power of two, so the mask replaces a modulo and wraps the probe from the last
  // slot to the first. The table must not be empty.
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (true) {
    const Slot& candidate = slots_[slot];
    if (candidate.position == kEmpty) return slot;
    // Comparing hashes first avoids most string comparisons; the id still decides, as different
    // ids can share a hash.
    if (candidate.hash == hash && definitions[candidate.position].style_id == id) return slot;
    slot = (slot + 1) & mask;
  }
}

std::optional<std::size_t> StyleIdIndex::find(std::string_view id,
                                              const Definitions& definitions) const {
  // This also covers a table without slots, which probe could not index.
  if (count_ == 0) return std::nullopt;
  const Slot& slot = slots_[probe(id, hash_of(id), definitions)];
  if (slot.position == kEmpty) return std::nullopt;
  return slot.position;
}

std::pair<std::size_t, bool> StyleIdIndex::emplace(std::size_t position,
                                                   const Definitions& definitions) {
  // Growth must come before the probe, since it would invalidate the slot reference. With 16 slots
  // the ninth id triggers it: 2 * 9 is more than 16.
  if (2 * (count_ + 1) > slots_.size()) grow_to(slots_.empty() ? 16 : 2 * slots_.size());
  const std::string_view id = definitions[position].style_id;
  const std::uint32_t hash = hash_of(id);
  Slot& slot = slots_[probe(id, hash, definitions)];
  if (slot.position != kEmpty) return {slot.position, false};
  // Positions are kept in 32 bits and have to stay below kEmpty, which marks a free slot.
  slot = Slot{hash, static_cast<std::uint32_t>(position)};
  ++count_;
  return {position, true};
}

void StyleIdIndex::grow_to(std::size_t slot_count) {
  std::vector<Slot> old(slot_count);
  // After the swap slots_ holds the new empty table and old the previous entries. Their stored
  // hashes are enough to place them again, and ids need no comparison because they are already
  // distinct.
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& moved : old) {
    if (moved.position == kEmpty) continue;
    std::size_t slot = moved.hash & mask;
    while (slots_[slot].position != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = moved;
  }
}

void StyleIdIndex::clear() {
  slots_.clear();
  count_ = 0;
}

}  // namespace qo::reader
