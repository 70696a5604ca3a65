#pragma once
// The full DrawingML fill of a shape, group or line (ShapeFillPaint): no fill, solid, gradient,
// pattern or picture, else the themed fill named by the shape style's fill reference.
#include <optional>

#include "model/shape_fill_paint.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The fill children of `container` are matched by local name (any prefix) in the fixed priority
// noFill, solidFill, gradFill, pattFill, blipFill, whatever the document order. Without any of
// them the style's fillRef (searched at any depth up to the usual bound) gives a themed fill.
// None when neither gives anything.
std::optional<model::ShapeFillPaint> read_fill_paint(const xml::XmlElement* container,
                                                     const xml::XmlElement* style);

}  // namespace qo::reader
