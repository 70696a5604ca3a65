/*
 * Turns numbers into chart text by way of a format code. parse_number_format cuts the code into
 * sections and reads each into flags, literals and counts; apply_number_format picks a section by
 * the sign of the value and fills in the pieces; format_chart_number joins them into one string. A
 * section that cannot be used is only marked as refused, so the code fails just for the values
 * that select it. The pieces point at literals held by the parsed format, which must therefore
 * outlive them.
 */
#include "layout/geometry/chart_number_format.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/ascii.h"
#include "common/json/number_text.h"

namespace qo::drawingml {
namespace {

// Decimal placeholders past the ninth are ignored, which also keeps the output of fixed_text
// within its buffer.
constexpr std::size_t kMaxDecimals = 9;
constexpr std::size_t kMaxZeroFill = 65535;

// Bytes of the UTF-8 character starting at `offset`, never past the end.
std::size_t char_length(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  // The length comes from the lead byte alone. A stray continuation byte counts as one, so a scan
  // over malformed text still moves forward, and the minimum below shortens a character cut off by
  // the end. The offset must lie inside the text.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, text.size() - offset);
}

std::string fixed_text(double value, std::size_t decimals) {
  // The plain expansion of a double needs at most about 310 integer digits.
  char buffer[400];
  // The longest text is a sign, 309 digits, a point and 9 decimals, 320 characters in all, so 400
  // suffice. to_chars writes no terminating zero, so the string has to be built from the returned
  // end pointer.
  auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            static_cast<int>(decimals));
  return std::string(buffer, done.ptr);
}

// Cuts at every ";" outside quotes that no "\", "_" or "*" escapes.
std::vector<std::string_view> split_sections(std::string_view code) {
  std::vector<std::string_view> sections;
  bool in_quotes = false;
  bool escaped = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    // This test comes first so that an escaped quote or semicolon has no effect: 0\;0;0 gives the
    // two sections 0\;0 and 0.
    if (escaped) {
      escaped = false;
    } else if (c == '"') {
      in_quotes = !in_quotes;
    } else if (!in_quotes && c == ';') {
      sections.push_back(code.substr(start, i - start));
      start = i + 1;
    } else if (!in_quotes && (c == '\\' || c == '_' || c == '*')) {
      escaped = true;
    }
  }
  // The remainder is added even when empty, so the result has at least one section and a code
  // ending in ";" has an empty last one.
  sections.push_back(code.substr(start));
  return sections;
}

bool is_colour_tag(std::string_view content) {
  static constexpr std::string_view kColours[] = {"black", "blue",    "cyan", "green",
                                                  "magenta", "red", "white", "yellow"};
  for (std::string_view colour : kColours) {
    if (equals_ignoring_ascii_case(content, colour)) return true;
  }
  // A prefix match is enough here, so numbered forms such as Color12 pass in any letter case.
  return content.size() >= 5 && equals_ignoring_ascii_case(content.substr(0, 5), "color");
}

// Brackets removed: currency text becomes escaped literals, colours are dropped, anything else
// refuses the section.
std::optional<std::string> clean_brackets(std::string_view section) {
  std::string cleaned;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = section.find('[', at);
    if (open == std::string_view::npos) {
      cleaned.append(section.substr(at));
      return cleaned;
    }
    const std::size_t close = section.find(']', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    cleaned.append(section.substr(at, open - at));
    const std::string_view content = section.substr(open + 1, close - open - 1);
    if (content.empty()) return std::nullopt;
    if (content.front() == '$') {
      std::string_view currency = content.substr(1);
      // The text between "$" and the first "-" is the currency: [$kr.-414] leaves "kr.", and
      // [$-409] leaves nothing. Escaping each character keeps that "." literal, where
      // placeholder_pattern would otherwise take it for the decimal point.
      currency = currency.substr(0, std::min(currency.find('-'), currency.size()));
      for (std::size_t i = 0; i < currency.size();) {
        const std::size_t length = char_length(currency, i);
        cleaned.push_back('\\');
        cleaned.append(currency.substr(i, length));
        i += length;
      }
    } else if (!is_colour_tag(content)) {
      return std::nullopt;
    }
    at = close + 1;
  }
}

bool has_unsupported_kind(std::string_view section) {
  return section.find_first_of("dhsyeE") != std::string_view::npos ||
         section.find("m/") != std::string_view::npos;
}

// "#", "0", "?" and the first "." in order, outside quotes and escapes.
std::string placeholder_pattern(std::string_view section) {
  // Literals and commas drop out, so #,##0.00 becomes ###0.00. An unclosed quote ends the scan.
  // Skipping one byte after an escape is enough even for a longer UTF-8 character, since its
  // remaining bytes match none of the tested characters.
  std::string pattern;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      const std::size_t end = section.find('"', i + 1);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '#' || c == '0' || c == '?') {
      pattern.push_back(c);
    } else if (c == '.' && pattern.find('.') == std::string::npos) {
      pattern.push_back(c);
    }
  }
  return pattern;
}

// Trailing zero digits: "?" turns one into a space, "#" removes it, "0" keeps it and the rest.
std::string fraction_text(std::string digits, std::string_view pattern) {
  // The scan goes from the right and stops at the first digit that must stay. With digits 500 and
  // pattern 0#?, the last zero becomes a space, the middle one is erased, and the 5 ends the loop,
  // leaving "5" and a space.
  std::size_t i = digits.size();
  while (i > 0) {
    --i;
    if (digits[i] != '0') break;
    const char place = i < pattern.size() ? pattern[i] : '0';
    if (place == '?') {
      digits[i] = ' ';
    } else if (place == '#') {
      digits.erase(i, 1);
    } else {
      break;
    }
  }
  return digits;
}

// The integer text: the digits zero-filled on the left to `zeros` and grouped when asked; only
// its first `limit` characters are written.
std::string integer_text(std::string_view digits, std::size_t zeros, bool grouping, std::size_t limit) {
  // Padding is counted into the length before grouping, so filled zeros get separators too: 1234
  // with six zeros and grouping gives 001,234.
  const std::size_t pad = zeros > digits.size() ? zeros - digits.size() : 0;
  const std::size_t length = pad + digits.size();
  std::string text;
  text.reserve(std::min(limit, length + length / 3));
  for (std::size_t i = 0; i < length && text.size() < limit; ++i) {
    if (grouping && i > 0 && (length - i) % 3 == 0) {
      text.push_back(',');
      // The comma may have used up the last allowed character, and the digit after it would exceed
      // the limit.
      if (text.size() == limit) break;
    }
    text.push_back(i < pad ? '0' : digits[i - pad]);
  }
  return text;
}

NumberFormatSection read_section(std::string_view section) {
  NumberFormatSection read;
  // The keyword has to be recognised before has_unsupported_kind runs, because its letter "e"
  // would get the section refused.
  if (section.size() == 7 && equals_ignoring_ascii_case(section, "general")) {
    read.general = true;
    return read;
  }
  const std::optional<std::string> cleaned = clean_brackets(section);
  if (!cleaned || has_unsupported_kind(*cleaned)) {
    read.refused = true;
    return read;
  }
  auto [prefix, suffix] = split_format_literals(*cleaned);
  read.prefix = std::move(prefix);
  read.suffix = std::move(suffix);
  // An empty section also ends up here with empty literals, so the middle section of 0;;0 makes
  // negative numbers show as no text at all.
  if (cleaned->find_first_of("#0?") == std::string::npos) {
    read.literal_only = true;
    return read;
  }
  const std::string pattern = placeholder_pattern(*cleaned);
  const std::size_t point = pattern.find('.');
  read.has_point = point != std::string::npos;
  // Without a point, find returns npos and the minimum makes the whole pattern the integer part.
  const std::string_view integer_pattern = std::string_view(pattern).substr(0, std::min(point, pattern.size()));
  if (read.has_point) read.fraction_pattern = pattern.substr(point + 1);
  read.decimals = read.has_point ? std::min(read.fraction_pattern.size(), kMaxDecimals) : 0;
  // Only "0" forces a digit to appear; "#" and "?" in the integer part add nothing to the fill.
  for (char c : integer_pattern) read.zeros += c == '0' ? 1 : 0;
  if (read.zeros > kMaxZeroFill) read.refused = true;
  read.percent = cleaned->find('%') != std::string::npos;
  read.grouping = cleaned->find(',') != std::string::npos;
  return read;
}

std::optional<FormattedNumber> format_section(double value, const NumberFormatSection& section, bool automatic_minus,
                                              std::size_t limit) {
  FormattedNumber formatted;
  // These pointers borrow from the section, so the result is valid only while the parsed format
  // lives and stays unmoved.
  formatted.prefix = &section.prefix;
  formatted.suffix = &section.suffix;
  if (section.literal_only) return formatted;
  const double shown = section.percent ? value * 100 : value;
  if (!std::isfinite(shown)) return std::nullopt;  // a percent beyond the largest double
  // Rounding happens on the scaled absolute value before the text is made, so that fixed_text
  // prints a number already at its final precision: 1.256 with two decimals becomes 125.6, then
  // 126, then 1.26. The sign is decided separately further down.
  const double scale = std::pow(10.0, static_cast<double>(section.decimals));
  const double scaled = std::fabs(shown) * scale;
  // Beyond the largest double the value is whole already: rounding leaves it as it is.
  const double rounded = std::isfinite(scaled) ? json::round_half_away(scaled) / scale : std::fabs(shown);
  const std::string digits = fixed_text(rounded, section.decimals);
  const std::size_t digits_point = digits.find('.');
  const std::string_view integer_digits = std::string_view(digits).substr(0, digits_point);

  // A lone zero before the point is dropped unless a "0" placeholder asks for it: 0.5 gives .5
  // under #.0 and 0.5 under 0.0.
  const bool integer_shown = integer_digits != "0" || section.zeros > 0;
  std::string fraction;
  if (section.has_point && digits_point != std::string::npos) {
    fraction = fraction_text(digits.substr(digits_point + 1), section.fraction_pattern);
  }
  // The sign shows only when the number is not all zeros; the zero fill cannot change that.
  const bool nonzero = (integer_shown && integer_digits.find_first_not_of('0') != std::string_view::npos) ||
                       fraction.find_first_not_of('0') != std::string::npos;
  // A small negative that rounds away loses its sign: -0.001 under 0.00 gives 0.00.
  formatted.minus = automatic_minus && value < 0 && nonzero;
  std::string& number = formatted.number;
  if (integer_shown) number = integer_text(integer_digits, section.zeros, section.grouping, limit);
  // An integer part that reached the limit drops the point and fraction. When the integer part is
  // hidden, number is empty and the fraction is written whatever the limit.
  if (number.size() < limit || !integer_shown) {
    if (section.has_point) number.push_back('.');
    number += fraction;
  }
  formatted.percent = section.percent;
  return formatted;
}

}  // namespace

std::string default_number_text(double value) {
  // The distance is measured from the truncated value, not the nearest integer, so 2.005 gives 2
  // but 2.995 gives 3.0.
  const bool whole = std::fabs(value) >= 100 || std::fabs(value - std::trunc(value)) < 0.01;
  return fixed_text(value, whole ? 0 : 1);
}

ParsedNumberFormat parse_number_format(std::string_view code) {
  ParsedNumberFormat parsed;
  parsed.empty = code.empty();
  if (parsed.empty) return parsed;
  const std::vector<std::string_view> sections = split_sections(code);
  // The full count is kept although at most three sections are read. Since split_sections returns
  // at least one, a format that is not empty has a first section for apply_number_format to fall
  // back on.
  parsed.section_count = sections.size();
  for (std::size_t i = 0; i < sections.size() && i < 3; ++i) parsed.sections.push_back(read_section(sections[i]));
  return parsed;
}

std::optional<FormattedNumber> apply_number_format(const ParsedNumberFormat& format, double value,
                                                   std::size_t integer_char_limit) {
  if (!std::isfinite(value) || format.empty) return std::nullopt;
  std::size_t chosen = 0;
  bool automatic_minus = true;
  // A section chosen for negatives supplies its own sign marks, so the automatic minus is off: -5
  // under 0;(0) gives (5). Under a single section it gives -5.
  if (format.section_count >= 2 && value < 0) {
    chosen = 1;
    automatic_minus = false;
  } else if (format.section_count >= 3 && value == 0) {
    chosen = 2;
    automatic_minus = false;
  }
  const NumberFormatSection& section = format.sections[chosen];
  if (section.refused) return std::nullopt;
  if (section.general) {
    // The result holds pointers to its literals, so the empty text must outlive this call, hence
    // static. The minus flag stays false because default_number_text writes the sign itself.
    static const std::string kNoLiteral;
    return FormattedNumber{false, &kNoLiteral, default_number_text(value), &kNoLiteral, false};
  }
  return format_section(value, section, automatic_minus, integer_char_limit);
}

std::optional<std::string> format_chart_number(double value, std::string_view code) {
  // The parsed format has to stay in scope until the text is joined, because formatted points into
  // it.
  const ParsedNumberFormat parsed = parse_number_format(code);
  const std::optional<FormattedNumber> formatted = apply_number_format(parsed, value);
  if (!formatted) return std::nullopt;
  std::string text;
  // The minus goes before the prefix, so -5 under $0 reads -$5.
  if (formatted->minus) text.push_back('-');
  text += *formatted->prefix;
  text += formatted->number;
  text += *formatted->suffix;
  if (formatted->percent) text.push_back('%');
  return text;
}

std::pair<std::string, std::string> split_format_literals(std::string_view section) {
  std::string prefix;
  std::string suffix;
  std::string* current = &prefix;
  for (std::size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"') {
      // Without a closing quote the literal runs to the end of the section; i then passes the
      // size, which ends the loop.
      const std::size_t end = std::min(section.find('"', i + 1), section.size());
      current->append(section.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '#' || c == '%' || c == ',' || c == '.' || c == '0' || c == '?') {
      // From the first of these characters on, literals go to the suffix, even those standing
      // between placeholders: $#,##0 m gives the prefix "$" and the suffix " m". The "%" itself is
      // not stored, as the percent flag stands for it.
      current = &suffix;
      ++i;
    } else if (c == '*' || c == '_') {
      // These two take the next character as a spacing or fill argument, so both are dropped, with
      // a multi-byte character skipped whole.
      ++i;
      if (i < section.size()) i += char_length(section, i);
    } else if (c == '\\') {
      ++i;
      if (i < section.size()) {
        const std::size_t length = char_length(section, i);
        current->append(section.substr(i, length));
        i += length;
      }
    } else {
      current->push_back(c);
      ++i;
    }
  }
  return {std::move(prefix), std::move(suffix)};
}

std::string group_thousands(std::string_view number) {
  const std::size_t integer_end = std::min(number.find('.'), number.size());
  std::string grouped;
  for (std::size_t i = 0; i < integer_end; ++i) {
    // Only digits before the point are counted, so 1234567.891 becomes 1,234,567.891 and the
    // decimals are copied unchanged.
    const std::size_t from_end = integer_end - i;
    if (i > 0 && from_end % 3 == 0) grouped.push_back(',');
    grouped.push_back(number[i]);
  }
  grouped.append(number.substr(integer_end));
  return grouped;
}

}  // namespace qo::drawingml
