#include "model/json/formatting/paragraph_formatting_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "model_json/paragraph_json_roads.h"

namespace qo::model {
namespace {

using testing::expect_roads;
using testing::RoadCase;

TEST(ParagraphFormattingJson, ObjectFormOnBothRoads) {
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"spaceBefore":240})", R"({"spaceBefore":240.0})"},
      {R"({"spaceBefore":-120.5})", R"({"spaceBefore":-120.5})"},
      {R"({"spaceAfter":-7,"lineSpacing":18446744073709551615})",
       R"({"spaceAfter":-7.0,"lineSpacing":1.8446744073709552e19})"},
      {R"({"styleId":"Heading1","alignment":"both"})", R"({"alignment":"both","styleId":"Heading1"})"},
      // Keys are matched whole and case-sensitively; unknown keys are skipped unread.
      {R"({"Alignment":3,"extra":[1]})", "{}"},
      {R"({"spaceBefore":"240"})", R"(!invalid type: string "240", expected f64)"},
      {R"({"bidi":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"bidi":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"alignment":3})", "!invalid type: integer `3`, expected a string"},
      {R"({"keepNext":false})", R"({"keepNext":false})"},
      {R"({"keepNext":null})", "{}"},
      {R"({"tabs":[]})", R"({"tabs":[]})"},
      {R"({"tabs":null})", "{}"},
      {R"({"tabs":{}})", "!invalid type: map, expected a sequence"},
      {R"({"numPr":{}})", R"({"numPr":{}})"},
      {R"({"frame":null,"borders":{},"spacingExplicit":{}})", R"({"spacingExplicit":{},"borders":{}})"},
      {R"({"hangingIndent":true,"indentFirstLine":-360})", R"({"indentFirstLine":-360.0,"hangingIndent":true})"},
      // A nested reader's error passes through unchanged.
      {R"({"borders":{"top":{}}})", "!missing field `style`"},
      {R"({"tabs":[{"position":720}]})", "!missing field `alignment`"},
      {R"({"shading":"clear"})", R"(!invalid type: string "clear", expected struct ShadingProperties)"},
      {R"({"runProperties":7})", "!invalid type: integer `7`, expected struct TextFormatting"},
      // Only buffered content can repeat a key; a value tree keeps the last one.
      {R"({"bidi":null,"bidi":true})", R"({"bidi":true})", "!duplicate field `bidi`"},
      // A value tree is met in key order, buffered content in input order.
      {R"({"widowControl":1,"alignment":2})", "!invalid type: integer `2`, expected a string",
       "!invalid type: integer `1`, expected a boolean"},
      {R"("x")", R"(!invalid type: string "x", expected struct ParagraphFormatting)"},
      {"null", "!invalid type: null, expected struct ParagraphFormatting"},
      {"true", "!invalid type: boolean `true`, expected struct ParagraphFormatting"},
  };
  expect_roads(kParagraphFormattingJson, cases);
}

TEST(ParagraphFormattingJson, ArrayFormNeedsExactly38Values) {
  using testing::positional;
  const RoadCase cases[] = {
      {positional(38), "{}"},
      {positional(38, {{0, R"("center")"}, {1, "true"}}), R"({"alignment":"center","bidi":true})"},
      {positional(38, {{21, "[]"}, {37, "{}"}}), R"({"tabs":[],"runProperties":{}})"},
      {positional(38, {{1, "0"}}), "!invalid type: integer `0`, expected a boolean"},
      {positional(37), "!invalid length 37, expected struct ParagraphFormatting with 38 elements"},
      {"[]", "!invalid length 0, expected struct ParagraphFormatting with 38 elements"},
      {positional(39), "!invalid length 39, expected fewer elements in array",
       "!invalid length 39, expected 38 elements in sequence"},
  };
  expect_roads(kParagraphFormattingJson, cases);
}

ParagraphFormatting every_member_set() {
  ParagraphFormatting f;
  f.alignment = "center";
  f.bidi = false;
  f.space_before = 1;
  f.space_after = 2;
  f.space_before_lines = 3;
  f.space_after_lines = 4;
  f.line_spacing = 240;
  f.line_spacing_rule = "auto";
  f.before_autospacing = true;
  f.after_autospacing = false;
  f.spacing_explicit = SpacingExplicit{true, {}};
  f.indent_left = 720;
  f.indent_right = 0;
  f.indent_first_line = -360;
  f.hanging_indent = true;
  f.indent_left_chars = 100;
  f.indent_right_chars = 0;
  f.indent_first_line_chars = -50;
  f.hanging_indent_chars = true;
  f.borders = Borders{};
  f.shading = ShadingProperties{};
  f.tabs = std::vector<TabStop>{};
  f.keep_next = true;
  f.keep_lines = true;
  f.widow_control = false;
  f.page_break_before = false;
  f.contextual_spacing = true;
  f.num_pr = NumberingProperties{1, 0};
  f.num_pr_from_style = NumberingProperties{1, 0};
  f.outline_level = 0;
  f.style_id = "Heading1";
  f.frame = ParagraphFrame{};
  f.suppress_line_numbers = true;
  f.suppress_auto_hyphens = false;
  f.snap_to_grid = true;
  f.auto_space_de = false;
  f.auto_space_dn = false;
  f.run_properties = TextFormatting{};
  return f;
}

TEST(ParagraphFormattingJson, KeyOrderPerWriter) {
  const ParagraphFormatting f = every_member_set();
  const std::string text = json::write_text(f, kParagraphFormattingJson);
  EXPECT_TRUE(text.starts_with(R"({"alignment":"center","bidi":false,"spaceBefore":1.0,)")) << text;
  EXPECT_TRUE(text.ends_with(R"("autoSpaceDN":false,"runProperties":{}})")) << text;

  const std::string printed = testing::tree_text(f, kParagraphFormattingJson);
  EXPECT_TRUE(printed.starts_with(R"({"afterAutospacing":false,"alignment":"center","autoSpaceDE":false,)"))
      << printed;
  EXPECT_TRUE(printed.ends_with(R"("tabs":[],"widowControl":false})")) << printed;
  EXPECT_EQ(json::write_value(f, kParagraphFormattingJson).as_object().size(), 38u);
}

TEST(ParagraphFormattingJson, NonFiniteNumbersAreWrittenNullAndReadBackAbsent) {
  ParagraphFormatting f;
  f.space_before = std::nan("");
  f.outline_level = std::numeric_limits<double>::infinity();
  f.keep_next = false;
  const std::string text = json::write_text(f, kParagraphFormattingJson);
  EXPECT_EQ(text, R"({"spaceBefore":null,"keepNext":false,"outlineLevel":null})");
  EXPECT_EQ(testing::tree_text(f, kParagraphFormattingJson),
            R"({"keepNext":false,"outlineLevel":null,"spaceBefore":null})");

  auto back = json::read_text(text, kParagraphFormattingJson);
  ASSERT_TRUE(back) << back.error().message;
  ParagraphFormatting expected;
  expected.keep_next = false;
  EXPECT_EQ(*back, expected);
}

TEST(ParagraphFormattingJson, EntryPoints) {
  ParagraphFormatting f;
  f.space_before = 240;

  json::Object holder;
  paragraph_formatting_to_value(holder, "pPr", f);
  paragraph_formatting_to_value(holder, "formatting", std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(holder)), R"({"formatting":null,"pPr":{"spaceBefore":240.0}})");

  auto from_value = read_paragraph_formatting_from_value(holder.at("pPr"));
  ASSERT_TRUE(from_value);
  EXPECT_EQ(*from_value, f);
  auto from_content = read_paragraph_formatting_from_content(json::to_content(holder.at("pPr")));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, f);

  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  write_paragraph_formatting_json(out, f);
  EXPECT_EQ(text, R"({"spaceBefore":240.0})");
}

TEST(ParagraphFormattingJson, FieldMatcher) {
  const struct {
    std::string_view key;
    std::size_t index;
  } cases[] = {
      {"alignment", 0},      {"spacingExplicit", 10}, {"borders", 19},      {"tabs", 21},
      {"widowControl", 24},  {"numPrFromStyle", 28},  {"autoSpaceDN", 36},  {"runProperties", 37},
      {"Alignment", 38},     {"alignment ", 38},      {"", 38},             {"indent", 38},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_paragraph_formatting_field(c.key), c.index) << c.key;
    EXPECT_EQ(match_paragraph_formatting_field_bytes(c.key), c.index) << c.key;
  }
}

}  // namespace
}  // namespace qo::model
