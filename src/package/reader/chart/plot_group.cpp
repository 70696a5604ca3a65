/*
 * Builds one ChartPlotGroup from a plot group element by looking up its children by local name.
 * Options restricted to fixed words are checked against the arrays in this file, numbers and flags
 * go through shared parsing helpers, and some options are true merely because the child exists.
 * Grouping and axis ids are read before the series, which need them, and the group's own data
 * labels come last, under the same budget the series were read with.
 */
#include "package/reader/chart/plot_group.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "package/reader/chart/chart_kind.h"
#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"
#include "package/reader/chart/chart_series.h"
#include "package/reader/chart/data_labels.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

constexpr std::size_t kMaxAxisIds = 16;
// The series looked at when deciding whether a group shows data labels.
constexpr std::size_t kMaxLabelDecisionSeries = 1024;

// The val of the first child of that name when it is one of `allowed`, exactly.
template <std::size_t N>
std::optional<std::string> enumerated_child(const xml::XmlElement& group, std::string_view name,
                                            const std::array<std::string_view, N>& allowed) {
  // Only the first child of that name is considered. A missing child, a missing val and an
  // unlisted word all give none, so callers cannot tell them apart, and a later sibling with a
  // good value does not help.
  const xml::XmlElement* child = xml::find_child_by_local_name(group, name);
  if (child == nullptr) return std::nullopt;
  const auto value = val_attribute(*child);
  if (!value || std::find(allowed.begin(), allowed.end(), *value) == allowed.end()) return std::nullopt;
  return std::string(*value);
}

std::optional<double> plot_group_number_child(const xml::XmlElement& group, std::string_view name) {
  const xml::XmlElement* child = xml::find_child_by_local_name(group, name);
  if (child == nullptr) return std::nullopt;
  // The attribute is passed on even when it is absent, and no range is applied here: whatever
  // number the parser yields goes into the model.
  return parse_numeric_value(val_attribute(*child));
}

std::vector<std::string> axis_ids_of(const xml::XmlElement& group) {
  std::vector<std::string> ids;
  for (const xml::XmlNode& node : group.children) {
    // Counts ids kept, not elements seen, so an axId with a missing or empty val does not use up
    // one of the 16 places. Document order and duplicates are preserved.
    if (ids.size() == kMaxAxisIds) break;
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr || xml::local_name(child->name) != "axId") continue;
    const auto value = val_attribute(*child);
    if (value && !value->empty()) ids.emplace_back(*value);
  }
  return ids;
}

bool has_child_named(const xml::XmlElement& group, std::string_view name) {
  return xml::find_child_by_local_name(group, name) != nullptr;
}

// True when the group's own labels are not deleted, else when some series' labels are not.
bool shows_data_labels(const xml::XmlElement& group) {
  const xml::XmlElement* group_labels = xml::find_child_by_local_name(group, "dLbls");
  // Deleted labels on the group do not settle the answer, because a series may still have its own:
  // a group with delete "1" and one series whose dLbls has no delete child gives true.
  if (group_labels != nullptr && labels_not_deleted(*group_labels)) return true;
  std::size_t looked_at = 0;
  for (const xml::XmlNode& node : group.children) {
    if (looked_at == kMaxLabelDecisionSeries) break;
    const xml::XmlElement* series = node.as_element();
    if (series == nullptr || xml::local_name(series->name) != "ser") continue;
    // Each ser counts, with or without labels, so when the first 1024 have none standing, a 1025th
    // is not consulted.
    ++looked_at;
    const xml::XmlElement* labels = xml::find_child_by_local_name(*series, "dLbls");
    if (labels != nullptr && labels_not_deleted(*labels)) return true;
  }
  return false;
}

std::vector<ChartSeries> read_group_series(const xml::XmlElement& group, bool vary_colors,
                                           const std::vector<std::string>& axis_ids,
                                           const std::optional<std::string>& grouping,
                                           ChartReadBudget& budget, const ChartColorReader& colors) {
  // The members are initialised by position, so this list must follow the declaration order of
  // SeriesCursor. The cursor carries the reading position from one read_chart_series call to the
  // next, until a call returns none.
  SeriesCursor cursor{group.children, 0, 0, budget.series_remaining, vary_colors, budget, colors, axis_ids, grouping};
  std::vector<ChartSeries> series;
  while (auto next = read_chart_series(cursor)) series.push_back(std::move(*next));
  // Charged once for the series actually returned; during the loop the limit is the
  // series_remaining value given to the cursor.
  budget.take_series(series.size());
  return series;
}

// The exact, case-sensitive words that enumerated_child lets through for each option. A word
// missing from its array is read as if the option were not set.
constexpr std::array<std::string_view, 4> kGroupings{"standard", "stacked", "clustered", "percentStacked"};
constexpr std::array<std::string_view, 6> kScatterStyles{"none",   "line",   "lineMarker",
                                                         "marker", "smooth", "smoothMarker"};
constexpr std::array<std::string_view, 3> kRadarStyles{"standard", "marker", "filled"};
constexpr std::array<std::string_view, 2> kSizeRepresents{"area", "w"};

}  // namespace

bool labels_not_deleted(const xml::XmlElement& labels) {
  const xml::XmlElement* deleted = xml::find_child_by_local_name(labels, "delete");
  if (deleted == nullptr) return true;
  const auto value = val_attribute(*deleted);
  // The text is compared literally, so "0", "false" and even "TRUE" leave the labels standing.
  return !(value == "1" || value == "true");
}

ChartPlotGroup read_plot_group(const xml::XmlElement& group, ChartReadBudget& budget,
                               const ChartColorReader& colors) {
  ChartPlotGroup result;
  result.grouping = enumerated_child(group, "grouping", kGroupings);
  result.axis_ids = axis_ids_of(group);
  const bool vary_by_point = varies_colors_by_point(group);
  // Axis ids and grouping are taken from result, so both must be assigned before this call; moved
  // below it, the series would be read with empty ones.
  result.series = read_group_series(group, vary_by_point, result.axis_ids, result.grouping, budget, colors);
  result.chart_type = chart_kind_of(group);
  result.overlap = plot_group_number_child(group, "overlap");
  result.gap_width = plot_group_number_child(group, "gapWidth");
  result.vary_colors = read_vary_colors(group);
  result.first_slice_angle = plot_group_number_child(group, "firstSliceAng");
  result.hole_size = plot_group_number_child(group, "holeSize");
  // Decided from the XML and not from result.series, so a series the budget left out can still
  // make this true.
  result.show_data_labels = shows_data_labels(group);
  result.scatter_style = enumerated_child(group, "scatterStyle", kScatterStyles);
  result.radar_style = enumerated_child(group, "radarStyle", kRadarStyles);
  result.bubble_scale = plot_group_number_child(group, "bubbleScale");
  result.size_represents = enumerated_child(group, "sizeRepresents", kSizeRepresents);
  result.wireframe = read_bool_child(group, "wireframe");
  result.hi_low_lines = has_child_named(group, "hiLowLines");
  result.up_down_bars = has_child_named(group, "upDownBars");
  result.marker = read_bool_child(group, "marker");
  result.data_labels = read_data_label_set(xml::find_child_by_local_name(group, "dLbls"), budget, colors);
  return result;
}

}  // namespace qo::drawingml
