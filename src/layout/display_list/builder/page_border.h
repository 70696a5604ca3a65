#pragma once
// The page border of the render options, drawn on the pages its `display` word selects.
#include <cstdint>
#include <optional>

#include "layout/build_input/page_borders_in.h"
#include "layout/build_input/page_in.h"
#include "layout/display_list/page_border.h"

namespace qo::display_builder {

// One side as the display list draws it; none for no side or a "none" or "nil" line.
std::optional<display::PageBorderSide> pageBorderCssStyle(const std::optional<build_input::PageBorderSpecIn>& side);

// The border of `page` (whose number is `page_number`), or none when the page shows none.
std::optional<display::PageBorderPrimitive> pageBorderPrimitive(const build_input::PageBordersIn& borders,
                                                                const build_input::PageIn& page,
                                                                std::uint64_t page_number);

}  // namespace qo::display_builder
