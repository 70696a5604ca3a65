#pragma once
// JSON form of a picture's padding, crop, effects and hyperlink. Every field is optional; each
// record also reads from an array holding every field in declaration order.
#include "common/json/fwd.h"
#include "model/image_appearance.h"

namespace qo::model {

extern const json::Codec<ImagePadding> kImagePaddingJson;
extern const json::Codec<ImageCrop> kImageCropJson;
extern const json::Codec<ImageEffects> kImageEffectsJson;
extern const json::Codec<ImageHyperlink> kImageHyperlinkJson;

}  // namespace qo::model
