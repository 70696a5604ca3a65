#include "parse/reader/theme_reader.h"

namespace qo::reader {

// Stand-in until the theme part is read: the theme of a package without one.
std::expected<model::Theme, xml::DocxParseError> read_theme_part(
    const PackageEntryTable&, const std::optional<model::ThemeFontLanguages>&, xml::ParseBudget&) {
  model::Theme theme;
  theme.name = "Office Theme";
  theme.color_scheme = {"000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31",
                        "A5A5A5", "FFC000", "5B9BD5", "70AD47", "0563C1", "954F72"};
  theme.font_scheme.major_font.latin = "Calibri Light";
  theme.font_scheme.minor_font.latin = "Calibri";
  return theme;
}

}  // namespace qo::reader
