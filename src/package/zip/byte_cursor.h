#pragma once
// Bounds-checked little-endian reads over a byte range, for the fixed-layout ZIP records.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qo::zip {

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool has(std::size_t count) const { return count <= bytes_.size() - position_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  std::uint64_t u64() { return take(8); }
  void skip(std::size_t count) { position_ += count; }
  std::span<const std::uint8_t> bytes(std::size_t count) {
    auto out = bytes_.subspan(position_, count);
    position_ += count;
    return out;
  }

 private:
  // Callers test `has` first; the fixed records are read field by field after one test.
  std::uint64_t take(std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      value |= static_cast<std::uint64_t>(bytes_[position_ + i]) << (8 * i);
    }
    position_ += count;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace qo::zip
