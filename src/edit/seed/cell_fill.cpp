/*
 * Turns a cell's shading fill into one colour text by one of two routes. When the fill names a
 * theme colour and a theme is given, the name goes through the alias table to a scheme entry,
 * whose text is brought to six characters, split into three channels, tinted or shaded, and
 * printed again. Otherwise the fill's own rgb text is returned with its leading hashes removed and
 * its ASCII letters upper-cased. A missing fill, a truthy `auto` or, on the second route, an
 * absent or "auto" rgb gives nullopt.
 */
#include "edit/seed/cell_fill.h"

#include <array>
#include <cstdint>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Value;

struct Alias {
  std::string_view text;
  std::string_view scheme;
};

// Matching is exact, so "Accent1" finds nothing. The declared size must equal the number of rows:
// a larger one would leave blank entries, which an empty theme colour name would match.
constexpr std::array<Alias, 26> kAliases = {{
    {"dk1", "dk1"}, {"tx1", "dk1"}, {"text1", "dk1"}, {"dark1", "dk1"},
    {"lt1", "lt1"}, {"bg1", "lt1"}, {"background1", "lt1"}, {"light1", "lt1"},
    {"dk2", "dk2"}, {"tx2", "dk2"}, {"text2", "dk2"}, {"dark2", "dk2"},
    {"lt2", "lt2"}, {"bg2", "lt2"}, {"background2", "lt2"}, {"light2", "lt2"},
    {"accent1", "accent1"}, {"accent2", "accent2"}, {"accent3", "accent3"},
    {"accent4", "accent4"}, {"accent5", "accent5"}, {"accent6", "accent6"},
    {"hlink", "hlink"}, {"hyperlink", "hlink"},
    {"folHlink", "folHlink"}, {"followedHyperlink", "folHlink"},
}};

std::string_view without_leading_hashes(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return text;
}

// Six characters: leading "#" removed, zeros put in front, cut after six bytes.
std::string normalized_color(std::string_view text) {
  text = without_leading_hashes(text);
  std::string out;
  // "F0" becomes "0000F0", and "A1B2C3D4" keeps its first six, "A1B2C3". The fixed offsets in
  // theme_route rely on getting exactly six bytes.
  if (text.size() < 6) out.assign(6 - text.size(), '0');
  out += text.substr(0, 6 - out.size());
  return out;
}

// A channel pair as an unsigned hexadecimal number; 0 when it does not read (bytes outside
// ASCII included).
std::uint32_t channel(std::string_view pair) {
  const auto value = json::parse_hex_u32(pair);
  return value ? *value : 0;
}

std::string packed_text(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(6, '0');
  // Fills from the last digit back, four bits at a time: 0x1F3864 writes 4, 6, 8, 3, F and then 1.
  for (int i = 5; i >= 0; --i, rgb >>= 4) out[static_cast<std::size_t>(i)] = kDigits[rgb & 0xF];
  return out;
}

std::string theme_route(const Value& fill, std::string_view theme_color, const Value& theme) {
  std::optional<std::string> text;
  // A known name without scheme text falls back to the fill's rgb, as an unknown name does at
  // once; with neither, the colour is black.
  if (const auto scheme = canonical_scheme_name(theme_color)) {
    const Value* colors = theme.find("colorScheme");
    const Value* found = colors != nullptr && colors->is_object() ? string_member(colors, *scheme) : nullptr;
    text = scheme_text_or_fill_rgb(found != nullptr ? std::optional(found->as_string()) : std::nullopt, fill);
  } else if (const Value* rgb = string_member(&fill, "rgb")) {
    text = std::string(rgb->as_string());
  }
  const std::string color = normalized_color(text.value_or("000000"));
  std::uint32_t rgb = channel(std::string_view(color).substr(0, 2)) << 16 |
                      channel(std::string_view(color).substr(2, 2)) << 8 | channel(std::string_view(color).substr(4, 2));
  // Tint wins when both are given; the shade is read only when there is no tint text.
  if (const Value* tint = string_member(&fill, "themeTint"))
    rgb = tint_rgb(rgb, parse_theme_factor(tint->as_string()));
  else if (const Value* shade = string_member(&fill, "themeShade"))
    rgb = shade_rgb(rgb, parse_theme_factor(shade->as_string()));
  return packed_text(rgb);
}

}  // namespace

std::optional<std::string_view> canonical_scheme_name(std::string_view theme_color) {
  for (const Alias& alias : kAliases)
    if (alias.text == theme_color) return alias.scheme;
  return std::nullopt;
}

// Scheme text wins even when it is empty; only an absent one lets the fill's rgb through.
std::optional<std::string> scheme_text_or_fill_rgb(std::optional<std::string_view> scheme_text, const Value& fill) {
  if (scheme_text) return std::string(*scheme_text);
  if (const Value* rgb = string_member(&fill, "rgb")) return std::string(rgb->as_string());
  return std::nullopt;
}

double parse_theme_factor(std::string_view text) {
  // `value` can reach at most 255 * 16 + 15 = 4095 before it stops growing, so no digit run,
  // however long, wraps round to a small number.
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (const char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) break;
    ++digits;
    // Saturates: once past 255 the run can only stay past it.
    if (value <= 255) value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  // "80" gives 128 / 255, about 0.502, and "7Fzz" stops at the z and gives 127 / 255. "100" reads
  // as 256 and so gives 1.0, while "00" is a real 0.
  if (digits == 0 || value > 255) return 1.0;
  return value / 255.0;
}

std::optional<std::string> resolve_cell_fill(const Value* cell_formatting, const Value* theme) {
  if (cell_formatting == nullptr) return std::nullopt;
  const Value* shading = cell_formatting->find("shading");
  const Value* fill = shading != nullptr ? shading->find("fill") : nullptr;
  if (fill == nullptr || !fill->is_object()) return std::nullopt;
  if (const Value* automatic = fill->find("auto"); automatic != nullptr && json::json_truthy(*automatic)) return std::nullopt;
  // Without a theme, a fill that names a theme colour is still read through its rgb text.
  const Value* theme_color = string_member(fill, "themeColor");
  if (theme_color != nullptr && theme != nullptr) return theme_route(*fill, theme_color->as_string(), *theme);
  const Value* rgb = string_member(fill, "rgb");
  if (rgb == nullptr || rgb->as_string() == "auto") return std::nullopt;
  std::string text(without_leading_hashes(rgb->as_string()));
  for (char& c : text) c = ascii_upper_byte(c);
  return text;
}

}  // namespace qo::seed
