/*
 * Works out which conditional formats of a table style apply to a cell and merges their paragraph
 * formatting over the style's own. TableConditionSource::of reads the table and the style once.
 * For each cell, names turns its position into an ordered list of format names, and apply merges
 * the matching style entries in that order. The source keeps spans into the table and style JSON,
 * so both must outlive it.
 */
#include "edit/seed/table_conditions.h"

#include <cmath>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/table_grid.h"

namespace qo::seed {
namespace {

using json::Value;

// A band size from the table formatting (a non-number there gives 1), else from the style's
// tblPr, else 1.
double band_size(const Value* table_formatting, const Value* style_table, std::string_view key) {
  if (const Value* own = member(table_formatting, key)) return own->is_number() ? own->as_number().as_f64() : 1.0;
  if (const Value* styled = member(style_table, key); styled != nullptr && styled->is_number())
    return styled->as_number().as_f64();
  return 1.0;
}

// "band1..." when floor(index / size) is even, "band2..." when odd.
bool is_first_band(std::uint64_t index, double size) {
  // With size 2, indexes 0 and 1 give k = 0 and the first band, 2 and 3 give k = 1 and the second,
  // and 4 gives the first again. The size may be a fraction but must be above 0, which names
  // checks before it calls this.
  const double k = std::floor(static_cast<double>(index) / size);
  return std::fmod(k, 2.0) == 0;
}

// A look on the table replaces the style's look as a whole; flags are not mixed from the two.
const Value* look_of(const Value& table, const Value* style) {
  if (const Value* look = member(object_member(&table, "formatting"), "look")) return look;
  return member(object_member(style, "tblPr"), "look");
}

bool has_conditional_paragraphs(const Value* style) {
  const Value* entries = member(style, "tblStylePr");
  if (entries == nullptr || !entries->is_array()) return false;
  for (const Value& entry : entries->as_array())
    if (entry.find("pPr") != nullptr) return true;
  return false;
}

}  // namespace

TableLookFlags table_look_flags(const Value* look) {
  // In member order: firstRow, firstColumn and noVBand are on, which is 0x0020 + 0x0080 + 0x0400 =
  // 0x04A0 spelled out.
  if (look == nullptr) return {true, false, true, false, false, true};
  // A look that is present but not an object turns every flag off, so both kinds of band stay
  // enabled, whereas a missing look disables the vertical ones.
  if (!look->is_object()) return {};
  std::uint32_t bits = 0;
  if (const Value* value = look->find("value"); value != nullptr && value->is_string())
    bits = json::parse_hex_u32(value->as_string()).value_or(0);
  // A boolean member beats its bit in `value`, even when it is false. With value "04A0" and
  // firstRow false, first_row is off while first_column and no_v_band stay on.
  auto flag = [&](std::string_view name, std::uint32_t bit) {
    const Value* own = look->find(name);
    return own != nullptr && own->is_bool() ? own->as_bool() : (bits & bit) != 0;
  };
  return {flag("firstRow", 0x0020),    flag("lastRow", 0x0040), flag("firstColumn", 0x0080),
          flag("lastColumn", 0x0100), flag("noHBand", 0x0200), flag("noVBand", 0x0400)};
}

TableConditionSource TableConditionSource::of(const Value& table, const Value* style) {
  TableConditionSource source;
  if (const Value* base = member(style, "pPr")) source.base = *base;
  source.has_conditions = style != nullptr && style->is_object() && has_conditional_paragraphs(style);
  source.look = table_look_flags(look_of(table, style));
  const Value* table_formatting = object_member(&table, "formatting");
  const Value* style_table = object_member(style, "tblPr");
  source.row_band = band_size(table_formatting, style_table, "styleRowBandSize");
  source.column_band = band_size(table_formatting, style_table, "styleColBandSize");
  const Value* rows = table.find("rows");
  source.rows_array = rows != nullptr && rows->is_array();
  source.rows = array_member(table, "rows");
  // has_conditions is true only for a non-null style object, so the dereference is valid here.
  if (source.has_conditions) source.entries = array_member(*style, "tblStylePr");
  return source;
}

std::vector<std::string_view> TableConditionSource::names(std::uint64_t row_index, std::uint64_t start_column,
                                                          std::uint64_t end_column, std::uint64_t column_count) const {
  // The columns passed in count from the row's first cell. They are shifted by the row's
  // gridBefore so that the column tests work on the table's full grid: with gridBefore 1 the first
  // cell lands on column 1 and is not a first column.
  std::uint64_t grid_before = 0;
  if (row_index < rows.size()) {
    const Value* before = member(object_member(&rows[row_index], "formatting"), "gridBefore");
    if (before != nullptr) grid_before = json::json_count(*before, 0);
  }
  const std::uint64_t column = saturating_add(start_column, grid_before);

  const bool first_row = row_index == 0 && look.first_row;
  const bool last_row = look.last_row && rows_array && row_index + 1 == rows.size();
  const bool first_col = look.first_column && column == 0;
  // The shifted end must equal the count exactly. With 4 columns and gridBefore 1, a cell from 2
  // to 3 ends at 4 and is the last column.
  const bool last_col = look.last_column && saturating_add(end_column, grid_before) == column_count;

  std::vector<std::string_view> out;
  // A row that counts as first or last gets no horizontal band. The test on row_band also keeps
  // is_first_band from dividing by zero.
  if (!first_row && !last_row && !look.no_h_band && row_band > 0) {
    // The first row is left out of the band count: with first_row on and a band size of 1, row 1
    // has index 0 and gets band1Horz, and row 2 gets band2Horz.
    const std::uint64_t i = look.first_row && row_index > 0 ? row_index - 1 : row_index;
    out.push_back(is_first_band(i, row_band) ? "band1Horz" : "band2Horz");
  }
  if (column_band > 0 && !look.no_v_band && !first_col && !last_col) {
    const std::uint64_t i = look.first_column && column > 0 ? column - 1 : column;
    out.push_back(is_first_band(i, column_band) ? "band1Vert" : "band2Vert");
  }
  // The order of these pushes is the order in which apply merges: bands, columns, rows, then
  // corners. Reordering them changes which format is laid over which.
  if (first_col) out.push_back("firstCol");
  if (last_col) out.push_back("lastCol");
  if (first_row) out.push_back("firstRow");
  if (last_row) out.push_back("lastRow");
  if (first_row && first_col) out.push_back("nwCell");
  if (first_row && last_col) out.push_back("neCell");
  if (last_row && first_col) out.push_back("swCell");
  if (last_row && last_col) out.push_back("seCell");
  return out;
}

OptValue TableConditionSource::apply(std::uint64_t row_index, std::uint64_t start_column, std::uint64_t end_column,
                                     std::uint64_t column_count) const {
  OptValue result = base;
  if (!has_conditions) return result;
  for (std::string_view name : names(row_index, start_column, end_column, column_count)) {
    for (const Value& entry : entries) {
      const Value* type = entry.find("type");
      if (type == nullptr || !type->is_string() || type->as_string() != name) continue;
      result = merge_paragraph_formatting(std::move(result), entry.find("pPr"));
      // Only the first entry of a type is used; a later one with the same type is passed over even
      // when the first has no pPr.
      break;
    }
  }
  return result;
}

std::vector<std::string_view> table_condition_names(const Value& table, const Value* style, std::uint64_t row_index,
                                                    std::uint64_t start_column, std::uint64_t end_column,
                                                    std::uint64_t column_count) {
  return TableConditionSource::of(table, style).names(row_index, start_column, end_column, column_count);
}

OptValue apply_table_style_conditions(const Value& table, const Value* style, std::uint64_t row_index,
                                      std::uint64_t start_column, std::uint64_t end_column, std::uint64_t column_count) {
  return TableConditionSource::of(table, style).apply(row_index, start_column, end_column, column_count);
}

}  // namespace qo::seed
