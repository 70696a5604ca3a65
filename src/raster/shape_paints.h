#pragma once
// Fill and outline paints of shapes: the plain "fill" and "stroke" fields and the "fillPaint"
// and "strokePaint" objects.
#include <optional>

#include "layout/display_list/shape_primitive.h"
#include "raster/backend/canvas.h"
#include "raster/context.h"

namespace qo::raster {

struct ShapeOutline {
  Paint paint;
  Stroke stroke;
};

std::expected<std::optional<Paint>, RasterError> build_shape_fill(const display::ShapePrimitive& shape, float opacity);
std::expected<Paint, RasterError> build_fill_paint(const json::Value& fill_paint, const display::ShapePrimitive& shape,
                                                   float opacity);
// Charges the dash work of the outline before returning it.
std::expected<std::optional<ShapeOutline>, RasterError> build_shape_stroke(const display::ShapePrimitive& shape,
                                                                           const Path& path, float opacity,
                                                                           RenderBudget& budget);

}  // namespace qo::raster
