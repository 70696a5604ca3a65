#pragma once
// How text wraps around an anchored drawing: the wrap element of a wp:anchor with its distances
// and polygon, and the effect extent of its frame.
#include <optional>
#include <string_view>
#include <vector>

#include "model/drawing/image_placement.h"
#include "model/image_appearance.h"
#include "xml/xml_node.h"

namespace qo::reader {

// distT, distB, distL and distR of an anchor (or inline), each a leading integer or absent.
struct WrapDistances {
  std::optional<double> top;
  std::optional<double> bottom;
  std::optional<double> left;
  std::optional<double> right;
};

WrapDistances read_wrap_distances(const xml::XmlElement& element);

// True for exactly wp:wrapNone, wp:wrapSquare, wp:wrapTight, wp:wrapThrough, wp:wrapTopAndBottom.
bool is_wrap_element(std::string_view qualified_name);
// The first child for which is_wrap_element holds, or null.
const xml::XmlElement* first_wrap_element(const xml::XmlElement& anchor);

// The wrap of one anchor; its own distances fall back to `fallback` (the anchor's) when given.
drawingml::ImageWrap read_wrap(const xml::XmlElement* wrap_element, bool behind_doc,
                               const std::optional<WrapDistances>& fallback);
// The start children, then the lineTo children; at most 2048 examined, coordinates within ±1e9;
// none with fewer than two points.
std::optional<std::vector<drawingml::ImageWrapPoint>> read_wrap_polygon(const xml::XmlElement& polygon);

// l, t, r and b of a wp:effectExtent (0 when unreadable); none when all four are 0.
std::optional<model::ImagePadding> read_effect_extent(const xml::XmlElement* element);

}  // namespace qo::reader
