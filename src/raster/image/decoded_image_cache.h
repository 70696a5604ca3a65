#pragma once
// The document's decoded pictures, kept across renders and found by content: a keyed hash of
// the source, the decoded image or a remembered failure, what decoding it charged, and a
// recency tick. Over capacity, the entries with the smallest ticks go first.
#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>

#include "raster/decode/decoded_image.h"
#include "raster/image/siphash.h"

namespace qo::raster {

enum class ImageSourceKind : std::uint8_t { DataUrl = 0, Registered = 1 };

class DecodedImageCache {
 public:
  static constexpr std::uint64_t default_capacity = 268435456;
  static constexpr std::uint64_t entry_overhead = 128;

  struct Entry {
    DecodedImage image;  // none: a remembered failure
    ChargeRecord record;
    std::uint64_t cost = 0;
    std::uint64_t tick = 0;
  };

  DecodedImageCache() : DecodedImageCache(random_sip_key()) {}
  explicit DecodedImageCache(SipKey key, std::uint64_t capacity = default_capacity) : key_(key), capacity_(capacity) {}

  std::uint64_t image_hash(ImageSourceKind kind, std::span<const std::uint8_t> source) const;
  // The entry under `hash` after giving it a fresh tick, or null.
  const Entry* touch(std::uint64_t hash);
  void insert(std::uint64_t hash, DecodedImage image, const ChargeRecord& record);

  bool contains(std::uint64_t hash) const { return table_.contains(hash); }
  std::size_t size() const { return table_.size(); }
  std::uint64_t total_cost() const { return total_cost_; }
  // Sources decoded because the cache did not hold them; for tests and diagnostics.
  std::uint64_t decode_count() const { return decodes_; }
  void count_decode() { ++decodes_; }

 private:
  SipKey key_;
  std::uint64_t capacity_;
  std::unordered_map<std::uint64_t, Entry> table_;
  std::map<std::uint64_t, std::uint64_t> recency_;  // tick to hash; never iterated for output
  std::uint64_t tick_ = 0;
  std::uint64_t total_cost_ = 0;
  std::uint64_t decodes_ = 0;
};

}  // namespace qo::raster
