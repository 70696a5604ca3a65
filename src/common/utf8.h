#pragma once
// UTF-8 text helpers: validation, encoding, lossy decoding, UTF-16 lengths and cutting text on character
// boundaries. Offsets are byte offsets into the UTF-8 text unless named otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qo {

bool is_valid_utf8(std::string_view bytes);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void append_utf8(std::string& out, char32_t code_point);

// Decodes the character at `offset` and moves `offset` past it; for bytes that are not well formed
// there it returns a negative value and moves past the maximal ill-formed subsequence.
std::int32_t next_utf8_code_point(std::string_view text, std::size_t& offset);

// As next_utf8_code_point, but a surrogate written as three bytes (as Python's "surrogatepass"
// hands a lone one over) reads as that surrogate.
std::int32_t next_code_point_passing_surrogates(std::string_view text, std::size_t& offset);

// A code point as "U+" and upper-case hexadecimal of at least four digits ("U+000B").
std::string code_point_name(char32_t code_point);

// Valid UTF-8 for any input: each maximal ill-formed subsequence becomes one U+FFFD.
std::string decode_utf8_lossy(std::string_view bytes);

// Valid UTF-8 for any input, for messages that quote it: each byte of an ill-formed subsequence
// is written as \xHH (upper-case hexadecimal); well-formed text is unchanged.
std::string escape_invalid_utf8(std::string_view bytes);

// Number of UTF-16 code units of valid UTF-8 text (characters outside the BMP count two).
std::size_t utf16_length(std::string_view utf8);

// The longest prefix of valid UTF-8 text that fits in `max_bytes` and ends on a character boundary.
std::string_view cut_at_byte_limit(std::string_view utf8, std::size_t max_bytes);

// Byte offset of the last character boundary with at most `units` UTF-16 code units before it:
// a limit falling inside a surrogate pair cuts before that character.
std::size_t utf8_offset_at_most_utf16(std::string_view utf8, std::size_t units);

// Byte offset of the first character boundary with at least `units` UTF-16 code units before it:
// a limit falling inside a surrogate pair cuts after that character; the text's end when shorter.
std::size_t utf8_offset_at_least_utf16(std::string_view utf8, std::size_t units);

}  // namespace qo
