#pragma once
// A paragraph's numbering reference (w:numPr): numbering instance and list level.
#include <optional>

namespace qo::model {

struct NumberingProperties {
  std::optional<double> num_id;
  std::optional<double> ilvl;

  bool operator==(const NumberingProperties&) const = default;
};

}  // namespace qo::model
