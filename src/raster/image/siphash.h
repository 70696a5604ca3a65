#pragma once
// SipHash-1-3 (one compression round per block, three finalization rounds) with a 128-bit key,
// fed in pieces.
#include <array>
#include <cstdint>
#include <span>

namespace qo::raster {

struct SipKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// A key from the system's random source.
SipKey random_sip_key();

class SipHasher13 {
 public:
  explicit SipHasher13(SipKey key);
  void update(std::span<const std::uint8_t> bytes);
  std::uint64_t finish() const;

 private:
  void compress(std::uint64_t block);
  std::uint64_t v_[4];
  std::uint64_t pending_ = 0;  // bytes not yet a whole block, little-endian
  std::uint64_t length_ = 0;
};

}  // namespace qo::raster
