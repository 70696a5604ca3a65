// The three small records of paragraph formatting: frame, numbering reference, explicit spacing.
#include "model/json/formatting/numbering_properties_json.h"
#include "model/json/formatting/paragraph_frame_json.h"
#include "model/json/formatting/spacing_explicit_json.h"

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

TEST(ParagraphFrameJson, BothRoads) {
  const std::string nine = positional(9, {{0, "2880"}, {2, R"("page")"}});
  const std::string nine_nulls = positional(9);
  const std::string eight = positional(8);
  const std::string ten = positional(10);
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"hAnchor":"page","x":-720,"xAlign":"center","other":[1,{"a":2}]})",
       R"({"hAnchor":"page","x":-720.0,"xAlign":"center"})"},
      // Texts are free: no list of anchors is checked.
      {R"({"hAnchor":"Page","vAnchor":"column","wrap":"around"})",
       R"({"hAnchor":"Page","vAnchor":"column","wrap":"around"})"},
      {R"({"yAlign":"top","y":5,"height":2,"width":1})", R"({"width":1.0,"height":2.0,"y":5.0,"yAlign":"top"})"},
      {R"({"X":1,"Width":2})", "{}"},
      {R"({"width":"2880"})", R"(!invalid type: string "2880", expected f64)"},
      {R"({"wrap":3})", "!invalid type: integer `3`, expected a string"},
      {R"({"width":null,"hAnchor":null})", "{}"},
      {R"({"x":1,"x":2})", R"({"x":2.0})", "!duplicate field `x`"},
      {nine, R"({"width":2880.0,"hAnchor":"page"})"},
      {nine_nulls, "{}"},
      {eight, "!invalid length 8, expected struct ParagraphFrame with 9 elements"},
      {ten, "!invalid length 10, expected fewer elements in array",
       "!invalid length 10, expected 9 elements in sequence"},
      {R"("frame")", R"(!invalid type: string "frame", expected struct ParagraphFrame)"},
  };
  expect_roads(kParagraphFrameJson, cases);
}

TEST(ParagraphFrameJson, KeyOrderPerWriterAndNonFinite) {
  ParagraphFrame frame;
  frame.width = 2880;
  frame.h_anchor = "page";
  EXPECT_EQ(json::write_text(frame, kParagraphFrameJson), R"({"width":2880.0,"hAnchor":"page"})");
  EXPECT_EQ(testing::tree_text(frame, kParagraphFrameJson), R"({"hAnchor":"page","width":2880.0})");

  const ParagraphFrame full{1, 2, "a", "b", 3, 4, "c", "d", "e"};
  EXPECT_EQ(testing::tree_text(full, kParagraphFrameJson),
            R"({"hAnchor":"a","height":2.0,"vAnchor":"b","width":1.0,"wrap":"e","x":3.0,"xAlign":"c",)"
            R"("y":4.0,"yAlign":"d"})");

  ParagraphFrame nan_width;
  nan_width.width = std::nan("");
  EXPECT_EQ(json::write_text(nan_width, kParagraphFrameJson), R"({"width":null})");
  auto back = read_paragraph_frame_from_value(json::write_value(nan_width, kParagraphFrameJson));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ParagraphFrame{});
}

TEST(ParagraphFrameJson, KeyMatcher) {
  const struct {
    std::string_view key;
    std::size_t index;
  } cases[] = {{"width", 0}, {"height", 1}, {"hAnchor", 2}, {"vAnchor", 3}, {"x", 4},   {"y", 5},
               {"xAlign", 6}, {"yAlign", 7}, {"wrap", 8},   {"X", 9},       {"", 9},    {"frame", 9}};
  for (const auto& c : cases) EXPECT_EQ(match_paragraph_frame_key(c.key), c.index) << c.key;
}

TEST(NumberingPropertiesJson, BothRoads) {
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"numId":3})", R"({"numId":3.0})"},
      {R"({"numId":0})", R"({"numId":0.0})"},
      {R"({"numId":null,"ilvl":0})", R"({"ilvl":0.0})"},
      {R"({"ilvl":1,"numId":2})", R"({"numId":2.0,"ilvl":1.0})"},
      {R"({"numId":"3"})", R"(!invalid type: string "3", expected f64)"},
      {R"({"ilvl":true})", "!invalid type: boolean `true`, expected f64"},
      {"[5,0]", R"({"numId":5.0,"ilvl":0.0})"},
      {"[null,null]", "{}"},
      {"[5]", "!invalid length 1, expected struct NumberingProperties with 2 elements"},
      {"[]", "!invalid length 0, expected struct NumberingProperties with 2 elements"},
      {"[5,0,1]", "!invalid length 3, expected fewer elements in array",
       "!invalid length 3, expected 2 elements in sequence"},
      {"0", "!invalid type: integer `0`, expected struct NumberingProperties"},
      {R"({"numId":1,"numId":2})", R"({"numId":2.0})", "!duplicate field `numId`"},
  };
  expect_roads(kNumberingPropertiesJson, cases);
}

TEST(SpacingExplicitJson, BothRoads) {
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"before":true})", R"({"before":true})"},
      {R"({"before":false})", R"({"before":false})"},
      {R"({"after":true,"before":null})", R"({"after":true})"},
      {R"({"before":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"Before":1})", "{}"},
      {"[true,null]", R"({"before":true})"},
      {"[true]", "!invalid length 1, expected struct SpacingExplicit with 2 elements"},
      {"[true,null,false]", "!invalid length 3, expected fewer elements in array",
       "!invalid length 3, expected 2 elements in sequence"},
      {"false", "!invalid type: boolean `false`, expected struct SpacingExplicit"},
  };
  expect_roads(kSpacingExplicitJson, cases);
  EXPECT_EQ(testing::tree_text(SpacingExplicit{true, false}, kSpacingExplicitJson),
            R"({"after":false,"before":true})");
}

// The holder-facing writers put the record under its key, or null for an absent record.
TEST(ParagraphFrameJson, HolderEntryPoints) {
  ParagraphFrame frame;
  frame.x = -720;
  json::Object holder;
  paragraph_frame_to_value(holder, frame);
  numbering_properties_to_value(holder, "numPrFromStyle", NumberingProperties{});
  numbering_properties_to_value(holder, "numPr", std::nullopt);
  spacing_explicit_to_value(holder, SpacingExplicit{std::nullopt, true});
  EXPECT_EQ(json::to_compact_text(json::Value(holder)),
            R"({"frame":{"x":-720.0},"numPr":null,"numPrFromStyle":{},"spacingExplicit":{"after":true}})");

  const auto frame_back = read_paragraph_frame_from_content(json::to_content(holder.at("frame")));
  ASSERT_TRUE(frame_back);
  EXPECT_EQ(*frame_back, frame);
  const auto numbering = read_numbering_properties_from_value(holder.at("numPrFromStyle"));
  ASSERT_TRUE(numbering);
  EXPECT_EQ(*numbering, NumberingProperties{});
  EXPECT_FALSE(read_numbering_properties_from_content(json::to_content(holder.at("numPr"))));
  const auto spacing = read_spacing_explicit_from_value(holder.at("spacingExplicit"));
  ASSERT_TRUE(spacing);
  EXPECT_EQ(*spacing, (SpacingExplicit{std::nullopt, true}));
  EXPECT_TRUE(read_spacing_explicit_from_content(json::to_content(holder.at("spacingExplicit"))));

  EXPECT_EQ(testing::members_text([](json::Emitter& out) {
              out.key("numPr");
              write_numbering_properties_json(out, NumberingProperties{std::nullopt, 2});
            }),
            R"({"numPr":{"ilvl":2.0}})");
}

}  // namespace
}  // namespace qo::model
