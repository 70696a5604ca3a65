#pragma once
// One DrawingML shape element (wps:wsp, sp or cxnSp) as a Shape: identity, preset or custom
// geometry, box and transform, fills, outline and stroke and effects. The text body is not read
// yet.
#include "parse/model/shape.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Never fails: missing or malformed sources leave their fields absent (the box size 0).
model::Shape read_drawingml_shape(const xml::XmlElement& element);

}  // namespace qo::reader
