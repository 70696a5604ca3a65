/*
 * Finds the legend of a chart part and reads its position, overlap and text look into a
 * ChartLegend. A legend element is enough for a result, even when it has no children; the position
 * then stays none and the overlay flag false.
 */
#include "package/reader/chart/chart_legend.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_text_properties.h"

namespace qo::drawingml {
namespace {

// "tr" is a code of its own here; comparison is against the whole text, so it is never taken for
// "t".
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPositions{{
    {"b", "bottom"},
    {"l", "left"},
    {"r", "right"},
    {"t", "top"},
    {"tr", "topRight"},
}};

std::optional<std::string> legend_position(const xml::XmlElement& legend) {
  const xml::XmlElement* position = xml::find_child_by_local_name(legend, "legendPos");
  if (position == nullptr) return std::nullopt;
  const auto value = val_attribute(*position);
  if (!value) return std::nullopt;
  for (const auto& [written, name] : kPositions) {
    if (*value == written) return std::string(name);
  }
  return std::nullopt;
}

// An overlay element turns overlapping on unless its val says "false" or "0".
bool legend_overlay(const xml::XmlElement& legend) {
  const xml::XmlElement* overlay = xml::find_child_by_local_name(legend, "overlay");
  // Absent and empty elements differ: no overlay element means false, while an overlay element
  // without val means true.
  if (overlay == nullptr) return false;
  const auto value = val_attribute(*overlay);
  return !(value == "false" || value == "0");
}

}  // namespace

std::optional<ChartLegend> read_chart_legend(const xml::XmlElement& root, const ChartColorReader& colors) {
  const xml::XmlElement* legend = find_descendant_by_local_name(root, "legend");
  if (legend == nullptr) return std::nullopt;
  ChartLegend result;
  result.position = legend_position(*legend);
  // Visibility follows from the element being there at all; a chart without one returned none
  // above.
  result.visible = true;
  result.overlay = legend_overlay(*legend);
  result.text = read_chart_text_properties(xml::find_child_by_local_name(*legend, "txPr"), colors);
  return result;
}

}  // namespace qo::drawingml
