/*
 * Checks how tables, block content controls and raw blocks become WordprocessingML. The helpers
 * build small tables, wrap them as blocks and send them through write_blocks with a new context,
 * and a failure comes back as its message in place of the XML. Grid widths are tested as numbers
 * through table_grid_widths and once more as written markup. The property writers are called
 * directly and their complete output is compared, so the order of elements and attributes counts
 * as well as their values.
 */
#include "package/writer/serialize/block_writer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/raw_inline_xml.h"
#include "package/writer/serialize/table_properties_writer.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

using model::Table;
using model::TableCell;
using model::TableRow;
using testing::make_context;
using testing::text_or_error;

// Formatting is created only when a width or span is passed. A plain cell() therefore has none,
// and the expected table text shows no w:tcPr for it.
TableCell cell(std::optional<double> width = std::nullopt, std::optional<double> span = std::nullopt) {
  TableCell c;
  if (width || span) {
    model::TableCellFormatting& formatting = c.formatting.emplace();
    if (width) formatting.width = model::TableMeasurement{*width, "dxa"};
    formatting.grid_span = span;
  }
  return c;
}

TableRow row(std::vector<TableCell> cells) {
  TableRow r;
  r.cells = std::move(cells);
  return r;
}

// Each call gets its own context, so results do not depend on blocks written earlier.
std::string block_writer_block_text(model::BlockContent block) {
  auto context = make_context();
  return text_or_error(write_blocks(block, context));
}

std::string table_text(const Table& table) { return block_writer_block_text(model::BlockContent(model::Shared<Table>::make(table))); }

// The cases pin down where the column widths come from: stored widths first, then the cell widths
// of the row with the most cells, then the table's dxa width, and otherwise 9360 split evenly. For
// two columns the even split gives 4680 each.
TEST(BlockWriter, TableGrid) {
  struct Case {
    const char* name;
    Table table;
    std::vector<std::int64_t> expected;
  };
  // Neither 0 nor -5 can be used as a width, but the stored list still decides the number of
  // columns. The result has two columns although the rows have three cells.
  Table stored_unusable;
  stored_unusable.column_widths = std::vector<double>{0, -5};
  stored_unusable.rows = {row({cell(), cell(), cell()}), row({cell(), cell(), cell()})};
  // Zero and NaN are dropped. 1000.4 rounds to 1000, and 0.2 is positive and is raised to 1
  // instead of rounding to 0. The cell's 5000 is not consulted once a stored width is usable.
  Table stored;
  stored.column_widths = std::vector<double>{0, 1000.4, std::nan(""), 0.2};
  stored.rows = {row({cell(5000)})};
  Table widest_row;
  widest_row.rows = {row({cell(100), cell(100)}), row({cell(300), cell(600), cell(900)})};
  // A width of 1001 over two columns divides into 501 and 500; the odd unit goes to the first
  // column.
  Table spanning;
  spanning.rows = {row({cell(1001, 2)})};
  Table percent;
  percent.formatting = model::TableFormatting{};
  percent.formatting->width = model::TableMeasurement{5000, "pct"};
  percent.rows = {row({cell(), cell()})};
  // Copied from the percent case, so the two differ only in the table width: 5000 pct is ignored,
  // while 1001 dxa is divided over the two cells.
  Table dxa = percent;
  dxa.formatting->width = model::TableMeasurement{1001, "dxa"};
  // Rows are ranked by cells, not by spanned columns. The first row covers three columns with two
  // cells and loses to the second, which has three; the third row only ties and does not replace
  // it.
  Table later_with_more_cells;
  later_with_more_cells.rows = {row({cell(10, 2), cell(10)}), row({cell(1), cell(2), cell(3)}),
                                row({cell(7), cell(8), cell(9)})};
  // The second row covers 1 column before, 1 cell and 1.6 rounded to 2 columns after, which makes
  // 4. The widths are 9360 / 4 = 2340, and the cell's own 500 does not appear.
  Table grid_before;
  grid_before.rows = {row({cell(), cell()}), row({cell(500)})};
  grid_before.rows[1].formatting = model::TableRowFormatting{};
  grid_before.rows[1].formatting->grid_before = 1;
  grid_before.rows[1].formatting->grid_after = 1.6;
  // A span this large gives an empty grid instead of two billion columns.
  Table crafted;
  crafted.rows = {row({cell(std::nullopt, 2000000000)})};
  const Case cases[] = {
      {"unusable stored widths keep their count", stored_unusable, {4680, 4680}},
      {"usable stored widths alone", stored, {1000, 1}},
      {"row with more cells", widest_row, {300, 600, 900}},
      {"spanned width", spanning, {501, 500}},
      {"percent width not used", percent, {4680, 4680}},
      {"dxa table width", dxa, {501, 500}},
      {"a later candidate needs strictly more cells", later_with_more_cells, {1, 2, 3}},
      {"grid before and after count", grid_before, {2340, 2340, 2340, 2340}},
      {"crafted span writes no grid", crafted, {}},
      {"empty table", Table{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(table_grid_widths(c.table), c.expected) << c.name;

  // Cells without content still get an empty paragraph, since WordprocessingML requires one in a
  // cell. The rows keep three cells beside a grid of two columns.
  EXPECT_EQ(table_text(stored_unusable),
            "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"4680\"/><w:gridCol w:w=\"4680\"/></w:tblGrid>"
            "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>"
            "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>");
  // Without rows even the empty w:tblPr and the grid are left out.
  EXPECT_EQ(table_text(Table{}), "<w:tbl></w:tbl>");
}

TEST(BlockWriter, TableProperties) {
  model::TableFormatting f;
  f.style_id = "Grid";
  f.bidi = true;
  // Fractions are rounded half up: 1.5 is written as 2 here, and the grid_after of 2.5 below as 3.
  f.style_row_band_size = 1.5;
  f.style_col_band_size = 1;
  f.width = model::TableMeasurement{5000, "pct"};
  f.cell_margins = model::CellMargins{};
  f.cell_margins->start = model::TableMeasurement{100, "dxa"};
  f.cell_margins->right = model::TableMeasurement{80, "dxa"};
  // An unset flag leaves out its attribute, while a flag set to false is written as "0", as
  // lastColumn shows.
  f.look = model::TableLook{true, std::nullopt, false, std::nullopt, std::nullopt, true, "04A0"};
  model::TablePropertyChange first{"tablePropertyChange", {1, "A", std::nullopt}, model::TableFormatting{}, {}};
  first.previous_formatting->justification = "center";
  // There is no previous formatting here, yet the change still gets an empty w:tblPr, because the
  // schema requires that child.
  model::TablePropertyChange second{"tablePropertyChange", {2, "B", std::nullopt}, std::nullopt, {}};
  const std::vector changes{first, second};
  EXPECT_EQ(write_tbl_pr(&f, changes),
            R"(<w:tblPr><w:tblStyle w:val="Grid"/><w:bidiVisual/><w:tblStyleRowBandSize w:val="2"/>)"
            R"(<w:tblStyleColBandSize w:val="1"/><w:tblW w:w="5000" w:type="pct"/>)"
            R"(<w:tblCellMar><w:start w:w="100" w:type="dxa"/><w:right w:w="80" w:type="dxa"/></w:tblCellMar>)"
            R"(<w:tblLook w:val="04A0" w:firstColumn="1" w:lastColumn="0" w:noVBand="1"/>)"
            R"(<w:tblPrChange w:id="1" w:author="A"><w:tblPr><w:jc w:val="center"/></w:tblPr></w:tblPrChange>)"
            R"(<w:tblPrChange w:id="2" w:author="B"><w:tblPr/></w:tblPrChange></w:tblPr>)");
  // Null formatting without changes gives no element at all, not an empty one.
  EXPECT_EQ(write_tbl_pr(nullptr, {}), "");

  model::TableRowFormatting r;
  r.conditional_format = model::ConditionalFormatStyle{};
  r.conditional_format->first_row = true;
  r.grid_before = 1;
  r.grid_after = 2.5;
  r.width_before = model::TableMeasurement{10, "dxa"};
  r.cant_split = true;
  r.header = true;
  // 300.4 rounds to 300. The height element carries a value and a rule but no measurement type, so
  // the empty type leaves no trace.
  r.height = model::TableMeasurement{300.4, ""};
  r.height_rule = "exact";
  r.hidden = true;
  const model::TableStructuralChangeInfo inserted{"tableRowInsertion", {3, "C", "2024-01-01T00:00:00Z"}, {}, {}};
  // The same change is passed twice below and written twice; equal IDs are not merged. Tracked
  // changes come after the plain properties, with the insertion ahead of the property changes.
  model::TableRowPropertyChange row_change{"", {4, "D", {}}, std::nullopt, {}};
  EXPECT_EQ(write_tr_pr(&r, std::vector{row_change, row_change}, &inserted),
            R"(<w:trPr><w:cnfStyle w:val="100000000000"/><w:gridBefore w:val="1"/><w:gridAfter w:val="3"/>)"
            R"(<w:wBefore w:w="10" w:type="dxa"/><w:cantSplit/><w:tblHeader/><w:trHeight w:val="300" w:hRule="exact"/>)"
            R"(<w:hidden/><w:ins w:id="3" w:author="C" w:date="2024-01-01T00:00:00Z"/>)"
            R"(<w:trPrChange w:id="4" w:author="D"><w:trPr/></w:trPrChange><w:trPrChange w:id="4" w:author="D"><w:trPr/></w:trPrChange></w:trPr>)");

  model::TableCellFormatting c;
  c.width = model::TableMeasurement{2000, "dxa"};
  // A span of 1 is the default and is not written. Likewise "continue" becomes a bare w:vMerge,
  // whose missing value means the same.
  c.grid_span = 1;
  c.v_merge = "continue";
  c.no_wrap = true;
  c.vertical_align = "center";
  // Poor revision data is replaced or dropped: the fractional ID 1.5 becomes 0 and is not rounded,
  // the blank author becomes "Unknown", and the blank date and the empty last text are left out.
  const model::TableStructuralChangeInfo merged{"tableCellMerge", {1.5, " ", " "}, "cont", ""};
  EXPECT_EQ(write_tc_pr(&c, {}, &merged),
            R"(<w:tcPr><w:tcW w:w="2000" w:type="dxa"/><w:vMerge/><w:noWrap/><w:vAlign w:val="center"/>)"
            R"(<w:cellMerge w:id="0" w:author="Unknown" w:vMerge="cont"/></w:tcPr>)");
  c = {};
  c.grid_span = 2;
  c.v_merge = "restart";
  const model::TableStructuralChangeInfo deleted{"tableCellDeletion", {2, "E", {}}, {}, {}};
  EXPECT_EQ(write_tc_pr(&c, {}, &deleted),
            R"(<w:tcPr><w:gridSpan w:val="2"/><w:vMerge w:val="restart"/><w:cellDel w:id="2" w:author="E"/></w:tcPr>)");
}

TEST(BlockWriter, ControlsAndRawBlocks) {
  // Starts from an empty control, lets the caller change it and returns the written text, so each
  // expectation below shows the effect of its own change.
  const auto control_text = [](auto set) {
    model::BlockSdt control;
    set(control);
    return block_writer_block_text(model::BlockContent(model::Shared<model::BlockSdt>::make(control)));
  };
  EXPECT_EQ(control_text([](auto&) {}), "<w:sdt><w:sdtContent/></w:sdt>");
  EXPECT_EQ(control_text([](auto& c) { c.properties.tag = "t"; }),
            R"(<w:sdt><w:sdtPr><w:tag w:val="t"/></w:sdtPr><w:sdtContent/></w:sdt>)");
  EXPECT_EQ(control_text([](auto& c) {
              // Raw properties are copied as they stand, which the single quotes around the value
              // make visible.
              c.properties.raw_properties_xml = "<w:sdtPr><w:id w:val='1'/></w:sdtPr>";
              c.properties.raw_end_properties_xml = "<w:sdtEndPr/>";
              c.content.push_back(model::BlockContent(model::Shared<model::Paragraph>::make()));
            }),
            "<w:sdt><w:sdtPr><w:id w:val='1'/></w:sdtPr><w:sdtEndPr/><w:sdtContent><w:p></w:p></w:sdtContent></w:sdt>");
  // Raw properties are checked by their root element before they are copied. A fragment with
  // another root is an error, not skipped.
  EXPECT_EQ(control_text([](auto& c) { c.properties.raw_properties_xml = "<w:tag/>"; }),
            "canonical encoding failed: validated XML fragment expected w:sdtPr, found w:tag");
  EXPECT_EQ(block_writer_block_text(model::BlockContent(model::Shared<model::RawInlineXml>::make(model::RawInlineXml{"<w:customXml/>", {}}))),
            "<w:customXml/>");

  // A failure deep in a cell ends the whole table.
  Table table;
  table.rows = {row({cell()})};
  // The broken control sits three levels down, in a cell of a row of the table. The result must be
  // the bare error message, without any table markup written before it.
  model::BlockSdt broken;
  broken.properties.raw_properties_xml = "<w:tag/>";
  table.rows[0].cells[0].content.push_back(model::BlockContent(model::Shared<model::BlockSdt>::make(broken)));
  EXPECT_EQ(table_text(table), "canonical encoding failed: validated XML fragment expected w:sdtPr, found w:tag");
}

}  // namespace
}  // namespace qo::writer
