#pragma once
// The plain outline of a picture or text box: the first a:ln of its shape properties with its
// width, solid colour and dash preset.
#include <optional>

#include "model/shape_fill_outline.h"
#include "xml/xml_node.h"

namespace qo::reader {

// None without an a:ln child, and none when that line holds a:noFill. An a:ln without anything
// readable still gives an (empty) outline. Gradient and pattern line fills are not read.
std::optional<model::ShapeOutline> read_simple_outline(const xml::XmlElement* shape_properties);

}  // namespace qo::reader
