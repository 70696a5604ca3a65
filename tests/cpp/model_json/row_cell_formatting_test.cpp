// Row and cell formatting and the conditional-format flags. Their holders read them from buffered
// content; a value tree read through the same codec differs only where a key repeats.
#include <gtest/gtest.h>

#include <vector>

#include "model_json/paragraph_json_roads.h"
#include "model/json/tables/row_cell_formatting_json.h"

namespace qo::model {
namespace {

using testing::positional;
using testing::ReadCase;
using testing::Road;

// The fields are all optional, so `{}` is a valid row. Null reads as unset and is dropped on
// writing, while false and 0 are kept.
TEST(TableRowFormattingJson, ReadAndWrittenBack) {
  // Arrays one short of, equal to and one beyond the 11 fields of a row.
  const std::string n10 = positional(10), n11 = positional(11), n12 = positional(12);
  // Input keys are shuffled on purpose; the output returns to record order, with height before
  // heightRule and gridBefore before gridAfter. Whole numbers come back as doubles, 240 as 240.0.
  // Cases marked Buffered have results specific to that road: a repeated height is seen there even
  // if both values are null, and the message for a long array is worded differently from the
  // tree's.
  const ReadCase cases[] = {
      {"{}", "{}"},
      {R"({"header":false,"cantSplit":true})", R"({"header":false,"cantSplit":true})"},
      {R"({"header":null})", "{}"},
      {R"({"header":"yes"})", R"(!invalid type: string "yes", expected a boolean)"},
      {R"({"height":null,"height":null})", "!duplicate field `height`", Road::Buffered},
      {R"({"gridAfter":0,"gridBefore":1,"heightRule":"AtLeast","unknown":[{}],"height":{"value":240,"type":"dxa"}})",
       R"({"height":{"value":240.0,"type":"dxa"},"heightRule":"AtLeast","gridBefore":1.0,"gridAfter":0.0})"},
      {R"({"widthAfter":{"value":10,"type":"dxa"},"widthBefore":{"type":"dxa","value":5},"justification":"middle"})",
       R"({"justification":"middle","widthBefore":{"value":5.0,"type":"dxa"},)"
       R"("widthAfter":{"value":10.0,"type":"dxa"}})"},
      {R"({"conditionalFormat":{"nwCell":false}})", R"({"conditionalFormat":{"nwCell":false}})"},
      {R"({"hidden":true,"conditionalFormat":{}})", R"({"hidden":true,"conditionalFormat":{}})"},
      {n11, "{}"},
      {n10, "!invalid length 10, expected struct TableRowFormatting with 11 elements"},
      {n12, "!invalid length 12, expected 11 elements in sequence", Road::Buffered},
      {"3", "!invalid type: integer `3`, expected struct TableRowFormatting"},
  };
  testing::check_reads(cases, kTableRowFormattingJson);
}

TEST(TableCellFormattingJson, ReadAndWrittenBack) {
  // A cell has 12 fields, one more than a row, so the array lengths move up by one.
  const std::string n11 = positional(11), n12 = positional(12), n13 = positional(13);
  // vMerge, textDirection and verticalAlign are plain strings on reading and are kept as given.
  // Key names are case-sensitive: `FirstRow` is unknown and skipped, so its integer value raises
  // no error, while the same integer under `firstRow` is refused. In the 12-element flag array,
  // positions 0, 1 and 11 become firstRow, lastRow and seCell, and the nulls between them leave no
  // keys.
  const ReadCase cases[] = {
      {"{}", "{}"},
      {R"({"gridSpan":3})", R"({"gridSpan":3.0})"},
      {R"({"gridSpan":"3"})", R"(!invalid type: string "3", expected f64)"},
      {R"({"vMerge":"restart"})", R"({"vMerge":"restart"})"},
      {R"({"vMerge":"cont","textDirection":"btLr"})", R"({"textDirection":"btLr","vMerge":"cont"})"},
      {R"({"vMerge":true})", "!invalid type: boolean `true`, expected a string"},
      {R"({"margins":{"top":{"value":0,"type":"nil"}}})", R"({"margins":{"top":{"value":0.0,"type":"nil"}}})"},
      {R"({"conditionalFormat":null})", "{}"},
      {R"({"conditionalFormat":{}})", R"({"conditionalFormat":{}})"},
      {R"({"conditionalFormat":{"seCell":true,"firstRow":false,"FirstRow":1}})",
       R"({"conditionalFormat":{"firstRow":false,"seCell":true}})"},
      {R"({"conditionalFormat":{"firstRow":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"conditionalFormat":[true]})", "!invalid length 1, expected struct ConditionalFormatStyle with 12 elements"},
      {R"({"conditionalFormat":[true,false,null,null,null,null,null,null,null,null,null,true]})",
       R"({"conditionalFormat":{"firstRow":true,"lastRow":false,"seCell":true}})"},
      {R"({"shading":{"fill":{"rgb":"auto"}},"borders":{},"width":{"value":2400,"type":"dxa"},"noWrap":false})",
       R"({"width":{"value":2400.0,"type":"dxa"},"borders":{},"shading":{"fill":{"rgb":"auto"}},"noWrap":false})"},
      {R"({"hideMark":true,"fitText":true,"verticalAlign":"bottom"})",
       R"({"verticalAlign":"bottom","fitText":true,"hideMark":true})"},
      {R"({"fitText":null,"fitText":true})", "!duplicate field `fitText`", Road::Buffered},
      {n12, "{}"},
      {n11, "!invalid length 11, expected struct TableCellFormatting with 12 elements"},
      {n13, "!invalid length 13, expected 12 elements in sequence", Road::Buffered},
      {R"("x")", R"(!invalid type: string "x", expected struct TableCellFormatting)"},
  };
  testing::check_reads(cases, kTableCellFormattingJson);
}

TEST(TableCellFormattingJson, EntryFormsAndValueTree) {
  TableCellFormatting cell;
  cell.grid_span = 2;
  // Flags that are set but hold nothing are written as `{}`, which is different from having no
  // flags.
  cell.conditional_format = ConditionalFormatStyle{};
  json::Object holder;
  table_cell_formatting_to_value(holder, "tcPr", cell);
  // With no formatting the key is still added, holding null; leaving it out would be up to the
  // caller.
  table_row_formatting_to_value(holder, "trPr", std::nullopt);
  // The holder is moved into the value and is not used again. The tree sorts keys, so
  // conditionalFormat precedes gridSpan here, the reverse of the streamed text below.
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"tcPr":{"conditionalFormat":{},"gridSpan":2.0},"trPr":null})");

  // The cell writer is told its key, whereas the flags writer supplies `conditionalFormat` itself.
  // Both run inside an object that is already open, and missing flags become null under their key.
  const std::string text = testing::members_text([&](json::Emitter& out) {
    write_table_cell_formatting_json(out, "tcPr", cell);
    write_conditional_format_style_json(out, std::nullopt);
  });
  EXPECT_EQ(text, R"({"tcPr":{"gridSpan":2.0,"conditionalFormat":{}},"conditionalFormat":null})");
  // The overload without a key writes the bare object, for places where the key is already out or
  // none is wanted.
  EXPECT_EQ(testing::value_text([&](json::Emitter& out) { write_table_cell_formatting_json(out, cell); }),
            R"({"gridSpan":2.0,"conditionalFormat":{}})");
}

// A matcher returns the field's position in its record, and the field count for an unknown name.
// With 12 flags the valid results are 0 to 11, so `firstRowFirstColumn` gives 12. The positions
// agree with the array form, where element 11 is seCell; moving a field would change both.
TEST(TableCellFormattingJson, KeyMatchersKeepEachRecordsOrder) {
  EXPECT_EQ(match_conditional_format_style_field("firstRow"), 0u);
  EXPECT_EQ(match_conditional_format_style_field("firstColumn"), 2u);
  EXPECT_EQ(match_conditional_format_style_field("seCell"), 11u);
  EXPECT_EQ(match_conditional_format_style_field("firstRowFirstColumn"), 12u);
  // The last of the 11 row fields. The same number means a different field in another record, so
  // an index makes sense only with the matcher that returned it.
  EXPECT_EQ(match_table_row_formatting_field("widthAfter"), 10u);
  EXPECT_EQ(match_table_cell_formatting_field("conditionalFormat"), 11u);
  EXPECT_EQ(match_table_cell_formatting_field("tcW"), 12u);
}

}  // namespace
}  // namespace qo::model
