/*
 * Translates the entries of a parsed VML style into the model's placement records.
 * is_floating_vml_style is the gate: the picture reader asks for the wrap type and the position
 * only when it holds, while vml_transform applies to inline pictures too. The style_* helpers
 * return none for a missing entry, and the mapping functions turn that into either an absent value
 * or a fixed default word.
 */
#include "package/reader/drawing/vml/vml_picture_placement.h"

#include "common/ascii.h"
#include "package/reader/drawing/vml/vml_units.h"

namespace qo::reader {
namespace {

std::optional<std::string_view> style_value(const VmlStyle& style, std::string_view name) {
  const std::string* value = style.find(name);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::optional<double> style_emu(const VmlStyle& style, std::string_view name) {
  return vml_pixels_to_emu(parse_css_length_px(style_value(style, name), false));
}

std::optional<double> style_decimal(const VmlStyle& style, std::string_view name) {
  const auto text = style_value(style, name);
  return text ? parse_vml_decimal(*text) : std::nullopt;
}

// "text" is folded into "character". Comparing an empty optional with a word is false, so a
// missing entry reaches the default and *text is read only when it exists.
std::string horizontal_relative_to(std::optional<std::string_view> text) {
  if (text == "character" || text == "text") return "character";
  if (text == "margin" || text == "page") return std::string(*text);
  return "column";
}

// Unlike the horizontal case, "text" has no counterpart here and falls to "paragraph" with the
// other unlisted words.
std::string vertical_relative_to(std::optional<std::string_view> text) {
  if (text == "margin" || text == "page" || text == "line") return std::string(*text);
  return "paragraph";
}

drawingml::PositionAxis axis(const VmlStyle& style, std::string_view margin,
                             std::string_view edge, std::string relative_to) {
  drawingml::PositionAxis axis;
  axis.relative_to = std::move(relative_to);
  // pos_offset comes from the margin alone, while offset falls back to the edge. With only
  // "left:5pt", pos_offset stays none and offset holds the 5pt; with both given, the margin fills
  // both fields. A margin of 0 is still a value and wins over the edge.
  axis.pos_offset = style_emu(style, margin);
  axis.offset = axis.pos_offset ? axis.pos_offset : style_emu(style, edge);
  return axis;
}

}  // namespace

bool is_floating_vml_style(const VmlStyle& style) {
  // The comparison is exact, so a missing position or another word such as "relative" means
  // inline.
  return style_value(style, "position") == "absolute";
}

std::string floating_vml_wrap_type(const xml::XmlElement& shape) {
  const xml::XmlElement* wrap = xml::find_child_by_local_name(shape, "wrap");
  const auto type = wrap ? wrap->attr(std::nullopt, "type") : std::nullopt;
  if (type == "none") return "inFront";
  if (type == "tight" || type == "through" || type == "topAndBottom") return std::string(*type);
  // Reached when there is no wrap child, when it has no type, or when the type is not one of those
  // above.
  return "square";
}

drawingml::ImagePosition vml_floating_position(const VmlStyle& style) {
  drawingml::ImagePosition position;
  position.relative_height = style_decimal(style, "z-index");
  position.horizontal =
      axis(style, "margin-left", "left",
           horizontal_relative_to(style_value(style, "mso-position-horizontal-relative")));
  position.vertical =
      axis(style, "margin-top", "top",
           vertical_relative_to(style_value(style, "mso-position-vertical-relative")));
  // Either entry alone hides the picture. The flag is only ever set to true here, so otherwise the
  // model's default stands.
  if (style_value(style, "visibility") == "hidden" || style_value(style, "mso-hide") == "all") {
    position.hidden = true;
  }
  return position;
}

std::optional<model::Transform2D> vml_transform(const VmlStyle& style) {
  model::Transform2D transform;
  transform.rotation = style_decimal(style, "rotation");
  if (const auto flip = style_value(style, "flip")) {
    const std::string lowered = ascii_lower(*flip);
    // Each letter is looked for on its own, so "x", "xy" and "Y X" all work and the order does not
    // matter.
    if (lowered.find('x') != std::string::npos) transform.flip_h = true;
    if (lowered.find('y') != std::string::npos) transform.flip_v = true;
  }
  // The test is for presence, not value: a rotation read as 0 still yields a transform.
  if (!transform.rotation && !transform.flip_h && !transform.flip_v) return std::nullopt;
  return transform;
}

}  // namespace qo::reader
