#pragma once
// SHA-256 digests as 64 lower-case hexadecimal digits.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qo {

std::string sha256_hex(std::span<const std::uint8_t> bytes);
std::string sha256_hex(std::string_view bytes);

}  // namespace qo
