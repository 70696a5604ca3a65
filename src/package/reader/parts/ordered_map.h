/*
 * Keeps entries in a vector and maps each key to its place there, so lookups go through the hash
 * table while iteration follows first insertion.
 */
#pragma once
// A small insertion-ordered map: a repeated key replaces the value in its first position.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qo::reader {

template <class Value>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;

  void insert(std::string key, Value value) {
    // The key is copied here because a new entry still needs it below; entries_.size() is the
    // place that entry will take.
    const auto [found, added] = position_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(std::move(key), std::move(value));
    } else {
      entries_[found->second].second = std::move(value);
    }
  }

  const Value* find(std::string_view key) const {
    const auto found = position_.find(std::string(key));
    return found == position_.end() ? nullptr : &entries_[found->second].second;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  // position_ keeps its old places after this, so find must not be called on the map again.
  std::vector<Entry> take_entries() && { return std::move(entries_); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> position_;
};

}  // namespace qo::reader
