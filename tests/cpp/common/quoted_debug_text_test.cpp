/*
 * Checks how text is quoted for messages: quotes, backslashes and common controls get short
 * escapes, other invisible characters and combining marks get their code point in hexadecimal, and
 * visible characters stay as UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/error.h"

namespace {

using qo::json::quoted_debug_text;

TEST(QuotedDebugText, EscapesControlsInvisibleCharactersAndMarks) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string("\t\r\n\0", 4), R"("\t\r\n\0")"},
      {"\x01\x1f\x7f", R"("\u{1}\u{1f}\u{7f}")"},
      {"\xc2\x85", R"("\u{85}")"},              // C1 control
      {"a b", R"("a b")"},                      // the space stays
      {"\xc2\xa0", R"("\u{a0}")"},              // no-break space
      {"\xe2\x80\x8b", R"("\u{200b}")"},        // zero-width space (format)
      {"e\xcc\x81", R"("e\u{301}")"},           // combining acute accent
      {"\xe2\x80\xa8\xe2\x80\xa9", R"("\u{2028}\u{2029}")"},
      {"\xee\x80\x80", R"("\u{e000}")"},        // private use
      {"\xf4\x8f\xbf\xbf", R"("\u{10ffff}")"},  // unassigned
      {"'", R"("'")"},
      {"\xc3\xa9", "\"\xc3\xa9\""},             // a precomposed letter stays
      {"\xe6\x97\xa5\xf0\x9f\x98\x80", "\"\xe6\x97\xa5\xf0\x9f\x98\x80\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted_debug_text(c.text), c.quoted) << c.quoted;
}

}  // namespace
