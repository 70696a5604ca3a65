/*
 * Builds hash indexes over a numbering record and answers queries from them. The constructor first
 * settles which instance and definition win for each id, then derives the style links and the
 * per-level tables from those winners, so its loops must stay in this order. Level queries use a
 * table when the list is long enough to have one and scan the list otherwise.
 */
#include "package/reader/numbering/numbering_lookup.h"

#include <cmath>
#include <vector>

namespace qo::reader {
namespace {

// The mapped values are pointers, so a missing key can be reported as null.
template <typename Map, typename Key>
auto find_or_null(const Map& map, const Key& key) -> typename Map::mapped_type {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// The slot of a whole ilvl from 0 to 8, or -1.
int level_slot(double ilvl, std::size_t slots) {
  // The negated comparison also rejects NaN. With nine slots, 8 gives 8, while 9, -1 and 2.5 give
  // -1; the cast below is reached only by values that fit.
  if (!(ilvl >= 0) || ilvl >= static_cast<double>(slots) || ilvl != std::floor(ilvl)) return -1;
  return static_cast<int>(ilvl);
}

// Keeps the first entry of each index, to match what first_with_ilvl would find. Entries with an
// index outside the slots are left out, and the stored pointers refer into `entries`.
template <typename T, std::size_t N>
std::unique_ptr<const std::array<const T*, N>> first_per_slot(const std::vector<T>& entries) {
  auto first = std::make_unique<std::array<const T*, N>>();
  first->fill(nullptr);
  for (const T& entry : entries) {
    const int slot = level_slot(entry.ilvl, N);
    if (slot >= 0 && (*first)[slot] == nullptr) (*first)[slot] = &entry;
  }
  return first;
}

template <typename T>
const T* first_with_ilvl(const std::vector<T>& entries, double ilvl) {
  for (const T& entry : entries) {
    if (entry.ilvl == ilvl) return &entry;
  }
  return nullptr;
}

}  // namespace

NumberingLookup::NumberingLookup(const model::NumberingDefinitions& numbering)
    : numbering_(numbering) {
  // Later entries overwrite earlier ones: the last of each id wins.
  for (const model::NumberingInstance& instance : numbering.nums) {
    // A repeated numId replaces the pointer.
    instances_.insert_or_assign(instance.num_id, &instance);
  }
  // Map nodes keep their address when the map grows, so each id's slot is remembered by address.
  std::vector<const model::AbstractNumbering* const*> slots_in_first_seen_order;
  // For ids 1, 2, 1 the slots are those of 1 and 2, in that order. Slot 1 is read only after this
  // loop, so it then yields the second definition with id 1.
  for (const model::AbstractNumbering& definition : numbering.abstract_nums) {
    const auto [entry, inserted] =
        definitions_.insert_or_assign(definition.abstract_num_id, &definition);
    if (inserted) slots_in_first_seen_order.push_back(&entry->second);
  }
  // Style links are answered from the de-duplicated list (one entry per id, the last definition
  // of that id, placed where the id first appeared); the first match with levels keeps the name.
  for (const model::AbstractNumbering* const* slot : slots_in_first_seen_order) {
    const model::AbstractNumbering* definition = *slot;
    if (definition->style_link && !definition->levels.empty()) {
      // try_emplace leaves an existing name alone, which is what makes the first match win.
      style_links_.try_emplace(*definition->style_link, definition);
    }
    if (definition->levels.size() > kLevelIndexes) {
      long_levels_.emplace(definition, first_per_slot<model::ListLevel, kLevelIndexes>(
                                           definition->levels));
    }
  }
  // The iteration order of the map does not matter here, as each instance gets its own table.
  for (const auto& [num_id, instance] : instances_) {
    if (instance->level_overrides && instance->level_overrides->size() > kLevelIndexes) {
      long_overrides_.emplace(instance, first_per_slot<model::LevelOverride, kLevelIndexes>(
                                            *instance->level_overrides));
    }
  }
}

const model::NumberingInstance* NumberingLookup::instance(double num_id) const {
  return find_or_null(instances_, num_id);
}

const model::AbstractNumbering* NumberingLookup::definition(double abstract_num_id) const {
  return find_or_null(definitions_, abstract_num_id);
}

const model::AbstractNumbering* NumberingLookup::style_link_target(const std::string& style) const {
  return find_or_null(style_links_, style);
}

const model::ListLevel* NumberingLookup::level(const model::AbstractNumbering& definition,
                                               double ilvl) const {
  // An index without a slot, such as 9 or 2.5, goes to the scan, which compares ilvl values
  // exactly.
  const int slot = level_slot(ilvl, kLevelIndexes);
  if (slot >= 0 && definition.levels.size() > kLevelIndexes) {
    if (const auto found = long_levels_.find(&definition); found != long_levels_.end()) {
      // A null slot is a final answer: the table covers the full list, so no scan is needed.
      return (*found->second)[slot];
    }
  }
  return first_with_ilvl(definition.levels, ilvl);
}

const model::LevelOverride* NumberingLookup::level_override(
    const model::NumberingInstance& instance, double ilvl) const {
  // An instance with no override list is answered before its size is read.
  if (!instance.level_overrides) return nullptr;
  const int slot = level_slot(ilvl, kLevelIndexes);
  if (slot >= 0 && instance.level_overrides->size() > kLevelIndexes) {
    if (const auto found = long_overrides_.find(&instance); found != long_overrides_.end()) {
      return (*found->second)[slot];
    }
  }
  return first_with_ilvl(*instance.level_overrides, ilvl);
}

}  // namespace qo::reader
