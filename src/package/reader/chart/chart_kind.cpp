/*
 * Classifies plot groups by their local name after folding 3-D names into flat ones, so that each
 * rule is written once. The chart kind comes from a table, except for bar groups, whose direction
 * is stored in a child element. Whether points take their own colours depends on the same folded
 * name together with the varyColors flag.
 */
#include "package/reader/chart/chart_kind.h"

#include <array>
#include <string_view>
#include <utility>

#include "package/reader/chart/chart_elements.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

// The local name with every "3DChart" written as "Chart", so 3-D groups read as flat ones.
std::string folded_kind_name(const xml::XmlElement& element) {
  constexpr std::string_view kThreeD = "3DChart";
  std::string name(xml::local_name(element.name));
  // For example, "bar3DChart" becomes "barChart". The search goes on from the replaced place, and
  // each replacement shortens the name, so the loop ends.
  for (std::size_t at = name.find(kThreeD); at != std::string::npos; at = name.find(kThreeD, at)) {
    name.replace(at, kThreeD.size(), "Chart");
  }
  return name;
}

// barChart is absent because its kind depends on barDir and is decided before this table is
// consulted.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kFixedKinds{{
    {"lineChart", "line"},
    {"pieChart", "pie"},
    {"doughnutChart", "doughnut"},
    {"ofPieChart", "ofPie"},
    {"areaChart", "area"},
    {"scatterChart", "scatter"},
    {"bubbleChart", "bubble"},
    {"radarChart", "radar"},
    {"stockChart", "stock"},
    {"surfaceChart", "surface"},
}};

// Counts direct children only; elements of that name nested deeper do not add to the result.
std::size_t count_children_named(const xml::XmlElement& element, std::string_view local) {
  std::size_t count = 0;
  for (const xml::XmlNode& node : element.children) {
    const xml::XmlElement* child = node.as_element();
    if (child && xml::local_name(child->name) == local) ++count;
  }
  return count;
}

}  // namespace

std::optional<std::string> chart_kind_of(const xml::XmlElement& element) {
  const std::string name = folded_kind_name(element);
  if (name == "barChart") {
    const xml::XmlElement* direction = xml::find_child_by_local_name(element, "barDir");
    // A missing barDir, one without val and one with any other text all give "column".
    const bool horizontal = direction && val_attribute(*direction) == "bar";
    return std::string(horizontal ? "bar" : "column");
  }
  for (const auto& [local, kind] : kFixedKinds) {
    if (name == local) return std::string(kind);
  }
  return std::nullopt;
}

bool read_vary_colors(const xml::XmlElement& group) {
  const xml::XmlElement* vary = xml::find_child_by_local_name(group, "varyColors");
  if (vary == nullptr) return true;
  const auto value = val_attribute(*vary);
  // A varyColors element without val, or with an unexpected text, leaves the colours varying.
  return !(value == "false" || value == "0");
}

bool varies_colors_by_point(const xml::XmlElement& group) {
  if (!read_vary_colors(group)) return false;
  const std::string name = folded_kind_name(group);
  if (name == "pieChart" || name == "ofPieChart" || name == "doughnutChart") return true;
  // With two or more series a bar group does not vary by point, and neither does one without
  // series.
  return name == "barChart" && count_children_named(group, "ser") == 1;
}

}  // namespace qo::drawingml
