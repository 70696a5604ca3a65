/*
 * Checks the conversions between numbers and text, and the rounding and clamping helpers beside
 * them. The writers share the shortest round-trip digits but differ in when they use an exponent,
 * whether a whole double keeps its ".0", and how they show negative zero and non-finite values.
 * The parsers take the whole text or nothing. Fixed tables pin the thresholds, while the integer
 * and short-decimal tests compare many values with the standard library.
 */
#include "common/json/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Plain digits are used from 1e-6 up to, but not including, 1e21; outside that range an exponent
// with an explicit sign appears. So 1e20 is written out in full and 1e21 becomes "1e+21". Negative
// zero loses its sign here.
TEST(EcmaNumberText, MatchesNumberToString) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},         {-0.0, "0"},          {1.0, "1"},         {-1.5, "-1.5"},
      {0.1, "0.1"},       {123456789, "123456789"}, {1e21, "1e+21"}, {1e20, "100000000000000000000"},
      {1e-7, "1e-7"},     {1e-6, "0.000001"},   {1.5e-7, "1.5e-7"}, {1.2345e20, "123450000000000000000"},
      {13.333333333333334, "13.333333333333334"}, {std::nan(""), "NaN"}, {inf, "Infinity"},
      {-inf, "-Infinity"}, {5e-324, "5e-324"},  {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::ecma_number_text(c.value), c.text) << c.text;
}

// Integer digits are written two at a time and their count is computed, not formatted: both
// must agree with the plain decimal text on each side of every digit-count boundary.
TEST(IntegerText, MatchesDecimalDigitsAtEveryDigitCountBoundary) {
  std::vector<std::uint64_t> unsigned_cases = {0, std::numeric_limits<std::uint64_t>::max()};
  // Each power of ten is the first number with one more digit, so it is tested together with its
  // neighbours: 99, 100 and 101, for example.
  for (std::uint64_t power = 1; power <= 10000000000000000000ull; power *= 10) {
    unsigned_cases.insert(unsigned_cases.end(), {power - 1, power, power + 1});
    // Leaves before the multiplication can overflow. 10^19 is the last power that fits; times ten
    // it would wrap to 7766279631452241920, which still satisfies the loop condition.
    if (power > std::numeric_limits<std::uint64_t>::max() / 10) break;
  }
  for (std::uint64_t n : unsigned_cases) {
    // The longest texts, UINT64_MAX and INT64_MIN with its sign, take 20 characters. The end of
    // the text is given by the returned pointer, so the string is built from the two pointers.
    char buffer[24];
    char* end = qo::json::write_u64_text(buffer, n);
    EXPECT_EQ(std::string(buffer, end), std::to_string(n));
    EXPECT_EQ(qo::json::u64_text_length(n), std::to_string(n).size()) << n;
  }
  std::vector<std::int64_t> signed_cases = {std::numeric_limits<std::int64_t>::min(),
                                            std::numeric_limits<std::int64_t>::max()};
  for (std::uint64_t n : unsigned_cases) {
    // Larger values have no signed counterpart, and negating them after the cast could overflow.
    // INT64_MIN was added by hand above because its magnitude is one more than INT64_MAX.
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) continue;
    signed_cases.insert(signed_cases.end(), {static_cast<std::int64_t>(n), -static_cast<std::int64_t>(n)});
  }
  for (std::int64_t n : signed_cases) {
    char buffer[24];
    char* end = qo::json::write_i64_text(buffer, n);
    EXPECT_EQ(std::string(buffer, end), std::to_string(n));
    EXPECT_EQ(qo::json::i64_text_length(n), std::to_string(n).size()) << n;
  }
}

// Decimals of up to 15 significant digits take a shortcut past the general digit search; their
// digits must be the shortest round-trip digits all the same. Around them, values needing 16 or
// 17 digits must still come out whole.
TEST(EcmaNumberText, ShortDecimalsGiveTheirShortestDigits) {
  // The seed is fixed, so a failing decimal turns up again on every run.
  std::mt19937_64 random(2024);
  for (int i = 0; i < 30000; ++i) {
    // Between 1 and 17 digits, which covers both sides of the 15-digit limit. Leading zeros may
    // make the number shorter. With exponents from -12 to 17, digits 15 and exponent -1 give
    // "15e-1", which is 1.5.
    const int digit_count = 1 + static_cast<int>(random() % 17);
    std::uint64_t digits = 0;
    for (int d = 0; d < digit_count; ++d) digits = digits * 10 + random() % 10;
    const int exponent = -12 + static_cast<int>(random() % 30);
    const std::string decimal = std::to_string(digits) + "e" + std::to_string(exponent);
    const double value = std::strtod(decimal.c_str(), nullptr);
    // Whole values are left out, because the library's fixed form can spell out their exact digits
    // where ecma_number_text fills up with zeros, as 2^64 shows in the next test.
    if (value == 0 || value == std::trunc(value)) continue;
    char shortest[64];
    char* end =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
    const std::string text = qo::json::ecma_number_text(value);
    // The same limits at which ecma_number_text switches to an exponent. As whole values are gone
    // by now, the other branch only sees values below 1e-6.
    if (value >= 1e-6 && value < 1e21) {
      char fixed[400];
      char* fixed_end =
          std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr;
      ASSERT_EQ(text, std::string(fixed, fixed_end)) << decimal;
    } else {
      // "1.5e-07" from the library: the same digits and exponent, written "1.5e-7".
      std::string expected(shortest, end);
      const std::size_t e = expected.find("e-0");
      // The library writes at least two exponent digits. In "1.5e-07" the match is at 3, so the
      // zero at 5 is removed; "e-12" has no such zero and stays.
      if (e != std::string::npos) expected.erase(e + 2, 1);
      ASSERT_EQ(text, expected) << decimal;
    }
  }
}

// 2^64 is 18446744073709551616, but 17 digits are enough to identify the double, so the rest is
// filled with zeros.
TEST(EcmaNumberText, CanonicalExamples) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1e21, "1e+21"}, {1.5e300, "1.5e+300"}, {18446744073709551616.0, "18446744073709552000"},
      {123e-20, "1.23e-18"}, {0.000001, "0.000001"}, {100, "100"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::ecma_number_text(c.value), c.text) << c.text;
}

// Integers are printed from their own digits, never through a double: 9007199254740993 is 2^53+1,
// which a double cannot hold. Doubles keep a ".0" when whole, unless they are large enough for an
// exponent.
TEST(JsonNumberDisplay, IntegersExactDoublesWithSignedExponent) {
  using qo::json::Number;
  const struct {
    Number number;
    const char* text;
  } cases[] = {
      {Number::from_f64(1e16), "1e+16"},
      {Number::from_f64(2.5e-7), "2.5e-7"},
      {Number::from_f64(0.00001), "0.00001"},
      {Number::from_f64(123.25), "123.25"},
      {Number::from_f64(9007199254740992.0), "9007199254740992.0"},
      {Number::from_u64(9007199254740993ull), "9007199254740993"},
      {Number::from_i64(-5), "-5"},
      {Number::from_f64(1e300), "1e+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::json_display_number_text(c.number), c.text) << c.text;
}

// The two writers drop the ".0" of a whole double up to different limits: json_value_number_text
// through 9007199254740991, json_number_text only below 1e15. So 1e15 reads "1000000000000000" in
// one and "1000000000000000.0" in the other. Numbers held as integers have no ".0" in either, and
// negative zero keeps its sign.
TEST(JsonNumberDisplay, AttributeAndNumberTextThresholds) {
  using qo::json::Number;
  const struct {
    Number number;
    const char* value_text;
    const char* number_text;
  } cases[] = {
      {Number::from_u64(7), "7", "7"},
      {Number::from_f64(7.5), "7.5", "7.5"},
      {Number::from_f64(-3.0), "-3", "-3"},
      {Number::from_f64(-0.0), "-0", "-0"},
      {Number::from_f64(9007199254740991.0), "9007199254740991", "9007199254740991.0"},
      {Number::from_f64(9007199254740992.0), "9007199254740992.0", "9007199254740992.0"},
      {Number::from_f64(1e300), "1e+300", "1e+300"},
      {Number::from_f64(999999999999999.0), "999999999999999", "999999999999999"},
      {Number::from_f64(1e15), "1000000000000000", "1000000000000000.0"},
      {Number::from_u64(1000000000000000ull), "1000000000000000", "1000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qo::json::json_value_number_text(c.number), c.value_text) << c.value_text;
    EXPECT_EQ(qo::json::json_number_text(c.number), c.number_text) << c.number_text;
  }
}

// However large or small the value, the zeros are written out. Negative zero keeps its sign and
// infinity is "inf", both unlike ecma_number_text.
TEST(PlainDecimalText, NeverUsesAnExponent) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    std::string text;
  } cases[] = {
      {1e21, "1" + std::string(21, '0')}, {1.5e-7, "0.00000015"}, {-0.0, "-0"},
      {3.0, "3"},   {2.5, "2.5"},  {std::nan(""), "NaN"}, {inf, "inf"}, {-inf, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::plain_decimal_text(c.value), c.text) << c.text;
}

// Small whole values lose the ".0", but 9e15 keeps it and 1e16 gets an exponent without a plus
// sign. NaN, infinity and negative zero all become "0".
TEST(DisplayNumberText, WholeValuesAsIntegersNonFiniteAsZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {16, "16"}, {14.667, "14.667"}, {9.733, "9.733"}, {-16, "-16"}, {0, "0"}, {-0.0, "0"},
      {inf, "0"}, {std::nan(""), "0"}, {9e15, "9000000000000000.0"}, {1e16, "1e16"}, {0.5, "0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::display_number_text(c.value), c.text) << c.text;
}

// A sign, a missing digit on one side of the point and any case of the infinity names are
// accepted; spaces, units, hexadecimal and a bare exponent are not. Values out of range are no
// failure: 1e999 becomes infinity and 1e-999 becomes 0.
TEST(ParseFloatLiteral, WholeTextGrammar) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"+1.5", 1.5}, {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"-2E-2", -0.02},
      {"INF", std::numeric_limits<double>::infinity()}, {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"1e999", std::numeric_limits<double>::infinity()}, {"1e-999", 0.0},
      {"50 ", std::nullopt}, {"12px", std::nullopt}, {"", std::nullopt}, {".", std::nullopt},
      {"1e", std::nullopt}, {"+-1", std::nullopt}, {"nan(1)", std::nullopt}, {"0x10", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::parse_float_literal(c.text), c.value) << c.text;
  // Kept out of the table because NaN is not equal to itself, so comparing the optionals would
  // fail.
  EXPECT_TRUE(std::isnan(qo::json::parse_float_literal("-nan").value()));
}

// One sign and leading zeros are allowed, and a value out of range is refused instead of clamped.
// The negative side reaches one further, so 9223372036854775808 parses only with a minus. The
// hexadecimal parsers take digits of either case but no "0x" prefix.
TEST(ParseIntegers, SignDigitsAndRange) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } i64_cases[] = {
      {"+7", 7}, {"007", 7}, {"-3", -3}, {"+", std::nullopt}, {"", std::nullopt},
      {"9223372036854775808", std::nullopt}, {"-9223372036854775808", INT64_MIN},
      {"1 ", std::nullopt}, {"+-3", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& c : i64_cases) EXPECT_EQ(qo::json::parse_i64_decimal(c.text), c.value) << c.text;
  EXPECT_EQ(qo::json::parse_u64_decimal("+18446744073709551615"), 18446744073709551615ull);
  EXPECT_EQ(qo::json::parse_u64_decimal("18446744073709551616"), std::nullopt);
  EXPECT_EQ(qo::json::parse_u64_decimal("-1"), std::nullopt);
  EXPECT_EQ(qo::json::parse_hex_u32("+FFffFFff"), 0xFFFFFFFFu);
  EXPECT_EQ(qo::json::parse_hex_u32("100000000"), std::nullopt);
  EXPECT_EQ(qo::json::parse_hex_u64("0x1"), std::nullopt);
  EXPECT_EQ(qo::json::parse_hex_u64(""), std::nullopt);
}

// The fraction is cut towards zero, so -3.9 gives -3, and values beyond the range stop at its end,
// where a plain cast would be undefined. The last two checks show how the roundings part on
// negative halves: -2.5 goes to -3 away from zero, but to -2 upwards.
TEST(TruncSat, SaturatesAndMapsNanToZero) {
  const double nan = std::nan("");
  EXPECT_EQ(qo::json::trunc_sat_u64(nan), 0u);
  EXPECT_EQ(qo::json::trunc_sat_u64(-1), 0u);
  EXPECT_EQ(qo::json::trunc_sat_u64(18446744073709551616.0), UINT64_MAX);
  EXPECT_EQ(qo::json::trunc_sat_u64(3.9), 3u);
  EXPECT_EQ(qo::json::trunc_sat_i64(nan), 0);
  EXPECT_EQ(qo::json::trunc_sat_i64(9223372036854775808.0), INT64_MAX);
  EXPECT_EQ(qo::json::trunc_sat_i64(-1e300), INT64_MIN);
  EXPECT_EQ(qo::json::trunc_sat_i64(-3.9), -3);
  EXPECT_EQ(qo::json::trunc_sat_u32(4294967296.0), UINT32_MAX);
  EXPECT_EQ(qo::json::round_half_away(-2.5), -3.0);
  EXPECT_EQ(qo::json::round_half_up(-2.5), -2.0);
}

// The fraction goes first, so 0.5 becomes 0 and is then raised to the lower bound 1. Infinity of
// either sign gives the lower bound, like NaN, whereas a finite 1e300 gives the upper one.
TEST(ClampU32, DropsFractionThenClampsNonFiniteToLow) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    std::uint32_t lo, hi, expected;
  } cases[] = {
      {2.9, 0, 65535, 2},         {70000, 1, 65535, 65535},   {0, 1, 65535, 1},
      {0.5, 1, 65535, 1},         {-3, 1, 65535, 1},          {-0.0, 0, 65535, 0},
      {65535.9, 0, 65535, 65535}, {1e300, 0, 65535, 65535},   {-1e300, 0, 65535, 0},
      {std::nan(""), 1, 65535, 1}, {inf, 0, 65535, 0},        {-inf, 1, 65535, 1},
      {5e9, 0, UINT32_MAX, UINT32_MAX},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qo::json::clamp_u32(c.value, c.lo, c.hi), c.expected) << c.value << " in " << c.lo << ".." << c.hi;
}

}  // namespace
