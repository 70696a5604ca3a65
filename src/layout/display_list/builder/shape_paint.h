#pragma once
// DrawingML shapes painted at a box on the page: the shape primitive with its path scaled into
// the box, its text body, and its group children, all stamped with the block's content controls.
#include <optional>
#include <vector>

#include "common/json/value.h"
#include "layout/build_input/drawing_block_in.h"
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/page_in.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

// Appends the shape, its text body and its children, in that order.
void paintShape(Primitives& primitives, const build_input::ShapeFragmentIn& fragment,
                const build_input::ShapeBlockIn& block, const PageContext& context);

// An anchored shape whose box is not known yet (header and footer objects): its position is
// resolved against `page` with the flow standing at `origin_y`, then it is painted there.
void placeShapeAt(Primitives& primitives, const build_input::ShapeBlockIn& block, double width, double height,
                  const PageContext& context, const build_input::PageIn& page, double origin_y);

}  // namespace qo::display_builder
