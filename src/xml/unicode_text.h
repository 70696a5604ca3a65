#pragma once
// Small Unicode helpers of the XML layer: UTF-8 validation with a precise failure description,
// the White_Space property and trimming by it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qo::xml {

// None when `bytes` is valid UTF-8; else "invalid utf-8 sequence of {n} bytes from index {i}" or
// "incomplete utf-8 byte sequence from index {i}" for the first fault.
std::optional<std::string> utf8_error(std::string_view bytes);

// Decodes one code point of valid UTF-8 at `pos`, advancing it.
char32_t decode_utf8(std::string_view bytes, std::size_t& pos);

void append_utf8(std::string& out, char32_t code_point);

bool is_white_space(char32_t code_point);

// Removes leading and trailing White_Space characters of valid UTF-8 text.
std::string_view trim_white_space(std::string_view text);

}  // namespace qo::xml
