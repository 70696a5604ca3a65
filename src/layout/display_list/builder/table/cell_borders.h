#pragma once
// The lines of a table: one cell edge clipped to the visible band, and the lines that close a
// table where a page cuts it.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "layout/build_input/fragment_in.h"
#include "layout/build_input/table_block_in.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// One cell's place in the table grid. Spans are at least 1; x is from the fragment's left edge.
struct GridSlot {
  std::uint64_t row = 0;
  std::size_t cell = 0;  // index within the row's cells
  std::uint64_t col = 0;
  std::uint64_t col_span = 1;
  std::uint64_t row_span = 1;
  double x = 0;
  double width = 0;
};

// The part of the page [top, bottom] in which a cell is shown.
struct VisibleBand {
  double top = 0;
  double bottom = 0;
};

// Appends the edge from (x1, y1) to (x2, y2) when it draws and lies in the band: vertical edges
// are shortened to it, horizontal ones kept only within it (bounds included).
void cellBorderLine(PrimitiveList& primitives, const VisibleBand& band, const display::TableCellRef& cell,
                    double x1, double y1, double x2, double y2, const build_input::BorderEdgeIn& edge);

enum class CutSide : std::uint8_t { Top, Bottom };

// The cut line of every cell covering `row` on `side`, at `offset` below the fragment's top (a
// bottom line lies inside the fragment); with `only_continuing`, only cells that cross the cut.
void tableCutLines(PrimitiveList& primitives, std::span<const GridSlot> slots,
                   const std::vector<build_input::TableRowIn>& rows, const build_input::TableFragmentIn& fragment,
                   std::string_view table_key, std::uint64_t row, CutSide side, double offset, bool only_continuing);

// "{key}-r{row}-c{col}"
std::string tableCellId(std::string_view table_key, std::uint64_t row, std::uint64_t col);

}  // namespace qo::display_builder
