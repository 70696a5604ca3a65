/*
 * Checks which texts parse_numeric_value and parse_u32_text accept and what number each accepted
 * text gives, with no value as the answer for the rest.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "package/reader/chart/chart_numbers.h"

namespace qo::drawingml {
namespace {

// Blanks around the number are trimmed, Unicode ones included. A plus may follow a base prefix,
// leading zeros do not mean octal, and a result too small for a double becomes 0.
TEST(ParseNumericValue, ReadsDecimalAndPrefixedNumbers) {
  const struct {
    std::string_view text;
    double expected;
  } cases[] = {
      {" 12.5 ", 12.5},  {"1e3", 1000},      {"+7", 7},        {".5", 0.5},
      {"7", 7},          {"-3.25E-2", -0.0325}, {"5.", 5},     {"\u00a012\u2003", 12},
      {"0x1F", 31},      {"0X1f", 31},       {"0x+1F", 31},    {"0b101", 5},
      {"0o17", 15},      {"0B11", 3},        {"0O7", 7},       {"007", 7},
      {"0xFFFFFFFFFFFFFFFF", 18446744073709551615.0},
      {"1e-400", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_numeric_value(c.text), c.expected);
  }
}

// A minus is refused before and after a base prefix. The long hexadecimal number is 2 to the power
// of 64, one past the largest accepted above, and 1e400 overflows a double.
TEST(ParseNumericValue, RefusesWhatIsNotAFiniteNumber) {
  const std::string_view refused[] = {
      "0x",   "0x-1", "-0x1F", "0b2",  "0x1.8", "1,5",   "1e",        "inf",
      "NaN",  "1e400", "",     "   ",  "+",     "-",     ".",         "+-1",
      "++1",  "1e+",  "e5",    "0x+",  "0o8",   "Infinity", "-inf",   "0x10000000000000000",
      "1 2",  "0x 1F", "12px",
  };
  for (const auto text : refused) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parse_numeric_value(text), std::nullopt);
  }
  EXPECT_EQ(parse_numeric_value(std::nullopt), std::nullopt);
}

// A leading plus is refused here, unlike in parse_numeric_value. 4294967295 is the largest 32-bit
// value, and the next one gives no value instead of wrapping to 0.
TEST(ParseU32Text, ReadsUnsignedDecimalWholeNumbers) {
  const struct {
    std::string_view text;
    std::optional<std::uint32_t> expected;
  } cases[] = {
      {"42", 42u},      {" 042 ", 42u},    {"4294967295", 4294967295u}, {"0", 0u},
      {"+42", std::nullopt}, {"-1", std::nullopt}, {"4.0", std::nullopt}, {"", std::nullopt},
      {"4294967296", std::nullopt}, {"0x1F", std::nullopt}, {"1e3", std::nullopt},
      {" ", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_u32_text(c.text), c.expected);
  }
  EXPECT_EQ(parse_u32_text(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace qo::drawingml
