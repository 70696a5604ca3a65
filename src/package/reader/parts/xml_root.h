#pragma once
// The root element among a parsed part's top-level nodes.
#include <span>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// The first element node, or null when the part holds none.
const xml::XmlElement* root_element(std::span<const xml::XmlNode> nodes);

}  // namespace qo::reader
