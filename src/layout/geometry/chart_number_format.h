#pragma once
// Chart numbers as text: the plain form used when no format applies, and a small part of the
// spreadsheet number-format language (sections, digit placeholders, one decimal point, thousands
// grouping, percent, literal text, colour and currency brackets, "general").
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qo::drawingml {

// No decimals when |value| >= 100 or the value is within 0.01 of its integer part, else one;
// rounded to nearest with ties to even; never an exponent; "-0" for -0.0.
std::string default_number_text(double value);

// The value formatted with `code`, or none when the code cannot be applied to it (dates, times,
// exponents, conditions, malformed brackets, a value that is not finite, an empty code).
std::optional<std::string> format_chart_number(double value, std::string_view code);

// The literal text of a section before its first placeholder-class character and after it.
std::pair<std::string, std::string> split_format_literals(std::string_view section);

// A "," before every third digit of the integer part, counted from its end.
std::string group_thousands(std::string_view number);

}  // namespace qo::drawingml
