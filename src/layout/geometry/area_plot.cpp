/*
 * Turns a plot group into chart items for an area chart or for a surface chart seen as a flat
 * grid. An area series becomes a closed band between its values and their bases, followed by
 * strokes along the top edge and by data labels. A surface has one row per series and one column
 * per category, with each cell coloured by its value or outlined as wireframe. Both read the value
 * scale kept in the view and stop their series or row loop once the sink is spent.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/json/number_text.h"
#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/data_labels.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kAreaCategoryCap = 8192;
// Limit on rows times columns: 100 series leave room for 16384 / 100 = 163 columns.
constexpr std::uint64_t kSurfaceCellCap = 16384;
// Colours from the lowest to the highest level. The cell code indexes them with a fraction times
// 7, so that factor and the length here must change together.
constexpr std::string_view kSurfaceLevels[8] = {"#264478", "#4472C4", "#5B9BD5", "#70AD47",
                                                "#A9D18E", "#FFC000", "#ED7D31", "#9E480E"};
constexpr std::string_view kSurfaceGrey = "#666666";

struct AreaPoint {
  double x = 0;
  double y = 0;
};

}  // namespace

void build_area_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  if (view.series.empty()) return;
  const std::uint64_t count = category_count(view.series);
  if (count == 0) return;
  draw_value_axis(sink, view, rect);
  const AxisScale& scale = value_axis_scale(view);
  const bool clustered = resolve_grouping(view) == ChartGrouping::clustered;
  draw_category_labels(sink, view, rect, count);

  const std::uint64_t n = std::min(count, kAreaCategoryCap);
  const double nd = static_cast<double>(n);
  const bool mid_cat = view.value_axis && view.value_axis->cross_between == "midCat";
  const bool flipped = categories_flipped(view);
  // An unstacked band rests on zero, or on the nearer end of the axis when zero lies outside it: a
  // scale from 20 to 100 gives a base of 20.
  const double base_value = std::clamp(0.0, scale.min, scale.max);
  const auto y_of = [&](double v) { return rect.y + rect.h * (1 - value_fraction(scale, v)); };
  CategoryTotals totals(view, n);
  // Lives outside the series loop so that what it holds for a category carries over from one
  // series to the next; next is called in series order.
  RunningStacks stacks(view, n, totals);
  std::vector<AreaPoint> tops(static_cast<std::size_t>(n));
  std::vector<AreaPoint> bases(static_cast<std::size_t>(n));

  for (std::uint64_t j = 0; j < view.series.size() && !sink.spent(); ++j) {
    const SeriesView& series = view.series[j];
    for (std::uint64_t i = 0; i < n; ++i) {
      const StackEntry entry = clustered ? StackEntry{base_value, plotted_value(series, i)} : stacks.next(series, i);
      const double p = static_cast<double>(category_position(i, n, flipped));
      // With midCat the outer points lie on the plot's edges, otherwise each point is centred in
      // its band. Five categories over a width of 400 start at 0 and step by 100 in the first
      // case, and start at 40 and step by 80 in the second. The max keeps a lone category from
      // dividing by zero.
      const double x = mid_cat ? rect.x + p * rect.w / std::max(nd - 1, 1.0) : rect.x + (p + 0.5) * rect.w / nd;
      tops[i] = {x, y_of(entry.top)};
      bases[i] = {x, y_of(entry.base)};
    }
    std::vector<ChartPathCommand> band;
    // The outline runs along the tops and back along the bases: three categories give one move,
    // two lines, three lines and a close, 7 = 2 * 3 + 1. tops[0] exists because n is at least 1
    // here.
    band.reserve(2 * tops.size() + 1);
    band.emplace_back(geometry_path::Move{tops[0].x, tops[0].y});
    for (std::size_t i = 1; i < tops.size(); ++i) band.emplace_back(geometry_path::Line{tops[i].x, tops[i].y});
    // Testing before decrementing lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = bases.size(); i-- > 0;) band.emplace_back(geometry_path::Line{bases[i].x, bases[i].y});
    band.emplace_back(geometry_path::Close{});
    const std::string colour = series_colour_or_palette(series.series->color, j);
    emit_chart_path(sink, {rect.x, rect.y, rect.w, rect.h}, std::move(band), colour, std::nullopt);
    for (std::size_t i = 1; i < tops.size() && !sink.spent(); ++i) {
      sink.emit(chart_item::Line{colour, tops[i - 1].x, tops[i - 1].y, tops[i].x, tops[i].y, 1.5});
    }
    for (std::uint64_t i = 0; i < n; ++i) {
      // The category total is looked up only for a label that reads it; other labels are handed 0.
      const double total = label_reads_total(series, i) ? totals.at(i) : 0.0;
      draw_data_label(sink, view, series, j, i, tops[i].x, tops[i].y - 3, 48, total, false);
    }
  }
}

// The first series is the bottom row and later ones go upwards. The two axis lines come first, so
// they are drawn even when there are too many rows for cells.
void build_surface_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  if (view.series.empty()) return;
  const std::uint64_t count = category_count(view.series);
  if (count == 0) return;
  const std::uint64_t rows = view.series.size();
  const auto grey_line = [&](double x1, double y1, double x2, double y2, double width) {
    if (!sink.spent()) sink.emit(chart_item::Line{std::string(kSurfaceGrey), x1, y1, x2, y2, width});
  };
  grey_line(rect.x, rect.y, rect.x, rect.y + rect.h, 1);
  grey_line(rect.x, rect.y + rect.h, rect.x + rect.w, rect.y + rect.h, 1);
  const AxisScale& scale = value_axis_scale(view);
  const std::uint64_t cols = rows > kSurfaceCellCap ? 0 : std::min(count, kSurfaceCellCap / rows);
  // The max avoids a division by zero when the row count leaves no columns.
  const double cw = rect.w / static_cast<double>(std::max<std::uint64_t>(cols, 1));
  const double ch = rect.h / static_cast<double>(rows);
  const bool reversed = view.category_axis && view.category_axis->reversed;
  // Reversal mirrors the column index: of 4 columns, column 0 is drawn in place 3. It must not be
  // called when there are no columns, since cols - 1 would wrap.
  const auto column_left = [&](std::uint64_t c) {
    return rect.x + cw * static_cast<double>(reversed ? cols - 1 - c : c);
  };
  const bool wireframe = view.group && view.group->wireframe;
  const ChartTextStyle& style = view.base_style;
  const auto row_label = [&](std::uint64_t r, double row_top) {
    emit_chart_text(sink, view.series[r].series->name.value_or(""), rect.x - 38, row_top + 0.6 * ch, 36, style, false);
  };

  // With more rows than the cap not even one column fits, so only the series names are written.
  if (rows > kSurfaceCellCap) {
    for (std::uint64_t r = 0; r < rows && !sink.spent(); ++r) {
      row_label(r, rect.y + rect.h - ch * static_cast<double>(r + 1));
    }
    return;
  }
  for (std::uint64_t r = 0; r < rows && !sink.spent(); ++r) {
    const double row_top = rect.y + rect.h - ch * static_cast<double>(r + 1);
    for (std::uint64_t c = 0; c < cols; ++c) {
      const double cx = column_left(c);
      // A wireframe cell draws just its top and left edges; the row below and the neighbouring
      // column supply the others inside the grid.
      if (wireframe) {
        grey_line(cx, row_top, cx + cw, row_top, 0.5);
        grey_line(cx, row_top, cx, row_top + ch, 0.5);
        continue;
      }
      // The unreversed fraction ties the colour to the value itself, so turning the axis round
      // does not recolour the cells. A fraction of 0.5 gives 3.5, which rounds away from zero to
      // level 4.
      const double f = unreversed_fraction(scale, plotted_value(view.series[r], c));
      const std::uint64_t level = std::min<std::uint64_t>(json::trunc_sat_u64(json::round_half_away(f * 7)), 7);
      if (cw > 0 && ch > 0 && !sink.spent()) {
        sink.emit(chart_item::Rect{std::string(kSurfaceLevels[level]), cx, row_top, cw, ch});
      }
    }
    row_label(r, row_top);
  }
  const double s = style.size;
  for (std::uint64_t c = 0; c < cols && !sink.spent(); ++c) {
    // At a text size of 10 the baseline lies 6 + 7 + 7.5 = 20.5 below the plot.
    emit_chart_text(sink, category_label_text(view.series, c), column_left(c) + 2, rect.y + rect.h + 0.6 * s + 7 + 0.75 * s,
                    cw - 4, style, false);
  }
}

}  // namespace qo::drawingml
