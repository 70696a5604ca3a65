#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/page_geometry_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

// Reads from JSON text with `read` and prints the record compactly, "none" for no value, or
// "!" and the message.
template <class T>
std::string text_road(const json::Result<std::optional<T>>& read, const json::Codec<T>& codec) {
  if (!read) return "!" + read.error().message;
  if (!*read) return "none";
  return json::write_text(**read, codec);
}

struct GeometryCase {
  std::string_view input;
  std::string_view expect;    // both roads
  std::string_view buffered = {};  // when the buffered road differs
};

template <class T, class ReadText>
void check_geometry(std::span<const GeometryCase> cases, const json::Codec<T>& codec, ReadText read_text) {
  for (const GeometryCase& c : cases) {
    EXPECT_EQ(text_road(read_text(c.input), codec), c.expect) << "text: " << c.input;
    if (c.input == "null") continue;  // the buffered readers take a value that is not null
    const std::string_view buffered = c.buffered.empty() ? c.expect : c.buffered;
    EXPECT_EQ(testing::text_outcome(testing::read_buffered(c.input, codec), codec), buffered)
        << "buffered: " << c.input;
  }
}

TEST(PageGeometryJson, Size) {
  const GeometryCase cases[] = {
      {R"({"w":816,"h":1056})", R"({"w":816.0,"h":1056.0})"},
      {R"({"h":1,"w":2,"d":3})", R"({"w":2.0,"h":1.0})"},
      {"[612,792]", R"({"w":612.0,"h":792.0})"},
      {"null", "none"},
      {"{}", "!missing field `w`"},
      {R"({"W":1,"h":2})", "!missing field `w`"},
      {R"({"w":1})", "!missing field `h`"},
      {R"({"w":1,"w":2,"h":3})", "!duplicate field `w`"},
      {R"({"w":null,"h":1})", "!invalid type: null, expected f64"},
      {R"({"w":"1","h":1})", R"(!invalid type: string "1", expected f64)"},
      {"[612]", "!invalid length 1, expected struct Size with 2 elements"},
      {"[1,2,3]", "!trailing characters", "!invalid length 3, expected 2 elements in sequence"},
      {"5", "!invalid type: integer `5`, expected struct Size"},
  };
  check_geometry(cases, kSizeJson, read_size);
}

TEST(PageGeometryJson, PageMargins) {
  const GeometryCase cases[] = {
      {R"({"top":96,"right":96,"bottom":96,"left":96})", R"({"top":96.0,"right":96.0,"bottom":96.0,"left":96.0})"},
      {R"({"footer":30,"header":-2.5,"left":4,"bottom":3,"right":2,"top":1})",
       R"({"top":1.0,"right":2.0,"bottom":3.0,"left":4.0,"header":-2.5,"footer":30.0})"},
      {R"({"top":1,"right":2,"bottom":3,"left":4,"header":null})", R"({"top":1.0,"right":2.0,"bottom":3.0,"left":4.0})"},
      {R"({"top":1,"right":2,"bottom":3,"left":4,"header":null,"header":48})", "!duplicate field `header`"},
      {R"({"top":1,"right":2,"left":4})", "!missing field `bottom`"},
      {"[1,2,3,4]", "!invalid length 4, expected struct PageMargins with 6 elements"},
      {"[1,2,3,4,null,null]", R"({"top":1.0,"right":2.0,"bottom":3.0,"left":4.0})"},
      {"[1,2,3,4,5,6,7]", "!trailing characters", "!invalid length 7, expected 6 elements in sequence"},
      {R"("1")", R"(!invalid type: string "1", expected struct PageMargins)"},
  };
  check_geometry(cases, kPageMarginsJson, read_page_margins);
  EXPECT_EQ(match_margins_field("top"), 0u);
  EXPECT_EQ(match_margins_field("footer"), 5u);
  EXPECT_EQ(match_margins_field("Top"), 6u);
}

TEST(PageGeometryJson, ColumnLayout) {
  const GeometryCase cases[] = {
      {R"({"count":2,"gap":48})", R"({"count":2.0,"gap":48.0})"},
      {R"({"count":1.5,"gap":0,"columns":[]})", R"({"count":1.5,"gap":0.0,"columns":[]})"},
      {R"({"count":2,"gap":48,"columns":null})", R"({"count":2.0,"gap":48.0})"},
      {R"({"columns":[{},[],[100],[100,10],{"space":5,"width":7}],"separator":true,"equalWidth":false,"gap":1,"count":3})",
       R"({"count":3.0,"gap":1.0,"equalWidth":false,"separator":true,"columns":[{},{},{"width":100.0},{"width":100.0,"space":10.0},{"width":7.0,"space":5.0}]})"},
      {R"({"count":2,"gap":48,"columns":[[1,2,3]]})", "!trailing characters", "!invalid length 3, expected 2 elements in sequence"},
      {R"({"count":2,"gap":48,"columns":{}})", "!invalid type: map, expected a sequence"},
      {R"({"count":2,"gap":48,"separator":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"gap":48})", "!missing field `count`"},
      {R"({"count":2})", "!missing field `gap`"},
      {"[2,48,true]", "!invalid length 3, expected struct ColumnLayout with 5 elements"},
      {"[2,48,true,false]", R"({"count":2.0,"gap":48.0,"equalWidth":true,"separator":false})"},
      {"[2,48,null,null]", R"({"count":2.0,"gap":48.0})"},
      {"[2,48,null,null,[]]", R"({"count":2.0,"gap":48.0,"columns":[]})"},
      {"[2,48,null,null,null,1]", "!trailing characters", "!invalid length 6, expected 5 elements in sequence"},
  };
  check_geometry(cases, kColumnLayoutJson, read_column_layout);
  EXPECT_EQ(match_column_layout_field("count"), 0u);
  EXPECT_EQ(match_column_layout_field("columns"), 4u);
  EXPECT_EQ(match_column_layout_field("column"), 5u);
}

TEST(PageGeometryJson, ColumnDefinitions) {
  EXPECT_FALSE(*read_column_definitions("null"));
  EXPECT_EQ(read_column_definitions("[{},[5]]")->value().size(), 2u);
  EXPECT_EQ(read_column_definitions("{}").error().message, "invalid type: map, expected a sequence");
  EXPECT_EQ(read_column_definitions("[5]").error().message, "invalid type: integer `5`, expected struct ColumnDefinition");
  auto buffered = read_column_definitions_from_content(*json::parse_content("[[1,2],{}]"));
  ASSERT_TRUE(buffered);
  EXPECT_EQ(buffered->at(0).space, 2.0);
  EXPECT_EQ(read_column_definitions_from_content(*json::parse_content("null")).error().message,
            "invalid type: null, expected a sequence");
}

TEST(PageGeometryJson, SectionBreakType) {
  const GeometryCase cases[] = {
      {R"("nextPage")", R"("nextPage")"},
      {R"("continuous")", R"("continuous")"},
      {R"("nextColumn")", R"("nextColumn")"},
      {R"({"nextPage":null})", R"("nextPage")"},
      {R"({"nextPage":{}})", "!invalid type: map, expected unit", R"("nextPage")"},
      {"null", "none"},
      {R"("NextPage")", "!unknown variant `NextPage`, expected one of `continuous`, `nextPage`, `evenPage`, `oddPage`, `nextColumn`"},
      {R"("next")", "!unknown variant `next`, expected one of `continuous`, `nextPage`, `evenPage`, `oddPage`, `nextColumn`"},
  };
  check_geometry(cases, kSectionBreakTypeJson, read_section_break_type);
  for (std::string_view refused : {R"({"nextPage":1})", "{}", R"({"nextPage":null,"oddPage":null})", "1", "[]"}) {
    EXPECT_FALSE(read_section_break_type(refused)) << refused;
    EXPECT_FALSE(read_section_break_type_from_content(*json::parse_content(refused))) << refused;
  }
  EXPECT_EQ(match_section_break_type("oddPage").value(), SectionBreakType::OddPage);
  EXPECT_EQ(match_section_break_type("Continuous").error().message,
            "unknown variant `Continuous`, expected one of `continuous`, `nextPage`, `evenPage`, `oddPage`, `nextColumn`");
}

TEST(PageGeometryJson, Writers) {
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    out.begin_object();
    write_size(out, "pageSize", Size{816, 1056});
    ColumnLayout layout;
    layout.count = 2;
    layout.gap = 48;
    layout.columns.emplace();
    write_column_layout(out, layout);
    out.end_object();
  }
  EXPECT_EQ(text, R"({"pageSize":{"w":816.0,"h":1056.0},"columns":{"count":2.0,"gap":48.0,"columns":[]}})");

  PageMargins margins{1, 2, 3, 4, std::nullopt, 6};
  EXPECT_EQ(json::to_compact_text(to_json_value(margins)), R"({"bottom":3.0,"footer":6.0,"left":4.0,"right":2.0,"top":1.0})");
  EXPECT_EQ(json::to_compact_text(to_json_value(Size{std::numeric_limits<double>::infinity(), 1e21})),
            R"({"h":1e21,"w":null})");

  json::Object holder;
  column_layout_to_value(holder, std::nullopt);
  section_break_type_to_value(holder, "bodyBreakType", std::nullopt);
  section_break_type_to_value(holder, "type", SectionBreakType::NextColumn);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))), R"({"bodyBreakType":null,"columns":null,"type":"nextColumn"})");
  json::Object with_columns;
  column_layout_to_value(with_columns, ColumnLayout{3, 1, true, std::nullopt, std::nullopt});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(with_columns))),
            R"({"columns":{"count":3.0,"equalWidth":true,"gap":1.0}})");
}

TEST(PageGeometryJson, ReadersFromContent) {
  EXPECT_EQ(read_size_from_content(*json::parse_content("[1,2]"))->h, 2.0);
  EXPECT_EQ(read_page_margins_from_content(*json::parse_content("[1,2,3,4,5,null]"))->header, 5.0);
  EXPECT_EQ(read_column_layout_from_content(*json::parse_content(R"({"count":2,"gap":1})"))->count, 2.0);
  EXPECT_EQ(read_size_from_content(*json::parse_content("null")).error().message,
            "invalid type: null, expected struct Size");
}

}  // namespace
}  // namespace qo::layout
