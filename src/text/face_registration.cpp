/*
 * Turns the bytes of a font file into a FontFace, or into the error of the first check that fails.
 * The bytes are copied first, and the directory, metrics, character map and HarfBuzz font are all
 * read from that copy. Required tables are length-checked before any fixed offset in them is read,
 * so the readers here use their results without testing them. A face without a usable `maxp` or
 * without outlines still registers, with a glyph count of 0 or the outline flag unset.
 */
#include "text/face_registration.h"

#include <hb.h>

#include <array>
#include <string_view>

#include "text/sfnt_directory.h"

namespace qo::text {
namespace {

struct RequiredTable {
  std::string_view tag;
  std::uint64_t min_length;
};

// Checked in this order; the first failing one is reported.
constexpr std::array<RequiredTable, 3> kRequiredTables{{{"head", 54}, {"hhea", 36}, {"OS/2", 78}}};

// The caller must have checked that both bytes exist, since an empty read is dereferenced here.
// The cast restores the sign: 0xFF38 becomes -200.
std::int16_t read_i16(FontBytes bytes, std::uint64_t offset) {
  return static_cast<std::int16_t>(*read_u16(bytes, offset));
}

// The furthest unconditional OS/2 read is at 76 and ends at 78, exactly the minimum length in
// kRequiredTables; a new field beyond that needs its own length test.
FaceMetrics read_metrics(FontBytes bytes, TableRange hhea, TableRange os2) {
  FaceMetrics metrics;
  metrics.ascender = read_i16(bytes, hhea.offset + 4);
  metrics.descender = read_i16(bytes, hhea.offset + 6);
  metrics.line_gap = read_i16(bytes, hhea.offset + 8);
  metrics.os2_version = *read_u16(bytes, os2.offset);
  metrics.selection_flags = *read_u16(bytes, os2.offset + 62) & 0x3FF;
  metrics.typo_ascender = read_i16(bytes, os2.offset + 68);
  metrics.typo_descender = read_i16(bytes, os2.offset + 70);
  metrics.typo_line_gap = read_i16(bytes, os2.offset + 72);
  metrics.win_ascent = *read_u16(bytes, os2.offset + 74);
  metrics.win_descent = *read_u16(bytes, os2.offset + 76);
  // The field spans bytes 78 to 81, so a 78-byte table passes registration but does not hold it.
  if (metrics.os2_version != 0 && os2.length >= 82) {
    metrics.code_page_range_1 = *read_u32(bytes, os2.offset + 78);
  }
  return metrics;
}

// `maxp` must hold at least the version and a non-zero glyph count; else the face has no glyphs.
std::uint16_t read_glyph_count(FontBytes bytes, const SfntDirectory& directory) {
  const auto maxp = directory.find("maxp");
  if (!maxp || maxp->length < 6) return 0;
  return *read_u16(bytes, maxp->offset + 4);
}

bool has_outline_table(const SfntDirectory& directory) {
  return (directory.find("glyf") && directory.find("loca")) || directory.find("CFF ") ||
         directory.find("CFF2");
}

// The shaper reads the face's own bytes in place, at a scale of one unit per font unit.
hb_font_t* make_shaper(const FontFace& face) {
  // The blob only points into face.bytes and has no destroy callback, so HarfBuzz neither copies
  // nor frees them.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face.bytes.data()),
                                   static_cast<unsigned>(face.bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hb_face = hb_face_create(blob, 0);
  // The face keeps its own reference to the blob, and the font one to the face, so the returned
  // font alone keeps all three alive.
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(hb_face);
  hb_face_destroy(hb_face);
  hb_font_set_scale(font, face.units_per_em, face.units_per_em);
  return font;
}

}  // namespace

std::expected<std::unique_ptr<FontFace>, FontStoreError> read_face(FontBytes source) {
  auto face = std::make_unique<FontFace>();
  face->bytes.assign(source.begin(), source.end());
  const FontBytes bytes = face->data();
  auto directory = read_sfnt_directory(bytes);
  if (!directory) return std::unexpected(FontStoreError::font_parse(directory.error().message()));
  // Filled in the order of kRequiredTables: 0 is `head`, 1 `hhea`, 2 `OS/2`. Reordering that list
  // breaks the indexes used below.
  std::array<TableRange, kRequiredTables.size()> required;
  for (std::size_t i = 0; i < kRequiredTables.size(); ++i) {
    const auto table = directory->find(kRequiredTables[i].tag);
    if (!table || table->length < kRequiredTables[i].min_length) {
      return std::unexpected(FontStoreError::missing_table(std::string(kRequiredTables[i].tag)));
    }
    required[i] = *table;
  }
  face->units_per_em = *read_u16(bytes, required[0].offset + 18);
  // Every scale is size / unitsPerEm: a zero would make every position infinite.
  if (face->units_per_em == 0) {
    return std::unexpected(FontStoreError::font_parse("unitsPerEm is 0"));
  }
  face->metrics = read_metrics(bytes, required[1], required[2]);
  face->glyph_count = read_glyph_count(bytes, *directory);
  face->has_outline_table = has_outline_table(*directory);
  face->character_map = find_character_map(bytes, directory->find("cmap"));
  // Must come after units_per_em is set, because make_shaper takes the scale from it.
  if (face->glyph_count > 0) face->shaper = make_shaper(*face);
  return face;
}

}  // namespace qo::text
