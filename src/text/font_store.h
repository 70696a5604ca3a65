#pragma once
// The store of registered font faces: character-to-face resolution through font chains, shaping
// with a cache, and glyph outlines. A store is used by one thread at a time; its caches change
// behind const operations without locking.
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/font_face.h"
#include "text/font_store_error.h"
#include "text/outline_command.h"
#include "text/shaping.h"

namespace qo::text {

struct ShapeKey;
class ShapeCache;

class FontStore {
 public:
  static constexpr std::size_t kMaxCachedTextBytes = 65536;
  static constexpr std::size_t kMaxCachedFeatures = 64;
  static constexpr std::size_t kMaxCachedGlyphs = 65536;
  static constexpr std::size_t kMaxLanguageBytes = 128;

  // An empty store numbered from the process-wide store counter.
  FontStore();
  FontStore(const FontStore&) = delete;
  FontStore& operator=(const FontStore&) = delete;
  ~FontStore();

  // Adds a face read from a private copy of `bytes`; on failure the store is unchanged.
  std::expected<FontId, FontStoreError> register_face(std::span<const std::uint8_t> bytes);

  std::uint64_t id() const { return id_; }
  std::size_t face_count() const { return faces_.size(); }
  // The face behind an id, or null when the id is unknown.
  const FontFace* face(FontId font) const;

  std::expected<std::uint16_t, FontStoreError> units_per_em(FontId font) const;

  // The first id of `chain` whose face maps `ch` to a glyph other than 0; unknown ids are skipped.
  std::optional<FontId> resolve_char_face(std::span<const FontId> chain, char32_t ch) const;

  // Positioned glyphs of `text` in `font`, scaled to `size`; right-to-left results come out in
  // visual order.
  std::expected<std::vector<ShapedGlyph>, FontStoreError> shape(
      FontId font, std::string_view text, float size, std::span<const FontFeature> features,
      TextDirection direction, std::optional<std::string_view> language) const;

  // Keeps a result for later requests with an equal key, within the caching limits.
  void cache_shaped(ShapeKey key, const std::vector<ShapedGlyph>& glyphs) const;

  // The unhinted outline of one glyph at the default instance, in font units.
  std::expected<std::vector<OutlineCommand>, FontStoreError> glyph_outline(
      FontId font, std::uint16_t glyph) const;

  // Read by tests: calls into the shaper, the language last handed to it, the cache generations.
  std::uint64_t shaper_calls() const { return shaper_calls_; }
  const std::optional<std::string>& last_shaper_language() const { return last_language_; }
  std::size_t current_shape_generation_size() const;
  std::size_t previous_shape_generation_size() const;

 private:
  class CacheUse;

  std::optional<std::vector<ShapedGlyph>> cached_shape(const ShapeKey& key) const;
  std::expected<std::vector<ShapedGlyph>, FontStoreError> shape_uncached(
      FontId font, std::string_view text, float size, std::span<const FontFeature> features,
      TextDirection direction, std::optional<std::string_view> language) const;
  bool face_has_glyph(const FontFace& face, char32_t ch) const;

  std::vector<std::unique_ptr<FontFace>> faces_;
  std::uint64_t id_;
  mutable std::unique_ptr<ShapeCache> shape_cache_;  // made on the first shaping
  mutable bool shape_cache_taken_ = false;
  mutable std::uint64_t shaper_calls_ = 0;
  mutable std::optional<std::string> last_language_;
};

// The calling thread's store, made on its first use and dropped when the thread ends. Nothing
// registers faces in it, so every FontId is unknown there.
const FontStore& thread_font_store();

}  // namespace qo::text
