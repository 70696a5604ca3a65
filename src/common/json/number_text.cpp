#include "common/json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

}  // namespace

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
