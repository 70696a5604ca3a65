/*
 * Runs the ASCII case-folding, comparison and digit helpers over tables of inputs with their
 * expected answers. A table row goes through related helpers together, so one that drifts from its
 * siblings fails on an input the others still handle.
 */
#include "common/ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Ascii, LowersOnlyAsciiCapitals) {
  // Bytes outside ASCII (here the UTF-8 of "É") and punctuation next to the letters stay.
  EXPECT_EQ(qo::ascii_lower("Word/Media/IMAGE1.PNG"), "word/media/image1.png");
  EXPECT_EQ(qo::ascii_lower("\xC3\x89@[`{"), "\xC3\x89@[`{");
  // Evaluated by the compiler, so the byte helper must stay constexpr. '@' (0x40) sits just below
  // 'A' (0x41), the lower edge of the range.
  static_assert(qo::ascii_lower_byte('Z') == 'z' && qo::ascii_lower_byte('@') == '@');
}

TEST(Ascii, ComparesIgnoringAsciiCase) {
  const struct {
    std::string_view a, b;
    bool equal, starts, ends;
  } cases[] = {
      {"Infinity", "iNFINITY", true, true, true},
      {"word/media/a.XML", "word/media/", false, true, false},
      {"word/media/a.XML", ".xml", false, false, true},
      {"\xC3\x89", "\xC3\xA9", false, false, false},  // only ASCII letters fold
      {"ab", "abc", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::equals_ignoring_ascii_case(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(qo::starts_with_ignoring_ascii_case(c.a, c.b), c.starts) << c.a << " " << c.b;
    EXPECT_EQ(qo::ends_with_ignoring_ascii_case(c.a, c.b), c.ends) << c.a << " " << c.b;
  }
}

// The refused characters border the accepted ranges: '/' and ':' enclose '0' to '9', '@' comes
// before 'A', and 'g' and 'G' follow the last hex letters.
TEST(Ascii, ReadsDigits) {
  const struct {
    char c;
    int hex;
    bool decimal;
  } cases[] = {{'0', 0, true}, {'9', 9, true}, {'a', 10, false}, {'F', 15, false},
               {'g', -1, false}, {'G', -1, false}, {'/', -1, false}, {':', -1, false}, {'@', -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(qo::hex_digit_value(c.c), c.hex) << c.c;
    EXPECT_EQ(qo::is_hex_digit(c.c), c.hex >= 0) << c.c;
    EXPECT_EQ(qo::is_ascii_digit(c.c), c.decimal) << c.c;
  }
}

}  // namespace
