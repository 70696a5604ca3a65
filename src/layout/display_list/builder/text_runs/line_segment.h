#pragma once
// One drawable piece of a painted line, in visual order: text or field text of one embedding
// level, a tab, an inline image or shape, or a line break.
#include <cstdint>
#include <optional>
#include <string>

#include "layout/build_input/run_in.h"

namespace qo::display_builder {

enum class LineSegmentKind : std::uint8_t { Text, Field, Tab, Image, LineBreak };

struct LineSegment {
  LineSegmentKind kind = LineSegmentKind::Text;
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<std::uint64_t> logical_order;
  std::string text;  // text and field segments
  const build_input::RunFormattingIn* formatting = nullptr;
  double width = 0;
  std::uint64_t first_char = 0;  // UTF-16 offsets into the run's text
  std::uint64_t end_char = 0;
  bool measured = false;
  std::uint8_t level = 0;
  const build_input::FieldRunIn* field = nullptr;
  const build_input::TabRunIn* tab = nullptr;
  const build_input::ImageRunIn* image = nullptr;
  bool only_piece = false;  // an image that is its line's only piece
};

}  // namespace qo::display_builder
