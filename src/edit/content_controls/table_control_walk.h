#pragma once
// The walk of a table's cells together with the package's content controls around its rows and
// cells: each such control is collected before the controls inside the cells it wraps, passes
// its lock to them, and takes as its value the text of its cells, cells joined with tabs and
// rows with line feeds, as a row's and a table's text join them.
#include <cstdint>
#include <string>

#include "edit/content_controls/control_walk_context.h"

namespace qo::controls {

// Walks the cells of table `table_key` of `story` with the controls around its rows and cells,
// adding what the cells hold to `walked`; does nothing when the package has no such control in
// that table. Cells walked here are skipped by a later walk of the same cell stories.
WalkStatus walk_table_controls(ControlWalkContext& context, const std::string& story, const std::string& table_key,
                               std::uint8_t category, bool listable, const ControlAncestors& ancestors,
                               std::uint32_t depth, StoryWalk& walked);

}  // namespace qo::controls
