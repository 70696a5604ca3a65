/*
 * Keeps registered faces in a growing vector whose index is the FontId, finds the face of a chain
 * that maps a character, and shapes text through a cache of two generations. A shaping request is
 * looked up by key first; on a miss it goes to shape_uncached, and a successful result within the
 * limits is stored. Character lookups are remembered in each face instead, misses included.
 */
#include "text/font_store.h"

#include <atomic>
#include <bit>

#include "common/internal_fault.h"
#include "text/face_registration.h"
#include "text/shape_cache.h"

namespace qo::text {
namespace {

// Numbers every store of the process, document stores and per-thread stores alike.
std::atomic<std::uint64_t> next_store_id{0};

// The Windows symbol encoding places the single-byte codes at U+F000 to U+F0FF.
constexpr char32_t kSymbolBase = 0xF000;

}  // namespace

// Marks the shaping cache as taken for the length of one step of a call.
class FontStore::CacheUse {
 public:
  // A throw here leaves the flag set, as it should: the destructor does not run for an object
  // whose constructor threw, so the outer user keeps its mark.
  explicit CacheUse(const FontStore& store) : store_(store) {
    if (store_.shape_cache_taken_) throw InternalFault("shaping cache is already in use");
    store_.shape_cache_taken_ = true;
  }
  ~CacheUse() { store_.shape_cache_taken_ = false; }
  CacheUse(const CacheUse&) = delete;
  CacheUse& operator=(const CacheUse&) = delete;

  // Made on the first shaping: its keys are drawn from the system's random source, which a
  // document that is only read never needs.
  ShapeCache& cache() const {
    if (store_.shape_cache_ == nullptr) store_.shape_cache_ = std::make_unique<ShapeCache>();
    return *store_.shape_cache_;
  }

 private:
  const FontStore& store_;
};

FontStore::FontStore()
    : id_(next_store_id.fetch_add(1)) {}

FontStore::~FontStore() = default;

std::expected<FontId, FontStoreError> FontStore::register_face(
    std::span<const std::uint8_t> bytes) {
  auto face = read_face(bytes);
  if (!face) return std::unexpected(std::move(face.error()));
  // Faces are held by pointer, so a FontFace stays at its address when the vector grows.
  faces_.push_back(std::move(*face));
  return static_cast<FontId>(faces_.size() - 1);
}

const FontFace* FontStore::face(FontId font) const {
  return font < faces_.size() ? faces_[font].get() : nullptr;
}

std::expected<std::uint16_t, FontStoreError> FontStore::units_per_em(FontId font) const {
  const FontFace* found = face(font);
  if (!found) return std::unexpected(FontStoreError::unknown_font_id());
  return found->units_per_em;
}

bool FontStore::face_has_glyph(const FontFace& face, char32_t ch) const {
  if (const auto cached = face.character_cache.find(ch); cached != face.character_cache.end()) {
    return cached->second.has_glyph && cached->second.glyph_id != 0;
  }
  ++face.character_map_searches;
  std::uint16_t glyph = map_character(face.data(), face.character_map, ch);
  // A symbol face gets a second try for single-byte codes: 0x41 is looked up again as 0xF041.
  if (glyph == 0 && ch <= 0xFF && face.character_map.symbol) {
    glyph = map_character(face.data(), face.character_map, kSymbolBase + ch);
  }
  // Emptied whole when full; clear() keeps the buckets allocated.
  if (face.character_cache.size() >= FontFace::kCharacterCacheLimit) face.character_cache.clear();
  // Stored under the character asked for, not the shifted one, and also when no glyph was found,
  // so a repeated miss needs no new search.
  face.character_cache.emplace(ch, CachedGlyph{glyph != 0, glyph});
  return glyph != 0;
}

std::optional<FontId> FontStore::resolve_char_face(std::span<const FontId> chain,
                                                  char32_t ch) const {
  for (const FontId font : chain) {
    const FontFace* candidate = face(font);
    if (candidate && face_has_glyph(*candidate, ch)) return font;
  }
  return std::nullopt;
}

std::optional<std::vector<ShapedGlyph>> FontStore::cached_shape(const ShapeKey& key) const {
  const CacheUse use(*this);
  // A result found only in the previous generation is inserted into the current one before it is
  // returned, so that later requests can find it there.
  if (auto hit = use.cache().find_current(key)) return hit;
  auto previous = use.cache().take_previous(key);
  if (!previous) return std::nullopt;
  use.cache().insert(key, *previous);
  return previous;
}

void FontStore::cache_shaped(ShapeKey key, const std::vector<ShapedGlyph>& glyphs) const {
  // An oversized result is dropped before CacheUse is built, so it never creates the cache.
  if (key.text.size() > kMaxCachedTextBytes || key.features.size() > kMaxCachedFeatures ||
      glyphs.size() > kMaxCachedGlyphs) {
    return;
  }
  const CacheUse use(*this);
  // The returned value is ignored; the call matters for the previous generation, before the key
  // enters the current one.
  use.cache().take_previous(key);
  use.cache().insert(std::move(key), glyphs);
}

std::expected<std::vector<ShapedGlyph>, FontStoreError> FontStore::shape(
    FontId font, std::string_view text, float size, std::span<const FontFeature> features,
    TextDirection direction, std::optional<std::string_view> language) const {
  std::optional<ShapeKey> key;
  // A longer text gets no key: it is neither copied nor looked up, and is shaped anew on each
  // request.
  if (text.size() <= kMaxCachedTextBytes) {
    // The size is compared by its bits, so 0.0 and -0.0 are different keys.
    key = ShapeKey{font, std::string(text), std::bit_cast<std::uint32_t>(size),
                   {features.begin(), features.end()}, static_cast<std::uint8_t>(direction),
                   std::nullopt};
    // A language over the limit is left out of the key. shape_uncached ignores it too, so sharing
    // an entry with a request that names no language gives the right glyphs; the two tests must
    // stay in step.
    if (language && language->size() <= kMaxLanguageBytes) key->language = std::string(*language);
    if (auto hit = cached_shape(*key)) return std::move(*hit);
  }
  auto glyphs = shape_uncached(font, text, size, features, direction, language);
  // Errors are not cached, and the key is moved away here, so nothing may use it afterwards.
  if (glyphs && key) cache_shaped(std::move(*key), *glyphs);
  return glyphs;
}

std::size_t FontStore::current_shape_generation_size() const {
  return shape_cache_ == nullptr ? 0 : shape_cache_->current_size();
}

std::size_t FontStore::previous_shape_generation_size() const {
  return shape_cache_ == nullptr ? 0 : shape_cache_->previous_size();
}

const FontStore& thread_font_store() {
  thread_local const FontStore store;
  return store;
}

}  // namespace qo::text
