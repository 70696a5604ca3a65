// Numbers read from attribute text: leading integers and measures with units.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/white_space.h"
#include "common/ascii.h"
#include "xml/xml_node.h"

namespace qo::xml {

namespace {

// Gives 0 when `from` is at the end of the text or past it, so callers may pass the position after
// a sign or point unchecked.
std::size_t digit_run(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_ascii_digit(text[end])) ++end;
  return end - from;
}

// The whole text must be consumed: "12" gives 12 and "12a" gives none. A value too large for a
// double is none, never infinity.
std::optional<double> to_double(std::string_view text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A run of decimal digits as a number. Up to 15 digits the value is below 2^53, so the sum is
// the exact double from_chars would give, at a fraction of its cost.
std::optional<double> digits_to_double(std::string_view digits) {
  // Leading zeros count towards the 15, so a padded number may take the slower path, with the same
  // result.
  if (digits.size() > 15) return to_double(digits);
  std::uint64_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return static_cast<double>(value);
}

std::string_view trim_ascii_space(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r";
  const auto begin = text.find_first_not_of(kSpace);
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(kSpace);
  return text.substr(begin, end - begin + 1);
}

struct MeasureUnit {
  std::string_view suffix;
  double twips_per_unit;
};

// Every suffix must be two characters long, because parse_twips_measure cuts off exactly two. A
// twip is 1/1440 inch, hence 1440 / 25.4 for a millimetre.
constexpr MeasureUnit kUnits[] = {
    {"mm", 56.69291338582678}, {"cm", 566.9291338582677}, {"in", 1440},
    {"pt", 20},                {"pc", 240},               {"pi", 240},
};

// Digits, optionally a point and more digits; a leading '-' only when allowed.
std::optional<double> parse_unit_number(std::string_view text, bool allow_negative) {
  std::size_t pos = 0;
  if (allow_negative && !text.empty() && text[0] == '-') pos = 1;
  const std::size_t whole = digit_run(text, pos);
  if (whole == 0) return std::nullopt;
  pos += whole;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction = digit_run(text, pos + 1);
    if (fraction == 0) return std::nullopt;
    pos += 1 + fraction;
  }
  // Refuses leftovers such as the blank in "12 pt" and the exponent in "1e3", which to_double
  // alone would accept.
  if (pos != text.size()) return std::nullopt;
  return to_double(text);
}

std::optional<double> parse_plain_integer(std::string_view text, bool allow_negative) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || (allow_negative && text[0] == '-'))) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || digit_run(text, 0) != text.size()) return std::nullopt;
  // The range depends on the mode: here any finite value passes, while the unsigned branch below
  // gives none beyond 64 bits.
  if (allow_negative) {
    const auto value = to_double(text);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
  }
  std::uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return static_cast<double>(value);
}

}  // namespace

// Text after the digits is ignored: "12abc" gives 12, "-7.9" gives -7 and "abc" none.
std::optional<double> parse_leading_int(std::string_view text) {
  text = qo::trim_white_space(text);
  std::size_t pos = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    pos = 1;
  }
  const std::size_t digits = digit_run(text, pos);
  if (digits == 0) return std::nullopt;
  const auto value = digits_to_double(text.substr(pos, digits));
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

// With a unit the result is rounded to whole twips: "2.5cm" is 2.5 * 566.929 = 1417.32, so 1417.
// Without one the text must be a plain integer, already in twips, so "2.5" gives none.
std::optional<double> parse_twips_measure(std::string_view text, bool allow_negative) {
  text = trim_ascii_space(text);
  if (text.size() >= 2) {
    for (const MeasureUnit& unit : kUnits) {
      if (!text.ends_with(unit.suffix)) continue;
      const auto number = parse_unit_number(text.substr(0, text.size() - 2), allow_negative);
      // A matching suffix settles the form, so a bad number before it is not retried as a plain
      // integer.
      if (!number) return std::nullopt;
      const double twips = std::round(*number * unit.twips_per_unit);
      // The product can overflow although the number itself was finite.
      if (!std::isfinite(twips)) return std::nullopt;
      return twips;
    }
  }
  return parse_plain_integer(text, allow_negative);
}

}  // namespace qo::xml
