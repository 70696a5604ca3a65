#pragma once
// Border lines: document style names mapped to the fifteen display styles, the dash array of a
// style at a width, the test for an edge that draws nothing, one line per edge, and the border
// box of a paragraph fragment merged with neighbours of equal borders.
#include <optional>
#include <string>
#include <vector>

#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// Compared byte for byte; absent, "single" and every unknown name (also "none" and "nil") are
// solid.
display::BorderLineStyle borderStyleFromName(const std::optional<std::string>& name);

// Dotted, dashed, dash-dot and dash-dot-dot strokes as drawn and skipped lengths, for a width
// raised to at least 1; none for every other style.
std::optional<std::vector<display::DisplayNumber>> borderDashPattern(display::BorderLineStyle style, double width);

// False for style "none" or "nil" and for a width of exactly 0.
bool isBorderEdgeDrawn(const build_input::BorderEdgeIn& edge);

// One border line; `width` and `color` are already defaulted by the caller. A colour written
// as documents write it ("auto", bare digits, highlight names) is resolved; one the display
// list cannot read draws black.
display::LinePrimitive borderLinePrimitive(double x1, double y1, double x2, double y2,
                                           const std::optional<std::string>& style, double width, std::string color,
                                           display::LineRole role, display::BorderOwner owner,
                                           display::Metadata metadata = {});

// Appends the paragraph border line of `edge` when it draws.
void paragraphBorderLine(PrimitiveList& primitives, double x1, double y1, double x2, double y2,
                         const build_input::BorderEdgeIn& edge);

// The fragment's box at (x, y, width, height).
struct ParagraphBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Top (or between, after a paragraph of equal borders), bottom (unless the next paragraph has
// equal borders), left, right and bar lines of a paragraph fragment, in that order.
void paintParagraphBorders(PrimitiveList& primitives, const build_input::ParaAttrsIn& attrs, const ParagraphBox& box,
                           bool right_to_left, const build_input::ParaBordersIn* previous,
                           const build_input::ParaBordersIn* next);

}  // namespace qo::display_builder
