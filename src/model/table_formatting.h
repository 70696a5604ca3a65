#pragma once
// Table-level formatting (w:tblPr) with its look flags and floating position.
#include <optional>
#include <string>

#include "model/borders.h"
#include "model/shading.h"
#include "model/shared_handle.h"
#include "model/table_measurement.h"

namespace qo::model {

// Which conditional formats of the table style apply. Field order differs from
// ConditionalFormatStyle on purpose: each record keeps its own order.
struct TableLook {
  std::optional<bool> first_column;
  std::optional<bool> first_row;
  std::optional<bool> last_column;
  std::optional<bool> last_row;
  std::optional<bool> no_h_band;
  std::optional<bool> no_v_band;
  std::optional<std::string> value;  // the w:val hexadecimal mask as text

  bool operator==(const TableLook&) const = default;
};

// Position of a floating table (w:tblpPr); offsets and distances in twips.
struct FloatingTableProperties {
  std::optional<std::string> horz_anchor;
  std::optional<std::string> vert_anchor;
  std::optional<double> tblp_x;
  std::optional<std::string> tblp_x_spec;
  std::optional<double> tblp_y;
  std::optional<std::string> tblp_y_spec;
  std::optional<double> top_from_text;
  std::optional<double> bottom_from_text;
  std::optional<double> left_from_text;
  std::optional<double> right_from_text;

  bool operator==(const FloatingTableProperties&) const = default;
};

struct TableFormatting {
  std::optional<TableMeasurement> width;
  std::optional<std::string> justification;
  std::optional<TableMeasurement> cell_spacing;
  std::optional<TableMeasurement> indent;
  // The large members (borders, margins, shading, floating position) are boxed.
  OwnedOptional<Borders> borders;
  OwnedOptional<CellMargins> cell_margins;
  std::optional<std::string> layout;
  std::optional<std::string> style_id;
  std::optional<TableLook> look;
  OwnedOptional<ShadingProperties> shading;
  std::optional<std::string> overlap;
  OwnedOptional<FloatingTableProperties> floating;
  std::optional<bool> bidi;
  std::optional<double> style_row_band_size;
  std::optional<double> style_col_band_size;

  bool operator==(const TableFormatting&) const = default;
};

}  // namespace qo::model
