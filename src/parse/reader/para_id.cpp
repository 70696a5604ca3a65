/*
 * Accepts a paragraph id by length first and value second: "7FFFFFFF" passes, "80000000" does not.
 */
#include "parse/reader/para_id.h"

#include "parse/reader/hex_digits.h"

namespace qo::reader {

std::optional<std::uint32_t> parse_para_id(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  const auto value = parse_hex_word(text);
  if (!value || *value >= 0x80000000u) return std::nullopt;
  return value;
}

}  // namespace qo::reader
