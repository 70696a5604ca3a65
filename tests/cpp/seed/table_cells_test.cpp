/*
 * Checks how one table cell of the document JSON is turned into seeded attributes and content. The
 * cell's own formatting is combined with what the context supplies: width share, row span, table
 * borders, default margins, position in the table and direction. A table of cases compares the
 * attributes as compact JSON, where keys are sorted and nulls of the source are gone. The second
 * test covers the content blocks, the header flag and revision info.
 */
#include "edit/seed/table_cells.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// Says which outer edges of the table the cell touches; the default is a cell inside the table.
struct Edges {
  bool first_row = false;
  bool last_row = false;
  bool first_column = false;
  bool last_column = false;
};

TEST(TableCells, Attributes) {
  // Each side has its own letter, so the result shows where a border came from. An inner cell
  // takes H above and below and V on both sides. At the first row and first column, the top
  // becomes A and the left C, while the bottom stays H and the right V. A border of the cell
  // itself wins over these.
  const Value borders = J(R"({"top":"A","bottom":"B","left":"C","right":"D","insideH":"H","insideV":"V"})");
  // With no insideV the left and right keys are left out, not set to null.
  const Value no_inside_v = J(R"({"top":"A","insideH":"H"})");
  const Value empty_borders = J("{}");
  // These defaults apply when the cell's formatting has no margins. A margins member that is null
  // still counts as given and results in an empty object.
  const Value margins = J(R"({"left":5})");
  const struct {
    const char* cell;
    // The share is written as a "pct" width, and a width in the cell's formatting then overrides
    // value and type separately. A cell width of 2400 without a type therefore ends as 2400 with
    // "pct".
    std::optional<double> width_percent;
    const Value* table_borders;
    const Value* cell_margins;
    Edges edges;
    // Direction decides which sides start and end mean. Left to right, start 100 and end 200 give
    // left 100 and right 200. In the bidi case start gives right 100, and the explicit left 50
    // wins over the 200 from end.
    bool bidi;
    // The colspan is a double, hence 1.0, and falls back to 1 when gridSpan is not a number, as
    // with "3". A merge marker without vMerge gets "cont", an empty vMergeOrig is dropped, and a
    // row insertion gives the cell no marker.
    const char* attributes;
  } cases[] = {
      {"{}", std::nullopt, nullptr, nullptr, {}, false, R"({"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {"{}", 25.0, nullptr, nullptr, {}, false, R"({"colspan":1.0,"noWrap":false,"rowspan":2,"width":25.0,"widthType":"pct"})"},
      {R"({"formatting":{"width":{"value":2400,"type":"dxa"},"gridSpan":3}})", 25.0, nullptr, nullptr, {}, false,
       R"({"_originalFormatting":{"gridSpan":3,"width":{"type":"dxa","value":2400}},"colspan":3.0,"noWrap":false,"rowspan":2,"width":2400,"widthType":"dxa"})"},
      {R"({"formatting":{"width":{"value":2400},"gridSpan":"3","noWrap":true}})", 25.0, nullptr, nullptr, {}, false,
       R"({"_originalFormatting":{"gridSpan":"3","noWrap":true,"width":{"value":2400}},"colspan":1.0,"noWrap":true,"rowspan":2,"width":2400,"widthType":"pct"})"},
      {"{}", std::nullopt, &borders, nullptr, {}, false,
       R"({"borders":{"bottom":"H","left":"V","right":"V","top":"H"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {"{}", std::nullopt, &borders, nullptr, {true, false, true, false}, false,
       R"({"borders":{"bottom":"H","left":"C","right":"V","top":"A"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {"{}", std::nullopt, &borders, nullptr, {false, true, false, true}, true,
       R"({"borders":{"bottom":"B","left":"V","right":"D","top":"H"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{"borders":{"top":"X","tl2br":"Y"}}})", std::nullopt, &borders, nullptr, {}, false,
       R"({"_originalFormatting":{"borders":{"tl2br":"Y","top":"X"}},"borders":{"bottom":"H","left":"V","right":"V","tl2br":"Y","top":"X"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {"{}", std::nullopt, &no_inside_v, nullptr, {}, false,
       R"({"borders":{"bottom":"H","top":"H"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {"{}", std::nullopt, &empty_borders, nullptr, {}, false, R"({"borders":{},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{"margins":{"start":{"value":100},"end":{"value":200}}}})", std::nullopt, nullptr, &margins, {}, false,
       R"({"_originalFormatting":{"margins":{"end":{"value":200},"start":{"value":100}}},"colspan":1.0,"margins":{"left":100,"right":200},"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{"margins":{"start":{"value":100},"end":{"value":200},"left":{"value":50}}}})", std::nullopt, nullptr, nullptr, {}, true,
       R"({"_originalFormatting":{"margins":{"end":{"value":200},"left":{"value":50},"start":{"value":100}}},"colspan":1.0,"margins":{"left":50,"right":100},"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{"margins":null}})", std::nullopt, nullptr, &margins, {}, false,
       R"({"_originalFormatting":{},"colspan":1.0,"margins":{},"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{}})", std::nullopt, nullptr, &margins, {}, false,
       R"({"_originalFormatting":{},"colspan":1.0,"margins":{"left":5},"noWrap":false,"rowspan":2})"},
      {R"({"formatting":{"shading":{"fill":{"rgb":"#"}}}})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"_originalFormatting":{"shading":{"fill":{"rgb":"#"}}},"_originalResolvedFill":"","backgroundColor":"","colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"structuralChange":{"type":"tableCellMerge","info":{"id":4,"author":"A"}}})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"cellMarker":{"info":{"author":"A","revisionId":4},"kind":"merge","vMerge":"cont"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"structuralChange":{"type":"tableCellMerge","vMerge":"rest","vMergeOrig":"cont"}})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"cellMarker":{"info":{},"kind":"merge","vMerge":"rest","vMergeOrig":"cont"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"structuralChange":{"type":"tableCellMerge","vMergeOrig":""}})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"cellMarker":{"info":{},"kind":"merge","vMerge":"cont"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"structuralChange":{"type":"tableCellInsertion"},"propertyChanges":[]})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"cellMarker":{"info":{},"kind":"ins"},"colspan":1.0,"noWrap":false,"rowspan":2})"},
      {R"({"structuralChange":{"type":"tableRowInsertion"},"propertyChanges":[{"a":null,"b":1}]})", std::nullopt, nullptr, nullptr, {}, false,
       R"({"colspan":1.0,"noWrap":false,"rowspan":2,"tcPrChange":[{"b":1}]})"},
  };
  // A new context is made for each case, so no setting carries over to the next.
  for (const auto& c : cases) {
    CellSeedContext context;
    context.width_percent = c.width_percent;
    // The row span is taken from the context, unlike the column span, which is read from the
    // cell's gridSpan.
    context.row_span = 2;
    context.table_borders = c.table_borders;
    context.cell_margins = c.cell_margins;
    context.first_row = c.edges.first_row;
    context.last_row = c.edges.last_row;
    context.first_column = c.edges.first_column;
    context.last_column = c.edges.last_column;
    context.bidi = c.bidi;
    // The parsed cell is a temporary here, so the checks below read the attributes and the
    // paragraph formatting but not the content, whose blocks could be borrowed from it.
    const SeededTableCell cell = seed_table_cell_formatting(J(c.cell), context);
    EXPECT_EQ(text_of(cell.attributes), c.attributes) << c.cell;
    EXPECT_FALSE(cell.paragraph_formatting);
  }
}

TEST(TableCells, ContentHeaderAndRevisions) {
  CellSeedContext context;
  context.header_row = true;
  // A cell with an empty content list gets one empty paragraph, so that it still has a block.
  SeededTableCell cell = seed_table_cell_formatting(J(R"({"content":[]})"), context);
  ASSERT_EQ(cell.content.size(), 1u);
  EXPECT_EQ(text_of(cell.content[0]), R"({"content":[],"type":"paragraph"})");
  EXPECT_EQ(text_of(cell.attributes.at("header")), "true");
  const Value blocks = J(R"({"content":[{"type":"paragraph","paraId":"1"},{"type":"table"}]})");  // the cell borrows its blocks
  // The context is left at its defaults, and the two blocks pass through unchanged and in order.
  cell = seed_table_cell_formatting(blocks, {});
  EXPECT_EQ(cell.content.size(), 2u);
  EXPECT_EQ(text_of(cell.content[1]), R"({"type":"table"})");
  // All three keys are written here, with null for what is absent, whereas the info of a cell
  // marker leaves absent keys out. The id is renamed revisionId and keeps its type, so "7" stays
  // text, and the unknown x is dropped.
  EXPECT_EQ(text_of(seed_revision_info(J("null"))), R"({"author":null,"date":null,"revisionId":null})");
  EXPECT_EQ(text_of(seed_revision_info(J(R"({"id":"7","date":"d","x":1})"))), R"({"author":null,"date":"d","revisionId":"7"})");
}

}  // namespace
