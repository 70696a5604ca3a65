#pragma once
// One DrawingML shape element (wps:wsp, sp or cxnSp) as a Shape: identity, preset or custom
// geometry, box and transform, fills, outline and stroke, effects, and the text body properties
// with one placeholder per paragraph of a text box (the paragraphs are read with their block).
#include "model/shape.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Never fails: missing or malformed sources leave their fields absent (the box size 0).
model::Shape read_drawingml_shape(const xml::XmlElement& element);

}  // namespace qo::reader
