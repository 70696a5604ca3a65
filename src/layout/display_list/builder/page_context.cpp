/*
 * Supplies two things painters share: the page's content box, and the table of functions through
 * which they call one another. Going through the table lets content nest, such as a header
 * painting tables and text boxes, without the painters naming each other directly.
 */
#include "layout/display_list/builder/page_context.h"

#include "layout/display_list/builder/anchored_images.h"
#include "layout/display_list/builder/block_region.h"
#include "layout/display_list/builder/chart_paint.h"
#include "layout/display_list/builder/hf_content.h"
#include "layout/display_list/builder/hf_regions.h"
#include "layout/display_list/builder/table/table_fragment.h"
#include "layout/display_list/builder/text_box_paint.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/paragraph_painter.h"

namespace qo::display_builder {

// The content size is what the margins leave: a page 816 wide with side margins of 96 has 624.
PageFrame pageFrameOf(const build_input::PageIn& page) {
  const auto& m = page.margins;
  return PageFrame{page.size.w, page.size.h, m.left, m.top, page.size.w - m.left - m.right,
                   page.size.h - m.top - m.bottom};
}

const Painters& defaultPainters() {
  // Entries are matched by position, so they must follow the order of the members of Painters. The
  // table is static because each default PageContext keeps a pointer to it.
  static const Painters painters{&paintParagraphFragment,
                                 &paintTableFragment,
                                 &paintImageObject,
                                 &paintTextBox,
                                 &paintChart,
                                 &applyShapeMetadata,
                                 &rotationDegFromTransform,
                                 &selectHfVariant,
                                 &buildHfRegion,
                                 &paintHeaderFooterContent,
                                 &layout::resolve_anchor_position,
                                 &paintBlockRegion};
  return painters;
}

}  // namespace qo::display_builder
