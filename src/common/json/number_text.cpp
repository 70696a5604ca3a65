#include "common/json/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "common/ascii.h"
#include "common/internal_fault.h"

namespace qo::json {

namespace {

// "00" to "99": two digits are written per division.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

constexpr std::array<std::uint64_t, 20> kTenPowers = [] {
  std::array<std::uint64_t, 20> powers{};
  for (std::uint64_t p = 1, i = 0; i < powers.size(); ++i, p *= 10) powers[i] = p;
  return powers;
}();

// The number of decimal digits of `value` (1 for zero).
int decimal_digits(std::uint64_t value) {
  // 1233 / 4096 approximates log10(2); the guess is exact or one too high.
  const int guess = ((64 - std::countl_zero(value | 1)) * 1233) >> 12;
  return guess + 1 - ((value | 1) < kTenPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// Writes the `count` digits of `value` ending at `end`, two at a time from the right.
void write_digits_backward(char* end, std::uint64_t value) {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(end - 2, &kDigitPairs[2 * value], 2);
  } else {
    end[-1] = static_cast<char>('0' + value);
  }
}

// Shortest round-trip decimal digits of a finite, positive value and the exponent n such that
// value = 0.d1..dk * 10^n.
struct ShortestDigits {
  char digits[20];
  int count = 0;
  int exponent = 0;
};

// Powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kExactTenPowers = [] {
  std::array<double, 23> powers{};
  double p = 1;
  for (std::size_t i = 0; i < powers.size(); ++i, p *= 10) powers[i] = p;
  return powers;
}();

// 10^-8 to 10^15, each the double nearest to it.
constexpr std::array<double, 24> kTenPowersFromMinus8 = [] {
  std::array<double, 24> powers{};
  for (std::size_t i = 0; i < powers.size(); ++i)
    powers[i] = i < 8 ? 1.0 / kExactTenPowers[8 - i] : kExactTenPowers[i - 8];
  return powers;
}();

// A value as the decimal digits / 10^fraction_digits, without trailing zeros in the digits.
struct ShortDecimal {
  std::uint64_t digits = 0;
  int fraction_digits = 0;
};

// The shortest decimal of a positive value in [1e-7, 1e15) that has at most 15 significant
// digits; false when it needs more. The value is scaled to 15 significant digits, rounded to an
// integer m and kept when m / 10^k gives the value back (m and 10^k are exact doubles, so the
// division is correctly rounded). Two decimals of at most 15 significant digits never round to
// one double, so a decimal found this way is the only one that short: the shortest round-trip
// form, exactly as the general digit search gives it.
bool short_decimal(double value, ShortDecimal& out) {
  if (!(value >= 1e-7 && value < 1e15)) return false;
  const int binary_exponent = static_cast<int>(std::bit_cast<std::uint64_t>(value) >> 52) - 1023;
  // floor(log10(value)), or one less: 78913 / 2^18 approximates log10(2) from below.
  int decimal_exponent = (binary_exponent * 78913) >> 18;
  if (value >= kTenPowersFromMinus8[static_cast<std::size_t>(decimal_exponent + 1 + 8)]) ++decimal_exponent;
  const int k = 14 - decimal_exponent;
  if (k < 0 || k > 22) return false;
  const double scale = kExactTenPowers[static_cast<std::size_t>(k)];
  const auto m = static_cast<std::uint64_t>(value * scale + 0.5);
  if (m == 0 || m >= kTenPowers[15]) return false;
  if (static_cast<double>(m) / scale != value) return false;
  out = {m, k};
  for (const auto& [power, step] : {std::pair{kTenPowers[8], 8}, std::pair{kTenPowers[4], 4},
                                    std::pair{kTenPowers[2], 2}, std::pair{kTenPowers[1], 1}}) {
    if (out.digits % power == 0) {
      out.digits /= power;
      out.fraction_digits -= step;
    }
  }
  return true;
}

ShortestDigits shortest_digits(double value) {
  ShortestDigits out;
  if (ShortDecimal d; short_decimal(value, d)) {
    out.count = decimal_digits(d.digits);
    write_digits_backward(out.digits + out.count, d.digits);
    out.exponent = out.count - d.fraction_digits;
    return out;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* p = buffer;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') out.digits[out.count++] = *p;
  }
  // Drop trailing zeros of the mantissa: the shortest form never needs them.
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  int exp10 = 0;  // scientific exponent: value = d1.d2.. * 10^exp10
  const char* exp_begin = p + 1;
  if (exp_begin < result.ptr && *exp_begin == '+') ++exp_begin;
  std::from_chars(exp_begin, result.ptr, exp10);
  out.exponent = exp10 + 1;
  return out;
}

// Writes `count` copies of `c` at `out` and returns the end.
char* fill(char* out, char c, int count) {
  for (int i = 0; i < count; ++i) *out++ = c;
  return out;
}

char* copy_digits(char* out, const char* digits, int count) {
  for (int i = 0; i < count; ++i) *out++ = digits[i];
  return out;
}

char* write_decimal(char* out, int value) {
  char reversed[12];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *out++ = reversed[--n];
  return out;
}

}  // namespace

char* write_u64_text(char* out, std::uint64_t value) {
  // Counts, indexes and sizes are mostly short: their digits without the general count.
  if (value < 10) {
    *out = static_cast<char>('0' + value);
    return out + 1;
  }
  if (value < 100) {
    std::memcpy(out, &kDigitPairs[2 * value], 2);
    return out + 2;
  }
  char* end = out + decimal_digits(value);
  write_digits_backward(end, value);
  return end;
}

char* write_i64_text(char* out, std::int64_t value) {
  if (value >= 0) return write_u64_text(out, static_cast<std::uint64_t>(value));
  *out++ = '-';
  return write_u64_text(out, 0 - static_cast<std::uint64_t>(value));
}

std::size_t u64_text_length(std::uint64_t value) { return static_cast<std::size_t>(decimal_digits(value)); }

std::size_t i64_text_length(std::int64_t value) {
  if (value >= 0) return u64_text_length(static_cast<std::uint64_t>(value));
  return 1 + u64_text_length(0 - static_cast<std::uint64_t>(value));
}

namespace {

constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

// 5^k, and the largest mantissa whose product with 5^k stays below 2^53.
constexpr std::size_t kFastFractionDigits = 20;
constexpr std::array<std::uint64_t, kFastFractionDigits> kFivePowers = [] {
  std::array<std::uint64_t, kFastFractionDigits> powers{};
  for (std::uint64_t p = 1, i = 0; i < powers.size(); ++i, p *= 5) powers[i] = p;
  return powers;
}();
constexpr std::array<std::uint64_t, kFastFractionDigits> kLargestMantissa = [] {
  std::array<std::uint64_t, kFastFractionDigits> limits{};
  for (std::size_t i = 0; i < limits.size(); ++i) limits[i] = (kExactIntegers - 1) / kFivePowers[i];
  return limits;
}();

// `d` (at least one fraction digit) as a plain decimal, given its integer part `whole`. The
// integer part and the fraction are written as two numbers, one after the other.
char* write_point_decimal(char* out, std::uint64_t whole, const ShortDecimal& d) {
  out = write_u64_text(out, whole);
  *out++ = '.';
  std::uint64_t fraction = d.digits - whole * kTenPowers[static_cast<std::size_t>(d.fraction_digits)];
  char* const end = out + d.fraction_digits;
  char* p = end;
  int left = d.fraction_digits;
  for (; left >= 2; left -= 2) {
    p -= 2;
    std::memcpy(p, &kDigitPairs[2 * (fraction % 100)], 2);
    fraction /= 100;
  }
  if (left == 1) *--p = static_cast<char>('0' + fraction);  // the leading zeros come out too
  return end;
}

// A positive, non-whole value that is exactly m / 10^k with m below 2^53 as those digits and k;
// false when it is not. Those digits are its shortest round-trip form: its neighbours lie less
// than 10^-k away, while any decimal with fewer fraction digits lies at least 10^-k away. This
// covers the common halves and quarters without the general digit search. The digits end in 5,
// never in a zero.
bool short_fraction(double value, ShortDecimal& out) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;  // subnormal
  std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int trailing = std::countr_zero(mantissa);
  mantissa >>= trailing;
  const int fraction_digits = 1075 - biased - trailing;  // value = mantissa / 2^fraction_digits
  if (fraction_digits <= 0 || fraction_digits >= static_cast<int>(kFastFractionDigits)) return false;
  const auto k = static_cast<std::size_t>(fraction_digits);
  if (mantissa > kLargestMantissa[k]) return false;
  // value * 10^k = mantissa * 5^k: its digits with the point put k digits from the right.
  out = {mantissa * kFivePowers[k], fraction_digits};
  return true;
}

// The plain decimal digits and fraction length of a positive, non-whole value below 2^53 and
// at least 1e-5 found without the general digit search; false when it needs that search.
bool quick_point_decimal(double value, ShortDecimal& out) {
  return short_fraction(value, out) || short_decimal(value, out);
}

// The length write_point_decimal gives.
std::size_t point_decimal_length(std::uint64_t whole, const ShortDecimal& d) {
  return static_cast<std::size_t>(decimal_digits(whole) + 1 + d.fraction_digits);
}

// The JSON float layout written at `out` (room for 32 bytes); `plus_exponent` writes "e+16"
// where the JSON writers write "e16". Returns the end.
char* write_float_layout(char* out, double value, bool plus_exponent) {
  if (!std::isfinite(value)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (value == 0) {
    std::memcpy(out, "0.0", 3);
    return out + 3;
  }
  if (value < 9007199254740992.0) {
    // Below 2^53 every whole number is a double of its own, so its shortest digits are exactly
    // its integer digits.
    const auto whole = static_cast<std::uint64_t>(value);
    if (static_cast<double>(whole) == value) {
      out = write_u64_text(out, whole);
      std::memcpy(out, ".0", 2);
      return out + 2;
    }
    // The decimal lies within half a step of the value, with no whole number between them (it
    // would be a double nearer the decimal), so both have the same integer part.
    if (ShortDecimal d; value >= 1e-5 && quick_point_decimal(value, d))
      return write_point_decimal(out, whole, d);
  }
  const ShortestDigits d = shortest_digits(value);
  const int k = d.count;
  const int n = d.exponent;
  if (k <= n && n <= 16) {
    out = copy_digits(out, d.digits, k);
    out = fill(out, '0', n - k);
    *out++ = '.';
    *out++ = '0';
  } else if (0 < n && n <= 16) {
    out = copy_digits(out, d.digits, n);
    *out++ = '.';
    out = copy_digits(out, d.digits + n, k - n);
  } else if (-5 < n && n <= 0) {
    *out++ = '0';
    *out++ = '.';
    out = fill(out, '0', -n);
    out = copy_digits(out, d.digits, k);
  } else {
    *out++ = d.digits[0];
    if (k > 1) {
      *out++ = '.';
      out = copy_digits(out, d.digits + 1, k - 1);
    }
    *out++ = 'e';
    if (n - 1 < 0)
      *out++ = '-';
    else if (plus_exponent)
      *out++ = '+';
    out = write_decimal(out, std::abs(n - 1));
  }
  return out;
}

// The length write_float_layout gives, found without writing the usual short forms.
std::size_t float_layout_length(double value, bool plus_exponent) {
  if (!std::isfinite(value)) return 4;
  const std::size_t sign = std::signbit(value) ? 1 : 0;
  const double magnitude = std::abs(value);
  if (magnitude == 0) return sign + 3;
  if (magnitude < 9007199254740992.0) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) return sign + static_cast<std::size_t>(decimal_digits(whole)) + 2;
    if (ShortDecimal d; magnitude >= 1e-5 && quick_point_decimal(magnitude, d))
      return sign + point_decimal_length(whole, d);
  }
  char buffer[32];
  return static_cast<std::size_t>(write_float_layout(buffer, value, plus_exponent) - buffer);
}

template <class T>
std::optional<T> parse_digits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  T value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

bool all_hex_digits(std::string_view text) {
  for (char c : text)
    if (!is_hex_digit(c)) return false;
  return true;
}

bool all_decimal_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits with an optional point (at least one digit overall) and an optional exponent.
bool is_float_literal_body(std::string_view t) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exponent_start = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == exponent_start) return false;
  }
  return i == t.size();
}

}  // namespace

std::size_t format_json_float(double value, char (&buffer)[32]) {
  return static_cast<std::size_t>(write_float_layout(buffer, value, false) - buffer);
}

std::size_t format_json_display_float(double value, char (&buffer)[32]) {
  return static_cast<std::size_t>(write_float_layout(buffer, value, true) - buffer);
}

char* write_json_float(char* out, double value) { return write_float_layout(out, value, false); }
char* write_json_display_float(char* out, double value) { return write_float_layout(out, value, true); }
std::size_t json_float_length(double value) { return float_layout_length(value, false); }
std::size_t json_display_float_length(double value) { return float_layout_length(value, true); }

std::string json_display_number_text(const Number& number) {
  switch (number.kind) {
    case Number::Kind::U64: return std::to_string(number.u);
    case Number::Kind::I64: return std::to_string(number.i);
    case Number::Kind::F64: break;
  }
  char buffer[32];
  return std::string(buffer, format_json_display_float(number.f, buffer));
}

std::string integral_text(double value) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::trunc(value), std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string json_value_number_text(const Number& number) {
  const double d = number.as_f64();
  if (std::isfinite(d) && std::abs(d) <= 9007199254740991.0 && d == std::trunc(d))
    return integral_text(d);
  return json_display_number_text(number);
}

std::string json_number_text(const Number& number) {
  const double d = number.as_f64();
  if (std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d)) return integral_text(d);
  return json_display_number_text(number);
}

std::string plain_decimal_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string display_number_text(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == std::trunc(value) && std::abs(value) < 9e15)
    return std::to_string(static_cast<std::int64_t>(value));
  char buffer[32];
  return std::string(buffer, format_json_float(value, buffer));
}

std::optional<double> parse_float_literal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (equals_ignoring_ascii_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  if (!is_float_literal_body(body)) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the digits before the exponent.
    const std::size_t e = body.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && body[e + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (result.ec != std::errc() || result.ptr != body.data() + body.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<std::int64_t> parse_i64_decimal(std::string_view text) {
  const bool signed_text = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::string_view digits = text.substr(signed_text ? 1 : 0);
  if (digits.empty() || !all_decimal_digits(digits)) return std::nullopt;
  // from_chars takes a leading minus but not a plus.
  return parse_digits<std::int64_t>(text[0] == '+' ? digits : text, 10);
}

std::optional<std::uint64_t> parse_u64_decimal(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (!all_decimal_digits(text)) return std::nullopt;
  return parse_digits<std::uint64_t>(text, 10);
}

std::optional<std::uint64_t> parse_hex_u64(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (!all_hex_digits(text)) return std::nullopt;
  return parse_digits<std::uint64_t>(text, 16);
}

std::optional<std::uint32_t> parse_hex_u32(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (!all_hex_digits(text)) return std::nullopt;
  return parse_digits<std::uint32_t>(text, 16);
}

std::int64_t trunc_sat_i64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::uint64_t trunc_sat_u64(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(value);
}

std::uint32_t trunc_sat_u32(double value) {
  if (std::isnan(value) || value <= 0) return 0;
  if (value >= 4294967296.0) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(value);
}

std::uint32_t clamp_u32(double value, std::uint32_t lo, std::uint32_t hi) {
  if (lo > hi) throw InternalFault("clamp_u32 with lo above hi");
  if (!std::isfinite(value)) return lo;
  const std::uint32_t whole = trunc_sat_u32(value);
  return whole < lo ? lo : (whole > hi ? hi : whole);
}

double round_half_away(double value) { return std::round(value); }
double round_half_up(double value) { return std::floor(value + 0.5); }

void append_ecma_number_text(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  if (value < 0) {
    out += '-';
    value = -value;
  }
  const ShortestDigits d = shortest_digits(value);
  const int k = d.count;
  const int n = d.exponent;
  if (k <= n && n <= 21) {
    out.append(d.digits, k);
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(d.digits, n);
    out += '.';
    out.append(d.digits + n, k - n);
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out.append(d.digits, k);
  } else {
    out += d.digits[0];
    if (k > 1) {
      out += '.';
      out.append(d.digits + 1, k - 1);
    }
    out += 'e';
    out += n >= 1 ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
}

std::string ecma_number_text(double value) {
  std::string out;
  append_ecma_number_text(out, value);
  return out;
}

}  // namespace qo::json
