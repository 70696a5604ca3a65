/*
 * Checks the painting of one table fragment: where cells, borders, revision bars and cut lines
 * land and which table and cell data they carry. Block, measure and fragment are mostly written as
 * JSON and read through the build input readers; the block holds content, the measure sizes, and
 * the fragment the row range and position. The tests then read single members of the painted
 * primitives by JSON pointer. Cell content is observed by replacing the paragraph painter with a
 * recorder, and clipping and turning are also called directly on hand-made primitives.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "display_builder/text_run_fixtures.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/fragment_in_json.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/display_list/builder/table/cell_borders.h"
#include "layout/display_list/builder/table/cell_clipping.h"
#include "layout/display_list/builder/table/table_fragment.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

using testing::kinds_of;
using testing::written;

// A parse failure is recorded and gives a default value, so the reader that follows reports its
// own error on top.
json::Value tree_of(std::string_view text) {
  auto tree = json::parse_value(std::string(text));
  EXPECT_TRUE(tree.has_value()) << text << (tree ? "" : tree.error().display());
  json::Value value = tree ? tree->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// A table block, its measure and one fragment of it, read from their JSON forms.
struct TableInput {
  build_input::BlockIn block;
  build_input::MeasureIn measure;
  build_input::FragmentIn fragment;

  // A part that cannot be read is recorded as a failure and stays at its default. The later
  // std::get in paint throws if a part does not hold its table form, so the kind in all three
  // texts must be table.
  TableInput(std::string_view block_json, std::string_view measure_json, std::string_view fragment_json) {
    auto b = build_input::read_block_in(tree_of(block_json));
    EXPECT_TRUE(b.has_value()) << block_json << (b ? "" : b.error().message);
    if (b) block = std::move(*b);
    auto m = build_input::read_measure_in(tree_of(measure_json));
    EXPECT_TRUE(m.has_value()) << measure_json << (m ? "" : m.error().message);
    if (m) measure = std::move(*m);
    auto f = build_input::read_fragment_in(tree_of(fragment_json));
    EXPECT_TRUE(f.has_value()) << fragment_json << (f ? "" : f.error().message);
    if (f) fragment = std::move(*f);
  }
};

struct Painted {
  std::vector<display::Primitive> items;
  BuildBudget budget;
};

// The list is a local view through which primitives reach out->items, while the items and the
// budget live on in the returned object.
std::unique_ptr<Painted> paint(const TableInput& input, const PageContext& context = {}) {
  auto out = std::make_unique<Painted>();
  PrimitiveList list(out->items, out->budget);
  paintTableFragment(list, std::get<build_input::TableFragmentIn>(input.fragment),
                     std::get<build_input::TableBlockIn>(input.block),
                     std::get<build_input::TableExtentIn>(input.measure), context);
  return out;
}

// A measure of `rows` rows of equal height and the given column widths, cells without content.
std::string grid_measure(int rows, int cols, double height, std::string_view widths) {
  // Each measured cell claims width 10 and height 10 whatever the column widths and row height
  // are. Tests that find a cell at x 40 thus show that the grid is built from columnWidths and the
  // row heights. Every row gets the same number of cells, even where the block has fewer because
  // of a merge.
  std::string cells;
  for (int c = 0; c < cols; ++c) cells += std::string(c ? "," : "") + R"({"blocks":[],"width":10,"height":10})";
  std::string out = R"({"kind":"table","columnWidths":)" + std::string(widths) + R"(,"rows":[)";
  for (int r = 0; r < rows; ++r)
    out += std::string(r ? "," : "") + R"({"height":)" + std::to_string(height) + R"(,"cells":[)" + cells + "]}";
  return out + "]}";
}

// Values come back as JSON text, so strings keep their quotes, and a missing member reads as
// <absent>.
std::vector<std::string> members(const std::vector<display::Primitive>& items, std::string_view pointer) {
  std::vector<std::string> out;
  for (const auto& p : items) out.push_back(written(p, pointer));
  return out;
}

TEST(TableFragment, OneCellBackgroundCarriesCellClipAndTable) {
  // The cell has no content and no borders, so its background is the single primitive. The cell id
  // is built from table id, row and column, and the clip id puts clip- in front of it.
  const TableInput input(R"({"kind":"table","id":"t1","rows":[{"cells":[{"background":"#eeeeee"}]}]})",
                         R"({"kind":"table","columnWidths":[50],"rows":[{"height":20,"cells":[{"blocks":[]}]}]})",
                         R"({"kind":"table","blockId":"t1","x":100,"y":200,"width":50,"height":20,"rowStart":0,"rowEnd":1})");
  const auto out = paint(input);
  ASSERT_EQ(out->items.size(), 1u);
  EXPECT_EQ(display::primitive_text(out->items[0]),
            R"({"kind":"rect","x":100,"y":200,"w":50,"h":20,"fill":"#eeeeee","blockKey":"t1",)"
            R"("cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1,"cellId":"t1-r0-c0"},)"
            R"("clipGroup":{"id":"clip-t1-r0-c0","clip":{"x":100,"y":200,"w":50,"h":20}},)"
            R"("table":{"tableId":"t1","rowStart":0,"rowEnd":1,"rowCount":1,"columnCount":1}})");
}

TEST(TableFragment, RevisionBarsForTableAndRows) {
  const std::string measure =
      R"({"kind":"table","columnWidths":[50],"rows":[{"height":20,"cells":[{"blocks":[]}]},{"height":20,"cells":[{"blocks":[]}]}]})";
  // Ends right after rowEnd, so each case closes it with its own number of rows.
  const std::string fragment = R"({"kind":"table","blockId":42,"x":100,"y":200,"rowStart":0,"rowEnd":)";
  {
    // The revision covers all rows of the table, so there is one bar of scope table and it has no
    // cell member. It stands 10 left of the table, at 100 - 10 = 90, and is as high as the
    // fragment. The numeric revision id is written as a string.
    const TableInput input(R"({"kind":"table","id":42,"rows":[{"cells":[{}],"trackedIns":{"author":"a","revisionId":5}}]})",
                           R"({"kind":"table","columnWidths":[50],"rows":[{"height":20,"cells":[{"blocks":[]}]}]})",
                           fragment + "1}");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 1u);
    EXPECT_EQ(display::primitive_text(out->items[0]),
              R"({"kind":"rect","x":90,"y":200,"w":2,"h":20,"fill":"#2e7d32","blockId":42,)"
              R"("structuralRevision":{"scope":"table","author":"a","revisionId":"5","kind":"ins"},)"
              R"("table":{"tableId":"42","rowStart":0,"rowEnd":1,"rowCount":1,"columnCount":1}})");
  }
  {  // different dates: one bar per row; both revisions on a row: a deletion
    // The rows share the author but not the date, so they cannot be joined into one table bar. The
    // second bar starts one row height lower, at 200 + 20 = 220.
    const TableInput input(R"({"kind":"table","id":42,"rows":[)"
                           R"({"cells":[{}],"trackedIns":{"author":"a","date":"d1","revisionId":5}},)"
                           R"({"cells":[{}],"trackedIns":{"author":"a","date":"d2","revisionId":6},"trackedDel":{"author":"b","revisionId":7}}]})",
                           measure, fragment + "2}");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 2u);
    EXPECT_EQ(members(out->items, "/structuralRevision/scope"), (std::vector<std::string>{R"("row")", R"("row")"}));
    EXPECT_EQ(members(out->items, "/structuralRevision/kind"), (std::vector<std::string>{R"("ins")", R"("del")"}));
    EXPECT_EQ(members(out->items, "/y"), (std::vector<std::string>{"200", "220"}));
    EXPECT_EQ(written(out->items[1], "/fill"), R"("#c62828")");
  }
}

TEST(TableFragment, GridPlacesMergesSpansAndRightToLeft) {
  {  // first cell merged down: the second row's only cell takes column 1
    // The tops are 0, 15.4 and 30.8, which round to 0, 15 and 31. The merged cell is therefore 31
    // high, where adding two rounded heights would give 30 and leave a gap at the bottom.
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{"rowSpan":2,"background":"#111"},{"background":"#222"}]},{"cells":[{"background":"#333"}]}]})",
                           grid_measure(2, 2, 15.4, "[40,60]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":2})");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 3u);
    EXPECT_EQ(written(out->items[0], "/h"), "31");  // top(2) - top(0), rounded tops
    EXPECT_EQ(written(out->items[2], "/cell/cellId"), R"("t-r1-c1")");
    EXPECT_EQ(written(out->items[2], "/x"), "40");
  }
  {  // right to left: columns run from the right, the second cell is on the left edge and
     // the first on the right edge; every vertical line is drawn once
    const std::string sides = R"("borders":{"left":{"width":1},"right":{"width":1}})";
    // The table is 150 wide, so the first column of 100 starts at 150 - 100 = 50 and the second
    // fills 0 to 50. Both cells ask for both sides, but the edge they share at x 50 comes from the
    // second cell alone, which gives lines at 150, 50 and 0 instead of four.
    const TableInput input(R"({"kind":"table","id":"t","bidi":true,"rows":[{"cells":[)"
                           R"({"background":"#111",)" + sides + R"(},{"background":"#222",)" + sides + "}]}]}",
                           grid_measure(1, 2, 20, "[100,50]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":1})");
    const auto out = paint(input);
    EXPECT_EQ(kinds_of(out->items), (std::vector<std::string>{"rect", "line", "rect", "line", "line"}));
    EXPECT_EQ(written(out->items[0], "/x"), "50");
    EXPECT_EQ(written(out->items[1], "/x1"), "150");
    EXPECT_EQ(written(out->items[1], "/cell/ownsLeftBorder"), "<absent>");
    EXPECT_EQ(written(out->items[2], "/x"), "0");
    EXPECT_EQ(written(out->items[3], "/x1"), "50");
    EXPECT_EQ(written(out->items[4], "/cell/ownsLeftBorder"), "true");
    EXPECT_EQ(written(out->items[4], "/x1"), "0");
  }
  {  // zero spans act as 1; key and ids
    // If a span of 0 took no column, the fourth cell would land in column 2 instead of 3. The row
    // in the ids counts from the start of the table, so it is 2 although this row is the first in
    // the fragment.
    const TableInput input(R"({"kind":"table","id":"tbl7","rows":[{"cells":[{}]},{"cells":[{}]},)"
                           R"({"cells":[{"colSpan":0,"rowSpan":0},{},{},{"background":"#444"}]}]})",
                           grid_measure(3, 4, 10, "[5,5,5,5]"),
                           R"({"kind":"table","blockId":"tbl7","x":0,"y":0,"rowStart":2,"rowEnd":3})");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 1u);
    EXPECT_EQ(written(out->items[0], "/cell/cellId"), R"("tbl7-r2-c3")");
    EXPECT_EQ(written(out->items[0], "/clipGroup/id"), R"("clip-tbl7-r2-c3")");
    EXPECT_EQ(written(out->items[0], "/cell/rowSpan"), "1");
  }
}

// A table whose first row's second cell spans `span` columns and rows.
std::shared_ptr<const TableInput> spanning_table(std::uint64_t span) {
  // The cell sits in column 1 and row 0 of a grid of 3 by 3, so a span larger than 2 columns or 3
  // rows runs past the grid.
  const std::string spans = std::to_string(span);
  return std::make_shared<const TableInput>(
      R"({"kind":"table","id":"t","rows":[{"cells":[{},{"colSpan":)" + spans + R"(,"rowSpan":)" + spans +
          R"(,"background":"#bbb"}]},{"cells":[{},{"background":"#ccc"}]},{"cells":[{}]}]})",
      grid_measure(3, 3, 10, "[10,20,30]"), R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":3})");
}

TEST(TableFragment, HugeSpansStayLinear) {
  // Painting takes as long whatever the spans, not a step per spanned column or row.
  const auto painting = [](std::uint64_t span) { return [input = spanning_table(span)] { paint(*input); }; };
  EXPECT_TRUE(qo::test_support::grows_at_most(painting, 2, 4294967295, 100));
  const auto out = paint(*spanning_table(4294967295));
  // the second row's second cell is pushed past the covered columns: no width, still painted
  ASSERT_EQ(out->items.size(), 2u);
  // The covered columns use up the grid, so nothing is left for this cell's width.
  EXPECT_EQ(written(out->items[1], "/w"), "0");
  // The spans are reported as written, while the box is held to the grid: it starts after the
  // first column at 10, is 20 + 30 = 50 wide and 3 * 10 = 30 high.
  EXPECT_EQ(written(out->items[0], "/cell/colSpan"), "4294967295");
  EXPECT_EQ(written(out->items[0], "/cell/rowSpan"), "4294967295");
  EXPECT_EQ(written(out->items[0], "/x"), "10");
  EXPECT_EQ(written(out->items[0], "/w"), "50");
  EXPECT_EQ(written(out->items[0], "/h"), "30");
}

TEST(TableFragment, FragmentsClipCarryMergesRepeatHeadersAndCut) {
  {  // clipBottom rounds the fragment height
    // The row is 300 high but the fragment ends after 100.4, so the revision bar follows the
    // fragment's height and not the row's.
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{}],"trackedIns":{"revisionId":1}}]})",
                           grid_measure(1, 1, 300, "[50]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":0,"height":100.4,"clipBottom":0,"rowStart":0,"rowEnd":1})");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 1u);
    EXPECT_EQ(written(out->items[0], "/h"), "100");
  }
  {  // a merge from row 1 spanning 3, fragment from row 2: painted first, above the top
    // The merge covers rows 1 to 3, of which rows 2 and 3 are in this fragment, so 20 of its
    // height is left. Since it still holds column 0, the lone cell of row 2 belongs to column 1,
    // as its id shows.
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{},{}]},{"cells":[{"rowSpan":3,"background":"#999"},{}]},)"
                           R"({"cells":[{"background":"#aaa"}]},{"cells":[{}]}]})",
                           grid_measure(4, 2, 10, "[10,10]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":100,"rowStart":2,"rowEnd":4})");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 2u);
    EXPECT_EQ(written(out->items[0], "/fill"), R"("#999")");
    EXPECT_EQ(written(out->items[0], "/cell/continuation"), "true");
    EXPECT_EQ(written(out->items[0], "/y"), "100");  // the background starts at the band top
    EXPECT_EQ(written(out->items[0], "/h"), "20");
    EXPECT_EQ(written(out->items[1], "/cell/cellId"), R"("t-r2-c1")");
  }
  {  // header row repeated on a continued fragment
    // The fragment shows row 2, yet row 0 is painted first because headerRowCount is 1 and the
    // fragment continues an earlier one. The header takes 10, which moves the body row from y 0 to
    // y 10. The body cell names the header by its usual id, so the repeated copy needs no id of
    // its own.
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{"background":"#ddd"}]},{"cells":[{"background":"#111"}]},{"cells":[{"background":"#222"}]}]})",
                           grid_measure(3, 1, 10, "[10]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":2,"rowEnd":3,"headerRowCount":1,"carriedFromPrev":true})");
    const auto out = paint(input);
    ASSERT_EQ(out->items.size(), 2u);
    EXPECT_EQ(members(out->items, "/fill"), (std::vector<std::string>{R"("#ddd")", R"("#222")"}));
    EXPECT_EQ(members(out->items, "/y"), (std::vector<std::string>{"0", "10"}));
    EXPECT_EQ(written(out->items[0], "/cell/repeatedHeader"), "true");
    EXPECT_EQ(written(out->items[0], "/cell/isHeader"), "true");
    EXPECT_EQ(written(out->items[0], "/table/headerRowCount"), "1");
    EXPECT_EQ(written(out->items[1], "/cell/headerIds"), R"(["t-r0-c0"])");
  }
  {  // bottom cut line inside the fragment
    // The row would end at 100 + 400 = 500, but the fragment ends at 100 + 300 = 400. The cut line
    // takes the width 2 of the cell's bottom border and is placed at 400 - 2 = 398, so that it
    // stays inside the fragment.
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{"borders":{"bottom":{"width":2,"style":"single"}}}]}]})",
                           grid_measure(1, 1, 400, "[50]"),
                           R"({"kind":"table","blockId":"t","x":0,"y":100,"height":300,"clipBottom":0,"rowStart":0,"rowEnd":1})");
    const auto out = paint(input);
    ASSERT_FALSE(out->items.empty());
    const auto& cut = out->items.back();
    EXPECT_EQ(written(cut, "/role"), R"("table-cut")");
    EXPECT_EQ(written(cut, "/y1"), "398");
    EXPECT_EQ(written(cut, "/borderOwner"), R"("fragment")");
    EXPECT_EQ(written(cut, "/cell"), R"({"cellId":"t-r0-c0","col":0,"colSpan":1,"row":0,"rowSpan":1})");
  }
}

// Of the row's 30, the first 12 belong to the earlier fragment, which leaves 18 from y 100 to 118.
// The cell's real top would be at 100 - 12 = 88, above the band, so its own top edge is not
// painted and the cell does not claim it. The three rows before it take no room in this fragment.
TEST(TableFragment, ClipTopStartsCellsAtTheBandAndCutsTheTop) {
  const std::string edges = R"("borders":{"top":{"width":1},"right":{"width":1}})";
  const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{}]},{"cells":[{}]},{"cells":[{}]},)"
                         R"({"cells":[{"background":"#ccc",)" + edges + R"(}]}]})",
                         grid_measure(4, 1, 30, "[50]"),
                         R"({"kind":"table","blockId":"t","x":0,"y":100,"rowStart":3,"rowEnd":4,"clipTop":12,"carriedFromPrev":true})");
  const auto out = paint(input);
  // background from the band top, the right edge shortened to it, no top edge, then the top cut line
  EXPECT_EQ(kinds_of(out->items), (std::vector<std::string>{"rect", "line", "line"}));
  EXPECT_EQ(written(out->items[0], "/y"), "100");
  EXPECT_EQ(written(out->items[0], "/h"), "18");
  EXPECT_EQ(written(out->items[0], "/clipGroup/clip/y"), "100");
  EXPECT_EQ(written(out->items[1], "/y1"), "100");
  EXPECT_EQ(written(out->items[1], "/y2"), "118");
  EXPECT_EQ(written(out->items[2], "/role"), R"("table-cut")");
  EXPECT_EQ(written(out->items[2], "/y1"), "100");
  EXPECT_EQ(written(out->items[0], "/cell/ownsTopBorder"), "<absent>");
}

// Records the paragraph fragments handed to the paragraph painter.
std::vector<build_input::ParagraphFragmentIn>& recorded_paragraphs() {
  // Shared by the tests of this file, so it must be emptied before each use; building a
  // RecordingContext does that.
  static std::vector<build_input::ParagraphFragmentIn> calls;
  return calls;
}
// Besides recording the fragment, it adds one text run, so a painted paragraph leaves a primitive
// behind for the steps that work on the cell's content afterwards.
void record_paragraph(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                      const build_input::ParagraphBlockIn&, const build_input::ParagraphExtentIn&, const PageContext&,
                      double x, double y, const build_input::ParaBordersIn*, const build_input::ParaBordersIn*, bool) {
  recorded_paragraphs().push_back(fragment);
  display::TextRunPrimitive text;
  text.text = "p";
  text.x = display::round_display_number(x);
  text.baseline_y = display::round_display_number(y + 16);
  text.font = "400 16px Calibri, sans-serif";
  primitives.push_back(std::move(text));
}

// The context points at the painters member of the same object, so a copy of this struct would
// still point at the original's painters. Keep it in place for as long as the context is in use.
struct RecordingContext {
  Painters painters = defaultPainters();
  PageContext context;
  RecordingContext() {
    painters.paint_paragraph_fragment = &record_paragraph;
    context.painters = &painters;
    recorded_paragraphs().clear();
  }
};

// The attrs text is inserted as raw JSON and the id without escaping, so both must already be
// valid there.
std::string paragraph(std::string_view id, std::string_view attrs = "{}") {
  return R"({"kind":"paragraph","id":")" + std::string(id) + R"(","runs":[],"attrs":)" + std::string(attrs) + "}";
}
// The paragraph is a single line of the full height, which keeps line height and total height in
// agreement.
std::string paragraph_measure(double height) {
  return R"({"kind":"paragraph","totalHeight":)" + std::to_string(height) + R"(,"lines":[{"lineHeight":)" +
         std::to_string(height) + "}]}";
}

TEST(TableCell, InsetsStackingAndAlignment) {
  // Builds a table of one cell at (10, 20). The measured argument is the height of the cell's
  // content as the measure states it, separate from the heights of the blocks, and it decides how
  // much room vertical alignment has.
  const auto one_cell = [](std::string_view cell, std::string_view blocks, double width, double cell_height,
                           double measured) {
    return TableInput(R"({"kind":"table","id":"t","rows":[{"cells":[)" + std::string(cell) + "]}]}",
                      R"({"kind":"table","columnWidths":[)" + std::to_string(width) + R"(],"rows":[{"height":)" +
                          std::to_string(cell_height) + R"(,"cells":[{"blocks":[)" + std::string(blocks) +
                          R"(],"height":)" + std::to_string(measured) + "}]}]}",
                      R"({"kind":"table","blockId":"t","x":10,"y":20,"rowStart":0,"rowEnd":1})");
  };
  {
    RecordingContext rec;
    // Without padding the content is inset by 7 on the left and right and by nothing at the top: x
    // is 10 + 7 = 17, the width 100 - 14 = 86 and y stays 20.
    paint(one_cell(R"({"blocks":[)" + paragraph("a") + "]}", paragraph_measure(20), 100, 50, 20), rec.context);
    ASSERT_EQ(recorded_paragraphs().size(), 1u);
    EXPECT_EQ(recorded_paragraphs()[0].x, 17);
    EXPECT_EQ(recorded_paragraphs()[0].width, 86);
    EXPECT_EQ(recorded_paragraphs()[0].y, 20);
    EXPECT_FALSE(recorded_paragraphs()[0].pm_start.has_value());
  }
  {  // padding top only: sides stay 7
    RecordingContext rec;
    paint(one_cell(R"({"padding":{"top":4},"blocks":[)" + paragraph("a") + "]}", paragraph_measure(20), 100, 50, 20),
          rec.context);
    EXPECT_EQ(recorded_paragraphs().at(0).x, 17);
    EXPECT_EQ(recorded_paragraphs().at(0).y, 24);
  }
  {  // spacing after 10 then before 6: 10 apart
    RecordingContext rec;
    // Neighbouring spacings do not add up; the larger one counts. The second paragraph starts 20 +
    // 10 = 30 below the first, not 36.
    paint(one_cell(R"({"blocks":[)" + paragraph("a", R"({"spacing":{"after":10}})") + "," +
                       paragraph("b", R"({"spacing":{"before":6}})") + "]}",
                   paragraph_measure(20) + "," + paragraph_measure(20), 100, 80, 50),
          rec.context);
    ASSERT_EQ(recorded_paragraphs().size(), 2u);
    EXPECT_EQ(recorded_paragraphs()[1].y - recorded_paragraphs()[0].y, 30);
  }
  {  // a text-relative floating table after a paragraph: at 50; the next block at 30
    RecordingContext rec;
    const std::string nested = R"({"kind":"table","id":"n","floating":{"vertAnchor":"text","tblpY":20},"rows":[{"cells":[{"background":"#0f0"}]}]})";
    const std::string nested_measure =
        R"({"kind":"table","columnWidths":[20],"totalHeight":40,"rows":[{"height":40,"cells":[{"blocks":[]}]}]})";
    // The first paragraph ends at 20 + 30 = 50. The floating table is placed 20 below that, at 70,
    // and takes no room in the flow, so the second paragraph also starts at 50 in spite of the
    // table's height of 40.
    const auto out = paint(one_cell(R"({"blocks":[)" + paragraph("a") + "," + nested + "," + paragraph("b") + "]}",
                                    paragraph_measure(30) + "," + nested_measure + "," + paragraph_measure(10), 100, 200, 80),
                           rec.context);
    ASSERT_EQ(recorded_paragraphs().size(), 2u);
    EXPECT_EQ(recorded_paragraphs()[1].y, 20 + 30);
    // The flag makes the test fail if the nested background was not painted at all, since the
    // checks in the loop would then be skipped.
    bool found = false;
    for (const auto& p : out->items)
      if (written(p, "/fill") == R"("#0f0")") {
        found = true;
        EXPECT_EQ(written(p, "/y"), "70");
        EXPECT_EQ(written(p, "/table/parentTableId"), R"("t")");
      }
    EXPECT_TRUE(found);
  }
  {  // bottom alignment needs half a pixel of room
    RecordingContext rec;
    // The room is 50 - 49.6 = 0.4, less than half a pixel, so the text stays at the top of the
    // cell.
    paint(one_cell(R"({"verticalAlign":"bottom","blocks":[)" + paragraph("a") + "]}", paragraph_measure(20), 100, 50, 49.6),
          rec.context);
    EXPECT_EQ(recorded_paragraphs().at(0).y, 20);
    // The same recorder serves a second paint in this block, and at(0) would otherwise return the
    // earlier call.
    recorded_paragraphs().clear();
    // Now 50 - 20 = 30 is free, so the paragraph moves from 20 to 50.
    paint(one_cell(R"({"verticalAlign":"bottom","blocks":[)" + paragraph("a") + "]}", paragraph_measure(20), 100, 50, 20),
          rec.context);
    EXPECT_EQ(recorded_paragraphs().at(0).y, 50);
  }
}

TEST(TableCell, MarkerBordersAndOwnership) {
  // An empty border object still draws a line, while the styles none and nil draw nothing. A side
  // with none or nil counts as owned all the same, which the left and right checks below rely on.
  const TableInput input(R"({"kind":"table","id":"t","rows":[{"trackedIns":{"revisionId":3},"cells":[)"
                         R"({"trackedMarker":{"kind":"ins","info":{"revisionId":3}},"borders":{"right":{"style":"none"},"left":{"style":"nil"},"bottom":{}}},)"
                         R"({"trackedMarker":{"kind":"merge","info":{"revisionId":4}}}]}]})",
                         grid_measure(1, 2, 20, "[30,30]"),
                         R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":1})");
  const auto out = paint(input);
  // the row's own revision draws its bar; the first marker repeats it, the merge marker does not
  EXPECT_EQ(kinds_of(out->items), (std::vector<std::string>{"rect", "line", "rect"}));
  EXPECT_EQ(written(out->items[1], "/cell/ownsRightBorder"), "true");
  EXPECT_EQ(written(out->items[1], "/cell/ownsLeftBorder"), "true");
  EXPECT_EQ(written(out->items[1], "/y1"), "20");  // only the bottom edge draws
  // The merge marker has a revision of its own, so it gets a bar. It is a grey strip 3 high and
  // names its column, in contrast to the upright bars beside the table.
  EXPECT_EQ(written(out->items[2], "/fill"), R"("#5f6368")");
  EXPECT_EQ(written(out->items[2], "/h"), "3");
  EXPECT_EQ(written(out->items[2], "/structuralRevision/colIndex"), "1");
}

TEST(TableCell, HeaderIdsFollowHeaderSpans) {
  // The first header covers columns 0 and 1, so the body cell in column 1 is tied to t-r0-c0 and
  // the one in column 2 to t-r0-c2. Counting header cells instead of columns would tie them
  // wrongly. The first body cell and the headers have no background and add nothing to the list.
  const TableInput input(R"({"kind":"table","id":"t","rows":[{"isHeader":true,"cells":[{"colSpan":2},{}]},)"
                         R"({"cells":[{},{"background":"#111"},{"background":"#222"}]}]})",
                         grid_measure(2, 3, 10, "[10,10,10]"),
                         R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":2})");
  const auto out = paint(input);
  ASSERT_EQ(out->items.size(), 2u);
  EXPECT_EQ(written(out->items[0], "/cell/headerIds"), R"(["t-r0-c0"])");
  EXPECT_EQ(written(out->items[1], "/cell/headerIds"), R"(["t-r0-c2"])");
}

// A table nested `depth` levels deep, each cell holding the next table.
struct NestedTables {
  std::vector<build_input::TableBlockIn> blocks;
  std::vector<build_input::TableExtentIn> measures;
};

// One row with one cell, whose background gives each level exactly one primitive. The colour
// buffer holds the #, six hex digits and the final zero, so it has no space for a wider number.
build_input::TableBlockIn nested_block(int depth) {
  build_input::TableBlockIn block;
  block.id = json::Value(std::string("n") + std::to_string(depth));
  char background[8];
  std::snprintf(background, sizeof background, "#%06x", depth);
  block.rows.emplace_back().cells.emplace_back().background = background;
  return block;
}

TEST(TableFragment, NestingIsBounded) {
  constexpr int kDepth = 70;
  // The tables are built from the innermost outwards, because each one is moved into the cell of
  // the next and can no longer be reached through its old variable.
  build_input::TableBlockIn inner = nested_block(kDepth - 1);
  build_input::TableExtentIn inner_measure;
  inner_measure.column_widths = {10};
  inner_measure.total_height = 10;
  inner_measure.rows.emplace_back().height = 10;
  inner_measure.rows[0].cells.emplace_back();
  for (int d = kDepth - 2; d >= 0; --d) {
    build_input::TableBlockIn outer = nested_block(d);
    outer.rows[0].cells[0].blocks.emplace_back(std::move(inner));
    // The copy must be taken before inner_measure is moved from. From the second round on it
    // brings along the content of the level below, so its blocks are cleared; otherwise the cell
    // would have two measured blocks for one table.
    build_input::TableExtentIn outer_measure = inner_measure;
    outer_measure.rows[0].cells[0].blocks.clear();
    outer_measure.rows[0].cells[0].blocks.emplace_back(std::move(inner_measure));
    inner = std::move(outer);
    inner_measure = std::move(outer_measure);
  }
  build_input::TableFragmentIn fragment;
  // After the loop inner is the outermost table, n0.
  fragment.block_id = inner.id;
  fragment.row_end = 1;
  Painted out;
  PrimitiveList list(out.items, out.budget);
  paintTableFragment(list, fragment, inner, inner_measure, PageContext{});
  // Of the 70 levels, each with one background, those beyond the 64th are not painted.
  EXPECT_EQ(out.items.size(), 64u);
  // the second level names the first as its parent, the third the second
  EXPECT_EQ(written(out.items[2], "/table/tableId"), R"("n2")");
  EXPECT_EQ(written(out.items[2], "/table/parentTableId"), R"("n1")");
}

TEST(CellClipping, ExtentsBandsAndTurnedBoxes) {
  display::TextRunPrimitive text;
  text.baseline_y = display::round_display_number(100);
  text.metadata.edit().doc_start = 4;
  text.metadata.edit().para_id = "p";
  // Clips a copy of the text run to the band from top to 200, so the calls do not affect each
  // other.
  const auto kept = [&](double top, bool own_row) {
    std::vector<display::Primitive> items{text};
    BuildBudget budget;
    PrimitiveList list(items, budget);
    clipCellPrimitives(list, 0, top, 200, own_row, std::nullopt);
    return items;
  };
  // The baseline is at 100. With the band starting at 105 the run is gone, but at 104 it is kept,
  // so a run counts as reaching a little below its baseline.
  EXPECT_TRUE(kept(105, true).empty());
  const auto inside = kept(104, false);
  ASSERT_EQ(inside.size(), 1u);
  // Content of a row that is not the fragment's own loses its document position and paragraph id,
  // while the next check shows that the same run keeps them in its own row.
  EXPECT_EQ(written(inside[0], "/docStart"), "<absent>");
  EXPECT_EQ(written(inside[0], "/paraId"), "<absent>");
  EXPECT_EQ(written(kept(104, true)[0], "/docStart"), "4");

  display::DisplayNumber x = display::round_display_number(0), y = x, w = display::round_display_number(40),
                         h = display::round_display_number(10);
  // The four numbers are changed in place. For a turn of -90 the old y gives the new x, 100 + 0,
  // and the old x counts up from the cell's bottom: 200 + 60 - (0 + 40) = 220. Width and height
  // change places.
  rotateCellPrimitiveBox(TurnedCell{-90, 100, 200, 30, 60}, x, y, w, h);
  EXPECT_EQ(std::vector<double>({x.as_f64(), y.as_f64(), w.as_f64(), h.as_f64()}), (std::vector<double>{100, 220, 10, 40}));
}

TEST(CellTurn, TextAndImagesTurnIntoTheCell) {
  struct Case {
    double angle;
    std::string font;
    std::string x, baseline, rotation;
  };
  // The run is turned about its centre, which lies half its width along and 0.2 of the font size
  // above the baseline. At -90 and 16px that is 7 + 25 = 32 and 20 - 3.2 = 16.8, which lands at x
  // 100 + 16.8 = 116.8 and y 320 - 32 = 288. Taking off 25 gives 91.8, and adding 3.2 gives 291.2.
  // The last font names no size, and its results match a size of about 14.667px.
  const Case cases[] = {{-90, "400 16px Calibri, sans-serif", "91.8", "291.2", "-90"},
                        {90, "400 16px Calibri, sans-serif", "98.2", "235.2", "90"},
                        {-90, "bold Calibri", "92.067", "290.933", "-90"}};
  for (const Case& c : cases) {
    display::TextRunPrimitive text;
    text.x = display::round_display_number(7);
    text.baseline_y = display::round_display_number(20);
    text.width = display::round_display_number(50);
    text.font = c.font;
    text.paint_clip = display::ClipRect{};
    std::vector<display::Primitive> items{text};
    BuildBudget budget;
    PrimitiveList list(items, budget);
    turnCellContent(list, 0, TurnedCell{c.angle, 100, 200, 40, 120});
    EXPECT_EQ(written(items[0], "/x"), c.x) << c.font;
    EXPECT_EQ(written(items[0], "/baselineY"), c.baseline) << c.font;
    EXPECT_EQ(written(items[0], "/rotationDeg"), c.rotation);
    // The paint clip was set before the turn and is removed by it.
    EXPECT_EQ(written(items[0], "/paintClip"), "<absent>");
  }
  display::ImagePrimitive image;
  image.w = display::round_display_number(10);
  image.h = display::round_display_number(10);
  // The picture's own rotation is added to the turn of the cell: 30 + 90 = 120.
  image.rotation_deg = display::round_display_number(30);
  std::vector<display::Primitive> items{image};
  BuildBudget budget;
  PrimitiveList list(items, budget);
  turnCellContent(list, 0, TurnedCell{90, 100, 200, 40, 120});
  EXPECT_EQ(written(items[0], "/rotationDeg"), "120");
}

TEST(CellPictures, FloatingPicturesPlacedAgainstTheContentBox) {
  // content box x 7, y 0, width 300 in a cell 1000 high
  const auto picture_x_y = [](std::string_view run, std::string_view before = "", std::string_view before_measure = "") {
    const std::string blocks = std::string(before) + (before.empty() ? "" : ",") +
                               R"({"kind":"paragraph","id":"p","runs":[)" + std::string(run) + "]}";
    const std::string measures = std::string(before_measure) + (before_measure.empty() ? "" : ",") + paragraph_measure(10);
    const TableInput input(R"({"kind":"table","id":"t","rows":[{"cells":[{"padding":{"left":7,"right":0},"blocks":[)" + blocks + "]}]}]}",
                           R"({"kind":"table","columnWidths":[307],"rows":[{"height":1000,"cells":[{"blocks":[)" + measures + "]}]}]}",
                           R"({"kind":"table","blockId":"t","x":0,"y":0,"rowStart":0,"rowEnd":1})");
    RecordingContext rec;
    const auto out = paint(input, rec.context);
    std::vector<std::string> found;
    for (const auto& p : out->items)
      if (written(p, "/kind") == R"("image")") found.push_back(written(p, "/x") + "," + written(p, "/y"));
    return found;
  };
  // The table has no rows and paints nothing, but its total height of 40 moves the paragraph down.
  // A picture without a position then starts at the paragraph's top, y 40.
  const std::string table_before = R"({"kind":"table","id":"n","rows":[]})";
  const std::string table_before_measure = R"({"kind":"table","columnWidths":[],"totalHeight":40,"rows":[]})";
  // The extra text goes in before the closing brace and must bring its own leading comma.
  const auto run = [](std::string_view extra) {
    return R"({"kind":"image","src":"r1","width":100,"height":10,"wrapType":"square")" + std::string(extra) + "}";
  };
  EXPECT_EQ(picture_x_y(run(""), table_before, table_before_measure), (std::vector<std::string>{"7,40"}));
  // Centred in the content box: 7 + (300 - 100) / 2 = 107.
  EXPECT_EQ(picture_x_y(run(R"(,"position":{"horizontal":{"align":"center"}})")), (std::vector<std::string>{"107,0"}));
  // Centring a picture of 400 in 300 would give -50, so it is held at the left edge of the content
  // box.
  EXPECT_EQ(picture_x_y(R"({"kind":"image","src":"r1","width":400,"height":10,"wrapType":"square","position":{"horizontal":{"align":"center"}}})"),
            (std::vector<std::string>{"7,0"}));
  // The offset goes far past the right side and is cut to the room left, 300 - 100 = 200, which
  // gives x 207.
  EXPECT_EQ(picture_x_y(run(R"(,"position":{"horizontal":{"posOffset":9525000}})")), (std::vector<std::string>{"207,0"}));
  // Vertically there is no such limit: with this offset the picture is left out instead of being
  // moved back into the cell.
  EXPECT_EQ(picture_x_y(run(R"(,"position":{"vertical":{"posOffset":19050000}})")), (std::vector<std::string>{}));
  EXPECT_EQ(picture_x_y(R"({"kind":"image","src":"r1","width":10,"height":10,"wrapType":"topAndBottom"})"),
            (std::vector<std::string>{}));
}

}  // namespace
}  // namespace qo::display_builder
