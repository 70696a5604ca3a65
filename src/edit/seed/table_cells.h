#pragma once
// One table cell as its blocks and its attribute map: span, row span, width, fill, borders,
// margins, provenance copies and the marker of a tracked cell change.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/any.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/formatting_overlay.h"

namespace qo::seed {

struct CellSeedContext {
  std::optional<double> width_percent;
  std::uint64_t row_span = 1;
  const json::Value* table_borders = nullptr;
  const json::Value* cell_margins = nullptr;
  const json::Value* theme = nullptr;
  bool header_row = false;
  bool first_row = false;
  bool last_row = false;
  bool first_column = false;
  bool last_column = false;
  bool bidi = false;
  // The arena of the document the table is written into: the attributes are then built there.
  crdt::ValueArena* values = nullptr;
};

struct SeededTableCell {
  // The cell's blocks, borrowed from the cell seeded (or empty_cell_blocks), which must outlive it.
  std::span<const json::Value> content;
  OptValue paragraph_formatting;     // set by the row seeding from the table style
  json::Object attributes;
  // The same attributes built in the context's arena, when it gave one and could hold them all;
  // `attributes` is then empty.
  std::optional<crdt::Any> held_attributes;
};

SeededTableCell seed_table_cell_formatting(const json::Value& cell, const CellSeedContext& context);
// One empty paragraph: the blocks of a cell that has none.
std::span<const json::Value> empty_cell_blocks();
// {revisionId, author, date} of a tracked change's info, each null when missing.
json::Object seed_revision_info(const json::Value& info);

}  // namespace qo::seed
