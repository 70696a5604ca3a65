/*
 * Draws scatter and bubble plots, whose points take their horizontal place from x values rather
 * than from category order. Both begin with the same frame, which draws the axes' labels and holds
 * the two scales, then walk each series up to its own index limit and skip points that cannot be
 * drawn. Scatter joins neighbouring points and adds markers, while bubble first looks for the
 * largest size among all series and scales every radius against it.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kScatterPointCap = 200000;

// The longest of the four lists sets the limit, so a series with short values is still searched to
// the end of its x values, up to the cap.
std::uint64_t scatter_index_limit(const SeriesView& series) {
  const ChartSeriesRecord& s = *series.series;
  return std::min<std::uint64_t>(
      std::max({s.categories.size(), s.values.size(), s.x_values.size(), s.bubble_sizes.size()}), kScatterPointCap);
}

// The y value of a point that can be drawn: its x value is finite and it has a value.
std::optional<double> scatter_drawable(const SeriesView& series, std::uint64_t i) {
  if (!(i < series.series->x_values.size() && std::isfinite(series.series->x_values[i]))) return std::nullopt;
  return series_value_at(series, i);
}

// A missing, infinite, NaN or negative size all come back as 0, which the bubble plot takes as
// nothing to draw.
double bubble_size_at(const SeriesView& series, std::uint64_t i) {
  const auto& sizes = series.series->bubble_sizes;
  return i < sizes.size() && std::isfinite(sizes[i]) && sizes[i] > 0 ? sizes[i] : 0.0;
}

// Both kinds start alike: the value axis, the scales and the x-value labels.
struct ScatterFrame {
  AxisScale y_scale;
  AxisScale x_scale;
  std::uint64_t widest = 0;  // the largest index limit of a series
};

// An empty result means that nothing has been drawn and the caller should stop.
std::optional<ScatterFrame> start_scatter_frame(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  if (view.series.empty() || category_count(view.series) == 0) return std::nullopt;
  draw_value_axis(sink, view, rect);
  ScatterFrame frame{value_axis_scale(view), x_axis_scale(view, rect.w), 0};
  draw_x_value_labels(sink, view, rect, frame.x_scale);
  // The totals table is sized by this maximum, so each index a plot visits falls inside it.
  for (const SeriesView& series : view.series) frame.widest = std::max(frame.widest, scatter_index_limit(series));
  return frame;
}

struct ScatterPoint {
  double x = 0;
  double y = 0;
};

// The index must have passed scatter_drawable, as the x value is read without a bounds check.
// Fractions grow upwards while y grows downwards: 0.25 in a rectangle at y 10 with height 200
// gives 160.
ScatterPoint scatter_position(const ScatterFrame& frame, const PlotRect& rect, const SeriesView& series,
                              std::uint64_t i, double y_value) {
  const double fx = value_fraction(frame.x_scale, series.series->x_values[i]);
  const double fy = value_fraction(frame.y_scale, y_value);
  return {rect.x + fx * rect.w, rect.y + (1 - fy) * rect.h};
}

}  // namespace

void build_scatter_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  const std::optional<ScatterFrame> frame = start_scatter_frame(sink, view, rect);
  if (!frame) return;
  const std::optional<std::string_view> style = view.group ? view.group->scatter_style : std::nullopt;
  // The style "marker" draws only markers, "line" and "smooth" only lines, and "none" neither. An
  // unset or unknown style gets both.
  const bool lines = !(style == "marker" || style == "none");
  const bool markers = !(style == "smooth" || style == "line" || style == "none");
  CategoryTotals totals(view, frame->widest);
  for (std::uint64_t j = 0; j < view.series.size(); ++j) {
    const SeriesView& series = view.series[j];
    const std::string colour = series_colour_or_palette(series.series->color, j);
    const SeriesLineStyle line = series_line_style(*series.series);
    bool chained = false;  // the previous drawn point continues the line
    ScatterPoint previous;
    const std::uint64_t limit = scatter_index_limit(series);
    for (std::uint64_t i = 0; i < limit; ++i) {
      if (sink.spent()) return;
      const std::optional<double> y_value = scatter_drawable(series, i);
      if (!y_value) {
        // A point that cannot be drawn breaks the line: with index 2 missing, 0 and 1 are joined
        // but 1 and 3 are not.
        chained = false;
        continue;
      }
      const ScatterPoint point = scatter_position(*frame, rect, series, i, *y_value);
      if (chained && lines && line.visible) {
        sink.emit(chart_item::Line{colour, previous.x, previous.y, point.x, point.y, line.width});
      }
      double offset = 0;
      if (markers) {
        const std::uint8_t symbol = marker_symbol_code(series, i, j);
        const double size = marker_size_px(series, i);
        draw_marker(sink, symbol, point.x, point.y, size, point_fill_colour(series, i, j));
        // A label beside an absent marker needs no room for it.
        offset = symbol == kMarkerAbsent ? 0.0 : size;
      }
      const double total = label_reads_total(series, i) ? totals.at(i) : 0.0;
      place_point_label(sink, view, series, j, i, point.x, point.y, offset, total);
      previous = point;
      chained = line.visible;
    }
  }
}

void build_bubble_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  const std::optional<ScatterFrame> frame = start_scatter_frame(sink, view, rect);
  if (!frame) return;
  const ChartPlotGroupRecord* group = view.group;
  double scale = group && group->bubble_scale && std::isfinite(*group->bubble_scale) ? *group->bubble_scale : 100.0;
  // The scale is a percentage held between 0 and 300, so 100 becomes a factor of 1.
  scale = std::clamp(scale, 0.0, 300.0) / 100;
  const bool area = !(group && group->size_represents == "w");
  double largest = 0;
  for (const SeriesView& series : view.series) {
    const std::uint64_t limit = scatter_index_limit(series);
    for (std::uint64_t i = 0; i < limit; ++i) {
      // Only drawable points count, so a large size on a point without a position does not shrink
      // the visible bubbles.
      if (scatter_drawable(series, i)) largest = std::max(largest, bubble_size_at(series, i));
    }
  }
  // The radius of the largest bubble, an eighth of the shorter side at scale 100: a 400 by 200
  // rectangle gives 25.
  const double unit = std::min(rect.w, rect.h) * 0.125 * scale;
  CategoryTotals totals(view, frame->widest);
  for (std::uint64_t j = 0; j < view.series.size(); ++j) {
    const SeriesView& series = view.series[j];
    const std::uint64_t limit = scatter_index_limit(series);
    for (std::uint64_t i = 0; i < limit; ++i) {
      if (sink.spent()) return;
      const std::optional<double> y_value = scatter_drawable(series, i);
      const double size = y_value ? bubble_size_at(series, i) : 0.0;
      // A nonzero size also proves that y_value is set, which the position below depends on.
      if (size == 0 || largest == 0) continue;
      double ratio = std::min(1.0, size / largest);
      // The root makes the area follow the size. With a largest size of 100 and a unit of 25, size
      // 25 gets a radius of 12.5, but 6.25 when the size stands for the width.
      if (area) ratio = std::sqrt(ratio);
      // Even a scale of 0 leaves bubbles with a radius of 1.
      const double radius = std::max(1.0, ratio * unit);
      const ScatterPoint centre = scatter_position(*frame, rect, series, i, *y_value);
      chart_item::Path bubble;
      bubble.commands = regular_polygon_path(centre.x, centre.y, radius, 24, 0);
      bubble.fill = point_fill_colour(series, i, j);
      bubble.stroke = "#FFFFFF";
      bubble.stroke_width = 1;
      bubble.bounds = {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius};
      sink.emit(std::move(bubble));
      const double total = label_reads_total(series, i) ? totals.at(i) : 0.0;
      draw_data_label(sink, view, series, j, i, centre.x, centre.y, 48, total, false);
    }
  }
}

}  // namespace qo::drawingml
