#pragma once
// The measures of blocks as the layout used them: paragraph lines with their typeset pieces,
// table rows and cells (holding the measures of the cells' blocks), and boxes.
#include <cstdint>
#include <optional>
#include <vector>

#include "layout/build_input/block_in_fwd.h"
#include "layout/contract/typeset_row.h"

namespace qo::build_input {

// The typeset pieces of a line are the layout measures' own records.
using TypesetRunAdvanceIn = layout::TypesetRunAdvance;
using TypesetClusterAdvanceIn = layout::TypesetClusterAdvance;
using TypesetBidiSliceIn = layout::TypesetBidiSlice;

// One typeset line: the runs from `head_run` to `tail_run` (both included), offsets in UTF-16
// code units. No relation between the fields is checked.
struct LineIn {
  std::uint64_t head_run = 0;
  std::uint64_t head_char = 0;
  std::uint64_t tail_run = 0;
  std::uint64_t tail_char = 0;  // exclusive
  double width = 0;
  double ascent = 0;
  double line_height = 0;
  bool synthetic_fallback = false;
  std::optional<double> left_offset;
  std::optional<double> right_offset;
  std::optional<double> float_skip_before;
  std::vector<TypesetRunAdvanceIn> run_advances;
  std::vector<TypesetClusterAdvanceIn> cluster_advances;
  std::vector<TypesetBidiSliceIn> bidi_slices;
};

struct ParagraphExtentIn {
  std::vector<LineIn> lines;
  double total_height = 0;
};

struct TableCellExtentIn {
  std::vector<MeasureIn> blocks;  // the measures of the cell's blocks, nested tables included
  double width = 0;
  double height = 0;
};

struct TableRowExtentIn {
  std::vector<TableCellExtentIn> cells;
  double height = 0;
};

struct TableExtentIn {
  std::vector<TableRowExtentIn> rows;
  std::vector<double> column_widths;
  double total_width = 0;
  double total_height = 0;
};

struct TextBoxExtentIn {
  double width = 0;
  double height = 0;
  std::vector<ParagraphExtentIn> inner_measures;
};

// The box of a shape or a chart.
struct BoxExtentIn {
  double width = 0;
  double height = 0;
};

struct ImageExtentIn {
  double width = 0;
  double height = 0;
};

}  // namespace qo::build_input
