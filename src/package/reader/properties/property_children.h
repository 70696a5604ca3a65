#pragma once
// One pass over the children of a properties element (w:rPr, w:pPr, w:tblPr, ...): every child
// whose local name the reader knows is filed under that name, the first of a repeated name
// winning, so the reader looks each property up by index instead of scanning the children once
// per property. A child matches a name exactly as first_child matches it: by its local name,
// whatever its prefix. Children of other names are ignored.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "xml/xml_names.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Whether two names of one length are equal, compared a word at a time (the last word overlapping
// the one before), without a library call: the readers compare many short names. Always inline,
// as a call would cost about what the comparison does.
[[gnu::always_inline]] inline bool same_length_names(std::string_view a, std::string_view b) {
  const auto word = [](std::string_view text, std::size_t at, auto zero) {
    decltype(zero) value;
    std::memcpy(&value, text.data() + at, sizeof(value));
    return value;
  };
  const std::size_t size = a.size();
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      if (word(a, at, std::uint64_t{}) != word(b, at, std::uint64_t{})) return false;
    }
    return word(a, size - 8, std::uint64_t{}) == word(b, size - 8, std::uint64_t{});
  }
  if (size >= 4) {
    return word(a, 0, std::uint32_t{}) == word(b, 0, std::uint32_t{}) &&
           word(a, size - 4, std::uint32_t{}) == word(b, size - 4, std::uint32_t{});
  }
  if (size >= 2) {
    return word(a, 0, std::uint16_t{}) == word(b, 0, std::uint16_t{}) &&
           word(a, size - 2, std::uint16_t{}) == word(b, size - 2, std::uint16_t{});
  }
  return size == 0 || a[0] == b[0];
}

// Whether two names are equal, by same_length_names: for the readers' hottest name tests, which
// a library comparison would make a call each.
inline bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && same_length_names(a, b);
}

// Reached only by a table that lists a name twice or an empty or over-long name, or by a key that
// names no listed child; being no constant expression, it makes such a mistake a compile error.
void property_child_name_error();

// The local names one reader looks for, sorted shorter first and grouped by length, so a child's
// name is compared only with the listed names of its own length.
template <std::size_t N>
class ChildNames {
 public:
  static constexpr std::size_t kLongest = 32;  // every listed name is shorter

  template <typename... Names>
  consteval explicit ChildNames(Names... names) : sorted_{std::string_view(names)...} {
    std::ranges::sort(sorted_, shorter_first);
    for (std::size_t i = 0; i < N; ++i) {
      if (sorted_[i].empty() || sorted_[i].size() >= kLongest) property_child_name_error();
      if (i > 0 && sorted_[i - 1] == sorted_[i]) property_child_name_error();
    }
    std::size_t next = 0;
    for (std::size_t length = 0; length <= kLongest; ++length) {
      while (next < N && sorted_[next].size() < length) ++next;
      length_start_[length] = static_cast<std::uint8_t>(next);
    }
  }

  static constexpr std::size_t size() { return N; }

  // The slot of a listed name, at compile time.
  consteval std::size_t slot_of(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (sorted_[i] == name) return i;
    }
    property_child_name_error();
    return N;
  }

  // The slot of `local`, or size() when it is not listed.
  std::size_t find(std::string_view local) const {
    if (local.size() >= kLongest) return N;
    const std::size_t end = length_start_[local.size() + 1];
    // The names listed here are all of one length: the first byte tells most of them apart.
    for (std::size_t i = length_start_[local.size()]; i < end; ++i) {
      const std::string_view name = sorted_[i];
      if (name.front() == local.front() && same_length_names(name, local)) return i;
    }
    return N;
  }

 private:
  static constexpr bool shorter_first(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }

  std::array<std::string_view, N> sorted_{};
  // Where the names of each length start in `sorted_`.
  std::array<std::uint8_t, kLongest + 1> length_start_{};
};

template <typename... Names>
ChildNames(Names...) -> ChildNames<sizeof...(Names)>;

// The first child element of each name in `Names`, found in one pass.
template <const auto& Names>
class PropertyChildren {
 public:
  // A listed name, checked and turned into its slot at compile time.
  struct Name {
    std::size_t slot;
    template <std::size_t Length>
    consteval Name(const char (&name)[Length])  // NOLINT: implicit, so lookups read children["b"]
        : slot(Names.slot_of(std::string_view(name, Length - 1))) {}
  };

  PropertyChildren() = default;
  // Never copied: the slots of names not found hold no value.
  PropertyChildren(const PropertyChildren&) = delete;
  PropertyChildren& operator=(const PropertyChildren&) = delete;
  explicit PropertyChildren(const xml::XmlElement* parent) {
    if (parent != nullptr) file(parent->children);
  }
  explicit PropertyChildren(std::span<const xml::XmlNode> children) { file(children); }

  const xml::XmlElement* operator[](Name name) const {
    return (filed_ >> name.slot & 1) != 0 ? found_[name.slot] : nullptr;
  }

  // Whether any listed child was found.
  bool any() const { return filed_ != 0; }

  // The set of listed names `names`, for only().
  static consteval std::uint64_t set_of(std::initializer_list<Name> names) {
    std::uint64_t set = 0;
    for (const Name name : names) set |= std::uint64_t{1} << name.slot;
    return set;
  }
  // Whether every listed child found has one of the names in `set`, so that a reader may take
  // a shorter way for the common shapes of an element.
  bool only(std::uint64_t set) const { return (filed_ & ~set) == 0; }
  // Whether any listed child found has one of the names in `set`, so that a reader may skip the
  // properties of the others.
  bool any_of(std::uint64_t set) const { return (filed_ & set) != 0; }

 private:
  void file(std::span<const xml::XmlNode> children) {
    for (const xml::XmlNode& child : children) {
      const xml::XmlElement* element = child.as_element();
      if (element == nullptr) continue;
      const std::size_t slot = Names.find(xml::local_name(element->name));
      if (slot < found_.size() && (filed_ >> slot & 1) == 0) {
        found_[slot] = element;
        filed_ |= std::uint64_t{1} << slot;
      }
    }
  }

  static_assert(Names.size() <= 64, "one bit of `filed_` per listed name");
  std::array<const xml::XmlElement*, Names.size()> found_;  // read only where `filed_` says
  std::uint64_t filed_ = 0;  // bit i set when found_[i] is
};

}  // namespace qo::reader
