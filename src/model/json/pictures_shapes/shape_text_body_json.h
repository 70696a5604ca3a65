#pragma once
// JSON form of a shape's text body (its content required, each block kept as an untyped JSON
// value) and of its body properties (margins required).
#include "common/json/fwd.h"
#include "model/shape_text_body.h"

namespace qo::model {

extern const json::Codec<ShapeTextBody> kShapeTextBodyJson;
extern const json::Codec<ShapeTextBodyProperties> kShapeTextBodyPropertiesJson;

}  // namespace qo::model
