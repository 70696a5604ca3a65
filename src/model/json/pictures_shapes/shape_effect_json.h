#pragma once
// JSON form of shape effects: each effect an object of eight optional fields (or an array of
// eight), a list of them an array.
#include <vector>

#include "common/json/fwd.h"
#include "model/shape_effect.h"

namespace qo::model {

extern const json::Codec<ShapeEffect> kShapeEffectJson;
extern const json::Codec<std::vector<ShapeEffect>> kShapeEffectListJson;

}  // namespace qo::model
