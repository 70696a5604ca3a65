#pragma once
// The small records a chart nests: line and marker looks, text properties, the legend, per-point
// overrides, data labels and the labels of single points with their rich-text runs. Texts keep the
// words the chart part reader stores; numbers are doubles, whatever they count.
#include <optional>
#include <string>
#include <vector>

namespace qo::drawingml {

struct ChartLine {
  bool none = false;  // true when nothing is stroked
  std::optional<std::string> color;
  std::optional<double> width_emu;

  bool operator==(const ChartLine&) const = default;
};

struct ChartMarker {
  std::optional<std::string> symbol;
  std::optional<double> size;
  std::optional<std::string> color;

  bool operator==(const ChartMarker&) const = default;
};

struct ChartTextProperties {
  std::optional<std::string> font;
  std::optional<double> size_pt;
  std::optional<bool> bold;  // absent: inherited
  std::optional<bool> italic;
  std::optional<std::string> color;
  std::optional<double> spacing_pt;

  bool is_empty() const {
    return !font && !size_pt && !bold && !italic && !color && !spacing_pt;
  }
  bool operator==(const ChartTextProperties&) const = default;
};

struct ChartLegend {
  std::optional<std::string> position;
  bool visible = false;
  bool overlay = false;
  std::optional<ChartTextProperties> text;

  bool operator==(const ChartLegend&) const = default;
};

struct ChartPoint {
  std::optional<double> index;
  std::optional<double> explosion;  // how far a pie slice is pulled out
  std::string color;

  bool operator==(const ChartPoint&) const = default;
};

// One run of a point label's rich text: literal text, or a field with the text stored for it.
struct ChartLabelRun {
  enum class Kind { Text, Field };
  Kind kind = Kind::Text;
  std::string text;

  bool operator==(const ChartLabelRun&) const = default;
};

struct ChartPointLabel;

struct ChartDataLabels {
  std::optional<bool> deleted;  // the "delete" key
  std::optional<bool> show_value;
  std::optional<bool> show_category_name;
  std::optional<bool> show_series_name;
  std::optional<bool> show_percent;
  std::optional<bool> show_legend_key;
  std::optional<bool> show_bubble_size;
  std::optional<std::string> separator;
  std::optional<std::string> position;
  std::optional<std::string> number_format;
  std::optional<ChartTextProperties> text;
  // Labels of single points; each holds data labels again, so the records nest.
  std::optional<std::vector<ChartPointLabel>> points;

  bool operator==(const ChartDataLabels&) const;
};

struct ChartPointLabel {
  std::optional<double> index;
  std::optional<std::string> text;
  std::optional<std::vector<ChartLabelRun>> runs;
  ChartDataLabels labels;

  bool operator==(const ChartPointLabel&) const = default;
};

inline bool ChartDataLabels::operator==(const ChartDataLabels&) const = default;

}  // namespace qo::drawingml
