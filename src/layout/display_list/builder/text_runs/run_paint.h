#pragma once
// One piece of a text or field run (one embedding level, placed at an x, a baseline and a
// width) painted as its background marks, its text (glyph runs when the build's fonts allow,
// else one text primitive with a CSS font), and its underline and strike. Every primitive of a
// piece carries a copy of one metadata record built once per piece.
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/json/value.h"
#include "layout/build_input/run_in.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/builder/text_shaping_context.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct RunPiece {
  std::string_view text;
  const build_input::RunFormattingIn* formatting = nullptr;  // never null
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  double x = 0;
  double baseline = 0;  // before the shifts of raised and lowered text
  double width = 0;
  std::optional<double> word_spacing;  // already a display number
  std::uint8_t level = 0;
  bool measured = false;  // level and source range come from the line's measured entries
  std::optional<std::uint64_t> logical_order;
  std::uint64_t source_start = 0;
  std::uint64_t source_end = 0;
  bool clip_to_extent = false;
  double line_top = 0;
  double line_bottom = 0;
  const json::Value* block_id = nullptr;  // a number gives blockId, a text blockKey
  const TextShapingContext* fonts = nullptr;
  bool auto_space_latin = false;
  bool auto_space_digits = false;
  const build_input::FieldRunIn* field = nullptr;
};

// The sizes every primitive of a piece derives from.
struct RunPieceSizes {
  double size = 0;      // the effective font size in pixels
  double baseline = 0;  // the baseline after the shifts of raised and lowered text
};

RunPieceSizes runPieceSizes(const RunPiece& piece);

// The metadata record every primitive of the piece starts from.
display::PrimitiveMetadata runPieceMetadata(const RunPiece& piece);

// Appends the piece's primitives in paint order; appends nothing more once the budget is spent.
void paintRunPiece(PrimitiveList& primitives, const RunPiece& piece);

// Writes the block's identity into the metadata: blockId for a number, blockKey for a text.
void setBlockIdentity(display::PrimitiveMetadata& metadata, const json::Value* block_id);

}  // namespace qo::display_builder
