#pragma once
// The stroke layer: stroke records, named dash styles, solid segments, the fifteen border line
// styles, page border sides, and the work charge of dashes and waves.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "layout/display_list/border_line_style.h"
#include "layout/display_list/page_border.h"
#include "raster/backend/canvas.h"
#include "raster/context.h"

namespace qo::raster {

struct Segment {
  float x1, y1, x2, y2;
};

std::expected<Stroke, RasterError> build_stroke(float width, std::optional<std::vector<float>> dash, float miter_limit,
                                                LineCap cap, LineJoin join);
std::expected<std::optional<std::vector<float>>, RasterError> dash_pattern_for_style(
    std::optional<std::string_view> name, float width);

float path_length(const Path& path);
std::uint64_t estimate_dash_segments(float length, std::span<const float> dash);
// 40 units per segment.
RasterResult charge_render_work(std::uint64_t segments, RenderBudget& budget);

struct StrokeTarget {
  Pixmap& canvas;
  const Transform& transform;
  const Mask* mask;
  float opacity;
  RenderBudget& budget;
};

RasterResult stroke_line(const StrokeTarget& target, Segment segment, float width, std::string_view color,
                         const std::optional<std::vector<float>>& dash);
RasterResult draw_border_line(const StrokeTarget& target, Segment segment, float width, std::string_view color,
                              display::BorderLineStyle style, std::optional<std::string_view> secondary_color,
                              const std::optional<std::vector<float>>& custom_dash);
RasterResult draw_page_border_side(Pixmap& canvas, Segment segment, const display::PageBorderSide& side,
                                   RenderBudget& budget);

// The dash a single-line style draws with at width `c` (none for solid).
std::optional<std::vector<float>> border_line_dash(display::BorderLineStyle style, float c);
struct OffsetLine {
  float offset, width;
  bool operator==(const OffsetLine&) const = default;
};
// The parallel lines of a compound style, in drawing order, offsets along the normal.
std::vector<OffsetLine> compound_lines(display::BorderLineStyle style, float c);
// The first and second half-line colours of a shaded style, before the opacity.
std::pair<RasterColor, RasterColor> shaded_colors(display::BorderLineStyle style, RasterColor base,
                                                  std::optional<RasterColor> secondary);

// Turns a backend refusal into the page's work budget message.
RasterResult drawn(DrawStatus status, const RenderBudget& budget);

}  // namespace qo::raster
