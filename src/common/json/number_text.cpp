#include "common/json/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>

#include "common/internal_fault.h"

namespace qo::json {

namespace {

// Shortest round-trip decimal digits of a finite, positive value and the exponent n such that
// value = 0.d1..dk * 10^n.
struct ShortestDigits {
  char digits[20];
  int count = 0;
  int exponent = 0;
};

ShortestDigits shortest_digits(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  ShortestDigits out;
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

// A positive, non-whole value that is exactly m / 10^k with m below 2^53 written as its plain
// decimal; null when it is not. Those digits are its shortest round-trip form: its neighbours
// lie less than 10^-k away, while any decimal with fewer fraction digits lies at least 10^-k
// away. This covers the common halves and quarters without the general digit search.
char* write_short_fraction(double value, char* out) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return nullptr;  // subnormal
  std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int trailing = std::countr_zero(mantissa);
  mantissa >>= trailing;
  const int fraction_digits = 1075 - biased - trailing;  // value = mantissa / 2^fraction_digits
  if (fraction_digits <= 0 || fraction_digits >= static_cast<int>(kFastFractionDigits)) return nullptr;
  const auto k = static_cast<std::size_t>(fraction_digits);
  if (mantissa > kLargestMantissa[k]) return nullptr;
  // value * 10^k = mantissa * 5^k: its digits with the point put k digits from the right.
  char digits[20];
  const auto length = static_cast<std::size_t>(
      std::to_chars(digits, digits + sizeof digits, mantissa * kFivePowers[k]).ptr - digits);
  if (length > k) {
    std::memcpy(out, digits, length - k);
    out += length - k;
    *out++ = '.';
    std::memcpy(out, digits + length - k, k);
    return out + k;
  }
  *out++ = '0';
  *out++ = '.';
  std::memset(out, '0', k - length);
  out += k - length;
  std::memcpy(out, digits, length);
  return out + length;
}

// The JSON float layout; `plus_exponent` writes "e+16" where the JSON writers write "e16".
std::size_t format_float_layout(double value, char (&buffer)[32], bool plus_exponent) {
  char* out = buffer;
  if (!std::isfinite(value)) {
    std::memcpy(buffer, "null", 4);
    return 4;
  }
  if (std::signbit(value)) {
    *out++ = '-';
    value = -value;
  }
  if (value == 0) {
    std::memcpy(out, "0.0", 3);
    return static_cast<std::size_t>(out + 3 - buffer);
  }
  // Below 2^53 every whole number is a double of its own, so its shortest digits are exactly
  // its integer digits.
  if (value < 9007199254740992.0 && value == std::floor(value)) {
    out = std::to_chars(out, buffer + sizeof buffer, static_cast<std::uint64_t>(value)).ptr;
    *out++ = '.';
    *out++ = '0';
    return static_cast<std::size_t>(out - buffer);
  }
  if (value >= 1e-5 && value < 9007199254740992.0) {
    if (char* end = write_short_fraction(value, out)) return static_cast<std::size_t>(end - buffer);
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
  return static_cast<std::size_t>(out - buffer);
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
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool all_decimal_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool equals_ignoring_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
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
  return format_float_layout(value, buffer, false);
}

std::string json_display_number_text(const Number& number) {
  switch (number.kind) {
    case Number::Kind::U64: return std::to_string(number.u);
    case Number::Kind::I64: return std::to_string(number.i);
    case Number::Kind::F64: break;
  }
  char buffer[32];
  return std::string(buffer, format_float_layout(number.f, buffer, true));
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
  return std::string(buffer, format_float_layout(value, buffer, false));
}

std::optional<double> parse_float_literal(std::string_view text) {
  bool negative = false;
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_case(body, "inf") || equals_ignoring_case(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (equals_ignoring_case(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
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

void append_json_float(std::string& out, double value) {
  char buffer[32];
  out.append(buffer, format_json_float(value, buffer));
}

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
