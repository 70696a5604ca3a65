/*
 * Reads one axis of a floating drawing's position into a reference frame plus either an alignment
 * or an offset. Both directions share read_axis and differ only in the default reference frame;
 * the *_or_default functions build on them for callers that need an axis even without an element.
 */
#include "package/reader/drawing/anchors/position_axis.h"

#include <string>
#include <string_view>
#include <utility>

namespace qo::reader {
namespace {

constexpr std::string_view kHorizontalDefault = "column";
constexpr std::string_view kVerticalDefault = "paragraph";

std::optional<drawingml::PositionAxis> read_axis(const xml::XmlElement* element, std::string_view default_relative_to) {
  if (!element) return std::nullopt;
  drawingml::PositionAxis axis;
  // The default stands in only for a missing attribute; an empty relativeFrom is kept as empty
  // text.
  axis.relative_to = std::string(element->attr(std::nullopt, "relativeFrom").value_or(default_relative_to));
  // With an alignment the offset stays unset; with neither child the axis carries just its
  // reference frame.
  if (const xml::XmlElement* align = xml::find_child_by_qname(*element, "wp:align")) {
    std::string text;
    align->append_all_text(text);
    axis.alignment = std::move(text);
  } else if (const xml::XmlElement* offset = xml::find_child_by_qname(*element, "wp:posOffset")) {
    std::string text;
    offset->append_all_text(text);
    // Text without a leading integer gives 0, so a wp:posOffset that is used always sets the
    // offset.
    axis.pos_offset = xml::parse_leading_int(text).value_or(0.0);
  }
  return axis;
}

}  // namespace

std::optional<drawingml::PositionAxis> read_position_h(const xml::XmlElement* element) {
  return read_axis(element, kHorizontalDefault);
}

std::optional<drawingml::PositionAxis> read_position_v(const xml::XmlElement* element) {
  return read_axis(element, kVerticalDefault);
}

drawingml::PositionAxis horizontal_axis_or_default(const xml::XmlElement* element) {
  if (auto axis = read_position_h(element)) return std::move(*axis);
  drawingml::PositionAxis axis;
  axis.relative_to = kHorizontalDefault;
  return axis;
}

drawingml::PositionAxis vertical_axis_or_default(const xml::XmlElement* element) {
  if (auto axis = read_position_v(element)) return std::move(*axis);
  drawingml::PositionAxis axis;
  axis.relative_to = kVerticalDefault;
  return axis;
}

}  // namespace qo::reader
