/*
 * Keeps two indexes over the same entries in step: table_ finds an entry by hash and recency_
 * orders hashes by tick. A changed tick must therefore replace its recency_ record too, or
 * eviction would look up a stale one. insert adds the new cost before it evicts.
 */
#include "raster/image/decoded_image_cache.h"

#include "raster/numbers.h"

namespace qo::raster {

std::uint64_t DecodedImageCache::image_hash(ImageSourceKind kind, std::span<const std::uint8_t> source) const {
  SipHasher13 hasher(key_);
  const std::uint8_t kind_byte = std::uint8_t(kind);
  hasher.update({&kind_byte, 1});
  hasher.update(source);
  return hasher.finish();
}

const DecodedImageCache::Entry* DecodedImageCache::touch(std::uint64_t hash) {
  const auto it = table_.find(hash);
  if (it == table_.end()) return nullptr;
  recency_.erase(it->second.tick);
  it->second.tick = ++tick_;
  recency_.emplace(tick_, hash);
  return &it->second;
}

void DecodedImageCache::insert(std::uint64_t hash, DecodedImage image, const ChargeRecord& record) {
  if (const auto it = table_.find(hash); it != table_.end()) {
    recency_.erase(it->second.tick);
    total_cost_ -= it->second.cost;
  }
  const std::uint64_t cost = saturating_add(image ? image->data.size() : 0, entry_overhead);
  table_.insert_or_assign(hash, Entry{std::move(image), record, cost, ++tick_});
  recency_.emplace(tick_, hash);
  total_cost_ = saturating_add(total_cost_, cost);
  // The newest tick goes last, so an entry costing more than capacity_ empties the cache and then
  // leaves it itself.
  while (total_cost_ > capacity_ && !recency_.empty()) {
    const auto oldest = recency_.begin();
    const auto victim = table_.find(oldest->second);
    total_cost_ -= victim->second.cost;
    table_.erase(victim);
    recency_.erase(oldest);
  }
}

}  // namespace qo::raster
