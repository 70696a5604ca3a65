#pragma once
// Paints a header or footer region from its content variant: the blocks flow from the region's
// top, behind-text objects go first and in-front objects last.
#include "layout/display_list/builder/build_input_wire.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

// Replaces the region's primitives (held in `primitives`) when a content variant with the
// region's rId and kind exists; otherwise leaves them as they are.
void paintHeaderFooterContent(const display::HfRegion& region, Primitives& primitives,
                              const HeadersFootersContentIn& content, const build_input::PageIn& page,
                              const PageContext& context);

}  // namespace qo::display_builder
