/*
 * Accepts a timestamp in two steps: the text is matched character by character against a fixed
 * pattern, then the numbers at fixed offsets are checked against their ranges.
 */
#include "package/writer/serialize/save_clock.h"

#include "common/ascii.h"

namespace qo::writer {
namespace {

// Each small d stands for one digit; the other characters, T and Z included, must match exactly,
// which makes 24 in all.
constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.dddZ";

bool has_shape(std::string_view text) {
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == 'd' ? !is_ascii_digit(text[i]) : text[i] != kShape[i]) return false;
  }
  return true;
}

// The number the digits at [at, at + count) spell; the shape has made them all digits.
int number_at(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// So 2000 and 2024 are leap years and 1900 is not.
constexpr bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int days_in_month(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool is_utc_millisecond_timestamp(std::string_view text) {
  if (!has_shape(text)) return false;
  const int year = number_at(text, 0, 4);
  const int month = number_at(text, 5, 2);
  const int day = number_at(text, 8, 2);
  // The month is checked first because days_in_month uses month - 1 as an array index.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
  // A leap second written as 60 is refused. The milliseconds need no check, since any three digits
  // are in range.
  return number_at(text, 11, 2) <= 23 && number_at(text, 14, 2) <= 59 && number_at(text, 17, 2) <= 59;
}

}  // namespace qo::writer
