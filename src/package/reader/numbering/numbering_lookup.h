#pragma once
// Indexes over one numbering record, built once so that every level resolution is a few hash
// lookups instead of scans of the lists. Holds pointers into the record, which must outlive the
// lookup and stay unchanged.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "model/numbering.h"

namespace qo::reader {

class NumberingLookup {
 public:
  explicit NumberingLookup(const model::NumberingDefinitions& numbering);

  const model::NumberingDefinitions& definitions() const { return numbering_; }

  // The last instance with this numId, or null.
  const model::NumberingInstance* instance(double num_id) const;
  // The last definition with this abstractNumId, or null.
  const model::AbstractNumbering* definition(double abstract_num_id) const;
  // Among the definitions that are last for their id, in the order their ids first appear, the
  // first one with levels whose styleLink is `style`; null when there is none.
  const model::AbstractNumbering* style_link_target(const std::string& style) const;

  // The first level of `definition` with this ilvl, or null. `definition` must come from this
  // lookup.
  const model::ListLevel* level(const model::AbstractNumbering& definition, double ilvl) const;
  // The first override of `instance` with this ilvl, or null. `instance` must come from this
  // lookup.
  const model::LevelOverride* level_override(const model::NumberingInstance& instance,
                                             double ilvl) const;

 private:
  // Level indexes 0 to 8; a list longer than this gets the first entry of each index stored, so
  // that a record padded with many entries of one index is not scanned on every query.
  static constexpr std::size_t kLevelIndexes = 9;
  template <typename T>
  using FirstPerIndex = std::unique_ptr<const std::array<const T*, kLevelIndexes>>;

  const model::NumberingDefinitions& numbering_;
  std::unordered_map<double, const model::NumberingInstance*> instances_;
  std::unordered_map<double, const model::AbstractNumbering*> definitions_;
  std::unordered_map<std::string, const model::AbstractNumbering*> style_links_;
  std::unordered_map<const model::AbstractNumbering*, FirstPerIndex<model::ListLevel>> long_levels_;
  std::unordered_map<const model::NumberingInstance*, FirstPerIndex<model::LevelOverride>>
      long_overrides_;
};

}  // namespace qo::reader
