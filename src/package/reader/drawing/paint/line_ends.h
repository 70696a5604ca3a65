#pragma once
// The arrowheads of a DrawingML line (a:headEnd, a:tailEnd), read into the picture outline's
// LineEnd or the shape stroke's StrokeEnd.
#include "model/shape_fill_outline.h"
#include "model/shape_stroke_paint.h"
#include "xml/xml_node.h"

namespace qo::reader {

// type is one of none, oval, arrow, stealth, diamond, triangle ("none" for anything else);
// width and length are the w and len attributes as written.
model::LineEnd read_line_end(const xml::XmlElement& end);

// type, w and len exactly as written, each absent when missing; nothing is validated.
model::StrokeEnd read_stroke_end(const xml::XmlElement& end);

}  // namespace qo::reader
