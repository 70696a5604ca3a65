#pragma once
// The series of one plot group (its ser children), read one at a time: identity, colour, marker,
// outline, data points, categories and values from the caches, formulas, number format and data
// labels, with the group's axis ids and grouping repeated on every series.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/drawing/chart.h"
#include "package/reader/chart/chart_color_reader.h"
#include "package/reader/chart/chart_read_budget.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// Where the series reading of one plot group stands, with what the group hands to every series.
struct SeriesCursor {
  std::span<const xml::XmlNode> group_children;
  std::size_t next_child = 0;
  std::size_t next_ordinal = 0;
  std::size_t series_limit = 0;  // the part's series allowance when the group's reading began
  bool vary_colors = false;
  ChartReadBudget& budget;
  const ChartColorReader& colors;
  const std::vector<std::string>& axis_ids;
  const std::optional<std::string>& grouping;
};

// The next series of the group, or none at its end or once the series limit is used up.
std::optional<ChartSeries> read_chart_series(SeriesCursor& cursor);

// How a data point without a fill of its own is coloured.
struct PointColorContext {
  const std::optional<std::string>& series_fill;  // the series' own solid fill
  bool vary_colors = false;
  std::size_t series_ordinal = 0;
};

// One dPt. Counts the visit; none when its idx is present but not a valid index.
std::optional<ChartPoint> read_chart_point(const xml::XmlElement& point, std::size_t& visits,
                                           const PointColorContext& context,
                                           const ChartColorReader& colors);

// The trimmed text of the first f below the element; none when absent or empty.
std::optional<std::string> read_formula_text(const xml::XmlElement* element);

// The copy that the chart-level series list holds: name, colour, categories and values only.
ChartSeries summarize_chart_series(const ChartSeries& series);

}  // namespace qo::drawingml
