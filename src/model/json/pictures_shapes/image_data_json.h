#pragma once
// JSON form of a picture's data (a data URL, or a media part's Base64 text): a plain JSON
// string, empty when the Emitter leaves payloads out. Read, it holds the string as it is.
#include "common/json/fwd.h"
#include "model/image_data.h"

namespace qo::model {

extern const json::Codec<ImageData> kImageDataJson;

}  // namespace qo::model
