#include "common/white_space.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WhiteSpace, FollowsTheUnicodeProperty) {
  for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680',
                     U'\u2000', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
    EXPECT_TRUE(qo::is_white_space(c)) << static_cast<unsigned>(c);
  }
  // Zero-width space, BOM and the separators outside the property are not white space.
  for (char32_t c : {U'a', U'\u200B', U'\uFEFF', U'\u180E', U'\0', U'\u001C'}) {
    EXPECT_FALSE(qo::is_white_space(c)) << static_cast<unsigned>(c);
  }
}

TEST(WhiteSpace, TrimsBothEnds) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {"", ""},
      {" \t\n", ""},
      {"\xC2\xA0 x y\xE3\x80\x80", "x y"},       // NBSP and ideographic space
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B"},  // ZWSP is kept
      {"\xC3\xA9 ", "\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::trim_white_space(c.text), c.trimmed) << c.text;
  // Each ASCII byte is trimmed exactly when the property holds for it.
  for (int c = 0; c < 0x80; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(qo::trim_white_space(one).empty(), qo::is_white_space(static_cast<char32_t>(c))) << c;
  }
  EXPECT_EQ(qo::trim_white_space_start("  a "), "a ");
  EXPECT_EQ(qo::trim_white_space_end("  a "), "  a");
}

}  // namespace
