#pragma once
// The usual short forms of JSON numbers, read from a window of thirty-two bytes. Internal to
// src/common/json.
#include <cstddef>
#include <cstdint>

#include "common/ascii.h"
#include "common/json/number.h"
#include "common/json/text_scan.h"

namespace qo::json::scan {

// A short number as written: mantissa times ten to the exponent.
struct ShortNumber {
  std::uint64_t mantissa;  // exact in a double when the number is a float
  int exponent;            // -22 to 22
  int length;              // bytes of text, sign included
  bool negative;
  bool is_float;  // a point or an exponent was written
};

// Bytes that read_short_number may look at.
inline constexpr std::ptrdiff_t kShortNumberWindow = 32;

inline constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;
inline constexpr std::uint64_t kShortPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// How many digits start at p, up to `limit` (the count stops there).
inline int count_digits(const char* p, int limit) {
  int count = 0;
  while (count < limit && is_ascii_digit(p[count])) ++count;
  return count;
}

// Reads the number at p when it is of the usual short forms: an optional minus, one to eight
// integer digits (no leading zero before another digit), optionally a point and one to eight
// digits, optionally an exponent of one to four digits, and a power of ten within +-22. The
// number ends where its form ends, as read_number reads it. Thirty-two bytes from p must be
// readable. False for anything else (including malformed text): the general reading decides.
// Digits are counted byte by byte: the processor predicts where each run ends and reads on
// from there at once, while the values are computed eight digits at a time.
inline bool read_short_number(const char* p, ShortNumber& out) {
  const char* q = p;
  const bool negative = *q == '-';
  if (negative) ++q;
  const int integer = count_digits(q, 9);
  if (integer == 0 || integer > 8 || (integer > 1 && *q == '0')) return false;
  std::uint64_t mantissa = leading_digits_value(load_word(q), integer);
  q += integer;
  int exponent = 0;
  bool is_float = false;
  if (*q == '.') {
    const int fraction = count_digits(q + 1, 9);
    if (fraction == 0 || fraction > 8) return false;
    mantissa = mantissa * kShortPowersOfTen[fraction] + leading_digits_value(load_word(q + 1), fraction);
    exponent = -fraction;
    q += 1 + fraction;
    is_float = true;
    if (mantissa > kExactInDouble) return false;
  }
  if ((*q | 0x20) == 'e') {
    ++q;
    const bool exponent_negative = *q == '-';
    if (exponent_negative || *q == '+') ++q;
    const int digits = count_digits(q, 5);
    if (digits == 0 || digits > 4) return false;
    const auto written = static_cast<int>(leading_digits_value(load_word(q), digits));
    exponent += exponent_negative ? -written : written;
    if (exponent < -22 || exponent > 22) return false;
    q += digits;
    is_float = true;
  }
  out = ShortNumber{mantissa, exponent, static_cast<int>(q - p), negative, is_float};
  return true;
}

// Exact operands and one IEEE operation round correctly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The nearest double to a short number; integers too (their exponent is zero), "-0" as -0.0.
inline double short_number_f64(const ShortNumber& n) {
  double f = static_cast<double>(n.mantissa);
  f = n.exponent < 0 ? f / kExactPowersOfTen[-n.exponent] : f * kExactPowersOfTen[n.exponent];
  return n.negative ? -f : f;
}

// A short number as read_number reads it: u64 when not negative, i64 when negative, a float
// when a point or an exponent was written, and "-0" as the float -0.0.
inline Number short_number_value(const ShortNumber& n) {
  if (n.is_float) return Number::from_f64(short_number_f64(n));
  if (!n.negative) return Number::from_u64(n.mantissa);
  if (n.mantissa == 0) return Number::from_f64(-0.0);
  return Number::from_i64(-static_cast<std::int64_t>(n.mantissa));
}

}  // namespace qo::json::scan
