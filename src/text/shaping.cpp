/*
 * Sorts characters into automatic-spacing classes by range tests and one ICU property lookup, and
 * builds the feature list that controls kerning.
 */
#include "text/shaping.h"

#include <unicode/uchar.h>

namespace qo::text {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Hangul, kana and CJK blocks, the compatibility ideographs and the fullwidth forms.
constexpr CodeRange kEastAsian[] = {
    {0x1100, 0x11FF}, {0x3040, 0x31BF}, {0x3400, 0x4DBF},   {0x4E00, 0xA4CF}, {0xAC00, 0xD7AF},
    {0xF900, 0xFAFF}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x2FA1F},
};

bool is_east_asian(char32_t ch) {
  for (const CodeRange& range : kEastAsian) {
    if (ch >= range.first && ch <= range.last) return true;
  }
  return false;
}

}  // namespace

std::vector<FontFeature> kern_features(bool kerning_applies) {
  if (kerning_applies) return {};
  return {FontFeature{{'k', 'e', 'r', 'n'}, 0}};
}

AutoSpaceClass auto_space_class(char32_t ch) {
  // Must come before the 0x2000 cut-off: U+3042 would otherwise end as Other, and U+1100 would
  // reach the letter test.
  if (is_east_asian(ch)) return AutoSpaceClass::EastAsian;
  if (ch >= 0x2000) return AutoSpaceClass::Other;
  if (ch >= U'0' && ch <= U'9') return AutoSpaceClass::Digit;
  if ((ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z')) return AutoSpaceClass::Letter;
  // U+00AA is the first alphabetic character after the ASCII letters, so ASCII punctuation skips
  // the ICU call.
  if (ch >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(ch), UCHAR_ALPHABETIC)) {
    return AutoSpaceClass::Letter;
  }
  return AutoSpaceClass::Other;
}

}  // namespace qo::text
