#pragma once
// What the paragraph painter draws in a line besides run text: tab leaders and underlines, the
// list marker, horizontal rules, and inline pictures and shapes.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/json/value.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/display_list/builder/text_runs/line_segment.h"

namespace qo::display_builder {

// The tab stops that can supply a leader, sorted by position (stable), in pixels.
struct LeaderStop {
  double position = 0;
  const std::string* leader = nullptr;
};
std::vector<LeaderStop> leaderStops(const build_input::ParaAttrsIn* attrs);

struct TabPaint {
  double pen = 0;
  double baseline = 0;
  double fragment_x = 0;
  const json::Value* block_id = nullptr;
};

// The tab's leader (measured glyphs or a drawn bar) and its underline.
void paintTabSegment(PrimitiveList& primitives, const LineSegment& segment, const TabPaint& at,
                     std::span<const LeaderStop> stops);

// The list marker of a first line: hanging before the text (after it, right to left).
void paintListMarker(PrimitiveList& primitives, const build_input::ParaAttrsIn& attrs, double pen_start,
                     double content, double baseline, bool right_to_left, double hanging,
                     const json::Value* block_id);

// The visible list marker text, or null.
const std::string* visibleListMarker(const build_input::ParaAttrsIn* attrs);

// A horizontal rule drawn at `pen`: a filled bar without shading, else its outline.
void paintHorizontalRule(PrimitiveList& primitives, const build_input::HorizontalRule& rule, double pen,
                         double baseline, double width, const json::Value* block_id);

struct ImagePaint {
  double pen = 0;
  double line_top = 0;
  double line_height = 0;
  double baseline = 0;
  const json::Value* block_id = nullptr;
};

// An inline picture, or the inline shape it describes; returns how far the pen moves.
double paintInlineImage(PrimitiveList& primitives, const LineSegment& segment, const ImagePaint& at,
                        const PageContext& context);

}  // namespace qo::display_builder
