/*
 * Appends table lines as line primitives, either one cell edge cut to the visible band or the
 * lines that close a table at a page cut. Both ways skip edges that do not draw, take width 1 and
 * black where the edge names none, and attach the cell to the line. They differ in role and owner:
 * a cell edge is a table border owned by the cell, a cut line belongs to the fragment.
 */
#include "layout/display_list/builder/table/cell_borders.h"

#include <algorithm>
#include <string>

#include "layout/display_list/builder/text_runs/border_lines.h"

namespace qo::display_builder {

namespace {

constexpr std::string_view kDefaultBorderColor = "#000000";

// The pointer leads into `borders` and lives no longer than it; null means the cell has no edge on
// that side.
const build_input::BorderEdgeIn* cut_edge(const build_input::CellBordersIn& borders, CutSide side) {
  const auto& edge = side == CutSide::Top ? borders.top : borders.bottom;
  return edge ? &*edge : nullptr;
}

}  // namespace

std::string tableCellId(std::string_view table_key, std::uint64_t row, std::uint64_t col) {
  std::string id(table_key);
  id += "-r";
  id += std::to_string(row);
  id += "-c";
  id += std::to_string(col);
  return id;
}

void cellBorderLine(PrimitiveList& primitives, const VisibleBand& band, const display::TableCellRef& cell,
                    double x1, double y1, double x2, double y2, const build_input::BorderEdgeIn& edge) {
  if (!isBorderEdgeDrawn(edge)) return;
  // Differing y values mark a vertical edge, which must run from top to bottom. In a band of 100
  // to 200 an edge from 50 to 150 becomes 100 to 150, while one from 50 to 100 has no length left
  // and is dropped.
  if (y1 != y2) {
    y1 = std::max(y1, band.top);
    y2 = std::min(y2, band.bottom);
    if (y2 - y1 <= 0) return;
  } else if (y1 < band.top || y1 > band.bottom) {
    return;
  }
  display::Metadata metadata;
  metadata.edit().cell = cell;
  primitives.push_back(borderLinePrimitive(x1, y1, x2, y2, edge.style, edge.width.value_or(1),
                                           edge.color.value_or(std::string(kDefaultBorderColor)),
                                           display::LineRole::TableBorder, display::BorderOwner::Cell,
                                           std::move(metadata)));
}

void tableCutLines(PrimitiveList& primitives, std::span<const GridSlot> slots,
                   const std::vector<build_input::TableRowIn>& rows, const build_input::TableFragmentIn& fragment,
                   std::string_view table_key, std::uint64_t row, CutSide side, double offset, bool only_continuing) {
  for (const GridSlot& slot : slots) {
    // The last row covered, so row 2 with a span of 3 gives 4. A span of 0 would wrap around here.
    const std::uint64_t last = slot.row + (slot.row_span - 1);  // spans are at most 2^32
    if (row < slot.row || row > last) continue;
    // For a cell over rows 2 to 4, a top cut at row 3 crosses it but one at row 2 does not, and a
    // bottom cut at row 4 does not either.
    if (only_continuing && (side == CutSide::Top ? !(slot.row < row) : !(row < last))) continue;
    if (slot.row >= rows.size() || slot.cell >= rows[slot.row].cells.size()) continue;
    const auto& borders = rows[slot.row].cells[slot.cell].borders;
    if (!borders) continue;
    const build_input::BorderEdgeIn* edge = cut_edge(*borders, side);
    if (!edge || !isBorderEdgeDrawn(*edge)) continue;
    const double width = edge->width.value_or(1);
    const double x1 = fragment.x + slot.x;
    // A bottom line moves up by its own width: offset 100 and width 2 put it 98 below the
    // fragment's top.
    const double y = fragment.y + offset - (side == CutSide::Bottom ? width : 0);
    display::Metadata metadata;
    auto& cell = metadata.edit().cell.emplace();
    // The reference names the row where the cell starts, not the row being cut.
    cell.row = slot.row;
    cell.col = slot.col;
    cell.row_span = slot.row_span;
    cell.col_span = slot.col_span;
    cell.cell_id = tableCellId(table_key, slot.row, slot.col);
    primitives.push_back(borderLinePrimitive(x1, y, x1 + slot.width, y, edge->style, width,
                                             edge->color.value_or(std::string(kDefaultBorderColor)),
                                             display::LineRole::TableCut, display::BorderOwner::Fragment,
                                             std::move(metadata)));
  }
}

}  // namespace qo::display_builder
