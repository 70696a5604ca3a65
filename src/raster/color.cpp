/*
 * Turns colour text into the float colours and paints the canvas takes, each step building on the
 * one before: parsing, opacity, then the paint. A parse error is handed on unchanged through the
 * later steps.
 */
#include "raster/color.h"

#include <cmath>

#include "layout/display_list/color_text.h"

namespace qo::raster {

std::expected<RasterColor, RasterError> parse_css_color(std::string_view text) {
  const std::optional<display::ColorChannels> c = display::read_color_text(text);
  if (!c) return std::unexpected(fill_message("bad color: {}", {text}));
  return RasterColor{c->r / 255.0f, c->g / 255.0f, c->b / 255.0f, c->a / 255.0f};
}

RasterColor apply_opacity(RasterColor color, float opacity) {
  // fmax returns its other argument when one is NaN, so a NaN opacity counts as 0. Alpha 0.5 at
  // opacity 1.5 stays 0.5.
  const float factor = std::fmin(std::fmax(opacity, 0.0f), 1.0f);
  const float a = std::fmin(std::fmax(color.a * factor, 0.0f), 1.0f);
  color.a = std::isfinite(a) ? a : 0.0f;
  return color;
}

std::expected<RasterColor, RasterError> color_with_opacity(std::string_view text, float opacity) {
  auto color = parse_css_color(text);
  if (!color) return std::unexpected(color.error());
  return apply_opacity(*color, opacity);
}

std::expected<Paint, RasterError> solid_paint(std::string_view text, float opacity) {
  auto color = color_with_opacity(text, opacity);
  if (!color) return std::unexpected(color.error());
  return Paint{*color, std::nullopt};
}

}  // namespace qo::raster
