#pragma once
// Completing a theme's East Asian and complex-script typefaces from the per-script typefaces
// that the settings' theme font languages select.
#include <optional>
#include <string_view>

#include "model/settings.h"
#include "model/theme.h"

namespace qo::reader {

// The script code a language tag selects: "Jpan", "Hang", "Hans", "Hant" for East Asian tags.
std::optional<std::string_view> east_asian_script(std::string_view language);
// "Arab", "Hebr", "Thai" or "Deva" for complex-script tags.
std::optional<std::string_view> complex_script(std::string_view language);

// Fills an empty `ea` or `cs` of both fonts from the selected script's typeface; never replaces
// a typeface given by the part.
void apply_theme_font_lang(model::Theme& theme,
                           const std::optional<model::ThemeFontLanguages>& languages);

}  // namespace qo::reader
