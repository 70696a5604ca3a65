#pragma once
// Paints one placed fragment of a table: its revision bars, every cell shown (repeated header
// rows and merges carried in from an earlier page included), the cut lines where a page splits
// the table, and the table metadata every primitive of it carries.
#include "layout/build_input/fragment_in.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/table_block_in.h"
#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

void paintTableFragment(Primitives& primitives, const build_input::TableFragmentIn& fragment,
                        const build_input::TableBlockIn& block, const build_input::TableExtentIn& measure,
                        const PageContext& context);

}  // namespace qo::display_builder
