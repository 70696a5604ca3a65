/*
 * Seeds whole tables from JSON text and compares the resulting attributes as text. The seed helper
 * runs seed_table_block, which returns table attributes together with rows and their cells; the
 * tests then pick out single attributes or compare a complete object. Table attributes come first,
 * with the style cascade, followed by the column count, row attributes and revisions, cell widths
 * and spans, and finally the borders and paragraph formatting a cell takes from its position.
 * Several tests depend on the style chain built in chain_styles, which holds a straight chain, a
 * cycle and a style used as the default.
 */
#include "edit/seed/table_rows.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// The default mode of 12 is the value for which the cases expect no compatibilityMode attribute,
// so tests that leave it out see only the attributes they are about.
SeededTable seed(const char* table, const SeedStyleContext& styles = {}, std::uint8_t mode = 12) {
  return seed_table_block(J(table), styles, nullptr, mode);
}

// A missing key gives the bare word absent. A string attribute prints with its JSON quotes, so the
// two cannot be confused.
std::string attribute(const qo::json::Object& attributes, std::string_view key) {
  return attributes.contains(key) ? text_of(attributes.at(key)) : "absent";
}

// A leads to B and then C, X and Y point at each other, and D sits directly on C with borders and
// margins of its own. B and C carry no table properties, so a value found through the chain can be
// traced to A or D.
SeedStyleContext chain_styles() {
  SeedStyleContext styles;
  styles.styles.emplace("A", J(R"({"styleId":"A","basedOn":"B","tblPr":{"borders":{"top":"sA"}}})"));
  styles.styles.emplace("B", J(R"({"styleId":"B","basedOn":"C"})"));
  styles.styles.emplace("C", J(R"({"styleId":"C"})"));
  styles.styles.emplace("X", J(R"({"styleId":"X","basedOn":"Y"})"));
  styles.styles.emplace("Y", J(R"({"styleId":"Y","basedOn":"X"})"));
  styles.styles.emplace("D", J(R"({"styleId":"D","basedOn":"C","tblPr":{"borders":{"top":"sD"},"cellMargins":{"top":{"value":9}}}})"));
  return styles;
}

TEST(TableBlock, Attributes) {
  SeedStyleContext with_default = chain_styles();
  // D takes part only as the default here. The cases expect its margins and its defaultStyleId in
  // the cascade, but no styleId attribute on the table, since the table did not ask for D itself.
  // An unknown style such as Nope is still recorded as selected, with no ancestors.
  with_default.default_table_style = "D";
  // start and end map to left and right, and a truthy bidi swaps them: start 108 and end 72 give
  // left 72 and right 108. An explicit left of 1 stays on the left even then. Margins with no
  // known side give an empty object, which differs from having no margins at all.
  const struct {
    const char* table;
    const SeedStyleContext* styles;
    std::uint8_t mode;
    // Ancestor ids run from the farthest to the nearest, so A lists C and then B. In the cycle, X
    // leads to Y and back to X, and the walk must stop there, leaving X and Y once each.
    const char* key;
    const char* expected;
  } cases[] = {
      {R"({"formatting":{"cellMargins":{"start":{"value":108},"end":{"value":72}}}})", nullptr, 12, "cellMargins", R"({"left":108,"right":72})"},
      {R"({"formatting":{"bidi":true,"cellMargins":{"start":{"value":108},"end":{"value":72}}}})", nullptr, 12, "cellMargins", R"({"left":72,"right":108})"},
      {R"({"formatting":{"bidi":1,"cellMargins":{"start":{"value":108},"left":{"value":1}}}})", nullptr, 12, "cellMargins", R"({"left":1,"right":108})"},
      {R"({"formatting":{"cellMargins":{"x":1}}})", nullptr, 12, "cellMargins", "{}"},
      {R"({})", nullptr, 12, "cellMargins", "absent"},
      {R"({"formatting":{"styleId":"A"}})", nullptr, 12, "_originalFormatting",
       R"({"styleCascade":{"basedOnStyleIds":["C","B"],"selectedStyleId":"A"},"styleId":"A"})"},
      {R"({"formatting":{"styleId":"X"}})", nullptr, 12, "_originalFormatting",
       R"({"styleCascade":{"basedOnStyleIds":["X","Y"],"selectedStyleId":"X"},"styleId":"X"})"},
      {R"({"formatting":{"styleId":""}})", nullptr, 12, "_originalFormatting", R"({"styleCascade":{},"styleId":""})"},
      {R"({"formatting":{"styleId":""}})", nullptr, 12, "styleId", R"("")"},
      {R"({})", nullptr, 12, "_originalFormatting", R"({"styleCascade":{}})"},
      {R"({})", &with_default, 12, "_originalFormatting", R"({"styleCascade":{"basedOnStyleIds":["C"],"defaultStyleId":"D"}})"},
      {R"({})", &with_default, 12, "styleId", "absent"},
      {R"({})", &with_default, 12, "cellMargins", R"({"top":9})"},
      {R"({"formatting":{"styleId":"Nope"}})", &with_default, 12, "_originalFormatting",
       R"({"styleCascade":{"defaultStyleId":"D","selectedStyleId":"Nope"},"styleId":"Nope"})"},
      {R"({})", nullptr, 12, "bidi", "false"},
      {R"({})", nullptr, 14, "compatibilityMode", "14.0"},
      {R"({})", nullptr, 12, "compatibilityMode", "absent"},
      {R"({"propertyChanges":[]})", nullptr, 12, "tblPrChange", "absent"},
      {R"({"propertyChanges":[{"a":null}]})", nullptr, 12, "tblPrChange", R"([{"a":null}])"},
      {R"({"columnWidths":[1,null],"formatting":{"width":{"value":5000,"type":"pct"},"justification":"center","layout":"fixed","look":{"value":"04A0"},"floating":{"x":null}}})",
       nullptr, 12, "columnWidths", "[1,null]"},
  };
  const SeedStyleContext chain = chain_styles();
  for (const auto& c : cases) {
    // A null styles pointer in a case means the plain chain without a default style, not an empty
    // context.
    const SeededTable table = seed(c.table, c.styles ? *c.styles : chain, c.mode);
    EXPECT_EQ(attribute(table.attributes, c.key), c.expected) << c.table << " " << c.key;
  }
  // Seeds the last case again to compare its complete attributes, so that case has to stay last
  // when others are added.
  const SeededTable full = seed(cases[std::size(cases) - 1].table);
  // The null inside floating is dropped while the null inside columnWidths is kept, since removing
  // an array element would shift the widths after it. Layout and width also appear under new names
  // outside _originalFormatting: tableLayout, width and widthType.
  EXPECT_EQ(text_of(full.attributes),
            R"({"_originalFormatting":{"floating":{},"justification":"center","layout":"fixed","look":{"value":"04A0"},"styleCascade":{},"width":{"type":"pct","value":5000}},"bidi":false,"columnWidths":[1,null],"floating":{},"justification":"center","look":{"value":"04A0"},"tableLayout":"fixed","width":5000,"widthType":"pct"})");
}

TEST(TableBlock, CascadeKeepsTheNearestThirtyTwo) {
  SeedStyleContext styles;
  // Every style names the next as its base, so S0 has a chain longer than the limit; S39 points at
  // S40, which does not exist.
  for (int i = 0; i < 40; ++i)
    styles.styles.emplace("S" + std::to_string(i), J(R"({"basedOn":"S)" + std::to_string(i + 1) + R"("})"));
  const SeededTable table = seed(R"({"formatting":{"styleId":"S0"}})", styles);
  const Value& ids = table.attributes.at("_originalFormatting").find("styleCascade")->find("basedOnStyleIds")->as_array();
  ASSERT_EQ(ids.as_array().size(), 32u);
  // The 32 ids kept are S1 to S32, the ones closest to S0. With the farthest listed first, S32
  // leads and S1 ends the list.
  EXPECT_EQ(ids.as_array().front().as_string(), "S32");
  EXPECT_EQ(ids.as_array().back().as_string(), "S1");
}

// Calls grid_column_count directly, without seeding. The table must have a rows member because the
// result of find is dereferenced unchecked; missing column widths count as 0.
std::uint64_t column_count_of(const char* table) {
  // The count reaches the rows' last column flag: a cell ending at the count is lastColumn.
  const Value value = J(table);
  std::uint64_t count = grid_column_count({value.find("rows")->as_array().data(), value.find("rows")->as_array().size()},
                                          value.find("columnWidths") ? value.find("columnWidths")->as_array().size() : 0);
  return count;
}

TEST(TableBlock, RowsAndColumnCount) {
  // The first row needs 1+2 columns and the second 4, but five widths raise the count to 5.
  // Without widths, the next check gets 4 from the wider row.
  EXPECT_EQ(column_count_of(R"({"rows":[{"formatting":{"gridBefore":1},"cells":[{},{}]},{"cells":[{},{},{},{}]}],"columnWidths":[1,1,1,1,1]})"), 5u);
  EXPECT_EQ(column_count_of(R"({"rows":[{"formatting":{"gridBefore":1},"cells":[{},{}]},{"cells":[{},{},{},{}]}]})"), 4u);
  EXPECT_TRUE(seed(R"({"columnWidths":[1,2]})").rows.empty());
  // The row that is not an object still yields a seeded row, so the real row after it keeps index
  // 1.
  const SeededTable table = seed(R"({"rows":[7,{"cells":[{}]}]})");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(text_of(table.rows[0].attributes), R"({"isHeader":false})");
  EXPECT_EQ(table.rows[0].cells.size(), 1u);  // the placeholder
}

TEST(TableRows, AttributesAndRevisions) {
  // Any truthy header sets isHeader, so the text x does and 0 does not. Only row insertions and
  // deletions leave a revision mark; a cell insertion on a row is ignored, and the revision's id
  // becomes revisionId. A null member is dropped from trPrChange, whereas the table's own
  // tblPrChange keeps it.
  const struct {
    const char* row;
    const char* attributes;
  } cases[] = {
      {R"({"formatting":{"height":{"value":400},"heightRule":"exact"}})",
       R"({"_originalFormatting":{"height":{"value":400},"heightRule":"exact"},"height":400,"heightRule":"exact","isHeader":false})"},
      {R"({})", R"({"isHeader":false})"},
      {R"({"formatting":{"header":"x"}})", R"({"_originalFormatting":{"header":"x"},"isHeader":true})"},
      {R"({"formatting":{"header":0}})", R"({"_originalFormatting":{"header":0},"isHeader":false})"},
      {R"({"formatting":null})", R"({"isHeader":false})"},
      {R"({"structuralChange":{"type":"tableRowInsertion","info":{"id":7,"author":"A"}}})",
       R"({"isHeader":false,"trIns":{"author":"A","revisionId":7}})"},
      {R"({"structuralChange":{"type":"tableRowDeletion"}})", R"({"isHeader":false,"trDel":{}})"},
      {R"({"structuralChange":{"type":"tableCellInsertion"}})", R"({"isHeader":false})"},
      {R"({"propertyChanges":[{"a":null}]})", R"({"isHeader":false,"trPrChange":[{}]})"},
  };
  for (const auto& c : cases) {
    // Wraps one row in a table without widths or styles, so what is compared comes from the row
    // alone.
    const std::string table = std::string(R"({"rows":[)") + c.row + "]}";
    EXPECT_EQ(text_of(seed(table.c_str()).rows[0].attributes), c.attributes) << c.row;
  }
}

// Per cell of row `row`: width, widthType, and the first/last column flags as seen through the
// colspan-free attributes and conditions.
std::string cell_widths(const SeededTableRow& row) {
  std::string out;
  for (const auto& cell : row.cells)
    out += attribute(cell.attributes, "width") + "/" + attribute(cell.attributes, "widthType") + ";";
  return out;
}

TEST(TableRows, WidthsAndPlaceholders) {
  SeededTable table = seed(R"({"columnWidths":[1000,2000,1000],"formatting":{"borders":{"right":"R","insideV":"V"}},
                                "rows":[{"cells":[{},{},{}]}]})");
  // The widths add up to 4000, so 1000 is 25 percent and 2000 is 50.
  EXPECT_EQ(cell_widths(table.rows[0]), "25.0/\"pct\";50.0/\"pct\";25.0/\"pct\";");
  // Neighbouring cells share insideV, so only the last cell takes the outer right border. The
  // sides this table does not define are left out.
  EXPECT_EQ(attribute(table.rows[0].cells[2].attributes, "borders"), R"({"left":"V","right":"R"})");
  // Spans count grid columns: a second cell of span 2 covers the last two widths, and a cell
  // past the widths gets 0 and does not reach the last column.
  table = seed(R"({"columnWidths":[1000,2000,1000],"formatting":{"borders":{"right":"R","insideV":"V"}},
                   "rows":[{"cells":[{},{"formatting":{"gridSpan":2}},{}]}]})");
  // The second cell covers 2000+1000 of 4000, which is 75 percent; the third starts at column 3,
  // beyond the last width.
  EXPECT_EQ(cell_widths(table.rows[0]), "25.0/\"pct\";75.0/\"pct\";0.0/\"pct\";");
  EXPECT_EQ(attribute(table.rows[0].cells[2].attributes, "borders"), R"({"left":"V","right":"V"})");
  table = seed(R"({"rows":[{"cells":[{},{"formatting":{"gridSpan":2}},{}]}]})");
  // With no column widths there is no total to divide by, so both width attributes are left out
  // rather than written as 0.
  EXPECT_EQ(cell_widths(table.rows[0]), "absent/absent;absent/absent;absent/absent;");
  // Only the positions the widths array has are covered.
  table = seed(R"({"columnWidths":[100,100,100,100],"rows":[{"cells":[{"formatting":{"gridSpan":3}},{"formatting":{"gridSpan":2}}]}]})");
  // The first cell takes three of the four widths. The second spans columns 3 and 4, but only
  // column 3 has a width, so it gets 25 rather than 50.
  EXPECT_EQ(cell_widths(table.rows[0]), "75.0/\"pct\";25.0/\"pct\";");
  table = seed(R"({"columnWidths":[1,1],"rows":[{"cells":[{},{},{}]}]})");
  EXPECT_EQ(cell_widths(table.rows[0]), "50.0/\"pct\";50.0/\"pct\";0.0/\"pct\";");

  table = seed(R"({"columnWidths":[1000,2000,1000],"rows":[{"cells":[]}]})");
  ASSERT_EQ(table.rows[0].cells.size(), 1u);
  // An empty row gets one placeholder cell across all three columns, with the full width and its
  // span also recorded as original formatting. Without widths, the next case gives a placeholder
  // of span 1 and no _originalFormatting.
  EXPECT_EQ(text_of(table.rows[0].cells[0].attributes),
            R"({"_originalFormatting":{"gridSpan":3},"colspan":3.0,"noWrap":false,"rowspan":1,"width":100.0,"widthType":"pct"})");
  table = seed(R"({"rows":[{}]})");
  EXPECT_EQ(text_of(table.rows[0].cells[0].attributes), R"({"colspan":1.0,"noWrap":false,"rowspan":1})");
  // A row whose only cell continues a merge keeps it: the grid sees a whole-row continuation.
  table = seed(R"({"rows":[{"cells":[{"formatting":{"vMerge":"restart"}}]},{"cells":[{"formatting":{"vMerge":"continue"}}]}]})");
  EXPECT_EQ(text_of(table.rows[1].cells[0].attributes.at("rowspan")), "1");
  // Hidden continuations are left out, and the first cell spans the rows.
  table = seed(R"({"rows":[{"cells":[{"formatting":{"vMerge":"restart"}},{}]},{"cells":[{"formatting":{"vMerge":"continue"}},{}]}]})");
  EXPECT_EQ(table.rows[1].cells.size(), 1u);
  EXPECT_EQ(text_of(table.rows[0].cells[0].attributes.at("rowspan")), "2");
}

TEST(TableRows, EdgesHeaderAndConditions) {
  SeedStyleContext styles;
  // The style supplies distinct names for the six borders, so each expected side shows which one
  // was picked. Its conditional parts set different paragraph members, which makes their merge
  // visible in a corner cell.
  styles.styles.emplace("T", J(R"({"tblStylePr":[{"type":"lastCol","pPr":{"jc":"right"}},{"type":"firstRow","pPr":{"b":1}}],
                                   "tblPr":{"look":{"value":"0120"},"borders":{"top":"T","left":"L","right":"R","insideV":"V","insideH":"H","bottom":"B"}}})"));
  const SeededTable table = seed(R"({"formatting":{"styleId":"T","look":{"firstRow":true,"lastColumn":true}},
      "rows":[{"cells":[{},{}]},{"cells":[{},{}]}]})", styles);
  EXPECT_EQ(attribute(table.rows[0].cells[0].attributes, "header"), "true");
  EXPECT_EQ(attribute(table.rows[1].cells[0].attributes, "header"), "absent");
  // An outer edge takes the table's border and an inner edge takes insideH or insideV: the top
  // left cell has T and L outside, H below and V to its right.
  EXPECT_EQ(attribute(table.rows[0].cells[0].attributes, "borders"), R"({"bottom":"H","left":"L","right":"V","top":"T"})");
  EXPECT_EQ(attribute(table.rows[1].cells[1].attributes, "borders"), R"({"bottom":"B","left":"V","right":"R","top":"H"})");
  // The top right cell is in both the first row and the last column, so it gets both parts merged.
  // The cell below it matches only the last column, and the bottom left cell matches neither and
  // has no paragraph formatting at all.
  EXPECT_EQ(text_of(*table.rows[0].cells[1].paragraph_formatting), R"({"b":1,"jc":"right"})");
  EXPECT_EQ(text_of(*table.rows[1].cells[1].paragraph_formatting), R"({"jc":"right"})");
  EXPECT_FALSE(table.rows[1].cells[0].paragraph_formatting);
}

TEST(TableRows, HostileSpansSeedAtOnce) {
  // Spans this large cannot be walked column by column in any usable time, so this test finishes
  // only if seeding handles them by arithmetic.
  const SeededTable table = seed(R"({"rows":[{"formatting":{"gridBefore":1e19},"cells":[{"formatting":{"gridSpan":1e300}},{}]},
                                             {"cells":[{},{"formatting":{"gridSpan":1e300}}]}]})");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].cells.size(), 2u);
  // The attribute repeats the number from the input, unlike cell_span, which saturates the same
  // value to the largest 64-bit integer.
  EXPECT_EQ(text_of(table.rows[0].cells[0].attributes.at("colspan")), "1e300");
}

}  // namespace
