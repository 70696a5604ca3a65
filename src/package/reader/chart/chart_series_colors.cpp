/*
 * Supplies the two sources of a series or point colour: a solid fill found in the XML, and a fixed
 * palette for callers that get none.
 */
#include "package/reader/chart/chart_series_colors.h"

#include <array>
#include <string_view>

#include "package/reader/chart/chart_elements.h"

namespace qo::drawingml {
namespace {

// The order matters, since entries are picked by position.
constexpr std::array<std::string_view, 8> kSeriesPalette = {
    "#4472C4", "#ED7D31", "#A5A5A5", "#FFC000", "#5B9BD5", "#70AD47", "#264478", "#9E480E",
};

}  // namespace

std::optional<std::string> solid_fill_color_of(const xml::XmlElement& parent,
                                               const ChartColorReader& read_color) {
  const xml::XmlElement* shape_properties = xml::find_child_by_local_name(parent, "spPr");
  if (!shape_properties) return std::nullopt;
  const xml::XmlElement* fill = find_descendant_by_local_name(*shape_properties, "solidFill");
  // An unset colour reader is treated like a missing fill, so it is never called.
  if (!fill || !read_color) return std::nullopt;
  return read_color(fill->children);
}

// Ordinals past the end wrap round: 8 gives the first entry again and 11 gives the fourth,
// #FFC000.
std::string default_series_color(std::uint64_t n) {
  return std::string(kSeriesPalette[n % kSeriesPalette.size()]);
}

}  // namespace qo::drawingml
