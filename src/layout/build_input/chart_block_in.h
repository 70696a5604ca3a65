/*
 * Plain records for a chart, nested from the block down: ChartBlockIn holds one ChartIn, which
 * holds series, plot groups, axes, legend and text styles. An optional or boxed member keeps "not
 * given" apart from a given false, zero or empty value, while a plain member starts at its default
 * and loses that difference. Nothing here checks one member against another.
 */
#pragma once
// A chart block as the display-list builder reads it. Every value is kept as read: clamps,
// colours and defaults belong to the chart drawing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/build_input/sdt_group_in.h"

namespace qo::build_input {

struct ChartTextIn {
  std::optional<std::string> font;
  std::optional<double> size_pt;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<std::string> color;
  std::optional<double> spacing_pt;
};

// `none` is independent of the other two members, so a line can arrive with `none` set and still
// carry a colour and width.
struct ChartLineIn {
  bool none = false;
  std::optional<std::string> color;
  std::optional<double> width_emu;
};

// Each switch has three states, so the drawing can tell a label setting that was left out from one
// turned off.
struct ChartDataLabelsIn {
  std::optional<bool> delete_labels;  // "delete"
  std::optional<bool> show_value;
  std::optional<bool> show_category_name;
  std::optional<bool> show_series_name;
  std::optional<bool> show_percent;
  std::optional<bool> show_legend_key;
  std::optional<bool> show_bubble_size;
  std::optional<std::string> separator;
  std::optional<std::string> position;
  std::optional<std::string> number_format;
  std::optional<ChartTextIn> text;
};

struct ChartPointIn {
  std::optional<std::uint64_t> index;  // none: every point of the series
  std::optional<double> value;
  std::optional<std::string> color;
  std::optional<json::Value> marker;
  std::optional<std::string> label;
  std::optional<double> explosion;
};

// The lists are filled separately and nothing ties their lengths together, so bound each by its
// own size: three categories may come with two values.
struct ChartSeriesIn {
  std::optional<std::string> name;
  std::vector<std::string> categories;
  std::vector<double> values;
  std::optional<std::string> color;
  std::vector<ChartPointIn> points;
  std::optional<std::string> grouping;
  std::optional<json::Value> marker;
  std::vector<double> x_values;
  std::vector<double> bubble_sizes;
  bool smooth = false;
  std::optional<ChartDataLabelsIn> data_labels;
};

// `marker` is a plain yes or no here, unlike the free-form JSON value of the same name in series
// and points.
struct ChartPlotGroupIn {
  std::optional<std::string> chart_type;
  std::optional<std::string> grouping;
  std::vector<ChartSeriesIn> series;
  std::optional<double> overlap;
  std::optional<double> gap_width;
  std::optional<double> hole_size;
  std::optional<double> first_slice_angle;
  bool vary_colors = false;
  std::optional<std::string> scatter_style;
  std::optional<std::string> radar_style;
  std::optional<double> bubble_scale;
  std::optional<std::string> size_represents;
  std::optional<bool> wireframe;
  bool hi_low_lines = false;
  bool up_down_bars = false;
  std::optional<bool> marker;
  std::vector<std::string> axis_ids;
  std::optional<ChartDataLabelsIn> data_labels;
};

// Gridlines are switched on by the two bools; their line styles are separate and may be present
// while the switch is false.
struct ChartAxisIn {
  std::optional<std::string> id;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<std::string> axis_type;
  std::optional<double> logarithmic_base;
  bool reversed = false;
  std::optional<double> major_unit;
  std::optional<double> minor_unit;
  std::optional<std::string> major_tick_mark;
  std::optional<std::string> minor_tick_mark;
  bool major_gridlines = false;
  bool minor_gridlines = false;
  std::optional<std::string> cross_between;
  std::optional<std::string> number_format;
  std::optional<std::string> position;
  std::optional<std::string> title;
  bool hidden = false;
  OwnedBox<ChartTextIn> text;
  std::optional<ChartLineIn> major_gridline_line;
  std::optional<ChartLineIn> minor_gridline_line;
};

// A value axis in a record of its own.
struct ChartAxesIn {
  std::optional<ChartAxisIn> value;
};

struct ChartLegendIn {
  std::optional<std::string> position;
  std::optional<bool> visible;
  bool overlay = false;
  std::optional<ChartTextIn> text;
};

// Series and axes each have two places: directly in `series` and `axes`, or in `plot_groups` and
// `axis_list`. Both may be filled at once.
struct ChartIn {
  std::string chart_type;
  OwnedBox<std::string> title;
  std::vector<ChartSeriesIn> series;
  OwnedBox<ChartLegendIn> legend;
  OwnedBox<ChartAxesIn> axes;
  OwnedBox<std::string> description;
  std::optional<bool> decorative;
  std::vector<ChartPlotGroupIn> plot_groups;
  std::vector<ChartAxisIn> axis_list;
  OwnedBox<ChartTextIn> text;
  OwnedBox<ChartTextIn> title_text;
};

// BlockIn is a std::variant and is at least as large as its largest alternative, so a member added
// inline here can enlarge blocks of every other kind too.
struct ChartBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;
  ChartIn chart;
  double width = 0;
  double height = 0;
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

}  // namespace qo::build_input
