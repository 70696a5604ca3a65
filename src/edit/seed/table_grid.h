#pragma once
// The grid of a table: each vertical merge folded into its first cell, which records how many
// rows it covers, and the cells that continue it hidden. Columns count from a row's first cell
// (`gridBefore` does not shift them); every sum of spans saturates at 2^64 - 1.
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "common/json/value.h"

namespace qo::seed {

struct GridSlot {
  std::uint64_t row_span = 1;
  bool hidden = false;  // continues a vertical merge
  friend bool operator==(const GridSlot&, const GridSlot&) = default;
};

// (row index, start column) to the slot of the cell starting there.
using TableGrid = std::map<std::pair<std::uint64_t, std::uint64_t>, GridSlot>;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);
// A cell's `formatting.gridSpan` as a count; 1 when the cell has none.
std::uint64_t cell_span(const json::Value& cell);

TableGrid table_grid(const json::Value& table);
// Per element of `rows`, the indices of its cells that are not hidden.
std::vector<std::vector<std::size_t>> visible_cell_indices(const json::Value& table);
// The same, given the table's table_grid.
std::vector<std::vector<std::size_t>> visible_cell_indices(const json::Value& table, const TableGrid& grid);
// The largest of `start` and each row's gridBefore + gridAfter + spans.
std::uint64_t grid_column_count(std::span<const json::Value> rows, std::uint64_t start);
// Advances `column` past `cell`; false when the cell starts at a hidden slot.
bool advance_grid_column(std::uint64_t& column, std::uint64_t row_index, const TableGrid& grid, const json::Value& cell);

}  // namespace qo::seed
