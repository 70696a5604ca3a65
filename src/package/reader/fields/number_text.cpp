/*
 * Reads a number in two steps: a scan of the whole text checks its shape, then std::from_chars
 * converts it. The scan comes first because from_chars alone would stop at trailing text and would
 * accept words such as "inf".
 */
#include "package/reader/fields/number_text.h"

#include <charconv>
#include <cmath>

#include "common/ascii.h"

namespace qo::reader {
namespace {

std::size_t skip_digits(std::string_view text, std::size_t at) {
  while (at < text.size() && is_ascii_digit(text[at])) ++at;
  return at;
}

// True when the whole text has the shape of a decimal literal.
bool number_text_is_decimal_literal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t integer_end = skip_digits(text, at);
  std::size_t digits = integer_end - at;
  at = integer_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = skip_digits(text, at + 1);
    digits += fraction_end - (at + 1);
    at = fraction_end;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent_end = skip_digits(text, at);
    // An exponent mark needs at least one digit, so "1e+" is refused.
    if (exponent_end == at) return false;
    at = exponent_end;
  }
  return at == text.size();
}

}  // namespace

std::optional<double> parse_decimal_literal(std::string_view text) {
  if (!number_text_is_decimal_literal(text)) return std::nullopt;
  // from_chars takes a leading minus but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A well-formed literal can still be out of range, as "1e999" is.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace qo::reader
