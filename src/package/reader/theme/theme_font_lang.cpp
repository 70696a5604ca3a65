/*
 * Maps the settings' language tags to script codes and uses them to fill gaps in a theme's fonts.
 * The East Asian and the complex-script language are resolved once, then each code is looked up in
 * the major and the minor font's own typeface list. It has to run after the theme is read, since
 * an empty slot is what marks a typeface as not given.
 */
#include "package/reader/theme/theme_font_lang.h"

#include <string>

#include "common/ascii.h"

namespace qo::reader {
namespace {

// Compares whole parts between dashes, so "zh-hant-hk" matches by its last part. The tag must
// already be lower case.
bool has_traditional_region(std::string_view tag) {
  while (true) {
    const std::size_t dash = tag.find('-');
    const std::string_view part = tag.substr(0, dash);
    if (part == "tw" || part == "hk" || part == "mo") return true;
    if (dash == std::string_view::npos) return false;
    tag.remove_prefix(dash + 1);
  }
}

std::optional<std::string> typeface_for(const model::ThemeFonts& font, std::string_view script) {
  for (const auto& [key, typeface] : font.fonts.entries()) {
    if (key == script) return typeface;
  }
  return std::nullopt;
}

void fill_slot(std::string& slot, const model::ThemeFonts& font,
               std::optional<std::string_view> script) {
  // An unknown script or a script without an entry leaves the slot empty.
  if (!script || !slot.empty()) return;
  if (auto typeface = typeface_for(font, *script)) slot = std::move(*typeface);
}

}  // namespace

std::optional<std::string_view> east_asian_script(std::string_view language) {
  // The lower-case copy is local; the views returned are to literals and so outlive it.
  const std::string tag = ascii_lower(language);
  if (tag.size() < 2) return std::nullopt;
  const std::string_view start = std::string_view(tag).substr(0, 2);
  if (start == "ja") return "Jpan";
  if (start == "ko") return "Hang";
  if (start != "zh") return std::nullopt;
  // "zh-Hant-CN" is traditional by its script and "zh-TW" by its region; plain "zh" and "zh-CN"
  // fall through to "Hans".
  if (tag.find("hant") != std::string::npos || has_traditional_region(tag)) return "Hant";
  return "Hans";
}

std::optional<std::string_view> complex_script(std::string_view language) {
  const std::string tag = ascii_lower(language);
  if (tag.size() < 2) return std::nullopt;
  const std::string_view start = std::string_view(tag).substr(0, 2);
  if (start == "ar") return "Arab";
  if (start == "he" || start == "iw") return "Hebr";
  if (start == "th") return "Thai";
  if (start == "hi" || start == "mr" || start == "ne") return "Deva";
  return std::nullopt;
}

void apply_theme_font_lang(model::Theme& theme,
                           const std::optional<model::ThemeFontLanguages>& languages) {
  if (!languages) return;
  std::optional<std::string_view> east_asian;
  std::optional<std::string_view> complex;
  if (languages->east_asia) east_asian = east_asian_script(*languages->east_asia);
  if (languages->bidi) complex = complex_script(*languages->bidi);
  for (model::ThemeFonts* font : {&theme.font_scheme.major_font, &theme.font_scheme.minor_font}) {
    fill_slot(font->ea, *font, east_asian);
    fill_slot(font->cs, *font, complex);
  }
}

}  // namespace qo::reader
