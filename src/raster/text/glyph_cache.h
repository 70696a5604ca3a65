#pragma once
// The document's glyph outlines, built once per (face, glyph) in font units and reused at
// every size and position.
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "raster/backend/geometry.h"
#include "text/shaping.h"

namespace qo::raster {

struct GlyphCacheEntry {
  std::optional<Path> path;  // none for a glyph without outline commands
  float units_per_em = 0;
};

// First in, first out: at most 8192 entries, and the oldest also leave while the stored paths
// hold more than 64 MiB. Bound to the first font store it is filled from.
class GlyphCache {
 public:
  static constexpr std::size_t kMaxEntries = 8192;
  static constexpr std::uint64_t kMaxPathBytes = 64ull << 20;

  std::optional<std::uint64_t> bound_store() const { return bound_store_; }
  void bind(std::uint64_t store_id) { bound_store_ = store_id; }
  const GlyphCacheEntry* find(text::FontId font, std::uint32_t glyph) const;
  const GlyphCacheEntry& insert(text::FontId font, std::uint32_t glyph, GlyphCacheEntry entry);

  std::size_t size() const { return entries_.size(); }
  std::uint64_t path_bytes() const { return path_bytes_; }

 private:
  static std::uint64_t key_of(text::FontId font, std::uint32_t glyph) { return std::uint64_t(font) << 32 | glyph; }
  static std::uint64_t bytes_of(const GlyphCacheEntry& entry);
  void evict_oldest();

  std::optional<std::uint64_t> bound_store_;
  std::unordered_map<std::uint64_t, GlyphCacheEntry> entries_;
  std::deque<std::uint64_t> order_;
  std::uint64_t path_bytes_ = 0;
};

}  // namespace qo::raster
