#pragma once
// A table of the layout flow: rows of cells, each cell a list of blocks of any kind, so tables
// nest through their cells.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/input/block_id.h"
#include "layout/input/box_records.h"
#include "layout/input/layout_block_fwd.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

struct TableCell {
  std::optional<std::string> text_direction;
  BlockId id;
  std::vector<LayoutBlock> blocks;
  std::optional<double> col_span;  // a number: fractions are kept
  std::optional<double> row_span;
  std::optional<double> width;
  std::optional<double> width_value;
  std::optional<std::string> width_type;
  std::optional<PreferredWidth> preferred_width;
  std::optional<std::uint64_t> grid_start;
  std::optional<double> min_content_width;
  std::optional<double> max_content_width;
  std::optional<std::string> vertical_align;  // "center" and "bottom" move the content down
  std::optional<std::string> background;
  std::optional<CellBorders> borders;
  std::optional<BoxEdges> padding;
  std::optional<bool> no_wrap;
  std::optional<json::Value> tracked_marker;  // carried through unread

  bool operator==(const TableCell&) const;
};

struct TableRow {
  BlockId id;
  std::vector<TableCell> cells;
  std::optional<double> height;
  std::optional<std::string> height_rule;  // "exact" fixes the height
  std::optional<bool> is_header;
  std::optional<bool> cant_split;
  std::optional<std::uint64_t> grid_before;
  std::optional<std::uint64_t> grid_after;
  std::optional<PreferredWidth> width_before;
  std::optional<PreferredWidth> width_after;
  std::optional<json::Value> tracked_ins;  // carried through unread
  std::optional<json::Value> tracked_del;

  bool operator==(const TableRow&) const = default;
};

struct TableBlock {
  std::optional<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::vector<TableRow> rows;
  std::optional<std::vector<double>> column_widths;
  std::optional<std::vector<double>> grid_widths;
  std::optional<double> width;
  std::optional<std::string> width_type;
  std::optional<PreferredWidth> preferred_width;
  std::optional<std::string> layout_mode;
  std::optional<std::string> width_algorithm;
  std::optional<json::Value> style_cascade;  // carried through unread
  std::optional<std::string> background;
  std::optional<std::string> justification;  // "center", "right"; anything else is left
  std::optional<bool> bidi;
  std::optional<double> indent;
  std::optional<FloatingTablePosition> floating;
  std::optional<std::uint8_t> compatibility_mode;
  std::optional<double> cell_margin_left;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const TableBlock&) const = default;
};

}  // namespace qo::layout
