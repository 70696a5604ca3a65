#pragma once
// Text, colour, axis and legend helpers shared by the chart frame, the plots and the labels.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

inline constexpr std::size_t kChartTextMaxChars = 120;

ChartTextStyle chart_text_style(const ChartTextProps& props, double default_size, std::uint16_t default_weight);

// Emits one text item unless the budget is spent, the text is empty or there is no width; the
// text is cut to its first 120 characters.
void emit_chart_text(ChartItemSink& sink, std::string_view text, double x, double y, double max_width,
                     const ChartTextStyle& style, bool centered);

// Unicode scalar values of UTF-8 text.
std::uint64_t chart_char_count(std::string_view text);
// The first `count` characters of UTF-8 text.
std::string_view first_chars(std::string_view text, std::uint64_t count);

// 0.5 x size per character plus letter spacing between characters, never below 0.
double simple_text_width(std::uint64_t chars, double size, double letter_spacing);
// Width from the per-character advance table, for legend labels.
double legend_text_width(std::string_view text, double size, double letter_spacing);

std::vector<std::string> wrap_chart_text(std::string_view text, double max_width, double size, double letter_spacing);

struct LegendEntry {
  std::string label;
  std::string color;
};

struct SeriesBudget {
  std::uint64_t series = 1024;
  std::uint64_t points = 200000;
};

std::vector<LegendEntry> legend_entries(const ChartView& chart, SeriesBudget budget);

SeriesView collect_series_points(const ChartSeriesRecord& series, std::uint64_t& point_budget);
std::vector<SeriesView> collect_group_series(std::span<const ChartSeriesRecord> series, SeriesBudget& budget);

// (x value axis, value axis) of a plot group.
std::pair<const ChartAxisRecord*, const ChartAxisRecord*> group_value_axes(const ChartView& chart,
                                                                           const ChartPlotGroupRecord& group);
const ChartAxisRecord* group_category_axis(std::span<const ChartAxisRecord> axes, std::span<const std::string> ids);
const ChartAxisRecord* find_secondary_value_axis(const ChartView& chart, bool bar_groups);
// The kind of a plot group: its own chart type, else the chart's.
std::string_view group_kind(const ChartView& chart, const ChartPlotGroupRecord& group);

ChartTextStyle category_axis_label_style(const PlotGroupView& view);

std::string format_percent(double value);
std::uint8_t parse_marker_symbol(std::string_view name);

}  // namespace qo::drawingml
