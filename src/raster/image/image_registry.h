#pragma once
// The document's registered pictures: bytes under the image registry key, looked up exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "raster/context.h"

namespace qo::raster {

// The scope's prefix, U+001F, then the relationship id: "" for the body, "hf:" and the part's
// relationship id for a header or footer, "footnotes" or "endnotes" for a note area.
std::string image_registry_key(const ImageScope& scope, std::string_view relationship_id);

class ImageRegistry {
 public:
  // Registering an existing key replaces its bytes.
  void insert_or_replace(std::string key, std::vector<std::uint8_t> bytes);
  const std::vector<std::uint8_t>* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  std::size_t size() const { return images_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, std::vector<std::uint8_t>, KeyHash, std::equal_to<>> images_;
};

}  // namespace qo::raster
