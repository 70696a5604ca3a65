/*
 * Builds the built-in theme from constants, returning a fresh value on each call, so a caller may
 * overwrite its copy freely. The theme takes its colours from default_theme_colors, which keeps
 * both in step; colours are six digits without "#".
 */
#include "package/reader/theme/theme_defaults.h"

namespace qo::reader {

model::ThemeColorScheme default_theme_colors() {
  model::ThemeColorScheme colors;
  colors.dk1 = "000000";
  colors.lt1 = "FFFFFF";
  colors.dk2 = "44546A";
  colors.lt2 = "E7E6E6";
  colors.accent1 = "4472C4";
  colors.accent2 = "ED7D31";
  colors.accent3 = "A5A5A5";
  colors.accent4 = "FFC000";
  colors.accent5 = "5B9BD5";
  colors.accent6 = "70AD47";
  colors.hlink = "0563C1";
  colors.fol_hlink = "954F72";
  return colors;
}

model::Theme default_theme() {
  model::Theme theme;
  theme.name = "Office Theme";
  theme.color_scheme = default_theme_colors();
  theme.font_scheme.major_font.latin = "Calibri Light";
  theme.font_scheme.minor_font.latin = "Calibri";
  return theme;
}

}  // namespace qo::reader
