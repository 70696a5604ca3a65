/*
 * Turns value scales and category names into gridlines, tick marks, labels and titles around a
 * plot rectangle, handing each piece to the chart's item sink. Tick values become pixels through
 * value_to_pixel, and one routine serves both horizontal and upright value axes. Label widths are
 * estimated from character counts rather than measured. The sink's item budget is shared, so what
 * is emitted earlier wins when it runs short.
 */
#include "layout/geometry/chart_axes.h"

#include <algorithm>
#include <cmath>

#include "common/white_space.h"
#include "layout/geometry/chart_number_format.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"

namespace qo::drawingml {
namespace {

constexpr std::string_view kGridColour = "#D9D9D9";
constexpr std::string_view kAxisColour = "#666666";

void emit_axis_line(ChartItemSink& sink, double x1, double y1, double x2, double y2) {
  if (!sink.spent()) sink.emit(chart_item::Line{std::string(kAxisColour), x1, y1, x2, y2, 1});
}

// (outer, inner) lengths of a major tick mark, or none when no mark is drawn.
std::optional<std::pair<double, double>> tick_mark_lengths(std::optional<std::string_view> mark) {
  if (mark == "out") return std::pair{7.0, 0.0};
  if (mark == "in") return std::pair{0.0, 7.0};
  if (mark == "cross") return std::pair{3.5, 3.5};
  return std::nullopt;
}

}  // namespace

std::string tick_label_text(double v, std::optional<std::string_view> number_format, bool percent) {
  if (number_format) {
    if (std::optional<std::string> text = format_chart_number(v, *number_format)) return *std::move(text);
  }
  return percent ? format_percent(v) : default_number_text(v);
}

void draw_gridline(ChartItemSink& sink, const PlotRect& rect, bool vertical, double position, double width) {
  if (sink.spent()) return;
  if (vertical) {
    sink.emit(chart_item::Line{std::string(kGridColour), position, rect.y, position, rect.y + rect.h, width});
  } else {
    sink.emit(chart_item::Line{std::string(kGridColour), rect.x, position, rect.x + rect.w, position, width});
  }
}

// The value's fraction of the scale runs rightwards from rect.x, or upwards from the bottom edge,
// which needs 1 - f because page y grows downwards. With f = 0.25, rect.y = 10 and rect.h = 200
// the result is 10 + 0.75 * 200 = 160.
double value_to_pixel(const AxisScale& scale, const PlotRect& rect, bool horizontal, double v) {
  const double f = value_fraction(scale, v);
  return horizontal ? rect.x + f * rect.w : rect.y + (1 - f) * rect.h;
}

void draw_value_axis(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect) {
  const AxisScale& scale = value_axis_scale(view);
  const ChartAxisRecord* axis = view.value_axis;
  const bool horizontal = view.kind == "bar";
  const bool secondary = view.secondary;
  // Without an axis record the major gridlines are still drawn. Minor ones need a record with a
  // minor unit, since that unit is the step handed to axis_tick_values.
  const bool major_grid =
      !axis || (axis->major_gridlines && (!axis->major_gridline_line || !axis->major_gridline_line->none));
  const bool minor_grid = axis && axis->minor_gridlines &&
                          (!axis->minor_gridline_line || !axis->minor_gridline_line->none) && axis->minor_unit;
  const bool hidden = axis && axis->hidden;
  const ChartTextStyle style = chart_text_style(axis ? merged_over(axis->text, view.text) : view.text, 10, 400);
  const double size = style.size;
  const double spacing = style.letter_spacing;
  const double gap = 0.6 * size + 7;
  // a is the plot edge the axis sits on and d the direction pointing away from the plot. An
  // upright primary axis has a = rect.x and d = -1, so an "out" mark runs from rect.x - 7 to
  // rect.x.
  const double a = horizontal ? (secondary ? rect.y : rect.y + rect.h) : (secondary ? rect.x + rect.w : rect.x);
  const double d = horizontal ? (secondary ? -1.0 : 1.0) : (secondary ? 1.0 : -1.0);

  // Minor lines go first so that the major lines are painted over them.
  if (minor_grid) {
    for (double v : axis_tick_values(scale, true, *axis->minor_unit)) {
      draw_gridline(sink, rect, horizontal, value_to_pixel(scale, rect, horizontal, v), 0.25);
    }
  }
  const bool unit_set = axis && axis->major_unit;
  const std::vector<double> ticks = axis_tick_values(scale, unit_set, unit_set ? *axis->major_unit : 0.0);
  const std::optional<std::pair<double, double>> mark = axis ? tick_mark_lengths(axis->major_tick_mark) : std::nullopt;
  for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick) {
    const double pos = value_to_pixel(scale, rect, horizontal, *tick);
    if (major_grid) draw_gridline(sink, rect, horizontal, pos, 0.5);
    // A hidden axis loses its labels and tick marks but keeps the gridline emitted just above.
    if (hidden) continue;
    const std::string label = tick_label_text(*tick, axis ? axis->number_format : std::nullopt, scale.percent);
    const double c = static_cast<double>(chart_char_count(label));
    // k estimates the label's width at half the font size per character plus letter spacing,
    // clamped because a negative spacing could take it below zero. At size 10 without spacing,
    // "100" gives 15, so a left-hand label starts at rect.x - 13 - 15 and ends at the gap.
    const double k = std::max(0.0, 0.5 * size * c + spacing * std::max(c - 1, 0.0));
    if (horizontal) {
      const double baseline = secondary ? rect.y - gap - 0.25 * size : rect.y + rect.h + gap + 0.75 * size;
      emit_chart_text(sink, label, pos - k, baseline, 2 * k, style, true);
    } else {
      const double x = secondary ? rect.x + rect.w + gap : rect.x - gap - k;
      emit_chart_text(sink, label, x, pos + 0.25 * size, k, style, false);
    }
    if (mark) {
      const auto [outer, inner] = *mark;
      if (horizontal) {
        emit_axis_line(sink, pos, a + outer * d, pos, a - inner * d);
      } else {
        emit_axis_line(sink, a + outer * d, pos, a - inner * d, pos);
      }
    }
  }

  // A secondary axis adds only its own edge; returning here keeps the left and bottom lines and
  // both titles from being drawn again for it.
  if (secondary) {
    if (horizontal) {
      emit_axis_line(sink, rect.x, rect.y, rect.x + rect.w, rect.y);
    } else {
      emit_axis_line(sink, rect.x + rect.w, rect.y, rect.x + rect.w, rect.y + rect.h);
    }
    return;
  }
  emit_axis_line(sink, rect.x, rect.y, rect.x, rect.y + rect.h);
  emit_axis_line(sink, rect.x, rect.y + rect.h, rect.x + rect.w, rect.y + rect.h);

  const std::optional<std::string_view> bottom_title = horizontal ? view.value_axis_title : view.category_axis_title;
  const std::optional<std::string_view> left_title = horizontal ? view.category_axis_title : view.value_axis_title;
  // The bottom title has to clear the labels under the plot: value labels for a bar chart,
  // otherwise category labels, whose size may differ.
  const double line = horizontal ? size : category_axis_label_style(view).size;
  const auto write_bottom = [&] {
    if (!has_text(bottom_title)) return;
    emit_chart_text(sink, *bottom_title, rect.x, rect.y + rect.h + 0.6 * line + 7 + line + size, rect.w, style, false);
  };
  const auto write_left = [&] {
    if (!has_text(left_title)) return;
    emit_chart_text(sink, *left_title, rect.x - rect.left + 4, rect.y - 5, rect.left + rect.w - 4, style, false);
  };
  // The value axis title comes first.
  if (horizontal) {
    write_bottom();
    write_left();
  } else {
    write_left();
    write_bottom();
  }
}

void draw_category_labels(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, std::uint64_t n) {
  if (n == 0) return;
  const ChartTextStyle style = category_axis_label_style(view);
  const double s = style.size;
  const double nd = static_cast<double>(n);
  // Each label gets at least 32 pixels, even where its category is narrower; 20 categories across
  // 300 pixels have 15 each, so neighbouring slots overlap.
  const double slot = std::max(rect.w / nd, 32.0);
  const bool mid_cat = view.value_axis && view.value_axis->cross_between == "midCat";
  const bool flipped = categories_flipped(view);
  const CategoryLabelIndex names(view.series);
  const double first_baseline = rect.y + rect.h + 0.6 * s + 7 + 0.75 * s;
  for (std::uint64_t i = 0; i < n && !sink.spent(); ++i) {
    const double p = static_cast<double>(category_position(i, n, flipped));
    // midCat puts the first and last categories on the plot's edges; the divisor 1 covers a lone
    // category, where n - 1 would be zero. Four categories across 300 pixels centre at 0, 100, 200
    // and 300, otherwise at 37.5, 112.5, 187.5 and 262.5.
    const double mid = mid_cat ? p * rect.w / (n > 1 ? nd - 1 : 1.0) : (p + 0.5) * rect.w / nd;
    const std::string text = names.text(i);
    std::string_view rest = text;
    for (std::uint64_t k = 0;; ++k) {
      const std::size_t feed = rest.find('\n');
      const std::string_view line = trim_white_space(rest.substr(0, feed));
      // A blank line emits nothing but still advances k, so the lines below it keep their place.
      if (!line.empty()) {
        emit_chart_text(sink, line, rect.x + mid - slot / 2, first_baseline + 1.2 * s * static_cast<double>(k), slot,
                        style, true);
      }
      if (feed == std::string_view::npos || sink.spent()) break;
      rest = rest.substr(feed + 1);
    }
  }
}

void draw_x_value_labels(ChartItemSink& sink, const PlotGroupView& view, const PlotRect& rect, const AxisScale& x_scale) {
  constexpr std::uint64_t kXLabelScanCap = 200000;
  // Labels appear only if some series has a point with both a finite x and a value; the cap bounds
  // the search in each series, so later points do not count.
  bool any = false;
  for (const SeriesView& series : view.series) {
    const std::uint64_t n = std::min<std::uint64_t>(series.series->x_values.size(), kXLabelScanCap);
    for (std::uint64_t i = 0; i < n && !any; ++i) {
      any = std::isfinite(series.series->x_values[i]) && series_value_at(series, i).has_value();
    }
    if (any) break;
  }
  if (!any) return;
  const ChartAxisRecord* axis = view.x_value_axis;
  const bool unit_set = axis && axis->major_unit;
  const std::vector<double> ticks = axis_tick_values(x_scale, unit_set, unit_set ? *axis->major_unit : 0.0);
  const ChartTextStyle& style = view.base_style;
  const double s = style.size;
  for (double v : ticks) {
    if (sink.spent()) break;
    const std::string label = tick_label_text(v, axis ? axis->number_format : std::nullopt, x_scale.percent);
    const double c = static_cast<double>(chart_char_count(label));
    const double k = std::max(0.0, 0.5 * s * c + style.letter_spacing * std::max(c - 1, 0.0));
    const double x = rect.x + value_fraction(x_scale, v) * rect.w;
    emit_chart_text(sink, label, x - k, rect.y + rect.h + 0.6 * s + 7 + 0.75 * s, 2 * k, style, true);
  }
}

}  // namespace qo::drawingml
