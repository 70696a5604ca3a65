#pragma once
// One image part with its bytes as Base64 text. Immutable once read, so copies of a parsed
// document share it by reference. The data URL is held through a shared handle so that every
// picture showing the image holds the same text instead of a copy, and the Base64 text is that
// text's tail, so an image's text is held once.
#include <memory>
#include <optional>
#include <string>

#include "model/shared_handle.h"
#include "model/shared_text_tail.h"

namespace qo::model {

struct MediaEntry {
  std::string path;
  std::optional<std::string> filename;
  std::string mime_type;
  SharedTextTail base64;
  Shared<std::string> data_url;

  friend bool operator==(const MediaEntry&, const MediaEntry&) = default;
};

using SharedMediaEntry = std::shared_ptr<const MediaEntry>;

}  // namespace qo::model
