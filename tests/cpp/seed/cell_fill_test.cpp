/*
 * Resolves table cell shading given as JSON to a hex colour, with and without a theme, and checks
 * the helpers that this rests on. A table of fills is wrapped into cell formatting and resolved
 * one by one, where no colour and an empty colour are different results. The helpers are then
 * tested alone: tint and shade factors, scheme name aliases and the choice between a scheme colour
 * and the fill's own rgb.
 */
#include "edit/seed/cell_fill.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;

// A tint mixes each channel with white: 99 is 153/255 = 0.6, so 44 (68) becomes 68 * 0.6 + 255 *
// 0.4 = 142.8, rounded to 8F. A shade multiplies: ED (237) * 191/255 = 177.5, giving B2. With
// both, the tint wins. On the theme path a fallback rgb is padded or cut to six digits, "ABC" to
// 000ABC; without a theme colour it is only stripped of # and uppercased, so "#abc" stays ABC.
TEST(CellFill, Resolution) {
  const Value theme = J(R"({"colorScheme":{"accent1":"4472C4","accent2":"ED7D31","lt1":"FFFFFF","dk1":"000000","hlink":"#ab"}})");
  const struct {
    const char* fill;
    bool with_theme;
    const char* expected;  // nullptr: none
  } cases[] = {
      {R"({"themeColor":"accent1","themeTint":"99"})", true, "8FAADC"},
      {R"({"themeColor":"accent1","themeTint":"99","themeShade":"BF"})", true, "8FAADC"},
      {R"({"themeColor":"accent2","themeShade":"BF"})", true, "B25E25"},
      {R"({"themeColor":"bg1","themeShade":"BF"})", true, "BFBFBF"},
      {R"({"themeColor":"tx1","themeTint":"80"})", true, "7F7F7F"},
      {R"({"themeColor":"accent3","rgb":"a5a5a5"})", true, "A5A5A5"},
      {R"({"themeColor":"accent3"})", true, "000000"},
      {R"({"themeColor":"phClr","rgb":"ABC"})", true, "000ABC"},
      {R"({"themeColor":"Accent1","rgb":"12345678"})", true, "123456"},
      {R"({"themeColor":"hyperlink"})", true, "0000AB"},
      {R"({"themeColor":"phClr","rgb":"GG-1+F"})", true, "00000F"},
      {R"({"themeColor":"phClr","rgb":"\u00e9\u00e9\u00e9"})", true, "000000"},
      {R"({"themeColor":"accent1","rgb":"#c00000"})", false, "C00000"},
      {R"({"rgb":"#c00000"})", true, "C00000"},
      {R"({"rgb":"auto"})", false, nullptr},
      {R"({"rgb":"#"})", false, ""},
      {R"({"rgb":"#abc"})", false, "ABC"},
      {R"({})", false, nullptr},
      {R"({"auto":true,"rgb":"FF0000"})", true, nullptr},
      {R"({"auto":1,"rgb":"FF0000"})", false, nullptr},
      {R"({"auto":"x","rgb":"FF0000"})", false, nullptr},
      {R"({"auto":0,"rgb":"FF0000"})", false, "FF0000"},
      {R"({"auto":"","rgb":"FF0000"})", false, "FF0000"},
      {R"({"themeColor":"accent1","themeTint":""})", true, "4472C4"},
      {R"({"themeColor":"accent1","themeTint":"zz"})", true, "4472C4"},
      {R"({"themeColor":"accent1","themeTint":"100"})", true, "4472C4"},
      {R"("red")", false, nullptr},
      {R"(7)", true, nullptr},
  };
  for (const auto& c : cases) {
    const Value formatting = J(std::string(R"({"shading":{"fill":)") + c.fill + "}}");
    const auto fill = resolve_cell_fill(&formatting, c.with_theme ? &theme : nullptr);
    // A null expectation needs its own branch, since "#" resolves to an empty string that is still
    // a value.
    if (c.expected == nullptr)
      EXPECT_FALSE(fill) << c.fill;
    else
      EXPECT_EQ(fill.value_or("<none>"), c.expected) << c.fill;
  }
  // A theme that is not an object acts like no theme, so the fill's rgb is used.
  const Value not_object_theme = J("3");
  const Value formatting = J(R"({"shading":{"fill":{"themeColor":"accent1","rgb":"0000FF"}}})");
  EXPECT_EQ(resolve_cell_fill(&formatting, &not_object_theme), "0000FF");
}

TEST(CellFill, Factors) {
  EXPECT_DOUBLE_EQ(parse_theme_factor("BF"), 191 / 255.0);
  EXPECT_DOUBLE_EQ(parse_theme_factor("00"), 0);
  EXPECT_DOUBLE_EQ(parse_theme_factor("8Fxyz"), 143 / 255.0);
  EXPECT_DOUBLE_EQ(parse_theme_factor("0FF"), 1.0);
  EXPECT_DOUBLE_EQ(parse_theme_factor("100"), 1.0);
  EXPECT_DOUBLE_EQ(parse_theme_factor(""), 1.0);
  // A run of any length worth more than 255 gives 1.0, even one that a wrapping sum would
  // read as a small value.
  EXPECT_DOUBLE_EQ(parse_theme_factor(std::string(100000, 'F')), 1.0);
  // The value is 2^72 + 128. A 64-bit sum would wrap to 128 and give about 0.5 instead of 1.0.
  EXPECT_DOUBLE_EQ(parse_theme_factor("1" + std::string(16, '0') + "80"), 1.0);
  EXPECT_EQ(canonical_scheme_name("followedHyperlink"), "folHlink");
  EXPECT_EQ(canonical_scheme_name("background2"), "lt2");
  // Scheme names are case-sensitive: dk1 with a capital is not recognised.
  EXPECT_FALSE(canonical_scheme_name("Dk1"));
  // An rgb that is a number is not taken as a colour.
  EXPECT_EQ(scheme_text_or_fill_rgb(std::nullopt, J(R"({"rgb":5})")), std::nullopt);
  EXPECT_EQ(scheme_text_or_fill_rgb("x", J("{}")), "x");
}

}  // namespace
