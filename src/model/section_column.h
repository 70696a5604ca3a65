#pragma once
// One text column of a section (a w:col child of w:cols); measures in twips.
#include <optional>

namespace qo::model {

struct Column {
  std::optional<double> width;
  std::optional<double> space;  // space after this column

  bool operator==(const Column&) const = default;
};

}  // namespace qo::model
