/*
 * Collects the page size, margins and cursor state into an AnchorContext from which
 * resolve_anchor_position works out where an anchored object goes; nothing is placed here.
 */
#include "layout/paginator/paginator.h"

namespace qo::layout {

PagePoint Paginator::anchor_position(const std::optional<ImageRunPosition>& position, double width, double height) {
  const ColumnCursor& cursor = current();
  const LayoutPage& page = pages[cursor.page_index];
  AnchorContext context;
  context.page_width = page.size.w;
  context.page_height = page.size.h;
  context.margin_left = page.margins.left;
  context.margin_right = page.margins.right;
  context.margin_top = page.margins.top;
  context.margin_bottom = page.margins.bottom;
  // Left edge of the cursor's column: with 200 wide columns, a gap of 20 and a left margin of 72,
  // column index 1 starts at 292.
  context.column_x = (column_width + columns.gap) * static_cast<double>(cursor.column_index) + margins.left;
  context.flow_y = cursor.y;
  context.column_width = column_width;
  context.flow_remaining = cursor.bottom - cursor.y;
  context.odd_page = page.number % 2 == 1;
  return resolve_anchor_position(position, width, height, context);
}

}  // namespace qo::layout
