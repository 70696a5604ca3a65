/*
 * Turns one to eight hexadecimal digits of either case into a 32-bit value, giving none for other
 * text.
 */
#include "package/reader/hex_digits.h"

namespace qo::reader {
namespace {

std::optional<std::uint32_t> hex_digits_hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> parse_hex_word(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const auto digit = hex_digits_hex_value(c);
    if (!digit) return std::nullopt;
    // Eight digits of four bits just fill the value, so no shift loses one: "1F" gives 1, then 31.
    value = (value << 4) | *digit;
  }
  return value;
}

}  // namespace qo::reader
