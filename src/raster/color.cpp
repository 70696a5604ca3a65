#include "raster/color.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "common/white_space.h"

namespace qo::raster {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::optional<RasterColor> parse_hex(std::string_view digits) {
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
    const int high = hex_digit(expanded[i]), low = hex_digit(expanded[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = high * 16 + low;
  }
  return RasterColor{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

// A decimal literal straight to f32; also a leading "+" and inf, infinity or nan in any case.
std::optional<float> parse_number(std::string_view text) {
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
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body[0])) || body[0] == '.')) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // A literal beyond the float range becomes infinity, one below it zero, as a float parse
  // rounds them; the wider parse only tells which side it lies on.
  if (error == std::errc::result_out_of_range) {
    double wide = 0;
    const std::errc wide_error = std::from_chars(body.data(), body.data() + body.size(), wide).ec;
    const bool huge = wide_error == std::errc{} ? std::fabs(wide) > 1 : body.find_first_of("eE") != std::string_view::npos &&
                                                                            body.find('-') == std::string_view::npos;
    value = huge ? INFINITY : 0.0f;
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  if (end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

float round_half_away(float v) { return std::round(v); }

// Clamped to 0..255 and taken as an integer, NaN giving 0.
int to_channel(float v) {
  if (std::isnan(v)) return 0;
  return int(std::fmin(std::fmax(v, 0.0f), 255.0f));
}

std::optional<int> channel(std::string_view piece, bool alpha) {
  if (!piece.empty() && piece.back() == '%') {
    const auto p = parse_number(piece.substr(0, piece.size() - 1));
    if (!p) return std::nullopt;
    return to_channel(round_half_away(std::fmin(std::fmax(*p, 0.0f), 100.0f) * 2.55f));
  }
  const auto n = parse_number(piece);
  if (!n) return std::nullopt;
  if (alpha) return to_channel(round_half_away(std::fmin(std::fmax(*n, 0.0f), 1.0f) * 255.0f));
  return to_channel(round_half_away(std::fmin(std::fmax(*n, 0.0f), 255.0f)));
}

}  // namespace

std::optional<RasterColor> parse_rgb_function(std::string_view inner, bool with_alpha) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t comma = inner.find(',', start);
    pieces.push_back(trim_white_space(inner.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (pieces.size() != (with_alpha ? 4u : 3u)) return std::nullopt;
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto c = channel(pieces[i], i == 3);
    if (!c) return std::nullopt;
    channels[i] = *c;
  }
  return RasterColor{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

std::expected<RasterColor, RasterError> parse_css_color(std::string_view text) {
  std::optional<RasterColor> color;
  if (text.size() == 11 && equals_ignoring_ascii_case(text, "transparent")) {
    color = RasterColor{};
  } else if (!text.empty() && text[0] == '#') {
    color = parse_hex(text.substr(1));
  } else if (text.size() >= 5 && text.starts_with("rgb(") && text.back() == ')') {
    color = parse_rgb_function(text.substr(4, text.size() - 5), false);
  } else if (text.size() >= 6 && text.starts_with("rgba(") && text.back() == ')') {
    color = parse_rgb_function(text.substr(5, text.size() - 6), true);
  }
  if (!color) return std::unexpected(fill_message("bad color: {}", {text}));
  return *color;
}

RasterColor apply_opacity(RasterColor color, float opacity) {
  const float factor = std::fmin(std::fmax(opacity, 0.0f), 1.0f);
  const float a = std::fmin(std::fmax(color.a * factor, 0.0f), 1.0f);
  color.a = std::isfinite(a) ? a : 0.0f;
  return color;
}

std::expected<RasterColor, RasterError> color_with_opacity(std::string_view text, float opacity) {
  auto color = parse_css_color(text);
  if (!color) return std::unexpected(color.error());
  return apply_opacity(*color, opacity);
}

std::expected<Paint, RasterError> solid_paint(std::string_view text, float opacity) {
  auto color = color_with_opacity(text, opacity);
  if (!color) return std::unexpected(color.error());
  return Paint{*color, std::nullopt};
}

}  // namespace qo::raster
