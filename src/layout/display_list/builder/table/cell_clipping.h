#pragma once
// Tidying what a cell's content appended: primitives wholly outside the visible band are
// dropped, repeated copies lose their document positions, the rest take the cell's reference;
// and the turn of a cell's content into a cell whose text runs vertically.
#include <cstddef>
#include <optional>

#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct VerticalExtent {
  double top = 0;
  double bottom = 0;
};

// Text counts 16 above and 4 below its baseline whatever its size.
VerticalExtent primitiveVerticalExtent(const display::Primitive& primitive);

// From `start` to the end of the list: removes primitives wholly above or below [band_top,
// band_bottom] (touching counts as inside); on the others, except lines, clears document positions
// when `own_row` is false and replaces `cell` with `cell_ref` when given.
void clipCellPrimitives(PrimitiveList& primitives, std::size_t start, double band_top, double band_bottom,
                        bool own_row, const std::optional<display::TableCellRef>& cell_ref);

// A cell's box on the page, with the angle its content is turned by (-90 or 90).
struct TurnedCell {
  double angle = 0;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Turns a box of the cell's local frame: its centre lands in the cell, width and height swap.
void rotateCellPrimitiveBox(const TurnedCell& cell, display::DisplayNumber& x, display::DisplayNumber& y,
                            display::DisplayNumber& w, display::DisplayNumber& h);

// Moves every primitive from `start` on out of the cell's local frame into the turned cell.
void turnCellContent(PrimitiveList& primitives, std::size_t start, const TurnedCell& cell);

// The pixel size of a CSS font text: its first token ending in "px" whose rest is a number.
std::optional<double> fontPixelSize(std::string_view font);

}  // namespace qo::display_builder
