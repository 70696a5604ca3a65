#pragma once
// What a primitive shows beyond its text: the field it belongs to, the note reference it
// draws, a tab leader drawn as one repeated glyph, the source slice a highlight covers and a
// chart's accessible label. Producers' values are carried unchecked.
#include <cstdint>
#include <optional>
#include <string>

#include "layout/display_list/display_number.h"

namespace qo::display {

struct FieldMetadata {
  std::optional<std::string> category;
  std::optional<std::string> type;
  std::optional<std::string> instruction;

  bool operator==(const FieldMetadata&) const = default;
};

struct NoteRefMetadata {
  std::optional<std::string> kind;
  std::optional<std::int64_t> id;

  bool operator==(const NoteRefMetadata&) const = default;
};

struct LeaderGlyphMetadata {
  std::optional<std::string> glyph;
  std::optional<std::uint64_t> count;  // bounded by whoever draws the leader
  std::optional<DisplayNumber> x;
  std::optional<DisplayNumber> baseline_y;
  std::optional<DisplayNumber> advance;
  std::optional<DisplayNumber> width;
  std::optional<std::string> font;
  std::optional<std::uint32_t> font_id;
  std::optional<DisplayNumber> size;
  std::optional<std::string> color;
  std::optional<bool> rtl;

  bool operator==(const LeaderGlyphMetadata&) const = default;
};

struct HighlightSliceMetadata {
  std::optional<std::uint64_t> source_start;
  std::optional<std::uint64_t> source_end;
  std::optional<DisplayNumber> ascent;
  std::optional<DisplayNumber> descent;
  std::optional<bool> includes_trailing_whitespace;

  bool operator==(const HighlightSliceMetadata&) const = default;
};

struct ChartA11yAttrs {
  std::string label;

  bool operator==(const ChartA11yAttrs&) const = default;
};

}  // namespace qo::display
