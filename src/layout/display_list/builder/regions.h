#pragma once
// The regions of a page outside its body: the header and footer chosen for the page, and the
// footnote and endnote areas with their separators and notes set in columns.
#include <optional>
#include <vector>

#include "layout/build_input/page_in.h"
#include "layout/display_list/builder/build_input_wire.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/regions.h"

namespace qo::display_builder {

struct PageRegions {
  std::optional<display::HfRegion> header;
  std::optional<display::HfRegion> footer;
};

// None on a parity filler page or without header and footer input.
PageRegions paintHeaderFooterRegions(const BuildInputWire& input, const build_input::PageIn& page,
                                     const PageContext& context, BuildBudget& budget);

// Note areas charge `budget` like every other list of the build.
std::vector<display::NoteRegion> paintNoteAreas(const build_input::PageIn& page, const PageContext& context,
                                                BuildBudget& budget);

}  // namespace qo::display_builder
