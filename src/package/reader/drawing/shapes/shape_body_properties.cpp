/*
 * Turns a bodyPr element and its text box content into two linked results: the full settings
 * record and the text body derived from it. The record is filled first, because the body is built
 * from it and only then receives its placeholder paragraphs. Either source may be missing, and the
 * two null checks in the entry function decide which halves of the result exist.
 */
#include "package/reader/drawing/shapes/shape_body_properties.h"

#include <utility>
#include <vector>

#include "package/reader/drawing/shapes/body_property_words.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/support/on_off_attribute.h"
#include "package/reader/drawing/shapes/drawing_iteration.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Degrees from `rot` when it is present, not empty and has leading digits; not range-checked.
std::optional<double> rotation(const XmlElement& body_pr) {
  const auto text = body_pr.attr(std::nullopt, "rot");
  if (!text || text->empty()) return std::nullopt;
  const auto value = xml::parse_leading_int(*text);
  if (!value) return std::nullopt;
  // Dividing by a double keeps fractions: a `rot` of 5400000 gives 90 degrees and 30000 gives 0.5.
  return *value / 60000.0;
}

model::ShapeTextBodyProperties read_properties(const XmlElement& body_pr) {
  model::ShapeTextBodyProperties properties;
  properties.vertical = text_direction_word(body_pr);
  properties.rotation = rotation(body_pr);
  properties.upright = on_off_attribute(&body_pr, "upright");
  properties.anchor = text_anchor_word(body_pr);
  properties.anchor_center = on_off_attribute(&body_pr, "anchorCtr");
  properties.columns = bounded_number(&body_pr, "numCol");
  properties.column_spacing = bounded_number(&body_pr, "spcCol");
  properties.wrap = allowed_word(body_pr, "wrap", {"square", "none"});
  properties.horizontal_overflow = allowed_word(body_pr, "horzOverflow", {"overflow", "clip"});
  properties.vertical_overflow = allowed_word(body_pr, "vertOverflow", {"overflow", "ellipsis", "clip"});
  // The four margins are matched by position, so the order lIns, tIns, rIns, bIns must stay as it
  // is.
  properties.margins = {bounded_number(&body_pr, "lIns"), bounded_number(&body_pr, "tIns"),
                        bounded_number(&body_pr, "rIns"), bounded_number(&body_pr, "bIns")};
  properties.from_word_art = on_off_attribute(&body_pr, "fromWordArt");
  read_autofit_and_warp(body_pr, properties);
  return properties;
}

// One placeholder per direct paragraph child; paragraphs in tables or controls are not counted.
std::vector<model::BlockContent> placeholder_paragraphs(const XmlElement* text_box_content) {
  std::vector<model::BlockContent> paragraphs;
  if (text_box_content == nullptr) return paragraphs;
  // The iterator keeps its place between calls, so it is created once outside the loop; the loop
  // ends at the first empty result.
  TextBodyParagraphs placeholders(*text_box_content, "p");
  while (auto paragraph = next_text_body_paragraph(placeholders)) paragraphs.push_back(std::move(*paragraph));
  return paragraphs;
}

}  // namespace

ShapeText read_body_properties(const XmlElement* body_pr, const XmlElement* text_box_content) {
  ShapeText text;
  // A bodyPr without attributes still gives a record here, so an engaged `properties` means the
  // element existed, not that it set something.
  if (body_pr != nullptr) text.properties = read_properties(*body_pr);
  if (body_pr == nullptr && text_box_content == nullptr) return text;
  // With content but no bodyPr, `properties` is still empty at this point and the body is built
  // from that. The assignment also engages `body`, which the next line dereferences.
  text.body = text_body_of(text.properties);
  text.body->content = placeholder_paragraphs(text_box_content);
  return text;
}

}  // namespace qo::reader
