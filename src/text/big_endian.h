#pragma once
// Bounds-checked big-endian reads from font bytes. Offsets are 64-bit so that sums of untrusted
// 32-bit fields cannot wrap; a read that leaves the bytes gives nothing.
#include <cstdint>
#include <optional>
#include <span>

namespace qo::text {

using FontBytes = std::span<const std::uint8_t>;

inline bool fits(FontBytes bytes, std::uint64_t offset, std::uint64_t length) {
  return offset <= bytes.size() && length <= bytes.size() - offset;
}

inline std::optional<std::uint16_t> read_u16(FontBytes bytes, std::uint64_t offset) {
  if (!fits(bytes, offset, 2)) return std::nullopt;
  return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

inline std::optional<std::uint32_t> read_u32(FontBytes bytes, std::uint64_t offset) {
  if (!fits(bytes, offset, 4)) return std::nullopt;
  return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
         (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

}  // namespace qo::text
