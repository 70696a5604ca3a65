/*
 * Turns VML attribute text into style maps, numbers, pixel lengths and colours, and finds and
 * classifies shapes in an element tree. The number readers share one path: a scan or a character
 * check picks out the literal, then finite_number converts it. Lengths go on to pixels_per_unit
 * for a factor. Style text and values over their byte caps are cut rather than refused, and the
 * tree walk is bounded in depth and count. No state is kept between calls.
 */
#include "package/reader/drawing/vml/vml_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/utf8.h"
#include "common/white_space.h"
#include "common/ascii.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxStyleBytes = 65536;
constexpr std::size_t kMaxDeclarations = 512;
constexpr std::size_t kMaxNameBytes = 128;
constexpr std::size_t kMaxValueBytes = 4096;
constexpr std::size_t kVmlValuesMaxShapes = 10000;
constexpr int kMaxShapeDepth = 256;
constexpr double kMaxPixels = 1e12;
constexpr std::string_view kFallbackColor = "#C0C0C0";

bool is_ascii_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// These names have a special meaning on JavaScript objects, so store_declaration drops them before
// they can become map keys.
bool is_reserved_name(std::string_view name) {
  return name == "__proto__" || name == "prototype" || name == "constructor";
}

std::size_t digits_from(std::string_view text, std::size_t at) {
  while (at < text.size() && is_ascii_digit(text[at])) ++at;
  return at;
}

// Length of the leading number: sign, digits, fraction and a complete exponent.
std::size_t css_number_length(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t integer_end = digits_from(text, at);
  bool has_digits = integer_end > at;
  at = integer_end;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction_end = digits_from(text, at + 1);
    if (fraction_end > at + 1) has_digits = true;
    // The point is taken once a digit stands on either side of it: "5." and ".5" both have length
    // 2, while "." alone gives 0.
    if (has_digits) at = fraction_end;
  }
  if (!has_digits) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponent_end = digits_from(text, exponent);
    // Without exponent digits the scan stays before the "e", so "1em" and "1e+" both give length 1
    // and the rest is left as trailing text.
    if (exponent_end > exponent) at = exponent_end;
  }
  return at;
}

// True when a decimal literal that from_chars found out of range is too small rather than too
// large: its decimal exponent (digits before the point, or leading fraction zeros, plus the
// written exponent) is negative.
bool underflows(std::string_view literal) {
  // For "1e-400" the one integer digit gives 1 and the exponent brings it to -399, so the value is
  // too small. For "0.001e-400" the two fraction zeros give -2, then -402. For "1e400" the sum is
  // 401, so the value is too large.
  std::size_t at = 0;
  if (at < literal.size() && (literal[at] == '+' || literal[at] == '-')) ++at;
  long long magnitude = 0;
  while (at < literal.size() && literal[at] == '0') ++at;
  while (at < literal.size() && is_ascii_digit(literal[at])) ++at, ++magnitude;
  if (at < literal.size() && literal[at] == '.') {
    ++at;
    if (magnitude == 0) {
      while (at < literal.size() && literal[at] == '0') ++at, --magnitude;
    }
    at = digits_from(literal, at);
  }
  if (at < literal.size() && (literal[at] == 'e' || literal[at] == 'E')) {
    ++at;
    const bool negative = at < literal.size() && literal[at] == '-';
    if (at < literal.size() && (literal[at] == '+' || literal[at] == '-')) ++at;
    long long exponent = 0;
    for (; at < literal.size() && is_ascii_digit(literal[at]); ++at) {
      // The cap keeps a very long run of exponent digits from overflowing the accumulator; the
      // sign of the result is all that matters.
      exponent = std::min<long long>(exponent * 10 + (literal[at] - '0'), 1'000'000'000);
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude < 0;
}

// Reads a decimal literal independently of the process locale; too small a value reads as zero,
// too large a value or any other text as nothing.
std::optional<double> finite_number(std::string_view literal) {
  std::string_view digits = literal;
  // std::from_chars accepts a leading minus but not a leading plus, so the plus is taken off
  // first.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An out-of-range result does not tell which way the value went, so underflows decides from the
  // text. The end check makes sure the whole literal was a number.
  if (error == std::errc::result_out_of_range && end == digits.data() + digits.size() &&
      underflows(literal)) {
    return literal.starts_with('-') ? -0.0 : 0.0;
  }
  if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The flag changes two cases: when set, a unitless number takes the point factor and "pc" is
// refused. At 96 pixels and 72 points to the inch, "36pt" becomes 36 × 96 / 72 = 48 pixels. Units
// are compared exactly, so "PT" gives nothing.
std::optional<double> pixels_per_unit(std::string_view unit, bool bare_is_points) {
  if (unit.empty()) return bare_is_points ? 96.0 / 72.0 : 1.0;
  if (unit == "px") return 1.0;
  if (unit == "pt") return 96.0 / 72.0;
  if (unit == "in") return 96.0;
  if (unit == "cm") return 96.0 / 2.54;
  if (unit == "mm") return 96.0 / 25.4;
  if (unit == "pc" && !bare_is_points) return 96.0 / 6.0;
  return std::nullopt;
}

void store_declaration(std::string_view piece, VmlStyle& style) {
  // Only the first colon separates name from value, so a value may hold further colons.
  const std::size_t colon = piece.find(':');
  if (colon == std::string_view::npos) return;
  const std::string name = ascii_lower(trim_white_space(piece.substr(0, colon)));
  if (name.empty() || name.size() > kMaxNameBytes || is_reserved_name(name)) return;
  const std::string_view value = cut_at_byte_limit(trim_white_space(piece.substr(colon + 1)),
                                                   kMaxValueBytes);
  style.insert(name, std::string(value));
}

}  // namespace

VmlStyle parse_vml_style(std::optional<std::string_view> text) {
  VmlStyle style;
  if (!text) return style;
  std::string_view rest = cut_at_byte_limit(*text, kMaxStyleBytes);
  // The cap counts pieces, not stored declarations: "a:1;;b:2" uses three, the empty one included.
  for (std::size_t pieces = 0; pieces < kMaxDeclarations; ++pieces) {
    const std::size_t semicolon = rest.find(';');
    // When no semicolon is left, the length is npos and substr takes the whole rest, so a last
    // declaration needs no terminator.
    store_declaration(rest.substr(0, semicolon), style);
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  return style;
}

// Text after the number is ignored, so "12.5pt" gives 12.5; parse_css_length_px instead requires
// the whole text to fit.
std::optional<double> parse_css_number(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  const std::size_t length = css_number_length(trimmed);
  if (length == 0) return std::nullopt;
  return finite_number(trimmed.substr(0, length));
}

std::optional<double> parse_css_length_px(std::optional<std::string_view> text,
                                          bool bare_is_points) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*text);
  if (trimmed.empty()) return std::nullopt;
  for (char c : trimmed) {
    // The outer blanks are already trimmed, so a blank here stands inside the text, as in "10 px",
    // and the length is refused.
    if (is_ascii_blank(c)) return std::nullopt;
  }
  // The first letter starts the unit, so exponents are not read: "1e3px" splits into "1" and
  // "e3px", which then fails the two-character unit check.
  std::size_t unit_start = 0;
  while (unit_start < trimmed.size() && !is_ascii_letter(trimmed[unit_start])) ++unit_start;
  const std::string_view number = trimmed.substr(0, unit_start);
  if (number.empty()) return std::nullopt;
  for (char c : number) {
    // A plus sign is refused here, though parse_css_number takes one. A misplaced minus or second
    // point, as in "1-2", passes this test but fails in finite_number, which must consume the
    // whole literal.
    if (!is_ascii_digit(c) && c != '-' && c != '.') return std::nullopt;
  }
  const auto value = finite_number(number);
  const std::string_view unit = trimmed.substr(unit_start);
  if (!value || !(unit.empty() || unit.size() == 2)) return std::nullopt;
  const auto scale = pixels_per_unit(unit, bare_is_points);
  if (!scale) return std::nullopt;
  const double pixels = *value * *scale;
  if (!(std::fabs(pixels) <= kMaxPixels)) return std::nullopt;
  return pixels;
}

std::string normalize_vml_color(std::optional<std::string_view> color) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "black", "silver", "gray",  "white", "maroon", "red",  "purple", "fuchsia",
      "green", "lime",   "olive", "yellow", "navy",  "blue", "teal",   "aqua"};
  if (!color) return std::string(kFallbackColor);
  const std::string_view trimmed = trim_white_space(*color);
  const bool hashed = trimmed.starts_with('#');
  const std::string_view digits = hashed ? trimmed.substr(1) : trimmed;
  const bool all_hex = !digits.empty() && std::all_of(digits.begin(), digits.end(), is_hex_digit);
  if (all_hex && (digits.size() == 3 || digits.size() == 6)) {
    // A hashed colour keeps its letter case and its three-digit form; it is not widened to six.
    if (hashed) return std::string(trimmed);
    // Without the hash only six digits count as a colour: "aabbcc" becomes "#aabbcc", but "abc"
    // gives the fallback.
    if (digits.size() != 6) return std::string(kFallbackColor);
    std::string colour = "#";
    colour += digits;
    return colour;
  }
  std::string lowered = ascii_lower(trimmed);
  for (std::string_view name : kNames) {
    // A named colour is returned as its lower-case name, not as hex.
    if (lowered == name) return lowered;
  }
  return std::string(kFallbackColor);
}

void collect_vml_shapes(const xml::XmlElement& element, int depth,
                        std::vector<const xml::XmlElement*>& shapes) {
  // The count includes shapes already in the vector when the caller passes it in, and depth starts
  // from the caller's value.
  if (depth > kMaxShapeDepth || shapes.size() >= kVmlValuesMaxShapes) return;
  // The search goes on below a matched shape, so a nested shape follows the one that holds it. The
  // vector keeps pointers into the tree, which must outlive it.
  if (element.name == "v:shape") shapes.push_back(&element);
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* nested = child.as_element()) {
      collect_vml_shapes(*nested, depth + 1, shapes);
    }
  }
}

// One sign is enough: the id text, a type attribute containing "_t136", or an image child with one
// of two picture adjustments.
bool is_watermark_shape(const xml::XmlElement& shape, std::string_view lowered_id) {
  if (lowered_id.find("watermark") != std::string_view::npos) return true;
  for (const xml::XmlAttribute& attribute : shape.attributes) {
    if (attribute.name == "type" && attribute.value.find("_t136") != std::string::npos) {
      return true;
    }
  }
  const xml::XmlElement* image = xml::find_child_by_local_name(shape, "imagedata");
  if (image == nullptr) return false;
  // Presence alone decides and the values are not read. The gain attribute is looked up with the
  // "o" prefix, blacklevel without one.
  return image->attr("o", "gain").has_value() || image->attr(std::nullopt, "blacklevel").has_value();
}

}  // namespace qo::reader
