#pragma once
// The theme part (word/theme/theme1.xml); every open ends with a theme.
#include <expected>
#include <optional>

#include "parse/model/settings.h"
#include "parse/model/theme.h"
#include "parse/reader/package_entries.h"
#include "xml/parse_budget.h"

namespace qo::reader {

std::expected<model::Theme, xml::DocxParseError> read_theme_part(
    const PackageEntryTable& entries, const std::optional<model::ThemeFontLanguages>& font_lang,
    xml::ParseBudget& budget);

}  // namespace qo::reader
