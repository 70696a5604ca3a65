/*
 * Paints a single display primitive onto a target that carries the pixmap, transform, mask and
 * opacity. paint_primitive finds the concrete type and either paints it through a helper here or
 * hands it to the image and shape painters. The helpers turn display numbers into floats and
 * reject bad ones before they draw. Rectangles and solid decorations are filled as paths, while
 * lines and patterned decorations are stroked. Work is charged to the budget in the shared
 * context, and the first error ends the primitive and is returned to the caller.
 */
#include "raster/painters.h"

#include <cmath>

#include "raster/color.h"
#include "raster/text/font_registry.h"

namespace qo::raster {
namespace {

using Coordinates = std::expected<float, RasterError>;

// The box is given in the primitive's coordinates, and the transform is applied by fill_path. The
// opacity must already be part of paint, since target.opacity isn't consulted here.
RasterResult fill_box(const PaintTarget& target, float x, float y, float w, float h, const Paint& paint,
                      RenderBudget& budget) {
  PathBuilder builder;
  builder.move_to({x, y});
  builder.line_to({x + w, y});
  builder.line_to({x + w, y + h});
  builder.line_to({x, y + h});
  builder.close();
  const auto path = std::move(builder).finish();
  if (!path) return {};  // an empty rectangle covers nothing
  return drawn(fill_path(target.pixmap, *path, paint, target.transform, target.mask, budget.paint), budget);
}

// Reads each number in order; the first that is not a raster coordinate is the error.
template <std::size_t N>
RasterResult read_coordinates(const display::DisplayNumber* const (&numbers)[N], float (&out)[N]) {
  // Both arrays share the size N, so a call whose list and output differ in length doesn't
  // compile. On an error, the entries before the bad one have already been written.
  for (std::size_t i = 0; i < N; ++i) {
    auto value = to_raster_coordinate(*numbers[i]);
    if (!value) return std::unexpected(value.error());
    out[i] = *value;
  }
  return {};
}

// Two coordinates that are fine alone can add up to infinity. The extents are then taken in double
// from the rounded edges and must stay below the largest float, so x = 0 with w equal to that
// float is refused although its right edge is finite.
bool rectangle_valid(float x, float y, float w, float h) {
  const float right = x + w, bottom = y + h;
  if (!std::isfinite(right) || !std::isfinite(bottom)) return false;
  constexpr double largest = 3.4028234663852886e38;
  return double(right) - x < largest && double(bottom) - y < largest;
}

RasterResult paint_rect(const PaintTarget& target, const display::RectPrimitive& rect, RasterContext& context) {
  // The size is read and checked before the origin, which decides the error reported when both are
  // bad. A zero width or height passes, since just negative ones are refused.
  float size[2];
  if (auto r = read_coordinates({&rect.w, &rect.h}, size); !r) return r;
  if (size[0] < 0 || size[1] < 0) return std::unexpected(fill_message("{} dimensions must be non-negative", {"rectangle"}));
  float origin[2];
  if (auto r = read_coordinates({&rect.x, &rect.y}, origin); !r) return r;
  if (!rectangle_valid(origin[0], origin[1], size[0], size[1])) return std::unexpected(fill_message("invalid {}", {"rectangle"}));
  auto paint = solid_paint(rect.fill, target.opacity);
  if (!paint) return std::unexpected(paint.error());
  return fill_box(target, origin[0], origin[1], size[0], size[1], *paint, context.budget);
}

// Opacity travels along unapplied, so stroke callers pass the primitive's own colour. Applying it
// to the colour first, as the fill paths do, would count it twice.
StrokeTarget stroke_target(const PaintTarget& target, RasterContext& context) {
  return {target.pixmap, target.transform, target.mask, target.opacity, context.budget};
}

RasterResult paint_line(const PaintTarget& target, const display::LinePrimitive& line, RasterContext& context) {
  float v[5];
  if (auto r = read_coordinates({&line.x1, &line.y1, &line.x2, &line.y2, &line.stroke_width}, v); !r) return r;
  std::optional<std::vector<float>> dash;
  if (line.dash) {
    auto numbers = display_number_array(*line.dash);
    if (!numbers) return std::unexpected(numbers.error());
    dash = std::move(*numbers);
  }
  // The secondary colour is a view into the primitive's string, so the primitive has to stay alive
  // until the line is drawn.
  std::optional<std::string_view> secondary;
  if (line.secondary_color) secondary = *line.secondary_color;
  // A stroke width below half a unit is raised to 0.5, so 0 still gives a visible hairline, and a
  // negative width ends up the same instead of being an error.
  return draw_border_line(stroke_target(target, context), {v[0], v[1], v[2], v[3]}, std::fmax(v[4], 0.5f), line.color,
                          line.border_style.value_or(display::BorderLineStyle::Solid), secondary, dash);
}

RasterResult paint_decoration(const PaintTarget& target, const display::DecorationPrimitive& deco,
                              RasterContext& context) {
  float v[4];
  if (auto r = read_coordinates({&deco.x, &deco.y, &deco.w, &deco.h}, v); !r) return r;
  const float x = v[0], y = v[1], w = v[2], h = v[3];
  if (w < 0 || h < 0) return std::unexpected("decoration dimensions must be non-negative");
  // Stroked decorations are at least one unit thick and run along the middle of the box. With y =
  // 10 and h = 4, the line lies at y = 12 and is 4 thick.
  const float thickness = std::fmax(h, 1.0f);
  const Segment middle{x, y + 0.5f * h, x + w, y + 0.5f * h};
  const auto style = deco.metadata->style;
  // An explicit pattern takes precedence over the dashed and dotted flags. Solid doesn't: it falls
  // through, so a flag can still break up the line.
  if (style && *style != display::BorderLineStyle::Solid) {
    return draw_border_line(stroke_target(target, context), middle, thickness, deco.color, *style, std::nullopt,
                            std::nullopt);
  }
  if (deco.dashed || deco.dotted) {
    // The gap is twice the thickness, rounded to whole units. At thickness 3 a dotted line is 3 on
    // and 6 off, and a dashed one is 6 on and 6 off; dotted wins if both flags are set.
    const float gap = std::fmax(std::round(2 * thickness), 2.0f);
    const float on = deco.dotted ? thickness : gap;
    return stroke_line(stroke_target(target, context), middle, thickness, deco.color, std::vector<float>{on, gap});
  }
  // The solid case fills the box at its own height, without the minimum thickness used for
  // strokes. The edges are checked because finite values can still overflow when added.
  if (!std::isfinite(x + w) || !std::isfinite(y + h)) return std::unexpected("invalid decoration rectangle");
  auto color = color_with_opacity(deco.color, target.opacity);
  if (!color) return std::unexpected(color.error());
  return fill_box(target, x, y, w, h, Paint{*color, std::nullopt}, context.budget);
}

// Shared by text runs and glyph runs, which differ in the final draw call. Without fonts in
// resources an empty registry stands in, and without a shared glyph cache the page's own is used.
template <class TextLike>
RasterResult paint_text_like(const PaintTarget& target, const TextLike& primitive, const RenderResources& resources,
                             RasterContext& context, std::uint64_t crop_mask_bytes) {
  const FontRegistry& fonts = resources.fonts ? *resources.fonts : empty_font_registry();
  GlyphCache& glyphs = resources.glyph_cache ? *resources.glyph_cache : context.page_glyph_cache;
  TextPaintContext text{target.pixmap, fonts,          glyphs,      context.css_fonts, context.budget, target.transform,
                        target.mask,   crop_mask_bytes, target.opacity};
  // The band is built while text still holds the target's mask, and then takes that mask's place.
  // text.mask points into band, so band must stay in scope until drawing is finished.
  auto band = text_paint_clip_mask(text, primitive.paint_clip);
  if (!band) return std::unexpected(band.error());
  if (*band) text.mask = &**band;
  if constexpr (std::is_same_v<TextLike, display::TextRunPrimitive>) {
    return draw_text_primitive(text, primitive);
  } else {
    return draw_glyph_run_primitive(text, primitive);
  }
}

}  // namespace

// Expects a primitive that has passed admit_primitive, with its opacity already worked out in
// target.
RasterResult paint_primitive(const PaintTarget& target, const display::Primitive& primitive,
                             const RenderResources& resources, RasterContext& context, const ImageScope& scope) {
  if (const auto* text = std::get_if<display::TextRunPrimitive>(&primitive)) {
    return paint_text_like(target, *text, resources, context, context.crop_mask_cache.bytes);
  }
  if (const auto* run = std::get_if<display::GlyphRunPrimitive>(&primitive)) {
    return paint_text_like(target, *run, resources, context, context.crop_mask_cache.bytes);
  }
  if (const auto* rect = std::get_if<display::RectPrimitive>(&primitive)) return paint_rect(target, *rect, context);
  if (const auto* line = std::get_if<display::LinePrimitive>(&primitive)) return paint_line(target, *line, context);
  if (const auto* image = std::get_if<display::ImagePrimitive>(&primitive)) {
    if (image->filter) return std::unexpected("unsupported image field: filter");
    // admit_primitive lets effects through on images, so this is where they are turned down.
    // Reporting an error keeps the picture from being drawn without them.
    if (!image->metadata->effects.empty()) return std::unexpected("unsupported image field: effects");
    return paint_image(target, *image, resources, context, scope);
  }
  if (const auto* shape = std::get_if<display::ShapePrimitive>(&primitive)) return paint_shape(target, *shape, context);
  // A decoration is taken to be the one alternative left. A new primitive kind needs its own test
  // above, or std::get would throw here.
  return paint_decoration(target, std::get<display::DecorationPrimitive>(primitive), context);
}

}  // namespace qo::raster
