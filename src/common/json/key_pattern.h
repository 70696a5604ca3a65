#pragma once
// A record field's key as it mostly stands in JSON text, `"key":`, laid out for comparing it
// in place with two eight-byte loads. Built at compile time with the field's description.
#include <cstdint>
#include <string_view>

namespace qo::json {

struct KeyPattern {
  static constexpr std::size_t kLongestKey = 13;  // quotes and colon fill the sixteen bytes

  // The bytes of `"key":` (first byte lowest, as little-endian loads give them) and which of
  // them count. No byte counts when the key is longer than kLongestKey or has a byte that JSON
  // text writes escaped or that is not ASCII: such keys are always read the general way.
  std::uint64_t bytes[2] = {0, 0};
  std::uint64_t mask[2] = {0, 0};
  std::uint8_t length = 0;  // of `"key":`

  constexpr bool usable() const { return mask[0] != 0; }

  static constexpr KeyPattern of(std::string_view key) {
    KeyPattern pattern;
    if (key.size() > kLongestKey) return pattern;
    for (char c : key) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') return pattern;
    }
    auto put = [&pattern](std::size_t at, char c) {
      const int shift = static_cast<int>(8 * (at % 8));
      pattern.bytes[at / 8] |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
      pattern.mask[at / 8] |= std::uint64_t{0xFF} << shift;
    };
    put(0, '"');
    for (std::size_t i = 0; i < key.size(); ++i) put(1 + i, key[i]);
    put(1 + key.size(), '"');
    put(2 + key.size(), ':');
    pattern.length = static_cast<std::uint8_t>(key.size() + 3);
    return pattern;
  }
};

}  // namespace qo::json
