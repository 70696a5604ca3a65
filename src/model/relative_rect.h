#pragma once
// A rectangle given by its four edges: the insets of a shape's text body and the focus, source
// and stretch rectangles of a fill. What the numbers measure is the holder's business.
#include <optional>

namespace qo::model {

struct RelativeRect {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;

  bool operator==(const RelativeRect&) const = default;
};

}  // namespace qo::model
