/*
 * Converts stored XML bytes to UTF-8 and back. Decoding first goes by what the opening bytes show
 * and then holds the declaration, read from the decoded text, against it. Without such a sign it
 * reads the declaration from the raw bytes and lets the name choose the form. The reader for that
 * form checks the text character by character and stops at the first fault, with its offset in the
 * original bytes. The TextEncoding returned beside the text is what the encoder needs to write the
 * same form again.
 */
#include "xml/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "common/ascii.h"
#include "common/utf8.h"
#include "xml/references.h"

namespace qo::xml {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

constexpr std::array<std::string_view, 2> kUtf8Names = {"UTF-8", "UTF8"};
constexpr std::array<std::string_view, 11> kLatin1Names = {
    "ISO-8859-1", "ISO8859-1", "ISO_8859-1", "ISO_8859-1:1987", "LATIN1", "LATIN-1",
    "L1",         "CP819",     "IBM819",     "ISO-IR-100",      "CSISOLATIN1"};
constexpr std::array<std::string_view, 5> kAsciiNames = {"US-ASCII", "ASCII", "ANSI_X3.4-1968", "ISO646-US",
                                                         "CSASCII"};
// Used just to check a declaration against bytes already found to be UTF-16; form_named does not
// know these names.
constexpr std::array<std::string_view, 3> kUtf16Names = {"UTF-16", "UTF-16LE", "UTF-16BE"};

// The name views the text that was searched, so that text must outlive it.
struct DeclaredName {
  std::string_view name;
  std::size_t position = 0;  // of the name's first byte
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

template <std::size_t N>
bool is_one_of(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::ranges::any_of(names, [name](std::string_view known) { return equals_ignoring_ascii_case(name, known); });
}

// The encoding pseudo-attribute of a leading XML declaration, if there is one.
std::optional<DeclaredName> declared_encoding(std::string_view text) {
  // The size test must come before text[5] is read. The white space after "<?xml" keeps out other
  // instructions, such as "<?xml-stylesheet".
  if (!text.starts_with("<?xml") || text.size() < 6 || !is_space(text[5])) return std::nullopt;
  const std::size_t close = text.find("?>");
  const std::string_view declaration = text.substr(0, close);
  // The word counts just when white space precedes it, so the end of a longer name is passed over.
  // Reading at - 1 stays in range because the declaration starts with "<?xml".
  std::size_t at = declaration.find("encoding");
  while (at != std::string_view::npos && !is_space(declaration[at - 1])) at = declaration.find("encoding", at + 1);
  if (at == std::string_view::npos) return std::nullopt;
  // Steps over the eight letters of "encoding"; white space may stand on both sides of the '='.
  at += 8;
  while (at < declaration.size() && is_space(declaration[at])) ++at;
  if (at >= declaration.size() || declaration[at] != '=') return std::nullopt;
  ++at;
  while (at < declaration.size() && is_space(declaration[at])) ++at;
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
  // The value ends at the same kind of quote that opened it.
  const std::size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return std::nullopt;
  // In <?xml version="1.0" encoding="UTF-8"?> the word starts at 20 and the quote is at 29, so the
  // position is 30.
  return DeclaredName{declaration.substr(at + 1, end - at - 1), at + 1};
}

XmlError encoding_error(std::string_view part, std::string message, std::size_t position) {
  return malformed_xml_error(std::string(part), std::move(message), position);
}

std::string hex_byte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// A character XML does not allow (a NUL also tells text in another encoding than the one read).
XmlError character_error(std::string_view part, char32_t c, std::size_t position) {
  return encoding_error(part, "character " + code_point_name(c) + " is not allowed in XML", position);
}

std::expected<std::string, XmlError> utf8_text(std::string_view bytes, std::size_t offset, std::string_view part) {
  for (std::size_t at = offset; at < bytes.size();) {
    // next_utf8_code_point moves `at`, so the start is kept for errors to point at the sequence's
    // first byte.
    const std::size_t start = at;
    const std::int32_t c = next_utf8_code_point(bytes, at);
    if (c < 0) return std::unexpected(encoding_error(part, "invalid UTF-8 sequence", start));
    if (!is_xml_char(static_cast<char32_t>(c))) return std::unexpected(character_error(part, static_cast<char32_t>(c), start));
  }
  // The bytes are already UTF-8 and are copied unchanged, less the mark.
  return std::string(bytes.substr(offset));
}

std::expected<std::string, XmlError> single_byte_text(std::string_view bytes, TextEncodingForm form,
                                                      std::string_view part) {
  // The reserve is a lower bound: a Latin-1 byte from 0x80 up takes two bytes in UTF-8.
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (form == TextEncodingForm::Ascii && byte > 0x7F) {
      return std::unexpected(encoding_error(part, "byte " + hex_byte(byte) + " is not ASCII", at));
    }
    if (!is_xml_char(byte)) return std::unexpected(character_error(part, byte, at));
    // A byte's value is its code point in both forms, so Latin-1 0xE9 becomes U+00E9, written C3
    // A9.
    append_utf8(text, byte);
  }
  return text;
}

std::expected<std::string, XmlError> utf16_text(std::string_view bytes, std::size_t offset, bool little_endian,
                                                std::string_view part) {
  // With an even count, unit(at) in the loop below can always read two bytes.
  if ((bytes.size() - offset) % 2 != 0) {
    return std::unexpected(encoding_error(part, "UTF-16 text has an odd number of bytes", bytes.size() - 1));
  }
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char32_t>(little_endian ? first | (second << 8) : (first << 8) | second);
  };
  std::string text;
  text.reserve(bytes.size() - offset);
  for (std::size_t at = offset; at < bytes.size(); at += 2) {
    char32_t c = unit(at);
    if (c >= 0xD800 && c <= 0xDFFF) {
      // A pair needs a high surrogate first and a low one right after it; at + 3 is the last byte
      // of that second unit, so the size test must precede the reads.
      const bool paired = c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) <= 0xDFFF;
      if (!paired) return std::unexpected(encoding_error(part, "unpaired surrogate in UTF-16 text", at));
      // Each half gives ten bits: D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
    }
    if (!is_xml_char(c)) return std::unexpected(character_error(part, c, at));
    // Skips the second unit of a pair. It waits until after the check above, so that an error
    // points at the pair's first byte.
    if (c >= 0x10000) at += 2;
    append_utf8(text, c);
  }
  return text;
}

// The encoding the bytes themselves show: a byte-order mark, or "<" as a UTF-16 unit.
std::optional<TextEncoding> encoding_from_bytes(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding{TextEncodingForm::Utf8, true};
  if (bytes.starts_with(kUtf16LittleEndianMark)) return TextEncoding{TextEncodingForm::Utf16LittleEndian, true};
  if (bytes.starts_with(kUtf16BigEndianMark)) return TextEncoding{TextEncodingForm::Utf16BigEndian, true};
  // The explicit length keeps the NUL, which would otherwise end the literal. The marks are tested
  // first, so these two serve text without one.
  if (bytes.starts_with(std::string_view("<\0", 2))) return TextEncoding{TextEncodingForm::Utf16LittleEndian, false};
  if (bytes.starts_with(std::string_view("\0<", 2))) return TextEncoding{TextEncodingForm::Utf16BigEndian, false};
  return std::nullopt;
}

bool is_utf16(TextEncodingForm form) {
  return form == TextEncodingForm::Utf16LittleEndian || form == TextEncodingForm::Utf16BigEndian;
}

std::optional<TextEncodingForm> form_named(std::string_view name) {
  if (is_one_of(name, kUtf8Names)) return TextEncodingForm::Utf8;
  if (is_one_of(name, kLatin1Names)) return TextEncodingForm::Latin1;
  if (is_one_of(name, kAsciiNames)) return TextEncodingForm::Ascii;
  return std::nullopt;
}

// Whether a declared name agrees with an encoding the bytes show.
bool names_encoding(std::string_view name, TextEncodingForm form) {
  return is_utf16(form) ? is_one_of(name, kUtf16Names) : is_one_of(name, kUtf8Names);
}

std::expected<std::string, XmlError> decoded(std::string_view bytes, const TextEncoding& encoding,
                                             std::string_view part) {
  // The mark is two bytes in UTF-16 and three in UTF-8. The single-byte forms take no offset,
  // since encoding_from_bytes never reports a mark for them.
  const std::size_t offset = encoding.byte_order_mark ? (is_utf16(encoding.form) ? 2 : 3) : 0;
  switch (encoding.form) {
    case TextEncodingForm::Utf8: return utf8_text(bytes, offset, part);
    case TextEncodingForm::Utf16LittleEndian: return utf16_text(bytes, offset, true, part);
    case TextEncodingForm::Utf16BigEndian: return utf16_text(bytes, offset, false, part);
    case TextEncodingForm::Latin1:
    case TextEncodingForm::Ascii: return single_byte_text(bytes, encoding.form, part);
  }
  return utf8_text(bytes, offset, part);
}

void append_reference(std::string& out, char32_t c) {
  // The longest result, "&#x10FFFF;", is ten characters and a NUL, so it fits.
  char text[16];
  std::snprintf(text, sizeof text, "&#x%X;", static_cast<unsigned>(c));
  out += text;
}

void append_utf16(std::string& out, char32_t c, bool little_endian) {
  const auto unit = [&](char32_t u) {
    const char low = static_cast<char>(u & 0xFF);
    const char high = static_cast<char>(u >> 8);
    out += little_endian ? low : high;
    out += little_endian ? high : low;
  };
  if (c < 0x10000) {
    unit(c);
    return;
  }
  // The reverse of the pairing in utf16_text: U+1F600 leaves 0xF600, whose upper bits give D83D
  // and whose lower ten give DE00.
  unit(0xD800 + ((c - 0x10000) >> 10));
  unit(0xDC00 + ((c - 0x10000) & 0x3FF));
}

// Whether the name is `prefix` (in any letter case) followed by a number from `low` to `high`.
bool is_numbered(std::string_view name, std::string_view prefix, int low, int high) {
  // Requiring more than the prefix leaves at least one character, which digits.front() relies on.
  if (name.size() <= prefix.size() || !starts_with_ignoring_ascii_case(name, prefix)) return false;
  const std::string_view digits = name.substr(prefix.size());
  // Four digits cannot overflow the int, and refusing a leading zero rejects "ISO-8859-01".
  if (digits.size() > 4 || digits.front() == '0') return false;
  int number = 0;
  for (const char c : digits) {
    if (!is_ascii_digit(c)) return false;
    number = number * 10 + (c - '0');
  }
  return number >= low && number <= high;
}

}  // namespace

std::expected<DecodedXmlText, XmlError> decode_xml_text(std::string_view bytes, std::string_view part) {
  if (const auto shown = encoding_from_bytes(bytes)) {
    auto text = decoded(bytes, *shown, part);
    if (!text) return std::unexpected(std::move(text.error()));
    // The search runs on the decoded text, because in raw UTF-16 the letters of "<?xml" are not
    // adjacent bytes. Text without a declared encoding passes.
    if (const auto declared = declared_encoding(*text); declared && !names_encoding(declared->name, shown->form)) {
      // Reported at 0, since an offset into the decoded text need not match one in the bytes.
      return std::unexpected(encoding_error(part, "the declaration names encoding \"" + std::string(declared->name) +
                                                      "\", which the text is not in",
                                            0));
    }
    return DecodedXmlText{*shown, std::move(*text)};
  }
  // Stays UTF-8 without a mark unless a declaration names another form.
  TextEncoding encoding;
  // Here the raw bytes can be searched directly, so the position is already a byte offset. A
  // UTF-16 name is refused as unsupported, because the bytes showed no sign of UTF-16.
  if (const auto declared = declared_encoding(bytes)) {
    const auto form = form_named(declared->name);
    if (!form) {
      return std::unexpected(encoding_error(
          part, "encoding \"" + std::string(declared->name) + "\" is not supported", declared->position));
    }
    encoding.form = *form;
  }
  auto text = decoded(bytes, encoding, part);
  if (!text) return std::unexpected(std::move(text.error()));
  return DecodedXmlText{encoding, std::move(*text)};
}

std::string encode_xml_text(std::string_view utf8, const TextEncoding& encoding) {
  std::string out;
  if (encoding.form == TextEncodingForm::Utf8) {
    if (encoding.byte_order_mark) out = kUtf8Mark;
    // Valid text is copied as it is; the lossy pass runs just when something is malformed.
    out += is_valid_utf8(utf8) ? std::string(utf8) : decode_utf8_lossy(utf8);
    return out;
  }
  const bool little_endian = encoding.form == TextEncodingForm::Utf16LittleEndian;
  if (encoding.byte_order_mark) out = little_endian ? kUtf16LittleEndianMark : kUtf16BigEndianMark;
  const char32_t widest = encoding.form == TextEncodingForm::Latin1 ? 0xFF : encoding.form == TextEncodingForm::Ascii ? 0x7F : 0x10FFFF;
  // UTF-16 needs at most two bytes for each UTF-8 byte, reached by ASCII. In the single-byte forms
  // references can make the text longer than this.
  out.reserve(out.size() + utf8.size() * (is_utf16(encoding.form) ? 2 : 1));
  for (std::size_t at = 0; at < utf8.size();) {
    const std::int32_t read = next_utf8_code_point(utf8, at);
    // A malformed sequence reads as negative and continues as U+FFFD, which Latin-1 and ASCII then
    // write as "&#xFFFD;".
    const char32_t c = read < 0 ? U'\uFFFD' : static_cast<char32_t>(read);
    if (is_utf16(encoding.form)) {
      append_utf16(out, c, little_endian);
    } else if (c <= widest) {
      out += static_cast<char>(c);
    } else {
      append_reference(out, c);
    }
  }
  return out;
}

std::optional<std::string_view> declared_encoding_name(std::string_view text) {
  const auto declared = declared_encoding(text);
  if (!declared) return std::nullopt;
  // A view into the caller's text, valid just as long as that text is.
  return declared->name;
}

std::optional<TextEncodingForm> encoding_form_named(std::string_view name) { return form_named(name); }

bool keeps_ascii_bytes(std::string_view encoding_name) {
  // Settles names that carry no number in the patterns below, such as "LATIN1" or "UTF-8".
  if (form_named(encoding_name)) return true;
  // ISO-8859-12 was never published.
  const bool iso = is_numbered(encoding_name, "ISO-8859-", 1, 16) || is_numbered(encoding_name, "ISO8859-", 1, 16) ||
                   is_numbered(encoding_name, "ISO_8859-", 1, 16);
  // The accepted prefixes leave just the number 12 to end in "-12".
  if (iso) return !encoding_name.ends_with("-12");
  return is_numbered(encoding_name, "windows-", 1250, 1258) || is_numbered(encoding_name, "cp", 1250, 1258);
}

}  // namespace qo::xml
