#pragma once
// Chart numbers as text: the plain form used when no format applies, and a small part of the
// spreadsheet number-format language (sections, digit placeholders, one decimal point, thousands
// grouping, percent, literal text, colour and currency brackets, "general").
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qo::drawingml {

// No decimals when |value| >= 100 or the value is within 0.01 of its integer part, else one;
// rounded to nearest with ties to even; never an exponent; "-0" for -0.0.
std::string default_number_text(double value);

// The value formatted with `code`, or none when the code cannot be applied to it (dates, times,
// exponents, conditions, malformed brackets, a value that is not finite, an empty code).
std::optional<std::string> format_chart_number(double value, std::string_view code);

// The literal text of a section before its first placeholder-class character and after it.
std::pair<std::string, std::string> split_format_literals(std::string_view section);

// One section of a format code, read once: its literal texts and its placeholder pattern.
struct NumberFormatSection {
  bool refused = false;       // unsupported kind, malformed bracket or too wide a zero fill
  bool general = false;       // the keyword "general": the default number text
  bool literal_only = false;  // no placeholder: the literal text alone
  std::string prefix;
  std::string suffix;
  std::string fraction_pattern;
  bool has_point = false;
  std::size_t decimals = 0;
  std::size_t zeros = 0;  // "0" placeholders of the integer pattern
  bool percent = false;
  bool grouping = false;
};

// A format code cut into sections, each read once, so that many values share the work.
struct ParsedNumberFormat {
  bool empty = true;
  std::size_t section_count = 0;
  std::vector<NumberFormatSection> sections;  // the first three, the only ones ever used
};

ParsedNumberFormat parse_number_format(std::string_view code);

// A formatted value in the order it is written: "-" when `minus`, the prefix, the number text,
// the suffix and "%" when `percent`.
struct FormattedNumber {
  bool minus = false;
  const std::string* prefix = nullptr;
  std::string number;
  const std::string* suffix = nullptr;
  bool percent = false;
};

// The value in the parsed format, or none. An integer part longer than `integer_char_limit`
// characters is cut to that many and the fraction left out, for callers that show no more.
std::optional<FormattedNumber> apply_number_format(const ParsedNumberFormat& format, double value,
                                                   std::size_t integer_char_limit =
                                                       std::numeric_limits<std::size_t>::max());

// A "," before every third digit of the integer part, counted from its end.
std::string group_thousands(std::string_view number);

}  // namespace qo::drawingml
