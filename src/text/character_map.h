#pragma once
// The Unicode character map of a face: which `cmap` subtable serves it, chosen once at
// registration, and the lookup of one character through it.
#include <cstdint>
#include <optional>

#include "text/big_endian.h"
#include "text/sfnt_directory.h"

namespace qo::text {

struct CharacterMap {
  enum class Format : std::uint8_t { None, SegmentDelta, SegmentedCoverage };
  Format format = Format::None;  // None: the face maps nothing
  std::uint64_t offset = 0;      // the subtable's start in the font file
  std::uint64_t end = 0;         // the end of the `cmap` table: no read goes past it
  bool symbol = false;           // a Windows symbol subtable (platform 3, encoding 0)
};

// Preference: format 12 under (3,10) or platform 0, then format 4 under (3,1) or platform 0, then
// format 4 under (3,0). A subtable that fails its bounds checks is passed over.
CharacterMap find_character_map(FontBytes bytes, std::optional<TableRange> cmap);

// The glyph for `ch`, or 0 when the subtable has none.
std::uint16_t map_character(FontBytes bytes, const CharacterMap& map, std::uint32_t ch);

}  // namespace qo::text
