/*
 * Scans one child list in order, without descending, and compares prefixes as written, so another
 * prefix for the same namespace does not match.
 */
#include "package/reader/drawing/support/drawing_elements.h"

namespace qo::reader {

const xml::XmlElement* first_element_by_qname(std::span<const xml::XmlNode> nodes,
                                              std::string_view qname) {
  for (const xml::XmlNode& node : nodes) {
    const xml::XmlElement* element = node.as_element();
    if (element && element->name == qname) return element;
  }
  return nullptr;
}

}  // namespace qo::reader
