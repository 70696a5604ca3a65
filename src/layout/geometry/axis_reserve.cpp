/*
 * Estimates the margins a chart needs by building the tick labels and category names its axes
 * would show and measuring them, without emitting anything. Bar charts have their categories on
 * the left and values below; other kinds have them the other way round, so the two branches swap
 * the roles of the measurements. An axis with no labels gets a small fixed margin, and titles add
 * to the side of their axis. Asking for the value scale here also fills the view's cache, which
 * later drawing reuses.
 */
#include "layout/geometry/axis_reserve.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/white_space.h"
#include "layout/geometry/axis_scale.h"
#include "layout/geometry/chart_axes.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"

namespace qo::drawingml {
namespace {

constexpr std::uint64_t kReserveCategoryCap = 200000;

// The width is an estimate from the character count, size and spacing, not from the glyphs of a
// font.
double text_width(std::string_view text, double size, double spacing) {
  return simple_text_width(chart_char_count(text), size, spacing);
}

}  // namespace

// Without a view the default margins are returned. The chart width matters only to the x scale of
// scatter and bubble charts.
AxisReserves reserve_axis_space(const PlotGroupView* view, double chart_width) {
  AxisReserves reserves;
  if (!view) return reserves;
  const ChartAxisRecord* value_axis = view->value_axis;
  const ChartTextStyle value_style =
      chart_text_style(value_axis ? merged_over(value_axis->text, view->text) : view->text, 10, 400);
  const double sv = value_style.size;
  const double spv = value_style.letter_spacing;

  std::vector<std::string> value_labels;
  // A missing axis record counts as a visible axis; only an explicit hidden flag drops the labels.
  if (!(value_axis && value_axis->hidden)) {
    const AxisScale& scale = value_axis_scale(*view);
    const bool unit_set = value_axis && value_axis->major_unit;
    for (double v : axis_tick_values(scale, unit_set, unit_set ? *value_axis->major_unit : 0.0)) {
      value_labels.push_back(tick_label_text(v, value_axis ? value_axis->number_format : std::nullopt, scale.percent));
    }
  }

  const ChartTextStyle category_style = category_axis_label_style(*view);
  const double sc = category_style.size;
  const double spc = category_style.letter_spacing;
  const bool categories_shown = !(view->category_axis && view->category_axis->hidden);
  // Hidden categories give n = 0, so the margin formulas below treat them just like a chart
  // without categories.
  const std::uint64_t n = categories_shown ? std::min(category_count(view->series), kReserveCategoryCap) : 0;
  const bool bar = view->kind == "bar";
  std::uint64_t most_lines = 1;
  double widest_category = 0;
  const CategoryLabelIndex names(view->series);
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::string label = names.text(i);
    // One more line than there are line feeds, so "a\nb" counts as 2.
    most_lines = std::max<std::uint64_t>(most_lines, std::count(label.begin(), label.end(), '\n') + 1);
    if (!bar) continue;
    std::string_view rest = label;
    while (true) {
      const std::size_t feed = rest.find('\n');
      // When no feed is left, find returns npos and substr takes the whole rest, so the last line
      // is measured before the loop ends.
      widest_category = std::max(widest_category, text_width(trim_white_space(rest.substr(0, feed)), sc, spc));
      if (feed == std::string_view::npos) break;
      rest = rest.substr(feed + 1);
    }
  }

  const double tv = has_text(view->value_axis_title) ? 1.4 * sv : 0.0;
  const double tc = has_text(view->category_axis_title) ? 1.4 * sv : 0.0;

  double widest_value = 0;
  for (const std::string& label : value_labels) widest_value = std::max(widest_value, text_width(label, sv, spv));

  if (bar) {
    // With a text size of 10 and a widest name of 40 this is 9.5 + 40 + 6 + 7 = 62.5.
    reserves.left = n > 0 ? 9.5 + widest_category + 0.6 * sc + 7 : 14.1;
    reserves.bottom = !value_labels.empty() ? sv + 0.6 * sv + 7 + 9.5 : 14.1;
    reserves.top = 4.6;
    // Half the last tick label is kept on the right, the room a label centred on the axis end
    // needs.
    reserves.right_beside_legend = value_labels.empty() ? 0.0 : 0.5 * text_width(value_labels.back(), sv, spv);
    reserves.left += tc;
    reserves.bottom += tv;
  } else {
    double beside = 0;
    if (view->kind == "scatter" || view->kind == "bubble") {
      const ChartAxisRecord* x_axis = view->x_value_axis;
      if (!(x_axis && x_axis->hidden)) {
        const AxisScale x_scale = x_axis_scale(*view, chart_width);
        const bool unit_set = x_axis && x_axis->major_unit;
        const std::vector<double> ticks = axis_tick_values(x_scale, unit_set, unit_set ? *x_axis->major_unit : 0.0);
        // axis_tick_values returns at least two values on every path, so back() is valid.
        const std::string last = tick_label_text(ticks.back(), x_axis ? x_axis->number_format : std::nullopt, false);
        beside = 0.5 * text_width(last, view->base_style.size, view->base_style.letter_spacing);
      }
    }
    if (!value_labels.empty()) {
      reserves.left = 9.5 + widest_value + 0.6 * sv + 7;
      reserves.top = std::max(4.6, 0.5 * sv - 0.7);
    } else {
      reserves.left = 14.1;
      reserves.top = 4.6;
    }
    const double lines = static_cast<double>(most_lines);
    // Lines after the first take 1.2 times the size: two lines at size 10 need 22, plus 6 + 7 +
    // 9.5, in all 44.5.
    reserves.bottom = n > 0 ? ((lines - 1) * 1.2 + 1) * sc + 0.6 * sc + 7 + 9.5 : 14.1;
    reserves.right_beside_legend = beside;
    reserves.left += tv;
    reserves.bottom += tc;
  }
  // Comes last because both branches above set the part beside the legend.
  reserves.right = reserves.right_beside_legend + 4.6;
  return reserves;
}

}  // namespace qo::drawingml
