#pragma once
// The measure the caller computed for one block of the flow, tagged by `kind` like the block.
// Table measures follow the table: rows, cells and, in each cell, one measure per block.
#include <optional>
#include <variant>
#include <vector>

#include "layout/contract/typeset_row.h"

namespace qo::layout {

struct ImageExtent {
  double width = 0;
  double height = 0;

  bool operator==(const ImageExtent&) const = default;
};

struct ChartExtent {
  double width = 0;
  double height = 0;

  bool operator==(const ChartExtent&) const = default;
};

struct ShapeExtent {
  double width = 0;
  double height = 0;
  std::optional<std::vector<ParagraphExtent>> inner_measures;  // the shape's text paragraphs

  bool operator==(const ShapeExtent&) const = default;
};

struct TextBoxExtent {
  double width = 0;
  double height = 0;
  std::vector<ParagraphExtent> inner_measures;

  bool operator==(const TextBoxExtent&) const = default;
};

// Measures without a body: their members other than `kind` are not read.
struct SectionBreakExtent {
  bool operator==(const SectionBreakExtent&) const = default;
};
struct PageBreakExtent {
  bool operator==(const PageBreakExtent&) const = default;
};
struct ColumnBreakExtent {
  bool operator==(const ColumnBreakExtent&) const = default;
};
// Any other kind; pagination refuses it.
struct UnsupportedExtent {
  bool operator==(const UnsupportedExtent&) const = default;
};

struct TableExtent;  // its cells hold measures again

using BlockExtent = std::variant<ParagraphExtent, ImageExtent, ShapeExtent, ChartExtent, TableExtent, TextBoxExtent,
                                 SectionBreakExtent, PageBreakExtent, ColumnBreakExtent, UnsupportedExtent>;

struct TableCellExtent {
  std::vector<BlockExtent> blocks;  // the n-th is the measure of the cell's n-th block
  double width = 0;
  double height = 0;
  std::optional<double> col_span;  // a number: 2.5 stays 2.5
  std::optional<double> row_span;

  bool operator==(const TableCellExtent&) const;
};

struct TableRowExtent {
  std::vector<TableCellExtent> cells;
  double height = 0;

  bool operator==(const TableRowExtent&) const = default;
};

struct TableExtent {
  std::vector<TableRowExtent> rows;
  std::vector<double> column_widths;
  double total_width = 0;
  double total_height = 0;

  bool operator==(const TableExtent&) const = default;
};

}  // namespace qo::layout
