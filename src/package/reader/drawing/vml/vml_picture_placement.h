#pragma once
// Where a VML picture sits: its style's position, margins and stacking order mapped onto the
// model's anchor records, and its rotation and flips.
#include <optional>

#include "model/drawing/image_placement.h"
#include "model/shape_fill_outline.h"
#include "package/reader/drawing/vml/vml_values.h"
#include "xml/xml_node.h"

namespace qo::reader {

// True for a picture whose style positions it absolutely (a floating picture).
bool is_floating_vml_style(const VmlStyle& style);

// The wrap type of a floating picture from its first w10:wrap child.
std::string floating_vml_wrap_type(const xml::XmlElement& shape);

drawingml::ImagePosition vml_floating_position(const VmlStyle& style);

// Rotation and flips of the style; none when neither is given.
std::optional<model::Transform2D> vml_transform(const VmlStyle& style);

}  // namespace qo::reader
