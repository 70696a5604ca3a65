/*
 * Scans the nodes in order for an element; the pointer returned leads into the caller's tree.
 */
#include "package/reader/parts/xml_root.h"

namespace qo::reader {

const xml::XmlElement* root_element(std::span<const xml::XmlNode> nodes) {
  for (const xml::XmlNode& node : nodes) {
    if (const xml::XmlElement* element = node.as_element()) return element;
  }
  return nullptr;
}

}  // namespace qo::reader
