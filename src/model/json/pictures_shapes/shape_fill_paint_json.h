#pragma once
// JSON form of the full fill paint with its stops, picture tile and rectangles. No key is
// required; each record also reads from an array holding every field in declaration order.
#include "common/json/fwd.h"
#include "model/shape_fill_paint.h"

namespace qo::model {

extern const json::Codec<ShapeFillPaint> kShapeFillPaintJson;

}  // namespace qo::model
