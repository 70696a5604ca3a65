/*
 * Reads a text box's bodyPr into a settings record and returns it only if something in it differs
 * from the defaults. Flags and rotation go through local helpers with stricter rules, while words,
 * numbers, autofit and warp use the shared helpers. Because the result is judged by comparison
 * with an empty record, every field must be filled before that check.
 */
#include "package/reader/drawing/shapes/text_box_body_properties.h"

#include <cmath>
#include <string_view>

#include "package/reader/drawing/shapes/body_property_words.h"
#include "package/reader/drawing/support/bounded_number.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// "true", "on" and "0" all give an absent flag, so an explicit off cannot be told from a missing
// attribute.
std::optional<bool> true_when_one(const XmlElement& element, std::string_view attribute) {
  const auto value = element.attr(std::nullopt, attribute);
  if (value && *value == "1") return true;
  return std::nullopt;
}

std::optional<double> text_box_body_properties_rotation(const XmlElement& element) {
  const auto text = element.attr(std::nullopt, "rot");
  if (!text) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  if (!value) return std::nullopt;
  const double degrees = *value / 60000.0;
  // The limit applies to degrees, after the division, so a raw value of 6e16 still passes as
  // exactly 1e12. The finite check is needed as well, because a NaN would not compare greater than
  // the limit.
  if (!std::isfinite(degrees) || std::fabs(degrees) > kMaxDrawingNumber) return std::nullopt;
  return degrees;
}

}  // namespace

std::optional<model::ShapeTextBodyProperties> read_text_box_body_properties(
    const XmlElement* body_pr) {
  if (body_pr == nullptr) return std::nullopt;
  model::ShapeTextBodyProperties properties;
  properties.margins = {bounded_number(body_pr, "lIns"), bounded_number(body_pr, "tIns"),
                        bounded_number(body_pr, "rIns"), bounded_number(body_pr, "bIns")};
  properties.vertical = text_direction_word(*body_pr);
  properties.rotation = text_box_body_properties_rotation(*body_pr);
  properties.upright = true_when_one(*body_pr, "upright");
  properties.anchor = text_anchor_word(*body_pr);
  properties.anchor_center = true_when_one(*body_pr, "anchorCtr");
  properties.columns = bounded_number(body_pr, "numCol");
  properties.column_spacing = bounded_number(body_pr, "spcCol");
  properties.wrap = allowed_word(*body_pr, "wrap", {"square", "none"});
  properties.horizontal_overflow = allowed_word(*body_pr, "horzOverflow", {"overflow", "clip"});
  properties.vertical_overflow = allowed_word(*body_pr, "vertOverflow", {"overflow", "ellipsis", "clip"});
  properties.from_word_art = true_when_one(*body_pr, "fromWordArt");
  read_autofit_and_warp(*body_pr, properties);
  // A bodyPr whose only attribute is upright="0" sets nothing under these rules and ends here as
  // absent.
  if (properties == model::ShapeTextBodyProperties{}) return std::nullopt;
  return properties;
}

}  // namespace qo::reader
