#include "model/json/shared_text_json.h"

#include "model/json/codec_helpers.h"

namespace qo::model {

constinit const json::Codec<Shared<std::string>> kSharedTextJson =
    codecs::shared_codec(json::kString, "a string");

}  // namespace qo::model
