/*
 * Covers the small records that paragraph attributes are built from: spacing and its flags,
 * indent, borders, list numbering, tab stops and horizontal rules. Tables pair an input with the
 * text it must be written back as, or with the error expected after "!", and a third string, where
 * given, is the tree form with sorted keys. Other tests run the entry writers, which add to an
 * object the caller supplies, and call the readers directly on parsed content. The records differ
 * in which fields may be missing and in whether an unset field is dropped or written as null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/horizontal_rule_json.h"
#include "layout/input/paragraph_borders_json.h"
#include "layout/input/paragraph_spacing_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;
using testing::positional;

// A missing field and a null one are alike and neither is written, while 0 is a value and stays as
// 0.0. The text follows the record's order, beforeLines, afterLines, before, after, line,
// lineUnit, lineRule, whatever the order of the input. lineRule takes free text, not a fixed set
// of words.
TEST(ParagraphSpacingJson, ReadAndWritten) {
  // Slot 4 is line, so the 2 comes back as "line":2.0. Every field is optional in the object form,
  // but the array form wants all seven slots: six nulls fail for the missing seventh, and eight
  // fail for being too many.
  const std::string seven = positional(7, {{4, "2"}});
  const std::string six = positional(6);
  const std::string eight = positional(8);
  // Keys must match in full and in case. Before, befor and beforeLinesX are skipped, so the types
  // of their values do not matter. Giving before twice fails even if the first was null, so having
  // met a key must be remembered apart from its value.
  const Case cases[] = {
      {"{}", "{}", "{}"},
      {R"({"line":1,"color":"red"})", R"({"line":1.0})"},
      {R"({"lineRule":"auto","line":1.5,"after":6,"afterLines":1,"before":0,"beforeLines":0.5,"lineUnit":"px"})",
       R"({"beforeLines":0.5,"afterLines":1.0,"before":0.0,"after":6.0,"line":1.5,"lineUnit":"px","lineRule":"auto"})",
       R"({"after":6.0,"afterLines":1.0,"before":0.0,"beforeLines":0.5,"line":1.5,"lineRule":"auto","lineUnit":"px"})"},
      {R"({"before":null})", "{}"},
      {R"({"Before":"x","befor":true,"beforeLinesX":1})", "{}"},
      {R"({"before":6,"before":8})", "!duplicate field `before`"},
      {R"({"before":null,"before":8})", "!duplicate field `before`"},
      {R"({"lineRule":240})", "!invalid type: integer `240`, expected a string"},
      {R"({"lineRule":"anything at all"})", R"({"lineRule":"anything at all"})"},
      {R"({"line":"1"})", R"(!invalid type: string "1", expected f64)"},
      {"5", "!invalid type: integer `5`, expected struct ParagraphSpacing"},
      {R"("x")", R"(!invalid type: string "x", expected struct ParagraphSpacing)"},
      {seven, R"({"line":2.0})"},
      {six, "!invalid length 6, expected struct ParagraphSpacing with 7 elements"},
      {eight, "!invalid length 8, expected 7 elements in sequence"},
  };
  check_cases(cases, kParagraphSpacingJson);
}

TEST(SpacingExplicitAndIndentJson, ReadAndWritten) {
  // The flags take JSON booleans alone; 1 and "true" are refused, not converted.
  const Case explicit_cases[] = {
      {R"({"before":true,"after":false})", R"({"before":true,"after":false})"},
      {R"({"after":null})", "{}"},
      {R"({"before":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"before":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {"[true]", "!invalid length 1, expected struct SpacingExplicit with 2 elements"},
      {"true", "!invalid type: boolean `true`, expected struct SpacingExplicit"},
  };
  check_cases(explicit_cases, kSpacingExplicitJson);
  // The row [1,2,3,4] shows the slot order left, right, firstLine, hanging, which the text form
  // follows. Negative and huge numbers such as -18.5 and 1e300 pass unchanged, as no range is
  // applied to them.
  const Case indent_cases[] = {
      {R"({"hanging":-18.5,"left":36})", R"({"left":36.0,"hanging":-18.5})", R"({"hanging":-18.5,"left":36.0})"},
      {R"({"firstLine":1e300,"right":0.1})", R"({"right":0.1,"firstLine":1e300})"},
      {R"({"left":36,"left":null})", "!duplicate field `left`"},
      {"[1,2,3,4]", R"({"left":1.0,"right":2.0,"firstLine":3.0,"hanging":4.0})"},
  };
  check_cases(indent_cases, kParagraphIndentJson);
}

TEST(ParagraphSpacingJson, NonFiniteWrittenAsNull) {
  ParagraphSpacing spacing;
  // Infinity has no JSON form. Since the field is set, its key is written with null, while the
  // fields left unset do not appear.
  spacing.before = std::numeric_limits<double>::infinity();
  EXPECT_EQ(json::write_text(spacing, kParagraphSpacingJson), R"({"before":null})");
  EXPECT_EQ(testing::tree_text(spacing, kParagraphSpacingJson), R"({"before":null})");
}

// The result for no match is the field count of the record asked: 7 for spacing, 2 for the flags
// and 4 for indent. That is why "line", a spacing field, gives 2 from the flags matcher.
TEST(ParagraphSpacingJson, Matchers) {
  EXPECT_EQ(match_paragraph_spacing_field("beforeLines"), 0u);
  EXPECT_EQ(match_paragraph_spacing_field("lineRule"), 6u);
  EXPECT_EQ(match_paragraph_spacing_field("LineRule"), 7u);
  EXPECT_EQ(match_spacing_explicit_field("after"), 1u);
  EXPECT_EQ(match_spacing_explicit_field("line"), 2u);
  EXPECT_EQ(match_paragraph_indent_field("hanging"), 3u);
  EXPECT_EQ(match_paragraph_indent_field(""), 4u);
}

// A side given as null is dropped, but a side given as {} counts as set and is written back as {}.
// Unknown names are skipped at both levels, such as tops among the sides and shadow inside one.
TEST(ParagraphBordersJson, ReadAndWritten) {
  // Slot 5 is bar, and the side is itself an array, with the slots color, style, width, space. Its
  // nulls drop out, which leaves color "red" and width 1.0.
  const std::string bar_only = positional(6, {{5, R"(["red",null,1,null])"}});
  const Case cases[] = {
      {R"({"left":{},"top":{"width":1}})", R"({"top":{"width":1.0},"left":{}})"},
      {R"({"top":null})", "{}", "{}"},
      {R"({"top":{"style":"single","shadow":true}})", R"({"top":{"style":"single"}})"},
      {R"({"bar":{"space":4,"width":0.5,"style":"double","color":"#000000"},"between":{},"right":{},"bottom":{}})",
       R"({"bottom":{},"right":{},"between":{},"bar":{"color":"#000000","style":"double","width":0.5,"space":4.0}})",
       R"({"bar":{"color":"#000000","space":4.0,"style":"double","width":0.5},"between":{},"bottom":{},"right":{}})"},
      {R"({"top":"single"})", R"(!invalid type: string "single", expected struct BorderStyle)"},
      {R"({"top":{"width":"1"}})", R"(!invalid type: string "1", expected f64)"},
      {R"({"top":{},"top":{}})", "!duplicate field `top`"},
      {R"({"Top":5,"tops":{}})", "{}"},
      {"[]", "!invalid length 0, expected struct ParagraphBorders with 6 elements"},
      {"7", "!invalid type: integer `7`, expected struct ParagraphBorders"},
      {bar_only, R"({"bar":{"color":"red","width":1.0}})"},
  };
  check_cases(cases, kParagraphBordersJson);
  EXPECT_EQ(match_paragraph_borders_field("top"), 0u);
  EXPECT_EQ(match_paragraph_borders_field("bar"), 5u);
  // The name matches none of the six sides, so the result is 6, one past bar.
  EXPECT_EQ(match_paragraph_borders_field("insideH"), 6u);
}

TEST(ListNumPrJson, ReadAndWritten) {
  // Zero is a value here: ilvl 0 is written as 0.0, while null leaves the key out. The array form
  // needs both slots even though both fields are optional.
  const Case cases[] = {
      {R"({"numId":3,"ilvl":0})", R"({"numId":3.0,"ilvl":0.0})", R"({"ilvl":0.0,"numId":3.0})"},
      {"{}", "{}"},
      {R"({"numId":null,"ilvl":null})", "{}"},
      {R"({"ilvl":"0"})", R"(!invalid type: string "0", expected f64)"},
      {"[1]", "!invalid length 1, expected struct ListNumPr with 2 elements"},
      {"null", "!invalid type: null, expected struct ListNumPr"},
  };
  check_cases(cases, kListNumPrJson);
}

// val and pos must be present and not null, and val is reported first when both are missing;
// leader may be absent. Two equal stops are both kept, not merged. In the array form leader still
// needs its slot, so ["right",5] fails where ["right",5,null] passes.
TEST(TabStopsJson, ReadAndWritten) {
  const Case cases[] = {
      {R"([{"val":"left","pos":720}])", R"([{"val":"left","pos":720.0}])", R"([{"pos":720.0,"val":"left"}])"},
      {R"([{"leader":"dot","pos":720,"val":"left"}])", R"([{"val":"left","pos":720.0,"leader":"dot"}])"},
      {R"([{"val":"left","pos":10,"leader":null},{"val":"left","pos":10}])",
       R"([{"val":"left","pos":10.0},{"val":"left","pos":10.0}])"},
      {"[]", "[]"},
      {R"([{"pos":720}])", "!missing field `val`"},
      {R"([{"val":"left"}])", "!missing field `pos`"},
      {"[{}]", "!missing field `val`"},
      {R"([{"val":"left","pos":null}])", "!invalid type: null, expected f64"},
      {R"([{"val":null,"pos":1}])", "!invalid type: null, expected a string"},
      {R"({"val":"left","pos":720})", "!invalid type: map, expected a sequence"},
      {"[null]", "!invalid type: null, expected struct TabStop"},
      {R"([["right",5,null]])", R"([{"val":"right","pos":5.0}])"},
      {R"([["right",5]])", "!invalid length 2, expected struct TabStop with 3 elements"},
      {R"([["right",5,"dot",1]])", "!invalid length 4, expected 3 elements in sequence"},
      {R"([{"val":"a","pos":1,"val":"b"}])", "!duplicate field `val`"},
  };
  check_cases(cases, kTabStopListJson);
}

// Leaves space unset, and a part passed as nullopt stays unset too, so the expected text holds
// just the parts the caller names.
BorderStyle side(std::optional<std::string> color, std::optional<std::string> style = std::nullopt,
                 std::optional<double> width = std::nullopt) {
  BorderStyle border;
  border.color = std::move(color);
  border.style = std::move(style);
  border.width = width;
  return border;
}

TEST(ParagraphBordersJson, EntryWriters) {
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    // write_border_style_entry writes a key together with its value, so an object must be open
    // around it. write_tab_stop further down writes a complete object and needs none.
    out.begin_object();
    write_border_style_entry(out, "top", side("red"));
    write_border_style_entry(out, "left", BorderStyle{});
    out.end_object();
  }
  EXPECT_EQ(text, R"({"top":{"color":"red"},"left":{}})");
  TabStop stop;
  stop.val = "center";
  stop.pos = 1.5;
  // The same string serves the second sink, so the first result must be gone before the next
  // comparison.
  text.clear();
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_tab_stop(out, stop);
  }
  EXPECT_EQ(text, R"({"val":"center","pos":1.5})");

  json::Object holder;
  // The writers for tabs, borders and numPr choose their keys themselves, and an empty list or
  // record still gets its entry, as "tabs":[] or "numPr":{}.
  tab_stops_to_value(holder, {});
  ParagraphBorders borders;
  borders.bar = side(std::nullopt, std::nullopt, 2);
  paragraph_borders_to_value(holder, borders);
  list_num_pr_to_value(holder, ListNumPr{});
  // border_style_to_value takes its key from the caller. The side is collected in an object of its
  // own, which is moved into the holder once it is filled.
  json::Object sides;
  border_style_to_value(sides, "bottom", side(std::nullopt, "dotted"));
  holder.insert_or_assign("sides", json::Value(std::move(sides)));
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"borders":{"bar":{"width":2.0}},"numPr":{},"sides":{"bottom":{"style":"dotted"}},"tabs":[]})");
}

// Unset width and widthPercent are written as null, unlike the optional fields of the other
// records here, which are left out. The remaining six fields are required, and height is reported
// first among those missing. Duplicates are noticed during reading, so color given twice is
// reported although height is missing as well.
TEST(HorizontalRulesJson, ReadAndWritten) {
  const Case cases[] = {
      {R"([{"height":2,"alignment":"center","noShade":false,"color":"#aaa","pmStart":1,"pmEnd":2}])",
       R"([{"width":null,"widthPercent":null,"height":2.0,"alignment":"center","noShade":false,"color":"#aaa","pmStart":1.0,"pmEnd":2.0}])",
       R"([{"alignment":"center","color":"#aaa","height":2.0,"noShade":false,"pmEnd":2.0,"pmStart":1.0,"width":null,"widthPercent":null}])"},
      {R"([{"width":100,"widthPercent":50,"height":1,"alignment":"left","noShade":true,"color":"red","pmStart":0,"pmEnd":0,"extra":[1]}])",
       R"([{"width":100.0,"widthPercent":50.0,"height":1.0,"alignment":"left","noShade":true,"color":"red","pmStart":0.0,"pmEnd":0.0}])"},
      {"[]", "[]"},
      {"null", "!invalid type: null, expected a sequence"},
      {"{}", "!invalid type: map, expected a sequence"},
      {R"([{"height":2,"alignment":"center","noShade":false,"color":"#aaa","pmStart":1}])", "!missing field `pmEnd`"},
      {R"([{"alignment":"center"}])", "!missing field `height`"},
      {R"([{"color":"a","color":"b"}])", "!duplicate field `color`"},
      {R"([{"height":null}])", "!invalid type: null, expected f64"},
      {R"([{"height":1,"alignment":"c","noShade":0}])", "!invalid type: integer `0`, expected a boolean"},
      {R"([[null,null,3,"a",true,"b",4,5]])",
       R"([{"width":null,"widthPercent":null,"height":3.0,"alignment":"a","noShade":true,"color":"b","pmStart":4.0,"pmEnd":5.0}])"},
      {R"([[null,null,3,"a",true,"b",4]])", "!invalid length 7, expected struct HorizontalRule with 8 elements"},
      {"[5]", "!invalid type: integer `5`, expected struct HorizontalRule"},
  };
  check_cases(cases, kHorizontalRuleListJson);

  HorizontalRule rule;
  // NaN in width gives the same null as the unset widthPercent, so the text cannot tell them
  // apart. The other values are what a default rule holds.
  rule.width = std::nan("");
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_horizontal_rule(out, rule);
  }
  EXPECT_EQ(text, R"({"width":null,"widthPercent":null,"height":0.0,"alignment":"","noShade":false,"color":"","pmStart":0.0,"pmEnd":0.0})");
}

TEST(ParagraphSubRecords, ReadersTakeBufferedContent) {
  // This result is checked before use. The calls further down dereference theirs at once, which
  // holds only because their literals are valid JSON.
  auto content = json::parse_content(R"([{"val":"left","pos":1}])");
  ASSERT_TRUE(content);
  auto tabs = read_tab_stops(*content);
  ASSERT_TRUE(tabs);
  ASSERT_EQ(tabs->size(), 1u);
  EXPECT_EQ((*tabs)[0].pos, 1.0);

  auto spacing = read_paragraph_spacing(*json::parse_content(R"({"after":3})"));
  ASSERT_TRUE(spacing);
  EXPECT_EQ(spacing->after, 3.0);
  EXPECT_FALSE(spacing->before);
  EXPECT_TRUE(read_spacing_explicit(*json::parse_content(R"({"before":true})")));
  EXPECT_TRUE(read_paragraph_indent(*json::parse_content(R"({"left":1})")));
  EXPECT_TRUE(read_paragraph_borders(*json::parse_content(R"({"top":{}})")));
  EXPECT_TRUE(read_border_style(*json::parse_content(R"({"color":"red"})")));
  EXPECT_TRUE(read_list_num_pr(*json::parse_content(R"({"ilvl":1})")));
  // The list reader itself refuses null. Where null may stand for an unset list, as with tabs, the
  // record around it has to handle that.
  EXPECT_EQ(read_horizontal_rules(*json::parse_content("null")).error().message,
            "invalid type: null, expected a sequence");
}

}  // namespace
}  // namespace qo::layout
