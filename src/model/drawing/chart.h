#pragma once
// A chart: the content of one chart part (kind, title, legend, series, plot groups, axes) and,
// in a run's copy, the placement of the drawing that shows it. The chart holds its series twice
// (in `series` and inside the plot groups) and its principal axes twice (in `axes` and in
// `axisList`); the copies are independent values. The lists and the axes are held through
// copy-on-write handles, so every run showing one chart part shares them instead of copying them.
#include <optional>
#include <string>
#include <vector>

#include "common/shared_handle.h"
#include "model/drawing/chart_parts.h"
#include "model/drawing/image_placement.h"
#include "model/drawing/image_size.h"

namespace qo::drawingml {

struct ChartSeries {
  std::optional<std::string> name;
  std::vector<std::string> categories;
  std::vector<double> values;  // NaN for a point without a value
  std::string color;
  std::optional<double> index;
  std::optional<double> order;
  std::optional<std::string> category_formula;
  std::optional<std::string> value_formula;
  std::optional<std::string> value_format;
  std::optional<std::vector<std::string>> axis_ids;
  std::optional<std::vector<ChartPoint>> points;
  std::optional<std::string> grouping;
  std::optional<ChartMarker> marker;
  std::optional<bool> smooth;
  std::optional<std::vector<double>> x_values;
  std::optional<std::vector<double>> bubble_sizes;
  std::optional<ChartDataLabels> data_labels;
  std::optional<ChartLine> line;

  bool operator==(const ChartSeries&) const = default;
};

struct ChartAxis {
  std::optional<std::string> id;
  std::optional<std::string> title;
  std::optional<double> min;
  std::optional<double> max;
  std::optional<std::vector<std::string>> labels;
  std::string axis_type;  // "category", "date", "series", "value" from the readers
  std::optional<std::string> position;
  std::optional<std::string> cross_axis_id;
  std::optional<std::string> crosses;
  std::optional<double> crosses_at;
  std::optional<std::string> cross_between;
  std::optional<double> major_unit;
  std::optional<double> minor_unit;
  std::optional<double> logarithmic_base;
  bool reversed = false;
  std::optional<std::string> number_format;
  std::optional<std::string> major_tick_mark;
  std::optional<std::string> minor_tick_mark;
  std::optional<std::string> tick_label_position;
  bool hidden = false;
  bool major_gridlines = false;
  bool minor_gridlines = false;
  std::optional<ChartLine> major_gridline_line;
  std::optional<ChartLine> minor_gridline_line;
  std::optional<ChartTextProperties> text;
  std::optional<ChartLine> line;

  bool operator==(const ChartAxis&) const = default;
};

struct ChartAxes {
  std::optional<ChartAxis> category;
  std::optional<ChartAxis> value;

  bool operator==(const ChartAxes&) const = default;
};

struct ChartPlotGroup {
  std::optional<std::string> chart_type;
  std::optional<std::string> grouping;
  std::optional<double> overlap;
  std::optional<double> gap_width;
  std::vector<std::string> axis_ids;
  std::vector<ChartSeries> series;
  bool vary_colors = false;
  std::optional<double> first_slice_angle;
  std::optional<double> hole_size;
  bool show_data_labels = false;
  std::optional<std::string> scatter_style;
  std::optional<std::string> radar_style;
  std::optional<double> bubble_scale;
  std::optional<std::string> size_represents;
  std::optional<bool> wireframe;
  bool hi_low_lines = false;
  bool up_down_bars = false;
  std::optional<bool> marker;
  std::optional<ChartDataLabels> data_labels;

  bool operator==(const ChartPlotGroup&) const = default;
};

struct Chart {
  std::string type = "chart";
  std::string chart_type;
  std::optional<std::string> r_id;
  std::optional<std::string> path;
  std::optional<std::string> title;
  std::optional<ChartLegend> legend;
  Shared<std::vector<ChartSeries>> series;
  std::optional<Shared<ChartAxes>> axes;
  std::optional<ImageSize> size;
  std::optional<ImageWrap> wrap;
  std::optional<ImagePosition> position;
  Shared<std::vector<ChartPlotGroup>> plot_groups;
  std::optional<Shared<std::vector<ChartAxis>>> axis_list;
  std::optional<std::string> description;
  std::optional<bool> decorative;
  std::optional<double> relative_height;
  std::optional<std::string> drawing_xml;

  bool operator==(const Chart&) const = default;
};

// One entry of the document's chart table: a package path and the chart read from it.
struct ChartEntry {
  std::string key;
  Chart record;

  bool operator==(const ChartEntry&) const = default;
};

}  // namespace qo::drawingml
