/*
 * Checks the JSON codec of the ListRendering record in both directions. Tables of input text and
 * expected outcome go through the value tree and buffered content, first in object form and then
 * in the positional array form. The later tests start from one small record, change a few fields,
 * and compare the written text, the printed value tree and what reads back. Expected text from the
 * direct writer follows declaration order, while text printed from a value tree follows the byte
 * order of the keys.
 */
#include "model/json/formatting/list_rendering_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "model_json/paragraph_json_roads.h"

namespace qo::model {
namespace {

using testing::expect_roads;
using testing::positional;
using testing::RoadCase;

// The six required keys; `extra` adds members after them.
std::string required_six(std::string_view extra = {}) {
  // `extra` must start with its own comma, because it lands directly after the last required
  // member. Repeating one of the six keys there makes a duplicate on purpose.
  return R"({"marker":"%1.","level":0,"numId":1,"isBullet":false,"numFmt":"decimal","levelNumFmts":[])" +
         std::string(extra) + "}";
}

// The six required keys as written, with `before_formats` ahead of levelNumFmts (declaration
// order) and `after_formats` behind it.
std::string written(std::string_view before_formats = {}, std::string_view formats = "[]",
                    std::string_view after_formats = {}) {
  // Numbers are spelled 0.0 and 1.0 here although the input has 0 and 1, since the fields are
  // doubles and the writer keeps a fraction part. Both inserts that add members must begin with a
  // comma.
  return R"({"marker":"%1.","level":0.0,"numId":1.0,"isBullet":false,"numFmt":"decimal")" +
         std::string(before_formats) + R"(,"levelNumFmts":)" + std::string(formats) + std::string(after_formats) +
         "}";
}

// When several required keys are absent, the error names the first in declaration order: with
// `level` and `numId` both missing it is `level`. An optional null reads as absent, but an
// optional false is kept. Key matching is case sensitive, so `MarkerBold` is skipped as unknown.
// In the row that replaces the marker, `{"marker":"` is 11 characters long, so replace(11, 3, ...)
// swaps exactly `%1.`.
TEST(ListRenderingJson, BothRoads) {
  const RoadCase cases[] = {
      {"{}", "!missing field `marker`"},
      {R"({"levelNumFmts":[],"numFmt":"x"})", "!missing field `marker`"},
      {R"({"marker":"•","isBullet":true,"numFmt":"bullet","levelNumFmts":[]})", "!missing field `level`"},
      {R"({"marker":"%1.","level":0,"numId":1,"isBullet":false,"numFmt":"decimal"})",
       "!missing field `levelNumFmts`"},
      {required_six(), written()},
      {required_six(R"(,"markerBold":false,"markerItalic":null,"markerColor":null)"),
       written(R"(,"markerBold":false)")},
      {required_six(R"(,"hangingIndent":false,"indentFirstLine":-360,"indentLeft":720)"),
       written({}, "[]", R"(,"indentLeft":720.0,"indentFirstLine":-360.0,"hangingIndent":false)")},
      {required_six(R"(,"MarkerBold":true,"other":{"a":[1,{"b":null}]})"), written()},
      {required_six(R"(,"hangingIndent":1)"), "!invalid type: integer `1`, expected a boolean"},
      // The cases below repeat a required key: a value tree keeps the last value, buffered
      // content refuses the repetition.
      {required_six(R"(,"levelNumFmts":["decimal","lowerLetter"])"), written({}, R"(["decimal","lowerLetter"])"),
       "!duplicate field `levelNumFmts`"},
      {required_six(R"(,"level":"1")"), R"(!invalid type: string "1", expected f64)", "!duplicate field `level`"},
      {required_six(R"(,"level":null)"), "!invalid type: null, expected f64", "!duplicate field `level`"},
      {required_six(R"(,"levelNumFmts":null)"), "!invalid type: null, expected a sequence",
       "!duplicate field `levelNumFmts`"},
      {required_six(R"(,"levelNumFmts":["decimal",null])"), "!invalid type: null, expected a string",
       "!duplicate field `levelNumFmts`"},
      {required_six(R"(,"marker":"%2.")"), written().replace(11, 3, "%2."), "!duplicate field `marker`"},
      {"[]", "!invalid length 0, expected struct ListRendering with 18 elements"},
      {R"("%1.")", R"(!invalid type: string "%1.", expected struct ListRendering)"},
  };
  // A row with a third string expects that one from buffered content and the second from the value
  // tree; a row with two strings expects the same outcome from both.
  expect_roads(kListRenderingJson, cases);
}

// In array form the position alone selects the field, so trailing optional values cannot be left
// out: every slot has to be there, with null for an absent one.
TEST(ListRenderingJson, ArrayFormNeedsExactly18Values) {
  const std::string eighteen =
      R"(["•",0,1,true,"bullet",null,"Symbol",12,true,null,{"rgb":"FF0000"},"tab",["bullet"],3,null,)"
      R"(720,-360,true])";
  // Slots 0 to 4 and 12 are the required fields. Filling them leaves the length as the only thing
  // wrong with this input.
  const std::string seventeen =
      positional(17, {{0, R"("•")"}, {1, "0"}, {2, "1"}, {3, "true"}, {4, R"("bullet")"}, {12, "[]"}});
  // Eighteen acceptable values and one more. The two roads word this error differently, hence the
  // third string in its row.
  const std::string nineteen =
      R"(["•",0,1,true,"bullet",null,null,null,null,null,null,null,[],null,null,null,null,null,1])";
  // The length is right here, so reading gets as far as slot 0 and fails on the null marker.
  const std::string nulls = positional(18);
  const RoadCase cases[] = {
      {eighteen,
       R"({"marker":"•","level":0.0,"numId":1.0,"isBullet":true,"numFmt":"bullet","markerFontFamily":"Symbol",)"
       R"("markerFontSize":12.0,"markerBold":true,"markerColor":{"rgb":"FF0000"},"markerSuffix":"tab",)"
       R"("levelNumFmts":["bullet"],"abstractNumId":3.0,"indentLeft":720.0,"indentFirstLine":-360.0,)"
       R"("hangingIndent":true})"},
      {seventeen, "!invalid length 17, expected struct ListRendering with 18 elements"},
      {nineteen, "!invalid length 19, expected fewer elements in array",
       "!invalid length 19, expected 18 elements in sequence"},
      {nulls, "!invalid type: null, expected a string"},
  };
  expect_roads(kListRenderingJson, cases);
}

// Base record with only required fields set. level_num_fmts stays empty, which is valid and is
// written as `[]`.
ListRendering bullet() {
  ListRendering r;
  r.marker = "•";
  r.level = 0;
  r.num_id = 1;
  r.is_bullet = true;
  r.num_fmt = "bullet";
  return r;
}

TEST(ListRenderingJson, RequiredMembersAlwaysWrittenOptionalOnlyWhenPresent) {
  ListRendering r = bullet();
  EXPECT_EQ(json::write_text(r, kListRenderingJson),
            R"({"marker":"•","level":0.0,"numId":1.0,"isBullet":true,"numFmt":"bullet","levelNumFmts":[]})");
  EXPECT_EQ(testing::tree_text(r, kListRenderingJson),
            R"({"isBullet":true,"level":0.0,"levelNumFmts":[],"marker":"•","numFmt":"bullet","numId":1.0})");

  // A present false is not the same as an absent value: both flags must now appear, sorted between
  // `marker` and `numFmt` in the tree text.
  r.marker_bold = false;
  r.marker_hidden = false;
  EXPECT_EQ(testing::tree_text(r, kListRenderingJson),
            R"({"isBullet":true,"level":0.0,"levelNumFmts":[],"marker":"•","markerBold":false,)"
            R"("markerHidden":false,"numFmt":"bullet","numId":1.0})");
}

TEST(ListRenderingJson, NonFiniteNumbers) {
  ListRendering r = bullet();
  // JSON has no NaN, so the number is written as null. For an optional field null reads as absent,
  // so the record that comes back equals bullet() and not r.
  r.marker_font_size = std::nan("");
  const std::string text = json::write_text(r, kListRenderingJson);
  EXPECT_EQ(text, R"({"marker":"•","level":0.0,"numId":1.0,"isBullet":true,"numFmt":"bullet",)"
                  R"("markerFontSize":null,"levelNumFmts":[]})");
  auto back = json::read_text(text, kListRenderingJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, bullet());

  // A required number that is not finite is written null, which no reader takes back.
  r = bullet();
  r.level = std::nan("");
  EXPECT_EQ(testing::read_via_content(json::write_text(r, kListRenderingJson), kListRenderingJson),
            "!invalid type: null, expected f64");
  // Makes level finite again so that num_id is the only bad number. The message does not name the
  // field, so two bad numbers could not be told apart.
  r.level = 0;
  r.num_id = -std::numeric_limits<double>::infinity();
  auto from_tree = read_list_rendering_from_value(list_rendering_to_value(r));
  ASSERT_FALSE(from_tree);
  EXPECT_EQ(from_tree.error().message, "invalid type: null, expected f64");
}

TEST(ListRenderingJson, EntryPoints) {
  ListRendering r = bullet();
  r.level_num_fmts = {"bullet"};
  // A colour with nothing set is still present, so it has to be written as `{}` and read back as
  // present.
  r.marker_color = ColorValue{};
  const json::Value tree = list_rendering_to_value(r);
  auto from_value = read_list_rendering_from_value(tree);
  ASSERT_TRUE(from_value);
  EXPECT_EQ(*from_value, r);
  auto from_content = read_list_rendering_from_content(json::to_content(tree));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, r);
  // write_list_rendering_json emits only the record's value. The caller has to write the key
  // first, as the lambda does here.
  EXPECT_EQ(testing::members_text([&](json::Emitter& out) {
              out.key("listRendering");
              write_list_rendering_json(out, r);
            }),
            R"({"listRendering":{"marker":"•","level":0.0,"numId":1.0,"isBullet":true,"numFmt":"bullet",)"
            R"("markerColor":{},"levelNumFmts":["bullet"]}})");
}

}  // namespace
}  // namespace qo::model
