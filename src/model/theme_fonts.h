#pragma once
// A theme font collection (the theme's major or minor fonts) and the insertion-ordered string
// map it uses for its per-script typefaces, also used for the theme's colour map.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qo::model {

// Text-to-text map that keeps its pairs in insertion order with unique keys.
class OrderedStringMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  // Adds the pair at the end, or replaces the value in place when the key is already held;
  // returns the stored value, valid until the next change of the map.
  std::string& set(std::string key, std::string value);
  // Makes room for `count` pairs in all, so that adding them moves and rehashes nothing.
  void reserve(std::size_t count);
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  friend bool operator==(const OrderedStringMap& a, const OrderedStringMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  void grow_slots();
  void rehash(std::size_t slot_count);
  std::uint32_t* slot_of(std::string_view key);

  std::vector<Entry> entries_;
  // Open-addressed hash slots holding an entry's position plus one (zero: free), at least twice
  // as many as entries: set() stays linear overall with no node or key copy per entry.
  std::vector<std::uint32_t> slots_;
};

struct ThemeFonts {
  std::string latin;
  std::string ea;
  std::string cs;
  OrderedStringMap fonts;  // script name -> typeface, in the theme's order

  bool operator==(const ThemeFonts&) const = default;
};

}  // namespace qo::model
