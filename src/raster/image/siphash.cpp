/*
 * Hashes bytes under a 128-bit key. update gathers bytes into eight-byte blocks and compresses
 * each full one, carrying leftovers between calls, so how the input is split does not change the
 * result. finish then mixes in the leftovers and the length.
 */
#include "raster/image/siphash.h"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <cstdlib>

namespace qo::raster {
namespace {

void sip_round(std::uint64_t (&v)[4]) {
  v[0] += v[1], v[1] = std::rotl(v[1], 13), v[1] ^= v[0], v[0] = std::rotl(v[0], 32);
  v[2] += v[3], v[3] = std::rotl(v[3], 16), v[3] ^= v[2];
  v[0] += v[3], v[3] = std::rotl(v[3], 21), v[3] ^= v[0];
  v[2] += v[1], v[1] = std::rotl(v[1], 17), v[1] ^= v[2], v[2] = std::rotl(v[2], 32);
}

}  // namespace

SipKey random_sip_key() {
  std::uint64_t words[2];
  auto* out = reinterpret_cast<unsigned char*>(words);
  std::size_t filled = 0;
  while (filled < sizeof words) {
    // getrandom may be interrupted or return fewer bytes than asked, hence the loop.
    const ssize_t got = getrandom(out + filled, sizeof words - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) std::abort();  // no random source: the hash keys would be predictable
    filled += std::size_t(got);
  }
  return {words[0], words[1]};
}

SipHasher13::SipHasher13(SipKey key)
    : v_{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull, key.k0 ^ 0x6c7967656e657261ull,
         key.k1 ^ 0x7465646279746573ull} {}

void SipHasher13::compress(std::uint64_t block) {
  v_[3] ^= block;
  sip_round(v_);
  v_[0] ^= block;
}

void SipHasher13::update(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) {
    pending_ |= std::uint64_t(byte) << (8 * (length_ % 8));
    ++length_;
    if (length_ % 8 == 0) {
      compress(pending_);
      pending_ = 0;
    }
  }
}

std::uint64_t SipHasher13::finish() const {
  // Works on a copy, so the hasher can still be fed afterwards.
  std::uint64_t v[4] = {v_[0], v_[1], v_[2], v_[3]};
  // At most seven bytes are pending, which leaves the top byte free for the length modulo 256.
  const std::uint64_t last = pending_ | (length_ & 0xff) << 56;
  v[3] ^= last;
  sip_round(v);
  v[0] ^= last;
  v[2] ^= 0xff;
  for (int i = 0; i < 3; ++i) sip_round(v);
  return v[0] ^ v[1] ^ v[2] ^ v[3];
}

}  // namespace qo::raster
