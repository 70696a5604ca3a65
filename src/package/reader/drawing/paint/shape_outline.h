#pragma once
// The line of a DrawingML shape, read twice: as the simple outline every consumer understands
// (elements matched by qualified name) and as the full stroke paint, kept only when it carries
// what the outline cannot express (elements matched by local name).
#include <optional>

#include "model/shape_fill_outline.h"
#include "model/shape_stroke_paint.h"
#include "xml/xml_node.h"

namespace qo::reader {

// From the a:ln of the shape properties, else {width 9525, colour} from the style's a:lnRef.
std::optional<model::ShapeOutline> read_shape_outline(const xml::XmlElement* shape_properties,
                                                      const xml::XmlElement* style);

// From the ln child and the style's lnRef (at any depth). Kept only with a custom dash, a
// compound line, an alignment, a miter limit, a theme index, or a paint other than solid.
std::optional<model::ShapeStrokePaint> read_stroke_paint(const xml::XmlElement* shape_properties,
                                                         const xml::XmlElement* style);

}  // namespace qo::reader
