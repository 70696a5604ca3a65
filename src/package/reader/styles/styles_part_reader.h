#pragma once
// The w:style elements of the styles part, read and resolved along their w:basedOn chains, so
// that every definition carries what it inherits.
#include <expected>
#include <span>
#include <string_view>

#include "model/theme.h"
#include "package/reader/styles/style_table.h"
#include "package/parse_budget.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `children` are those of the w:styles root. Each w:style and each w:tblStylePr charges one leaf
// value; a chain deeper than the nesting limit fails the read with "nestingDepth".
std::expected<StyleTable, package::DocxParseError> read_styles_part(
    std::span<const xml::XmlNode> children, const model::Theme* theme, std::string_view part_name,
    package::ParseBudget& budget);

}  // namespace qo::reader
