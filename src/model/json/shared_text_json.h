#pragma once
// JSON form of a text held through a shared handle (large payloads such as an image's data URL,
// which every reference to the image shares): a plain JSON string.
#include <string>

#include "common/json/fwd.h"
#include "model/shared_handle.h"

namespace qo::model {

extern const json::Codec<Shared<std::string>> kSharedTextJson;

}  // namespace qo::model
