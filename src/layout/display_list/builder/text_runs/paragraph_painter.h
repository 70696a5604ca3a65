#pragma once
// A placed paragraph fragment painted line by line: change bar, shading and borders, then each
// line placed (indents, offsets, alignment, justification) with its list marker and its
// segments in visual order, the caret anchor of empty lines, the mark of a revised paragraph
// end, and the fragment's identity stamped on everything it drew.
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

void paintParagraphFragment(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                            const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn& measure,
                            const PageContext& context, double x, double y,
                            const build_input::ParaBordersIn* previous_borders,
                            const build_input::ParaBordersIn* next_borders, bool stamp_line_range);

}  // namespace qo::display_builder
