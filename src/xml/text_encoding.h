#pragma once
// The character encoding XML text is stored in, as its byte-order mark or declaration names it,
// and the round trip through UTF-8: a part is decoded, edited as UTF-8 and encoded again, so
// every byte it did not change comes back as it was.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "xml/xml_error.h"

namespace qo::xml {

enum class TextEncodingForm : std::uint8_t { Utf8, Utf16LittleEndian, Utf16BigEndian, Latin1, Ascii };

struct TextEncoding {
  TextEncodingForm form = TextEncodingForm::Utf8;
  bool byte_order_mark = false;
};

struct DecodedXmlText {
  TextEncoding encoding;
  std::string text;  // UTF-8, without the byte-order mark
};

// The text of `bytes` as UTF-8. A byte-order mark settles the encoding, else UTF-16 is told by
// its first bytes, else the declaration names it (UTF-8 without one). Fails for an encoding not
// listed above, a declaration that names another encoding than the bytes have, bytes that the
// encoding does not allow, or a character XML does not allow; the error is MalformedXml at the
// byte that tells.
std::expected<DecodedXmlText, XmlError> decode_xml_text(std::string_view bytes, std::string_view part);

// UTF-8 text in `encoding`, its byte-order mark first when it had one. A character the
// encoding cannot hold is written as a character reference, so it may stand only where a
// reference may; a malformed UTF-8 sequence is written as U+FFFD.
std::string encode_xml_text(std::string_view utf8, const TextEncoding& encoding);

// The encoding that a leading XML declaration of `text` names, as written; none without one.
std::optional<std::string_view> declared_encoding_name(std::string_view text);

// The single-byte or UTF-8 form an encoding name stands for (UTF-16 names are told by the bytes
// themselves); none for any other name.
std::optional<TextEncodingForm> encoding_form_named(std::string_view name);

// Whether the encoding of that name writes every ASCII character as its one ASCII byte, so that
// ASCII text with character references holds any character in it: UTF-8 and the ASCII,
// ISO-8859 and windows-125x families, by any of their usual names.
bool keeps_ascii_bytes(std::string_view encoding_name);

}  // namespace qo::xml
