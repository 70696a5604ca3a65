#pragma once
// Fixed-width hexadecimal text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::reader {

// The value of up to eight hexadecimal digits (either case); none for any other character.
std::optional<std::uint32_t> parse_hex_word(std::string_view digits);

}  // namespace qo::reader
