#pragma once
// JSON form of a text held through a shared handle (large payloads such as an image's data URL,
// which every reference to the image shares): a plain JSON string.
#include <string>

#include "common/json/fwd.h"
#include "model/shared_handle.h"
#include "model/shared_text_tail.h"

namespace qo::model {

extern const json::Codec<Shared<std::string>> kSharedTextJson;
// The tail of a shared text, likewise a plain JSON string; read, it holds the string whole.
extern const json::Codec<SharedTextTail> kSharedTextTailJson;

}  // namespace qo::model
