#pragma once
// The text of a run piece as positioned glyphs: the run's font chain cut into stretches one
// face shows, each shaped with the font store and placed glyph by glyph, with the
// justification's extra space per space and the automatic spacing between East Asian text and
// Latin letters or digits.
#include <optional>
#include <vector>

#include "layout/display_list/builder/text_runs/run_paint.h"

namespace qo::display_builder {

// The glyph runs of the piece in the order they are appended, or none when the run has no
// chain, its chain is empty, or shaping fails.
std::optional<std::vector<display::GlyphRunPrimitive>> emitGlyphRuns(const RunPiece& piece,
                                                                     const RunPieceSizes& sizes,
                                                                     const display::PrimitiveMetadata& metadata);

}  // namespace qo::display_builder
