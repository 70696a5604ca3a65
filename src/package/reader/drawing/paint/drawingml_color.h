#pragma once
// The DrawingML colour choice (a:srgbClr, a:schemeClr, a:sysClr, a:prstClr) as the model's colour
// record. Theme slots stay symbolic; turning them into RGB is resolve_color_rgb's job.
#include <optional>
#include <span>

#include "model/color_value.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Reads the colour held among the children of the element that carries it (a solid fill, a
// gradient stop, a style reference, ...). The kinds are tried in a fixed order whatever the
// document order: srgbClr, schemeClr, sysClr, prstClr, each by exact qualified name and only the
// first child of each name. Gives none when no usable colour is found.
std::optional<model::ColorValue> read_drawingml_color(std::span<const xml::XmlNode> children);

// Fills the shade, tint, luminance, saturation and alpha fields of `color` from the transform
// children of an a:srgbClr or a:schemeClr. Only the first child of each name counts.
model::ColorValue read_color_modifiers(model::ColorValue color,
                                       std::span<const xml::XmlNode> children);

}  // namespace qo::reader
