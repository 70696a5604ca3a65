#include "xml/name_table.h"

#include <bit>
#include <cstring>

#include "xml/namespace_carry_over.h"

namespace qo::xml {

namespace {

// Parts under 8 KB mostly use a few dozen names and larger ones up to about 130, so room for 64
// or 128 names (the table stays at most half full) spares most parts a rehash. A larger first
// table for the small parts would touch more fresh memory than their rare rehash costs.
unsigned first_slot_bits(std::size_t input_bytes) { return input_bytes < 8192 ? 7 : 8; }

}  // namespace

NameTable::NameTable(XmlArena& arena, const char* input_begin, const char* input_end)
    : arena_(arena),
      input_begin_(reinterpret_cast<std::uintptr_t>(input_begin)),
      input_end_(reinterpret_cast<std::uintptr_t>(input_end)),
      slots_(std::size_t{1} << first_slot_bits(static_cast<std::size_t>(input_end - input_begin))),
      shift_(64 - static_cast<unsigned>(std::countr_zero(slots_.size()))) {
  entries_.reserve(slots_.size() / 2);
}

const InternedName& NameTable::add(std::string_view name, const Key& key, std::size_t slot) {
  InternedName entry;
  entry.text = arena_.copy(name);
  const std::size_t colon = name.find(':');
  entry.local_start = colon == std::string_view::npos ? 0 : static_cast<std::uint32_t>(colon + 1);
  entry.is_paragraph = name == "w:p";
  entry.is_carry_target = is_carry_over_target(name);
  entry.is_field_char = name.size() - entry.local_start == 7 &&
                        std::memcmp(name.data() + entry.local_start, "fldChar", 7) == 0;
  entry.declares = name.starts_with("xmlns");
  entry.index = static_cast<std::uint32_t>(entries_.size());
  slots_[slot] = Slot{key.first, key.last, static_cast<std::uint32_t>(name.size()),
                      static_cast<std::uint32_t>(entries_.size())};
  entries_.push_back(entry);
  // At most half full, so a probe ends soon at an empty slot.
  if (2 * entries_.size() > slots_.size()) grow();
  return entries_.back();
}

void NameTable::grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  --shift_;
  for (const Slot& moved : old) {
    if (moved.entry == kEmpty) continue;
    const Key key = key_of(entries_[moved.entry].text);
    std::size_t slot = static_cast<std::size_t>(key.hash >> shift_);
    while (slots_[slot].entry != kEmpty) slot = (slot + 1) & (slots_.size() - 1);
    slots_[slot] = moved;
  }
}

}  // namespace qo::xml
