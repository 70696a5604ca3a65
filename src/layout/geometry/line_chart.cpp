/*
 * Draws a line chart series by series over a shared value axis and category labels. Each point's
 * value, plain or stacked, is turned into a position in the plot rectangle, joined to the point
 * before it, and given its marker and label. The stacks carry sums from one series to the next, so
 * the series have to be walked in order. Drawing ends as soon as the sink is spent.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {

void build_line_chart(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  if (view.series.empty()) return;
  const std::uint64_t n = category_count(view.series);
  if (n == 0) return;
  draw_value_axis(sink, view, rect);
  const AxisScale& scale = value_axis_scale(view);
  draw_category_labels(sink, view, rect, n);

  const bool stacked = resolve_grouping(view) != ChartGrouping::clustered;
  const bool markers = !view.group || view.group->marker != false;
  const bool flipped = categories_flipped(view);
  const bool mid_cat = view.value_axis && view.value_axis->cross_between == "midCat";
  const double nd = static_cast<double>(n);
  // Every category after a series' first draws a segment, so no series reaches further.
  const std::uint64_t reach = sink.remaining_items >= n ? n : sink.remaining_items + 1;
  CategoryTotals totals(view, reach);
  RunningStacks stacks(view, reach, totals);

  for (std::uint64_t k = 0; k < view.series.size(); ++k) {
    const SeriesView& series = view.series[k];
    const std::string colour = series_colour_or_palette(series.series->color, k);
    double previous_x = 0;
    double previous_y = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
      if (sink.spent()) return;
      // Past the reach there are no running sums, so the whole category is stacked again and entry
      // k picked out.
      const double v = stacked ? (i < reach ? stacks.next(series, i).top : stack_category(view, i)[k].top)
                               : plotted_value(series, i);
      const double p = static_cast<double>(category_position(i, n, flipped));
      // With midCat the first and last categories lie on the edges; otherwise each sits in the
      // middle of its slot. For a width of 400, 5 midCat categories are 100 apart from the left
      // edge, while 4 ordinary ones start at 50. A single midCat category divides by 1 instead of
      // 0.
      const double x = mid_cat ? rect.x + p * rect.w / (n > 1 ? nd - 1 : 1.0) : rect.x + (p + 0.5) * rect.w / nd;
      const double y = rect.y + (1 - value_fraction(scale, v)) * rect.h;
      if (i > 0) sink.emit(chart_item::Line{colour, previous_x, previous_y, x, y, 2});
      double offset = 0;
      if (markers) {
        const std::uint8_t symbol = marker_symbol_code(series, i, k);
        const double size = marker_size_px(series, i);
        draw_marker(sink, symbol, x, y, size, point_fill_colour(series, i, k));
        offset = symbol == kMarkerAbsent ? 0.0 : size;
      }
      const double total = label_reads_total(series, i) ? totals.at(i) : 0.0;
      place_point_label(sink, view, series, k, i, x, y, offset, total);
      previous_x = x;
      previous_y = y;
    }
  }
}

}  // namespace qo::drawingml
