/*
 * Turns optional chart text settings into concrete styles, estimates text widths from fixed
 * character advances, pairs plot groups with axes and builds legend entries. Axis lookups go
 * through a matcher built per call and return pointers into the chart's own axis list. Series are
 * reduced to views whose points are sorted by category index. Budgets passed by reference shrink
 * as views are built, so the order in which series are collected decides which points are kept.
 */
#include "layout/geometry/chart_text.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "layout/geometry/chart_number_format.h"
#include "layout/geometry/chart_series.h"

namespace qo::drawingml {
namespace {

// Advances of U+0020 to U+007E in thousandths of an em.
constexpr std::uint16_t kLegendAdvances[95] = {
    226, 326, 401, 498, 507, 715, 682, 220, 303, 303, 498, 498, 250, 306, 252, 386,  // space to solidus
    507, 507, 507, 507, 507, 507, 507, 507, 507, 507,                                // digits
    268, 268, 498, 498, 498, 464, 894,                                               // : to @
    578, 544, 533, 615, 488, 460, 631, 623, 252, 319, 520, 420, 855,                 // A to M
    646, 662, 516, 673, 543, 460, 488, 642, 568, 890, 519, 488, 468,                 // N to Z
    306, 386, 306, 498, 498, 291,                                                    // [ to `
    479, 526, 423, 526, 498, 305, 470, 526, 230, 240, 454, 230, 799,                 // a to m
    526, 528, 526, 526, 348, 391, 335, 526, 452, 715, 433, 452, 395,                 // n to z
    314, 460, 314, 498,                                                              // { to ~
};

// The result is in ems, so the caller multiplies it by the font size. Table entries below half an
// em are raised to 0.5: `i` (230) counts as 0.5, while `W` (890) counts as 0.89.
double legend_advance(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return std::max(0.5, kLegendAdvances[c - 0x20] / 1000.0);
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                    (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 1.0 : 0.5;
}

bool is_pie_kind(std::string_view kind) { return kind == "pie" || kind == "doughnut" || kind == "ofPie"; }

bool same_axis_id(const ChartAxisRecord& a, const ChartAxisRecord& b) { return a.id == b.id; }

// Axis identifiers matched by binary search; an identifier two axes hold matches nothing.
class AxisIdMatcher {
 public:
  // Holds views of the records and their identifiers, so the axis list must outlive the matcher.
  // Axes without an identifier are left out and cannot be matched.
  explicit AxisIdMatcher(std::span<const ChartAxisRecord> axes) : axes_(axes) {
    for (std::size_t i = 0; i < axes.size(); ++i) {
      if (axes[i].id) sorted_.emplace_back(*axes[i].id, i);
    }
    std::sort(sorted_.begin(), sorted_.end());
  }

  const ChartAxisRecord* match(std::string_view id) const {
    // The comparison looks at the identifier alone, so the 0 in the probe pair plays no part. An
    // empty range is an unknown identifier and a longer one a duplicate; both give null.
    auto [first, last] = std::equal_range(sorted_.begin(), sorted_.end(), std::pair<std::string_view, std::size_t>(id, 0),
                                          [](const auto& a, const auto& b) { return a.first < b.first; });
    if (last - first != 1) return nullptr;
    return &axes_[first->second];
  }

 private:
  std::span<const ChartAxisRecord> axes_;
  std::vector<std::pair<std::string_view, std::size_t>> sorted_;
};

const ChartAxisRecord* of_kind(const ChartAxisRecord* axis, ChartAxisKind kind) {
  return axis && axis->kind == kind ? axis : nullptr;
}

std::pair<const ChartAxisRecord*, const ChartAxisRecord*> matched_value_axes(const AxisIdMatcher& matcher,
                                                                             std::string_view kind,
                                                                             std::span<const std::string> ids) {
  // Here the two value axes are told apart by position: the first identifier names the x axis, the
  // second the other one. A lone identifier is taken as the x axis, and two equal ones give
  // neither.
  if (kind == "scatter" || kind == "bubble") {
    if (ids.size() == 1) return {of_kind(matcher.match(ids[0]), ChartAxisKind::value), nullptr};
    if (ids.size() >= 2 && ids[0] != ids[1]) {
      return {of_kind(matcher.match(ids[0]), ChartAxisKind::value), of_kind(matcher.match(ids[1]), ChartAxisKind::value)};
    }
    return {nullptr, nullptr};
  }
  const ChartAxisRecord* value = nullptr;
  std::size_t matches = 0;
  // Other kinds need exactly one value axis among their identifiers. A repeated identifier counts
  // twice, so a value axis listed as "5", "5" gives two matches and a null result.
  for (const std::string& id : ids) {
    if (const ChartAxisRecord* axis = of_kind(matcher.match(id), ChartAxisKind::value)) {
      value = axis;
      ++matches;
    }
  }
  return {nullptr, matches == 1 ? value : nullptr};
}

std::string series_number_label(std::uint64_t number) {
  std::string text = "Series ";
  char digits[24];
  text.append(digits, json::write_u64_text(digits, number));
  return text;
}

}  // namespace

ChartTextStyle chart_text_style(const ChartTextProps& props, double default_size, std::uint16_t default_weight) {
  ChartTextStyle style;
  // An explicit false gives 400 even when the default weight is heavier; the default applies only
  // when bold is unset.
  style.weight = props.bold ? (*props.bold ? 700 : 400) : default_weight;
  style.size = default_size;
  // Points are scaled by 4/3 and held within 1 to 400: 9 gives 12, and 600 gives 400 rather than
  // 800. The default size is used as passed, without this scaling.
  if (props.size_pt && std::isfinite(*props.size_pt) && *props.size_pt > 0) {
    style.size = std::min(400.0, std::max(1.0, *props.size_pt * 4.0 / 3.0));
  }
  style.family = props.font && !props.font->empty() ? std::string(*props.font) : std::string("Calibri, sans-serif");
  if (props.spacing_pt && std::isfinite(*props.spacing_pt)) {
    style.letter_spacing = std::clamp(*props.spacing_pt * 4.0 / 3.0, -400.0, 400.0);
  }
  style.italic = props.italic.value_or(false);
  style.color = chart_colour(props.color).value_or("#222222");
  return style;
}

std::uint64_t chart_char_count(std::string_view text) {
  std::uint64_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string_view first_chars(std::string_view text, std::uint64_t count) {
  std::size_t at = 0;
  for (std::uint64_t taken = 0; at < text.size() && taken < count; ++taken) {
    std::size_t next = at;
    next_utf8_code_point(text, next);
    at = next;
  }
  return text.substr(0, at);
}

void emit_chart_text(ChartItemSink& sink, std::string_view text, double x, double y, double max_width,
                     const ChartTextStyle& style, bool centered) {
  // The negated comparison rejects a NaN width as well as zero and negative ones.
  if (sink.spent() || text.empty() || !(max_width > 0)) return;
  sink.emit(chart_item::Text{std::string(first_chars(text, kChartTextMaxChars)), style, x, y, max_width, centered});
}

double simple_text_width(std::uint64_t chars, double size, double letter_spacing) {
  const double n = static_cast<double>(chars);
  // There is one gap fewer than there are characters: 4 characters at size 10 with spacing 1 give
  // 20 + 3 = 23.
  const double width = 0.5 * size * n + letter_spacing * std::max(n - 1, 0.0);
  return width > 0 ? width : 0.0;
}

double legend_text_width(std::string_view text, double size, double letter_spacing) {
  double sum = 0;
  double n = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::int32_t c = next_utf8_code_point(text, at);
    sum += legend_advance(c < 0 ? 0xFFFD : static_cast<char32_t>(c)) * size;
    n += 1;
  }
  const double width = sum + letter_spacing * std::max(n - 1, 0.0);
  return width > 0 ? width : 0.0;
}

// Breaks greedily, using the estimate of simple_text_width. White space at a break stays at the
// end of its line, so the lines joined together give back the first 120 characters unchanged.
// Empty text gives no lines.
std::vector<std::string> wrap_chart_text(std::string_view text, double max_width, double size, double letter_spacing) {
  std::vector<std::string> lines;
  std::string_view rest = first_chars(text, kChartTextMaxChars);
  while (!rest.empty()) {
    const std::uint64_t chars = chart_char_count(rest);
    if (simple_text_width(chars, size, letter_spacing) <= max_width) {
      lines.emplace_back(rest);
      break;
    }
    // The prefix takes its first character, then grows while it fits.
    std::size_t end = 0;
    std::size_t last_space_end = 0;
    std::uint64_t taken = 0;
    while (end < rest.size()) {
      // The first character is taken without a width test, so each pass shortens `rest` and the
      // outer loop ends even when `max_width` is 0 or NaN.
      if (taken > 0 && !(simple_text_width(taken + 1, size, letter_spacing) <= max_width)) break;
      std::size_t next = end;
      const std::int32_t c = next_utf8_code_point(rest, next);
      if (c >= 0 && is_white_space(static_cast<char32_t>(c))) last_space_end = next;
      end = next;
      ++taken;
    }
    // A break after white space is preferred; a word too long for the line is cut where it stops
    // fitting. At width 30 and size 10 six characters fit, so "ab cdefgh" stops at "ab cde", is
    // cut back to "ab ", and leaves "cdefgh" for the next line.
    const std::size_t cut = last_space_end > 0 ? last_space_end : end;
    lines.emplace_back(rest.substr(0, cut));
    rest = rest.substr(cut);
  }
  return lines;
}

SeriesView collect_series_points(const ChartSeriesRecord& series, std::uint64_t& point_budget) {
  SeriesView view;
  view.series = &series;
  // Points past the remaining budget are dropped, and later series sharing the counter get only
  // what is left.
  const std::uint64_t n = std::min<std::uint64_t>(point_budget, series.points.size());
  point_budget -= n;
  for (std::uint64_t position = 0; position < n; ++position) {
    const ChartPointRecord& point = series.points[position];
    if (!point.index) {
      if (!view.has_unindexed) view.first_unindexed = position;
      view.has_unindexed = true;
    } else {
      view.pairs.emplace_back(*point.index, position);
    }
  }
  if (view.pairs.size() > 1) {
    // Pairs sort by index, then position, so dropping neighbours with an equal index keeps the
    // earliest point. Indexes 3, 1, 3 give (3,0), (1,1), (3,2), which end up as (1,1), (3,0).
    std::sort(view.pairs.begin(), view.pairs.end());
    view.pairs.erase(std::unique(view.pairs.begin(), view.pairs.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     view.pairs.end());
  }
  return view;
}

std::vector<SeriesView> collect_group_series(std::span<const ChartSeriesRecord> series, SeriesBudget& budget) {
  const std::uint64_t m = std::min<std::uint64_t>(budget.series, series.size());
  budget.series -= m;
  std::vector<SeriesView> views;
  views.reserve(static_cast<std::size_t>(m));
  for (std::uint64_t i = 0; i < m; ++i) views.push_back(collect_series_points(series[i], budget.points));
  return views;
}

std::string_view group_kind(const ChartView& chart, const ChartPlotGroupRecord& group) {
  return group.chart_type ? *group.chart_type : chart.chart_type;
}

std::pair<const ChartAxisRecord*, const ChartAxisRecord*> group_value_axes(const ChartView& chart,
                                                                           const ChartPlotGroupRecord& group) {
  // The matcher is a temporary, but the returned pointers lead into `chart.axis_list` and stay
  // valid after it is gone.
  return matched_value_axes(AxisIdMatcher(chart.axis_list), group_kind(chart, group), group.axis_ids);
}

const ChartAxisRecord* group_category_axis(std::span<const ChartAxisRecord> axes, std::span<const std::string> ids) {
  const AxisIdMatcher matcher(axes);
  const ChartAxisRecord* found = nullptr;
  for (const std::string& id : ids) {
    const ChartAxisRecord* axis = matcher.match(id);
    if (!axis || (axis->kind != ChartAxisKind::category && axis->kind != ChartAxisKind::date)) continue;
    // A second hit is ambiguous and gives null, even when the same identifier is merely listed
    // twice.
    if (found) return nullptr;
    found = axis;
  }
  return found;
}

const ChartAxisRecord* find_secondary_value_axis(const ChartView& chart, bool bar_groups) {
  if (chart.plot_groups.empty()) return nullptr;
  const AxisIdMatcher matcher(chart.axis_list);
  const ChartPlotGroupRecord& first = chart.plot_groups.front();
  // The first plot group sets the primary value axis whatever its kind; without one, no axis can
  // count as secondary.
  const ChartAxisRecord* first_axis = matched_value_axes(matcher, group_kind(chart, first), first.axis_ids).second;
  if (!first_axis) return nullptr;
  for (const ChartPlotGroupRecord& group : chart.plot_groups) {
    const std::string_view kind = group_kind(chart, group);
    // Only "bar" groups are searched when `bar_groups` is true, and only the others when it is
    // false. The first axis with a different identifier wins.
    if ((kind == "bar") != bar_groups) continue;
    const ChartAxisRecord* axis = matched_value_axes(matcher, kind, group.axis_ids).second;
    if (axis && !same_axis_id(*axis, *first_axis)) return axis;
  }
  return nullptr;
}

// The budget is a copy, so building the legend takes nothing from the caller's.
std::vector<LegendEntry> legend_entries(const ChartView& chart, SeriesBudget budget) {
  constexpr std::size_t kMaxEntries = 8;
  std::vector<const ChartSeriesRecord*> taken;
  if (!chart.plot_groups.empty()) {
    for (const ChartPlotGroupRecord& group : chart.plot_groups) {
      for (const ChartSeriesRecord& series : group.series) {
        if (taken.size() == kMaxEntries) break;
        taken.push_back(&series);
      }
      if (taken.size() == kMaxEntries) break;
    }
  } else {
    for (const ChartSeriesRecord& series : chart.series.first(std::min(chart.series.size(), kMaxEntries))) {
      taken.push_back(&series);
    }
  }
  std::vector<SeriesView> views;
  for (std::size_t i = 0; i < taken.size() && i < budget.series; ++i) {
    views.push_back(collect_series_points(*taken[i], budget.points));
  }

  bool pie_chart = is_pie_kind(chart.chart_type);
  bool varied_bars = false;
  for (const ChartPlotGroupRecord& group : chart.plot_groups) {
    const std::string_view kind = group_kind(chart, group);
    pie_chart = pie_chart || is_pie_kind(kind);
    varied_bars = varied_bars || (group.vary_colors && (kind == "column" || kind == "bar"));
  }
  std::vector<LegendEntry> entries;
  // One pie-like group anywhere switches the legend to one entry per category of the first series.
  // Varied bar or column colours do so only when a single series was collected.
  if (!views.empty() && ((pie_chart) || (views.size() == 1 && varied_bars))) {
    const SeriesView& first = views.front();
    const std::uint64_t n = std::min<std::uint64_t>(category_count(std::span<const SeriesView>(&first, 1)), kMaxEntries);
    for (std::uint64_t i = 0; i < n; ++i) {
      std::string label = i < first.series->categories.size() ? first.series->categories[i]
                                                                : std::to_string(i + 1);
      entries.push_back({std::move(label), point_fill_colour(first, i, i)});
    }
    return entries;
  }
  for (std::size_t place = 0; place < views.size(); ++place) {
    const ChartSeriesRecord& series = *views[place].series;
    // `place` runs on across plot groups, so numbers and palette colours do too: after a group of
    // two series, an unnamed series opening the next group is "Series 3".
    std::string label = series.name ? std::string(*series.name) : series_number_label(place + 1);
    entries.push_back({std::move(label), series_colour_or_palette(series.color, place)});
  }
  return entries;
}

ChartTextStyle category_axis_label_style(const PlotGroupView& view) {
  const ChartTextProps props = view.category_axis ? merged_over(view.category_axis->text, view.text) : view.text;
  return chart_text_style(props, 10, 400);
}

std::string format_percent(double value) {
  double p = value * 100;
  const double nearest = json::round_half_away(p);
  // Removes binary rounding noise: 0.07 * 100 gives 7.000000000000001, which becomes 7, while 12.5
  // is too far from a whole number to change.
  if (std::fabs(p - nearest) <= 1e-6) p = nearest;
  return default_number_text(p) + "%";
}

std::uint8_t parse_marker_symbol(std::string_view name) {
  // The position in this list is the code, so reordering it changes the results: "circle" gives 2.
  // Matching is exact and case-sensitive, and an unknown name gives 255.
  static constexpr std::string_view kNames[] = {"auto", "none", "circle", "dash", "diamond", "dot",
                                                "plus", "square", "star", "triangle", "x"};
  for (std::uint8_t code = 0; code < std::size(kNames); ++code) {
    if (name == kNames[code]) return code;
  }
  return 255;
}

}  // namespace qo::drawingml
