/*
 * Pins how a colour value becomes "#RRGGBB" text or nothing, how a tint or shade text becomes a
 * factor from 0 to 1, and how attribute texts become a colour value. Small builders make a colour
 * with a single source, and the with_ helpers take a colour by value and return it changed, so
 * modifiers can be nested inside a table row. The tables then run each row through the function
 * under test and print its label or text on failure.
 */
#include "package/reader/theme/color_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "package/reader/properties/color_attrs.h"

namespace {

using qo::model::ColorValue;
using qo::reader::resolve_color_rgb;
using Hex = std::optional<std::string>;

ColorValue rgb(std::string value) {
  ColorValue color;
  color.rgb = std::move(value);
  return color;
}

ColorValue color_resolution_theme(std::string name) {
  ColorValue color;
  color.theme_color = std::move(name);
  return color;
}

ColorValue with_shade(ColorValue color, std::string shade) {
  color.theme_shade = std::move(shade);
  return color;
}

ColorValue with_tint(ColorValue color, std::string tint) {
  color.theme_tint = std::move(tint);
  return color;
}

// A nullopt leaves a modifier unset, which is not the same input as 0. An offset is added to the
// lightness: grey 808080 has 128/255 = 0.502, plus 0.1 gives 0.602, and times 255 that rounds to
// 154, or 9A. Doubling its saturation changes nothing, because that is 0. With saturation 0,
// FF0000 keeps its lightness of 0.5 and becomes 808080.
ColorValue with_hsl(ColorValue color, std::optional<double> lum_mod, std::optional<double> lum_off,
                    std::optional<double> sat_mod) {
  color.luminance_modulation = lum_mod;
  color.luminance_offset = lum_off;
  color.saturation_modulation = sat_mod;
  return color;
}

TEST(ResolveColorRgb, GivesUpperCaseHexOrNone) {
  ColorValue rgb_wins = rgb("zzz");
  // A usable theme colour beside a bad rgb text: the resolver must give nothing and not fall back
  // to accent1.
  rgb_wins.theme_color = "accent1";
  const double nan = std::nan("");
  // A shade multiplies each channel: 80 is 128/255, so FF becomes 80. A tint moves it towards
  // white: 99 is 153/255 = 0.6, so 00 becomes 255 * 0.4 = 102, or 66. The shade comes first: white
  // shaded by 00 is black, and tint 80 lifts that to 127, or 7F. The other order would end in
  // black.
  const struct {
    const char* label;
    std::optional<ColorValue> color;
    Hex expected;
  } cases[] = {
      {"no colour", std::nullopt, std::nullopt},
      {"lower case", rgb("1f497d"), "#1F497D"},
      {"leading hash", rgb("#1F497D"), "#1F497D"},
      {"five digits", rgb("1F497"), std::nullopt},
      {"auto", rgb("auto"), std::nullopt},
      {"empty rgb", rgb(""), std::nullopt},
      {"unusable rgb hides the theme colour", rgb_wins, std::nullopt},
      {"nothing set", ColorValue{}, std::nullopt},
      {"accent1 from the defaults", color_resolution_theme("accent1"), "#4472C4"},
      {"tx1 unknown to the defaults", color_resolution_theme("tx1"), "#000000"},
      {"background2", color_resolution_theme("background2"), "#E7E6E6"},
      {"folHlink", color_resolution_theme("folHlink"), "#954F72"},
      {"shade 80", with_shade(rgb("FFFFFF"), "80"), "#808080"},
      {"tint 99", with_tint(rgb("000000"), "99"), "#666666"},
      {"shade then tint", with_tint(with_shade(rgb("FFFFFF"), "00"), "80"), "#7F7F7F"},
      {"bad tint ignored", with_tint(rgb("123456"), "1FF"), "#123456"},
      {"zero offset leaves the colour", with_hsl(rgb("4472C4"), std::nullopt, 0.0, std::nullopt),
       "#4472C4"},
      {"lightness scaled", with_hsl(rgb("4472C4"), 0.75, std::nullopt, std::nullopt), "#2F5597"},
      {"grey stays grey", with_hsl(rgb("808080"), std::nullopt, 0.1, 2.0), "#9A9A9A"},
      {"unusable modifiers ignored", with_hsl(rgb("4472C4"), -1.0, nan, nan), "#4472C4"},
      {"saturation dropped", with_hsl(rgb("FF0000"), std::nullopt, std::nullopt, 0.0), "#808080"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_color_rgb(c.color), c.expected) << c.label;
}

TEST(ParseThemeFactor, ReadsOneHexByte) {
  // The value is limited, not the length: "0000ff" is 255 and gives 1.0, while "100" is 256 and
  // gives nothing. A leading plus is accepted, a minus is not, and a sign without digits gives
  // nothing.
  const struct {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"FF", 1.0}, {"00", 0.0}, {"+80", 128.0 / 255}, {"0000ff", 1.0}, {"", std::nullopt},
      {"+", std::nullopt}, {"-", std::nullopt}, {"-1", std::nullopt}, {"100", std::nullopt},
      {"g0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::reader::parse_theme_factor(c.text), c.expected) << c.text;
}

TEST(ColorValueFromAttrs, KeepsNonEmptyTextsAndExactAuto) {
  const ColorValue automatic = qo::reader::color_value_from_attrs("auto", {}, {}, {});
  EXPECT_EQ(automatic.auto_color, true);
  EXPECT_EQ(automatic.rgb, std::nullopt);
  // Only the exact spelling "auto" sets the flag. Another case is kept as rgb text, which does not
  // resolve to a colour later.
  const ColorValue capital = qo::reader::color_value_from_attrs("Auto", {}, {}, {});
  EXPECT_EQ(capital.rgb, "Auto");
  EXPECT_EQ(capital.auto_color, std::nullopt);
  // Empty texts leave their fields unset, so the result equals a colour with nothing but the theme
  // name.
  EXPECT_EQ(qo::reader::color_value_from_attrs("", "accent1", "", {}), color_resolution_theme("accent1"));
}

}  // namespace
