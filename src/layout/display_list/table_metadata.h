#pragma once
// Ties of a primitive to a table: the cell it was painted for and the table with the run of
// rows its fragment belongs to.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qo::display {

struct TableCellRef {
  std::uint64_t row = 0;
  std::uint64_t col = 0;
  std::uint64_t row_span = 0;
  std::uint64_t col_span = 0;
  std::optional<bool> continuation;
  std::optional<std::string> cell_id;
  std::optional<bool> is_header;
  std::optional<bool> repeated_header;
  std::optional<bool> no_wrap;
  std::vector<std::string> header_ids;
  std::optional<bool> owns_top_border;
  std::optional<bool> owns_right_border;
  std::optional<bool> owns_bottom_border;
  std::optional<bool> owns_left_border;

  bool operator==(const TableCellRef&) const = default;
};

struct TableMetadata {
  std::string table_id;
  std::uint64_t row_start = 0;
  std::uint64_t row_end = 0;
  std::uint64_t row_count = 0;
  std::uint64_t column_count = 0;
  std::optional<std::uint64_t> header_row_count;
  std::optional<std::string> caption;
  std::optional<std::string> description;
  std::optional<std::string> parent_table_id;

  bool operator==(const TableMetadata&) const = default;
};

}  // namespace qo::display
