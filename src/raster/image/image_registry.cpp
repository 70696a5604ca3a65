/*
 * Builds scoped keys and stores picture bytes under them, so one relationship id can name
 * different pictures in the body, a header and a note area.
 */
#include "raster/image/image_registry.h"

namespace qo::raster {

std::string image_registry_key(const ImageScope& scope, std::string_view relationship_id) {
  std::string key;
  switch (scope.kind) {
    case ImageScope::Kind::Body: break;
    case ImageScope::Kind::HeaderFooter: key = "hf:" + scope.relationship_id; break;
    case ImageScope::Kind::NoteArea: key = scope.endnote ? "endnotes" : "footnotes"; break;
  }
  // Added for the body too, whose key is then just the separator and the id.
  key += '\x1f';
  key += relationship_id;
  return key;
}

void ImageRegistry::insert_or_replace(std::string key, std::vector<std::uint8_t> bytes) {
  images_.insert_or_assign(std::move(key), std::move(bytes));
}

const std::vector<std::uint8_t>* ImageRegistry::find(std::string_view key) const {
  const auto it = images_.find(key);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace qo::raster
