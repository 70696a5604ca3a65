#pragma once
// Element lookups over a child-node list, for readers that are handed the children of an element
// rather than the element itself. Text and CDATA nodes are skipped.
#include <span>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// The first element whose name as written equals `qname` exactly (prefix included).
const xml::XmlElement* first_element_by_qname(std::span<const xml::XmlNode> nodes,
                                              std::string_view qname);

}  // namespace qo::reader
