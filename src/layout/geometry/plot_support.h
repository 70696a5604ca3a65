#pragma once
// Sums the plot routines share per category, computed once per plot group rather than per
// series and index: the total of |value| over the group's series, and running stacks.
#include <cstdint>
#include <optional>
#include <vector>

#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {

// The value a plot draws for category i: the series value, 0 when missing.
double plotted_value(const SeriesView& series, std::uint64_t i);

// Per category, the sum of |value| over all series of the group, added in series order; made on
// first use for the categories below `bound`, and summed on the spot beyond it.
class CategoryTotals {
 public:
  CategoryTotals(const PlotGroupView& view, std::uint64_t bound);
  double at(std::uint64_t i);

 private:
  const PlotGroupView& view_;
  std::uint64_t bound_;
  std::optional<std::vector<double>> totals_;
};

// The stack entries of one series after another, carried as running positive and negative sums
// per category; equal to `stack_category` entry by entry when the series come in order.
class RunningStacks {
 public:
  RunningStacks(const PlotGroupView& view, std::uint64_t bound, CategoryTotals& totals);
  // The entry of the next series at category i (i below the bound).
  StackEntry next(const SeriesView& series, std::uint64_t i);

 private:
  bool percent_;
  std::vector<double> positive_;
  std::vector<double> negative_;
  CategoryTotals& totals_;
};

// True when the label of category i would show a percentage, the only part that reads a total.
bool label_reads_total(const SeriesView& series, std::uint64_t i);

}  // namespace qo::drawingml
