/*
 * Draws a stock chart's plot area: the value axis first, then for each category a label, a
 * high-low line and the open and close marks. The series carry no role of their own; stock_roles
 * assigns roles by position, and the lambdas in build_stock_plot turn a role and category into a
 * value and then a height on the page. Output stops as soon as the sink reports itself spent.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/plot_geometry.h"
#include "layout/geometry/plot_support.h"

namespace qo::drawingml {
namespace {

constexpr std::string_view kStockGrey = "#666666";

struct StockRoles {
  std::optional<std::size_t> open;
  std::size_t high = 0;
  std::size_t low = 0;
  std::size_t close = 0;
};

// Three series are high, low, close with no open. With more, the last four count: k = 5 gives open
// 1, high 2, low 3, close 4, and series 0 is not drawn. A k below 3 would wrap around, so the
// caller checks first.
StockRoles stock_roles(std::size_t k) {
  if (k == 3) return {std::nullopt, 0, 1, 2};
  return {k - 4, k - 3, k - 2, k - 1};
}

}  // namespace

void build_stock_plot(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  const std::uint64_t n = category_count(view.series);
  // Leaves before the axis is drawn, and keeps stock_roles within its range.
  if (n == 0 || view.series.size() < 3) return;
  draw_value_axis(sink, view, rect);
  const AxisScale& scale = value_axis_scale(view);
  const double band = bar_slot_metrics(view, n, rect.w).band_width;
  const StockRoles roles = stock_roles(view.series.size());
  const ChartPlotGroupRecord* group = view.group;
  // The group's switch counts only when there is an open series; a three-series chart has its
  // high-low lines regardless.
  const bool high_low = !roles.open || !group || group->hi_low_lines;
  const bool up_down = group ? roles.open && group->up_down_bars : roles.open.has_value();
  const bool flipped = categories_flipped(view);
  const ChartTextStyle& style = view.base_style;
  const double s = style.size;
  const CategoryLabelIndex names(view.series);
  const auto value_of = [&](std::size_t role, std::uint64_t i) { return plotted_value(view.series[role], i); };
  // Page y grows downward, so the fraction is inverted: y 10, height 200 and fraction 0.25 give
  // 160.
  const auto y_of = [&](double v) { return rect.y + (1 - value_fraction(scale, v)) * rect.h; };
  const auto grey_line = [&](double x1, double y1, double x2, double y2) {
    if (!sink.spent()) sink.emit(chart_item::Line{std::string(kStockGrey), x1, y1, x2, y2, 1});
  };
  // Half the body width, also the tick length: a band of 40 gives 10, while a band of 100 gives
  // 25, cut to 12.
  const double half = std::clamp(0.25 * band, 1.0, 12.0);

  for (std::uint64_t i = 0; i < n && !sink.spent(); ++i) {
    const double left = rect.x + static_cast<double>(category_position(i, n, flipped)) * band;
    const double cx = left + 0.5 * band;
    emit_chart_text(sink, names.text(i), left + 2, rect.y + rect.h + 0.6 * s + 7 + 0.75 * s, band - 4, style, false);
    if (high_low) grey_line(cx, y_of(value_of(roles.high, i)), cx, y_of(value_of(roles.low, i)));
    const double close = value_of(roles.close, i);
    const double yc = y_of(close);
    if (roles.open && up_down) {
      const double open = value_of(*roles.open, i);
      const double yo = y_of(open);
      const double top = std::min(yo, yc);
      // At least 1, so a body stays visible when open equals close; that case takes the white
      // branch below.
      const double height = std::max(std::fabs(yo - yc), 1.0);
      if (close >= open) {
        if (!sink.spent()) sink.emit(chart_item::Rect{"#FFFFFF", cx - half, top, 2 * half, height});
        grey_line(cx - half, top, cx - half, std::max(yo, yc));
      } else if (!sink.spent()) {
        sink.emit(chart_item::Rect{std::string(kStockGrey), cx - half, top, 2 * half, height});
      }
    } else if (roles.open) {
      // Without bars, the open is a tick to the left of the centre and the close a tick to the
      // right.
      const double yo = y_of(value_of(*roles.open, i));
      grey_line(cx - half, yo, cx, yo);
      grey_line(cx, yc, cx + half, yc);
    } else {
      grey_line(cx, yc, cx + half, yc);
    }
  }
}

}  // namespace qo::drawingml
