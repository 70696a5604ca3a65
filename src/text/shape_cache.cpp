/*
 * Stores glyph lists under a seeded hash of the key's fields and bounds them by entries, key bytes
 * and glyphs. find_current copies from the newer generation, while take_previous moves a list out
 * of the older one, so that list leaves the cache unless the caller passes it to insert. insert
 * rotates the generations first when the newcomer would not fit.
 */
#include "text/shape_cache.h"

#include <cstring>
#include <random>

namespace qo::text {
namespace {

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  // Compares before adding, because a wrapped sum would look small and pass a limit check.
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::uint64_t saturating_sub(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// Multiply-and-shift mixing of 64-bit words; keyed by the generation's seed.
std::uint64_t mix(std::uint64_t state, std::uint64_t word) {
  const std::uint64_t product = (state ^ word) * 0x9E3779B97F4A7C15ull;
  return product ^ (product >> 29);
}

std::uint64_t mix_bytes(std::uint64_t state, std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    state = mix(state, word);
  }
  // Eleven bytes give one full word and a three-byte tail; the length in the top byte tells a
  // short tail from one that ends in zero bytes.
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  return mix(state, tail ^ (std::uint64_t{bytes.size()} << 56));
}

}  // namespace

std::uint64_t ShapeKey::byte_weight() const {
  return text.size() + (language ? language->size() : 0) + 8 * features.size();
}

std::size_t ShapeKeyHash::operator()(const ShapeKey& key) const {
  std::uint64_t state = mix(seed, (std::uint64_t{key.font} << 32) | key.size_bits);
  state = mix_bytes(state, key.text);
  for (const FontFeature& feature : key.features) {
    std::uint32_t tag;
    std::memcpy(&tag, feature.tag.data(), 4);
    state = mix(state, (std::uint64_t{tag} << 32) | feature.value);
  }
  state = mix(state, key.direction);
  // Absent and empty languages are unequal keys, so they mix different words: all ones and zero.
  state = key.language ? mix_bytes(state, *key.language) : mix(state, ~0ull);
  return mix(state, finish);
}

void ShapeCache::Generation::subtract(const ShapeKey& key, std::size_t glyph_count) {
  key_bytes = saturating_sub(key_bytes, key.byte_weight());
  glyphs = saturating_sub(glyphs, glyph_count);
}

ShapeCache::Generation ShapeCache::fresh_generation() {
  std::random_device random;
  const auto draw = [&random] { return (std::uint64_t{random()} << 32) | random(); };
  return Generation(ShapeKeyHash{draw(), draw()});
}

ShapeCache::ShapeCache() : current_(fresh_generation()), previous_(fresh_generation()) {}

std::optional<std::vector<ShapedGlyph>> ShapeCache::find_current(const ShapeKey& key) const {
  const auto found = current_.entries.find(key);
  if (found == current_.entries.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<ShapedGlyph>> ShapeCache::take_previous(const ShapeKey& key) {
  auto node = previous_.entries.extract(key);
  if (node.empty()) return std::nullopt;
  previous_.subtract(node.key(), node.mapped().size());
  return std::move(node.mapped());
}

bool ShapeCache::must_rotate(const ShapeKey& key, std::size_t glyph_count) const {
  // The new entry is not counted yet, hence >=: with 4095 entries it still fits, with 4096 it
  // rotates.
  return current_.entries.size() >= kMaxEntries ||
         saturating_add(current_.key_bytes, key.byte_weight()) > kMaxKeyBytes ||
         saturating_add(current_.glyphs, glyph_count) > kMaxGlyphs;
}

void ShapeCache::insert(ShapeKey key, std::vector<ShapedGlyph> glyphs) {
  if (must_rotate(key, glyphs.size())) {
    // The move leaves the old counters behind in current_, so the next line must replace it whole.
    previous_ = std::move(current_);
    current_ = fresh_generation();
  }
  // emplace would keep an existing entry, so an old list for this key is taken out and uncounted
  // first.
  if (auto node = current_.entries.extract(key); !node.empty()) {
    current_.subtract(node.key(), node.mapped().size());
  }
  // Both weights are read before key and glyphs are moved away below.
  current_.key_bytes = saturating_add(current_.key_bytes, key.byte_weight());
  current_.glyphs = saturating_add(current_.glyphs, glyphs.size());
  current_.entries.emplace(std::move(key), std::move(glyphs));
}

}  // namespace qo::text
