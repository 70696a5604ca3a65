#pragma once
// JSON form of RelativeRect: {"left","top","right","bottom"}, each optional, or an array of four.
#include "common/json/fwd.h"
#include "model/relative_rect.h"

namespace qo::model {

extern const json::Codec<RelativeRect> kRelativeRectJson;

}  // namespace qo::model
