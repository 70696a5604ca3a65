#pragma once
// A text or field piece of a line that has no measured entries, cut where the embedding level
// of its characters changes; the width is shared out by character count (upper-cased
// characters for all-caps text), spaces first taking the justification's extra advance.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "layout/display_list/builder/text_runs/line_segment.h"

namespace qo::display_builder {

struct LevelPieceInput {
  std::string_view text;
  const build_input::RunFormattingIn* formatting = nullptr;  // never null
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  double width = 0;
  std::span<const std::uint8_t> levels;  // of the line's joined text, by character
  std::uint8_t default_level = 0;        // beyond the end of `levels`
  double space_extra = 0;                // extra advance per space; 0 or less: none
  const build_input::FieldRunIn* field = nullptr;
};

// Appends one text (or field) segment per stretch of equal level and advances `cursor` (the
// index of the text's first character in `levels`) by the text's character count.
void splitRunAtLevels(std::vector<LineSegment>& segments, const LevelPieceInput& input, std::size_t& cursor);

}  // namespace qo::display_builder
