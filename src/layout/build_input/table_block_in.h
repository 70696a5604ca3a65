#pragma once
// A table as the display-list builder reads it: rows of cells, each cell holding blocks of any
// kind (nested tables included), with the cell borders, padding and tracked-change markers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/build_input/block_in_fwd.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/sdt_group_in.h"

namespace qo::build_input {

// Where a floating table stands and how far text keeps away from it.
struct FloatingTablePosition {
  std::optional<std::string> horz_anchor;
  std::optional<double> tblp_x;
  std::optional<std::string> tblp_x_spec;
  std::optional<std::string> vert_anchor;
  std::optional<double> tblp_y;
  std::optional<std::string> tblp_y_spec;
  std::optional<double> top_from_text;
  std::optional<double> right_from_text;
  std::optional<double> bottom_from_text;
  std::optional<double> left_from_text;
};

struct CellBordersIn {
  std::optional<BorderEdgeIn> top;
  std::optional<BorderEdgeIn> right;
  std::optional<BorderEdgeIn> bottom;
  std::optional<BorderEdgeIn> left;
};

struct CellPaddingIn {
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> left;
};

enum class CellMarkerKind : std::uint8_t { Ins, Del, Merge };

// The tracked change a cell itself belongs to.
struct CellMarkerIn {
  CellMarkerKind kind = CellMarkerKind::Ins;
  RevisionInfoIn info;
};

struct TableCellIn {
  std::optional<std::string> text_direction;
  std::vector<BlockIn> blocks;
  std::optional<std::uint32_t> col_span;  // stored only; the painters bound what they make of it
  std::optional<std::uint32_t> row_span;
  std::optional<std::string> background;
  OwnedBox<CellBordersIn> borders;
  std::optional<CellPaddingIn> padding;
  std::optional<std::string> vertical_align;
  std::optional<bool> no_wrap;
  std::optional<CellMarkerIn> tracked_marker;
};

struct TableRowIn {
  std::vector<TableCellIn> cells;
  std::optional<bool> is_header;
  std::optional<RevisionInfoIn> tracked_ins;
  std::optional<RevisionInfoIn> tracked_del;
};

struct TableBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;  // as the layout input gave it, null included
  std::vector<TableRowIn> rows;
  std::optional<bool> bidi;
  std::optional<std::string> justification;
  std::optional<double> indent;
  std::optional<std::uint8_t> compatibility_mode;
  std::optional<double> cell_margin_left;
  std::optional<std::string> caption;
  std::optional<std::string> description;
  OwnedBox<FloatingTablePosition> floating;
};

}  // namespace qo::build_input
