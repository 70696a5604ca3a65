/*
 * Builds one chart record from a chart part's root element in a fixed sequence. The plot area is
 * found first, its children of a recognised chart kind become plot groups, and those are read
 * under one shared budget. Chart-level data is then derived from the groups: the kind comes from
 * the first group, the series list holds summaries across the groups, and the category axis
 * borrows its labels from the first series. Groups and series are moved into the result only after
 * the steps that read them have run.
 */
#include "package/reader/chart/chart_part.h"

#include <string>
#include <vector>

#include "package/reader/chart/chart_axis.h"
#include "package/reader/chart/chart_kind.h"
#include "package/reader/chart/chart_legend.h"
#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_read_budget.h"
#include "package/reader/chart/chart_series.h"
#include "package/reader/chart/chart_text.h"
#include "package/reader/chart/plot_group.h"
#include "package/reader/chart/point_colors.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

constexpr std::size_t kMaxPlotGroups = 64;
constexpr std::size_t kMaxAxes = 128;

// The returned pointers refer into the XML tree, which has to stay alive while they are used. The
// cap counts accepted groups, so axes and other children of the plot area take no place in it.
std::vector<const xml::XmlElement*> plot_group_elements(const xml::XmlElement& plot_area) {
  std::vector<const xml::XmlElement*> groups;
  for (const xml::XmlNode& node : plot_area.children) {
    if (groups.size() == kMaxPlotGroups) break;
    const xml::XmlElement* child = node.as_element();
    if (child != nullptr && chart_kind_of(*child)) groups.push_back(child);
  }
  return groups;
}

// The chart's own kind: that of its first group, with the kinds that have no chart-level form
// of their own drawn as lines.
std::string chart_level_kind(const ChartPlotGroup& first) {
  // A group without a type gives an empty string, which matches no kind below and so ends as a
  // line chart.
  const std::string kind = first.chart_type.value_or("");
  if (kind == "bar" || kind == "column" || kind == "line" || kind == "pie" || kind == "doughnut") return kind;
  if (kind == "ofPie") return "pie";
  return "line";
}

std::vector<ChartSeries> chart_level_series(const std::vector<ChartPlotGroup>& groups) {
  std::vector<ChartSeries> series;
  for (const ChartPlotGroup& group : groups) {
    for (const ChartSeries& one : group.series) series.push_back(summarize_chart_series(one));
  }
  return series;
}

// Lists the axes in document order, so the principal axes are read a second time here, without the
// labels taken from the first series. An empty list is reported as none.
std::optional<std::vector<ChartAxis>> axis_list_of(const xml::XmlElement& plot_area,
                                                   const ChartColorReader& colors) {
  std::vector<ChartAxis> axes;
  for (const xml::XmlNode& node : plot_area.children) {
    if (axes.size() == kMaxAxes) break;
    const xml::XmlElement* child = node.as_element();
    if (child != nullptr && is_axis_element(*child)) axes.push_back(read_chart_axis(*child, colors));
  }
  if (axes.empty()) return std::nullopt;
  return axes;
}

// The first catAx (else the first dateAx) and the first valAx; the category axis shows the first
// series' categories as its labels.
std::optional<ChartAxes> principal_axes(const xml::XmlElement& plot_area,
                                        const std::vector<ChartSeries>& series,
                                        const ChartColorReader& colors) {
  const xml::XmlElement* category = xml::find_child_by_local_name(plot_area, "catAx");
  if (category == nullptr) category = xml::find_child_by_local_name(plot_area, "dateAx");
  const xml::XmlElement* value = xml::find_child_by_local_name(plot_area, "valAx");
  if (category == nullptr && value == nullptr) return std::nullopt;
  ChartAxes axes;
  if (category != nullptr) {
    axes.category = read_chart_axis(*category, colors);
    // Labels are replaced only when the first series has categories; otherwise the axis keeps what
    // its own reading gave it. Later series are not consulted.
    if (!series.empty() && !series.front().categories.empty()) {
      axes.category->labels = series.front().categories;
    }
  }
  if (value != nullptr) axes.value = read_chart_axis(*value, colors);
  return axes;
}

}  // namespace

std::optional<Chart> read_chart_part(const xml::XmlElement& root, const ChartColorReader& colors) {
  const xml::XmlElement* plot_area = find_descendant_by_local_name(root, "plotArea");
  if (plot_area == nullptr || plot_area->children.empty()) return std::nullopt;
  const std::vector<const xml::XmlElement*> group_elements = plot_group_elements(*plot_area);
  if (group_elements.empty()) return std::nullopt;

  // One budget serves the whole part: series or values used by an early group are no longer
  // available to a later one.
  ChartReadBudget budget;
  std::vector<ChartPlotGroup> groups;
  groups.reserve(group_elements.size());
  for (const xml::XmlElement* element : group_elements) {
    groups.push_back(read_plot_group(*element, budget, colors));
  }
  // Generated point colours wait for a second pass because they draw on the same value budget as
  // the data. In a single pass, the colours of the first group could use up values that the second
  // group's data needs. Both vectors have the same order and length, so index i pairs a group with
  // its element.
  for (std::size_t i = 0; i < group_elements.size(); ++i) {
    if (varies_colors_by_point(*group_elements[i])) add_point_colors(*group_elements[i], groups[i], budget, colors);
  }
  Chart chart;
  // The early return for an empty element list guarantees that a first group exists here.
  chart.chart_type = chart_level_kind(groups.front());
  std::vector<ChartSeries> series = chart_level_series(groups);
  // The axes copy their labels out of the series list, so this has to come before the list is
  // moved into the chart.
  if (auto axes = principal_axes(*plot_area, series, colors)) chart.axes = Shared(std::move(*axes));
  chart.series = Shared(std::move(series));
  chart.plot_groups = Shared(std::move(groups));
  if (auto axis_list = axis_list_of(*plot_area, colors)) chart.axis_list = Shared(std::move(*axis_list));
  if (const xml::XmlElement* title = find_descendant_by_local_name(root, "title")) {
    chart.title = read_chart_text(title);
  }
  chart.legend = read_chart_legend(root, colors);
  return chart;
}

}  // namespace qo::drawingml
