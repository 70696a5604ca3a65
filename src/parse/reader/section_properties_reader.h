#pragma once
// Reading one w:sectPr into section properties.
#include <optional>
#include <vector>

#include "parse/model/section_properties.h"
#include "xml/xml_node.h"

namespace qo::reader {

// From the children of the w:sectPr element.
std::optional<model::SectionProperties> read_section_properties(
    const std::vector<xml::XmlNode>& children);

}  // namespace qo::reader
