/*
 * Works out where a picture sits: its size, effect extent, text wrap and, for a floating one, its
 * position. read_picture_placement branches on the frame's element name; an inline frame needs
 * only its distances, while any other frame is read as an anchor. read_anchor_position gives a
 * position only when the anchor holds something that calls for one.
 */
#include "package/reader/drawing/pictures/picture_placement.h"

#include <string>
#include <string_view>
#include <utility>

#include "common/white_space.h"
#include "package/reader/drawing/anchors/position_axis.h"
#include "package/reader/drawing/anchors/text_wrap.h"
#include "package/reader/fields/number_text.h"

namespace qo::reader {
namespace {

// Trimmed decimal float; blank text reads 0.
std::optional<double> decimal_float(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return 0.0;
  return parse_decimal_literal(trimmed);
}

// Absent without the attribute, true for exactly "1", false for anything else.
std::optional<bool> one_or_false(const xml::XmlElement& anchor, std::string_view name) {
  const auto value = anchor.attr(std::nullopt, name);
  if (!value) return std::nullopt;
  return *value == "1";
}

// Reads a missing attribute as false, where one_or_false keeps the absence visible to the caller.
bool is_one(const xml::XmlElement& anchor, std::string_view name) {
  return anchor.attr(std::nullopt, name) == "1";
}

// A side that is missing or not a number becomes 0.0 without affecting the other side.
drawingml::ImageSize read_frame_size(const xml::XmlElement& frame) {
  const xml::XmlElement* extent = xml::find_child_by_qname(frame, "wp:extent");
  if (!extent) return {};
  return {extent->attr_number(std::nullopt, "cx").value_or(0.0),
          extent->attr_number(std::nullopt, "cy").value_or(0.0)};
}

// Gathers all the facts first and builds the position only if one of them is present, so a bare
// anchor gives none.
std::optional<drawingml::ImagePosition> read_anchor_position(const xml::XmlElement& anchor,
                                                             bool doc_pr_hidden) {
  const xml::XmlElement* horizontal = xml::find_child_by_qname(anchor, "wp:positionH");
  const xml::XmlElement* vertical = xml::find_child_by_qname(anchor, "wp:positionV");
  const xml::XmlElement* simple = xml::find_child_by_qname(anchor, "wp:simplePos");
  // Blank text counts as a height of 0.0, not as absent, and so is enough to produce a position.
  const auto relative_height = decimal_float(anchor.attr(std::nullopt, "relativeHeight"));
  const bool use_simple = is_one(anchor, "simplePos");
  // The picture is hidden if either the anchor or its docPr says so, which is why the docPr flag
  // is passed in.
  const bool hidden = is_one(anchor, "hidden") || doc_pr_hidden;
  const bool locked = xml::find_child_by_qname(anchor, "a:graphicFrameLocks") != nullptr;
  // behindDoc and the simplePos element aren't part of this test: alone they don't create a
  // position. The behindDoc flag still reaches the wrap through read_wrap.
  if (!horizontal && !vertical && !relative_height && !use_simple && !hidden && !locked) {
    return std::nullopt;
  }
  drawingml::ImagePosition position;
  // When another fact calls for a position, an axis may be missing; the null pointer is then
  // passed on and the helper supplies the default.
  position.horizontal = horizontal_axis_or_default(horizontal);
  position.vertical = vertical_axis_or_default(vertical);
  // The point is stored whenever the element exists, even if the anchor's simplePos attribute is
  // off; use_simple_pos tells whether it applies.
  if (simple) {
    position.simple_pos = drawingml::OptionalPoint{simple->attr_number(std::nullopt, "x"),
                                                   simple->attr_number(std::nullopt, "y")};
  }
  if (use_simple) position.use_simple_pos = true;
  position.relative_height = relative_height;
  // This flag and the two below are written only when true; otherwise the model's initial value
  // stays.
  if (is_one(anchor, "behindDoc")) position.behind_doc = true;
  if (hidden) position.hidden = true;
  if (locked) position.locked = true;
  return position;
}

}  // namespace

// The hidden flag from docPr matters only for anchors, since it is carried by the position.
PicturePlacement read_picture_placement(const xml::XmlElement& frame, bool doc_pr_hidden) {
  PicturePlacement placement;
  placement.size = read_frame_size(frame);
  placement.effect_extent = read_effect_extent(xml::find_child_by_qname(frame, "wp:effectExtent"));
  // Inline pictures return early, leaving layout_in_cell, allow_overlap and position untouched.
  // Their wrap consists of the type "inline" and the four distances, with no search for a wrap
  // element.
  if (frame.name == "wp:inline") {
    const WrapDistances distances = read_wrap_distances(frame);
    placement.wrap.type = "inline";
    placement.wrap.dist_t = distances.top;
    placement.wrap.dist_b = distances.bottom;
    placement.wrap.dist_l = distances.left;
    placement.wrap.dist_r = distances.right;
    return placement;
  }
  // The wrap needs three inputs: the wrap element, the behindDoc flag and the distances on the
  // anchor itself.
  placement.wrap = read_wrap(first_wrap_element(frame), is_one(frame, "behindDoc"),
                             read_wrap_distances(frame));
  placement.layout_in_cell = one_or_false(frame, "layoutInCell");
  placement.allow_overlap = one_or_false(frame, "allowOverlap");
  placement.position = read_anchor_position(frame, doc_pr_hidden);
  return placement;
}

}  // namespace qo::reader
