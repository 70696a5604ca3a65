/*
 * Checks the JSON form of underline values and shading, two small records that both hold colours.
 * Underline has a required style, whereas shading has no required member, and the case tables show
 * how this changes the treatment of null and missing members. The remaining tests compare streamed
 * text with value trees and pass records through the free reading and writing functions.
 */
#include "model/json/formatting/underline_shading_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

ColorValue rgb(std::string text) {
  ColorValue color;
  color.rgb = std::move(text);
  return color;
}

ColorValue automatic() {
  ColorValue color;
  color.auto_color = true;
  return color;
}

// Required means present and a string, not filled: "" is accepted. A missing style and a null
// style fail with different messages, while a null colour just counts as unset. The key must match
// in case, so Style is skipped as unknown and its number is not looked at. In array form the
// colour's place must still be there, so ["single",null] is read and ["single"] is refused.
TEST(UnderlineValueJson, StyleIsRequiredAndColourOptional) {
  const ReadCase cases[] = {
      {R"({"style":"single"})", R"({"style":"single"})"},
      {R"({"style":""})", R"({"style":""})"},
      {R"({"color":{"rgb":"FF0000"},"style":"words"})", R"({"style":"words","color":{"rgb":"FF0000"}})"},
      {R"({"style":"single","color":null,"Style":1})", R"({"style":"single"})"},
      {R"({"color":{}})", "!missing field `style`"},
      {R"({})", "!missing field `style`"},
      {R"({"style":null})", "!invalid type: null, expected a string"},
      {R"({"style":1})", "!invalid type: integer `1`, expected a string"},
      {R"({"style":"single","color":"red"})", R"(!invalid type: string "red", expected struct ColorValue)"},
      {R"(["single"])", "!invalid length 1, expected struct UnderlineValue with 2 elements"},
      {R"(["single",null])", R"({"style":"single"})"},
      {R"(["single",null,null])", "!invalid length 3, expected fewer elements in array", Road::Tree},
      {R"(["single",null,null])", "!invalid length 3, expected 2 elements in sequence", Road::Buffered},
      {R"("single")", R"(!invalid type: string "single", expected struct UnderlineValue)"},
      {R"({"style":"a","style":"b"})", "!duplicate field `style`", Road::Buffered},
      {R"({"style":"a","color":null,"color":null})", "!duplicate field `color`", Road::Buffered},
  };
  testing::check_reads(cases, kUnderlineValueJson);
}

// Style is declared before colour, but c sorts before s, so the two forms differ in order.
TEST(UnderlineValueJson, TextPutsStyleFirstTreeSortsColourFirst) {
  const UnderlineValue underline{"single", rgb("FF0000")};
  EXPECT_EQ(json::write_text(underline, kUnderlineValueJson), R"({"style":"single","color":{"rgb":"FF0000"}})");
  EXPECT_EQ(testing::tree_text(underline, kUnderlineValueJson), R"({"color":{"rgb":"FF0000"},"style":"single"})");
}

// Unknown members, val and themeFill here, are skipped whatever they contain. A known member is
// read strictly, so a fill given as a three-element array fails with the colour's own length
// error. Three nulls in array form give the same empty record as {}.
TEST(ShadingPropertiesJson, EveryMemberOptional) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"fill":{"rgb":"EEEEEE"},"val":"x","themeFill":{"not":"examined"}})", R"({"fill":{"rgb":"EEEEEE"}})"},
      {R"({"pattern":"pct10","color":{"auto":true}})", R"({"color":{"auto":true},"pattern":"pct10"})"},
      {R"({"pattern":null})", "{}"},
      {R"({"pattern":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"fill":[null,null,null]})", "!invalid length 3, expected struct ColorValue with 9 elements"},
      {R"([null,null,null])", "{}"},
      {R"([null,{"rgb":"00FF00"},"clear"])", R"({"fill":{"rgb":"00FF00"},"pattern":"clear"})"},
      {R"([null,null])", "!invalid length 2, expected struct ShadingProperties with 3 elements"},
      {R"([null,null,null,null])", "!invalid length 4, expected 3 elements in sequence", Road::Buffered},
      {R"(false)", "!invalid type: boolean `false`, expected struct ShadingProperties"},
      {R"({"color":null,"color":null})", "!duplicate field `color`", Road::Buffered},
  };
  testing::check_reads(cases, kShadingPropertiesJson);
}

TEST(ShadingPropertiesJson, EntryPointsWriteTheSameMembers) {
  const ShadingProperties shading{automatic(), rgb("FFFF00"), "clear"};
  std::string text;
  write_shading_properties_json(shading, text);
  EXPECT_EQ(text, R"({"color":{"auto":true},"fill":{"rgb":"FFFF00"},"pattern":"clear"})");
  // Text and tree can be compared directly because color, fill and pattern are declared in
  // alphabetical order. A new member that broke this would need separate expectations.
  EXPECT_EQ(json::to_compact_text(shading_properties_to_value(shading)), text);
  // The record goes through a tree and then through content, which exercises the buffered reader
  // without parsing any text.
  auto back = read_shading_properties_from_content(json::to_content(shading_properties_to_value(shading)));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, shading);
  EXPECT_EQ(json::to_compact_text(shading_properties_to_value(ShadingProperties{})), "{}");

  std::string underline_text;
  write_underline_value_json(UnderlineValue{"dash", std::nullopt}, underline_text);
  EXPECT_EQ(underline_text, R"({"style":"dash"})");
  // Here the tree reader gets what the tree writer produced, with the unset colour left out.
  auto underline = read_underline_value_from_value(underline_value_to_value(UnderlineValue{"dash", std::nullopt}));
  ASSERT_TRUE(underline);
  EXPECT_EQ(underline->style, "dash");
}

}  // namespace
}  // namespace qo::model
