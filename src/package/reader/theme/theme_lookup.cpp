/*
 * Resolves scheme colour names and theme font references to stored text, with built-in values
 * behind them. Colours go from name to colour map to slot, then to the default scheme, then to
 * black. Font references are split into a font set and a slot name, and the slot is read from that
 * set's font. The slot table here also serves theme_reader, which writes through the mutable
 * overload.
 */
#include "package/reader/theme/theme_lookup.h"

#include "common/ascii.h"
#include "package/reader/theme/theme_defaults.h"

namespace qo::reader {
namespace {

// One template serves const and mutable schemes. Wrapping each result in Slot gives every return
// the same type, null included, as the deduced return type requires.
template <typename Scheme>
auto* slot_of(Scheme& scheme, std::string_view name) {
  using Slot = decltype(&scheme.dk1);
  if (name == "dk1" || name == "text1") return Slot{&scheme.dk1};
  if (name == "lt1" || name == "background1") return Slot{&scheme.lt1};
  if (name == "dk2" || name == "text2") return Slot{&scheme.dk2};
  if (name == "lt2" || name == "background2") return Slot{&scheme.lt2};
  if (name == "accent1") return Slot{&scheme.accent1};
  if (name == "accent2") return Slot{&scheme.accent2};
  if (name == "accent3") return Slot{&scheme.accent3};
  if (name == "accent4") return Slot{&scheme.accent4};
  if (name == "accent5") return Slot{&scheme.accent5};
  if (name == "accent6") return Slot{&scheme.accent6};
  if (name == "hlink") return Slot{&scheme.hlink};
  if (name == "folHlink") return Slot{&scheme.fol_hlink};
  return Slot{nullptr};
}

// The colour map is searched under the long names, so the short forms are translated first; other
// names pass through.
std::string_view colour_map_key(std::string_view name) {
  if (name == "tx1") return "text1";
  if (name == "tx2") return "text2";
  if (name == "bg1") return "background1";
  if (name == "bg2") return "background2";
  return name;
}

std::optional<std::string_view> colour_map_value(const model::OrderedStringMap& map,
                                                 std::string_view key) {
  for (const auto& [map_key, value] : map.entries()) {
    if (map_key == key) return value;
  }
  return std::nullopt;
}

struct FontChoice {
  bool major = false;
  // An owned copy, because the lower-cased text it is cut from is a temporary that ends with the
  // call.
  std::string slot_text;
  // True for the "mj-" and "mn-" forms, which alone fall back to latin when their slot is empty.
  bool prefixed = false;
};

// Expects lower-case text without the leading "+". "mj-ea" gives major and "ea", "minoreastasia"
// gives minor and "eastasia", and text of neither form counts as minor with the whole text as its
// slot name.
FontChoice choose_font(std::string_view text) {
  if (text.find('-') == 2) {
    const std::string_view set = text.substr(0, 2);
    if (set == "mj" || set == "mn") return {set == "mj", std::string(text.substr(3)), true};
  }
  if (text.size() >= 5 && text.starts_with("major")) return {true, std::string(text.substr(5)), false};
  if (text.size() >= 5 && text.starts_with("minor")) return {false, std::string(text.substr(5)), false};
  return {false, std::string(text), false};
}

ThemeFontSlot slot_for(std::string_view slot_text) {
  if (slot_text == "ea" || slot_text == "eastasia") return ThemeFontSlot::EastAsian;
  if (slot_text == "cs" || slot_text == "bidi") return ThemeFontSlot::ComplexScript;
  // Every other name means latin, such as "lt", "hansi" or an empty one.
  return ThemeFontSlot::Latin;
}

}  // namespace

const std::string* theme_color_slot(const model::ThemeColorScheme& scheme, std::string_view name) {
  return slot_of(scheme, name);
}

std::string* theme_color_slot(model::ThemeColorScheme& scheme, std::string_view name) {
  return slot_of(scheme, name);
}

std::string scheme_color(const model::Theme* theme, std::string_view name) {
  if (theme) {
    const auto mapped = colour_map_value(theme->color_map, colour_map_key(name));
    // With "tx1" mapped to "dk1", the theme's dk1 is read. A name without a map entry is looked up
    // as it stands.
    const std::string_view lookup = mapped ? *mapped : name;
    if (const std::string* slot = theme_color_slot(theme->color_scheme, lookup)) return *slot;
  }
  const model::ThemeColorScheme defaults = default_theme_colors();
  // Reached without a theme or when the looked-up name has no slot. The default is found by the
  // original name, not the mapped one.
  if (const std::string* slot = theme_color_slot(defaults, name)) return *slot;
  return "000000";
}

std::string theme_font_slot(const model::ThemeFonts* font, ThemeFontSlot slot,
                            std::string_view default_family) {
  if (!font) return std::string(default_family);
  switch (slot) {
    case ThemeFontSlot::EastAsian:
      // May be empty; the caller decides whether latin should stand in.
      return font->ea;
    case ThemeFontSlot::ComplexScript:
      return font->cs;
    case ThemeFontSlot::Latin:
      break;
  }
  return font->latin.empty() ? std::string(default_family) : font->latin;
}

std::string resolve_theme_font(const model::Theme* theme,
                               std::optional<std::string_view> reference) {
  if (!reference) return "Calibri";
  std::string_view text = *reference;
  while (text.starts_with('+')) text.remove_prefix(1);
  // Lower-casing lets choose_font and slot_for compare against one spelling, so "minorEastAsia"
  // matches "eastasia".
  const FontChoice choice = choose_font(ascii_lower(text));
  const model::ThemeFonts* font = nullptr;
  if (theme) font = choice.major ? &theme->font_scheme.major_font : &theme->font_scheme.minor_font;
  const std::string_view default_family = choice.major ? "Calibri Light" : "Calibri";
  std::string family = theme_font_slot(font, slot_for(choice.slot_text), default_family);
  // With an empty ea, "+mj-ea" gives the major latin name, while "majorEastAsia" returns the empty
  // name.
  if (family.empty() && choice.prefixed) {
    family = theme_font_slot(font, ThemeFontSlot::Latin, default_family);
  }
  return family;
}

}  // namespace qo::reader
