/*
 * Cuts a piece of text into line segments of one embedding level each and estimates their widths,
 * since only the total is known. A first pass over the characters gathers stretches with their
 * byte, UTF-16, character and space counts; a second turns them into segments once the totals are
 * known. Levels are looked up by character from the caller's cursor, which moves on at the end so
 * that the next piece of the line continues there.
 */
#include "layout/display_list/builder/text_runs/level_split.h"

#include "common/unicode_case.h"
#include "common/utf8.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"

namespace qo::display_builder {

namespace {

struct LevelStretch {
  std::size_t byte_start = 0;
  std::size_t byte_end = 0;
  std::uint64_t utf16_start = 0;
  std::uint64_t utf16_end = 0;
  std::size_t characters = 0;
  std::size_t spaces = 0;
  std::uint8_t level = 0;
};

// An absent start stays absent, so no position is made up for text that has none in the document.
std::optional<std::int64_t> offset_position(const std::optional<std::int64_t>& start, std::uint64_t units) {
  return start ? std::optional(saturatingAdd(*start, units)) : std::nullopt;
}

}  // namespace

void splitRunAtLevels(std::vector<LineSegment>& segments, const LevelPieceInput& input, std::size_t& cursor) {
  const std::string_view text = input.text;
  const bool all_caps = input.formatting->all_caps.value_or(false);
  // The returned reference points into `segments` and is valid only until the next segment is
  // appended.
  const auto new_segment = [&]() -> LineSegment& {
    LineSegment& segment = segments.emplace_back();
    segment.kind = input.field ? LineSegmentKind::Field : LineSegmentKind::Text;
    segment.logical_order = input.formatting->logical_order;
    segment.formatting = input.formatting;
    segment.field = input.field;
    return segment;
  };
  // Empty text still yields one segment, which keeps its width and document positions in the line.
  // The cursor stays, as no character was used.
  if (text.empty()) {
    LineSegment& segment = new_segment();
    segment.doc_start = input.doc_start;
    segment.doc_end = input.doc_end;
    segment.width = input.width;
    segment.level = input.default_level;
    return;
  }

  // `i` counts from the start of this text, so `cursor` must not change until the loop below is
  // done.
  const auto level_of = [&](std::size_t i) {
    return cursor + i < input.levels.size() ? input.levels[cursor + i] : input.default_level;
  };
  std::vector<LevelStretch> stretches;
  std::size_t offset = 0;
  std::uint64_t utf16 = 0;
  std::size_t index = 0;
  std::size_t spaces = 0;
  while (offset < text.size()) {
    const std::size_t start = offset;
    const std::int32_t c = next_utf8_code_point(text, offset);
    const std::uint8_t level = level_of(index);
    if (stretches.empty() || stretches.back().level != level)
      stretches.push_back(LevelStretch{start, start, utf16, utf16, 0, 0, level});
    LevelStretch& stretch = stretches.back();
    stretch.byte_end = offset;
    // A character that fails to decode has a negative code and counts as one unit and one
    // character.
    utf16 += c > 0xFFFF ? 2 : 1;
    stretch.utf16_end = utf16;
    ++stretch.characters;
    if (c == ' ') {
      ++stretch.spaces;
      ++spaces;
    }
    ++index;
  }

  // All-caps text is weighed by its upper-cased length, because upper-casing can change the number
  // of characters. Numerator and `n` must use the same count, or the widths would not add up to
  // the total.
  const auto counted = [&](const LevelStretch& stretch) {
    return static_cast<double>(
        all_caps ? upper_case_character_count(text.substr(stretch.byte_start, stretch.byte_end - stretch.byte_start))
                 : stretch.characters);
  };
  const double n = static_cast<double>(all_caps ? upper_case_character_count(text) : index);
  const bool spaced = input.space_extra > 0;
  // Takes the spaces' extra advance out before sharing. With width 100, 10 characters, 2 spaces
  // and an extra of 5, 90 is left: a stretch of 6 characters with one space gets 5 + 54 = 59, the
  // other 4 with one space get 5 + 36 = 41.
  const double stretchable = spaced ? input.width - static_cast<double>(spaces) * input.space_extra : input.width;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const LevelStretch& stretch = stretches[i];
    LineSegment& segment = new_segment();
    segment.text = std::string(text.substr(stretch.byte_start, stretch.byte_end - stretch.byte_start));
    segment.width = spaced ? static_cast<double>(stretch.spaces) * input.space_extra + stretchable * counted(stretch) / n
                           : counted(stretch) * input.width / n;
    segment.doc_start = offset_position(input.doc_start, stretch.utf16_start);
    if (i + 1 < stretches.size())
      segment.doc_end = offset_position(input.doc_start, stretch.utf16_end);
    else
      segment.doc_end = input.doc_start && !input.doc_end ? offset_position(input.doc_start, utf16) : input.doc_end;
    segment.first_char = stretch.utf16_start;
    segment.end_char = stretch.utf16_end;
    segment.level = stretch.level;
  }
  // Moves by characters, not UTF-16 units: an emoji followed by a letter adds 2 here although it
  // spans 3 units.
  cursor += index;
}

}  // namespace qo::display_builder
