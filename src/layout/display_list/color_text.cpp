/*
 * Reads colour texts into 8-bit channels, writes channels back as hexadecimal and brings document
 * colours into the same grammar. The reader picks a form by how the text begins and passes the
 * rest to the hexadecimal or the function reader; one bad digit or piece makes the whole result
 * none. document_color tries that reader first, then six bare digits, then the highlight names, so
 * a text it returns can be read again by read_color_text.
 */
#include "layout/display_list/color_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii.h"
#include "common/white_space.h"

namespace qo::display {
namespace {

// Takes the digits without their "#". Short forms double each digit, so "f80" becomes "ff8800" and
// gives 255, 136, 0, with alpha left at 255. The accepted lengths all expand to an even count,
// which the loop over pairs relies on.
std::optional<ColorChannels> read_hex(std::string_view digits) {
  std::string expanded;
  if (digits.size() == 3 || digits.size() == 4) {
    for (char c : digits) expanded.append(2, c);
  } else if (digits.size() == 6 || digits.size() == 8) {
    expanded = digits;
  } else {
    return std::nullopt;
  }
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < expanded.size(); i += 2) {
    const int high = hex_digit_value(expanded[i]), low = hex_digit_value(expanded[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = high * 16 + low;
  }
  return ColorChannels{std::uint8_t(channels[0]), std::uint8_t(channels[1]), std::uint8_t(channels[2]),
                       std::uint8_t(channels[3])};
}

// A decimal literal straight to a float; also a leading "+" and inf, infinity or nan in any case.
std::optional<float> read_number(std::string_view text) {
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equals_ignoring_ascii_case(body, "inf") || equals_ignoring_ascii_case(body, "infinity")) {
    return negative ? -INFINITY : INFINITY;
  }
  if (equals_ignoring_ascii_case(body, "nan")) return NAN;
  // std::from_chars accepts a minus sign and its own spellings of nan, so this test on the first
  // character keeps out texts such as "+-5" or "nan(1)".
  if (body.empty() || !(is_ascii_digit(body[0]) || body[0] == '.')) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // A literal beyond the float range becomes infinity, one below it zero, as a float parse
  // rounds them; the wider parse only tells which side it lies on.
  if (error == std::errc::result_out_of_range) {
    double wide = 0;
    const std::errc wide_error = std::from_chars(body.data(), body.data() + body.size(), wide).ec;
    // "1e39" overflows a float but is above 1 as a double, so it becomes infinity; "1e-60" is
    // below 1 and becomes zero. When the double fails too, the exponent's sign decides: "1e400" is
    // infinity and "1e-400" zero.
    const bool huge = wide_error == std::errc{} ? std::fabs(wide) > 1 : body.find_first_of("eE") != std::string_view::npos &&
                                                                            body.find('-') == std::string_view::npos;
    value = huge ? INFINITY : 0.0f;
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  // The whole piece must be consumed, so "12px" is refused rather than read as 12.
  if (end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

// Clamped to 0..255 and taken as an integer, NaN giving 0.
std::uint8_t to_channel(float v) {
  if (std::isnan(v)) return 0;
  // The clamp must come before the cast, because converting a float outside the integer's range is
  // undefined. The cast drops any fraction, so callers round first.
  return std::uint8_t(std::fmin(std::fmax(v, 0.0f), 255.0f));
}

// fmax returns its other operand when one is NaN, so NaN becomes 0 here and infinity becomes the
// upper bound.
float clamped(float v, float high) { return std::fmin(std::fmax(v, 0.0f), high); }

// Percentages scale by 2.55 in single precision; plain numbers are 0..255, or 0..1 for alpha.
std::optional<std::uint8_t> channel(std::string_view piece, bool alpha) {
  // The sign of a percentage takes precedence over the alpha rule: "20%" gives 51 in any position,
  // while a plain "0.5" gives 128 as alpha and 1 as a colour channel.
  if (!piece.empty() && piece.back() == '%') {
    const auto p = read_number(piece.substr(0, piece.size() - 1));
    if (!p) return std::nullopt;
    return to_channel(std::round(clamped(*p, 100.0f) * 2.55f));
  }
  const auto n = read_number(piece);
  if (!n) return std::nullopt;
  if (alpha) return to_channel(std::round(clamped(*n, 1.0f) * 255.0f));
  return to_channel(std::round(clamped(*n, 255.0f)));
}

// The text between the parentheses of rgb( (three pieces) or rgba( (four).
std::optional<ColorChannels> read_rgb_function(std::string_view inner, bool with_alpha) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t comma = inner.find(',', start);
    // Empty pieces are kept and fail later in read_number, so "rgb(1,,2)" has the right count of
    // pieces but is still refused.
    pieces.push_back(trim_white_space(inner.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() != (with_alpha ? 4u : 3u)) return std::nullopt;
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto c = channel(pieces[i], i == 3);
    if (!c) return std::nullopt;
    channels[i] = *c;
  }
  return ColorChannels{channels[0], channels[1], channels[2], channels[3]};
}

// document_color returns these values without checking them, so each must be a text that
// read_color_text accepts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kHighlightColors = {{
    {"black", "#000000"},    {"blue", "#0000ff"},        {"cyan", "#00ffff"},       {"green", "#00ff00"},
    {"magenta", "#ff00ff"},  {"red", "#ff0000"},         {"yellow", "#ffff00"},     {"white", "#ffffff"},
    {"darkblue", "#000080"}, {"darkcyan", "#008080"},    {"darkgreen", "#008000"},  {"darkmagenta", "#800080"},
    {"darkred", "#800000"},  {"darkyellow", "#808000"},  {"darkgray", "#808080"},   {"lightgray", "#c0c0c0"},
}};

}  // namespace

std::optional<ColorChannels> read_color_text(std::string_view text) {
  // Default channels are all zero, alpha included, which makes the colour fully transparent.
  if (text.size() == 11 && equals_ignoring_ascii_case(text, "transparent")) return ColorChannels{};
  if (!text.empty() && text[0] == '#') return read_hex(text.substr(1));
  if (text.size() >= 5 && text.starts_with("rgb(") && text.back() == ')') {
    return read_rgb_function(text.substr(4, text.size() - 5), false);
  }
  if (text.size() >= 6 && text.starts_with("rgba(") && text.back() == ')') {
    return read_rgb_function(text.substr(5, text.size() - 6), true);
  }
  return std::nullopt;
}

std::string color_text_of(ColorChannels color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  auto put = [&](std::uint8_t channel) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  };
  put(color.r), put(color.g), put(color.b);
  if (color.a != 255) put(color.a);
  return text;
}

std::optional<std::string> document_color(std::string_view text) {
  if (read_color_text(text)) return std::string(text);
  if (text.size() == 6 && std::ranges::all_of(text, is_hex_digit))
    return "#" + std::string(text);
  for (const auto& [name, color] : kHighlightColors)
    if (equals_ignoring_ascii_case(text, name)) return std::string(color);
  return std::nullopt;
}

}  // namespace qo::display
