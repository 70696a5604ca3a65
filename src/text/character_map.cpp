/*
 * Chooses a character-to-glyph subtable in a font's cmap table and looks characters up in it.
 * find_character_map runs first and returns a small description holding the format and the
 * offsets, not the data. map_character then needs the same bytes again, and picks the lookup by
 * format. The size checks made during the choice are what let the lookups dereference their reads
 * of the fixed arrays. Glyph 0 stands for a character without a mapping.
 */
#include "text/character_map.h"

#include <array>

namespace qo::text {
namespace {

using Format = CharacterMap::Format;

// `offset` counts from the start of the font bytes; the file's own value counts from the table.
struct EncodingRecord {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::uint64_t offset;
};

// One acceptable kind of subtable. The order of the list is the order of choice: format 12 comes
// first because format 4 reaches only 0xFFFF, and symbol subtables come last.
struct Preference {
  Format format;
  bool (*accepts)(std::uint16_t platform, std::uint16_t encoding);
  bool symbol;
};

constexpr std::array<Preference, 3> kPreferences{{
    {Format::SegmentedCoverage,
     [](std::uint16_t p, std::uint16_t e) { return (p == 3 && e == 10) || p == 0; }, false},
    {Format::SegmentDelta,
     [](std::uint16_t p, std::uint16_t e) { return (p == 3 && e == 1) || p == 0; }, false},
    {Format::SegmentDelta, [](std::uint16_t p, std::uint16_t e) { return p == 3 && e == 0; }, true},
}};

std::uint16_t format_number(Format format) { return format == Format::SegmentDelta ? 4 : 12; }

// Format 4: header of 14 bytes, then four arrays of segCount words with a pad word after the first.
bool segment_delta_fits(FontBytes bytes, std::uint64_t offset, std::uint64_t end) {
  if (offset + 14 > end) return false;
  const std::uint16_t seg_count_x2 = *read_u16(bytes, offset + 6);
  // The field holds twice the segment count, so four arrays take four times its value, and 16
  // covers header and pad word. Three segments are stored as 6 and need 16 + 24 = 40 bytes.
  return seg_count_x2 % 2 == 0 && offset + 16 + 4 * std::uint64_t{seg_count_x2} <= end;
}

// Format 12: header of 16 bytes, then groups of 12 bytes.
bool segmented_coverage_fits(FontBytes bytes, std::uint64_t offset, std::uint64_t end) {
  if (offset + 16 > end) return false;
  const std::uint32_t groups = *read_u32(bytes, offset + 12);
  return offset + 16 + 12 * std::uint64_t{groups} <= end;
}

bool subtable_usable(FontBytes bytes, Format format, std::uint64_t offset, std::uint64_t end) {
  // A read outside the bytes gives an empty optional, which compares unequal and so rejects the
  // subtable.
  if (read_u16(bytes, offset) != format_number(format)) return false;
  return format == Format::SegmentDelta ? segment_delta_fits(bytes, offset, end)
                                        : segmented_coverage_fits(bytes, offset, end);
}

std::uint16_t map_segment_delta(FontBytes bytes, const CharacterMap& map, std::uint32_t ch) {
  if (ch > 0xFFFF) return 0;
  const std::uint64_t seg_count = *read_u16(bytes, map.offset + 6) / 2;
  const std::uint64_t ends = map.offset + 14;
  // The extra 2 skips the pad word after the end codes.
  const std::uint64_t starts = ends + 2 * seg_count + 2;
  const std::uint64_t deltas = starts + 2 * seg_count;
  const std::uint64_t range_offsets = deltas + 2 * seg_count;
  // The first segment whose end code is at least `ch`.
  std::uint64_t low = 0;
  std::uint64_t high = seg_count;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    if (*read_u16(bytes, ends + 2 * mid) < ch) low = mid + 1; else high = mid;
  }
  if (low == seg_count) return 0;
  const std::uint16_t start = *read_u16(bytes, starts + 2 * low);
  // The character falls in the gap before this segment.
  if (ch < start) return 0;
  const std::uint16_t delta = *read_u16(bytes, deltas + 2 * low);
  const std::uint64_t range_offset_at = range_offsets + 2 * low;
  const std::uint16_t range_offset = *read_u16(bytes, range_offset_at);
  // The sum is meant to wrap at 16 bits, which lets a delta act as a negative number: 0x41 +
  // 0xFFC4 gives glyph 5.
  if (range_offset == 0) return static_cast<std::uint16_t>(ch + delta);
  // The range offset counts bytes from its own word, not from the subtable: with offset 4, the
  // second character of a segment is read 6 bytes past that word.
  const std::uint64_t glyph_at = range_offset_at + range_offset + 2 * std::uint64_t{ch - start};
  // The glyph array lies beyond what segment_delta_fits measured, so its reads are checked here,
  // against the end of the cmap table.
  if (glyph_at + 2 > map.end) return 0;
  const std::uint16_t glyph = *read_u16(bytes, glyph_at);
  // A stored 0 means no glyph and must not have the delta added.
  return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
}

std::uint16_t map_segmented_coverage(FontBytes bytes, const CharacterMap& map, std::uint32_t ch) {
  const std::uint64_t group_count = *read_u32(bytes, map.offset + 12);
  const std::uint64_t groups = map.offset + 16;
  std::uint64_t low = 0;
  std::uint64_t high = group_count;
  while (low < high) {
    const std::uint64_t mid = low + (high - low) / 2;
    // A group holds start code, end code and first glyph, four bytes each; the search goes by the
    // end code at +4.
    if (*read_u32(bytes, groups + 12 * mid + 4) < ch) low = mid + 1; else high = mid;
  }
  if (low == group_count) return 0;
  const std::uint64_t at = groups + 12 * low;
  const std::uint32_t start = *read_u32(bytes, at);
  if (ch < start) return 0;
  // Added in 64 bits so that it cannot wrap; glyph numbers above 0xFFFF count as unmapped. A group
  // starting at 0x1F600 with glyph 100 maps 0x1F603 to 103.
  const std::uint64_t glyph = std::uint64_t{*read_u32(bytes, at + 8)} + (ch - start);
  return glyph > 0xFFFF ? 0 : static_cast<std::uint16_t>(glyph);
}

}  // namespace

CharacterMap find_character_map(FontBytes bytes, std::optional<TableRange> cmap) {
  if (!cmap || cmap->length < 4) return {};
  const std::uint64_t table = cmap->offset;
  const std::uint64_t end = table + cmap->length;
  const std::uint16_t count = *read_u16(bytes, table + 2);
  std::vector<EncodingRecord> records;
  // Records that run past the table are ignored, whatever the count says: a table of 20 bytes
  // yields at most two.
  for (std::uint64_t i = 0; i < count && table + 4 + 8 * i + 8 <= end; ++i) {
    const std::uint64_t at = table + 4 + 8 * i;
    records.push_back(
        {*read_u16(bytes, at), *read_u16(bytes, at + 2), table + *read_u32(bytes, at + 4)});
  }
  for (const Preference& preference : kPreferences) {
    for (const EncodingRecord& record : records) {
      if (!preference.accepts(record.platform, record.encoding)) continue;
      // An unusable subtable doesn't end the search; the next record is tried, then the next
      // preference.
      if (subtable_usable(bytes, preference.format, record.offset, end)) {
        return {preference.format, record.offset, end, preference.symbol};
      }
    }
  }
  return {};
}

std::uint16_t map_character(FontBytes bytes, const CharacterMap& map, std::uint32_t ch) {
  switch (map.format) {
    case Format::None: return 0;
    case Format::SegmentDelta: return map_segment_delta(bytes, map, ch);
    case Format::SegmentedCoverage: return map_segmented_coverage(bytes, map, ch);
  }
  return 0;
}

}  // namespace qo::text
