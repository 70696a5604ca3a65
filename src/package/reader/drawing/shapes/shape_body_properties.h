#pragma once
// The text settings of a DrawingML shape: the full properties of its bodyPr, and the smaller text
// body that repeats the main settings beside one placeholder paragraph per paragraph of its text
// box content (the paragraphs themselves are not read here).
#include <optional>

#include "model/shape_text_body.h"
#include "xml/xml_node.h"

namespace qo::reader {

struct ShapeText {
  std::optional<model::ShapeTextBodyProperties> properties;  // absent without a bodyPr
  std::optional<model::ShapeTextBody> body;  // absent without both bodyPr and content
};

// `body_pr` and `text_box_content` (a w:txbxContent) may each be missing. Flags follow the
// on/off rule ("1", "true", "on" and their opposites); numbers count within 1e12 only.
ShapeText read_body_properties(const xml::XmlElement* body_pr,
                               const xml::XmlElement* text_box_content);

}  // namespace qo::reader
