#pragma once
// The document's registered fonts as the rasterizer reads them: the font store and the chain
// table from font chain key to the faces registered under it, in registration order.
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/font_store.h"

namespace qo::raster {

using FontChain = std::vector<text::FontId>;

class FontRegistry {
 public:
  text::FontStore& store() { return store_; }
  const text::FontStore& store() const { return store_; }

  // Adds the face to the store and appends it to the chain of `font_chain_key(family, bold,
  // italic)`; the family is used as given (callers trim it). On failure nothing changes.
  std::expected<text::FontId, text::FontStoreError> register_face(std::string_view family, bool bold, bool italic,
                                                                   std::span<const std::uint8_t> bytes);
  // Appends an already stored face to the chain under `key`, creating the chain when new.
  void append_to_chain(const std::string& key, text::FontId font);

  // The chain under `key`, or null when no face was registered under it.
  const FontChain* chain(std::string_view key) const;
  // The chain under `key` when it holds a face; for a family with no registered face, the chain
  // of the first face registered with the key's bold and italic flags, else of the first face
  // registered at all. Null only when no face is registered.
  const FontChain* chain_or_fallback(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  text::FontStore store_;
  std::unordered_map<std::string, FontChain, KeyHash, std::equal_to<>> chains_;
  // The chain key of each face registered through `register_face`, in registration order.
  struct RegisteredFace {
    std::string key;
    bool bold = false;
    bool italic = false;
  };
  std::vector<RegisteredFace> faces_;
};

// The registry of a page rendered without fonts: every chain is missing.
const FontRegistry& empty_font_registry();

}  // namespace qo::raster
