#include "common/json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

std::size_t format_json_float(double value, char (&buffer)[32]) {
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
    if (n - 1 < 0) *out++ = '-';
    out = write_decimal(out, std::abs(n - 1));
  }
  return static_cast<std::size_t>(out - buffer);
}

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
