#pragma once
// Offsets at which a table fragment may end inside or at the end of each measured row.
#include <vector>

namespace qo::layout {

struct RowBreakPlan {
  std::vector<double> row_tops;
  std::vector<std::vector<double>> row_breaks;
};

}  // namespace qo::layout
