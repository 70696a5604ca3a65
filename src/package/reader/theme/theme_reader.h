#pragma once
// The theme part (word/theme/theme1.xml); every open ends with a theme.
#include <expected>
#include <optional>
#include <span>

#include "model/settings.h"
#include "model/theme.h"
#include "package/reader/parts/package_entries.h"
#include "package/parse_budget.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The default theme for a missing, blank or non-text part; the theme's East Asian and
// complex-script typefaces completed from the font languages either way.
std::expected<model::Theme, package::DocxParseError> read_theme_part(
    const PackageEntryTable& entries, const std::optional<model::ThemeFontLanguages>& font_lang,
    package::ParseBudget& budget);

// One font of a font scheme (the children of a:majorFont or a:minorFont).
model::ThemeFonts read_theme_font_scheme(std::span<const xml::XmlNode> children);

}  // namespace qo::reader
