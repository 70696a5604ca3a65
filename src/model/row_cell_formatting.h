#pragma once
// Formatting of one table row (w:trPr) and one table cell (w:tcPr), and the conditional-format
// flags (w:cnfStyle) both may carry.
#include <optional>
#include <string>

#include "model/borders.h"
#include "model/shading.h"
#include "model/shared_handle.h"
#include "model/table_measurement.h"

namespace qo::model {

// Field order starts firstRow, lastRow (unlike TableLook); nw/ne/sw/se are the corner cells.
struct ConditionalFormatStyle {
  std::optional<bool> first_row;
  std::optional<bool> last_row;
  std::optional<bool> first_column;
  std::optional<bool> last_column;
  std::optional<bool> odd_h_band;
  std::optional<bool> even_h_band;
  std::optional<bool> odd_v_band;
  std::optional<bool> even_v_band;
  std::optional<bool> nw_cell;
  std::optional<bool> ne_cell;
  std::optional<bool> sw_cell;
  std::optional<bool> se_cell;

  bool operator==(const ConditionalFormatStyle&) const = default;
};

struct TableRowFormatting {
  std::optional<TableMeasurement> height;
  std::optional<std::string> height_rule;
  std::optional<bool> header;
  std::optional<bool> cant_split;
  std::optional<std::string> justification;
  std::optional<bool> hidden;
  std::optional<ConditionalFormatStyle> conditional_format;
  std::optional<double> grid_before;
  std::optional<double> grid_after;
  std::optional<TableMeasurement> width_before;
  std::optional<TableMeasurement> width_after;

  bool operator==(const TableRowFormatting&) const = default;
};

struct TableCellFormatting {
  std::optional<TableMeasurement> width;
  // Borders, margins and shading are large and seldom set on a cell, so they are boxed.
  OwnedOptional<Borders> borders;
  OwnedOptional<CellMargins> margins;
  OwnedOptional<ShadingProperties> shading;
  std::optional<std::string> vertical_align;
  std::optional<std::string> text_direction;
  std::optional<double> grid_span;
  std::optional<std::string> v_merge;
  std::optional<bool> fit_text;
  std::optional<bool> no_wrap;
  std::optional<bool> hide_mark;
  std::optional<ConditionalFormatStyle> conditional_format;

  bool operator==(const TableCellFormatting&) const = default;
};

}  // namespace qo::model
