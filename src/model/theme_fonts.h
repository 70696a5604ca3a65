#pragma once
// A theme font collection (the theme's major or minor fonts) and the insertion-ordered string
// map it uses for its per-script typefaces, also used for the theme's colour map.
#include <cstddef>
#include <string>
#include <unordered_map>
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
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  friend bool operator==(const OrderedStringMap& a, const OrderedStringMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // key -> position, keeps set() linear overall
};

struct ThemeFonts {
  std::string latin;
  std::string ea;
  std::string cs;
  OrderedStringMap fonts;  // script name -> typeface, in the theme's order

  bool operator==(const ThemeFonts&) const = default;
};

}  // namespace qo::model
