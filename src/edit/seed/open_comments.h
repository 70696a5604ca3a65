#pragma once
// The comment ranges open at a point of a paragraph, in the order they opened. A run belongs to
// the oldest open range. Opening, closing and asking for the oldest look nothing up by a scan, so
// a paragraph that many ranges overlap costs as much as its marks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace qo::seed {

class OpenComments {
 public:
  // A range that is open already keeps its place.
  void open(std::string id) {
    if (order_of_.try_emplace(id, next_order_).second) by_order_.emplace(next_order_++, std::move(id));
  }
  void close(const std::string& id) {
    const auto found = order_of_.find(id);
    if (found == order_of_.end()) return;
    by_order_.erase(found->second);
    order_of_.erase(found);
  }
  std::optional<std::string> oldest() const {
    if (by_order_.empty()) return std::nullopt;
    return by_order_.begin()->second;
  }

 private:
  std::unordered_map<std::string, std::uint64_t> order_of_;
  std::map<std::uint64_t, std::string> by_order_;
  std::uint64_t next_order_ = 0;
};

}  // namespace qo::seed
