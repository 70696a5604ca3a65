#pragma once
// Entity and character references, and the decoding of attribute values.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "xml/reference_error.h"

namespace qo::xml {

// The character of one of the five predefined entities (lt, gt, amp, apos, quot).
std::optional<char> predefined_entity(std::string_view name);

// The code point of a character reference given by what follows '#' ("65", "x41"); only a
// lower-case x marks hexadecimal. Fails with the parser's message for a malformed number, zero,
// a surrogate or a value above U+10FFFF.
std::expected<char32_t, ReferenceError> character_reference(std::string_view body);

// Tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and U+10000 and above.
bool is_xml_char(char32_t code_point);

// Decodes a raw attribute value (valid UTF-8 already) into `out`: tab, line feed and carriage
// return (a CR LF pair counting once) become a space; predefined entities and character
// references are replaced, and what they produce is not normalised again. Fails with the
// parser's message.
std::expected<void, ReferenceError> decode_attribute_value(std::string_view raw, std::string& out);

}  // namespace qo::xml
