#pragma once
// The read-only view of one chart that the page builder fills for the chart geometry. Every text
// and list is borrowed from the builder's input for the duration of one call.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/geometry/chart_items.h"

namespace qo::drawingml {

// A text that is present and not empty.
inline bool has_text(const std::optional<std::string_view>& text) { return text && !text->empty(); }

// Text properties; one record is merged over another field by field.
struct ChartTextProps {
  std::optional<double> size_pt;
  std::optional<double> spacing_pt;
  std::optional<std::string_view> font;
  std::optional<std::string_view> color;
  std::optional<bool> bold;
  std::optional<bool> italic;
};

// Each field of `top` when set there, else the field of `under`.
ChartTextProps merged_over(const ChartTextProps& top, const ChartTextProps& under);

struct ChartDataLabelsView {
  ChartTextProps text;
  std::optional<std::string_view> separator;
  std::optional<std::string_view> position;
  std::optional<std::string_view> number_format;
  std::optional<bool> show_value;
  std::optional<bool> show_category_name;
  std::optional<bool> show_series_name;
  std::optional<bool> show_percent;
  std::optional<bool> show_legend_key;
  std::optional<bool> show_bubble_size;
};

// A plot group's data-label settings combined with a series' own: absent when both are absent,
// otherwise field by field the series' value when set, else the group's.
std::optional<ChartDataLabelsView> merge_data_labels(const std::optional<ChartDataLabelsView>& group,
                                                     const std::optional<ChartDataLabelsView>& series);

// Marker symbol codes as `parse_marker_symbol` gives them.
struct ChartMarkerRecord {
  std::uint8_t symbol = 0;
  std::optional<double> size;  // points
};

struct ChartPointRecord {
  std::optional<std::uint64_t> index;
  std::optional<double> value;
  std::optional<std::string_view> color;
  std::optional<ChartMarkerRecord> marker;
  std::optional<std::string_view> label_text;
  std::optional<double> explosion;
  std::optional<ChartDataLabelsView> label_settings;
};

struct ChartSeriesRecord {
  std::optional<std::string_view> name;
  std::span<const std::string> categories;
  std::span<const double> values;
  std::optional<std::string_view> color;
  std::span<const ChartPointRecord> points;
  std::optional<std::string_view> grouping;
  std::optional<ChartMarkerRecord> marker;
  std::span<const double> x_values;
  std::span<const double> bubble_sizes;
  // For a series of a plot group: the group's settings merged under the series' own.
  std::optional<ChartDataLabelsView> data_labels;
};

enum class ChartAxisKind : std::uint8_t { category, value, date, series };

struct ChartLineRecord {
  bool none = false;
};

struct ChartAxisRecord {
  std::optional<std::string_view> id;
  ChartAxisKind kind = ChartAxisKind::value;
  std::optional<std::string_view> title;
  ChartTextProps text;
  bool hidden = false;
  std::optional<std::string_view> number_format;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> logarithmic_base;
  std::optional<double> major_unit;
  std::optional<double> minor_unit;
  bool reversed = false;
  std::optional<std::string_view> cross_between;
  std::optional<std::string_view> major_tick_mark;
  bool major_gridlines = false;
  bool minor_gridlines = false;
  std::optional<ChartLineRecord> major_gridline_line;
  std::optional<ChartLineRecord> minor_gridline_line;
};

struct ChartPlotGroupRecord {
  std::optional<std::string_view> chart_type;
  std::optional<std::string_view> grouping;
  bool vary_colors = false;
  std::span<const std::string> axis_ids;
  std::span<const ChartSeriesRecord> series;
  std::optional<double> overlap;
  std::optional<double> gap_width;
  std::optional<double> first_slice_angle;
  std::optional<double> hole_size;
  std::optional<std::string_view> scatter_style;
  std::optional<std::string_view> radar_style;
  std::optional<double> bubble_scale;
  std::optional<std::string_view> size_represents;
  bool wireframe = false;
  bool hi_low_lines = false;
  bool up_down_bars = false;
  std::optional<bool> marker;
  std::optional<ChartDataLabelsView> data_labels;
};

struct ChartValueRange {
  std::optional<double> min;
  std::optional<double> max;
};

struct ChartView {
  ChartTextProps text;
  ChartTextProps title_text;
  ChartTextProps legend_text;
  std::optional<ChartValueRange> value_range;
  std::span<const ChartSeriesRecord> series;
  std::span<const ChartPlotGroupRecord> plot_groups;
  std::span<const ChartAxisRecord> axis_list;
  std::optional<std::string_view> legend_position;
  std::optional<bool> legend_visible;
  std::optional<bool> legend_overlay;
  std::string_view chart_type;
  std::optional<std::string_view> title;
};

// A series with its points indexed by category.
struct SeriesView {
  bool has_unindexed = false;
  std::uint64_t first_unindexed = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;  // (index, position), ascending
  const ChartSeriesRecord* series = nullptr;
};

struct AxisScale {
  bool logarithmic = false;
  double log_base = 0;
  double min = 0;
  double max = 1;
  double major_step = 1;
  bool reversed = false;
  bool percent = false;
};

// One plot group as the frame hands it to the plot geometry.
struct PlotGroupView {
  ChartTextProps text;
  std::optional<ChartValueRange> value_range;
  std::string_view kind;
  std::vector<SeriesView> series;
  ChartTextStyle base_style;
  std::optional<std::string_view> category_axis_title;
  std::optional<std::string_view> value_axis_title;
  const ChartPlotGroupRecord* group = nullptr;
  const ChartAxisRecord* value_axis = nullptr;
  const ChartAxisRecord* x_value_axis = nullptr;
  const ChartAxisRecord* category_axis = nullptr;
  bool secondary = false;
  // The value scale, computed once and reused by every drawing of the group.
  mutable std::optional<AxisScale> value_scale_cache;
};

}  // namespace qo::drawingml
