#pragma once
// The qualified names of one parse, each stored once in the tree's arena. A part repeats a few
// dozen names thousands of times, so a name read again is found by its bytes and shares the
// first copy, with what the reader asks of every name worked out once.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "xml/xml_storage.h"

namespace qo::xml {

struct InternedName {
  static constexpr std::size_t kRememberedAttributes = 4;
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  std::string_view text;          // in the arena
  std::uint32_t local_start = 0;  // where the part after the first ':' starts (0 without one)
  std::uint32_t index = 0;        // the entry's place in its table
  bool is_paragraph = false;      // w:p, which the reader numbers
  bool is_carry_target = false;   // a picture or object element (see namespace_carry_over.h)
  bool is_field_char = false;     // fldChar with any prefix, which a handed-over child reports
  bool declares = false;          // an attribute name that starts with "xmlns"
  // For an element name: the entries of the first attribute names its last tag had, in order,
  // and of the last two element names started right after one of its start tags, the later
  // first (runs often alternate, as w:r followed by w:rPr, then by w:t).
  std::uint32_t last_attributes[kRememberedAttributes] = {kNone, kNone, kNone, kNone};
  std::uint32_t next_elements[2] = {kNone, kNone};
};

class NameTable {
 public:
  // Names inside [input_begin, input_end) are read a word at a time (past their end when the
  // input goes on).
  NameTable(XmlArena& arena, const char* input_begin, const char* input_end);

  // The entry of the attribute name at `position` in a tag of the element named by entry
  // `element`, valid until the next call. Tags of one element mostly repeat their attribute
  // names in one order, so the name the element's last tag had there is tried first.
  const InternedName& intern_attribute(std::uint32_t element, std::size_t position,
                                       std::string_view name) {
    if (position >= InternedName::kRememberedAttributes) return intern(name);
    std::uint32_t& remembered = entries_[element].last_attributes[position];
    if (remembered != InternedName::kNone && same_bytes(entries_[remembered].text, name)) {
      return entries_[remembered];
    }
    const InternedName& found = intern(name);
    entries_[element].last_attributes[position] = found.index;  // `remembered` may have moved
    return found;
  }

  // The entry of the element name started right after the element named by entry `previous`
  // (kNone for the first element), valid until the next call. Parts repeat runs of elements in
  // one order, so the names that followed `previous` the last times are tried first.
  const InternedName& intern_element(std::uint32_t previous, std::string_view name) {
    if (previous == InternedName::kNone) return intern(name);
    std::uint32_t* followed = entries_[previous].next_elements;
    const std::uint32_t latest = followed[0];
    if (latest != InternedName::kNone && same_bytes(entries_[latest].text, name)) {
      return entries_[latest];
    }
    const std::uint32_t earlier = followed[1];
    if (earlier != InternedName::kNone && same_bytes(entries_[earlier].text, name)) {
      followed[1] = latest;
      followed[0] = earlier;
      return entries_[earlier];
    }
    const InternedName& found = intern(name);
    followed = entries_[previous].next_elements;  // `followed` may have moved
    followed[1] = latest;
    followed[0] = found.index;
    return found;
  }

  // The entry of `name`, valid until the next call.
  const InternedName& intern(std::string_view name) {
    const Key key = key_of(name);
    std::size_t slot = static_cast<std::size_t>(key.hash >> shift_);
    while (true) {
      const Slot& candidate = slots_[slot];
      if (candidate.entry == kEmpty) return add(name, key, slot);
      if (candidate.first == key.first && candidate.last == key.last &&
          candidate.size == name.size() &&
          (name.size() <= 16 || entries_[candidate.entry].text == name)) {
        return entries_[candidate.entry];
      }
      slot = (slot + 1) & (slots_.size() - 1);
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  // The first and the last eight bytes of a name (zero-padded when shorter), which tell names of
  // up to sixteen bytes apart by themselves.
  struct Key {
    std::uint64_t first;
    std::uint64_t last;
    std::uint64_t hash;
  };
  struct Slot {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::uint32_t size = 0;
    std::uint32_t entry = kEmpty;
  };

  Key key_of(std::string_view name) const {
    const char* bytes = name.data();
    const std::size_t size = name.size();
    Key key{0, 0, 0};
    if (size >= 8) {
      std::memcpy(&key.first, bytes, 8);
      std::memcpy(&key.last, bytes + size - 8, 8);
    } else if (std::endian::native == std::endian::little && size > 0 && within_input(bytes)) {
      // The word runs past the name but not past the input; the bytes past the name are masked.
      std::memcpy(&key.first, bytes, 8);
      key.first &= ~std::uint64_t{0} >> (64 - 8 * size);
    } else {
      for (std::size_t i = 0; i < size; ++i) {
        key.first |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
      }
    }
    // Longer names also mix in the bytes between, so names alike at both ends spread out.
    std::uint64_t middle = 0;
    for (std::size_t i = 8; i + 8 < size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      middle = (middle ^ word) * 0xFF51AFD7ED558CCDull;
    }
    key.hash = (key.first ^ (key.last * 0xC2B2AE3D27D4EB4Full) ^ middle ^ size) * 0x9E3779B97F4A7C15ull;
    return key;
  }
  // Whether `a` and `b` hold the same bytes; names of four to sixteen bytes take two overlapping
  // word comparisons, shorter ones (w:p, w:r, w:t) three byte comparisons.
  [[gnu::always_inline]] static bool same_bytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size >= 8 && size <= 16) {
      return same_word<std::uint64_t>(a.data(), b.data()) &&
             same_word<std::uint64_t>(a.data() + size - 8, b.data() + size - 8);
    }
    if (size >= 4 && size < 8) {
      return same_word<std::uint32_t>(a.data(), b.data()) &&
             same_word<std::uint32_t>(a.data() + size - 4, b.data() + size - 4);
    }
    if (size > 0 && size < 4) {
      return a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1];
    }
    return a == b;
  }
  template <class Word>
  static bool same_word(const char* a, const char* b) {
    Word a_word;
    Word b_word;
    std::memcpy(&a_word, a, sizeof(Word));
    std::memcpy(&b_word, b, sizeof(Word));
    return a_word == b_word;
  }
  // Whether eight bytes from `bytes` lie in the input.
  bool within_input(const char* bytes) const {
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    return at >= input_begin_ && at <= input_end_ && input_end_ - at >= 8;
  }
  const InternedName& add(std::string_view name, const Key& key, std::size_t slot);
  void grow();

  XmlArena& arena_;
  std::uintptr_t input_begin_;
  std::uintptr_t input_end_;
  std::vector<Slot> slots_;
  std::vector<InternedName> entries_;
  unsigned shift_;
};

}  // namespace qo::xml
