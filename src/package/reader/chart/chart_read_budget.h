#pragma once
// What one chart part may still read: series, and values (data values, points, point labels and
// generated point colours). Every reader of the part shares one budget and takes what it used;
// the counts stop at 0.
#include <algorithm>
#include <cstddef>

namespace qo::drawingml {

struct ChartReadBudget {
  std::size_t series_remaining = 1024;
  std::size_t values_remaining = 200000;

  void take_series(std::size_t used) { series_remaining -= std::min(used, series_remaining); }
  void take_values(std::size_t used) { values_remaining -= std::min(used, values_remaining); }
};

}  // namespace qo::drawingml
