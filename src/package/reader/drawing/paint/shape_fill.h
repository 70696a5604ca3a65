#pragma once
// The simple fill of shapes and text boxes: none, a solid colour or a gradient.
#include <optional>
#include <span>

#include "model/shape_fill_outline.h"
#include "xml/xml_node.h"

namespace qo::reader {

// By qualified name over the parent's children: any a:noFill gives "none"; else the first
// a:solidFill gives "solid" with its colour; else the first a:gradFill gives "gradient" without
// details (read_gradient_fill gives them). None otherwise, and for a missing parent.
std::optional<model::ShapeFill> read_shape_fill(const xml::XmlElement* parent);

// The children of an a:gradFill as a "gradient" fill: the angle of a:lin, the type from a:path,
// the stops of a:gsLst that hold a readable colour.
model::ShapeFill read_gradient_fill(std::span<const xml::XmlNode> children);

}  // namespace qo::reader
