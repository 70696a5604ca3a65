/*
 * Draws a radar plot around a centre in the free area, with one spoke per category and value
 * running outwards. Grid rings come first, then spokes with category names, then each series as an
 * outline or filled shape with markers and labels on top. One function maps a category and a scale
 * fraction to a point for all three steps, so they line up. The sink is checked between the steps
 * so that a spent one ends the work early.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kRadarCategoryCap = 8192;

struct RadarPoint {
  double x = 0;
  double y = 0;
};

// Joins consecutive points, and the last to the first when there are three or more.
void draw_radar_ring(ChartItemSink& sink, const std::vector<RadarPoint>& points, std::string_view colour,
                     double width) {
  for (std::size_t k = 0; k + 1 < points.size() && !sink.spent(); ++k) {
    sink.emit(chart_item::Line{std::string(colour), points[k].x, points[k].y, points[k + 1].x, points[k + 1].y, width});
  }
  // Two points are already joined by their single line, and closing them would draw it again. Five
  // points give four lines and a closing fifth.
  if (points.size() >= 3 && !sink.spent()) {
    sink.emit(chart_item::Line{std::string(colour), points.back().x, points.back().y, points.front().x,
                               points.front().y, width});
  }
}

}  // namespace

void build_radar_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const FreeArea& free) {
  if (view.series.empty()) return;
  const std::uint64_t n = std::min(category_count(view.series), kRadarCategoryCap);
  if (n == 0) return;
  const AxisScale& scale = value_axis_scale(view);
  const ChartAxisRecord* axis = view.value_axis;
  const bool unit_set = axis && axis->major_unit;
  // The unit is read only when it is set; otherwise 0 goes along with a false flag.
  const std::vector<double> ticks = axis_tick_values(scale, unit_set, unit_set ? *axis->major_unit : 0.0);
  const double m = std::min(free.w, free.h);
  // The radius is 34% of the shorter side, raised to at most 6 for small areas if half the side
  // allows it: a side of 100 gives 34, a side of 15 gives 6 instead of 5.1.
  const double radius = std::max(0.34 * m, std::max(0.0, std::min(0.5 * m, 6.0)));
  const double cx = free.x + 0.38 * free.w;
  const double cy = free.y + 0.5 * free.h;
  const bool flipped = categories_flipped(view);
  std::vector<double> cosines(static_cast<std::size_t>(n));
  std::vector<double> sines(static_cast<std::size_t>(n));
  // Directions are worked out once per category, because every ring and every series uses them
  // again. Position 0 points straight up, and with 4 categories the next ones follow at quarter
  // turns.
  for (std::uint64_t k = 0; k < n; ++k) {
    const double angle = static_cast<double>(category_position(k, n, flipped)) * 6.283185307179586 /
                             static_cast<double>(n) -
                         1.5707963267948966;
    cosines[k] = std::cos(angle);
    sines[k] = std::sin(angle);
  }
  const auto point_at = [&](std::uint64_t k, double f) {
    // A fraction of 0 is the centre and 1 lies on the full radius.
    return RadarPoint{cx + radius * f * cosines[k], cy + radius * f * sines[k]};
  };
  // A single buffer serves grid rings and series alike, so it must be refilled for all categories
  // before each use.
  std::vector<RadarPoint> points(static_cast<std::size_t>(n));

  // Rings are left out only when the axis has a gridline record that says none; a missing axis or
  // record still gets them.
  const bool rings = !(axis && axis->major_gridline_line && axis->major_gridline_line->none);
  if (rings && !sink.spent()) {
    for (double tick : ticks) {
      const double f = value_fraction(scale, tick);
      // A ring at fraction 0 would shrink to the centre, and a NaN fraction is skipped too.
      if (!(f > 0)) continue;
      if (sink.spent()) break;
      for (std::uint64_t k = 0; k < n; ++k) points[k] = point_at(k, f);
      draw_radar_ring(sink, points, "#D9D9D9", 0.5);
    }
  }

  const CategoryLabelIndex names(view.series);
  // Spokes end where the scale's maximum falls.
  const double outer = value_fraction(scale, scale.max);
  for (std::uint64_t k = 0; k < n && !sink.spent(); ++k) {
    const RadarPoint o = point_at(k, outer);
    sink.emit(chart_item::Line{"#666666", cx, cy, o.x, o.y, 0.5});
    // The name goes a tenth beyond the spoke's end, so a spoke of 34 puts it 37.4 from the centre.
    // The shift of 16 is half of the 32 passed along, which centres it there.
    emit_chart_text(sink, names.text(k), cx + 1.1 * (o.x - cx) - 16, cy + 1.1 * (o.y - cy), 32, view.base_style, false);
  }

  const std::optional<std::string_view> style = view.group ? view.group->radar_style : std::nullopt;
  const bool filled = style == "filled";
  // An unset or unknown style gets markers; only standard and filled go without.
  const bool markers = !(style == "standard" || filled);
  CategoryTotals totals(view, n);
  for (std::uint64_t j = 0; j < view.series.size() && !sink.spent(); ++j) {
    const SeriesView& series = view.series[j];
    const std::string colour = series_colour_or_palette(series.series->color, j);
    for (std::uint64_t k = 0; k < n; ++k) points[k] = point_at(k, value_fraction(scale, plotted_value(series, k)));
    if (filled) {
      std::vector<ChartPathCommand> shape;
      // One move, a line for each further point and the close make one command more than there are
      // points.
      shape.reserve(points.size() + 1);
      shape.emplace_back(geometry_path::Move{points[0].x, points[0].y});
      for (std::size_t k = 1; k < points.size(); ++k) shape.emplace_back(geometry_path::Line{points[k].x, points[k].y});
      shape.emplace_back(geometry_path::Close{});
      emit_chart_path(sink, {rect.x, rect.y, rect.w, rect.h}, std::move(shape), colour, std::nullopt);
    } else {
      draw_radar_ring(sink, points, colour, series_line_style(*series.series).width);
    }
    for (std::uint64_t k = 0; k < n; ++k) {
      if (markers) {
        draw_marker(sink, marker_symbol_code(series, k, j), points[k].x, points[k].y, marker_size_px(series, k),
                    point_fill_colour(series, k, j));
      }
      const double total = label_reads_total(series, k) ? totals.at(k) : 0.0;
      // The label is anchored 4 above the point.
      draw_data_label(sink, view, series, j, k, points[k].x, points[k].y - 4, 48, total, false);
    }
  }
}

}  // namespace qo::drawingml
