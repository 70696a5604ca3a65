// Tables of packages written here, exported whole: ids, anchors, merges and tracked rows.
#include <gtest/gtest.h>

#include <string>

#include "edit/export_structured.h"
#include "edit/open_document.h"
#include "reader/story_packages.h"

namespace export_tables_test {

using namespace qo::structured;

// The blocks are placed directly in w:body, so tables and paragraphs can be mixed in any order. A
// package that does not open throws with the reader's message.
qo::edit::Document open_body(const std::string& blocks) {
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", qo::test::word_part("w:document", "<w:body>" + blocks + "</w:body>")}});
  auto opened = qo::edit::open_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {});
  if (!opened) throw std::runtime_error(opened.error().message());
  return std::move(*opened);
}

// The content is returned by value after the opened document is gone. Callers keep it in a
// variable, because table_of and the block references point into it.
DocxStructuredContent export_body(const std::string& blocks, ExportOptions options = {}) {
  auto document = open_body(blocks);
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(document), document.entries, options);
  if (!content) throw std::runtime_error("export refused");
  return std::move(*content);
}

std::string paragraph(const std::string& para_id, const std::string& text = "") {
  return "<w:p w14:paraId=\"" + para_id + "\"><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Cell properties come before the paragraph, as WordprocessingML orders them, and w:tcPr is left
// out when there are none. Each cell holds one paragraph with the text "x".
std::string cell(const std::string& para_id, const std::string& properties = "") {
  return "<w:tc>" + (properties.empty() ? "" : "<w:tcPr>" + properties + "</w:tcPr>") + paragraph(para_id, "x") +
         "</w:tc>";
}

// The grid always has two columns, however many cells the rows contain.
std::string table(const std::string& rows) {
  return "<w:tbl><w:tblGrid><w:gridCol w:w=\"100\"/><w:gridCol w:w=\"100\"/></w:tblGrid>" + rows + "</w:tbl>";
}

// std::get throws when the block is not a table, so a wrong block kind fails the test here. The
// reference is valid only as long as the block.
const TableData& table_of(const Block& block) { return std::get<TableBlock>(block.kind.kind).table; }

TEST(ExportTables, CellBlocksTakeTheTableIdAndTheBlockLimitCountsThem) {
  // The table counts as one block and its four cell paragraphs as four more, which reaches the
  // limit of 5. The paragraph "after" would be the sixth, so it is left out and the export is
  // marked truncated.
  auto content = export_body(table("<w:tr>" + cell("000000A1") + cell("000000A2") + "</w:tr><w:tr>" + cell("000000B1") +
                                   cell("000000B2") + "</w:tr>") +
                                 paragraph("000000C1", "after"),
                             {.max_blocks = 5});
  const auto& blocks = content.stories.at(0).blocks;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].id, "s0.b0");
  EXPECT_EQ(blocks[0].anchor, (Anchor{TableAnchor{"body", 0}}));
  const auto& data = table_of(blocks[0]);
  // The number comes from the two w:gridCol elements that table() writes.
  EXPECT_EQ(data.grid_columns, 2u);
  std::vector<std::string> ids;
  // Ids are collected row by row and then cell by cell, the order in which the expected list is
  // written.
  for (const auto& row : data.rows) {
    for (const auto& c : row.cells) {
      ASSERT_EQ(c.blocks.size(), 1u);
      ids.push_back(c.blocks[0].id);
    }
  }
  // A cell block extends its table's id with row, cell and block numbers, so s0.b0.r1.c0.b0 is the
  // first block in the first cell of the second row.
  EXPECT_EQ(ids, (std::vector<std::string>{"s0.b0.r0.c0.b0", "s0.b0.r0.c1.b0", "s0.b0.r1.c0.b0", "s0.b0.r1.c1.b0"}));
  // A cell is anchored to its first paragraph, inside a story of its own. The key body:t0:r0c1
  // reads as table 0 of the body, row 0, column 1.
  EXPECT_EQ(data.rows[0].cells[1].anchor, (Anchor{ParagraphAnchor{"body:t0:r0c1", "000000A2"}}));
  EXPECT_EQ(data.rows[0].cells[1].story, "body:t0:r0c1");
  EXPECT_TRUE(content.truncated);
  EXPECT_EQ(content.diagnostics.back().message,
            "The export stopped at its limits; content after this point is not included.");
}

TEST(ExportTables, AVerticalMergeIsOneOriginAndItsContinuations) {
  const std::string merged = "<w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>";
  // Row 0 starts the merge. Row 1 continues it with a bare w:vMerge and row 2 with an explicit
  // "continue"; both forms must give the same result.
  auto content = export_body(
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"100\"/></w:tblGrid>"
      "<w:tr><w:tc>" + merged + paragraph("000000A1", "top") + "</w:tc></w:tr>"
      "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr>" + paragraph("000000A2") + "</w:tc></w:tr>"
      "<w:tr><w:tc><w:tcPr><w:vMerge w:val=\"continue\"/></w:tcPr>" + paragraph("000000A3") + "</w:tc></w:tr></w:tbl>");
  const auto& data = table_of(content.stories.at(0).blocks.at(0));
  ASSERT_EQ(data.rows.size(), 3u);
  const auto& origin = data.rows[0].cells.at(0);
  // The starting cell spans itself and the two continuations, 1 + 2 = 3 rows.
  EXPECT_EQ(origin.row_span, 3u);
  EXPECT_EQ(origin.vertical_merge, VerticalMerge::Restart);
  // The starting cell is the origin, so it does not point to another one.
  EXPECT_FALSE(origin.merge_origin.has_value());
  for (std::size_t r = 1; r < 3; ++r) {
    const auto& continuation = data.rows[r].cells.at(0);
    // A continuation has no story and no blocks, so its paragraphs (000000A2 and 000000A3) do not
    // reach the export. Its anchor falls back to the table because it has no paragraph to name.
    EXPECT_FALSE(continuation.story.has_value());
    EXPECT_EQ(continuation.row_span, 0u);
    EXPECT_EQ(continuation.vertical_merge, VerticalMerge::Continue);
    // Every continuation points to the cell at row 0, column 0, not to the row just above it.
    EXPECT_EQ(continuation.merge_origin, (CellPosition{0, 0}));
    EXPECT_TRUE(continuation.blocks.empty());
    EXPECT_EQ(continuation.anchor, (Anchor{TableAnchor{"body", 0}}));
  }
}

TEST(ExportTables, ATrackedRowDeletionPerView) {
  // The second row carries a tracked deletion in its row properties; the first has no revision.
  // Each view below treats that one difference in its own way.
  const std::string rows = "<w:tr>" + cell("000000A1") + cell("000000A2") +
                           "</w:tr><w:tr><w:trPr><w:del w:id=\"4\" w:author=\"Ann\" w:date=\"2024-01-01T00:00:00Z\"/>"
                           "</w:trPr>" +
                           cell("000000B1") + cell("000000B2") + "</w:tr>";
  auto accepted = export_body(table(rows));
  const auto& kept = table_of(accepted.stories.at(0).blocks.at(0));
  // The accepted view drops the deleted row and says so in its last diagnostic.
  ASSERT_EQ(kept.rows.size(), 1u);
  EXPECT_EQ(kept.rows[0].cells.at(0).story, "body:t0:r0c0");
  EXPECT_EQ(accepted.diagnostics.back().message, "Pending deletions are excluded from the accepted view.");

  auto original = export_body(table(rows), {.revision_view = RevisionView::Original});
  // The original view shows the state before the deletion, so both rows remain.
  EXPECT_EQ(table_of(original.stories.at(0).blocks.at(0)).rows.size(), 2u);

  auto markup = export_body(table(rows), {.revision_view = RevisionView::Markup});
  const auto& refused = markup.stories.at(0).blocks.at(0);
  // In the markup view the whole table, not just the tracked row, becomes one unsupported block
  // that names its source element.
  EXPECT_EQ(refused.kind, (BlockKind{UnsupportedBlock{"w:tbl"}}));
  // The warning is anchored to the table, so a reader can still find the place whose content is
  // missing.
  EXPECT_EQ(markup.diagnostics.at(0),
            (Diagnostic{DiagnosticCode::UnsupportedRevision, Severity::Warning, Anchor{TableAnchor{"body", 0}},
                        "Tracked row insertions and deletions cannot be attributed in the markup view."}));
}

TEST(ExportTables, PageBreaksAndTablesBetweenParagraphs) {
  // Two tables stand next to each other with no paragraph between them, and they must stay
  // separate blocks.
  auto content = export_body(paragraph("000000A1", "a") + table("<w:tr>" + cell("000000B1") + "</w:tr>") +
                             table("<w:tr>" + cell("000000C1") + "</w:tr>") + paragraph("000000D1", "d"));
  const auto& blocks = content.stories.at(0).blocks;
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[1].anchor, (Anchor{TableAnchor{"body", 0}}));
  // Table numbers count tables, not blocks: the block at index 2 is the second table, so its
  // number is 1. The cell story key below uses the same number.
  EXPECT_EQ(blocks[2].anchor, (Anchor{TableAnchor{"body", 1}}));
  EXPECT_EQ(table_of(blocks[2]).rows.at(0).cells.at(0).story, "body:t1:r0c0");
}

}  // namespace export_tables_test
