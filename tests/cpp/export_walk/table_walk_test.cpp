// Table embeds of hand-written editing documents: span readings, the editing-model grid with its
// merges, the source grid with its continuations, tracked changes per view and nesting depth.
#include <gtest/gtest.h>

#include <string>

#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/inline_objects.h"
#include "edit/export_walk/table_walk.h"
#include "edit/export_walk/walk_session.h"
#include "edit/source/source_view.h"
#include "story_fixture.h"

namespace table_walk_test {

using namespace qo::structured;
using namespace export_walk_test;
using qo::crdt::AnyArray;
using qo::edit::EditingDoc;

Any cell_of(std::string story, AnyMap properties = {}) {
  AnyMap cell{{"story", Any::text(std::move(story))}};
  if (!properties.empty()) cell.set("tcPr", Any::map(std::move(properties)));
  return Any::map(std::move(cell));
}

Any row_of(AnyArray cells, AnyMap properties = {}) {
  AnyMap row{{"cells", Any::array(std::move(cells))}};
  if (!properties.empty()) row.set("trPr", Any::map(std::move(properties)));
  return Any::map(std::move(row));
}

AnyMap spans(double colspan, double rowspan) {
  return AnyMap{{"colspan", Any::number(colspan)}, {"rowspan", Any::number(rowspan)}};
}

// The count sits in the nested _originalFormatting map, not directly in the row's trPr. With 1,
// the row's first cell starts at column 1 instead of 0.
AnyMap grid_before(double columns) {
  return AnyMap{{"_originalFormatting", Any::map(AnyMap{{"gridBefore", Any::number(columns)}})}};
}

// Holds one document and its walker. Members are initialised in declaration order, so options must
// stay above walker, which is built from it. The view is fixed at construction.
struct TableExport {
  EditingDoc doc;
  ExportOptions options;
  ExportWalker walker;

  explicit TableExport(RevisionView view = RevisionView::Accepted)
      : options(normalized({.revision_view = view})), walker(make_export_walker(options)) {
    // walk() reads its result from stories[0], so this entry has to exist before the walk; its
    // index is also the s0 in block ids.
    walker.content.stories.push_back(ExportStory{"body"});
  }

  // One paragraph per cell story, then the body: each table embed opening an empty paragraph.
  void write(const std::vector<AnyMap>& tables, const std::vector<AnyMap>& formats = {}) {
    std::vector<Para> body;
    for (std::size_t t = 0; t < tables.size(); ++t) {
      for (const auto& row : *tables[t].find("rows")->if_array()) {
        for (const auto& cell : *row.if_map()->find("cells")->if_array()) {
          // Each table passed in must carry rows, cells and story, which are read here
          // unconditionally. Story names must differ between cells.
          const std::string story(cell.if_map()->find("story")->as_text());
          write_story(doc, story, {plain_paragraph("P" + story, "x")});
        }
      }
      body.push_back(Para{{embed("table", tables[t], t < formats.size() ? formats[t] : AnyMap{})}, "T" + std::to_string(t), {}, {}});
    }
    write_story(doc, "body", body);
  }

  // The returned reference points into the walker, so it is valid only while this object lives. A
  // StorySession, even an empty one, makes the walk a seeded session, whose cells carry no story
  // name.
  const std::vector<Block>& walk(std::shared_ptr<const StorySession> source = nullptr) {
    SessionContext session(doc);
    walk_story(walker, session, "body", std::move(source), std::nullopt, std::nullopt);
    return walker.content.stories[0].blocks;
  }
};

AnyMap table_of_rows(AnyArray rows) { return AnyMap{{"rows", Any::array(std::move(rows))}}; }

const TableData& data_of(const Block& block) { return std::get<TableBlock>(block.kind.kind).table; }

// Each value is read twice: as a span, which is at least 1, and as a count, which may be 0. 2.7 is
// cut to 2 and 70000 is capped at 65535, but infinity takes the fallback, as do negative numbers
// and booleans.
TEST(TableWalk, SpanAndCountReadings) {
  struct Case {
    Any value;
    std::uint32_t span;
    std::uint32_t count;
  };
  const Case cases[] = {
      {Any::number(0), 1, 0},          {Any::number(-1), 1, 0},        {Any::text("x"), 1, 0},
      {Any::number(70000), 65535, 65535}, {Any::text("2"), 2, 2},       {Any::integer(3), 3, 3},
      {Any::number(2.7), 2, 2},        {Any::number(std::numeric_limits<double>::infinity()), 1, 0},
      {Any::boolean(true), 1, 0},
  };
  for (const auto& c : cases) {
    const AnyMap properties{{"colspan", c.value}, {"gridBefore", c.value}};
    EXPECT_EQ(cell_span(Any::map(AnyMap{{"tcPr", Any::map(properties)}}), "colspan"), c.span);
    EXPECT_EQ(formatting_count(&properties, "gridBefore"), c.count);
  }
  EXPECT_EQ(cell_span(Any::map(AnyMap{{"tcPr", Any::text("no map")}}), "colspan"), 1u);
  EXPECT_EQ(formatting_count(nullptr, "gridBefore"), 0u);
}

// The second cell of row 0 covers columns 1 and 2 and has two continuations to give. Row 1 takes
// one between its own cells, row 2 is covered by a three-column cell and takes none, so the last
// one lands in row 3.
TEST(TableWalk, EditingModelMergesStandAheadOfTheCellAtTheirColumn) {
  TableExport t;
  t.write({table_of_rows({
      row_of({cell_of("body:t0:r0c0"), cell_of("body:t0:r0c1", spans(2, 3))}),
      row_of({cell_of("body:t0:r1c0"), cell_of("body:t0:r1c1")}),
      row_of({cell_of("body:t0:r2c0", spans(3, 1))}),
      row_of({cell_of("body:t0:r3c0"), cell_of("body:t0:r3c1")}),
  })});
  const auto& data = data_of(t.walk().at(0));
  ASSERT_EQ(data.rows.size(), 4u);
  EXPECT_EQ(data.grid_columns, 4u);
  const auto& second = data.rows[1].cells;
  ASSERT_EQ(second.size(), 3u);
  // A continuation has no content of its own: it takes the table's anchor, no story, row span 0
  // and no blocks, and CellPosition{0, 1} points back to the cell that started the merge.
  EXPECT_EQ(second[1], (TableCell{Anchor{TableAnchor{"body", 0}}, std::nullopt, 1, 2, 0, VerticalMerge::Continue,
                                  CellPosition{0, 1}, {}}));
  EXPECT_EQ(second[2].column, 3u);
  // A row whose cell jumps over column 1 gets no continuation; the merge still continues later.
  EXPECT_EQ(data.rows[2].cells.size(), 1u);
  ASSERT_EQ(data.rows[3].cells.size(), 3u);
  EXPECT_EQ(data.rows[3].cells[1].vertical_merge, VerticalMerge::Continue);
  // The starting cell keeps the authored span of 3, although its continuations stand in rows 1 and
  // 3.
  EXPECT_EQ(data.rows[0].cells[1].row_span, 3u);
  EXPECT_EQ(data.rows[0].cells[1].anchor, (Anchor{ParagraphAnchor{"body:t0:r0c1", "Pbody:t0:r0c1"}}));
}

// A merge started inside the columns of a wider one: lowering a count already at 0 leaves it at
// 0, so no continuation appears in the rows after both merges ended.
TEST(TableWalk, OverlappingMergesNeverWrapTheirCounts) {
  // Row 0 leaves 2 further rows for columns 0 and 1. Row 1 skips column 0, and its cell restarts
  // column 1 with 1 further row, so the counts stand at 2 and 1. Row 2 lowers them to 1 and 0; row
  // 3 lowers column 0 to 0 and must leave column 1 at 0.
  TableExport t;
  t.write({table_of_rows({
      row_of({cell_of("body:t0:r0c0", spans(2, 3))}),
      row_of({cell_of("body:t0:r1c0", spans(1, 2))}, grid_before(1)),
      row_of({}),
      row_of({}),
      row_of({cell_of("body:t0:r4c0"), cell_of("body:t0:r4c1")}),
  })});
  const auto& rows = data_of(t.walk().at(0)).rows;
  ASSERT_EQ(rows.size(), 5u);
  ASSERT_EQ(rows[2].cells.size(), 1u);
  EXPECT_EQ(rows[2].cells[0].merge_origin, (CellPosition{0, 0}));
  ASSERT_EQ(rows[3].cells.size(), 1u);
  // Column 1 has no rows left by now, yet the continuation keeps the full width of the cell that
  // began it.
  EXPECT_EQ(rows[3].cells[0].grid_span, 2u);
  ASSERT_EQ(rows[4].cells.size(), 2u);
  EXPECT_EQ(rows[4].cells[1].vertical_merge, VerticalMerge::None);
  EXPECT_EQ(rows[4].cells[1].column, 1u);
}

TEST(TableWalk, TrackedPropertyAndCellChangesPerView) {
  // The row now has no gridBefore, which reads as 0, but had 1 before the tracked change, so its
  // cell stood one column further right in the original view.
  const AnyMap row_change{{"trPrChange", Any::array({Any::map(AnyMap{
                               {"previousFormatting", Any::map(AnyMap{{"gridBefore", Any::number(1)}})}})})},
                          {"_originalFormatting", Any::map(AnyMap{})}};
  auto marker = [](const char* kind) {
    return AnyMap{{"cellMarker", Any::map(AnyMap{{"kind", Any::text(kind)}})}};
  };
  struct Case {
    AnyMap table;
    RevisionView view;
    const char* refusal;  // null when the table is exported
  };
  const char* kRowChange =
      "A tracked row property change alters the table's grid or header rows, which this view cannot reconstruct.";
  const char* kCellMarker =
      "A tracked cell insertion, deletion or merge changes the table's grid, which this view cannot reconstruct.";
  // The view decides together with the mark. The accepted view uses the row's current formatting
  // and keeps an inserted cell, while the original view would need the former grid. A deleted cell
  // is the reverse case, since accepting the deletion takes it out of the grid.
  const Case cases[] = {
      {table_of_rows({row_of({cell_of("body:t0:r0c0")}, row_change)}), RevisionView::Original, kRowChange},
      {table_of_rows({row_of({cell_of("body:t0:r0c0")}, row_change)}), RevisionView::Accepted, nullptr},
      {table_of_rows({row_of({cell_of("body:t0:r0c0", marker("ins"))})}), RevisionView::Accepted, nullptr},
      {table_of_rows({row_of({cell_of("body:t0:r0c0", marker("ins"))})}), RevisionView::Original, kCellMarker},
      {table_of_rows({row_of({cell_of("body:t0:r0c0", marker("del"))})}), RevisionView::Accepted, kCellMarker},
  };
  for (const auto& c : cases) {
    TableExport t(c.view);
    t.write({c.table});
    const auto& block = t.walk().at(0);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(std::holds_alternative<TableBlock>(block.kind.kind));
    } else {
      EXPECT_EQ(block.kind, (BlockKind{UnsupportedBlock{"w:tbl"}}));
      EXPECT_EQ(t.walker.content.diagnostics.at(0).message, c.refusal);
    }
  }
}

// Numbering follows the document, not the output, so a dropped table does not shift the anchors of
// those behind it.
TEST(TableWalk, ADroppedTableStillTakesItsIndexAndAnInsertedOneIsRefusedInMarkup) {
  const AnyMap deleted{{"del", Any::map(AnyMap{{"id", Any::integer(1)}})}};
  const AnyMap inserted_null{{"ins", Any()}};
  TableExport accepted;
  accepted.write({table_of_rows({row_of({cell_of("body:t0:r0c0")})}), table_of_rows({row_of({cell_of("body:t1:r0c0")})})},
                 {deleted, inserted_null});
  const auto& blocks = accepted.walk();
  // Block 0 is the empty paragraph T0 that the dropped table opened, so the second table comes at
  // 1, still with table index 1.
  EXPECT_EQ(blocks.at(1).anchor, (Anchor{TableAnchor{"body", 1}}));
  EXPECT_TRUE(accepted.walker.revision_content_excluded);

  TableExport markup(RevisionView::Markup);
  markup.write({table_of_rows({row_of({cell_of("body:t0:r0c0")})})}, {deleted});
  EXPECT_EQ(markup.walk().at(0).kind, (BlockKind{UnsupportedBlock{"w:tbl"}}));
  EXPECT_EQ(markup.walker.content.diagnostics.at(0).message,
            "The table's tracked insertion or deletion cannot be attributed in the markup view.");
}

TEST(TableWalk, SourceGridContinuationsOrphansAndSessionStories) {
  TableExport t;
  t.write({table_of_rows({row_of({cell_of("body:t0:r0c0")}), row_of({cell_of("body:t0:r1c0")}),
                          row_of({cell_of("body:t0:r2c0")}), row_of({cell_of("body:t0:r3c0")})})});
  using qo::seed::TableLayoutCell;
  using qo::seed::VerticalMerge;
  // Layouts are found by the key body:t0, the story name plus the table's index in it. Without a
  // match the editing-model grid is used, as the next test shows.
  auto source = std::make_shared<StorySession>();
  auto cell = [](const char* story, VerticalMerge merge, bool content = false) {
    return TableLayoutCell{std::string(story), 0, 1, content, merge};
  };
  source->omitted_source.table_layouts["body:t0"] = qo::seed::TableLayout{
      {{{cell("body:t0:r0c0", VerticalMerge::Restart)}, 0, 0},
       {{cell("body:t0:r1c0", VerticalMerge::Continue, true)}, 0, 0},
       {{cell("body:t0:r2c0", VerticalMerge::None)}, 0, 0},
       {{cell("body:t0:r3c0", VerticalMerge::Continue)}, 0, 0}},
      4};
  const auto& data = data_of(t.walk(source).at(0));
  EXPECT_EQ(data.grid_columns, 4u);
  // The restart counts itself and the one continuation in row 1; the unmerged cell in row 2 ends
  // the run.
  EXPECT_EQ(data.rows[0].cells[0].row_span, 2u);
  EXPECT_FALSE(data.rows[0].cells[0].story.has_value());
  // The name is qualified because the using-declaration above hides the qo::structured one in this
  // function. Row 2 ended the merge, so row 3 has nothing to continue and its cell stands alone
  // with row span 1.
  EXPECT_EQ(data.rows[3].cells[0].vertical_merge, qo::structured::VerticalMerge::None);
  EXPECT_EQ(data.rows[3].cells[0].row_span, 1u);
  std::vector<std::string> messages;
  for (const auto& d : t.walker.content.diagnostics) messages.push_back(d.message);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "The merged continuation cell at row 1, column 0 holds content the export omits.",
                          "The cell at row 3, column 0 continues a vertical merge no cell above starts, so it is "
                          "exported as a cell of its own."}));
}

// A table whose source grid is gone takes the editing-model grid and says so, where the export
// has a source view and the walked story is not a seeded session.
TEST(TableWalk, TheEditingModelGridRaisesTheProvenanceNotice) {
  for (bool seeded : {false, true}) {
    TableExport t;
    // The record is set in both rounds and no layout is supplied in either, so the seeded session
    // alone decides whether the notice appears.
    t.walker.source_view = std::make_shared<qo::source::SourceRecord>();
    t.write({table_of_rows({row_of({cell_of("body:t0:r0c0")})})});
    const auto& data = data_of(t.walk(seeded ? std::make_shared<StorySession>() : nullptr).at(0));
    EXPECT_EQ(data.rows.at(0).cells.at(0).story, seeded ? std::nullopt : std::optional<std::string>("body:t0:r0c0"));
    EXPECT_EQ(t.walker.content.diagnostics.size(), seeded ? 0u : 1u);
    if (!seeded) {
      EXPECT_EQ(t.walker.content.diagnostics[0],
                (Diagnostic{DiagnosticCode::ProvenanceUnavailable, Severity::Warning, Anchor{TableAnchor{"body", 0}},
                            "The table's rows or cells changed since it was read from the package, so its grid comes "
                            "from the editing model, which does not keep every vertical merge or skipped grid "
                            "column."}));
    }
  }
}

TEST(TableWalk, CellsOfATableAtTheDepthLimitHaveNoBlocks) {
  TableExport t;
  // The cell stories are written to the document, so the empty blocks below come from the depth
  // limit and not from a lack of content.
  t.write({table_of_rows({row_of({cell_of("body:t0:r0c0"), cell_of("body:t0:r0c1")})})});
  SessionContext session(t.doc);
  StoryWalkContext context;
  context.story = "body";
  ListState lists;
  const Anchor anchor{TableAnchor{"body", 0}};
  const AnyMap table{{"rows", Any::array({row_of({cell_of("body:t0:r0c0"), cell_of("body:t0:r0c1")})})}};
  // walk_table is called directly to pass 32, the depth limit, without building 32 nested tables.
  // The cells' content would lie one level deeper and is not walked, but the cells themselves
  // remain.
  Block block = walk_table(t.walker, session, context, BorrowedEntries(table), anchor, 32, lists);
  const auto& cells = data_of(block).rows.at(0).cells;
  EXPECT_TRUE(cells[0].blocks.empty());
  EXPECT_EQ(cells[1].story, "body:t0:r0c1");
  // One notice per cell. They are read from pending_diagnostics because walk_story, after which
  // the other tests find them in content.diagnostics, does not run here.
  EXPECT_EQ(t.walker.pending_diagnostics.size(), 2u);
  EXPECT_EQ(t.walker.pending_diagnostics[0].message, "Content nested more than 32 levels deep is not exported.");
}

}  // namespace table_walk_test

namespace block_control_test {

using namespace qo::structured;
using namespace export_walk_test;

struct ControlExport {
  EditingDoc doc;
  ExportOptions options;
  ExportWalker walker;
  explicit ControlExport(RevisionView view = RevisionView::Accepted)
      : options(normalized({.revision_view = view})), walker(make_export_walker(options)) {
    walker.content.stories.push_back(ExportStory{"body"});
  }
  const std::vector<Block>& walk(const AnyMap& entries, const AnyMap& format = {},
                                 std::shared_ptr<const StorySession> source = nullptr) {
    // The content story is written even when the entries name no story, so in the storyless case
    // only the missing key keeps it out.
    write_story(doc, "body:sdt0", {plain_paragraph("C1", "in")});
    write_story(doc, "body", {Para{{embed("blockSdt", entries, format)}, "P", {}, {}}});
    SessionContext session(doc);
    walk_story(walker, session, "body", std::move(source), std::nullopt, std::nullopt);
    return walker.content.stories[0].blocks;
  }
};

TEST(BlockControls, StoryValueAndViews) {
  // False still counts as an authored value, so the key's presence triggers the warning below.
  const AnyMap control{{"story", Any::text("body:sdt0")}, {"value", Any::boolean(false)}, {"alias", Any::text("A")}};
  ControlExport plain;
  const auto& blocks = plain.walk(control);
  ASSERT_EQ(blocks.size(), 2u);
  const Anchor anchor{ControlAnchor{"body", "body:sdt0"}};
  EXPECT_EQ(blocks[0].anchor, anchor);
  const auto& block = std::get<ControlBlock>(blocks[0].kind.kind);
  EXPECT_EQ(block.story, "body:sdt0");
  EXPECT_EQ(block.control->alias, "A");
  ASSERT_EQ(block.blocks.size(), 1u);
  // Nested ids extend the parent's: story 0, block 0, then block 0 inside the control.
  EXPECT_EQ(block.blocks[0].id, "s0.b0.b0");
  EXPECT_EQ(plain.walker.content.diagnostics.at(0),
            (Diagnostic{DiagnosticCode::LegacyControlValue, Severity::Warning, anchor,
                        "An authored value replaces this control's content when the document is saved; the export "
                        "shows its current content."}));

  ControlExport seeded;
  EXPECT_FALSE(std::get<ControlBlock>(seeded.walk(control, {}, std::make_shared<StorySession>()).at(0).kind.kind).story);

  ControlExport markup(RevisionView::Markup);
  const auto& refused = markup.walk(control, {{"ins", Any::map(AnyMap{{"id", Any::integer(1)}})}});
  EXPECT_EQ(refused.at(0).kind, (BlockKind{UnsupportedBlock{"w:sdt"}}));

  ControlExport storyless;
  // Without a story there is no control block: the one block left is the paragraph, and nothing is
  // reported.
  EXPECT_EQ(storyless.walk({{"alias", Any::text("A")}}).size(), 1u);
  EXPECT_TRUE(storyless.walker.content.diagnostics.empty());
}

}  // namespace block_control_test

namespace break_block_test {

using namespace qo::structured;
using namespace export_walk_test;

TEST(BreakBlocks, AnchorAtTheParagraphTheyOpenOrTheLastOne) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", "a"), Para{{embed("pageBreak"), text("b")}, "B", {}, {}}});
  // This break follows the last paragraph and opens none, so it falls back to the anchor of B.
  append_pieces(doc, "body", {embed("columnBreak")});
  const auto options = normalized();
  ExportWalker walker = make_export_walker(options);
  walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(walker, session, "body", nullptr, std::nullopt, std::nullopt);
  const auto& blocks = walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 4u);
  // The blocks run paragraph A, page break, paragraph B, column break. The page break stands
  // before B yet has B's anchor, since its embed opens that paragraph.
  EXPECT_EQ(blocks[1], (Block{"s0.b1", Anchor{ParagraphAnchor{"body", "B"}}, BlockKind{BreakBlock{BreakKind::Page}}}));
  EXPECT_EQ(blocks[3], (Block{"s0.b3", Anchor{ParagraphAnchor{"body", "B"}}, BlockKind{BreakBlock{BreakKind::Column}}}));
  EXPECT_TRUE(walker.content.diagnostics.empty());
}

TEST(Reanchor, ATableAndEverythingInItTakesTheAnchor) {
  const Anchor before{ParagraphAnchor{"body", "X"}};
  const Anchor after{ControlAnchor{"body", "c"}};
  Inline text{"", before, std::nullopt, std::nullopt, {}, InlineKind{TextInline{"t"}}};
  // The text is placed in the field's cached result, the deepest level the change has to reach:
  // table, row, cell, paragraph, field, result.
  Inline field{"", before, std::nullopt, std::nullopt, {},
               InlineKind{FieldInline{"F", "", CachedResult{InlineResult{{text}}}, false, false}}};
  Block paragraph{"", before, BlockKind{ParagraphBlock{ParagraphData{std::nullopt, {field}}}}};
  TableCell cell{before, "s", 0, 1, 1, VerticalMerge::None, std::nullopt, {paragraph}};
  Block table{"", before, BlockKind{TableBlock{TableData{1, {TableRow{false, 0, 0, {cell}}}}}}};
  reanchor_block(table, after);
  const auto& moved = std::get<TableBlock>(table.kind.kind).table.rows[0].cells[0];
  EXPECT_EQ(table.anchor, after);
  EXPECT_EQ(moved.anchor, after);
  const auto& inner = std::get<ParagraphBlock>(moved.blocks[0].kind.kind).paragraph.inlines[0];
  EXPECT_EQ(inner.anchor, after);
  EXPECT_EQ(std::get<InlineResult>(std::get<FieldInline>(inner.kind.kind).cached_result->kind).inlines[0].anchor, after);
  // The story name is data, not an anchor, and must survive the move.
  EXPECT_EQ(moved.story, "s");
}

}  // namespace break_block_test
