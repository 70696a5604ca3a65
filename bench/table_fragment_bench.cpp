// Painting a long table split over 100 fragments, each repeating 50 header rows, grows linearly
// with the rows: 5,000 and 20,000 rows of four cells.
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "layout/display_list/builder/table/table_fragment.h"

namespace {

using qo::bench::best_seconds;
namespace bi = qo::build_input;
namespace db = qo::display_builder;

constexpr int kColumns = 4;
constexpr int kHeaderRows = 50;
constexpr int kFragments = 100;

// The block and its measurements are parallel: row r and cell c of one describe the same row and
// cell of the other.
struct LongTable {
  bi::TableBlockIn block;
  bi::TableExtentIn measure;
};

// Adds each row and cell to both halves in the same pass, which keeps their counts equal. The
// first 50 rows are marked as headers.
LongTable long_table(int rows) {
  LongTable table;
  table.block.id = qo::json::Value("t");
  table.measure.column_widths.assign(kColumns, 100);
  for (int r = 0; r < rows; ++r) {
    auto& row = table.block.rows.emplace_back();
    row.is_header = r < kHeaderRows;
    auto& measured = table.measure.rows.emplace_back();
    measured.height = 20;
    for (int c = 0; c < kColumns; ++c) {
      auto& cell = row.cells.emplace_back();
      cell.background = "#eeeeee";
      auto& borders = cell.borders.emplace();
      borders.right = bi::BorderEdgeIn{};
      borders.bottom = bi::BorderEdgeIn{};
      measured.cells.emplace_back();
    }
  }
  return table;
}

// Paints all fragments into one list under one budget, and reports failure if that budget was
// spent, so that a cut-off painting does not count as a valid run.
bool paint_all(const LongTable& table, int rows) {
  std::vector<qo::display::Primitive> items;
  db::BuildBudget budget;
  db::PrimitiveList list(items, budget);
  // The division rounds down, which keeps every row_end within the table: 4,950 / 100 gives 49
  // body rows per fragment for 5,000 rows, and 19,950 / 100 gives 199 for 20,000.
  const int per_fragment = (rows - kHeaderRows) / kFragments;
  for (int f = 0; f < kFragments; ++f) {
    bi::TableFragmentIn fragment;
    fragment.block_id = table.block.id;
    // Fragment 0 also covers the header rows themselves. Later ones start where the previous one
    // ended: with 49 rows each, fragment 0 covers rows 0 to 98 and fragment 1 starts at 99.
    fragment.row_start = f == 0 ? 0 : kHeaderRows + f * per_fragment;
    fragment.row_end = kHeaderRows + (f + 1) * per_fragment;
    fragment.header_row_count = kHeaderRows;
    fragment.carried_from_prev = f > 0;
    fragment.carried_to_next = f + 1 < kFragments;
    db::paintTableFragment(list, fragment, table.block, table.measure, db::PageContext{});
  }
  return !budget.spent();
}

}  // namespace

int main() {
  double times[2] = {};
  const int sizes[2] = {5'000, 20'000};
  for (int s = 0; s < 2; ++s) {
    const LongTable table = long_table(sizes[s]);
    times[s] = best_seconds([&] { return paint_all(table, sizes[s]); });
    std::printf("%d rows in %d fragments: paint %.3f s\n", sizes[s], kFragments, times[s]);
  }
  // The repeated headers cost the same at both sizes, so linear painting shows a factor below
  // four.
  std::printf("four times the rows: paint x%.2f\n", times[1] / times[0]);
  return 0;
}
