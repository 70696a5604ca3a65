#pragma once
// The record that marks primitives belonging to a structural tracked change: an inserted or
// deleted paragraph mark, table, row or cell, or merged cells.
#include <cstdint>
#include <optional>

#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/revision_metadata.h"

namespace qo::display_builder {

// Copies of the info's author and date, its id in decimal (empty when absent), and the place.
display::StructuralRevision structuralRevisionMeta(const build_input::RevisionInfoIn& info,
                                                   display::StructuralRevisionScope scope,
                                                   display::StructuralRevisionKind kind,
                                                   std::optional<std::uint64_t> row_index = std::nullopt,
                                                   std::optional<std::uint64_t> col_index = std::nullopt);

}  // namespace qo::display_builder
