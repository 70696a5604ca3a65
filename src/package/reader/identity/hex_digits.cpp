/*
 * Builds a 32-bit value from one to eight hexadecimal digits, four bits at a time, refusing empty
 * or longer text and other characters.
 */
#include "package/reader/identity/hex_digits.h"

#include "common/ascii.h"

namespace qo::reader {

std::optional<std::uint32_t> parse_hex_word(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace qo::reader
