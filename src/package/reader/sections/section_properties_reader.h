#pragma once
// Reading one w:sectPr into section properties.
#include <span>
#include <string_view>
#include <vector>

#include "model/section_properties.h"
#include "xml/xml_node.h"

namespace qo::reader {

// From the children of the w:sectPr element; measures become whole twips. Never fails.
model::SectionProperties read_section_properties(std::span<const xml::XmlNode> children);

// Every child named `local` (w:headerReference or w:footerReference) in document order.
std::vector<model::StoryReference> collect_story_references(
    std::span<const xml::XmlNode> children, std::string_view local);

}  // namespace qo::reader
