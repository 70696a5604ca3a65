#pragma once
// The 32-bit seed of the identifier generator, derived from a SHA-256 hex digest.
#include <cstdint>
#include <expected>
#include <string_view>

#include "package/parse_error.h"

namespace qo::reader {

// The exclusive-or of the digest's eight 8-digit words, 0x6D2B79F5 in place of 0 so the
// generator never sticks; a canonical-encoding error unless the text is 64 hexadecimal digits.
std::expected<std::uint32_t, package::DocxParseError> parse_determinism_seed(std::string_view seed);

}  // namespace qo::reader
