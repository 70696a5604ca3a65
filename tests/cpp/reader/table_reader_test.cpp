// Tables: grid widths, single-cell rows across the grid, empty cells, tracked row and cell
// changes, wrappers around rows and cells.
#include <gtest/gtest.h>

#include "reader/body_reading.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// Wraps table XML in a document body, reads it and checks the resulting model. Tests that need
// just the table go through this helper, which copies the first block out so that the table
// outlives the reading. A failed read, or a first block that is no table, comes back as an empty
// table. Tests that look at the budget, text ids or error text use a BodyReading directly.
model::Table read_table_xml(const std::string& table_xml) {
  BodyReading reading;
  auto blocks = reading.blocks("<w:body>" + table_xml + "</w:body>");
  // An ASSERT would return without a value, which this function cannot do, so the failure is
  // recorded here and the next line returns an empty table.
  EXPECT_TRUE(blocks) << blocks.error().message();
  if (!blocks || blocks->empty() || !blocks->at(0).get_if<model::Table>()) return {};
  return blocks->at(0).get_if<model::Table>()->get();
}

std::string grid(std::initializer_list<const char*> widths) {
  std::string xml = "<w:tblGrid>";
  for (const char* width : widths) xml += std::string("<w:gridCol w:w=\"") + width + "\"/>";
  return xml + "</w:tblGrid>";
}

TEST(TableReader, GridWidths) {
  // Widths lose their fraction: 1440.75 becomes 1440. When none is a positive number, as in the
  // next check, the list is absent, not empty.
  EXPECT_EQ(read_table_xml("<w:tbl>" + grid({"2880", "1440.75"}) + "</w:tbl>").column_widths,
            (std::vector<double>{2880, 1440}));
  EXPECT_FALSE(read_table_xml("<w:tbl>" + grid({"0", "-5", "x"}) + "</w:tbl>").column_widths);
  const model::Table bare = read_table_xml("<w:tbl/>");
  EXPECT_FALSE(bare.column_widths);
  EXPECT_FALSE(bare.formatting);
}

TEST(TableReader, SingleCellRowsSpanTheGrid) {
  // A lone cell is widened to the columns its row leaves free, if more than one: 3 columns give 3,
  // a gridBefore of 1 leaves 2, and a skip on each side leaves 1, so no span is set. A span
  // already written is kept, and the vertically merged cell gets none. Without a grid the widest
  // row gives the count: 3 + 1 makes 4 for the first row.
  const struct {
    std::string grid_xml;
    std::string row_xml;
    std::optional<double> span;
  } cases[] = {
      {grid({"1", "1", "1"}), "<w:tr><w:tc/></w:tr>", 3},
      {grid({"1", "1", "1"}), "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/></w:trPr><w:tc/></w:tr>", 2},
      {grid({"1", "1", "1"}),
       "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/><w:gridAfter w:val=\"1\"/></w:trPr><w:tc/></w:tr>",
       std::nullopt},
      {grid({"1", "1", "1"}), "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr></w:tc></w:tr>", std::nullopt},
      {grid({"1", "1", "1"}), "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr></w:tc></w:tr>", 2},
      {grid({"1"}), "<w:tr><w:tc/></w:tr>", std::nullopt},
      {"", "<w:tr><w:tc/></w:tr><w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"3\"/></w:tcPr></w:tc><w:tc/></w:tr>", 4},
  };
  for (const auto& c : cases) {
    const model::Table table = read_table_xml("<w:tbl>" + c.grid_xml + c.row_xml + "</w:tbl>");
    ASSERT_FALSE(table.rows.empty()) << c.row_xml;
    const auto& cell = table.rows[0].cells.at(0);
    const std::optional<double> span = cell.formatting ? cell.formatting->grid_span : std::nullopt;
    EXPECT_EQ(span, c.span) << c.grid_xml << c.row_xml;
  }
}

TEST(TableReader, EmptyCellsHoldOneEmptyParagraph) {
  BodyReading reading;
  auto blocks = reading.blocks("<w:body><w:tbl><w:tr/><w:tr><w:tc><w:tcPr/></w:tc></w:tr></w:tbl></w:body>");
  ASSERT_TRUE(blocks);
  const model::Table& table = blocks->at(0).get_if<model::Table>()->get();
  EXPECT_TRUE(table.rows[0].cells.empty());
  const model::Paragraph& empty = paragraph_at(table.rows[1].cells[0].content, 0);
  EXPECT_EQ(empty, model::Paragraph{}) << "no ids, no text id";
  EXPECT_EQ(reading.text_id_state.state(), 1u);
  // The filler paragraph is charged to the budget like a written one: the table and it make two
  // blocks.
  EXPECT_EQ(reading.budget().blocks, 2u);
  EXPECT_EQ(reading.budget().paragraphs, 1u);
}

TEST(TableReader, WrappedRowsAndCellsAreRead) {
  const model::Table table = read_table_xml(
      "<w:tbl><w:sdt><w:sdtPr/><w:sdtContent><w:tr><w:customXml><w:tc/></w:customXml><w:tc/></w:tr>"
      "</w:sdtContent></w:sdt><w:customXml><w:tr/></w:customXml><w:bookmarkStart/></w:tbl>");
  // Rows inside w:sdt and w:customXml count as the table's own, as does the cell inside
  // w:customXml; the bookmark adds no row.
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].cells.size(), 2u);
}

TEST(TableReader, AControlAroundOneCellHoldsTheCellsBlocks) {
  const std::string dropdown =
      "<w:sdtPr><w:tag w:val=\"kind\"/><w:dropDownList><w:listItem w:displayText=\"A\" w:value=\"a\"/>"
      "</w:dropDownList></w:sdtPr>";
  // The first row wraps one cell in a control: the cell stays in the row and its content becomes a
  // single block control holding the paragraph. The second row wraps two cells, then has an empty
  // control, which adds no cell.
  const model::Table table = read_table_xml(
      "<w:tbl><w:tr><w:tc>" + para(text_run("left")) + "</w:tc><w:sdt>" + dropdown +
      "<w:sdtContent><w:tc><w:tcPr><w:tcW w:w=\"900\"/></w:tcPr>" + para(text_run("A")) +
      "</w:tc></w:sdtContent></w:sdt></w:tr><w:tr><w:sdt>" + dropdown +
      "<w:sdtContent><w:tc/><w:tc/></w:sdtContent></w:sdt><w:sdt/></w:tr></w:tbl>");
  ASSERT_EQ(table.rows.size(), 2u);
  ASSERT_EQ(table.rows[0].cells.size(), 2u);
  const model::TableCell& wrapped = table.rows[0].cells[1];
  EXPECT_TRUE(wrapped.formatting) << "the cell keeps its own properties";
  ASSERT_EQ(wrapped.content.size(), 1u);
  const auto* control = wrapped.content[0].get_if<model::BlockSdt>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ((*control)->properties.tag, "kind");
  ASSERT_TRUE((*control)->properties.list_items);
  EXPECT_EQ((*control)->properties.list_items->size(), 1u);
  EXPECT_EQ(run_text(*node_at(paragraph_at((*control)->content, 0), 0).get_if<model::Run>()), "A");
  ASSERT_EQ(table.rows[1].cells.size(), 2u) << "a control around two cells leaves them as cells";
  EXPECT_TRUE(table.rows[1].cells[0].content[0].get_if<model::Paragraph>());
}

TEST(TableReader, TrackedRowAndCellChanges) {
  const model::Table table = read_table_xml(
      "<w:tbl><w:tblPr><w:jc w:val=\"center\"/><w:tblPrChange w:id=\"1\"><w:tblPr/></w:tblPrChange>"
      "</w:tblPr><w:tr><w:trPr><w:del w:id=\"2\"/><w:ins w:id=\"3\"/>"
      "<w:trPrChange w:id=\"4\"/></w:trPr>"
      "<w:tc><w:tcPr><w:cellMerge w:vMerge=\"cont\" w:vMergeOrig=\"restart\"/><w:cellDel/></w:tcPr></w:tc>"
      "<w:tc><w:tcPr><w:cellMerge w:vMerge=\"cont\" w:vMergeOrig=\"restart\"/></w:tcPr></w:tc>"
      "</w:tr></w:tbl>");
  ASSERT_TRUE(table.property_changes);
  EXPECT_EQ(table.property_changes->at(0).type, "tablePropertyChange");
  EXPECT_EQ(table.property_changes->at(0).current_formatting, table.formatting);
  const model::TableRow& row = table.rows.at(0);
  // The insertion wins although the deletion is written first, and id 3 shows that the info is the
  // insertion's own.
  EXPECT_EQ(row.structural_change->type, "tableRowInsertion");
  EXPECT_EQ(row.structural_change->info.id, 3);
  // The deletion wins over the merge written before it; the second cell has the merge alone. Its
  // vMergeOrig "restart" is dropped, while the "cont" beside it is kept.
  EXPECT_EQ(row.cells[0].structural_change->type, "tableCellDeletion");
  const auto& merge = *row.cells[1].structural_change;
  EXPECT_EQ(merge.type, "tableCellMerge");
  EXPECT_EQ(merge.v_merge, "cont");
  EXPECT_FALSE(merge.v_merge_orig);
}

TEST(TableReader, CellsNestUpToTheLimit) {
  qo::package::ParseLimits limits;
  limits.nestingDepth = 3;
  auto nested = [](int levels) {
    std::string xml = "<w:p/>";
    for (int i = 0; i < levels; ++i) xml = "<w:tbl><w:tr><w:tc>" + xml + "</w:tc></w:tr></w:tbl>";
    return "<w:body>" + xml + "</w:body>";
  };
  BodyReading ok(limits);
  // The text "read" stands for a read without error. The limit is inclusive: three nested tables
  // pass with a limit of 3, and a fourth fails.
  EXPECT_EQ(ok.error(nested(3)), "read");
  BodyReading deep(limits);
  EXPECT_EQ(deep.error(nested(4)), "resource limit nestingDepth exceeded in word/document.xml");
}

}  // namespace
