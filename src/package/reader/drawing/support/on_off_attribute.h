#pragma once
// The on/off attributes of DrawingML elements (rotWithShape and the like).
#include <optional>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// The attribute written exactly `name` as a switch: "1", "true" and "on" give true; "0",
// "false" and "off" give false; any other text (other letter case included), and no attribute
// or element, give none.
std::optional<bool> on_off_attribute(const xml::XmlElement* element, std::string_view name);

}  // namespace qo::reader
