#pragma once
// One image part with its data as a data URL and as Base64 text. Immutable once read, so copies
// of a parsed document share it by reference. Both texts share the part's bytes, as does every
// picture showing the image, so an image is held once, as its bytes.
#include <memory>
#include <optional>
#include <string>

#include "model/image_data.h"

namespace qo::model {

struct MediaEntry {
  std::string path;
  std::optional<std::string> filename;
  std::string mime_type;
  ImageData base64;
  ImageData data_url;

  friend bool operator==(const MediaEntry&, const MediaEntry&) = default;
};

using SharedMediaEntry = std::shared_ptr<const MediaEntry>;

}  // namespace qo::model
