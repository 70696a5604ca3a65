#pragma once
// JSON form of ImageSize: {"width","height"}, both required (null refused), or [width, height].
#include "common/json/fwd.h"
#include "model/drawing/image_size.h"

namespace qo::drawingml {

extern const json::Codec<ImageSize> kImageSizeJson;

}  // namespace qo::drawingml
