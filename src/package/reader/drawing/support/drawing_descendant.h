#pragma once
// The bounded search for an element below a drawing element, by local name.
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// Descendants deeper than this many levels below the start are never examined.
inline constexpr std::size_t kDrawingDescendantDepth = 33;

// The first descendant whose local name equals `local`, in document order (a child before its
// own descendants, which come before its next sibling). The start itself is not compared.
const xml::XmlElement* find_drawing_descendant(const xml::XmlElement* element,
                                               std::string_view local);

}  // namespace qo::reader
