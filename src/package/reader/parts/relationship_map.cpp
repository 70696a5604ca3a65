/*
 * Stores relationships in a vector and finds them through a map from Id to position.
 */
#include "package/reader/parts/relationship_map.h"

namespace qo::reader {

void RelationshipMap::insert(model::Relationship relationship) {
  // The Id is copied into the map before the record is moved, as the move may empty it.
  const auto [found, added] = position_of_id_.try_emplace(relationship.id, records_.size());
  if (added) {
    records_.push_back(std::move(relationship));
  } else {
    records_[found->second] = std::move(relationship);
  }
}

const model::Relationship* RelationshipMap::find(std::string_view id) const {
  const auto found = position_of_id_.find(std::string(id));
  return found == position_of_id_.end() ? nullptr : &records_[found->second];
}

}  // namespace qo::reader
