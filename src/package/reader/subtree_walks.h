#pragma once
// Whole-subtree questions about an element, answered with an explicit stack so that no tree
// depth can exhaust the native stack.
#include <string>

#include "xml/xml_node.h"

namespace qo::reader {

// Appends the text nodes of the element's subtree in document order; CDATA is left out.
void append_text(const xml::XmlElement& element, std::string& out);

// True when the node is, or holds at any depth, an element named pict, object or drawing
// (local name). False for text and CDATA nodes.
bool contains_drawing_object(const xml::XmlNode& node);

}  // namespace qo::reader
