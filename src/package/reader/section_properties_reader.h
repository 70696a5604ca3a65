#pragma once
// Reading one w:sectPr into section properties.
#include <span>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/section_properties.h"
#include "xml/xml_node.h"

namespace qo::reader {

// From the children of the w:sectPr element; measures become whole twips. Never fails.
model::SectionProperties read_section_properties(std::span<const xml::XmlNode> children);

// The w:val of the first child named `local` when it equals one of `allowed` exactly.
std::optional<std::string> child_val_if_listed(std::span<const xml::XmlNode> children,
                                               std::string_view local,
                                               std::initializer_list<std::string_view> allowed);

// Every child named `local` (w:headerReference or w:footerReference) in document order.
std::vector<model::StoryReference> collect_story_references(
    std::span<const xml::XmlNode> children, std::string_view local);

}  // namespace qo::reader
