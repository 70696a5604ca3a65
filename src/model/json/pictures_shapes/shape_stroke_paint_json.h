#pragma once
// JSON form of the full stroke paint and its line-end decorations; no key is required and absent
// fields are left out, the ends' width and length included.
#include "common/json/fwd.h"
#include "model/shape_stroke_paint.h"

namespace qo::model {

extern const json::Codec<ShapeStrokePaint> kShapeStrokePaintJson;
extern const json::Codec<StrokeEnd> kStrokeEndJson;

}  // namespace qo::model
