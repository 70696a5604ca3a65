/*
 * Turns the attributes and children of a wp:anchor into a floating position and a text wrap. The
 * position is built in two steps: first a test whether the anchor says anything about placement,
 * then the filling of the fields, with flags set only when true and otherwise left unset.
 */
#include "package/reader/drawing/anchors/anchor_placement.h"

#include <string_view>

#include "package/reader/drawing/anchors/position_axis.h"
#include "package/reader/drawing/anchors/text_wrap.h"

namespace qo::reader {
namespace {

// A missing attribute compares unequal, so it counts as false, and so does the word "true".
bool anchor_placement_is_one(const xml::XmlElement& element, std::string_view name) {
  return element.attr(std::nullopt, name) == "1";
}

bool is_one_or_true(const xml::XmlElement& element, std::string_view name) {
  const auto value = element.attr(std::nullopt, name);
  return value == "1" || value == "true";
}

}  // namespace

std::optional<drawingml::ImagePosition> read_anchor_position(const xml::XmlElement& anchor) {
  const xml::XmlElement* horizontal = xml::find_child_by_qname(anchor, "wp:positionH");
  const xml::XmlElement* vertical = xml::find_child_by_qname(anchor, "wp:positionV");
  const xml::XmlElement* simple = xml::find_child_by_qname(anchor, "wp:simplePos");
  const bool use_simple = anchor_placement_is_one(anchor, "simplePos");
  const auto relative_height = anchor.attr_number(std::nullopt, "relativeHeight");
  const bool behind = anchor_placement_is_one(anchor, "behindDoc");
  // Presence alone counts here: hidden="0" still yields a position, though its hidden flag stays
  // unset below.
  const bool has_hidden = anchor.attr(std::nullopt, "hidden").has_value();
  const bool has_locked = anchor.attr(std::nullopt, "locked").has_value();
  if (!horizontal && !vertical && !has_hidden && !has_locked && !relative_height && !behind && !simple &&
      !use_simple)
    return std::nullopt;
  drawingml::ImagePosition position;
  // Both axes are filled even when just one, or neither, is in the XML; a null element is passed
  // on for the default.
  position.horizontal = horizontal_axis_or_default(horizontal);
  position.vertical = vertical_axis_or_default(vertical);
  // The point needs both the flag and the wp:simplePos child. With the flag alone, use_simple_pos
  // is set without a point; with the child alone, the position carries neither.
  if (use_simple && simple)
    position.simple_pos = drawingml::OptionalPoint{simple->attr_number(std::nullopt, "x"),
                                                   simple->attr_number(std::nullopt, "y")};
  if (use_simple) position.use_simple_pos = true;
  position.relative_height = relative_height;
  if (behind) position.behind_doc = true;
  if (is_one_or_true(anchor, "hidden")) position.hidden = true;
  if (is_one_or_true(anchor, "locked")) position.locked = true;
  return position;
}

drawingml::ImageWrap read_anchor_wrap(const xml::XmlElement& anchor) {
  return read_wrap(first_wrap_element(anchor), anchor_placement_is_one(anchor, "behindDoc"), read_wrap_distances(anchor));
}

}  // namespace qo::reader
