/*
 * Turns the colour element among a list of children into a ColorValue, holding either an RGB
 * string or a symbolic theme slot. RGB and scheme colours pass their own children to the modifier
 * step, which adds shade and tint as hexadecimal text and the other transforms as fractions.
 * System and preset colours return without that step.
 */
#include "package/reader/drawing/paint/drawingml_color.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "package/reader/drawing/support/drawing_elements.h"

namespace qo::reader {
namespace {

using model::ColorValue;

// The theme slot names the model keeps; everything else (the style matrices' "phClr" included)
// stands for the first dark slot.
std::string theme_slot_name(std::string_view value) {
  static constexpr std::array<std::string_view, 12> kKept = {
      "dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
      "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenamed = {{
      {"tx1", "text1"}, {"tx2", "text2"}, {"bg1", "background1"}, {"bg2", "background2"}}};
  for (std::string_view kept : kKept) {
    if (value == kept) return std::string(kept);
  }
  for (const auto& [from, to] : kRenamed) {
    if (value == from) return std::string(to);
  }
  return "dk1";
}

// Names match exactly, case included; one outside the table gives none, which makes the whole
// colour absent.
std::optional<std::string> preset_rgb(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kPresets = {{
      {"black", "000000"}, {"white", "FFFFFF"}, {"red", "FF0000"}, {"green", "00FF00"},
      {"blue", "0000FF"}, {"yellow", "FFFF00"}, {"cyan", "00FFFF"}, {"magenta", "FF00FF"}}};
  for (const auto& [preset, rgb] : kPresets) {
    if (name == preset) return std::string(rgb);
  }
  return std::nullopt;
}

// A missing element and a missing val both give none, so callers can pass a lookup result straight
// in.
std::optional<double> transform_value(const xml::XmlElement* transform) {
  if (!transform) return std::nullopt;
  const auto text = transform->attr(std::nullopt, "val");
  if (!text) return std::nullopt;
  return xml::parse_leading_int(*text);
}

// A DrawingML percentage on the WordprocessingML byte scale (255 = no change), in upper-case
// hexadecimal. Not clamped: values above 100 % give more than two digits, negative ones the
// 64-bit two's-complement pattern.
std::string percentage_as_hex_byte(double value) {
  // Adding 0.5 before the floor rounds halves up: 50000 scales to 127.5 and becomes 128, written
  // as 80.
  const double scaled = std::floor(value / 100000.0 * 255.0 + 0.5);
  std::int64_t whole = 0;
  // The range is tested in floating point because casting a double outside the 64-bit range is
  // undefined. The upper test includes 2^63 itself, one above the largest integer; the lower bound
  // is representable and passes through.
  if (scaled >= 9223372036854775808.0) {
    whole = std::numeric_limits<std::int64_t>::max();
  } else if (scaled < -9223372036854775808.0) {
    whole = std::numeric_limits<std::int64_t>::min();
  } else {
    whole = static_cast<std::int64_t>(scaled);
  }
  // Unsigned, so the shift brings in zeros and the loop ends for negative input: -1 gives sixteen
  // F digits.
  std::uint64_t bits = static_cast<std::uint64_t>(whole);
  std::string digits;
  // Runs once even for zero, giving one digit that the padding below turns into 00.
  do {
    digits.insert(digits.begin(), "0123456789ABCDEF"[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return digits;
}

// A fraction from a percentage in 0 to 1000 %; anything outside is dropped, not clamped.
std::optional<double> bounded_fraction(std::optional<double> value) {
  // Both ends are accepted: 0 gives 0.0 and 1000000 gives 10.0.
  if (!value || !std::isfinite(*value) || *value < 0.0 || *value > 1000000.0) return std::nullopt;
  return *value / 100000.0;
}

}  // namespace

// A field is overwritten only when its transform yields a value; otherwise what `color` came in
// with stays.
ColorValue read_color_modifiers(ColorValue color, std::span<const xml::XmlNode> children) {
  if (auto shade = transform_value(first_element_by_qname(children, "a:shade"))) {
    color.theme_shade = percentage_as_hex_byte(*shade);
  }
  if (auto tint = transform_value(first_element_by_qname(children, "a:tint"))) {
    color.theme_tint = percentage_as_hex_byte(*tint);
  }
  if (auto value = bounded_fraction(transform_value(first_element_by_qname(children, "a:lumMod")))) {
    color.luminance_modulation = value;
  }
  if (auto value = bounded_fraction(transform_value(first_element_by_qname(children, "a:lumOff")))) {
    color.luminance_offset = value;
  }
  if (auto value = bounded_fraction(transform_value(first_element_by_qname(children, "a:satMod")))) {
    color.saturation_modulation = value;
  }
  if (auto value = bounded_fraction(transform_value(first_element_by_qname(children, "a:alpha")))) {
    color.alpha = value;
  }
  return color;
}

// An srgbClr or schemeClr without val does not end the search; the next kind is tried.
std::optional<ColorValue> read_drawingml_color(std::span<const xml::XmlNode> children) {
  if (const xml::XmlElement* srgb = first_element_by_qname(children, "a:srgbClr")) {
    if (auto value = srgb->attr(std::nullopt, "val")) {
      ColorValue color;
      color.rgb = std::string(*value);
      return read_color_modifiers(std::move(color), srgb->children);
    }
  }
  if (const xml::XmlElement* scheme = first_element_by_qname(children, "a:schemeClr")) {
    if (auto value = scheme->attr(std::nullopt, "val")) {
      ColorValue color;
      color.theme_color = theme_slot_name(*value);
      return read_color_modifiers(std::move(color), scheme->children);
    }
  }
  if (const xml::XmlElement* system = first_element_by_qname(children, "a:sysClr")) {
    ColorValue color;
    // A sysClr always ends the search: without lastClr it is black.
    color.rgb = std::string(system->attr(std::nullopt, "lastClr").value_or("000000"));
    return color;
  }
  if (const xml::XmlElement* preset = first_element_by_qname(children, "a:prstClr")) {
    const auto name = preset->attr(std::nullopt, "val");
    if (!name) return std::nullopt;
    auto rgb = preset_rgb(*name);
    if (!rgb) return std::nullopt;
    ColorValue color;
    color.rgb = std::move(rgb);
    return color;
  }
  return std::nullopt;
}

}  // namespace qo::reader
