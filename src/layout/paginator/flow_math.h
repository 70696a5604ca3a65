#pragma once
// Arithmetic shared by the paginator's steps.
#include <algorithm>
#include <cmath>
#include <limits>

namespace qo::layout {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The larger of two values; a NaN operand is ignored, the other one taken.
inline double max_of(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::max(a, b);
}

}  // namespace qo::layout
