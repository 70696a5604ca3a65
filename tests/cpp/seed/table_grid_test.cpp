/*
 * Builds tables as JSON text and checks how their cells land on the grid: which cells stay visible
 * under vertical merges, where columns start and how many columns a table has. merge_table turns
 * short merge words into such a table, and visible_cell_indices and table_grid then read it, with
 * the grid's slots keyed by row and start column. Odd spans and rows that are not objects go
 * through the same calls, so their results are pinned down as well. The last test starts from rows
 * built by hand and checks the story names and property objects written for their cells.
 */
#include "edit/seed/table_grid.h"

#include <gtest/gtest.h>

#include "edit/seed/table_rows.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using Indices = std::vector<std::vector<std::size_t>>;

// A table of rows whose cells are given by their vMerge ("" for none) and optional span.
Value merge_table(std::initializer_list<std::initializer_list<const char*>> rows) {
  std::string text = R"({"rows":[)";
  bool first_row = true;
  for (const auto& row : rows) {
    text += first_row ? "" : ",";
    first_row = false;
    // A row given as this single word becomes the number 7: not an object, yet it still takes up a
    // row index. In the cases it has no visible cells, and a restart above it still merges with
    // the continuation below it, for a span of 2 because the row itself adds nothing.
    if (row.size() == 1 && std::string_view(*row.begin()) == "not-an-object") {
      text += "7";
      continue;
    }
    text += R"({"cells":[)";
    bool first_cell = true;
    for (const char* merge : row) {
      text += first_cell ? "" : ",";
      first_cell = false;
      text += *merge ? std::string(R"({"formatting":{"vMerge":")") + merge + R"("}})" : "{}";
    }
    text += "]}";
  }
  return J(text + "]}");
}

TEST(TableGrid, VerticalMerges) {
  const struct {
    Value table;
    Indices visible;
    std::uint64_t first_row_span;  // of the slot (0, 0)
  } cases[] = {
      {merge_table({{"restart", ""}, {"continue", ""}, {"continue", ""}}), {{0, 1}, {1}, {1}}, 3},
      {merge_table({{"restart", ""}, {"continue", ""}, {"", ""}, {"continue", ""}}), {{0, 1}, {1}, {0, 1}, {0, 1}}, 2},
      // A row made only of continuations is an ordinary row.
      {merge_table({{"restart"}, {"continue"}}), {{0}, {0}}, 1},
      {merge_table({{"restart", "restart"}, {"continue", "continue"}}), {{0, 1}, {0, 1}}, 1},
      {merge_table({{"restart", ""}, {"not-an-object"}, {"continue", ""}}), {{0, 1}, {}, {1}}, 2},
      // A restart on an open column begins a new merge.
      {merge_table({{"restart", ""}, {"continue", ""}, {"restart", ""}, {"continue", ""}}), {{0, 1}, {1}, {0, 1}, {1}}, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(visible_cell_indices(c.table), c.visible) << seed_test::text_of(c.table);
    // at() throws when no slot starts at row 0, column 0, so a missing slot fails the test instead
    // of reading as a default span.
    EXPECT_EQ(table_grid(c.table).at({0, 0}).row_span, c.first_row_span) << seed_test::text_of(c.table);
  }
  EXPECT_TRUE(visible_cell_indices(J("{}")).empty());
}

TEST(TableGrid, SpansAndColumns) {
  // A continuation under a cell of another start column is a cell of its own.
  const Value shifted = J(R"({"rows":[{"cells":[{"formatting":{"vMerge":"restart"}},{}]},
                                      {"cells":[{"formatting":{"gridSpan":2}},{"formatting":{"vMerge":"continue"}}]}]})");
  // The restart is at column 0, but the span of 2 moves the continuation to column 2, where no
  // merge is open, so all four cells stay visible.
  EXPECT_EQ(visible_cell_indices(shifted), (Indices{{0, 1}, {0, 1}}));
  // A span of 0 puts the next cell at the same column, overwriting the slot.
  const Value zero = J(R"({"rows":[{"cells":[{"formatting":{"gridSpan":0,"vMerge":"restart"}},{}]}]})");
  EXPECT_EQ(table_grid(zero).size(), 1u);

  const Value row = J(R"({"cells":[{"formatting":{"gridSpan":2}},{},{"formatting":{"gridSpan":3}}]})");
  const TableGrid empty;
  std::uint64_t column = 0;
  std::vector<std::uint64_t> starts;
  for (const Value& cell : row.find("cells")->as_array()) {
    starts.push_back(column);
    EXPECT_TRUE(advance_grid_column(column, 0, empty, cell));
  }
  // Each start is the sum of the spans before it: 0, then 0+2, then 2+1; the final 3 brings the
  // column to 6.
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{0, 2, 3}));
  EXPECT_EQ(column, 6u);
  const struct {
    const char* cell;
    std::uint64_t span;
  } spans[] = {{R"({"formatting":{"gridSpan":2.7}})", 2}, {R"({"formatting":{"gridSpan":-1}})", 0},
               {R"({"formatting":{"gridSpan":"3"}})", 1}, {R"({"formatting":null})", 1}, {"5", 1},
               {R"({"formatting":{"gridSpan":1e300}})", UINT64_MAX}};
  // Fractions are cut off, negatives become 0, an overflowing number saturates, and a span that is
  // missing or not a number counts as 1.
  for (const auto& s : spans) EXPECT_EQ(cell_span(J(s.cell)), s.span) << s.cell;

  TableGrid hidden;
  hidden[{1, 2}] = GridSlot{1, true};
  column = 2;
  // A covered cell returns false but must still move the column on, or the cells after it would be
  // placed too far left.
  EXPECT_FALSE(advance_grid_column(column, 1, hidden, J("{}")));
  EXPECT_EQ(column, 3u);

  const Value rows = J(R"([{"formatting":{"gridBefore":1e19,"gridAfter":1e19},"cells":[{}]},7,{"cells":[{},{}]}])");
  // 1e19 + 1 + 1e19 exceeds 64 bits, so the sum must saturate rather than wrap to a small count.
  EXPECT_EQ(grid_column_count({rows.as_array().data(), rows.as_array().size()}, 0), UINT64_MAX);
  // The widest of these rows has two cells, so the 5 passed as the number of column widths wins.
  EXPECT_EQ(grid_column_count({rows.as_array().data() + 1, 2}, 5), 5u);
}

TEST(TableProperties, CellStoriesAndOrder) {
  SeededTableRow row;
  row.attributes.insert_or_assign("isHeader", Value(false));
  row.cells.resize(2);
  row.cells[1].attributes.insert_or_assign("colspan", Value(1.0));
  std::vector<SeededTableRow> rows = {row, row};
  const auto written = seed_table_properties(rows, "body", 0);
  ASSERT_EQ(written.size(), 2u);
  // The story name joins the base story, table index, row and cell. The first cell has no
  // attributes and still gets an empty tcPr.
  EXPECT_EQ(seed_test::text_of(written[1]),
            R"({"cells":[{"story":"body:t0:r1c0","tcPr":{}},{"story":"body:t0:r1c1","tcPr":{"colspan":1.0}}],"trPr":{"isHeader":false}})");
  EXPECT_EQ(seed_test::text_of(written[0].find("cells")->as_array()[1].as_object().at("story")), R"("body:t0:r0c1")");
  std::vector<SeededTableRow> single = {row};
  EXPECT_EQ(seed_test::text_of(seed_table_properties(single, "s", 2)[0].find("cells")->as_array()[0].as_object().at("story")), R"("s:t2:r0c0")");
}

}  // namespace
