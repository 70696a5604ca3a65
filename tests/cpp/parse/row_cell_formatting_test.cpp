// Row and cell formatting and the conditional-format flags; read from buffered content only.
#include <gtest/gtest.h>

#include <vector>

#include "json_road_cases.h"
#include "parse/model/row_cell_formatting_json.h"

namespace qo::model {
namespace {

using testing::nulls;
using testing::RoadCase;

// The row writer emits its own braces, so an empty record comes out as "{}" and no wrapping object
// is needed.
std::string read_row(const json::Content& content) {
  return testing::outcome(read_table_row_formatting_from_content(content),
                          [](json::Emitter& out, const TableRowFormatting& r) { write_table_row_formatting_json(out, r); });
}
// Works like read_row, with the reader and writer of the cell record.
std::string read_cell(const json::Content& content) {
  return testing::outcome(read_table_cell_formatting_from_content(content), [](json::Emitter& out,
                                                                              const TableCellFormatting& c) {
    // The lambda selects the form without a key. The writer also has a keyed form, used further
    // down, so its bare name could not be deduced as a template argument.
    write_table_cell_formatting_json(out, c);
  });
}

// Covers the row record's eleven fields. Output follows the record's field order, not the input's:
// gridAfter, gridBefore, heightRule, height is written back as height, heightRule, gridBefore,
// gridAfter.
TEST(TableRowFormattingJson, ReadAndWrittenBack) {
  // A repeated key is refused even when both values are null, so the check depends on the key
  // having been seen and not on a value having been stored. A null field disappears, while an
  // empty object is kept: "header":null gives {}, but "conditionalFormat":{} stays.
  const std::vector<RoadCase> cases = {
      {"{}", "{}"},
      {R"({"header":false,"cantSplit":true})", R"({"header":false,"cantSplit":true})"},
      {R"({"header":null})", "{}"},
      {R"({"header":"yes"})", R"(error: invalid type: string "yes", expected a boolean)"},
      {R"({"height":null,"height":null})", "error: duplicate field `height`"},
      {R"({"gridAfter":0,"gridBefore":1,"heightRule":"AtLeast","unknown":[{}],"height":{"value":240,"type":"dxa"}})",
       R"({"height":{"value":240.0,"type":"dxa"},"heightRule":"AtLeast","gridBefore":1.0,"gridAfter":0.0})"},
      {R"({"widthAfter":{"value":10,"type":"dxa"},"widthBefore":{"type":"dxa","value":5},"justification":"middle"})",
       R"({"justification":"middle","widthBefore":{"value":5.0,"type":"dxa"},"widthAfter":{"value":10.0,"type":"dxa"}})"},
      {R"({"conditionalFormat":{"nwCell":false}})", R"({"conditionalFormat":{"nwCell":false}})"},
      {R"({"hidden":true,"conditionalFormat":{}})", R"({"hidden":true,"conditionalFormat":{}})"},
      {nulls(11), "{}"},
      {nulls(10), "error: invalid length 10, expected struct TableRowFormatting with 11 elements"},
      {nulls(12), "error: invalid length 12, expected 11 elements in sequence"},
      {"3", "error: invalid type: integer `3`, expected struct TableRowFormatting"},
  };
  testing::check_buffered_cases(cases, read_row);
}

// Covers the cell record's twelve fields and the twelve flags nested under conditionalFormat. An
// error inside a nested record fails the whole cell and keeps the nested reader's message.
TEST(TableCellFormattingJson, ReadAndWrittenBack) {
  // Keys match by exact case: "FirstRow":1 is skipped as unknown, whereas "firstRow":1 is refused
  // because 1 is not a boolean. In the positional flag array, elements 0, 1 and 11 are set and the
  // nulls between them stay absent, so only firstRow, lastRow and seCell are written. An explicit
  // false is kept.
  const std::vector<RoadCase> cases = {
      {"{}", "{}"},
      {R"({"gridSpan":3})", R"({"gridSpan":3.0})"},
      {R"({"gridSpan":"3"})", R"(error: invalid type: string "3", expected f64)"},
      {R"({"vMerge":"restart"})", R"({"vMerge":"restart"})"},
      {R"({"vMerge":"cont","textDirection":"btLr"})", R"({"textDirection":"btLr","vMerge":"cont"})"},
      {R"({"vMerge":true})", "error: invalid type: boolean `true`, expected a string"},
      {R"({"margins":{"top":{"value":0,"type":"nil"}}})", R"({"margins":{"top":{"value":0.0,"type":"nil"}}})"},
      {R"({"conditionalFormat":null})", "{}"},
      {R"({"conditionalFormat":{}})", R"({"conditionalFormat":{}})"},
      {R"({"conditionalFormat":{"seCell":true,"firstRow":false,"FirstRow":1}})",
       R"({"conditionalFormat":{"firstRow":false,"seCell":true}})"},
      {R"({"conditionalFormat":{"firstRow":1}})", "error: invalid type: integer `1`, expected a boolean"},
      {R"({"conditionalFormat":[true]})", "error: invalid length 1, expected struct ConditionalFormatStyle with 12 elements"},
      {R"({"conditionalFormat":[true,false,null,null,null,null,null,null,null,null,null,true]})",
       R"({"conditionalFormat":{"firstRow":true,"lastRow":false,"seCell":true}})"},
      {R"({"shading":{"fill":{"rgb":"auto"}},"borders":{},"width":{"value":2400,"type":"dxa"},"noWrap":false})",
       R"({"width":{"value":2400.0,"type":"dxa"},"borders":{},"shading":{"fill":{"rgb":"auto"}},"noWrap":false})"},
      {R"({"hideMark":true,"fitText":true,"verticalAlign":"bottom"})",
       R"({"verticalAlign":"bottom","fitText":true,"hideMark":true})"},
      {R"({"fitText":null,"fitText":true})", "error: duplicate field `fitText`"},
      {nulls(12), "{}"},
      {nulls(11), "error: invalid length 11, expected struct TableCellFormatting with 12 elements"},
      {nulls(13), "error: invalid length 13, expected 12 elements in sequence"},
      {R"("x")", R"(error: invalid type: string "x", expected struct TableCellFormatting)"},
  };
  testing::check_buffered_cases(cases, read_cell);
}

// Checks the keyed entry points on both outputs, and how each of them shows an absent record.
TEST(TableCellFormattingJson, EntryFormsAndValueTree) {
  TableCellFormatting cell;
  cell.grid_span = 2;
  // Present but with no flag set. It has to come out as {} and must not be confused with an absent
  // record.
  cell.conditional_format = ConditionalFormatStyle{};
  json::Object holder;
  table_cell_formatting_to_value(holder, "tcPr", cell);
  table_row_formatting_to_value(holder, "trPr", std::nullopt);
  // Byte order puts conditionalFormat before gridSpan here, while the emitter text below has
  // gridSpan first.
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"tcPr":{"conditionalFormat":{},"gridSpan":2.0},"trPr":null})");

  const std::string text = testing::emitted([&](json::Emitter& out) {
    out.begin_object();
    write_table_cell_formatting_json(out, "tcPr", cell);
    // This form takes no key and supplies "conditionalFormat" itself. It is called at the outer
    // level, so the null lands beside tcPr and not inside it.
    write_conditional_format_style_json(out, std::nullopt);
    out.end_object();
  });
  EXPECT_EQ(text, R"({"tcPr":{"gridSpan":2.0,"conditionalFormat":{}},"conditionalFormat":null})");
}

// A matcher returns the zero-based position of a key in its record's field order, or the field
// count when the key is unknown. The positions must agree with the order of positional arrays,
// where seCell is the twelfth element and so has index 11.
TEST(TableCellFormattingJson, KeyMatchersKeepEachRecordsOrder) {
  EXPECT_EQ(match_conditional_format_style_field("firstRow"), 0u);
  EXPECT_EQ(match_conditional_format_style_field("firstColumn"), 2u);
  EXPECT_EQ(match_conditional_format_style_field("seCell"), 11u);
  // Starts with a known key but is not one itself, so the result is 12, the number of flags. A
  // prefix match would have given 0.
  EXPECT_EQ(match_conditional_format_style_field("firstRowFirstColumn"), 12u);
  // The last of the eleven row fields.
  EXPECT_EQ(match_table_row_formatting_field("widthAfter"), 10u);
  EXPECT_EQ(match_table_cell_formatting_field("conditionalFormat"), 11u);
  EXPECT_EQ(match_table_cell_formatting_field("tcW"), 12u);
}

}  // namespace
}  // namespace qo::model
