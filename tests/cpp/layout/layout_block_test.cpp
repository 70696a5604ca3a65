/*
 * Checks the reader that picks a layout block type from its "kind" tag, along with the break
 * blocks, block lists and the tag matcher. The same inputs are read along two roads, straight from
 * JSON text and from content parsed beforehand, and the results must agree except where a case
 * names a second outcome. That difference is the integer tag: parsed content accepts it as a
 * variant index, text refuses it. Tags outside the known names give an unsupported block instead
 * of an error. Errors are compared by message, with the position checked in a test of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/break_blocks_json.h"
#include "layout/input/layout_block_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

// A block read from JSON text, printed as its value tree, or "!" and the message (no position).
std::string from_text(std::string_view text) {
  auto block = read_layout_block(text);
  if (!block) return "!" + block.error().message;
  return json::to_compact_text(to_json_value(*block));
}

// The same for a block read from buffered content, as a table cell holds it.
std::string from_content(std::string_view text) {
  // Parsing is a step of its own on this road, so bad JSON is reported here before a block reader
  // runs.
  auto content = json::parse_content(text);
  if (!content) return "!" + content.error().message;
  auto block = json::read_content(*content, kLayoutBlockJson);
  if (!block) return "!" + block.error().message;
  return json::to_compact_text(to_json_value(*block));
}

// An empty buffered string can stand for "same as text" because a real outcome is never empty: it
// is either "!" with a message or a JSON object.
struct BlockCase {
  std::string_view input;
  std::string_view text;      // read from JSON text
  std::string_view buffered = {};  // read from buffered content; empty: as from text
};

TEST(LayoutBlockJson, ReadOnBothRoads) {
  // From buffered content kind 3 selects a shape, hence the missing shapeType, 7 a page break, and
  // 9 or 12 an unsupported block; -1 fails on both roads. An unknown tag skips the other entries,
  // even a repeated id, but a second "kind" is still a duplicate. Lengths in array errors leave
  // out the tag, so ["pageBreak",null,7,null] reports 3, with id in slot 1. The tag may also
  // follow the fields, as in the row that starts with runs. A section break has no pmStart, so
  // that entry is dropped, and its orientation takes a word such as "sideways".
  const BlockCase cases[] = {
      {R"({"kind":"pageBreak","id":1})", R"({"id":1.0,"kind":"pageBreak"})"},
      {R"({"id":1,"kind":"pageBreak"})", R"({"id":1.0,"kind":"pageBreak"})"},
      {R"({"kind":"columnBreak","id":"c","pmStart":10,"pmEnd":12.5,"pageSize":{}})",
       R"({"id":"c","kind":"columnBreak","pmEnd":12.5,"pmStart":10.0})"},
      {R"({"id":1})", "!missing field `kind`"},
      {"[]", "!missing field `kind`"},
      {R"({"kind":"pageBreak","id":1,"kind":"pageBreak"})", "!duplicate field `kind`"},
      {R"({"kind":"pageBreak","kind":"image"})", "!duplicate field `kind`"},
      {R"("paragraph")", R"(!invalid type: string "paragraph", expected internally tagged enum LayoutBlock)"},
      {"null", "!invalid type: null, expected internally tagged enum LayoutBlock"},
      {"7", "!invalid type: integer `7`, expected internally tagged enum LayoutBlock"},
      {R"({"kind":"pageBreak","id":true})", "!data did not match any variant of untagged enum BlockId"},
      {R"({"kind":"pageBreak","id":null})", "!data did not match any variant of untagged enum BlockId"},
      {R"({"kind":"pageBreak"})", "!missing field `id`"},
      {R"({"kind":"pageBreak","id":1,"id":1})", "!duplicate field `id`"},
      {R"({"kind":3,"id":1})", "!invalid type: integer `3`, expected variant identifier", "!missing field `shapeType`"},
      {R"({"kind":7,"id":1})", "!invalid type: integer `7`, expected variant identifier",
       R"({"id":1.0,"kind":"pageBreak"})"},
      {R"({"kind":12})", "!invalid type: integer `12`, expected variant identifier", R"({"kind":"unsupported"})"},
      {R"({"kind":9,"id":1})", "!invalid type: integer `9`, expected variant identifier", R"({"kind":"unsupported"})"},
      {R"({"kind":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind":2.5})", "!invalid type: floating point `2.5`, expected variant identifier"},
      {R"({"kind":true})", "!invalid type: boolean `true`, expected variant identifier"},
      {R"({"kind":"Paragraph","id":[1]})", R"({"kind":"unsupported"})"},
      {R"({"kind":"unsupported"})", R"({"kind":"unsupported"})"},
      {R"({"kind":"mystery","x":[1],"id":1,"id":2})", R"({"kind":"unsupported"})"},
      {R"({"kind":null})", "!invalid type: null, expected variant identifier"},
      {R"({"kind":"","runs":5})", R"({"kind":"unsupported"})"},
      {R"(["mystery"])", R"({"kind":"unsupported"})"},
      {R"(["mystery",1])", "!invalid length 1, expected 0 elements in sequence"},
      {R"(["mystery",1,2])", "!invalid length 2, expected 0 elements in sequence"},
      {R"(["pageBreak",null,7,null,null])", R"({"id":7.0,"kind":"pageBreak"})"},
      {R"(["pageBreak",null,7,null])", "!invalid length 3, expected struct PageBreakBlock with 4 elements"},
      {R"(["pageBreak",null,7,null,null,null])", "!invalid length 5, expected 4 elements in sequence"},
      {R"(["sectionBreak",null,3,"nextPage",null,null,null,null])", R"({"id":3.0,"kind":"sectionBreak","type":"nextPage"})"},
      {R"(["sectionBreak",null,3,"nextPage"])", "!invalid length 3, expected struct SectionBreakBlock with 7 elements"},
      {R"({"kind":"sectionBreak","id":2,"type":"oddPage","pageSize":[612,792],"orientation":"sideways",
           "margins":{"top":1,"right":2,"bottom":3,"left":4,"footer":5},"columns":{"count":2,"gap":48,"columns":[]},"pmStart":1})",
       R"({"columns":{"columns":[],"count":2.0,"gap":48.0},"id":2.0,"kind":"sectionBreak","margins":{"bottom":3.0,"footer":5.0,"left":4.0,"right":2.0,"top":1.0},"orientation":"sideways","pageSize":{"h":792.0,"w":612.0},"type":"oddPage"})"},
      {R"({"kind":"sectionBreak","id":2,"type":null,"pageSize":null,"margins":null,"columns":null,"sdtGroups":null})",
       R"({"id":2.0,"kind":"sectionBreak"})"},
      {R"({"kind":"sectionBreak","id":2,"type":"NextPage"})",
       "!unknown variant `NextPage`, expected one of `continuous`, `nextPage`, `evenPage`, `oddPage`, `nextColumn`"},
      {R"({"kind":"sectionBreak","id":2,"type":{"nextPage":{}}})",
       R"({"id":2.0,"kind":"sectionBreak","type":"nextPage"})"},
      {R"({"kind":"pageBreak","id":4,"sdtGroups":[]})", R"({"id":4.0,"kind":"pageBreak","sdtGroups":[]})"},
      {R"({"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"a","bold":true}],"attrs":{"keepNext":true}})",
       R"({"attrs":{"keepNext":true},"id":1.0,"kind":"paragraph","runs":[{"bold":true,"kind":"text","text":"a"}]})"},
      {R"({"kind":"paragraph","id":1})", "!missing field `runs`"},
      {R"({"runs":[],"kind":"paragraph","id":"p"})", R"({"id":"p","kind":"paragraph","runs":[]})"},
      {R"(["paragraph",null,1,null,[],null,null,null])", R"({"id":1.0,"kind":"paragraph","runs":[]})"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[]}],"w":{"b":1,"a":2.5}})",
       R"({"id":1.0,"kind":"table","rows":[{"cells":[],"id":2.0}]})"},
      {R"({"kind":"textBox","content":[]})", "!missing field `id`"},
  };
  // Both roads run for each row, and the label in the failure message tells which one differed.
  for (const BlockCase& c : cases) {
    EXPECT_EQ(from_text(c.input), c.text) << "text: " << c.input;
    EXPECT_EQ(from_content(c.input), c.buffered.empty() ? c.text : c.buffered) << "buffered: " << c.input;
  }
}

TEST(LayoutBlockJson, ErrorsFromTextCarryAPosition) {
  // The helper above drops the position, so it is checked here, on an error that concerns the
  // whole object and not one value. Text left over after a complete block is an error too.
  auto block = read_layout_block(R"({"kind":"pageBreak"})");
  ASSERT_FALSE(block);
  EXPECT_EQ(block.error().message, "missing field `id`");
  EXPECT_TRUE(block.error().position.has_value());
  EXPECT_FALSE(read_layout_block(R"({"kind":"pageBreak","id":1} x)"));
}

TEST(LayoutBlockJson, CellList) {
  // The list reader takes parsed content, so integer tags work: 7 becomes a page break and 12 an
  // unsupported block. The size and type are asserted first because the indexing and std::get
  // below depend on them.
  auto blocks = read_layout_block_list(*json::parse_content(R"([{"kind":7,"id":1},{"kind":12}])"));
  ASSERT_TRUE(blocks) << blocks.error().message;
  ASSERT_EQ(blocks->size(), 2u);
  ASSERT_TRUE(std::holds_alternative<PageBreakBlock>((*blocks)[0]));
  EXPECT_TRUE(std::get<PageBreakBlock>((*blocks)[0]).id == BlockId(1.0));
  EXPECT_TRUE(std::holds_alternative<UnsupportedBlock>((*blocks)[1]));

  // Blocks are written with tag names, not the integers they were read from. An unsupported block
  // keeps nothing but its tag, which reads back as unsupported, so the round trip compares equal.
  const std::string written = json::write_text(*blocks, kLayoutBlockListJson);
  EXPECT_EQ(written, R"([{"kind":"pageBreak","id":1.0},{"kind":"unsupported"}])");
  auto again = read_layout_block_list(*json::parse_content(written));
  ASSERT_TRUE(again);
  EXPECT_TRUE(*again == *blocks);

  // One bad element fails the whole list: a valid page break followed by 5 yields an error, not a
  // shorter list. The list itself may be empty but not null.
  EXPECT_EQ(read_layout_block_list(*json::parse_content(R"({"kind":"pageBreak"})")).error().message,
            "invalid type: map, expected a sequence");
  EXPECT_EQ(read_layout_block_list(*json::parse_content(R"([{"kind":"pageBreak","id":1},5])")).error().message,
            "invalid type: integer `5`, expected internally tagged enum LayoutBlock");
  EXPECT_EQ(read_layout_block_list(*json::parse_content(R"([{"kind":-1}])")).error().message,
            "invalid type: integer `-1`, expected variant identifier");
  EXPECT_EQ(read_layout_block_list(*json::parse_content("null")).error().message,
            "invalid type: null, expected a sequence");
  EXPECT_EQ(read_layout_block_list(*json::parse_content(R"([{"kind":"pageBreak","id":1},{"id":2}])")).error().message,
            "missing field `kind`");
  EXPECT_TRUE(read_layout_block_list(*json::parse_content("[]"))->empty());
}

TEST(LayoutBlockJson, KindOnBothRoads) {
  // The order of the names is the index that integer tags use, so inserting a name in the middle
  // changes what a stored number selects. The text reader needs a JSON string, hence the added
  // quotes.
  const char* names[] = {"paragraph", "table", "image", "shape", "chart", "textBox",
                         "sectionBreak", "pageBreak", "columnBreak"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(match_layout_block_kind(names[i]), i);
    EXPECT_EQ(read_layout_block_kind_from_content(json::Content(names[i])).value(), i);
    EXPECT_EQ(read_layout_block_kind("\"" + std::string(names[i]) + "\"").value(), i);
  }
  // Nine is the number of known names and stands for anything else, including "unsupported"
  // itself, a prefix such as "page" and a different case.
  for (std::string_view other : {"", "unsupported", "Paragraph", "pagebreak", "page"})
    EXPECT_EQ(match_layout_block_kind(other), 9u) << other;

  // The integer 12 is clamped to 9, while negative and fractional numbers are errors. The text
  // reader refuses even 3, which is valid here.
  EXPECT_EQ(read_layout_block_kind_from_content(json::Content(3)).value(), 3u);
  EXPECT_EQ(read_layout_block_kind_from_content(json::Content(12)).value(), 9u);
  EXPECT_EQ(read_layout_block_kind_from_content(json::Content(-1)).error().message,
            "invalid type: integer `-1`, expected variant identifier");
  EXPECT_EQ(read_layout_block_kind_from_content(json::Content(2.5)).error().message,
            "invalid type: floating point `2.5`, expected variant identifier");
  EXPECT_EQ(read_layout_block_kind("3").error().message, "invalid type: integer `3`, expected variant identifier");
  EXPECT_EQ(read_layout_block_kind("null").error().message, "invalid type: null, expected variant identifier");
}

TEST(BreakBlocksJson, ReadFromContent) {
  // These structs are read without a tag. A field given as null and then as 1 is a duplicate, and
  // in the array form slot 1 is the id.
  const testing::Case page_cases[] = {
      {R"({"id":4})", R"({"id":4.0})"},
      {R"({"id":4,"pmStart":10,"pmEnd":12.5,"pageSize":{"w":1}})", R"({"id":4.0,"pmStart":10.0,"pmEnd":12.5})"},
      {R"({"pmStart":"1","id":4})", R"(!invalid type: string "1", expected f64)"},
      {R"({"pmEnd":null,"pmEnd":1,"id":4})", "!duplicate field `pmEnd`"},
      {R"([null,7,null,null])", R"({"id":7.0})"},
      {"5", "!invalid type: integer `5`, expected struct PageBreakBlock"},
  };
  testing::check_cases(page_cases, kPageBreakBlockJson);
  // Output follows field order, so sdtGroups comes before id although the input had them the other
  // way round. Two elements of four are too few, even though the absent ones could be null.
  const testing::Case column_cases[] = {
      {R"({"id":"x","sdtGroups":[{"id":"g","sdtType":"t"}]})", R"({"sdtGroups":[{"id":"g","sdtType":"t"}],"id":"x"})"},
      {"[null,7]", "!invalid length 2, expected struct ColumnBreakBlock with 4 elements"},
      {"true", "!invalid type: boolean `true`, expected struct ColumnBreakBlock"},
  };
  testing::check_cases(column_cases, kColumnBreakBlockJson);
  // A section break ignores pmStart, which the page break above keeps. Orientation may hold other
  // words but must be a string. Margins as an array need six elements, so four fail.
  const testing::Case section_cases[] = {
      {R"({"id":1,"pmStart":3,"orientation":"landscape"})", R"({"id":1.0,"orientation":"landscape"})"},
      {R"({"id":1,"orientation":90})", "!invalid type: integer `90`, expected a string"},
      {R"({"id":1,"type":"nextPage","type":null})", "!duplicate field `type`"},
      {R"({"id":1,"margins":[1,2,3,4]})", "!invalid length 4, expected struct PageMargins with 6 elements"},
      {R"({"type":"continuous"})", "!missing field `id`"},
  };
  testing::check_cases(section_cases, kSectionBreakBlockJson);

  EXPECT_TRUE(read_page_break_block(*json::parse_content(R"({"id":1})")));
  EXPECT_TRUE(read_column_break_block(*json::parse_content(R"({"id":1})")));
  auto section = read_section_break_block(*json::parse_content(R"({"id":1,"type":"evenPage"})"));
  ASSERT_TRUE(section);
  EXPECT_EQ(section->type, SectionBreakType::EvenPage);
}

}  // namespace
}  // namespace qo::layout
