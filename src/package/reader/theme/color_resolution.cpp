/*
 * Turns a stored colour into display form in a fixed chain: pick the source digits, parse them
 * into three channels, apply shade and tint in RGB, then lightness and saturation in HSL, and
 * format. The steps share one Channels array of whole numbers from 0 to 255, held as doubles and
 * changed in place. A missing or unparsable base colour ends the chain with no result, while an
 * unusable modifier is skipped and the colour goes on without it.
 */
#include "package/reader/theme/color_resolution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/ascii.h"
#include "package/reader/theme/theme_defaults.h"
#include "package/reader/theme/theme_lookup.h"

namespace qo::reader {
namespace {

using Channels = std::array<double, 3>;

// Unsigned parse: an optional "+", then one or more hexadecimal digits of either case.
std::optional<std::uint64_t> parse_unsigned_hex(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return value;
}

// An explicit rgb wins over a theme colour, and an empty one gives no colour at all instead of
// falling through to the theme name. An unknown theme name gives black.
std::optional<std::string> source_hex(const model::ColorValue& color) {
  if (color.rgb) {
    if (color.rgb->empty()) return std::nullopt;
    return *color.rgb;
  }
  if (!color.theme_color) return std::nullopt;
  const model::ThemeColorScheme defaults = default_theme_colors();
  const std::string* slot = theme_color_slot(defaults, *color.theme_color);
  // The slot points into the local defaults, so its text is copied out before they are destroyed.
  return slot ? *slot : std::string("000000");
}

std::optional<Channels> parse_channels(std::string_view hex) {
  if (hex.starts_with('#')) hex.remove_prefix(1);
  if (hex.size() != 6) return std::nullopt;
  const auto value = parse_unsigned_hex(hex);
  if (!value) return std::nullopt;
  return Channels{static_cast<double>((*value >> 16) & 0xFF),
                  static_cast<double>((*value >> 8) & 0xFF), static_cast<double>(*value & 0xFF)};
}

double clamp_byte(double value) { return std::clamp(std::round(value), 0.0, 255.0); }

// A factor that does not parse leaves the channels alone. When both are given, tint works on the
// shaded and already rounded result.
void apply_shade_and_tint(const model::ColorValue& color, Channels& rgb) {
  if (color.theme_shade) {
    if (const auto f = parse_theme_factor(*color.theme_shade)) {
      // Shade scales towards black: "BF" is 191/255, so 4472C4 (68, 114, 196) becomes 51, 85, 147.
      for (double& c : rgb) c = clamp_byte(c * *f);
    }
  }
  if (color.theme_tint) {
    if (const auto f = parse_theme_factor(*color.theme_tint)) {
      // Tint mixes with white: "99" is 0.6, so a channel of 68 becomes 40.8 + 102, rounded to 143.
      for (double& c : rgb) c = clamp_byte(c * *f + (1 - *f) * 255);
    }
  }
}

struct Hsl {
  double h = 0, s = 0, l = 0;
};

Hsl to_hsl(const Channels& rgb) {
  const double r = rgb[0] / 255, g = rgb[1] / 255, b = rgb[2] / 255;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  Hsl hsl;
  hsl.l = (max + min) / 2;
  const double d = max - min;
  // Greys leave here with zero hue and saturation. This also keeps the divisions below from
  // dividing by zero, as lightness 0 or 1 implies equal channels.
  if (d <= std::numeric_limits<double>::epsilon()) return hsl;
  hsl.s = std::clamp(d / (1 - std::fabs(2 * hsl.l - 1)), 0.0, 1.0);
  if (max == r) {
    double sector = std::fmod((g - b) / d, 6.0);
    // With red largest and blue above green the sector is negative; adding 6 brings the hue back
    // into 0 to 360.
    if (sector < 0) sector += 6;
    hsl.h = 60 * sector;
  } else if (max == g) {
    hsl.h = 60 * ((b - r) / d + 2);
  } else {
    hsl.h = 60 * ((r - g) / d + 4);
  }
  return hsl;
}

Channels from_hsl(const Hsl& hsl) {
  const double c = (1 - std::fabs(2 * hsl.l - 1)) * hsl.s;
  double hue = std::fmod(hsl.h, 360.0);
  if (hue < 0) hue += 360;
  const double h = hue / 60;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  // The parts hold only the spread between channels; adding m to each lifts them to the wanted
  // lightness.
  const double m = hsl.l - c / 2;
  Channels parts;
  switch (static_cast<int>(std::trunc(h))) {
    case 0: parts = {c, x, 0}; break;
    case 1: parts = {x, c, 0}; break;
    case 2: parts = {0, c, x}; break;
    case 3: parts = {0, x, c}; break;
    case 4: parts = {x, 0, c}; break;
    default: parts = {c, 0, x}; break;
  }
  for (double& value : parts) value = std::round(std::clamp(value + m, 0.0, 1.0) * 255);
  return parts;
}

// Zero counts as usable and scales to nothing; negative and non-finite values are treated as
// absent.
std::optional<double> usable_modulation(const std::optional<double>& value) {
  if (value && std::isfinite(*value) && *value >= 0) return value;
  return std::nullopt;
}

void apply_lightness_and_saturation(const model::ColorValue& color, Channels& rgb) {
  const auto lum_mod = usable_modulation(color.luminance_modulation);
  const auto sat_mod = usable_modulation(color.saturation_modulation);
  std::optional<double> lum_off;
  if (color.luminance_offset && std::isfinite(*color.luminance_offset) &&
      *color.luminance_offset != 0) {
    lum_off = color.luminance_offset;
  }
  // Without a modifier the channels skip the trip through HSL and its rounding.
  if (!lum_mod && !sat_mod && !lum_off) return;
  Hsl hsl = to_hsl(rgb);
  if (lum_mod) hsl.l = std::clamp(hsl.l * *lum_mod, 0.0, 1.0);
  if (sat_mod) hsl.s = std::clamp(hsl.s * *sat_mod, 0.0, 1.0);
  // The offset must follow the modulation: lightness 0.5 with modulation 0.4 and offset 0.6 gives
  // 0.8, whereas adding first would clamp to 1 and end at 0.4.
  if (lum_off) hsl.l = std::clamp(hsl.l + *lum_off, 0.0, 1.0);
  rgb = from_hsl(hsl);
}

std::string format_rgb(const Channels& rgb) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (double channel : rgb) {
    // The digit lookup needs a whole channel within 0 to 255, which parsing, clamp_byte and
    // from_hsl all deliver.
    const int byte = static_cast<int>(channel);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
  return out;
}

}  // namespace

std::optional<double> parse_theme_factor(std::string_view text) {
  const auto value = parse_unsigned_hex(text);
  if (!value || *value > 255) return std::nullopt;
  return static_cast<double>(*value) / 255;
}

std::optional<std::string> resolve_color_rgb(const std::optional<model::ColorValue>& color) {
  if (!color) return std::nullopt;
  const auto hex = source_hex(*color);
  if (!hex) return std::nullopt;
  auto rgb = parse_channels(*hex);
  if (!rgb) return std::nullopt;
  apply_shade_and_tint(*color, *rgb);
  apply_lightness_and_saturation(*color, *rgb);
  return format_rgb(*rgb);
}

}  // namespace qo::reader
