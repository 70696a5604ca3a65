#pragma once
// One axis of a floating drawing's position: wp:positionH or wp:positionV.
#include <optional>

#include "model/drawing/image_placement.h"
#include "xml/xml_node.h"

namespace qo::reader {

// None without an element; relativeTo defaults to "column" horizontally and "paragraph"
// vertically. An alignment wins over an offset, whichever comes first.
std::optional<drawingml::PositionAxis> read_position_h(const xml::XmlElement* element);
std::optional<drawingml::PositionAxis> read_position_v(const xml::XmlElement* element);

// The axis of the element, or the default axis when there is none.
drawingml::PositionAxis horizontal_axis_or_default(const xml::XmlElement* element);
drawingml::PositionAxis vertical_axis_or_default(const xml::XmlElement* element);

}  // namespace qo::reader
