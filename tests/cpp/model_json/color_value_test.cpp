/*
 * Pins down the JSON forms of ColorValue, reading and writing. A table of inputs goes through
 * check_reads, each with the text expected when the record is written back or, after a leading
 * "!", the error message. A case that names a Road gives the outcome for that one, since value
 * trees and buffered content differ on key order, repeated keys and overlong arrays. The other
 * tests build records by hand, compare the text writer with the value writer, and run the entry
 * points against each other.
 */
#include "model/json/formatting/color_value_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// The expected text is the record written again, so it shows what was kept and not how it was
// spelled: 75 and 1e2 come back as 75.0 and 100.0, and a null member is dropped.
TEST(ColorValueJson, ReadsObjectsAndArrays) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"rgb":"FF0000","auto":null})", R"({"rgb":"FF0000"})"},
      {R"({"luminanceModulation":75})", R"({"luminanceModulation":75.0})"},
      {R"({"alpha":-0.5,"saturationModulation":1e2})", R"({"saturationModulation":100.0,"alpha":-0.5})"},
      {R"({"auto":false})", R"({"auto":false})"},
      // Texts are stored unchecked, case included.
      {R"({"rgb":"zz","themeColor":"Accent1","themeTint":""})", R"({"rgb":"zz","themeColor":"Accent1","themeTint":""})"},
      // Keys are exact; unknown keys are skipped with whatever they hold.
      {R"({"RGB":"FF0000","Auto":true})", "{}"},
      {R"({"x":{"deep":[1,{"a":null}]},"rgb":"00FF00","y":[[]]})", R"({"rgb":"00FF00"})"},
      // Array form: five fixed places, the four numbers may be left off the end.
      {R"([null,null,null,null,null,null,null,null,null])", "{}"},
      {R"([null,null,null,null,null])", "{}"},
      {R"(["FF0000","accent1","80","40",true])",
       R"({"rgb":"FF0000","themeColor":"accent1","themeTint":"80","themeShade":"40","auto":true})"},
      {R"([null,null,null,null,null,0.75,0.1])", R"({"luminanceModulation":0.75,"luminanceOffset":0.1})"},
      {R"([null,null,null,null])", "!invalid length 4, expected struct ColorValue with 9 elements"},
      {R"([])", "!invalid length 0, expected struct ColorValue with 9 elements"},
      {R"([null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 10, expected fewer elements in array", Road::Tree},
      {R"([null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 10, expected 9 elements in sequence", Road::Buffered},
      // Wrong kinds.
      {R"({"luminanceModulation":"75"})", R"(!invalid type: string "75", expected f64)"},
      {R"({"auto":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"auto":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"rgb":12})", "!invalid type: integer `12`, expected a string"},
      {R"(["FF0000",null,null,null,1])", "!invalid type: integer `1`, expected a boolean"},
      {R"("FF0000")", R"(!invalid type: string "FF0000", expected struct ColorValue)"},
      {R"(null)", "!invalid type: null, expected struct ColorValue"},
      {R"(true)", "!invalid type: boolean `true`, expected struct ColorValue"},
      // A value tree meets keys in byte order, buffered content in input order.
      {R"({"rgb":1,"alpha":"x"})", R"(!invalid type: string "x", expected f64)", Road::Tree},
      {R"({"rgb":1,"alpha":"x"})", "!invalid type: integer `1`, expected a string", Road::Buffered},
      // Repeated keys only survive in buffered content; the first null still counts.
      {R"({"rgb":null,"rgb":"FF0000"})", "!duplicate field `rgb`", Road::Buffered},
      {R"({"rgb":null,"rgb":"FF0000"})", R"({"rgb":"FF0000"})", Road::Tree},
  };
  testing::check_reads(cases, kColorValueJson);
}

// The first record can't tell the two orders apart, because rgb, themeColor and themeTint sort by
// bytes just as they are declared. The full record can: alpha is last in the text and first in the
// tree, and themeTint and themeShade change places.
TEST(ColorValueJson, WritersKeepDeclarationOrderInTextAndByteOrderInTrees) {
  ColorValue theme;
  theme.theme_tint = "80";
  theme.rgb = "FF0000";
  theme.theme_color = "accent1";
  EXPECT_EQ(json::write_text(theme, kColorValueJson), R"({"rgb":"FF0000","themeColor":"accent1","themeTint":"80"})");
  EXPECT_EQ(testing::tree_text(theme, kColorValueJson), R"({"rgb":"FF0000","themeColor":"accent1","themeTint":"80"})");

  // The nine values are matched to members by position, so reordering ColorValue's members would
  // move them: 0.75 and 0.25 are the luminance pair, 1.0 the saturation modulation and 0.5 the
  // alpha.
  const ColorValue full{"FF0000", "accent1", "80", "40", true, 0.75, 0.25, 1.0, 0.5};
  EXPECT_EQ(json::write_text(full, kColorValueJson),
            R"({"rgb":"FF0000","themeColor":"accent1","themeTint":"80","themeShade":"40","auto":true,)"
            R"("luminanceModulation":0.75,"luminanceOffset":0.25,"saturationModulation":1.0,"alpha":0.5})");
  EXPECT_EQ(testing::tree_text(full, kColorValueJson),
            R"({"alpha":0.5,"auto":true,"luminanceModulation":0.75,"luminanceOffset":0.25,"rgb":"FF0000",)"
            R"("saturationModulation":1.0,"themeColor":"accent1","themeShade":"40","themeTint":"80"})");
}

// JSON has no notation for infinity or NaN, so a member set to one keeps its key and gets null.
// Reading takes null as absent, so the round trip loses both members and the result equals an
// empty ColorValue, not the color that was written.
TEST(ColorValueJson, NonFiniteNumberIsWrittenNullAndReadsBackAbsent) {
  ColorValue color;
  color.alpha = std::numeric_limits<double>::infinity();
  color.luminance_offset = std::numeric_limits<double>::quiet_NaN();
  const std::string text = json::write_text(color, kColorValueJson);
  EXPECT_EQ(text, R"({"luminanceOffset":null,"alpha":null})");
  EXPECT_EQ(testing::tree_text(color, kColorValueJson), R"({"alpha":null,"luminanceOffset":null})");
  auto back = testing::read_buffered(text, kColorValueJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ColorValue{});
}

TEST(ColorValueJson, EntryPointsAppendAndBuildTrees) {
  ColorValue color;
  color.rgb = "00FF00";
  // The opening bracket shows that writing appends to what out already holds. No comma appears
  // between the two records, so separators are left to the caller.
  std::string out = "[";
  write_color_value_json(color, out);
  write_color_value_json(ColorValue{}, out);
  EXPECT_EQ(out, R"([{"rgb":"00FF00"}{})");

  const json::Value tree = color_value_to_value(color);
  EXPECT_EQ(color_value_into_json_value(color), tree);
  auto from_tree = read_color_value_from_value(tree);
  ASSERT_TRUE(from_tree);
  EXPECT_EQ(*from_tree, color);
  auto from_content = read_color_value_from_content(json::to_content(tree));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, color);
}

}  // namespace
}  // namespace qo::model
