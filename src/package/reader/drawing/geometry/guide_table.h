#pragma once
// Guides of DrawingML geometry: named values a shape's outline is written in terms of. The
// built-in names describe the box; `gd` elements of an avLst or gdLst add formulas over them.
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "xml/xml_node.h"

namespace qo::reader {

// Guide name (exact, white space and prefix included) → value; every value finite and at most
// 1e9 in magnitude.
using GuideTable = std::map<std::string, double, std::less<>>;

// The 61 built-in names for a box of the given size; a size that is not greater than 0 (or not a
// number) counts as 1.
GuideTable build_guide_table(double width, double height);

// An operand or coordinate: a number up to 1e9 in magnitude (blank text is 0), else the text as
// written looked up as a guide name.
std::optional<double> resolve_guide_value(std::string_view text, const GuideTable& table);

// Evaluates the `gd` children of the first child named `list_name` (by local name) into the table.
// Guides may refer to guides written after them; what cannot be resolved is left out.
void evaluate_guide_list(std::span<const xml::XmlNode> children, std::string_view list_name,
                         GuideTable& table);

}  // namespace qo::reader
