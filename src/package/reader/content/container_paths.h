#pragma once
// Searches that find elements the way the body readers see them, without building any model:
// the source elements of a story's blocks, the rows of a table or cells of a row through their
// wrappers, and the first text-box shape or chart below a drawing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// An element with its path of element-child indices from the container searched.
struct LocatedElement {
  std::vector<std::uint32_t> path;
  const xml::XmlElement* element = nullptr;
};

// One entry per block the block walker makes of the container, in the same order.
std::vector<LocatedElement> collect_block_paths(const xml::XmlElement& container);

// Children named `local` (w:tr, w:tc) through w:customXml, w:smartTag and w:sdt/w:sdtContent.
std::vector<LocatedElement> find_elements_through_containers(const xml::XmlElement& container,
                                                             std::string_view local);

// The first wps:wsp, or element with local name chart, at most 64 levels below `element`.
const xml::XmlElement* find_wps_shape(const xml::XmlElement& element, std::uint32_t depth);
const xml::XmlElement* find_chart_element(const xml::XmlElement& element, std::uint32_t depth);
// The element itself or its first descendant whose name as written is exactly `qname`, at most 64
// levels below `element`.
const xml::XmlElement* find_descendant_by_qname(const xml::XmlElement& element,
                                                std::string_view qname, std::uint32_t depth);

}  // namespace qo::reader
