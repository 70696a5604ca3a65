#pragma once
// A display page's geometry (size, content box, column boxes) and its record, assembled from the
// laid-out page once every page step has filled its lists.
#include <cstddef>
#include <optional>
#include <vector>

#include "layout/build_input/page_in.h"
#include "layout/display_list/display_list.h"

namespace qo::display_builder {

// The page inside its margins, never of negative size.
display::DisplayBounds pageContentBounds(const build_input::PageIn& page);
// At least one box: the content box, or 1 to 45 columns sharing its width.
std::vector<display::DisplayBounds> pageColumnBounds(const build_input::PageIn& page);

// What the page steps painted on one page.
struct PagePaint {
  std::vector<display::Primitive> primitives;
  std::vector<display::PageBorderPrimitive> page_borders;
  std::optional<display::HfRegion> header;
  std::optional<display::HfRegion> footer;
  std::vector<display::NoteRegion> note_areas;
};

// Appends the finished page `index` (its position in the layout) to `pages`.
void assemblePageRecord(const build_input::PageIn& page, std::size_t index, PagePaint&& paint,
                        std::vector<display::DisplayPage>& pages);

}  // namespace qo::display_builder
