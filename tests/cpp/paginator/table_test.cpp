/*
 * Tests how tables are placed, cut over columns and pages, repeated under header rows and floated.
 * Most cases build a layout input as JSON text, run it through the reader, the layout and the
 * fragment writer, and compare the written text, so they cover the whole path and the exact output
 * format. The row break tests skip the JSON and pass blocks and measures straight to the break
 * planner. Two size tests count on the step limit of a layout run: one must stay below it and the
 * other must exceed it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/contract/layout_input_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/paginator/block_loop.h"
#include "layout/paginator/layout_document.h"

namespace qo::layout {
namespace {

// Every page's fragments, or the failure as the binding shows it.
std::string table_pages_of(const std::string& envelope) {
  // A read failure gets its own prefix, so a malformed test input is not mistaken for a layout
  // failure.
  auto input = read_layout_input(envelope);
  if (!input) return "read: " + input.error().display();
  auto result = layout_document(input->measured, input->options);
  if (!result) return result.error().display();
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  for (const LayoutPage& page : result->pages) {
    // Pages come out as objects with commas between them and no array around them, which is the
    // form the expected strings take.
    out.begin_object();
    write_fragments_entry(out, page.fragments);
    out.end_object();
  }
  return text;
}

// A table of one-cell rows of the given heights, rows' extra keys as given.
std::string table(const std::vector<double>& heights, std::string_view table_keys = "",
                  const std::vector<std::string>& row_keys = {}, std::string_view cell_blocks = "") {
  std::string rows, measured;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    // The list of extra keys may be shorter than the rows; the remaining rows get none.
    const std::string extra = i < row_keys.size() ? row_keys[i] : "";
    // The given blocks go into every row's cell, while the measured cells below stay empty. A test
    // that needs measured lines has to replace the measure itself.
    rows += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 2) + R"(,"cells":[{"id":1,"blocks":[)" +
            std::string(cell_blocks) + "]}]" + extra + "}";
    // std::to_string writes six decimals, so 60 becomes 60.000000; text searched for in the result
    // must have that form.
    const std::string h = std::to_string(heights[i]);
    measured += (i ? "," : "") + std::string(R"({"cells":[{"blocks":[],"width":400,"height":)") + h + R"(}],"height":)" + h + "}";
  }
  // The total width of 400 and total height of 100 are fixed whatever the rows add up to. Floating
  // tables report this total height, so a floating row of 20 still gives a fragment 100 tall.
  return R"({"block":{"kind":"table","id":1)" + std::string(table_keys) + R"(,"rows":[)" + rows +
         R"(]},"measure":{"kind":"table","rows":[)" + measured + R"(],"columnWidths":[400],"totalWidth":400,"totalHeight":100}})";
}

// Joins ready-made block and measure pairs into one input; the options default to an empty object.
std::string table_flow(const std::vector<std::string>& items, std::string_view options = "{}") {
  std::string text = R"({"measured":[)";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
  return text + R"(],"options":)" + std::string(options) + "}";
}

// An image that uses up a chosen height of the column, so that the table after it starts at a
// known distance from the bottom.
std::string filler(double height) {
  const std::string h = std::to_string(height);
  return R"({"block":{"kind":"image","id":9,"src":"x","width":10,"height":)" + h +
         R"(},"measure":{"kind":"image","width":10,"height":)" + h + "}}";
}

TEST(TablePlacement, HorizontalPosition) {
  // The content area runs from x 108 to 708, 600 wide, so a centred table of 400 starts at 108 +
  // 100 = 208.
  const std::string margins = R"({"margins":{"top":96,"right":108,"bottom":96,"left":108}})";
  EXPECT_EQ(table_pages_of(table_flow({table({20}, R"(,"justification":"center")")}, margins)),
            R"({"fragments":[{"kind":"table","blockId":1.0,"x":208.0,"y":96.0,"width":400.0,"rowStart":0,"rowEnd":1,"height":20.0,"carriedFromPrev":false,"carriedToNext":false}]})");
  // Without a compatibility mode the cell margin is taken off the indent: 108 + 20 - 8 = 120. With
  // mode 15 the indent counts alone: 128.
  EXPECT_NE(table_pages_of(table_flow({table({20}, R"(,"indent":20,"cellMarginLeft":8)")}, margins)).find(R"("x":120.0)"), std::string::npos);
  EXPECT_NE(table_pages_of(table_flow({table({20}, R"(,"indent":20,"cellMarginLeft":8,"compatibilityMode":15)")}, margins)).find(R"("x":128.0)"),
            std::string::npos);
  // A table without rows adds no fragment, yet the page itself is still written.
  EXPECT_EQ(table_pages_of(table_flow({table({})})), R"({"fragments":[]})");
}

TEST(TablePlacement, CutsHeadersAndKeeps) {
  const std::string short_page = R"({"pageSize":{"w":816,"h":292}})";  // 100 px of column
  // A row whose cell holds three lines of 20 may be cut after 20 or 40.
  const std::string three_lines =
      R"({"kind":"paragraph","id":5,"runs":[]})";
  std::string lines_table = table({60}, "", {}, three_lines);
  const std::string lines_measure =
      R"({"cells":[{"blocks":[{"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":1,"ascent":1,"descent":1,"lineHeight":20},{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":1,"ascent":1,"descent":1,"lineHeight":20},{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":1,"ascent":1,"descent":1,"lineHeight":20}],"totalHeight":60}],"width":400,"height":60}],"height":60})";
  // Swaps the empty measure for one with three lines. The search text must match what the builder
  // wrote to the letter, as a failed search would make replace throw.
  lines_table.replace(lines_table.find(R"({"cells":[{"blocks":[],"width":400,"height":60.000000}],"height":60.000000})"),
                      std::string(R"({"cells":[{"blocks":[],"width":400,"height":60.000000}],"height":60.000000})").size(),
                      lines_measure);
  // The filler leaves 30 of the 100 pixels. The row is cut after its first line, 20 on page 1, and
  // the other 40 start page 2 with the first 20 clipped off the top.
  const std::string cut = table_pages_of(table_flow({filler(70), lines_table}, short_page));
  EXPECT_NE(cut.find(R"("rowStart":0,"rowEnd":1,"height":20.0,"carriedFromPrev":false,"carriedToNext":true,"clipBottom":20.0})"),
            std::string::npos)
      << cut;
  EXPECT_NE(cut.find(R"("y":96.0,"width":400.0,"rowStart":0,"rowEnd":1,"height":40.0,"carriedFromPrev":true,"carriedToNext":false,"clipTop":20.0})"),
            std::string::npos)
      << cut;

  // Two header rows of 20 repeat on the next page and count in the height.
  const std::string headers =
      table_pages_of(table_flow({table({20, 20, 50, 50}, "", {R"(,"isHeader":true)", R"(,"isHeader":true)"})}, short_page));
  EXPECT_NE(headers.find(R"("rowStart":3,"rowEnd":4,"height":90.0,"carriedFromPrev":true,"carriedToNext":false,"headerRowCount":2.0})"),
            std::string::npos)
      << headers;

  // A row that may not split moves whole.
  const std::string whole = table_pages_of(table_flow({filler(70), table({60}, "", {R"(,"cantSplit":true)"})}, short_page));
  EXPECT_NE(whole.find(R"({"fragments":[{"kind":"table","blockId":1.0,"x":96.0,"y":96.0,"width":400.0,"rowStart":0,"rowEnd":1,"height":60.0)"),
            std::string::npos)
      << whole;
}

TEST(TablePlacement, FloatingTables) {
  const std::string floating =
      R"(,"floating":{"horzAnchor":"text","tblpX":0,"vertAnchor":"page","tblpY":100})";
  std::string narrow = table({20}, floating);
  // 16 is the length of the text being replaced, including its quotes.
  narrow.replace(narrow.find(R"("totalWidth":400)"), 16, R"("totalWidth":50)");
  const std::string page =
      table_pages_of(table_flow({narrow, filler(10)}, R"({"margins":{"top":96,"right":120,"bottom":96,"left":96}})"));
  // The table stands at its page offset of 100 and takes no room in the flow: the image after it
  // still starts at the column's top, 96.
  EXPECT_EQ(page,
            R"({"fragments":[{"kind":"table","blockId":1.0,"x":96.0,"y":100.0,"width":50.0,"rowStart":0,"rowEnd":1,"height":100.0,"isFloating":true},)"
            R"({"kind":"image","blockId":9.0,"x":96.0,"y":96.0,"width":10.0,"height":10.0}]})");
  std::string no_rows = table({}, floating);
  // The first match is the block's row list, so the block gains a row while its measure keeps
  // none. That mismatch must be reported rather than laid out.
  no_rows.replace(no_rows.find(R"("rows":[])"), 9, R"("rows":[{"id":2,"cells":[]}])");
  EXPECT_EQ(table_pages_of(table_flow({no_rows})), "unsupported: floating table without measurable rows");
}

TEST(TablePlacement, FloatingTableCases) {
  const std::string page_break = R"({"block":{"kind":"pageBreak","id":3},"measure":{"kind":"pageBreak"}})";
  // The table on page 2 and on page 3 (400 wide in the margin frame from 96 to 720).
  const auto x_on_pages_two_and_three = [&](std::string_view keyword) {
    const std::string floating = R"(,"floating":{"tblpXSpec":")" + std::string(keyword) + R"("})";
    // The image fills part of page 1 before the first break, so the two tables land on an even and
    // an odd page.
    const std::string text =
        table_pages_of(table_flow({filler(10), page_break, table({20}, floating), page_break, table({20}, floating)}));
    std::vector<double> xs;
    // Walks the written text table by table and reads the number after each one's x key; the
    // filler image is passed over because the search looks for the table kind.
    for (std::size_t at = text.find(R"("kind":"table")"); at != std::string::npos; at = text.find(R"("kind":"table")", at + 1)) {
      const std::size_t x = text.find(R"("x":)", at) + 4;
      xs.push_back(std::stod(text.substr(x, text.find(',', x) - x)));
    }
    return xs;
  };
  // The right-hand position is 720 - 400 = 320. Page 2 has its inner edge on the right and page 3
  // on the left, so inside and outside swap between the two pages.
  EXPECT_EQ(x_on_pages_two_and_three("inside"), (std::vector<double>{320, 96}));
  EXPECT_EQ(x_on_pages_two_and_three("outside"), (std::vector<double>{96, 320}));
  EXPECT_EQ(x_on_pages_two_and_three("right"), (std::vector<double>{320, 320}));
  // Keywords are matched by case: a capitalised one is not recognised, and the table stays at the
  // left edge on both pages.
  EXPECT_EQ(x_on_pages_two_and_three("Inside"), (std::vector<double>{96, 96}));

  // A table exactly as tall as the column still floats; one pixel less of column and it flows.
  const std::string page_anchored = R"(,"floating":{"tblpX":10,"vertAnchor":"page","tblpY":5})";
  // A page height of 292 leaves a column of 100, equal to the table's total height. The horizontal
  // offset counts from the margin, 96 + 10, and the vertical one from the page, 5.
  EXPECT_EQ(table_pages_of(table_flow({table({100}, page_anchored)}, R"({"pageSize":{"w":816,"h":292}})")),
            R"({"fragments":[{"kind":"table","blockId":1.0,"x":106.0,"y":5.0,"width":400.0,"rowStart":0,"rowEnd":1,"height":100.0,"isFloating":true}]})");
  // At 291 the column is 99, so the table is laid out in the flow and its offsets are ignored.
  const std::string flowed = table_pages_of(table_flow({table({100}, page_anchored)}, R"({"pageSize":{"w":816,"h":291}})"));
  EXPECT_TRUE(flowed.starts_with(R"({"fragments":[{"kind":"table","blockId":1.0,"x":96.0,"y":96.0,)")) << flowed;
  EXPECT_EQ(flowed.find("isFloating"), std::string::npos) << flowed;

  // "outside" below the frame's top puts the table at the frame's bottom, like "bottom".
  const std::string bottom = table_pages_of(table_flow({table({20}, R"(,"floating":{"tblpYSpec":"outside"})")}));
  // 960 less the total height of 100 is 860; the row's own 20 does not enter into it.
  EXPECT_NE(bottom.find(R"("y":860.0)"), std::string::npos) << bottom;
}

TEST(TablePlacement, LeadHeightAndPlacementShareOnePlan) {
  // Every row holds a cell spanning the rest: about 144 million steps for one plan. Worked out for
  // the lead height after a keep-with-next paragraph and again for placement, it would pass the
  // step bound.
  constexpr int kRows = 17'000;
  std::string rows, measured;
  for (int i = 0; i < kRows; ++i) {
    rows += (i ? "," : "") + std::string(R"({"id":1,"cells":[{"id":1,"blocks":[],"rowSpan":1e9}]})");
    measured += (i ? "," : "") + std::string(R"({"cells":[{"blocks":[],"width":1,"height":1}],"height":1})");
  }
  // The keep-with-next paragraph is what makes the layout ask for the table's lead height before
  // placing it. It has no lines, so it takes no height itself.
  const std::string keep_next =
      R"({"block":{"kind":"paragraph","id":5,"runs":[],"attrs":{"keepNext":true}},"measure":{"kind":"paragraph","lines":[],"totalHeight":0}})";
  const std::string text = table_pages_of(
      R"({"measured":[)" + keep_next + R"(,{"block":{"kind":"table","id":1,"rows":[)" + rows +
      R"(]},"measure":{"kind":"table","rows":[)" + measured + R"(],"columnWidths":[1],"totalWidth":1,"totalHeight":17000}}]})");
  // Starting with fragments shows that the layout succeeded; a failure would return its message
  // instead.
  EXPECT_TRUE(text.starts_with(R"({"fragments":[)")) << text.substr(0, 200);
}

TEST(TablePlacement, MovedTableTakesTheXOfItsColumn) {
  const std::string two_columns = R"({"columns":{"count":2,"gap":48},"pageSize":{"w":816,"h":292}})";
  // The filler leaves 10 pixels, too few for the row of 30, which has no lines to cut between. It
  // moves to column 1, so x must be worked out after the move: 96 + 288 + 48 = 432.
  const std::string text = table_pages_of(table_flow({filler(90), table({30})}, two_columns));
  EXPECT_NE(text.find(R"({"kind":"table","blockId":1.0,"x":432.0,"y":96.0)"), std::string::npos) << text;
  // One column: the table moves to page 2 and is centred there; page 1's last fragment keeps its x.
  const std::string paged = table_pages_of(
      table_flow({filler(90), table({30}, R"(,"justification":"center")")}, R"({"pageSize":{"w":816,"h":292}})"));
  EXPECT_EQ(paged,
            R"({"fragments":[{"kind":"image","blockId":9.0,"x":96.0,"y":96.0,"width":10.0,"height":90.0}]},)"
            R"({"fragments":[{"kind":"table","blockId":1.0,"x":208.0,"y":96.0,"width":400.0,"rowStart":0,"rowEnd":1,"height":30.0,"carriedFromPrev":false,"carriedToNext":false}]})");
}

// Each row gets one empty cell, for the tests to fill with blocks or clear.
TableBlock rows_of(std::size_t count) {
  TableBlock block;
  block.rows.resize(count);
  for (TableRow& row : block.rows) row.cells.resize(1);
  return block;
}

// The cells are measured without blocks; tests add the matching measures at the same indexes as
// the blocks.
TableExtent measured_rows(const std::vector<double>& heights) {
  TableExtent extent;
  for (double height : heights) {
    TableCellExtent cell;
    cell.width = 400;
    cell.height = height;
    extent.rows.push_back(TableRowExtent{{cell}, height});
  }
  return extent;
}

// Sets the line heights and leaves the total height at its default, so the break plans must come
// from the lines.
ParagraphExtent lines_of(std::vector<double> heights) {
  ParagraphExtent extent;
  for (double height : heights) {
    TypesetRow row;
    row.line_height = height;
    extent.lines.push_back(row);
  }
  return extent;
}

TEST(RowBreaks, Plans) {
  TableBlock block = rows_of(1);
  block.rows[0].cells[0].blocks.push_back(ParagraphBlock{});
  TableExtent extent = measured_rows({60});
  extent.rows[0].cells[0].blocks.push_back(lines_of({20, 20, 20}));
  // The last line's bottom and the row's height are both 60 and give a single break.
  EXPECT_EQ(break_table_rows(block, extent).row_breaks[0], (std::vector<double>{20, 40, 60}));
  block.rows[0].height = 60;
  block.rows[0].height_rule = "exact";
  EXPECT_EQ(break_table_rows(block, extent).row_breaks[0], (std::vector<double>{60}));
  // The rule is matched by case, so the capitalised form is treated as an ordinary row and the
  // line breaks return.
  block.rows[0].height_rule = "Exact";
  EXPECT_EQ(break_table_rows(block, extent).row_breaks[0], (std::vector<double>{20, 40, 60}));

  // A cell spanning two rows cuts the second one where its lines end.
  const double spans[] = {0, -1, std::numeric_limits<double>::quiet_NaN(), 2, 1e9};
  // 0, -1 and NaN count as a span of one row, while 1e9 reaches past the end of the table and must
  // act like 2.
  for (double span : spans) {
    TableBlock spanning = rows_of(2);
    spanning.rows[1].cells.clear();
    spanning.rows[0].cells[0].row_span = span;
    spanning.rows[0].cells[0].blocks.push_back(ParagraphBlock{});
    TableExtent two = measured_rows({30, 30});
    two.rows[1].cells.clear();
    two.rows[0].cells[0].blocks.push_back(lines_of({20, 20, 20}));
    const RowBreakPlan plan = break_table_rows(spanning, two);
    const bool covers = span >= 2;
    // The lines end at 20, 40 and 60 from the first row's top. The second row starts at 30, so 40
    // becomes a cut at 10 and 60 falls on its end at 30. Without the span the row has no content
    // and keeps its end alone.
    EXPECT_EQ(plan.row_breaks[1], covers ? (std::vector<double>{10, 30}) : (std::vector<double>{30})) << span;
    EXPECT_EQ(plan.row_tops, (std::vector<double>{0, 30, 60}));
  }

  // Candidates on an interval's edge survive; inside one they are dropped.
  TableBlock nested = rows_of(1);
  nested.rows[0].cells[0].blocks = {ParagraphBlock{}, ImageBlock{}};
  TableExtent with_image = measured_rows({100});
  with_image.rows[0].cells[0].blocks = {lines_of({20}), ImageExtent{10, 50}};
  // The line ends at 20, where the image begins, so a cut there is allowed. The image's bottom at
  // 70 gives none, since no content follows it.
  EXPECT_EQ(break_table_rows(nested, with_image).row_breaks[0], (std::vector<double>{20, 100}));
  nested.rows[0].cells[0].padding = BoxEdges{0, 0, 0, 0};
  TableBlock shape_behind = rows_of(1);
  ShapeBlock anchored;
  // A shape that has a position and is wrapped behind the text takes no room in the cell.
  anchored.position.emplace();
  anchored.wrap_type = "behind";
  shape_behind.rows[0].cells[0].blocks = {ParagraphBlock{}, anchored, ParagraphBlock{}};
  TableExtent around = measured_rows({100});
  around.rows[0].cells[0].blocks = {lines_of({20, 20}), ShapeExtent{10, 500, std::nullopt}, lines_of({20})};
  // The last line follows directly at 40 to 60, as if the 500-pixel shape were absent. Its end at
  // 60 is no cut because nothing comes after it.
  EXPECT_EQ(break_table_rows(shape_behind, around).row_breaks[0], (std::vector<double>{20, 40, 100}));

  // Measured rows without matching table rows still get a plan, each with its full height as the
  // one break.
  EXPECT_EQ(break_table_rows(TableBlock{}, measured_rows({5, 7})).row_breaks,
            (std::vector<std::vector<double>>{{5}, {7}}));

  FloatingTablePosition text_relative;
  text_relative.vert_anchor = "text";
  // A vertical offset of negative zero must still count as text-relative.
  text_relative.tblp_y = -0.0;
  EXPECT_TRUE(is_text_relative_floating_table(text_relative));
  // Naming a vertical position takes the table out of the text-relative kind, even though the
  // anchor is unchanged.
  text_relative.tblp_y_spec = "top";
  EXPECT_FALSE(is_text_relative_floating_table(text_relative));
  EXPECT_FALSE(is_text_relative_floating_table(std::nullopt));
}

}  // namespace
}  // namespace qo::layout

namespace qo::layout {
namespace {

// Row 0 alone would fit in the 60 pixels left on page 1, so the expected fragment with both rows
// on page 2 shows that the chain is measured as a whole, 35 + 35 = 70.
TEST(TablePlacement, KeepNextChainsMoveTogether) {
  const std::string short_page = R"({"pageSize":{"w":816,"h":292}})";
  const std::string keep = R"({"kind":"paragraph","id":5,"runs":[],"attrs":{"keepNext":true}})";
  // Rows 0 and 1 are chained by row 0's last paragraph: 70 does not fit below 40, so both go on.
  std::string chained = table({35, 35}, "", {}, keep);
  const std::string text = table_pages_of(table_flow({filler(40), chained}, short_page));
  EXPECT_NE(text.find(R"(]},{"fragments":[{"kind":"table","blockId":1.0,"x":96.0,"y":96.0,"width":400.0,"rowStart":0,"rowEnd":2,"height":70.0)"),
            std::string::npos)
      << text;
}

TEST(TablePlacement, Bounds) {
  // Every row holds a cell spanning the rest of the table: rows times rows pairs.
  constexpr int kRows = 30'000;
  std::string rows, measured;
  for (int i = 0; i < kRows; ++i) {
    rows += (i ? "," : "") + std::string(R"({"id":1,"cells":[{"id":1,"blocks":[],"rowSpan":1e9}]})");
    measured += (i ? "," : "") + std::string(R"({"cells":[{"blocks":[],"width":1,"height":1}],"height":1})");
  }
  EXPECT_EQ(table_pages_of(R"({"measured":[{"block":{"kind":"table","id":1,"rows":[)" + rows +
                     R"(]},"measure":{"kind":"table","rows":[)" + measured +
                     R"(],"columnWidths":[1],"totalWidth":1,"totalHeight":30000}}]})"),
            "invalid: layoutDocument: pagination exceeds 268435456 steps");
  // Floating images piled at one anchor, each tested against all before it.
  std::string images = R"({"measured":[)";
  for (int i = 0; i < 100'000; ++i)
    images += (i ? "," : "") + std::string(R"({"block":{"kind":"image","id":1,"src":"x","width":10,"height":10,)"
                                           R"("anchor":{"isAnchored":true,"offsetH":100,"offsetV":100}},"measure":{"kind":"image","width":10,"height":10}})");
  // Comparing each of 100,000 images with those before it comes to about 5 billion pairs, so the
  // same limit and message apply to floating images as to table rows.
  EXPECT_EQ(table_pages_of(images + "]}"), "invalid: layoutDocument: pagination exceeds 268435456 steps");
}

}  // namespace
}  // namespace qo::layout
