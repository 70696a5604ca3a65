#pragma once
// A table of the layout flow: rows of cells, each cell a list of blocks of any kind, so tables
// nest through their cells. The members most tables, rows and cells lack are held in OwnedBoxes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "layout/input/block_id.h"
#include "layout/input/box_records.h"
#include "layout/input/layout_block_fwd.h"
#include "layout/input/sdt_group.h"

namespace qo::layout {

struct TableCell {
  OwnedBox<std::string> text_direction;
  BlockId id;
  std::vector<LayoutBlock> blocks;
  std::optional<double> col_span;  // a number: fractions are kept
  std::optional<double> row_span;
  std::optional<double> width;
  std::optional<double> width_value;
  OwnedBox<std::string> width_type;
  OwnedBox<PreferredWidth> preferred_width;
  std::optional<std::uint64_t> grid_start;
  std::optional<double> min_content_width;
  std::optional<double> max_content_width;
  OwnedBox<std::string> vertical_align;  // "center" and "bottom" move the content down
  OwnedBox<std::string> background;
  OwnedBox<CellBorders> borders;
  OwnedBox<BoxEdges> padding;
  std::optional<bool> no_wrap;
  OwnedBox<json::Value> tracked_marker;  // carried through unread

  bool operator==(const TableCell&) const;
};

struct TableRow {
  BlockId id;
  std::vector<TableCell> cells;
  std::optional<double> height;
  OwnedBox<std::string> height_rule;  // "exact" fixes the height
  std::optional<bool> is_header;
  std::optional<bool> cant_split;
  std::optional<std::uint64_t> grid_before;
  std::optional<std::uint64_t> grid_after;
  OwnedBox<PreferredWidth> width_before;
  OwnedBox<PreferredWidth> width_after;
  OwnedBox<json::Value> tracked_ins;  // carried through unread
  OwnedBox<json::Value> tracked_del;

  bool operator==(const TableRow&) const = default;
};

struct TableBlock {
  OwnedBox<std::vector<SdtGroup>> sdt_groups;
  BlockId id;
  std::vector<TableRow> rows;
  OwnedBox<std::vector<double>> column_widths;
  OwnedBox<std::vector<double>> grid_widths;
  std::optional<double> width;
  OwnedBox<std::string> width_type;
  OwnedBox<PreferredWidth> preferred_width;
  OwnedBox<std::string> layout_mode;
  OwnedBox<std::string> width_algorithm;
  OwnedBox<json::Value> style_cascade;  // carried through unread
  OwnedBox<std::string> background;
  OwnedBox<std::string> justification;  // "center", "right"; anything else is left
  std::optional<bool> bidi;
  std::optional<double> indent;
  OwnedBox<FloatingTablePosition> floating;
  std::optional<std::uint8_t> compatibility_mode;
  std::optional<double> cell_margin_left;
  std::optional<double> pm_start;
  std::optional<double> pm_end;

  bool operator==(const TableBlock&) const = default;
};

}  // namespace qo::layout
