#pragma once
// The model's one colour record: a literal RGB value, a theme colour with tint and shade, the
// automatic colour, and the four DrawingML colour modifiers. Every member is optional; a colour
// with nothing set is a specified-but-empty colour, distinct from no colour at all.
#include <optional>
#include <string>

namespace qo::model {

struct ColorValue {
  std::optional<std::string> rgb;            // six hexadecimal digits, no leading "#"
  std::optional<std::string> theme_color;    // theme colour name as the document gives it
  std::optional<std::string> theme_tint;     // one byte as hexadecimal text ("00" to "FF")
  std::optional<std::string> theme_shade;    // same form as the tint
  std::optional<bool> auto_color;            // true for the automatic colour
  std::optional<double> luminance_modulation;   // fraction: 1.0 is 100 per cent
  std::optional<double> luminance_offset;
  std::optional<double> saturation_modulation;
  std::optional<double> alpha;               // opacity fraction: 1.0 is opaque

  bool operator==(const ColorValue&) const = default;
};

}  // namespace qo::model
