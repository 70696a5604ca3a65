#include "parse/reader/font_table_step.h"

namespace qo::reader {

// Stand-ins until the font table step is built: a package without fonts.
std::expected<model::FontTable, xml::DocxParseError> load_font_table(const PackageEntryTable&,
                                                                     xml::ParseBudget&) {
  return model::FontTable{};
}

std::vector<std::pair<std::string, std::string>> collect_parts_as_base64(
    std::span<const PackageEntry>, bool (*)(std::string_view)) {
  return {};
}

std::optional<std::string> font_table_relationships_xml(const PackageEntryTable&) {
  return std::nullopt;
}

}  // namespace qo::reader
