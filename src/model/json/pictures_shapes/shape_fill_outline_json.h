#pragma once
// JSON form of the simple transform, fill and outline of pictures and shapes, with their
// gradients and arrowheads. A line end always writes its width and length, as null when absent.
#include "common/json/fwd.h"
#include "model/shape_fill_outline.h"

namespace qo::model {

extern const json::Codec<Transform2D> kTransform2DJson;
extern const json::Codec<ShapeFill> kShapeFillJson;
extern const json::Codec<GradientFill> kGradientFillJson;
extern const json::Codec<ShapeOutline> kShapeOutlineJson;
extern const json::Codec<LineEnd> kLineEndJson;

}  // namespace qo::model
