#pragma once
// JSON form of table blocks, their rows and cells, read from buffered content. Cells hold
// block lists read by the block union's list reader, so tables nest.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/table_block.h"

namespace qo::layout {

// Also the body of the "table" kind of layout blocks.
extern const json::RecordDesc kTableBlockRecord;
extern const json::Codec<TableBlock> kTableBlockJson;
extern const json::Codec<std::vector<TableRow>> kTableRowListJson;
extern const json::Codec<std::vector<TableCell>> kTableCellListJson;

// An object, or an array in declaration order that may end early only where trailing optional
// positions are free to go: the first missing required position is reported.
json::Result<TableBlock> read_table_block(const json::Content& content);
// A JSON array of rows; of cells.
json::Result<std::vector<TableRow>> read_table_rows(const json::Content& content);

// "sdtGroups" 0 … "pmEnd" 19, any other key 20; "id" 0 … "trackedDel" 11, else 12;
// "textDirection" 0 … "trackedMarker" 17, else 18. The bytes twins map the same.
std::size_t match_table_block_field(std::string_view key);
std::size_t match_table_row_field(std::string_view key);
std::size_t match_table_cell_field(std::string_view key);
std::size_t match_table_cell_field_bytes(std::span<const std::byte> key);

// The entry "rows" of `holder`: rows, their cells and the cells' blocks.
void table_rows_to_value(json::Object& holder, const std::vector<TableRow>& rows);

}  // namespace qo::layout
