/*
 * Runs parse_css_color over accepted and refused texts, then tries apply_opacity with factors
 * outside 0 to 1. Parsed channels are floats from 0 to 1, and a refusal is an error that repeats
 * the input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "raster/color.h"

namespace qo::raster {
namespace {

TEST(ParseCssColor, AcceptedForms) {
  // Percentages are rounded to a byte first: 50% of 255 is 127.5, giving 128 / 255. Values out of
  // range are clamped, so 300 becomes 1 and -5 becomes 0, and nan counts as 0.
  struct Case {
    const char* text;
    RasterColor expected;
  } cases[] = {
      {"TrAnSpArEnT", {0, 0, 0, 0}},
      {"#fff", {1, 1, 1, 1}},
      {"#ABCDEF", {0xab / 255.0f, 0xcd / 255.0f, 0xef / 255.0f, 1}},
      {"#0008", {0, 0, 0, 136 / 255.0f}},
      {"rgb( 1 , 2 , 3 )", {1 / 255.0f, 2 / 255.0f, 3 / 255.0f, 1}},
      {"rgb(50%, 100%, 0%)", {128 / 255.0f, 1, 0, 1}},
      {"rgb(300,-5,nan)", {1, 0, 0, 1}},
      {"rgb(inf,1e2,+7)", {1, 100 / 255.0f, 7 / 255.0f, 1}},
      {"rgba(0,0,0,0.5)", {0, 0, 0, 128 / 255.0f}},
      {"rgba(0,0,0,50%)", {0, 0, 0, 128 / 255.0f}},
      {"rgba(0,0,0,2)", {0, 0, 0, 1}},
      {"rgba(1.5e50,1e-50,0,1e999)", {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    auto color = parse_css_color(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_EQ(*color, c.expected) << c.text;
  }
}

TEST(ParseCssColor, RefusalsQuoteTheInput) {
  for (const char* text : {"", " transparent", "#12345", "#GG0000", "#+ff", "#+f+f+f", "rgb(1,2,3,)", "rgba(1,2,3)",
                           "rgb(1,2,3,4)", "rgb(50 %,0,0)", "rgb(12px,0,0)", "RGB(1,2,3)", "rgb()", "rgba()", "red",
                           "#12"}) {
    auto color = parse_css_color(text);
    ASSERT_FALSE(color) << text;
    EXPECT_EQ(color.error(), std::string("bad color: ") + text);
  }
}

TEST(ApplyOpacity, ClampsTheFactorAndTheResult) {
  const RasterColor half{1, 0, 0, 0.5f};
  // The factor 2 is clamped to 1, so alpha stays 0.5.
  EXPECT_EQ(apply_opacity(half, 2).a, 0.5f);
  EXPECT_EQ(apply_opacity(half, -1).a, 0.0f);
  EXPECT_EQ(apply_opacity(half, NAN).a, 0.0f);
}

}  // namespace
}  // namespace qo::raster
