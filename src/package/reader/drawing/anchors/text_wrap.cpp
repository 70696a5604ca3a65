/*
 * Reads how text flows around an anchored drawing. A caller finds the wrap element with
 * first_wrap_element and hands it to read_wrap, together with the anchor's distances from
 * read_wrap_distances as a fallback. read_wrap settles the wrap type, fills in each distance and
 * takes the polygon from read_wrap_polygon. The effect extent is read on its own and does not
 * enter the wrap.
 */
#include "package/reader/drawing/anchors/text_wrap.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "xml/xml_names.h"

namespace qo::reader {
namespace {

// The count covers both passes of read_wrap_polygon together and includes points that are then
// rejected, so it limits work rather than the size of the result.
constexpr std::size_t kMaxPolygonCandidates = 2048;
constexpr double kMaxPolygonCoordinate = 1000000000.0;

std::optional<double> leading_int(const xml::XmlElement& element, std::string_view name) {
  return element.attr_number(std::nullopt, name);
}

std::optional<double> polygon_coordinate(const xml::XmlElement& candidate, std::string_view name) {
  const auto value = leading_int(candidate, name);
  // Both limits are inclusive: 1000000000 passes, 1000000001 does not.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > kMaxPolygonCoordinate) return std::nullopt;
  return value;
}

}  // namespace

WrapDistances read_wrap_distances(const xml::XmlElement& element) {
  return {leading_int(element, "distT"), leading_int(element, "distB"), leading_int(element, "distL"),
          leading_int(element, "distR")};
}

bool is_wrap_element(std::string_view qualified_name) {
  return qualified_name == "wp:wrapNone" || qualified_name == "wp:wrapSquare" || qualified_name == "wp:wrapTight" ||
         qualified_name == "wp:wrapThrough" || qualified_name == "wp:wrapTopAndBottom";
}

const xml::XmlElement* first_wrap_element(const xml::XmlElement& anchor) {
  for (const xml::XmlNode& node : anchor.children) {
    const xml::XmlElement* child = node.as_element();
    if (child && is_wrap_element(child->name)) return child;
  }
  return nullptr;
}

drawingml::ImageWrap read_wrap(const xml::XmlElement* wrap_element, bool behind_doc,
                               const std::optional<WrapDistances>& fallback) {
  const WrapDistances fallen = fallback.value_or(WrapDistances{});
  drawingml::ImageWrap wrap;
  // Without a wrap element the type depends only on whether the drawing lies behind the text, and
  // the distances are the anchor's alone.
  if (!wrap_element) {
    wrap.type = behind_doc ? "behind" : "inFront";
    wrap.dist_t = fallen.top;
    wrap.dist_b = fallen.bottom;
    wrap.dist_l = fallen.left;
    wrap.dist_r = fallen.right;
    return wrap;
  }
  const std::string_view kind = xml::local_name(wrap_element->name);
  // Whatever name is not listed here becomes "square", wrapSquare included.
  wrap.type = kind == "wrapNone"           ? (behind_doc ? "behind" : "inFront")
              : kind == "wrapTight"        ? "tight"
              : kind == "wrapThrough"      ? "through"
              : kind == "wrapTopAndBottom" ? "topAndBottom"
                                           : "square";
  if (const auto text = wrap_element->attr(std::nullopt, "wrapText")) wrap.wrap_text = std::string(*text);
  const WrapDistances own = read_wrap_distances(*wrap_element);
  // Each side falls back by itself, and by presence rather than value: distL="0" on the wrap
  // element stays 0 even when the anchor says 114300, while a missing distR takes the anchor's.
  wrap.dist_t = own.top ? own.top : fallen.top;
  wrap.dist_b = own.bottom ? own.bottom : fallen.bottom;
  wrap.dist_l = own.left ? own.left : fallen.left;
  wrap.dist_r = own.right ? own.right : fallen.right;
  if (const xml::XmlElement* polygon = xml::find_child_by_qname(*wrap_element, "wp:wrapPolygon"))
    wrap.polygon = read_wrap_polygon(*polygon);
  return wrap;
}

std::optional<std::vector<drawingml::ImageWrapPoint>> read_wrap_polygon(const xml::XmlElement& polygon) {
  std::vector<drawingml::ImageWrapPoint> points;
  std::size_t examined = 0;
  // One pass per name puts the start point first in the result even where it follows lineTo
  // elements in the document.
  for (std::string_view wanted : {"start", "lineTo"}) {
    for (const xml::XmlNode& node : polygon.children) {
      const xml::XmlElement* candidate = node.as_element();
      if (!candidate || xml::local_name(candidate->name) != wanted) continue;
      // Leaves only the current pass. The count is not reset, so the next pass stops at its first
      // candidate.
      if (examined == kMaxPolygonCandidates) break;
      ++examined;
      const auto x = polygon_coordinate(*candidate, "x");
      const auto y = polygon_coordinate(*candidate, "y");
      // A point with one bad coordinate is skipped whole, and its neighbours become adjacent.
      if (x && y) points.push_back({x, y});
    }
  }
  if (points.size() < 2) return std::nullopt;
  return points;
}

std::optional<model::ImagePadding> read_effect_extent(const xml::XmlElement* element) {
  if (!element) return std::nullopt;
  const double left = leading_int(*element, "l").value_or(0.0);
  const double top = leading_int(*element, "t").value_or(0.0);
  const double right = leading_int(*element, "r").value_or(0.0);
  const double bottom = leading_int(*element, "b").value_or(0.0);
  // Missing sides and explicit zeros count alike. An extent with only t="19050" gives a top of
  // 19050 and 0 for the other three sides.
  if (left == 0.0 && top == 0.0 && right == 0.0 && bottom == 0.0) return std::nullopt;
  model::ImagePadding padding;
  padding.top = top;
  padding.bottom = bottom;
  padding.left = left;
  padding.right = right;
  return padding;
}

}  // namespace qo::reader
