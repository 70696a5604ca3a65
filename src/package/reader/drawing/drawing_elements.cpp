/*
 * Linear searches through one level of sibling nodes, skipping those that are not elements and
 * giving null when nothing matches.
 */
#include "package/reader/drawing/drawing_elements.h"

#include "xml/xml_names.h"

namespace qo::reader {

// Compares the whole name, prefix included, so "a:pt" does not match "b:pt"; the search by local
// name accepts both.
const xml::XmlElement* first_element_by_qname(std::span<const xml::XmlNode> nodes,
                                              std::string_view qname) {
  for (const xml::XmlNode& node : nodes) {
    const xml::XmlElement* element = node.as_element();
    if (element && element->name == qname) return element;
  }
  return nullptr;
}

const xml::XmlElement* first_element_by_local_name(std::span<const xml::XmlNode> nodes,
                                                   std::string_view local) {
  for (const xml::XmlNode& node : nodes) {
    const xml::XmlElement* element = node.as_element();
    if (element && xml::local_name(element->name) == local) return element;
  }
  return nullptr;
}

}  // namespace qo::reader
