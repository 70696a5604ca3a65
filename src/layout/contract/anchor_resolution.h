#pragma once
// Where an anchored image, shape, chart or text box stands on its page: its top-left corner from
// its anchored position, its size and its surroundings. The paginator describes the surroundings
// by its current column and flow; the page builder by the region a header, footer or note paints.
#include <optional>
#include <utility>

#include "layout/input/anchor_position.h"

namespace qo::layout {

struct AnchorContext {
  double page_width = 0;
  double page_height = 0;
  double margin_left = 0;
  double margin_right = 0;
  double margin_top = 0;
  double margin_bottom = 0;
  double column_x = 0;        // left edge of the current column or region
  double flow_y = 0;          // next free y of the flow
  double column_width = 0;
  double flow_remaining = 0;  // height left below flow_y
  bool odd_page = true;
};

struct PagePoint {
  double x = 0;
  double y = 0;
};

PagePoint resolve_anchor_position(const std::optional<ImageRunPosition>& position, double width, double height,
                                  const AnchorContext& context);
// One coordinate; `size` is the width on the horizontal axis and the height on the vertical.
double resolve_axis_position(const std::optional<AxisPosition>& axis, bool horizontal, double size,
                             const AnchorContext& context);

}  // namespace qo::layout
