/*
 * Keeps registered font faces and answers which of them may draw a family, weight and style. A
 * registration goes to the store first; only on success does the new id join its chain and the key
 * join faces_, the list that fallback searches in registration order. A face added through
 * append_to_chain alone does not enter that list.
 */
#include "raster/text/font_registry.h"

#include "text/font_chain_key.h"

namespace qo::raster {

std::expected<text::FontId, text::FontStoreError> FontRegistry::register_face(std::string_view family, bool bold,
                                                                               bool italic,
                                                                               std::span<const std::uint8_t> bytes) {
  auto font = store_.register_face(bytes);
  if (!font) return font;
  std::string key = text::font_chain_key(family, bold, italic);
  append_to_chain(key, *font);
  faces_.push_back({std::move(key), bold, italic});
  return font;
}

void FontRegistry::append_to_chain(const std::string& key, text::FontId font) { chains_[key].push_back(font); }

const FontChain* FontRegistry::chain(std::string_view key) const {
  const auto found = chains_.find(key);
  return found == chains_.end() ? nullptr : &found->second;
}

const FontChain* FontRegistry::chain_or_fallback(std::string_view key) const {
  if (const FontChain* own = chain(key); own && !own->empty()) return own;
  // The key ends in "|bold|italic", each "true" or "false".
  const bool italic = key.ends_with("|true");
  // For "serif|true|false" italic is false and rest is "serif|true", so bold is true; a key
  // without a bar leaves rest empty and bold false.
  const std::string_view rest = key.substr(0, key.rfind('|') == std::string_view::npos ? 0 : key.rfind('|'));
  const bool bold = rest.ends_with("|true");
  const RegisteredFace* fallback = nullptr;
  for (const RegisteredFace& face : faces_) {
    if (face.bold == bold && face.italic == italic) {
      fallback = &face;
      break;
    }
  }
  if (!fallback && !faces_.empty()) fallback = &faces_.front();
  return fallback ? chain(fallback->key) : nullptr;
}

const FontRegistry& empty_font_registry() {
  static const FontRegistry registry;
  return registry;
}

}  // namespace qo::raster
