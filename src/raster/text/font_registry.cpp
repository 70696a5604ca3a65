#include "raster/text/font_registry.h"

#include "text/font_chain_key.h"

namespace qo::raster {

std::expected<text::FontId, text::FontStoreError> FontRegistry::register_face(std::string_view family, bool bold,
                                                                               bool italic,
                                                                               std::span<const std::uint8_t> bytes) {
  auto font = store_.register_face(bytes);
  if (font) append_to_chain(text::font_chain_key(family, bold, italic), *font);
  return font;
}

void FontRegistry::append_to_chain(const std::string& key, text::FontId font) { chains_[key].push_back(font); }

const FontChain* FontRegistry::chain(std::string_view key) const {
  const auto found = chains_.find(key);
  return found == chains_.end() ? nullptr : &found->second;
}

const FontRegistry& empty_font_registry() {
  static const FontRegistry registry;
  return registry;
}

}  // namespace qo::raster
