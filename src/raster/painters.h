#pragma once
// The gate from the page loop to the painters, and the painters of each primitive kind.
#include "layout/display_list/page_border.h"
#include "layout/display_list/primitive.h"
#include "raster/context.h"
#include "raster/strokes.h"

namespace qo::raster {

// Admits, prepares (opacity, clip group) and paints one primitive onto the page.
RasterResult draw_primitive(RasterContext& context, Pixmap& page, const display::Primitive& primitive,
                            const RenderResources& resources, const ImageScope& scope);
// Each present side, top, right, bottom, left, straight onto the page.
RasterResult draw_page_border(Pixmap& page, const display::PageBorderPrimitive& border, RenderBudget& budget);

// The first metadata field the primitive's kind does not take, as its message.
RasterResult admit_primitive(const display::Primitive& primitive);
std::expected<float, RasterError> effective_opacity(const display::Primitive& primitive);

struct PaintTarget {
  Pixmap& pixmap;
  Transform transform;
  const Mask* mask = nullptr;
  float opacity = 1;
};

RasterResult paint_primitive(const PaintTarget& target, const display::Primitive& primitive,
                             const RenderResources& resources, RasterContext& context, const ImageScope& scope);
RasterResult paint_shape(const PaintTarget& target, const display::ShapePrimitive& shape, RasterContext& context);
// Draws a registered or data-URL picture; one that cannot be resolved or decoded is counted
// in `skipped_images` and left undrawn.
RasterResult paint_image(const PaintTarget& target, const display::ImagePrimitive& image,
                         const RenderResources& resources, RasterContext& context, const ImageScope& scope);

// The band mask of a text's "paintClip" (none without one), then the text or glyph run drawn
// through the document's fonts.
std::expected<std::optional<Mask>, RasterError> text_paint_clip_mask(const TextPaintContext& context,
                                                                     const std::optional<display::ClipRect>& band);
RasterResult draw_text_primitive(const TextPaintContext& context, const display::TextRunPrimitive& text);
RasterResult draw_glyph_run_primitive(const TextPaintContext& context, const display::GlyphRunPrimitive& run);

}  // namespace qo::raster
