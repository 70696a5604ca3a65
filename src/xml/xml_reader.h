#pragma once
// The guarded reader through which every XML part is read into an element tree. It refuses DTDs
// and entities other than the five predefined ones, charges the open's budget, numbers the w:p
// elements of the part and carries namespace declarations onto picture and object elements.
#include <expected>
#include <string_view>
#include <vector>

#include "xml/xml_limits.h"
#include "xml/xml_node.h"

namespace qo::xml {

using XmlParseResult = std::expected<std::vector<XmlNode>, XmlError>;

// Repairs stray ampersands, then parses. The result is empty or holds the root element.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget);

// Parses the bytes as they are.
XmlParseResult parse_xml_tree(std::string_view bytes, std::string_view part, XmlBudget& budget);

}  // namespace qo::xml
