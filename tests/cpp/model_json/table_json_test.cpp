/*
 * Tests reading and writing of tables and block-level content controls, which can hold one another
 * to any depth. Most cases go through the block union, where a fault at any level yields one
 * general message. Others read a row, cell, table or control directly, where the precise error is
 * visible. Successful reads are compared as rewritten text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content_json_support.h"
#include "model/json/content/block_content_json.h"
#include "model/json/tables/table_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

// The union tries its variants by shape and drops their separate errors, so this text stands for
// every failed block below.
constexpr const char* kTableNoBlock = "data did not match any variant of untagged enum BlockContent";

TEST(TableJson, ReadsTablesAsBlocksAndWritesThemBack) {
  // The type text is kept but does not pick the variant: "grid" with rows is still read as a
  // table. Null columnWidths is dropped, while an empty list stays. A row given as an array needs
  // five elements with cells last, so the four-element one fails even though its absent members
  // are all null.
  expect_rewrites(kBlockContentJson, {
      {R"({"type":"table","rows":[],"columnWidths":[1440,2880.5]})",
       R"({"type":"table","columnWidths":[1440.0,2880.5],"rows":[]})"},
      {R"({"type":"table","columnWidths":null,"rows":[]})", R"({"type":"table","rows":[]})"},
      {R"({"type":"table","columnWidths":[],"rows":[]})", R"({"type":"table","columnWidths":[],"rows":[]})"},
      {R"({"type":"table","propertyChanges":[],"rows":[]})",
       R"({"type":"table","propertyChanges":[],"rows":[]})"},
      {R"({"type":"grid","tblGrid":[1],"rows":[{"type":"tableRow","x":1,"cells":[{"type":"tableCell","y":2,"content":[]}]}]})",
       R"({"type":"grid","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[]}]}]})"},
      {R"({"type":"table","rows":[["tableRow",null,null,null,[]]]})",
       R"({"type":"table","rows":[{"type":"tableRow","cells":[]}]})"},
      {R"({"type":"table","rows":[{"type":"tableRow","structuralChange":{"type":"tableRowInsertion","info":{"id":1,"author":"A"}},"cells":[]}]})",
       R"({"type":"table","rows":[{"type":"tableRow","structuralChange":{"type":"tableRowInsertion","info":{"id":1.0,"author":"A"}},"cells":[]}]})"},
      {R"({"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[{"type":"table","rows":[]}]}]}]})",
       R"({"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[{"type":"table","rows":[]}]}]}]})"},
      // Faults anywhere inside fail the block with the one union message.
      {R"({"type":"table","columnWidths":[1440,"2880"],"rows":[]})", kTableNoBlock},
      {R"({"type":5,"rows":[]})", kTableNoBlock},
      {R"({"type":"table","rows":[{"type":"tableRow"}]})", kTableNoBlock},
      {R"({"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell"}]}]})", kTableNoBlock},
      {R"({"type":"table","rows":[["tableRow",null,null,[]]]})", kTableNoBlock},
      {R"({"type":"table","rows":null})", kTableNoBlock},
  });
}

// Reading through the record's own codec keeps the error that the union would replace, which is
// how these tests tell one fault from another.
TEST(TableJson, TheRecordsReportTheirOwnErrorsWhenReadDirectly) {
  expect_rewrites(kTableRowJson, {
      {R"({"type":"tableRow"})", "missing field `cells`"},
      {R"(["tableRow",null,null,null])", "invalid length 4, expected struct TableRow with 5 elements"},
  });
  expect_rewrites(kTableCellJson, {{R"({"type":"tableCell"})", "missing field `content`"}});
  // Null is fine for columnWidths as a whole, as the block cases show, but not for a single width
  // inside it.
  expect_rewrites(kTableJson, {
      {R"({"type":"table","columnWidths":[1,"2"],"rows":[]})",
       R"(invalid type: string "2", expected f64)"},
      {R"({"type":"table","columnWidths":[1,null],"rows":[]})", "invalid type: null, expected f64"},
  });
}

TEST(TableJson, NonFiniteWidthsAreWrittenAsNull) {
  // The type text and the empty rows in the output come from the defaults; the test sets the
  // widths alone.
  Table table;
  table.column_widths = std::vector<double>{std::numeric_limits<double>::quiet_NaN(), 720.0};
  // The NaN becomes null in its place, so later widths keep their column. Given the null case in
  // the previous test, this output can't be read back as a table.
  EXPECT_EQ(text_of(table, kTableJson), R"({"type":"table","columnWidths":[null,720.0],"rows":[]})");
  // Same content through the value tree, where sorted keys move type to the end.
  EXPECT_EQ(tree_text_of(table, kTableJson), R"({"columnWidths":[null,720.0],"rows":[],"type":"table"})");
}

TEST(BlockSdtJson, ReadsControlsAsBlocksAndWritesAllThreeMembers) {
  // "sdt" and "blockSdt" are both accepted and written back unchanged. The second case nests
  // control, table, cell and control, so the block reader must call itself through each level. The
  // array form takes exactly three elements, and even a trailing null is one too many.
  expect_rewrites(kBlockContentJson, {
      {R"({"type":"sdt","properties":{"sdtType":"richText","alias":"A"},"content":[{"type":"paragraph","content":[]},{"type":"table","rows":[]}]})",
       R"({"type":"sdt","properties":{"sdtType":"richText","alias":"A"},"content":[{"type":"paragraph","content":[]},{"type":"table","rows":[]}]})"},
      {R"({"type":"blockSdt","properties":{"sdtType":"x"},"content":[{"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[{"type":"blockSdt","properties":{"sdtType":"y"},"content":[]}]}]}]}]})",
       R"({"type":"blockSdt","properties":{"sdtType":"x"},"content":[{"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[{"type":"blockSdt","properties":{"sdtType":"y"},"content":[]}]}]}]}]})"},
      {R"(["blockSdt",{"sdtType":"x"},[{"type":"table","rows":[]}]])",
       R"({"type":"blockSdt","properties":{"sdtType":"x"},"content":[{"type":"table","rows":[]}]})"},
      {R"(["blockSdt",{"sdtType":"x"},[{"type":"table","rows":[]}],null])", kTableNoBlock},
      {R"({"type":"sdt","properties":{},"content":[{"type":"table","rows":[]}]})", kTableNoBlock},
  });
  // Properties is required: leaving it out gives a missing field error, while null gives a type
  // error.
  expect_rewrites(kBlockSdtJson, {
      {R"({"type":"sdt","content":[]})", "missing field `properties`"},
      {R"({"type":"sdt","properties":null,"content":[]})",
       "invalid type: null, expected struct SdtProperties"},
      {R"({"type":"sdt","properties":{"sdtType":"x"}})", "missing field `content`"},
  });
}

}  // namespace
