/*
 * Decodes the references in raw XML text. Attribute decoding makes one pass over the value,
 * handing numeric references to the code point parser and names to the predefined table, and stops
 * at the first fault. The output string then keeps what was decoded before it.
 */
#include "xml/references.h"

#include <cstring>

#include "common/ascii.h"
#include "common/utf8.h"
#include "xml/unicode_text.h"

namespace qo::xml {

namespace {

// A digit too large for the radix counts as no digit, so "1A" fails as decimal but is 26 after an
// 'x'.
int digit_value(char c, int radix) {
  const int value = hex_digit_value(c);
  return value < radix ? value : -1;
}

std::unexpected<ReferenceError> invalid_reference(ReferenceError::Kind kind) {
  return std::unexpected(ReferenceError{kind, 0, 0, {}});
}

}  // namespace

std::optional<char> predefined_entity(std::string_view name) {
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "apos") return '\'';
  if (name == "quot") return '"';
  return std::nullopt;
}

std::expected<char32_t, ReferenceError> character_reference(std::string_view body) {
  int radix = 10;
  if (!body.empty() && body[0] == 'x') {
    radix = 16;
    body.remove_prefix(1);
  }
  if (body.empty()) return invalid_reference(ReferenceError::Kind::NoDigits);
  // The largest value still multiplied is 0x10FFFF, and 0x10FFFF * 16 + 15 fits easily in 32 bits,
  // so no length of input can wrap round to a valid code point.
  constexpr std::uint32_t kPastUnicode = 0x110000;
  std::uint32_t value = 0;
  for (const char c : body) {
    const int digit = digit_value(c, radix);
    if (digit < 0) return invalid_reference(ReferenceError::Kind::NotANumber);
    // Saturate: anything past the Unicode range fails the same way however long it is.
    value = value >= kPastUnicode ? kPastUnicode : value * radix + static_cast<std::uint32_t>(digit);
  }
  // Tested on the finished number, since a valid one may pass through a refused value: "552960"
  // goes through 55296, which is 0xD800.
  if (value == 0) return invalid_reference(ReferenceError::Kind::NullCharacter);
  if (value >= 0xD800 && value <= 0xDFFF) return invalid_reference(ReferenceError::Kind::Surrogate);
  if (value >= kPastUnicode) return invalid_reference(ReferenceError::Kind::BeyondUnicode);
  return static_cast<char32_t>(value);
}

bool is_xml_char(char32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  if (cp <= 0xD7FF) return true;
  if (cp < 0xE000) return false;
  if (cp <= 0xFFFD) return true;
  return cp >= 0x10000 && cp <= 0x10FFFF;
}

std::expected<void, ReferenceError> decode_attribute_value(std::string_view raw, std::string& out) {
  out.clear();
  // A reference takes at least four bytes and yields at most four, so the output never outgrows
  // the raw value.
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    if (c == '\t' || c == '\n') {
      out += ' ';
      ++i;
    } else if (c == '\r') {
      out += ' ';
      i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2 : 1;
    } else if (c == '&') {
      // Whatever stands before the next ';' is taken as the name, so "&a b;" is an unknown entity
      // and not a missing semicolon.
      const std::size_t semicolon = raw.find(';', i + 1);
      if (semicolon == std::string_view::npos) {
        return std::unexpected(ReferenceError{ReferenceError::Kind::MissingSemicolon, i, raw.size(), {}});
      }
      const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
      if (!name.empty() && name[0] == '#') {
        auto code_point = character_reference(name.substr(1));
        if (!code_point) return std::unexpected(std::move(code_point.error()));
        append_utf8(out, *code_point);
      } else if (const auto entity = predefined_entity(name)) {
        out += *entity;
      } else {
        return std::unexpected(
            ReferenceError{ReferenceError::Kind::UnknownEntity, i, semicolon + 1, std::string(name)});
      }
      // Resuming after the ';' keeps produced characters from being read again: "&amp;lt;" gives
      // "&lt;", and "&#10;" stays a line feed.
      i = semicolon + 1;
    } else {
      // Copy the plain run up to the next byte that needs attention.
      std::size_t end = i + 1;
      while (end < raw.size() && raw[end] != '&' && raw[end] != '\t' && raw[end] != '\n' &&
             raw[end] != '\r') {
        ++end;
      }
      out.append(raw, i, end - i);
      i = end;
    }
  }
  return {};
}

}  // namespace qo::xml
