#pragma once
// The shapes a SmartArt diagram is drawn with: text boxes of the fallback drawing, rows of them,
// and the group that holds a diagram's shapes.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/block_content.h"
#include "model/run.h"
#include "model/shape.h"
#include "package/reader/drawing/smart_art/smart_art_points.h"

namespace qo::reader {

// A run holding `text` as its one text item, with `formatting` when given.
model::Run smart_art_run(std::string text, std::optional<model::TextFormatting> formatting);

// A paragraph of the given alignment holding `runs`.
model::BlockContent smart_art_paragraph(std::string_view alignment, std::vector<model::Run> runs);

// An accent-filled box of the preset shape holding `text` centred.
model::Shape build_smart_art_text_shape(std::string text, std::string preset, double x, double y,
                                        double width, double height);

// One box per point, "chevron" or "roundRect", the i-th at x = (gap + width) × (start + i) + gap.
std::vector<model::Shape> build_smart_art_row(std::span<const SmartArtPoint> points,
                                              std::size_t start, bool chevron, double gap,
                                              double width, double y, double height);

// A borderless, unfilled group of the diagram's size holding `shapes`.
model::Shape build_smart_art_group(double width, double height, std::vector<model::Shape> shapes,
                                   std::optional<model::DrawingScene> scene);

}  // namespace qo::reader
