#pragma once
// A footnote or endnote (or a note area's separator) painted as a stack of its blocks.
#include <string_view>

#include "layout/build_input/page_in.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

// Stacks the note's blocks from `top` at `x` in `width`, each by the painter of its kind, tags
// every non-line primitive with the note's group id ("<label>-<id>") and gives the height used:
// the note's own height when that is larger.
double paintBlockRegion(Primitives& primitives, const build_input::NoteItemIn& note, std::string_view label, double x,
                        double top, double width, const PageContext& context);

}  // namespace qo::display_builder
