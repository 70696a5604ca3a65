/*
 * Builds the line primitives for borders and works out where the borders of a paragraph go.
 * borderLinePrimitive is the common step: it turns a style name into a display style, derives the
 * dash lengths from the width and settles the colour. paintParagraphBorders picks the edges by
 * comparing neighbouring paragraphs, places them around the indented box and sends each through
 * paragraphBorderLine, which drops edges that are not to be drawn.
 */
#include "layout/display_list/builder/text_runs/border_lines.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"

namespace qo::display_builder {

namespace {

using display::BorderLineStyle;

struct BorderStyleName {
  std::string_view name;
  BorderLineStyle style;
};

// Several names share one display style, so the gap size in a name such as "dashLargeGap" is lost
// here. Names must match exactly, including case.
constexpr BorderStyleName kBorderStyleNames[] = {
    {"single", BorderLineStyle::Solid},
    {"double", BorderLineStyle::Double},
    {"dotted", BorderLineStyle::Dotted},
    {"dash", BorderLineStyle::Dashed},
    {"dashed", BorderLineStyle::Dashed},
    {"dashLong", BorderLineStyle::Dashed},
    {"dashSmallGap", BorderLineStyle::Dashed},
    {"dashLargeGap", BorderLineStyle::Dashed},
    {"dotDash", BorderLineStyle::DashDot},
    {"dashDot", BorderLineStyle::DashDot},
    {"dotDotDash", BorderLineStyle::DashDotDot},
    {"dashDotDot", BorderLineStyle::DashDotDot},
    {"triple", BorderLineStyle::Triple},
    {"thinThick", BorderLineStyle::ThinThick},
    {"thinThickSmallGap", BorderLineStyle::ThinThick},
    {"thinThickMediumGap", BorderLineStyle::ThinThick},
    {"thinThickLargeGap", BorderLineStyle::ThinThick},
    {"thickThin", BorderLineStyle::ThickThin},
    {"thickThinSmallGap", BorderLineStyle::ThickThin},
    {"thickThinMediumGap", BorderLineStyle::ThickThin},
    {"thickThinLargeGap", BorderLineStyle::ThickThin},
    {"wave", BorderLineStyle::Wave},
    {"doubleWave", BorderLineStyle::DoubleWave},
    {"groove", BorderLineStyle::Groove},
    {"threeDEngrave", BorderLineStyle::Groove},
    {"ridge", BorderLineStyle::Ridge},
    {"threeDEmboss", BorderLineStyle::Ridge},
    {"inset", BorderLineStyle::Inset},
    {"outset", BorderLineStyle::Outset},
};

// A missing, negative or NaN indent counts as 0, so a hanging paragraph does not push its border
// outside the box.
double non_negative_indent(const std::optional<double>& value) {
  return value && *value > 0 ? *value : 0;  // NaN fails the comparison
}

double edge_space(const build_input::BorderEdgeIn* edge) { return edge ? edge->space.value_or(0) : 0; }

}  // namespace

// A missing or unknown name gives a solid line. That includes "none" and "nil", so callers that
// want those to hide an edge must ask isBorderEdgeDrawn first.
BorderLineStyle borderStyleFromName(const std::optional<std::string>& name) {
  if (!name) return BorderLineStyle::Solid;
  for (const BorderStyleName& entry : kBorderStyleNames)
    if (entry.name == *name) return entry.style;
  return BorderLineStyle::Solid;
}

// Dash lengths scale with the line width, taken as at least 1 so that thin lines keep visible
// gaps. A dashed line of width 2 gets 8 on and 4 off; a dotted one of width 0.5 gets 1 and 1.5.
std::optional<std::vector<display::DisplayNumber>> borderDashPattern(BorderLineStyle style, double width) {
  // NaN needs its own test, because std::max with NaN as first argument would return NaN.
  const double w = std::isnan(width) ? 1 : std::max(width, 1.0);
  std::vector<double> lengths;
  switch (style) {
    case BorderLineStyle::Dotted: lengths = {w, 1.5 * w}; break;
    case BorderLineStyle::Dashed: lengths = {4 * w, 2 * w}; break;
    case BorderLineStyle::DashDot: lengths = {4 * w, 1.5 * w, w, 1.5 * w}; break;
    case BorderLineStyle::DashDotDot: lengths = {4 * w, 1.5 * w, w, 1.5 * w, w, 1.5 * w}; break;
    // The remaining styles have no dash pattern; border_style on the line tells them apart.
    default: return std::nullopt;
  }
  std::vector<display::DisplayNumber> dash;
  dash.reserve(lengths.size());
  for (const double length : lengths) dash.push_back(display::round_display_number(length));
  return dash;
}

// A missing style or width still counts as drawn; only "none", "nil" or a width of exactly 0 hides
// the edge.
bool isBorderEdgeDrawn(const build_input::BorderEdgeIn& edge) {
  if (edge.style == "none" || edge.style == "nil") return false;
  return !(edge.width && *edge.width == 0);
}

display::LinePrimitive borderLinePrimitive(double x1, double y1, double x2, double y2,
                                           const std::optional<std::string>& style, double width, std::string color,
                                           display::LineRole role, display::BorderOwner owner,
                                           display::Metadata metadata) {
  const BorderLineStyle display_style = borderStyleFromName(style);
  display::LinePrimitive line;
  line.x1 = display::round_display_number(x1);
  line.y1 = display::round_display_number(y1);
  line.x2 = display::round_display_number(x2);
  line.y2 = display::round_display_number(y2);
  line.stroke_width = display::round_display_number(width);
  // "auto" and colours the display list cannot read draw the default black line.
  std::optional<std::string> readable = display::document_color(color);
  line.color = readable ? *std::move(readable) : std::string("#000000");
  // The dash uses the width as given, before rounding. Its minimum of 1 does not apply to
  // stroke_width, so a line of 0.5 is stroked thinner than its dash unit.
  line.dash = borderDashPattern(display_style, width);
  line.role = role;
  line.border_style = display_style;
  line.border_owner = owner;
  line.metadata = std::move(metadata);
  return line;
}

// An edge that gives no width is drawn 1 wide, and one without a colour is black.
void paragraphBorderLine(PrimitiveList& primitives, double x1, double y1, double x2, double y2,
                         const build_input::BorderEdgeIn& edge) {
  if (!isBorderEdgeDrawn(edge)) return;
  appendCharged(primitives,
                borderLinePrimitive(x1, y1, x2, y2, edge.style, edge.width.value_or(1),
                                    edge.color.value_or("#000000"), display::LineRole::Border,
                                    display::BorderOwner::Paragraph),
                0);
}

void paintParagraphBorders(PrimitiveList& primitives, const build_input::ParaAttrsIn& attrs, const ParagraphBox& box,
                           bool right_to_left, const build_input::ParaBordersIn* previous,
                           const build_input::ParaBordersIn* next) {
  if (!attrs.borders) return;
  const build_input::ParaBordersIn& borders = *attrs.borders;
  // Paragraphs in a row with equal borders are drawn as one block. Between two of them the upper
  // one omits its bottom edge and the lower one draws "between" in place of its top, or nothing if
  // there is none, so the joint never gets two lines.
  const bool same_as_previous = paragraphBordersEqual(previous, &borders);
  const bool same_as_next = paragraphBordersEqual(&borders, next);
  const build_input::BorderEdgeIn* top = same_as_previous ? (borders.between ? &*borders.between : nullptr)
                                                          : (borders.top ? &*borders.top : nullptr);
  const build_input::BorderEdgeIn* bottom = borders.bottom && !same_as_next ? &*borders.bottom : nullptr;
  const build_input::BorderEdgeIn* left = borders.left ? &*borders.left : nullptr;
  const build_input::BorderEdgeIn* right = borders.right ? &*borders.right : nullptr;

  double start = attrs.indent ? non_negative_indent(attrs.indent->left) : 0;
  double end = attrs.indent ? non_negative_indent(attrs.indent->right) : 0;
  // In right-to-left text the two indents change sides: left 20 and right 5 move the box in by 5
  // on the left and 20 on the right.
  if (right_to_left) std::swap(start, end);

  // Spacing pushes each edge outwards from the text. A box at 100 with an indent of 20 and a left
  // space of 4 puts the left line at 116. A hidden edge still adds its space, since only its
  // presence is checked here.
  const double x_left = box.x + start - edge_space(left);
  const double x_right = box.x + box.width - end + edge_space(right);
  // With no top edge the space is 0 and the side lines start at the box itself; the bottom works
  // the same way. This lets the sides of joined paragraphs meet when their boxes touch.
  const double y_top = box.y - edge_space(top);
  const double y_bottom = box.y + box.height + edge_space(bottom);
  if (top) paragraphBorderLine(primitives, x_left, y_top, x_right, y_top, *top);
  if (bottom) paragraphBorderLine(primitives, x_left, y_bottom, x_right, y_bottom, *bottom);
  if (left) paragraphBorderLine(primitives, x_left, y_top, x_left, y_bottom, *left);
  if (right) paragraphBorderLine(primitives, x_right, y_top, x_right, y_bottom, *right);
  // The bar sits 8 left of the box and runs its exact height, whatever the indents and edge
  // spacing are.
  if (borders.bar) paragraphBorderLine(primitives, box.x - 8, box.y, box.x - 8, box.y + box.height, *borders.bar);
}

}  // namespace qo::display_builder
