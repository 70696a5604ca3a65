/*
 * Keeps per-category sums so that plots walking series by series need not visit all series again
 * for each point. Totals are filled in for the whole table on first request, while the running
 * stacks grow with each call. In a percent stack the running stacks divide by those same totals.
 */
#include "layout/geometry/plot_support.h"

#include <algorithm>
#include <cmath>

#include "layout/geometry/chart_series.h"
#include "layout/geometry/data_labels.h"

namespace qo::drawingml {

double plotted_value(const SeriesView& series, std::uint64_t i) { return series_value_at(series, i).value_or(0.0); }

// The view is held by reference and has to outlive this object.
CategoryTotals::CategoryTotals(const PlotGroupView& view, std::uint64_t bound) : view_(view), bound_(bound) {}

double CategoryTotals::at(std::uint64_t i) {
  if (i >= bound_) {
    double total = 0;
    for (const SeriesView& series : view_.series) total += std::fabs(plotted_value(series, i));
    return total;
  }
  if (!totals_) {
    totals_.emplace(static_cast<std::size_t>(bound_), 0.0);
    std::vector<double>& totals = *totals_;
    for (const SeriesView& series : view_.series) {
      // Beyond its values and indexed points a series adds 0, unless a point without index
      // gives it a value everywhere.
      std::uint64_t own = series.series->values.size();
      // Relies on the pairs being ordered by index, so that the last one holds the highest.
      if (!series.pairs.empty()) own = std::max(own, series.pairs.back().first + 1);
      const std::uint64_t limit = series.has_unindexed ? bound_ : std::min(bound_, own);
      for (std::uint64_t j = 0; j < limit; ++j) totals[j] += std::fabs(plotted_value(series, j));
    }
  }
  return (*totals_)[i];
}

RunningStacks::RunningStacks(const PlotGroupView& view, std::uint64_t bound, CategoryTotals& totals)
    : percent_(resolve_grouping(view) == ChartGrouping::percent_stacked),
      positive_(static_cast<std::size_t>(bound), 0.0),
      negative_(static_cast<std::size_t>(bound), 0.0),
      totals_(totals) {}

// Each call adds to the sums, so it must be made once per series and category, in series order; i
// is not checked against the bound. In a percent stack the values 3 and -1 give 0 to 0.75 and 0 to
// -0.25.
StackEntry RunningStacks::next(const SeriesView& series, std::uint64_t i) {
  double value = plotted_value(series, i);
  if (percent_) {
    const double total = totals_.at(i);
    // With no total every series of this category ends here, so the sums are still 0 and the entry
    // has no height.
    if (!(total > 0)) return {positive_[i], positive_[i]};
    value /= total;
  }
  double& sum = value < 0 ? negative_[i] : positive_[i];
  const StackEntry entry{sum, sum + value};
  sum = entry.top;
  return entry;
}

bool label_reads_total(const SeriesView& series, std::uint64_t i) {
  const ChartDataLabelsView* settings = effective_label_settings(series, i);
  if (!settings || !settings->show_percent.value_or(false)) return false;
  const ChartPointRecord* point = find_point_record(series, i);
  // A point with its own label text needs no total.
  return !(point && point->label_text);
}

}  // namespace qo::drawingml
