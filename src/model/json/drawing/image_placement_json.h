#pragma once
// JSON form of the anchor position, the text wrapping and the rotated bounds of a drawing. Each
// record reads from an object or from an array holding every field in declaration order.
#include "common/json/fwd.h"
#include "model/drawing/image_placement.h"

namespace qo::drawingml {

extern const json::Codec<ImagePosition> kImagePositionJson;
extern const json::Codec<ImageWrap> kImageWrapJson;
extern const json::Codec<ImageRotationBounds> kImageRotationBoundsJson;
// Exposed for tests and for holders that nest one axis alone.
extern const json::Codec<PositionAxis> kPositionAxisJson;

}  // namespace qo::drawingml
