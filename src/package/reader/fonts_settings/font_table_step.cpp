/*
 * Loads the font table from a package's entries, and separately hands out the raw text of its
 * relationships part. An absent, blank or non-text font table gives an empty table, while a parse
 * failure is returned to the caller as an error. The relationships text is copied out of the
 * entry, so it doesn't depend on the entry table's lifetime.
 */
#include "package/reader/fonts_settings/font_table_step.h"

#include <string_view>

#include "package/reader/fonts_settings/font_table_reader.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kFontTablePart = "word/fontTable.xml";

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

}  // namespace

std::expected<model::FontTable, package::DocxParseError> load_font_table(
    const PackageEntryTable& entries, package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, kFontTablePart);
  if (entry == nullptr) return model::FontTable{};
  if (is_blank(entry_text(*entry))) return model::FontTable{};
  auto nodes = parse_text_part(*entry, kFontTablePart, budget);
  if (!nodes) return model::FontTable{};
  // The outer result was tested above; this tests the parse inside it, whose error is moved out
  // instead of giving an empty table.
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  return model::FontTable{read_font_table(root_element(**nodes))};
}

std::optional<std::string> font_table_relationships_xml(const PackageEntryTable& entries) {
  const PackageEntry* entry = find_package_entry(entries, "word/_rels/fontTable.xml.rels");
  if (entry == nullptr || !is_text_part(entry->bytes)) return std::nullopt;
  return std::string(entry_text(*entry));
}

}  // namespace qo::reader
