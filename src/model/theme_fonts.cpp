/*
 * Keeps string pairs in insertion order in a vector and finds a key through an open-addressed
 * table of positions. set() must grow the table before it probes, because slot_of() ends its
 * search only at the key or a free slot, and a rehash invalidates the slot pointer.
 */
#include "model/theme_fonts.h"

#include <functional>

namespace qo::model {

std::string& OrderedStringMap::set(std::string key, std::string value) {
  // With 16 slots the ninth pair gives 16 < 18, so the table doubles to 32 first.
  if (slots_.size() < 2 * (entries_.size() + 1)) grow_slots();
  std::uint32_t* slot = slot_of(key);
  if (*slot != 0) {
    std::string& held = entries_[*slot - 1].second;
    held = std::move(value);
    return held;
  }
  *slot = static_cast<std::uint32_t>(entries_.size() + 1);
  return entries_.emplace_back(std::move(key), std::move(value)).second;
}

// The slot holding `key`, or the free slot where it belongs.
std::uint32_t* OrderedStringMap::slot_of(std::string_view key) {
  // Masking replaces a modulo only because slot counts are 16 doubled, thus powers of two.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = std::hash<std::string_view>{}(key) & mask;; at = (at + 1) & mask) {
    std::uint32_t& slot = slots_[at];
    if (slot == 0 || entries_[slot - 1].first == key) return &slot;
  }
}

void OrderedStringMap::reserve(std::size_t count) {
  if (count == 0) return;
  entries_.reserve(count);
  std::size_t slot_count = slots_.empty() ? 16 : slots_.size();
  while (slot_count < 2 * count) slot_count *= 2;  // what set() would grow to on the way
  if (slot_count != slots_.size()) rehash(slot_count);
}

void OrderedStringMap::grow_slots() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }

void OrderedStringMap::rehash(std::size_t slot_count) {
  slots_.assign(slot_count, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    *slot_of(entries_[i].first) = static_cast<std::uint32_t>(i + 1);
  }
}

}  // namespace qo::model
