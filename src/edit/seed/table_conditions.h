#pragma once
// The paragraph formatting a table style gives the paragraphs of one cell: the style's own pPr
// overlaid with the pPr of every conditional format (bands, first and last rows and columns,
// corners) that the table's look switches on for the cell.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/formatting_overlay.h"

namespace qo::seed {

struct TableLookFlags {
  bool first_row = false;
  bool last_row = false;
  bool first_column = false;
  bool last_column = false;
  bool no_h_band = false;
  bool no_v_band = false;
  friend bool operator==(const TableLookFlags&, const TableLookFlags&) = default;
};

// The flags of a look (`look` of the table formatting, else of the style's tblPr; nullptr when
// neither has one, which means 0x04A0).
TableLookFlags table_look_flags(const json::Value* look);

// What the conditions read of the table and its style, the same for every cell of the table.
struct TableConditionSource {
  OptValue base;  // the style's own pPr
  bool has_conditions = false;  // some tblStylePr entry holds a pPr
  TableLookFlags look;
  double row_band = 1;
  double column_band = 1;
  std::span<const json::Value> rows;
  bool rows_array = false;
  std::span<const json::Value> entries;  // the style's tblStylePr

  static TableConditionSource of(const json::Value& table, const json::Value* style);
  std::vector<std::string_view> names(std::uint64_t row_index, std::uint64_t start_column, std::uint64_t end_column,
                                      std::uint64_t column_count) const;
  OptValue apply(std::uint64_t row_index, std::uint64_t start_column, std::uint64_t end_column,
                 std::uint64_t column_count) const;
};

// The conditional format names that apply to the cell, in order of precedence.
std::vector<std::string_view> table_condition_names(const json::Value& table, const json::Value* style,
                                                    std::uint64_t row_index, std::uint64_t start_column,
                                                    std::uint64_t end_column, std::uint64_t column_count);

OptValue apply_table_style_conditions(const json::Value& table, const json::Value* style, std::uint64_t row_index,
                                      std::uint64_t start_column, std::uint64_t end_column, std::uint64_t column_count);

}  // namespace qo::seed
