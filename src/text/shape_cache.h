#pragma once
// The cache of shaping results: two generations of entries, the older one dropped whole when the
// current one is full, so the cache stays bounded without per-entry bookkeeping.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/shaping.h"

namespace qo::text {

struct ShapeKey {
  FontId font = 0;
  std::string text;
  std::uint32_t size_bits = 0;  // the size compared by its bit pattern
  std::vector<FontFeature> features;
  std::uint8_t direction = 0;  // as the caller passed it
  std::optional<std::string> language;

  bool operator==(const ShapeKey&) const = default;

  // What the key weighs against the generation's byte bound.
  std::uint64_t byte_weight() const;
};

// Hashes keys under random keys drawn once per generation.
struct ShapeKeyHash {
  std::uint64_t seed = 0;
  std::uint64_t finish = 0;

  std::size_t operator()(const ShapeKey& key) const;
};

class ShapeCache {
 public:
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::uint64_t kMaxKeyBytes = 8388608;
  static constexpr std::uint64_t kMaxGlyphs = 1000000;

  ShapeCache();

  // A copy of the current generation's list for the key.
  std::optional<std::vector<ShapedGlyph>> find_current(const ShapeKey& key) const;
  // Removes the key from the previous generation and hands back its list.
  std::optional<std::vector<ShapedGlyph>> take_previous(const ShapeKey& key);
  // Puts an entry into the current generation, rotating first when it is full.
  void insert(ShapeKey key, std::vector<ShapedGlyph> glyphs);

  std::size_t current_size() const { return current_.entries.size(); }
  std::size_t previous_size() const { return previous_.entries.size(); }

 private:
  struct Generation {
    explicit Generation(ShapeKeyHash hash) : entries(0, hash) {}
    std::unordered_map<ShapeKey, std::vector<ShapedGlyph>, ShapeKeyHash> entries;
    std::uint64_t key_bytes = 0;
    std::uint64_t glyphs = 0;

    void subtract(const ShapeKey& key, std::size_t glyph_count);
  };

  static Generation fresh_generation();
  bool must_rotate(const ShapeKey& key, std::size_t glyph_count) const;

  Generation current_;
  Generation previous_;
};

}  // namespace qo::text
