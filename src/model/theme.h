#pragma once
// The theme part (or the default theme) as carried by the package record.
#include <string>

#include "model/theme_fonts.h"

namespace qo::model {

struct ThemeColorScheme {
  std::string dk1, lt1, dk2, lt2;
  std::string accent1, accent2, accent3, accent4, accent5, accent6;
  std::string hlink, fol_hlink;

  friend bool operator==(const ThemeColorScheme&, const ThemeColorScheme&) = default;
};

struct ThemeFontScheme {
  ThemeFonts major_font;
  ThemeFonts minor_font;

  friend bool operator==(const ThemeFontScheme&, const ThemeFontScheme&) = default;
};

struct Theme {
  std::string name;
  ThemeColorScheme color_scheme;
  ThemeFontScheme font_scheme;
  OrderedStringMap color_map;

  friend bool operator==(const Theme&, const Theme&) = default;
};

}  // namespace qo::model
