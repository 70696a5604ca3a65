#pragma once
// The attributes of a story's root element that raw content may rely on: everything but the
// standard namespace declarations.
#include <span>
#include <string_view>
#include <vector>

#include "model/raw_attribute.h"
#include "xml/xml_node.h"

namespace qo::reader {

// False for "xmlns" and for "xmlns:" with one of the standard prefixes, true for any other name.
bool is_custom_namespace_declaration(std::string_view attribute_name);

std::vector<model::RawAttribute> collect_custom_root_bindings(
    std::span<const xml::XmlAttribute> attributes);

}  // namespace qo::reader
