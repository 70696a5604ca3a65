#pragma once
// Records of shaped text and the two small helpers of the run painter: the feature list that
// switches kerning off and the automatic-spacing class of a character.
#include <array>
#include <cstdint>
#include <vector>

namespace qo::text {

using FontId = std::uint32_t;

// One glyph of a shaped text; lengths in the unit of the size that was asked for.
struct ShapedGlyph {
  std::uint32_t glyph_id = 0;
  std::uint32_t cluster = 0;  // byte offset of the cluster's first character in the text
  float x_advance = 0;
  float x_offset = 0;
  float y_offset = 0;  // positive is up

  bool operator==(const ShapedGlyph&) const = default;
};

// An OpenType feature over the whole text: 0 switches it off, 1 on.
struct FontFeature {
  std::array<char, 4> tag{};
  std::uint32_t value = 0;

  bool operator==(const FontFeature&) const = default;
};

// Any value other than RightToLeft shapes left to right.
enum class TextDirection : std::uint8_t { LeftToRight = 1, RightToLeft = 2 };

enum class AutoSpaceClass : std::uint8_t { EastAsian = 0, Letter = 1, Digit = 2, Other = 3 };

// Empty when kerning applies (the shaper's defaults keep it on), else "kern" switched off.
std::vector<FontFeature> kern_features(bool kerning_applies);

AutoSpaceClass auto_space_class(char32_t ch);

}  // namespace qo::text
