#pragma once
// The font table part, the embedded font files and the font table's relationships part.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/model/font_table.h"
#include "parse/reader/package_entries.h"
#include "xml/parse_budget.h"

namespace qo::reader {

std::expected<model::FontTable, xml::DocxParseError> load_font_table(
    const PackageEntryTable& entries, xml::ParseBudget& budget);

// (stored name, Base64 of the bytes) of every entry whose stored name passes the filter.
std::vector<std::pair<std::string, std::string>> collect_parts_as_base64(
    std::span<const PackageEntry> entries, bool (*filter)(std::string_view name));

// The text of "word/_rels/fontTable.xml.rels" when it exists and is text.
std::optional<std::string> font_table_relationships_xml(const PackageEntryTable& entries);

}  // namespace qo::reader
