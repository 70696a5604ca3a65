/*
 * Sends a plot group to the routine for its chart kind and supplies the category order, bar widths
 * and stacking that plot routines share. Pie-like kinds are laid out in the free area, radar
 * receives both areas, and the others work in the plot rectangle. The helpers keep no state: each
 * call derives its result from the view again.
 */
#include "layout/geometry/plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "layout/geometry/chart_series.h"

namespace qo::drawingml {

void build_plot_geometry(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const FreeArea& free) {
  const std::string_view kind = view.kind;
  if (kind == "pie" || kind == "ofPie" || kind == "doughnut") {
    build_pie_plot(sink, view, free);
  } else if (kind == "line") {
    build_line_chart(sink, view, rect);
  } else if (kind == "area") {
    build_area_plot(sink, view, rect);
  } else if (kind == "surface") {
    build_surface_plot(sink, view, rect);
  } else if (kind == "radar") {
    build_radar_plot(sink, view, rect, free);
  } else if (kind == "scatter") {
    build_scatter_plot(sink, view, rect);
  } else if (kind == "bubble") {
    build_bubble_plot(sink, view, rect);
  } else if (kind == "stock") {
    // A stock plot is used only from three series up; with fewer the group is drawn as lines.
    if (view.series.size() < 3) {
      build_line_chart(sink, view, rect);
    } else {
      build_stock_plot(sink, view, rect);
    }
  } else {
    // Bars are also the fallback for a kind not named above.
    build_bar_plot(sink, view, rect);
  }
}

bool categories_flipped(const PlotGroupView& view) {
  const bool reversed = view.category_axis && view.category_axis->reversed;
  return reversed != (view.kind == "bar");
}

std::uint64_t category_position(std::uint64_t i, std::uint64_t n, bool flipped) {
  if (!flipped) return i;
  // With n of 5, index 1 becomes 3. An index at or beyond n gives 0, as the unsigned subtraction
  // would wrap.
  return i < n ? n - 1 - i : 0;
}

// Gap and overlap are percentages of one bar's width, and n must be at least 1. Two clustered
// series over 4 categories and an extent of 400 have bands of 100; with the default gap of 150 a
// bar is 100 / (1.5 + 2), about 28.6, and the cluster starts about 21.4 into its band.
BarSlotMetrics bar_slot_metrics(const PlotGroupView& view, std::uint64_t n, double extent) {
  const bool stacked = resolve_grouping(view) != ChartGrouping::clustered;
  const double k = stacked ? 1.0 : static_cast<double>(std::max<std::size_t>(view.series.size(), 1));
  const double default_overlap = stacked ? 100.0 : 0.0;
  const ChartPlotGroupRecord* group = view.group;
  const double gap = group && group->gap_width && std::isfinite(*group->gap_width) ? *group->gap_width : 150.0;
  const double overlap = group && group->overlap && std::isfinite(*group->overlap) ? *group->overlap : default_overlap;

  BarSlotMetrics metrics;
  metrics.band_width = extent / static_cast<double>(n);
  const double ov = std::clamp(overlap, -100.0, 100.0) / 100.0;
  // The cluster's width in bars: 3 series take 3 at overlap 0, 1 at overlap 100 and 5 at overlap
  // -100.
  const double units = k - (k - 1) * ov;
  double bar = metrics.band_width / std::max(0.1, std::clamp(gap, 0.0, 500.0) / 100.0 + units);
  bar = std::max(bar, 0.5);
  bar = std::min(bar, std::max(extent, 0.5));
  metrics.bar_width = bar;
  // Bars widened to the minimum of 0.5 can exceed the band, and the offset then stays at 0.
  metrics.cluster_offset = 0.5 * std::max(metrics.band_width - units * bar, 0.0);
  metrics.series_step = bar * (1 - ov);
  return metrics;
}

std::vector<StackEntry> stack_category(const PlotGroupView& view, std::uint64_t i) {
  const ChartGrouping grouping = resolve_grouping(view);
  std::vector<StackEntry> entries;
  entries.reserve(view.series.size());
  std::vector<double> values;
  values.reserve(view.series.size());
  for (const SeriesView& series : view.series) values.push_back(series_value_at(series, i).value_or(0.0));
  if (grouping == ChartGrouping::clustered) {
    for (double value : values) entries.push_back({0.0, value});
    return entries;
  }
  if (grouping == ChartGrouping::percent_stacked) {
    double total = 0;
    for (double value : values) total += std::fabs(value);
    // Written as a negation so that a NaN total also ends here instead of being divided by.
    if (!(total > 0)) {
      entries.assign(values.size(), StackEntry{0.0, 0.0});
      return entries;
    }
    for (double& value : values) value /= total;
  }
  double positive = 0;
  double negative = 0;
  for (double value : values) {
    // Negative values pile up downwards on their own: 2, -1 and 3 give the entries 0 to 2, 0 to -1
    // and 2 to 5.
    double& sum = value < 0 ? negative : positive;
    entries.push_back({sum, sum + value});
    sum += value;
  }
  return entries;
}

}  // namespace qo::drawingml
