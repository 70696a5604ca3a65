#pragma once
// The relationships of one part: records keyed by their Id in the order each Id first appeared.
// A repeated Id replaces the stored record in its first position.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/relationship.h"

namespace qo::reader {

class RelationshipMap {
 public:
  void insert(model::Relationship relationship);
  // Exact, case-sensitive lookup by Id.
  const model::Relationship* find(std::string_view id) const;

  const std::vector<model::Relationship>& records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

 private:
  std::vector<model::Relationship> records_;
  std::unordered_map<std::string, std::size_t> position_of_id_;
};

}  // namespace qo::reader
