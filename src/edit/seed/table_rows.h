#pragma once
// Table rows and whole tables as the seeding writes them: row attributes with tracked row
// changes, the visible cells of each row with their widths and table-style paragraph
// formatting, and the table's attributes with its style cascade, borders, cell margins and
// grid column count.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/value.h"
#include "edit/core/json_to_any.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/style_context.h"
#include "edit/seed/table_cells.h"
#include "edit/seed/table_conditions.h"
#include "edit/seed/table_grid.h"

namespace qo::seed {

// What a table hands every row; the pointers borrow from the table and the style context.
struct TableSeedContext {
  std::uint64_t column_count = 0;
  const json::Value* table_style = nullptr;
  const json::Value* table_borders = nullptr;
  std::optional<json::Value> cell_margins;
  const json::Value* theme = nullptr;
  // The column count of the row walk (the number of column widths, else the widest row by
  // spans), which depends on the table alone; worked out by the row when not set.
  std::optional<std::uint64_t> row_columns;
  // The table style's conditions as every cell reads them; worked out per call when not set.
  std::optional<TableConditionSource> conditions;
  // The arena of the document the table is written into, where the cells build their attributes.
  crdt::ValueArena* values = nullptr;
};

// The number of column widths, else the widest row by its cells' spans alone.
std::uint64_t row_column_count(const json::Value& table);

struct SeededTableRow {
  std::vector<SeededTableCell> cells;  // the visible cells, or one placeholder
  json::Object attributes;
};

struct SeededTable {
  std::vector<SeededTableRow> rows;
  json::Object attributes;
};

SeededTableRow seed_table_row(const json::Value& row, const json::Value& table, std::uint64_t row_index,
                              const TableGrid& grid, const TableSeedContext& context);
// Given `values`, the cells' attributes are built there, as CellSeedContext says.
// Given `grid`, the table's table_grid, it is not made again.
SeededTable seed_table_block(const json::Value& table, const SeedStyleContext& styles, const json::Value* theme,
                             std::uint8_t compatibility_mode, crdt::ValueArena* values = nullptr,
                             const TableGrid* grid = nullptr);

// Per row {cells: [{story, tcPr}], trPr}, each cell's story being
// "<story key>:t<table number>:r<row>c<cell>". The attribute maps are moved out of the rows.
std::vector<json::Value> seed_table_properties(std::span<SeededTableRow> rows, std::string_view story_key,
                                               std::uint64_t table_number);
// The same rows as one array built in `values`, the arena of the document the table is written
// into, without the nulls of their attribute maps, which stay in the rows (a cell's attributes
// held there already are moved out). Fails with the first value the document cannot hold.
edit::AnyResult held_table_properties(std::span<SeededTableRow> rows, std::string_view story_key,
                                      std::uint64_t table_number, crdt::ValueArena& values);

}  // namespace qo::seed
