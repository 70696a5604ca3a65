/*
 * Draws a pie or doughnut from the first series of the group. A first pass adds up the positive
 * finite values, and a second pass turns each of them into a slice with its label, advancing the
 * angle as it goes. Both passes filter values the same way and stop after the same number of
 * slices, so the sweeps fill exactly one turn however many values are left out.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kPieIndexCap = 200000;

double pie_label_factor(const ChartDataLabelsView* settings) {
  const std::optional<std::string_view> position = settings ? settings->position : std::nullopt;
  if (position == "outEnd") return 1.15;
  if (position == "inEnd") return 0.8;
  if (position == "ctr") return 0.5;
  return 0.62;
}

}  // namespace

void build_pie_plot(ChartItemSink& sink, const PlotGroupView& view, const FreeArea& free) {
  if (view.series.empty()) return;
  const SeriesView& first = view.series.front();
  const std::uint64_t count = std::min<std::uint64_t>(
      std::max<std::uint64_t>(first.series->points.size(), first.series->values.size()), kPieIndexCap);
  const auto slice_value = [&](std::uint64_t i) -> std::optional<double> {
    const double v = series_value_at(first, i).value_or(0.0);
    return std::isfinite(v) && v > 0 ? std::optional<double>(v) : std::nullopt;
  };
  // Taken once up front, because emitting slices and labels changes what the sink has left while
  // both passes need one fixed limit.
  const std::uint64_t entry_budget = sink.remaining_items;
  double total = 0;
  std::uint64_t summed = 0;
  for (std::uint64_t i = 0; i < count && summed < entry_budget; ++i) {
    if (const std::optional<double> v = slice_value(i)) {
      total += *v;
      ++summed;
    }
  }
  // Without a positive value there is nothing to divide by and nothing is drawn.
  if (!(total > 0)) return;

  const double m = std::min(free.w, free.h);
  // The radius is 45% of the shorter side, but small areas get up to 10 as long as that fits: a
  // side of 20 gives 10 rather than 9. A negative side gives 0.
  const double outer = std::max(0.45 * m, std::max(0.0, std::min(0.5 * m, 10.0)));
  const double cx = free.x + free.w / 2;
  const double cy = free.y + free.h / 2;
  const ChartPlotGroupRecord* group = view.group;
  double inner = 0;
  if (view.kind == "doughnut") {
    const double hole = group && group->hole_size && std::isfinite(*group->hole_size) ? *group->hole_size : 50.0;
    inner = outer * std::min(90.0, std::max(1.0, hole)) / 100;
  }
  double start = group && group->first_slice_angle && std::isfinite(*group->first_slice_angle)
                     ? *group->first_slice_angle
                     : 0.0;
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. The quarter turn taken off
  // afterwards makes angle 0 point straight up.
  start = std::fmod(start, 360.0);
  if (start < 0) start += 360;
  double theta = start * 0.017453292519943295 - 1.5707963267948966;

  std::uint64_t countdown = entry_budget;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::optional<double> v = slice_value(i);
    if (!v) continue;
    if (countdown == 0) return;
    --countdown;
    const double sweep = *v / total * 6.283185307179586;
    const double mid = theta + sweep / 2;
    const ChartPointRecord* point = find_point_record(first, i);
    const double explosion = point && point->explosion && std::isfinite(*point->explosion) ? *point->explosion : 0.0;
    // The explosion is a percentage of the outer radius along the slice's middle angle: 25 with a
    // radius of 40 moves the slice, and its label with it, by 10.
    const double d = outer * std::min(400.0, std::max(0.0, explosion)) / 100;
    const double sx = cx + d * std::cos(mid);
    const double sy = cy + d * std::sin(mid);
    chart_item::Path slice;
    slice.commands = pie_slice_path(sx, sy, outer, inner, theta, theta + sweep);
    // The point index also goes where the other plots pass the series index, since all slices
    // share one series.
    slice.fill = point_fill_colour(first, i, i);
    slice.stroke = "#FFFFFF";
    slice.stroke_width = 1;
    slice.bounds = {sx - outer, sy - outer, 2 * outer, 2 * outer};
    sink.emit(std::move(slice));
    const double factor = pie_label_factor(effective_label_settings(first, i));
    draw_data_label(sink, view, first, i, i, sx + outer * factor * std::cos(mid), sy + outer * factor * std::sin(mid),
                    48, total, false);
    theta += sweep;
  }
}

}  // namespace qo::drawingml
