/*
 * Pins the UTF-8 helpers with tables of byte strings: validation, lossy decoding, hex escaping,
 * UTF-16 counting, cutting at a limit and encoding. The counting and cutting tests share one
 * ten-byte string whose characters start at byte offsets 0, 1, 3 and 6. Their expected numbers can
 * be worked out from those offsets.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "aé€😀": 1, 2, 3 and 4 bytes; 1, 1, 1 and 2 UTF-16 units.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf8, ValidatesWellFormedText) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {kMixed, true},
      {std::string("a\0b", 3), true},
      {"\xC3", false},                 // truncated
      {"\x80", false},                 // lone continuation
      {"\xC0\xAF", false},             // overlong
      {"\xED\xA0\x80", false},         // surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
      {"\xF0\x9F\x98", false},         // truncated 4-byte
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

// A prefix that could still have become a character shares one replacement, so F0 9F 98 gives a
// single U+FFFD. ED A0 can't begin a character, so those three bytes give three.
TEST(Utf8, LossyDecodingReplacesEachMaximalBadSubsequence) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {kMixed, kMixed},
      {"a\xFF" "b", "a" + fffd + "b"},
      {"\xF0\x9F\x98" "x", fffd + "x"},           // one truncated character, one replacement
      {"\xED\xA0\x80", fffd + fffd + fffd},       // surrogate bytes are each ill-formed
      {"\xC3", fffd},
      {"\x80\x80", fffd + fffd},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::decode_utf8_lossy(c.bytes), c.text);
}

TEST(Utf8, EscapingWritesEachBadByteAsHex) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {kMixed, kMixed},
      {"", ""},
      {"</w:q\xFF>", "</w:q\\xFF>"},
      {"\xF0\x9F\x98" "x", "\\xF0\\x9F\\x98x"},  // every byte of a cut character
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a surrogate is not UTF-8
      {std::string("\0\x80", 2), std::string("\0\\x80", 5)},
  };
  for (const auto& c : cases) {
    const std::string escaped = qo::escape_invalid_utf8(c.bytes);
    EXPECT_EQ(escaped, c.text);
    EXPECT_TRUE(qo::is_valid_utf8(escaped));
  }
}

TEST(Utf8, CountsUtf16Units) {
  EXPECT_EQ(qo::utf16_length(""), 0u);
  EXPECT_EQ(qo::utf16_length(kMixed), 5u);
}

TEST(Utf8, CutsAtByteLimitOnCharacterBoundary) {
  // A limit inside a character falls back to its start: 4 and 5 cut into the three-byte character
  // at offset 3, so 3 bytes stay.
  const struct {
    std::size_t limit;
    std::size_t length;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {9, 6}, {10, 10}, {99, 10}};
  for (const auto& c : cases) EXPECT_EQ(qo::cut_at_byte_limit(kMixed, c.limit).size(), c.length) << c.limit;
}

TEST(Utf8, CutsAtUtf16LimitOnCharacterBoundary) {
  // Offsets 0, 1, 3, 6 and 10 lie at 0, 1, 2, 3 and 5 units, so at 4 units the two functions part.
  // Six units is past the end and gives 10 in both.
  const struct {
    std::size_t units;
    std::size_t at_most;   // byte offset
    std::size_t at_least;  // byte offset
  } cases[] = {
      {0, 0, 0}, {1, 1, 1}, {2, 3, 3}, {3, 6, 6},
      {4, 6, 10},  // inside the surrogate pair
      {5, 10, 10}, {6, 10, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::utf8_offset_at_most_utf16(kMixed, c.units), c.at_most) << c.units;
    EXPECT_EQ(qo::utf8_offset_at_least_utf16(kMixed, c.units), c.at_least) << c.units;
  }
}

TEST(Utf8, EncodesAtEachLengthBoundary) {
  const struct {
    char32_t code_point;
    // U+0000 needs an explicit length, since a view built from the bare literal would end at the
    // NUL.
    std::string_view bytes;
  } cases[] = {
      {0x00, std::string_view("\0", 1)}, {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},               {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},         {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},  {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // The leading x shows that encoding appends and keeps what the string already held.
    std::string out = "x";
    qo::append_utf8(out, c.code_point);
    EXPECT_EQ(out, "x" + std::string(c.bytes)) << static_cast<std::uint32_t>(c.code_point);
  }
}

}  // namespace
