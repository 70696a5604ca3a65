#pragma once
// The model's one colour record: a literal RGB value, a theme colour with tint and shade, the
// automatic colour, and the four DrawingML colour modifiers. Every member is optional; a colour
// with nothing set is a specified-but-empty colour, distinct from no colour at all. Most colours
// are a literal value, so the theme colour's texts and the modifiers are boxed: a run or a style
// that sets a colour holds 104 bytes for it instead of 232.
#include <optional>
#include <string>

#include "model/shared_handle.h"

namespace qo::model {

struct ColorValue {
  std::optional<std::string> rgb;            // six hexadecimal digits, no leading "#"
  OwnedOptional<std::string> theme_color;    // theme colour name as the document gives it
  OwnedOptional<std::string> theme_tint;     // one byte as hexadecimal text ("00" to "FF")
  OwnedOptional<std::string> theme_shade;    // same form as the tint
  std::optional<bool> auto_color;            // true for the automatic colour
  OwnedOptional<double> luminance_modulation;   // fraction: 1.0 is 100 per cent
  OwnedOptional<double> luminance_offset;
  OwnedOptional<double> saturation_modulation;
  OwnedOptional<double> alpha;               // opacity fraction: 1.0 is opaque

  bool operator==(const ColorValue&) const = default;
};

}  // namespace qo::model
