/*
 * Packs a tracked change to document structure into the record that display metadata carries,
 * combining the input's author, date and id with the scope, kind and cell position given by the
 * caller.
 */
#include "layout/display_list/builder/text_runs/structural_revision.h"

#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"

namespace qo::display_builder {

display::StructuralRevision structuralRevisionMeta(const build_input::RevisionInfoIn& info,
                                                   display::StructuralRevisionScope scope,
                                                   display::StructuralRevisionKind kind,
                                                   std::optional<std::uint64_t> row_index,
                                                   std::optional<std::uint64_t> col_index) {
  display::StructuralRevision revision;
  revision.scope = scope;
  // The author is always filled, empty when unknown, whereas the date and the row and column
  // indexes stay absent when not given.
  revision.author = info.author.value_or(std::string());
  revision.date = info.date;
  revision.revision_id = revisionIdText(info.revision_id);
  revision.kind = kind;
  revision.row_index = row_index;
  revision.col_index = col_index;
  return revision;
}

}  // namespace qo::display_builder
