/*
 * Checks the page cursor, column balancing, lead heights and the keep and spacing plan by calling
 * them directly on small hand-built blocks. Most paginator cases start from one letter-sized page
 * whose content area runs from y 96 to 960, so the expected numbers follow from 96-pixel margins.
 * A paginator carries its pages and cursors from one call to the next, so within a test the order
 * of calls matters: each expectation depends on the placements before it. The later tests pair
 * blocks with measures by hand and need no text measuring.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "layout/paginator/block_loop.h"
#include "layout/paginator/layout_plan.h"
#include "layout/paginator/paginator.h"

namespace qo::layout {
namespace {

// The content area is 624 wide (816 less 2 x 96) and 864 tall (1056 less 2 x 96); leaving out the
// columns gives a single column of that width.
SectionGeometry letter(std::optional<ColumnLayout> columns = std::nullopt) {
  return SectionGeometry{PageMargins{96, 96, 96, 96, std::nullopt, std::nullopt}, columns, Size{816, 1056}};
}

ImageFragment image_at(double height) {
  ImageFragment fragment;
  fragment.block_id = 1.0;
  fragment.width = 10;
  fragment.height = height;
  return fragment;
}

TEST(Paginator, FitAndPlace) {
  // Two columns share what the gap leaves: (624 - 48) / 2 = 288.
  Paginator paginator(letter(ColumnLayout{2, 48, std::nullopt, std::nullopt, std::nullopt}), std::nullopt);
  EXPECT_EQ(paginator.column_width, 288);
  // A block taller than an empty column stays in it; the next moves to column 1 at the top.
  paginator.place_fragment(image_at(2000), 2000, 0, 0);
  paginator.place_fragment(image_at(10), 10, 0, 0);
  ASSERT_EQ(paginator.pages.size(), 1u);
  const auto& fragments = paginator.pages[0].fragments;
  // Column 1 starts one column and one gap to the right of the margin: 96 + 288 + 48 = 432.
  EXPECT_EQ(std::get<ImageFragment>(fragments[1]).x, 432);
  EXPECT_EQ(std::get<ImageFragment>(fragments[1]).y, 96);
  // From the last column a block that does not fit starts a new page.
  paginator.place_fragment(image_at(900), 900, 0, 0);
  EXPECT_EQ(paginator.pages.size(), 2u);
  // A cursor index the paginator never handed out moves nothing.
  EXPECT_FALSE(paginator.push_down_below_band(7, 0, 100));
}

TEST(Paginator, OnlyTheLastColumnTakesBackABalancedBottom) {
  Paginator paginator(letter(ColumnLayout{3, 0, std::nullopt, std::nullopt, std::nullopt}), std::nullopt);
  paginator.set_column_bottom(400);
  // Each column has 304 pixels between 96 and 400, room for one block of 300. The third block
  // therefore lands in the last column, whose bottom is back at the page's 960.
  const double bottoms[] = {400, 400, 960};
  for (double bottom : bottoms) {
    paginator.place_fragment(image_at(300), 300, 0, 0);
    EXPECT_EQ(paginator.current().bottom, bottom) << paginator.current().column_index;
  }
  // The last column holds what the balanced ones do not; the next page is not balanced.
  EXPECT_EQ(paginator.pages.size(), 1u);
  EXPECT_EQ(std::get<ImageFragment>(paginator.pages[0].fragments[2]).y, 96);
  // The last column is filled to 396, and 396 + 600 = 996 passes 960, so this block opens page 2.
  paginator.place_fragment(image_at(600), 600, 0, 0);
  EXPECT_EQ(paginator.pages.size(), 2u);
  EXPECT_EQ(paginator.current().bottom, 960);
}

TEST(Paginator, BreaksOnAnUntouchedPage) {
  Paginator paginator(letter(), std::nullopt);
  // Nothing has been placed yet, so the page break, the section break and the column break must
  // all leave the page count at one.
  paginator.page_break();
  EXPECT_EQ(paginator.section_break_page(), 1u);
  EXPECT_TRUE(paginator.column_break());
  EXPECT_EQ(paginator.pages.size(), 1u);
  // An immediate section start reshapes the untouched page instead of making another.
  ASSERT_TRUE(paginator.start_section(500, 700, PageMargins{-50, 10, 20, 10, std::nullopt, std::nullopt}, true));
  EXPECT_EQ(paginator.pages.size(), 1u);
  EXPECT_EQ(paginator.pages[0].size.w, 500);
  // A negative top margin is stored by its size, -50 as 50.
  EXPECT_EQ(paginator.pages[0].margins.top, 50);
  // The existing cursor is reshaped too: 700 less the bottom margin of 20 is 680.
  EXPECT_EQ(paginator.cursors[0].bottom, 680);
  // Margins of 30 and 30 use up the whole height of 60. A content area of exactly zero is already
  // an error.
  EXPECT_EQ(paginator.start_section(500, 60, PageMargins{30, 0, 30, 0, std::nullopt, std::nullopt}, true).error().message,
            "Paginator: section page size and margins yield no content area");
}

TEST(Paginator, PushDownBelowBand) {
  Paginator paginator(letter(), std::nullopt);
  ParagraphFragment lines;
  lines.block_id = 1.0;
  lines.width = 600;
  lines.to_line = 4;
  lines.height = 40;
  paginator.place_fragment(lines, 40, 0, 0);  // y 96 to 136, lines of 10
  EXPECT_FALSE(paginator.push_down_below_band(0, 120, 150));  // starts below the first line
  // This band covers the first line, so the fragment moves to the band's end at 150 and the cursor
  // follows by the same 54 pixels, from 136 to 190.
  EXPECT_TRUE(paginator.push_down_below_band(0, 90, 150));
  EXPECT_EQ(std::get<ParagraphFragment>(paginator.pages[0].fragments[0]).y, 150);
  EXPECT_EQ(paginator.cursors[0].y, 190);
}

TextRun paginator_text_run(std::string text) {
  TextRun run;
  run.text = std::move(text);
  return run;
}

// The attributes stay unset unless a flag is asked for, so the plain case also covers a paragraph
// without any. The run "a" keeps the paragraph from counting as empty, and the total height is the
// sum of the lines.
MeasuredBlock paragraph_of(std::vector<double> lines, bool keep_lines = false, bool keep_next = false) {
  ParagraphBlock paragraph;
  paragraph.runs.push_back(paginator_text_run("a"));
  if (keep_lines || keep_next) {
    paragraph.attrs.emplace();
    if (keep_lines) paragraph.attrs->keep_lines = true;
    if (keep_next) paragraph.attrs->keep_next = true;
  }
  ParagraphExtent measure;
  for (double height : lines) {
    TypesetRow row;
    row.line_height = height;
    measure.lines.push_back(row);
    measure.total_height += height;
  }
  return MeasuredBlock{paragraph, measure};
}

TEST(ColumnBalancing, BreakPoints) {
  // The gap of 0 does not affect the heights, which are what balancing works on.
  const ColumnLayout two{2, 0, std::nullopt, std::nullopt, std::nullopt};
  struct Case {
    const char* name;
    std::vector<MeasuredBlock> blocks;
    double bottom;  // the cursor's bottom afterwards
  };
  const std::vector<double> five(5, 20);
  Case cases[] = {
      // 100 over two columns: 50, the first break at or above it after line 2 is 60.
      {"breaks after two lines", {paragraph_of(five)}, 96 + 60},
      // No inner breaks: the first column takes the whole paragraph.
      {"keep lines", {paragraph_of(five, true)}, 96 + 100},
      {"keep next", {paragraph_of({20, 20}, false, true), paragraph_of({20, 20})}, 96 + 80},
      {"a chart stops it", {paragraph_of({20, 20}), MeasuredBlock{ChartBlock{}, ChartExtent{}}}, 960},
      {"a page break stops it", {paragraph_of({20, 20}), MeasuredBlock{PageBreakBlock{}, PageBreakExtent{}}}, 960},
      {"a section break does not", {paragraph_of({20, 20}), MeasuredBlock{SectionBreakBlock{}, SectionBreakExtent{}}, paragraph_of({20, 20})}, 96 + 40},
      {"too tall for the page", {paragraph_of(std::vector<double>(200, 20))}, 960},
  };
  // A fresh paginator for each case keeps one balanced bottom from leaking into the next. A bottom
  // still at 960 means that balancing left the column alone.
  for (Case& c : cases) {
    Paginator paginator(letter(two), std::nullopt);
    balance_columns(c.blocks, 0, c.blocks.size(), paginator);
    EXPECT_EQ(paginator.current().bottom, c.bottom) << c.name;
  }
  // With one column there is nothing to share out, so the same 100 pixels of lines leave the
  // bottom at 960.
  Paginator single(letter(), std::nullopt);
  const std::vector<MeasuredBlock> blocks = {paragraph_of(five)};
  balance_columns(blocks, 0, 1, single);
  EXPECT_EQ(single.current().bottom, 960);
}

TEST(LeadHeight, ByMeasureKind) {
  MeasuredBlock chart{ChartBlock{}, ChartExtent{10, 30}};
  EXPECT_EQ(lead_height(chart), 0);
  EXPECT_EQ(lead_height(MeasuredBlock{ImageBlock{}, ImageExtent{5, 25}}), 25);
  EXPECT_EQ(lead_height(paragraph_of({10, 11, 12, 13, 14})), 21);  // two lines under widow control
  EXPECT_EQ(lead_height(paragraph_of({10, 11, 12})), 33);          // three lines go together
  // Keeping the lines together asks for the whole paragraph, 10 + 11 + 12 + 13, not just its first
  // two lines.
  EXPECT_EQ(lead_height(paragraph_of({10, 11, 12, 13}, true)), 46);
  EXPECT_EQ(lead_height(MeasuredBlock{PageBreakBlock{}, ParagraphExtent{{TypesetRow{}}, 0}}), 0);
  TableBlock table;
  table.rows.resize(2);
  table.rows[0].is_header = true;
  TableExtent rows;
  rows.rows = {TableRowExtent{{}, 15}, TableRowExtent{{}, 40}};
  // The header row must be followed by a body row, so both count: 15 + 40.
  EXPECT_EQ(lead_height(MeasuredBlock{table, rows}), 55);
}

TEST(LayoutPlan, ContextualSpacingAndKeepGroups) {
  std::vector<MeasuredBlock> blocks = {paragraph_of({10}, false, true), paragraph_of({10}, false, true),
                                       paragraph_of({10}, false, true), MeasuredBlock{PageBreakBlock{}, PageBreakExtent{}},
                                       paragraph_of({10}, false, true), MeasuredBlock{TableBlock{}, TableExtent{}}};
  const LayoutPlan plan = build_layout_plan(blocks, LayoutOptions{}, Size{816, 1056}, PageMargins{}, PageMargins{});
  // Groups are keyed by the index of their first block: the page break at 3 ends the group from 0,
  // and a new one starts at 4.
  ASSERT_EQ(plan.keep_groups.size(), 2u);
  EXPECT_EQ(plan.keep_groups.at(0).members, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_FALSE(plan.keep_groups.at(0).followed_by_content);
  EXPECT_TRUE(plan.keep_groups.at(4).followed_by_content);
  // Members that follow a group's first block are listed here, so neither 0 nor 4 appears.
  EXPECT_EQ(plan.keep_members, (std::set<std::size_t>{1, 2}));

  // An empty paragraph before a table that starts with a paragraph of its style.
  ParagraphBlock empty;
  empty.attrs.emplace();
  empty.attrs->style_id = "s";
  empty.attrs->contextual_spacing = true;
  empty.attrs->spacing = ParagraphSpacing{};
  empty.attrs->spacing->after = 12;
  ParagraphBlock inner = empty;
  inner.runs.push_back(paginator_text_run("x"));
  inner.attrs->spacing->before = 6;
  TableBlock table;
  table.rows.resize(1);
  table.rows[0].cells.resize(1);
  table.rows[0].cells[0].blocks.push_back(inner);
  // The pair is changed in place, so the test works on copies held as layout blocks.
  LayoutBlock a = empty;
  LayoutBlock b = table;
  contextual_spacing_pair(a, b);
  EXPECT_EQ(std::get<ParagraphBlock>(a).attrs->spacing->after, 0);
  const auto& kept = std::get<ParagraphBlock>(std::get<TableBlock>(b).rows[0].cells[0].blocks[0]);
  EXPECT_EQ(kept.attrs->spacing->before, 6);
  // Different styles: nothing changes.
  std::get<ParagraphBlock>(a).attrs->spacing->after = 12;
  // The space after was zeroed by the first call and is put back to 12 above, so a wrong
  // suppression would show.
  std::get<ParagraphBlock>(a).attrs->style_id = "t";
  contextual_spacing_pair(a, b);
  EXPECT_EQ(std::get<ParagraphBlock>(a).attrs->spacing->after, 12);
}

}  // namespace
}  // namespace qo::layout
