#pragma once
// The body properties of a text box's wps:bodyPr, by the text box reader's own rules: flags only
// from the exact text "1", a rotation dropped past 1e12 degrees, and no record when nothing is set.
#include <optional>

#include "model/shape_text_body.h"
#include "xml/xml_node.h"

namespace qo::reader {

std::optional<model::ShapeTextBodyProperties> read_text_box_body_properties(
    const xml::XmlElement* body_pr);

}  // namespace qo::reader
