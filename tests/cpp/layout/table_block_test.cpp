/*
 * Checks how tables, their rows and cells, and the small records they carry (edges, widths,
 * borders, floating positions) are read from JSON and written back. The records and lists are
 * tested on their own first, then whole tables through the layout block reader, which takes text
 * and dispatches on the block's kind. Objects and positional arrays are both accepted below that
 * top level, and the length rules for arrays differ from record to record. Since cells hold blocks
 * and blocks can be tables, the last test goes down to the deepest nesting the text reader allows.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/box_records_json.h"
#include "layout/input/layout_block_json.h"
#include "layout/input/table_block_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;
using testing::positional;

// A table block read from JSON text as the flow holds it, printed as its value tree, or "!" and
// the message without its position.
std::string table_from_text(std::string_view text) {
  auto block = read_layout_block(text);
  if (!block) return "!" + block.error().message;
  // The tree prints its keys sorted, so the expected strings here start with `bidi`,
  // `columnWidths` or `id` and not with `kind`.
  return json::to_compact_text(to_json_value(*block));
}

TEST(BoxRecordsJson, ReadAndWritten) {
  // All four edges are required, and the array form lists them as top, right, bottom, left. Too
  // few and too many elements give different messages: the short one names the record, the long
  // one speaks of the sequence.
  const Case edges[] = {
      {"[1,2,3,4]", R"({"top":1.0,"right":2.0,"bottom":3.0,"left":4.0})"},
      {R"({"left":4,"top":1,"right":2,"bottom":3,"x":[]})", R"({"top":1.0,"right":2.0,"bottom":3.0,"left":4.0})"},
      {R"({"top":1,"right":2,"bottom":3})", "!missing field `left`"},
      {"[1,2,3]", "!invalid length 3, expected struct BoxEdges with 4 elements"},
      {"[1,2,3,4,5]", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"top":null,"right":2,"bottom":3,"left":4})", "!invalid type: null, expected f64"},
  };
  check_cases(edges, kBoxEdgesJson);
  // Both fields are optional and the array may stop early: `[]` is an empty width and `[5]` sets
  // just the value. Three elements are still too many. The `type` text is kept as it is, without a
  // check against known names.
  const Case widths[] = {
      {"{}", "{}"},
      {"[]", "{}"},
      {"[5]", R"({"value":5.0})"},
      {R"({"type":"anything"})", R"({"type":"anything"})"},
      {R"({"value":"5"})", R"(!invalid type: string "5", expected f64)"},
      {R"(["5"])", R"(!invalid type: string "5", expected f64)"},
      {R"([5,"pct",1])", "!invalid length 3, expected 2 elements in sequence"},
  };
  check_cases(widths, kPreferredWidthJson);
  // `positional` builds an array of the given length with null wherever no value is listed. Here
  // index 0 becomes `horzAnchor` and index 4 becomes `tblpY`, in line with the key order checked
  // further down.
  const std::string ten = positional(10, {{0, R"("page")"}, {4, "3"}});
  const std::string nine = positional(9);
  // Although `{}` is a valid position, the array form may not be cut short: nine places fail where
  // ten nulls would pass. This is stricter than the preferred width above.
  const Case floating[] = {
      {"{}", "{}"},
      {R"({"tblpX":1,"tblpX":1})", "!duplicate field `tblpX`"},
      {ten, R"({"horzAnchor":"page","tblpY":3.0})"},
      {nine, "!invalid length 9, expected struct FloatingTablePosition with 10 elements"},
  };
  check_cases(floating, kFloatingTablePositionJson);
  // A null side is dropped, but an empty object is a side that is present with nothing set, so
  // `{}` is written back. In the array form the fourth place is the left side, which is why the
  // red single border ends up there.
  const Case borders[] = {
      {R"({"top":null,"left":{"width":0.5}})", R"({"left":{"width":0.5}})", R"({"left":{"width":0.5}})"},
      {R"([null,{},null,[1,"red","single"]])", R"({"right":{},"left":{"width":1.0,"color":"red","style":"single"}})"},
      {R"([null,null,null])", "!invalid length 3, expected struct CellBorders with 4 elements"},
      {R"({"top":[1,"red"]})", "!invalid length 2, expected struct CellBorderSpec with 3 elements"},
  };
  check_cases(borders, kCellBordersJson);

  // The order of this list is the order of the fields in the array form, and the loop ties each
  // name to its index. Ten is the answer for an unknown name.
  const char* keys[] = {"horzAnchor", "tblpX", "tblpXSpec", "vertAnchor", "tblpY",
                        "tblpYSpec", "topFromText", "rightFromText", "bottomFromText", "leftFromText"};
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(match_floating_table_position_field(keys[i]), i);
  EXPECT_EQ(match_floating_table_position_field("TblpX"), 10u);
  // The key needs a named string, because the span just points at its characters and does not hold
  // them.
  const std::string key = "tblpY";
  EXPECT_EQ(match_floating_table_position_field_bytes(std::as_bytes(std::span(key))), 4u);
}

TEST(TableBlockJson, ReadFromText) {
  // Known keys may not repeat, while the unknown `zz` may, since it is skipped. Ids are f64, so 7
  // comes back as 7.0, but `gridStart` is an unsigned integer and refuses 3.0 and -1. Empty lists
  // are kept, a null inside `columnWidths` is an error, and `verticalAlign` takes any text, as
  // `sideways` shows. Errors deep inside a cell surface as the error of the whole block.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"kind":"table","id":7,"rows":[]})", R"({"id":7.0,"kind":"table","rows":[]})"},
      {R"({"kind":"table"})", "!missing field `id`"},
      {R"({"kind":"table","id":1})", "!missing field `rows`"},
      {R"({"kind":"table","id":1,"rows":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"table","id":1,"rows":[],"width":1,"width":1})", "!duplicate field `width`"},
      {R"({"kind":"table","id":1,"rows":[],"zz":1,"zz":2,"styleCascade":null,"columnWidths":[]})",
       R"({"columnWidths":[],"id":1.0,"kind":"table","rows":[]})"},
      {R"({"kind":"table","id":1,"rows":[],"compatibilityMode":256})", "!invalid value: integer `256`, expected u8"},
      {R"({"kind":"table","id":1,"rows":[],"compatibilityMode":15,"bidi":false,"floating":{},
           "styleCascade":{"b":1,"a":[2]},"preferredWidth":{},"columnWidths":[100,50.5]})",
       R"({"bidi":false,"columnWidths":[100.0,50.5],"compatibilityMode":15,"floating":{},"id":1.0,"kind":"table","preferredWidth":{},"rows":[],"styleCascade":{"a":[2],"b":1}})"},
      {R"({"kind":"table","id":1,"rows":[],"columnWidths":[1,null]})", "!invalid type: null, expected f64"},
      {R"({"kind":"table","id":1,"rows":[{"id":2}]})", "!missing field `cells`"},
      {R"({"kind":"table","id":1,"rows":[{}]})", "!missing field `id`"},
      {R"({"kind":"table","id":1,"rows":[null]})", "!invalid type: null, expected struct TableRow"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[],"trackedIns":null,"trackedDel":{"b":1,"a":2},"height":5,"gridBefore":1}]})",
       R"({"id":1.0,"kind":"table","rows":[{"cells":[],"gridBefore":1,"height":5.0,"id":2.0,"trackedDel":{"a":2,"b":1}}]})"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":"c","blocks":[]}]}]})",
       R"({"id":1.0,"kind":"table","rows":[{"cells":[{"blocks":[],"id":"c"}],"id":2.0}]})"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":"c"}]}]})", "!missing field `blocks`"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":["x"]}]})", R"(!invalid type: string "x", expected struct TableCell)"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[],"gridStart":3.0}]}]})",
       "!invalid type: floating point `3.0`, expected u64"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[],"gridStart":-1}]}]})",
       "!invalid value: integer `-1`, expected u64"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[],"padding":[1,2,3]}]}]})",
       "!invalid length 3, expected struct BoxEdges with 4 elements"},
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[],"padding":null,"colSpan":2.5,
           "borders":{"top":null,"left":{"width":0.5}},"gridStart":2,"verticalAlign":"sideways"}]}]})",
       R"({"id":1.0,"kind":"table","rows":[{"cells":[{"blocks":[],"borders":{"left":{"width":0.5}},"colSpan":2.5,"gridStart":2,"id":3.0,"verticalAlign":"sideways"}],"id":2.0}]})"},
      // Cells hold blocks of any kind; from there the tag may be an index (7: a page break).
      {R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[{"kind":7,"id":4},
           {"kind":"table","id":5,"rows":[{"id":6,"cells":[]}]}]}]}]})",
       R"({"id":1.0,"kind":"table","rows":[{"cells":[{"blocks":[{"id":4.0,"kind":"pageBreak"},{"id":5.0,"kind":"table","rows":[{"cells":[],"id":6.0}]}],"id":3.0}],"id":2.0}]})"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(table_from_text(input), expected) << input;
}

// The block body as the block list hands it on: the object without its `kind`.
TEST(TableBlockJson, BodyReaderTakesTheBlockWithoutItsKind) {
  // None of these inputs has a `kind`, yet the expected tree does: it is added when the table is
  // printed as a layout block. An empty array is refused, as the body needs its twenty places.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"id":7,"rows":[],"bidi":true})", R"({"bidi":true,"id":7.0,"kind":"table","rows":[]})"},
      {R"([])", "!invalid length 0, expected struct TableBlock with 20 elements"},
      {R"({"rows":[]})", "!missing field `id`"},
      {"null", "!invalid type: null, expected struct TableBlock"},
  };
  for (const auto& [input, expected] : cases) {
    auto table = read_table_block(*json::parse_content(input));
    const std::string got = table ? json::to_compact_text(to_json_value(LayoutBlock{*std::move(table)}))
                                  : "!" + table.error().message;
    // The message may end in a position, so the text is cut at " at line". If that is not found,
    // `find` gives `npos` and `substr` keeps the whole string.
    EXPECT_EQ(got.substr(0, got.find(" at line")), expected) << input;
  }
}

TEST(TableBlockJson, PositionalForms) {
  // Tables, rows and cells in the array form: id and the list filled in, all else null.
  const auto table = [](std::size_t n) { return positional(n, {{1, "1"}, {2, "[]"}}); };
  // A row has its id at index 0 and its cells at index 1; the outer brackets make it a list with
  // one row.
  const auto rows_of = [](std::size_t n) { return "[" + positional(n, {{0, "1"}, {1, "[]"}}) + "]"; };
  // In a cell the id sits at index 1 and the blocks at index 2, one place later than in a row,
  // because `textDirection` comes first.
  const auto cells_of = [](std::size_t n) { return "[" + positional(n, {{1, R"("c")"}, {2, "[]"}}) + "]"; };
  const std::string t20 = table(20), t4 = table(4), t21 = table(21);
  // The length in a too-short message need not be the number of elements given: four places are
  // reported as 5. With too many, the count does match, as 21 shows.
  const Case tables[] = {
      {t20, R"({"id":1.0,"rows":[]})"},
      {t4, "!invalid length 5, expected struct TableBlock with 20 elements"},
      {t21, "!invalid length 21, expected 20 elements in sequence"},
      {"true", "!invalid type: boolean `true`, expected struct TableBlock"},
  };
  check_cases(tables, kTableBlockJson);

  const std::string r12 = rows_of(12), r7 = rows_of(7), r13 = rows_of(13);
  // Seven places are reported as length 10 here, and thirteen as 13. The object form sits in the
  // same table to show that duplicates and wrong types are caught there too.
  const Case rows[] = {
      {r12, R"([{"id":1.0,"cells":[]}])"},
      {r7, "!invalid length 10, expected struct TableRow with 12 elements"},
      {r13, "!invalid length 13, expected 12 elements in sequence"},
      {R"([{"id":1,"cells":[],"height":1,"height":1}])", "!duplicate field `height`"},
      {R"([{"id":1,"cells":[],"isHeader":1}])", "!invalid type: integer `1`, expected a boolean"},
  };
  check_cases(rows, kTableRowListJson);

  const std::string c18 = cells_of(18), c9 = cells_of(9);
  // Nine places are reported as length 12, and an empty cell array as length 1.
  const Case cells[] = {
      {c18, R"([{"id":"c","blocks":[]}])"},
      {c9, "!invalid length 12, expected struct TableCell with 18 elements"},
      {"[[]]", "!invalid length 1, expected struct TableCell with 18 elements"},
      {R"([{"id":1,"blocks":null}])", "!invalid type: null, expected a sequence"},
  };
  check_cases(cells, kTableCellListJson);
}

TEST(TableBlockJson, MatchersAndEntryWriters) {
  EXPECT_EQ(match_table_block_field("sdtGroups"), 0u);
  EXPECT_EQ(match_table_block_field("compatibilityMode"), 16u);
  EXPECT_EQ(match_table_block_field("pmEnd"), 19u);
  // Twenty is the answer for an unknown name, and `kind` has to get it: the tag belongs to the
  // block around the table and is not part of the body. Rows use 12 and cells 18 in the same way.
  EXPECT_EQ(match_table_block_field("kind"), 20u);
  EXPECT_EQ(match_table_row_field("trackedDel"), 11u);
  EXPECT_EQ(match_table_row_field("Id"), 12u);
  EXPECT_EQ(match_table_cell_field("textDirection"), 0u);
  EXPECT_EQ(match_table_cell_field("trackedMarker"), 17u);
  EXPECT_EQ(match_table_cell_field("x"), 18u);
  const std::string key = "gridStart";
  EXPECT_EQ(match_table_cell_field_bytes(std::as_bytes(std::span(key))), 9u);

  // The inputs use short array forms inside objects. They must come back as objects with named
  // fields: `[1,2,3,4]` as the four edges and `[3]` as a width with a value and no type.
  auto rows = read_table_rows(*json::parse_content(R"([{"id":1,"cells":[{"id":2,"blocks":[],"padding":[1,2,3,4]}],"widthAfter":[3]}])"));
  ASSERT_TRUE(rows) << rows.error().message;
  json::Object holder;
  table_rows_to_value(holder, *rows);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"rows":[{"cells":[{"blocks":[],"id":2.0,"padding":{"bottom":3.0,"left":4.0,"right":2.0,"top":1.0}}],"id":1.0,"widthAfter":{"value":3.0}}]})");
}

// Tables nested in cells up to the nesting limit of the layout input's text: each level of
// table takes six containers (table, rows, row, cells, cell, blocks).
std::string nested_tables(int levels, std::string_view innermost) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"kind":"table","id":1,"rows":[{"id":2,"cells":[{"id":3,"blocks":[)";
  text += innermost;
  // The closing text must mirror the opening one: it ends blocks, cell, cells, row, rows and
  // table, the six containers opened per level.
  for (int i = 0; i < levels; ++i) text += "]}]}]}";
  return text;
}

TEST(TableBlockJson, NestingUpToTheLimit) {
  // Twenty-one levels of six containers make 126, and the page break object is the last one
  // allowed.
  const std::string deepest = nested_tables(21, R"({"kind":"pageBreak","id":9})");  // 127 levels
  auto block = read_layout_block(deepest);
  ASSERT_TRUE(block) << block.error().display();
  const std::string text = json::write_text(*block, kLayoutBlockJson);
  const json::Value tree = to_json_value(*block);
  // The stream and the tree order their keys differently, so the texts cannot be compared
  // directly. Equal length is a cheap sign that neither of them lost a field.
  EXPECT_EQ(json::to_compact_text(tree).size(), text.size());
  // Copying and comparing also walk the whole nesting, so this shows that both hold up at full
  // depth and that the copy is complete.
  LayoutBlock copy = *block;
  EXPECT_TRUE(copy == *block);
  // The writer's own output has to be readable at the same depth, which means that writing must
  // not add a container.
  auto again = read_layout_block(text);
  ASSERT_TRUE(again) << again.error().display();
  EXPECT_TRUE(*again == *block);

  // The innermost table opens two containers, its object and its `rows` list, so 126 + 2 = 128
  // goes one past the depth accepted above.
  auto too_deep = read_layout_block(nested_tables(21, R"({"kind":"table","id":9,"rows":[]})"));
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error().message, "recursion limit exceeded");
}

}  // namespace
}  // namespace qo::layout
