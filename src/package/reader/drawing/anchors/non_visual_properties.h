#pragma once
// The alternative text, flags and stacking order a w:drawing states about the shape it shows.
#include "model/shape.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Fills the shape's title, description, decorative and hidden flags and relative height from
// the drawing's wp:docPr, a:cNvPr, adec:decorative and wp:anchor, and gives the shape a scene
// (version 1) that repeats those four values.
void apply_non_visual_properties(model::Shape& shape, const xml::XmlElement& drawing);

}  // namespace qo::reader
