#pragma once
// Colour strings: "transparent", #rgb, #rgba, #rrggbb, #rrggbbaa, rgb(…) and rgba(…); and the
// opacity rule every painter applies to a parsed colour.
#include <expected>
#include <optional>
#include <string_view>

#include "raster/backend/canvas.h"
#include "raster/numbers.h"

namespace qo::raster {

// "bad color: {}" naming the input for every refusal.
std::expected<RasterColor, RasterError> parse_css_color(std::string_view text);

// Alpha × clamp(opacity, 0, 1), clamped to 0..1, 0 when not finite.
RasterColor apply_opacity(RasterColor color, float opacity);
std::expected<RasterColor, RasterError> color_with_opacity(std::string_view text, float opacity);
std::expected<Paint, RasterError> solid_paint(std::string_view text, float opacity);

}  // namespace qo::raster
