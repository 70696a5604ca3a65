#pragma once
// The font table part and the font table's relationships part.
#include <expected>
#include <optional>
#include <string>

#include "model/font_table.h"
#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"

namespace qo::reader {

// Empty for a missing, blank or non-text part; a malformed part fails naming
// "word/fontTable.xml".
std::expected<model::FontTable, package::DocxParseError> load_font_table(
    const PackageEntryTable& entries, package::ParseBudget& budget);

// The text of "word/_rels/fontTable.xml.rels" when it exists and is text; never parsed.
std::optional<std::string> font_table_relationships_xml(const PackageEntryTable& entries);

}  // namespace qo::reader
