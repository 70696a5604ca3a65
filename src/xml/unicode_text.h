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

// Whether text is valid UTF-8 and whether it holds only characters XML 1.0 allows: what
// utf8_error and disallowed_character_error tell by being empty, in one pass for plain text.
struct XmlTextCheck {
  bool utf8 = true;
  bool allowed = true;
};
XmlTextCheck check_xml_text(std::string_view text);

// The first character of text that XML 1.0 cannot carry, as a code point: one that
// disallowed_character_error reports, or a surrogate written as three bytes (as Python's
// "surrogatepass" hands a lone one over). Other bytes that are not UTF-8 are passed over.
std::optional<char32_t> first_unwritable_character(std::string_view text);

}  // namespace qo::xml
