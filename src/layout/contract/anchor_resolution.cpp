/*
 * Computes the top-left corner of an anchored object, one axis at a time. Each axis names a
 * reference interval on the page, found from the page size, margins, column and flow, and an
 * offset or an alignment then places the object in it. A usable simple position skips the axes and
 * gives page coordinates directly. Nothing is clamped, so the result may lie off the page.
 */
#include "layout/contract/anchor_resolution.h"

#include <cmath>
#include <string_view>

namespace qo::layout {

namespace {

struct Interval {
  double start;
  double end;
};

// Inside and outside margins swap with the page's parity: inside is the left margin on an odd page
// and the right one on an even page. A name not listed, "column" among them, gives the current
// column. With a page 816 wide and a right margin of 96, "rightMargin" runs from 720 to 816.
Interval horizontal_reference(std::string_view relative_to, const AnchorContext& c) {
  const double right_margin_start = c.page_width - c.margin_right;
  if (relative_to == "page") return {0, c.page_width};
  if (relative_to == "margin") return {c.margin_left, right_margin_start};
  if (relative_to == "leftMargin") return {0, c.margin_left};
  if (relative_to == "rightMargin") return {right_margin_start, c.page_width};
  if (relative_to == "insideMargin")
    return c.odd_page ? Interval{0, c.margin_left} : Interval{right_margin_start, c.page_width};
  if (relative_to == "outsideMargin")
    return c.odd_page ? Interval{right_margin_start, c.page_width} : Interval{0, c.margin_left};
  return {c.column_x, c.column_x + c.column_width};
}

// A name not listed, "paragraph" among them, gives the rest of the flow from flow_y down.
Interval vertical_reference(std::string_view relative_to, const AnchorContext& c) {
  if (relative_to == "page") return {0, c.page_height};
  if (relative_to == "margin") return {c.margin_top, c.page_height - c.margin_bottom};
  if (relative_to == "topMargin") return {0, c.margin_top};
  if (relative_to == "bottomMargin") return {c.page_height - c.margin_bottom, c.page_height};
  return {c.flow_y, c.flow_y + c.flow_remaining};
}

// A finite number entry of a simple position, else none.
std::optional<double> simple_coordinate(const json::Value& point, std::string_view key) {
  const json::Value* entry = point.find(key);
  if (!entry || !entry->is_number()) return std::nullopt;
  const double value = entry->as_number().as_f64();
  return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

}  // namespace

double resolve_axis_position(const std::optional<AxisPosition>& axis, bool horizontal, double size,
                             const AnchorContext& context) {
  const std::string_view relative_to =
      axis && axis->relative_to ? std::string_view(*axis->relative_to) : std::string_view(horizontal ? "column" : "paragraph");
  const Interval reference =
      horizontal ? horizontal_reference(relative_to, context) : vertical_reference(relative_to, context);
  if (!axis) return reference.start;
  // A finite offset wins over the alignment; a NaN or infinite one is passed over and the
  // alignment decides.
  if (axis->pos_offset && std::isfinite(*axis->pos_offset)) return reference.start + *axis->pos_offset;
  const std::string_view align = axis->align ? std::string_view(*axis->align) : std::string_view();
  // The start that puts the object's far edge on the interval's end: for 96 to 720 and size 200 it
  // is 520, while centring gives 96 + 424 * 0.5 = 308. An object larger than the interval starts
  // before it.
  const double far = reference.end - size;
  if (align == "center") return reference.start + (reference.end - reference.start - size) * 0.5;
  if (align == "right" || align == "bottom") return far;
  if (align == "inside") return context.odd_page ? reference.start : far;
  if (align == "outside") {
    if (!horizontal) return far;
    return context.odd_page ? far : reference.start;
  }
  return reference.start;
}

PagePoint resolve_anchor_position(const std::optional<ImageRunPosition>& position, double width, double height,
                                  const AnchorContext& context) {
  // The same point that two absent axes would give.
  if (!position) return {context.column_x, context.flow_y};
  if (position->use_simple_pos.value_or(false) && position->simple_pos && position->simple_pos->is_object()) {
    const json::Value& point = *position->simple_pos;
    // Each coordinate falls back alone: an x that is missing, not a number or not finite takes the
    // column's left edge, while a good y is kept.
    return {simple_coordinate(point, "x").value_or(context.column_x),
            simple_coordinate(point, "y").value_or(context.flow_y)};
  }
  return {resolve_axis_position(position->horizontal, true, width, context),
          resolve_axis_position(position->vertical, false, height, context)};
}

}  // namespace qo::layout
