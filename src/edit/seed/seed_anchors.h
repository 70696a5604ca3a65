#pragma once
// The positions recorded while seeding (raw markers, breaks, emitted break embeds) as sticky
// positions of the written editing document, indexed by story.
#include "edit/core/editing_doc.h"
#include "edit/seed/seeder.h"

namespace qo::seed {

// Resolves every marker and break position inside one read transaction; a position at or past
// its story's end, or in a story that was never written, gets none. Rebuilds story_positions and
// placed_breaks.
void resolve_seed_anchors(SeedTables& tables, const edit::EditingDoc& document);

}  // namespace qo::seed
