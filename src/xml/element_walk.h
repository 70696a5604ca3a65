#pragma once
// Depth-bounded walks over the elements below an element, in document order.
#include <cstddef>
#include <functional>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::xml {

// Calls `visit` on each element below `start` in document order (pre-order), at most `max_depth`
// levels down, until `visit` returns false. An explicit stack keeps deep parts off the call stack.
void visit_elements_below(const XmlElement& start, std::size_t max_depth,
                          const std::function<bool(const XmlElement&)>& visit);

// The first element below `start`, at most `max_depth` levels down, whose local name is `local`.
const XmlElement* find_element_below(const XmlElement& start, std::size_t max_depth,
                                     std::string_view local);

}  // namespace qo::xml
