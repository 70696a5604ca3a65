#include "package/reader/chart/chart_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/ascii.h"
#include "common/white_space.h"

namespace qo::drawingml {
namespace {

std::optional<int> prefixed_base(std::string_view text) {
  if (text.size() < 2 || text[0] != '0') return std::nullopt;
  switch (text[1]) {
    case 'x':
    case 'X':
      return 16;
    case 'b':
    case 'B':
      return 2;
    case 'o':
    case 'O':
      return 8;
    default:
      return std::nullopt;
  }
}

// The digits after a base prefix: one optional "+", then digits of the base and nothing else.
std::optional<double> parse_prefixed(std::string_view digits, int base) {
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<double>(value);
}

// Checks the decimal grammar itself, so that the conversion below only ever sees a well-formed
// literal (no "inf", "nan", hexadecimal floats or doubled signs).
bool is_decimal_literal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa_digits = 0;
  while (i < text.size() && is_ascii_digit(text[i])) ++i, ++mantissa_digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < text.size() && is_ascii_digit(text[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == text.size();
}

std::optional<double> parse_decimal(std::string_view text) {
  if (!is_decimal_literal(text)) return std::nullopt;
  // from_chars takes a leading minus but not a plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Overflow and underflow are both reported as out of range; strtod tells them apart
    // (infinity for overflow, a correctly rounded tiny or zero value for underflow).
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
  } else if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint32_t> parse_u32_text(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty() || !is_ascii_digit(trimmed.front())) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value, 10);
  if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return value;
}

std::optional<double> parse_numeric_value(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  if (const auto base = prefixed_base(trimmed)) return parse_prefixed(trimmed.substr(2), *base);
  return parse_decimal(trimmed);
}

}  // namespace qo::drawingml
