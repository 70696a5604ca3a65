/*
 * Adds palette colours to series that have already been read. The ser elements are walked again
 * and paired by order with the series in the model, because the test for a solid fill needs the
 * XML while the missing points are worked out from the values. All series draw on one budget in
 * turn, so a long early series can leave later ones without added points.
 */
#include "package/reader/chart/point_colors.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "package/reader/chart/chart_series_colors.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

bool has_point_without_index(const std::vector<ChartPoint>& points) {
  for (const ChartPoint& point : points) {
    if (!point.index) return true;
  }
  return false;
}

void add_missing_points(ChartSeries& series, ChartReadBudget& budget) {
  std::vector<ChartPoint> points = series.points ? std::move(*series.points) : std::vector<ChartPoint>{};
  if (has_point_without_index(points)) {
    // The points were moved out above, so they must be put back before leaving or the series would
    // lose them.
    series.points = std::move(points);
    return;
  }
  // The set only answers membership; the order of the new points comes from the values.
  std::unordered_set<double> named;
  named.reserve(points.size());
  // Each index is present here, since the check above has returned for any list with a gap.
  for (const ChartPoint& point : points) named.insert(*point.index);
  std::size_t appended = 0;
  for (std::size_t position = 0; position < series.values.size(); ++position) {
    if (appended == budget.values_remaining) break;
    if (!std::isfinite(series.values[position])) continue;
    // Positions count from zero and include skipped values: for the values 5, NaN, 7 and an
    // existing point 0, only point 2 is added, with palette colour 2.
    if (named.contains(static_cast<double>(position))) continue;
    points.push_back({static_cast<double>(position), std::nullopt, default_series_color(position)});
    ++appended;
  }
  budget.take_values(appended);
  if (points.empty()) {
    series.points.reset();
  } else {
    series.points = std::move(points);
  }
}

}  // namespace

void add_point_colors(const xml::XmlElement& group_element, ChartPlotGroup& group,
                      ChartReadBudget& budget, const ChartColorReader& colors) {
  std::size_t paired = 0;
  for (const xml::XmlNode& node : group_element.children) {
    // Stops once each series read has its element; there may be more ser elements than series.
    if (paired == group.series.size()) break;
    const xml::XmlElement* element = node.as_element();
    if (element == nullptr || xml::local_name(element->name) != "ser") continue;
    ChartSeries& series = group.series[paired++];
    if (solid_fill_color_of(*element, colors)) continue;
    add_missing_points(series, budget);
  }
}

}  // namespace qo::drawingml
