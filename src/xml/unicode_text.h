#pragma once
// UTF-8 helpers of the XML layer: validation with a precise failure description, and the
// characters XML 1.0 does not allow.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qo::xml {

// None when `bytes` is valid UTF-8; else "invalid utf-8 sequence of {n} bytes from index {i}" or
// "incomplete utf-8 byte sequence from index {i}" for the first fault.
std::optional<std::string> utf8_error(std::string_view bytes);

// The first character of UTF-8 text that XML 1.0 does not allow (a C0 control other than tab,
// line feed and carriage return, U+FFFE or U+FFFF), as "character U+001B is not allowed in
// XML"; none when there is none. Bytes that are not UTF-8 are passed over.
std::optional<std::string> disallowed_character_error(std::string_view text);

}  // namespace qo::xml
