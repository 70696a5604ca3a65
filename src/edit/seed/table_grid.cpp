/*
 * Computes where each cell of a table starts and which cells disappear into a vertical merge.
 * table_grid walks the rows from top to bottom with a map of the merges still open at each start
 * column, and lengthens the first cell's slot as continuing cells turn up. advance_grid_column
 * repeats the same running column sum, so its lookups hit the keys that table_grid stored.
 */
#include "edit/seed/table_grid.h"

#include <limits>
#include <optional>
#include <string_view>

#include "common/json/value_ops.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Value;

const Value* formatting_object(const Value& value) {
  const Value* f = value.find("formatting");
  return f != nullptr && f->is_object() ? f : nullptr;
}

enum class Merge : std::uint8_t { None, Restart, Continue, Other };

// A missing or non-string vMerge gives None and an unknown string gives Other; table_grid treats
// both as ending the merge open at that column.
Merge merge_of(const Value& cell) {
  const Value* f = formatting_object(cell);
  const Value* v = f != nullptr ? f->find("vMerge") : nullptr;
  if (v == nullptr || !v->is_string()) return Merge::None;
  if (v->as_string() == "restart") return Merge::Restart;
  if (v->as_string() == "continue") return Merge::Continue;
  return Merge::Other;
}

std::uint64_t count_member(const Value* formatting, std::string_view key, std::uint64_t fallback) {
  const Value* m = formatting != nullptr ? formatting->find(key) : nullptr;
  return m != nullptr ? json::json_count(*m, fallback) : fallback;
}

}  // namespace

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t sum = a + b;
  // Unsigned addition wraps around, so a sum smaller than an operand means it overflowed.
  return sum < a ? std::numeric_limits<std::uint64_t>::max() : sum;
}

std::uint64_t cell_span(const Value& cell) { return count_member(formatting_object(cell), "gridSpan", 1); }

TableGrid table_grid(const Value& table) {
  TableGrid grid;
  std::map<std::uint64_t, std::uint64_t> open;  // start column to the row that began the merge
  const auto rows = array_member(table, "rows");
  std::vector<std::pair<std::uint64_t, Merge>> cells;
  for (std::uint64_t row = 0; row < rows.size(); ++row) {
    const auto row_cells = array_member(rows[row], "cells");
    // A row without cells leaves the open merges alone, so a merge can go on in the row after it.
    if (row_cells.empty()) continue;
    cells.clear();
    std::uint64_t column = 0;
    for (const Value& cell : row_cells) {
      cells.emplace_back(column, merge_of(cell));
      column = saturating_add(column, cell_span(cell));
    }
    // If every cell continues an open merge, hiding them would leave the row with no cells. Such a
    // row closes those merges and keeps its cells visible with a span of 1, and the cells that
    // began the merges do not grow.
    bool whole_row_continuation = true;
    for (const auto& [start, merge] : cells)
      if (merge != Merge::Continue || !open.contains(start)) whole_row_continuation = false;
    if (whole_row_continuation) {
      for (const auto& [start, merge] : cells) {
        open.erase(start);
        grid.insert_or_assign({row, start}, GridSlot{1, false});
      }
      continue;
    }
    for (const auto& [start, merge] : cells) {
      bool hidden = false;
      if (merge == Merge::Restart) {
        open.insert_or_assign(start, row);
      } else if (merge == Merge::Continue) {
        // With a restart in row 0 and, in row 1, a continue at the same column beside an ordinary
        // cell, row 0's slot grows to row_span 2 and row 1's is hidden. A continue with no merge
        // open at its exact start column stays visible.
        if (const auto began = open.find(start); began != open.end()) {
          if (const auto first = grid.find({began->second, start}); first != grid.end())
            first->second.row_span = saturating_add(first->second.row_span, 1);
          hidden = true;
        }
      } else {
        open.erase(start);
      }
      grid.insert_or_assign({row, start}, GridSlot{1, hidden});
    }
  }
  return grid;
}

// The caller starts `column` at 0 for each row and passes the cells in order, hidden ones
// included, since they take up columns too. A start without a slot counts as visible.
bool advance_grid_column(std::uint64_t& column, std::uint64_t row_index, const TableGrid& grid, const Value& cell) {
  const std::uint64_t start = column;
  column = saturating_add(column, cell_span(cell));
  const auto slot = grid.find({row_index, start});
  return slot == grid.end() || !slot->second.hidden;
}

std::vector<std::vector<std::size_t>> visible_cell_indices(const Value& table) {
  const Value* rows = table.find("rows");
  if (rows == nullptr || !rows->is_array()) return {};
  return visible_cell_indices(table, table_grid(table));
}

std::vector<std::vector<std::size_t>> visible_cell_indices(const Value& table, const TableGrid& grid) {
  std::vector<std::vector<std::size_t>> visible;
  const Value* rows = table.find("rows");
  if (rows == nullptr || !rows->is_array()) return visible;
  visible.resize(rows->as_array().size());
  for (std::size_t row = 0; row < visible.size(); ++row) {
    std::uint64_t column = 0;
    const auto cells = array_member(rows->as_array()[row], "cells");
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (advance_grid_column(column, row, grid, cells[i])) visible[row].push_back(i);
  }
  return visible;
}

std::uint64_t grid_column_count(std::span<const Value> rows, std::uint64_t start) {
  std::uint64_t count = start;
  for (const Value& row : rows) {
    if (!row.is_object()) continue;
    const Value* f = formatting_object(row);
    // Unlike the slot columns, this total includes the skipped grid columns: gridBefore 1 and
    // spans 2 + 1 make 4, which replaces a `start` of 3.
    std::uint64_t total = saturating_add(count_member(f, "gridBefore", 0), count_member(f, "gridAfter", 0));
    for (const Value& cell : array_member(row, "cells")) total = saturating_add(total, cell_span(cell));
    if (total > count) count = total;
  }
  return count;
}

}  // namespace qo::seed
