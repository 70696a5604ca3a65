#pragma once
// What one call of the table fragment painter works from: the grid of the whole table, the row
// tops, the header rows and the fragment's band. Built once per call, dropped at its end.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/table_block_in.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/builder/table/cell_borders.h"

namespace qo::display_builder {

// One cell to paint, y relative to the fragment's top.
struct CellPaintEntry {
  std::size_t slot = 0;
  double y = 0;
  double height = 0;
  bool first_row = false;  // the cell's top border is drawn
  bool own_row = true;     // false for a merge carried in from rows before the fragment
};

struct TablePaint {
  TablePaint(PrimitiveList& list, const build_input::TableFragmentIn& shown, const build_input::TableBlockIn& table,
             const build_input::TableExtentIn& measured, const PageContext& page)
      : primitives(list), fragment(shown), block(table), measure(measured), context(page) {}

  PrimitiveList& primitives;
  const build_input::TableFragmentIn& fragment;
  const build_input::TableBlockIn& block;
  const build_input::TableExtentIn& measure;
  const PageContext& context;

  std::string key;
  std::vector<double> row_tops;  // one per measured row, then the rounded total
  std::vector<GridSlot> slots;
  std::vector<std::size_t> row_first_slot;  // per block row, then the slot count
  std::uint64_t header_count = 0;           // H: header rows repeated in this fragment
  std::uint64_t header_total = 0;           // T: rows that are headers, repeated or marked
  double header_height = 0;
  double fragment_height = 0;
  double fragment_bottom = 0;

  double top_of(std::uint64_t row) const { return row < row_tops.size() ? row_tops[row] : 0; }
  std::uint64_t measured_rows() const { return row_tops.size() - 1; }
  // Rows after `row` it takes up to `span` rows, limited to the measured ones.
  double span_height(std::uint64_t row, std::uint64_t span) const;
  double body_top(std::uint64_t row) const {
    return row >= header_count ? fragment.y + header_height : fragment.y;
  }
  bool on_left_edge(const GridSlot& slot) const;
  const build_input::TableCellIn& cell_of(const GridSlot& slot) const { return block.rows[slot.row].cells[slot.cell]; }
};

// Paints one entry completely: background, marker, borders, content, turn and clip group.
void paintTableCell(TablePaint& table, const CellPaintEntry& entry);

// The cell reference its primitives carry.
display::TableCellRef tableCellRef(const TablePaint& table, const CellPaintEntry& entry);

// A + b, held at the largest value instead of wrapping.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b);

// Writes the fragment's block id as `blockId` (a number) or `blockKey` (a string).
void setTableBlockId(display::PrimitiveMetadata& metadata, const json::Value& id);

}  // namespace qo::display_builder
