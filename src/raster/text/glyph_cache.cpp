/*
 * Stores built glyph outlines under one 64-bit key, the font in the high half and the glyph in the
 * low. A hit in find leaves order_ alone, so age counts from insertion. path_bytes_ rises on
 * insert and falls by the same amount on eviction.
 */
#include "raster/text/glyph_cache.h"

namespace qo::raster {

const GlyphCacheEntry* GlyphCache::find(text::FontId font, std::uint32_t glyph) const {
  const auto found = entries_.find(key_of(font, glyph));
  return found == entries_.end() ? nullptr : &found->second;
}

std::uint64_t GlyphCache::bytes_of(const GlyphCacheEntry& entry) {
  if (!entry.path) return 0;
  return entry.path->verbs.size() * sizeof(PathVerb) + entry.path->points.size() * sizeof(Point);
}

// Called after find misses, so a key enters order_ once; the reference holds until a later insert
// evicts the entry.
const GlyphCacheEntry& GlyphCache::insert(text::FontId font, std::uint32_t glyph, GlyphCacheEntry entry) {
  const std::uint64_t key = key_of(font, glyph);
  path_bytes_ += bytes_of(entry);
  entries_.insert_or_assign(key, std::move(entry));
  order_.push_back(key);
  // The new entry stays even when it alone passes the byte limit: it is about to be drawn.
  while (entries_.size() > kMaxEntries || (path_bytes_ > kMaxPathBytes && order_.size() > 1)) evict_oldest();
  return entries_.at(key);
}

void GlyphCache::evict_oldest() {
  const std::uint64_t key = order_.front();
  order_.pop_front();
  const auto found = entries_.find(key);
  path_bytes_ -= bytes_of(found->second);
  entries_.erase(found);
}

}  // namespace qo::raster
