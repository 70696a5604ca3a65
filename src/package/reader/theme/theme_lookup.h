#pragma once
// What a scheme colour name and a theme font reference stand for in a document's theme, with
// the built-in defaults behind both. Neither lookup fails.
#include <optional>
#include <string>
#include <string_view>

#include "model/theme.h"

namespace qo::reader {

// The slot named (dk1/text1, lt1/background1, dk2/text2, lt2/background2, accent1-6, hlink,
// folHlink; exact case), or none.
const std::string* theme_color_slot(const model::ThemeColorScheme& scheme, std::string_view name);
std::string* theme_color_slot(model::ThemeColorScheme& scheme, std::string_view name);

// The theme's colour for the name (through its colour map), else the default colour, else
// "000000". Digits as stored, without "#".
std::string scheme_color(const model::Theme* theme, std::string_view name);

enum class ThemeFontSlot { Latin, EastAsian, ComplexScript };

// One slot of a theme font: latin falls back to the default family when empty; the East Asian
// and complex-script names come back as stored. Without a font, the default family.
std::string theme_font_slot(const model::ThemeFonts* font, ThemeFontSlot slot,
                            std::string_view default_family);

// The family a theme font reference ("+mj-lt", "minorEastAsia", ...) names. No reference gives
// "Calibri"; a "+mj-"/"+mn-" reference with an empty East Asian or complex-script name falls
// back to the set's latin name.
std::string resolve_theme_font(const model::Theme* theme, std::optional<std::string_view> reference);

}  // namespace qo::reader
