#pragma once
// Resolved bidirectional embedding levels of a text, as runs of equal level within each
// bidirectional paragraph. Levels are those of the Unicode Bidirectional Algorithm up to its
// implicit rules; lines, the line rules and visual order are the caller's.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text/shaping.h"

namespace qo::text {

// Byte offsets into the analysed UTF-8 text; `end` is one past the run's last byte.
struct LevelRun {
  std::size_t start = 0;
  std::size_t end = 0;
  std::uint8_t level = 0;  // 0 to 126

  bool operator==(const LevelRun&) const = default;
};

// One paragraph; its separator belongs to the paragraph it ends.
struct ParagraphBidi {
  std::vector<LevelRun> runs;  // in text order, covering the paragraph exactly
  std::size_t start = 0;
  std::size_t end = 0;
  std::uint8_t level = 0;  // base level: 1 for RightToLeft, else 0

  bool operator==(const ParagraphBidi&) const = default;
};

// The base level comes from `direction` alone, never from the text. Every paragraph separator
// (bidirectional class B) ends a paragraph. An empty text gives no paragraph.
std::vector<ParagraphBidi> analyze_paragraph_bidi(std::string_view text, TextDirection direction);

}  // namespace qo::text
