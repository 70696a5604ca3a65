#pragma once
// Interned formatting-attribute sets of one document: runs carry a small id instead of a map, so
// equal sets are stored once and runs compare by id. Set 0 is the empty set. Sets never hold a
// null value; they are held in the document's value arena.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"

namespace qo::crdt::detail {

class AttributeSets {
 public:
  explicit AttributeSets(ValueArena& values);

  // The set of the non-null attributes of `attributes`.
  std::uint32_t intern_without_nulls(const AnyMap& attributes);
  // `set` with the non-null attributes of `changes` set and the null ones removed.
  std::uint32_t apply(std::uint32_t set, const AnyMap& changes);
  const AnyMap& get(std::uint32_t set) const { return sets_[set]; }
  // The set as a map that shares its entries instead of copying them; valid while the document is.
  AnyMap view(std::uint32_t set) const {
    const auto entries = sets_[set].entries();
    return AnyMap::over(json::List<AnyMap::Entry>::borrowed(const_cast<AnyMap::Entry*>(entries.data()), entries.size()));
  }
  // Equal content, a NaN equal to a NaN.
  bool alike(std::uint32_t a, std::uint32_t b) const;

 private:
  std::uint32_t intern(AnyMap set);

  ValueArena& values_;
  std::vector<AnyMap> sets_;
  std::unordered_map<std::string, std::uint32_t> by_key_;
  std::string scratch_key_;  // reused for the keys of looked-up sets
};

// An exact byte key of a value (numbers by their bits), equal for values of equal content.
std::string value_key(const Any& value);

}  // namespace qo::crdt::detail
