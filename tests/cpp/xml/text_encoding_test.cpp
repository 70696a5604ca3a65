/*
 * Checks that XML bytes are decoded to UTF-8 text and can be turned back into the same bytes.
 * Decoding yields the text together with a record of the encoding form and whether a byte order
 * mark was present, and encoding needs that record to restore the input. Further tests cover
 * refused input with its error position, characters the target encoding lacks, and the reading of
 * encoding names.
 */
#include "xml/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qo::xml {
namespace {

using Form = TextEncodingForm;
using namespace std::string_literals;

// Latin-1 text as UTF-16 bytes.
std::string utf16(std::string_view latin1, bool little_endian) {
  std::string out;
  // The braces build a string of two characters; with parentheses the first argument would be a
  // length. E9 becomes E9 00 in little-endian order and 00 E9 in big-endian.
  for (const char c : latin1) out += little_endian ? std::string{c, '\0'} : std::string{'\0', c};
  return out;
}

TEST(TextEncoding, DecodesEachEncodingAndEncodesTheSameBytes) {
  struct Case {
    const char* label;
    std::string bytes;
    Form form;
    bool byte_order_mark;
    std::string text;
  };
  // Decoding turns the byte E9 into C3 A9 but leaves the declaration as it was, so the decoded
  // text still names iso-8859-1 while being UTF-8.
  const std::string latin1 = "<?xml version='1.0' encoding='iso-8859-1'?><a>\xE9</a>";
  // The s suffix keeps the zero bytes in a literal, which would otherwise end at the first one.
  // The units D83D and DE00 combine to U+1F600, four bytes in UTF-8.
  const std::vector<Case> cases = {
      {"UTF-8 without a declaration", "<a>\xC3\xA9</a>", Form::Utf8, false, "<a>\xC3\xA9</a>"},
      {"UTF-8 after its mark", "\xEF\xBB\xBF<a/>", Form::Utf8, true, "<a/>"},
      {"Latin-1 by its declaration", latin1, Form::Latin1, false,
       "<?xml version='1.0' encoding='iso-8859-1'?><a>\xC3\xA9</a>"},
      {"ASCII by its declaration", R"(<?xml version="1.0" encoding="US-ASCII"?><a/>)", Form::Ascii, false,
       R"(<?xml version="1.0" encoding="US-ASCII"?><a/>)"},
      {"UTF-16 little-endian after its mark", "\xFF\xFE" + utf16("<a>\xE9</a>", true), Form::Utf16LittleEndian, true,
       "<a>\xC3\xA9</a>"},
      {"UTF-16 big-endian after its mark", "\xFE\xFF" + utf16("<a/>", false), Form::Utf16BigEndian, true, "<a/>"},
      {"UTF-16 without a mark", utf16(R"(<?xml version="1.0" encoding="UTF-16"?><a/>)", true),
       Form::Utf16LittleEndian, false, R"(<?xml version="1.0" encoding="UTF-16"?><a/>)"},
      {"a pair of surrogates", "\xFF\xFE<\0\x3D\xD8\x00\xDE"s, Form::Utf16LittleEndian, true, "<\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_xml_text(c.bytes, "p");
    ASSERT_TRUE(decoded.has_value()) << c.label << ": " << decoded.error().message();
    EXPECT_EQ(decoded->encoding.form, c.form) << c.label;
    EXPECT_EQ(decoded->encoding.byte_order_mark, c.byte_order_mark) << c.label;
    EXPECT_EQ(decoded->text, c.text) << c.label;
    EXPECT_EQ(encode_xml_text(decoded->text, decoded->encoding), c.bytes) << c.label;
  }
}

TEST(TextEncoding, RefusesTextItCannotDecode) {
  struct Case {
    std::string bytes;
    std::string message;
    std::uint64_t position;
  };
  // Positions are offsets from 0 into the input bytes, mark included: in the odd-length row the
  // mark and "<" take four bytes, so the leftover byte is at 4. An unsupported encoding is
  // reported where its name starts, at 30.
  const std::vector<Case> cases = {
      {"<a>\xC3(</a>", "invalid UTF-8 sequence", 3},
      {R"(<?xml version="1.0" encoding="ascii"?><a>)" "\xE9", "byte 0xE9 is not ASCII", 41},
      {R"(<?xml version="1.0" encoding="Shift_JIS"?>)", "encoding \"Shift_JIS\" is not supported", 30},
      {"\xFF\xFE<\0a"s, "UTF-16 text has an odd number of bytes", 4},
      {"\xFF\xFE<\0\x00\xDE"s, "unpaired surrogate in UTF-16 text", 4},
      {"<\0\0\0a\0\0\0"s, "character U+0000 is not allowed in XML", 2},
      {"<a>\x01</a>", "character U+0001 is not allowed in XML", 3},
      {"<a>\xEF\xBF\xBE</a>", "character U+FFFE is not allowed in XML", 3},
      {"\xFF\xFE" + utf16(R"(<?xml version="1.0" encoding="UTF-8"?>)", true),
       "the declaration names encoding \"UTF-8\", which the text is not in", 0},
  };
  for (const auto& c : cases) {
    const auto decoded = decode_xml_text(c.bytes, "p");
    ASSERT_FALSE(decoded.has_value()) << c.message;
    EXPECT_EQ(decoded.error().kind, XmlErrorKind::MalformedXml);
    EXPECT_EQ(decoded.error().text, c.message);
    EXPECT_EQ(decoded.error().position, c.position) << c.message;
  }
}

TEST(TextEncoding, WritesWhatTheEncodingCannotHoldAsReferences) {
  const std::string text = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // U+00E9 U+4E2D U+1F600
  EXPECT_EQ(encode_xml_text(text, {Form::Latin1, false}), "\xE9&#x4E2D;&#x1F600;");
  EXPECT_EQ(encode_xml_text(text, {Form::Ascii, false}), "&#xE9;&#x4E2D;&#x1F600;");
  // The length is given because the expected bytes begin with a zero. UTF-16 can hold all three
  // characters, so no references are written.
  EXPECT_EQ(encode_xml_text(text, {Form::Utf16BigEndian, false}), std::string("\x00\xE9\x4E\x2D\xD8\x3D\xDE\x00", 8));
}

TEST(TextEncoding, TellsTheDeclaredNameAndWhetherItKeepsAsciiBytes) {
  EXPECT_EQ(declared_encoding_name(R"(<?xml version="1.0" encoding = 'windows-1252'?><a/>)"), "windows-1252");
  // Only the XML declaration counts, not an attribute of the same name on an element.
  EXPECT_EQ(declared_encoding_name(R"(<?xml version="1.0"?><a encoding="x"/>)"), std::nullopt);
  EXPECT_EQ(declared_encoding_name("<a/>"), std::nullopt);
  // Case does not matter, and several spellings of the ISO names are accepted.
  for (const char* name : {"UTF-8", "us-ascii", "ISO-8859-1", "latin1", "iso-8859-15", "ISO_8859-2", "ISO8859-16",
                           "windows-1252", "Windows-1250", "cp1258"}) {
    EXPECT_TRUE(keeps_ascii_bytes(name)) << name;
  }
  // Numbers just outside the known ranges fail, such as 17 after 16 and 1259 after 1258, as do
  // leading zeros and trailing characters. In Shift_JIS the second byte of a character can have an
  // ASCII value.
  for (const char* name : {"UTF-16", "UTF-32", "Shift_JIS", "EBCDIC-US", "ISO-8859-12", "ISO-8859-17", "ISO-8859-01",
                           "windows-1259", "windows-125", "cp1252x", "ISO-8859-"}) {
    EXPECT_FALSE(keeps_ascii_bytes(name)) << name;
  }
}

}  // namespace
}  // namespace qo::xml
