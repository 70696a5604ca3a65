#pragma once
// Fonts for the text tests: the installed fixture fonts, a builder that assembles small fonts from
// tables, and edits of a font file's table directory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qo::text::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kCantarell =
    "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
inline constexpr const char* kInterVariable = "/usr/share/fonts/truetype/inter-vf/Inter.var.ttf";

Bytes read_file(const std::string& path);

struct Table {
  std::string tag;
  Bytes data;
};

// A font file of the given tables, in the given order, each padded to four bytes.
Bytes build_font(const std::vector<Table>& tables, std::uint32_t version = 0x00010000);

struct Segment {  // format 4, no glyph id array: glyph = ch + delta
  std::uint16_t start, end, delta;
};
// The segment mapping `first` to `first_glyph`, and so on up to `last`.
inline Segment segment_to(std::uint16_t first, std::uint16_t last, std::uint16_t first_glyph) {
  return {first, last, static_cast<std::uint16_t>(first_glyph - first)};
}
struct Group {  // format 12
  std::uint32_t start, end, glyph;
};
struct Subtable {
  std::uint16_t platform, encoding;
  Bytes data;
};

Bytes cmap_format4(const std::vector<Segment>& segments);
Bytes cmap_format12(const std::vector<Group>& groups);
Bytes cmap_table(const std::vector<Subtable>& subtables);

Bytes head_table(std::uint16_t units_per_em);
Bytes hhea_table(std::uint16_t metric_count);
Bytes os2_table();
Bytes maxp_table(std::uint16_t glyph_count);

// head, hhea, OS/2, maxp (four glyphs), hmtx, loca and glyf with a triangle as glyph 1, a
// square as glyph 2 and a composite of both as glyph 3, then the given `cmap`.
std::vector<Table> basic_tables(Bytes cmap);
// A font mapping 'A' to glyph 1 and 'B' to glyph 2 through a (3,1) format 4 subtable.
Bytes basic_font();

// "Box": 1000 units per em; 'a' a full-em square (advance 1000), '.' a 100-unit square at the
// origin (advance 200), space without contours (advance 500), 'f' and 'i' half-em squares
// (advance 500) that the "liga" feature joins into one full-em square (advance 1000).
Bytes box_font();

// A simple glyph of one contour through on-curve points, and a composite of other glyphs.
Bytes polygon_glyph(const std::vector<std::pair<std::int16_t, std::int16_t>>& points);
Bytes composite_glyph(const std::vector<std::uint16_t>& components);
// An 'OTTO' font whose `CFF ` table holds the given Type 2 charstrings, one per glyph.
Bytes cff_font(const std::vector<Bytes>& charstrings);

void set16(Bytes& out, std::size_t at, std::uint16_t value);

// Renames the first directory record with `tag`; the font must have one.
void rename_table(Bytes& font, std::string_view tag, std::string_view new_tag);
// Sets the recorded length of the first table with `tag`.
void set_table_length(Bytes& font, std::string_view tag, std::uint32_t length);
// Offset and length of a table of the file, as its directory records them.
std::pair<std::uint32_t, std::uint32_t> table_location(const Bytes& font, std::string_view tag);

}  // namespace qo::text::testing
