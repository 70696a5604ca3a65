/*
 * Builds small fonts byte by byte, in the big-endian order of OpenType, and patches or inspects
 * the table directory of finished ones. Data flows upwards: glyph and subtable builders return
 * byte strings, table builders join them with computed offsets, and build_font places the tables
 * behind a directory. Offsets are worked out before the data they point to is appended, so the
 * order of the parts and the sums in front of them must change together. The patching functions
 * find a table through its directory record and leave the table data alone.
 */
#include "text/test_fonts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qo::text::testing {
namespace {

// Keeps the low 16 bits, so callers may pass wider or negative values after a cast.
void put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

}  // namespace

// Overwrites in place and does not grow the vector: bytes at and at + 1 must already exist.
void set16(Bytes& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}

namespace {

std::uint32_t get32(const Bytes& in, std::size_t at) {
  // Each byte is widened before shifting, which keeps the shift by 24 in unsigned arithmetic.
  return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) |
         (std::uint32_t{in[at + 2]} << 8) | in[at + 3];
}

void put_tag(Bytes& out, std::string_view tag) {
  // Reads exactly four characters, so shorter tags are padded by the caller, as in "CFF ".
  for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Returns the position of the directory record, not of the table itself, and throws when the tag
// is absent. A record holds tag, checksum, offset and length, four bytes each; the third one
// starts at 12 + 16 * 2 = 44.
std::size_t record_of(const Bytes& font, std::string_view tag) {
  const std::size_t count = (std::size_t{font[4]} << 8) | font[5];
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 12 + 16 * i;
    if (std::string_view(reinterpret_cast<const char*>(&font[at]), 4) == tag) return at;
  }
  throw std::runtime_error("no table " + std::string(tag));
}

}  // namespace

// Writes one closed contour. The list must not be empty, since the index of the last point is its
// size minus 1. The result is padded to a multiple of four: a triangle takes 29 bytes and becomes
// 32.
Bytes polygon_glyph(const std::vector<std::pair<std::int16_t, std::int16_t>>& points) {
  Bytes glyph;
  put16(glyph, 1);
  for (int i = 0; i < 4; ++i) put16(glyph, 0);  // bounding box, unused here
  put16(glyph, static_cast<std::uint16_t>(points.size() - 1));
  put16(glyph, 0);  // no instructions
  for (std::size_t i = 0; i < points.size(); ++i) glyph.push_back(0x01);  // on curve, 16-bit deltas
  std::int16_t previous = 0;
  for (const auto& point : points) {
    // Points are stored as differences, all x first and then all y. The triangle's y values 0,
    // 700, 0 become 0, 700, -700, the last written in two's complement as 0xFD44.
    put16(glyph, static_cast<std::uint16_t>(point.first - previous));
    previous = point.first;
  }
  previous = 0;
  for (const auto& point : points) {
    put16(glyph, static_cast<std::uint16_t>(point.second - previous));
    previous = point.second;
  }
  while (glyph.size() % 4) glyph.push_back(0);
  return glyph;
}

Bytes composite_glyph(const std::vector<std::uint16_t>& components) {
  Bytes glyph;
  put16(glyph, 0xFFFF);  // -1 contours: composite
  for (int i = 0; i < 4; ++i) put16(glyph, 0);
  for (std::size_t i = 0; i < components.size(); ++i) {
    // The flag 0x0020 announces another component, so it must be clear on the last or a reader
    // would run past the glyph.
    const bool more = i + 1 < components.size();
    put16(glyph, 0x0003 | (more ? 0x0020 : 0));  // word arguments, x and y offsets
    put16(glyph, components[i]);
    put16(glyph, static_cast<std::uint16_t>(100 * i));  // each component 100 units further right
    put16(glyph, 0);
  }
  return glyph;
}

namespace {

// A CFF INDEX with four-byte offsets.
Bytes cff_index(const std::vector<Bytes>& items) {
  Bytes out;
  put16(out, static_cast<std::uint32_t>(items.size()));
  // An empty INDEX is just its two-byte count, with no offset size or offsets.
  if (items.empty()) return out;
  out.push_back(4);
  // Offsets count from the byte before the data, so the first is 1. There is one more offset than
  // items, the last marking the end: a single one-byte item gives 1 and 2.
  std::uint32_t offset = 1;
  put32(out, offset);
  for (const Bytes& item : items) put32(out, offset += static_cast<std::uint32_t>(item.size()));
  for (const Bytes& item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

void put_cff_int(Bytes& out, std::uint32_t value) {
  // The encoding takes five bytes whatever the value, which lets cff_font know the size of its
  // dictionary before the offsets in it.
  out.push_back(29);  // a four-byte integer operand
  put32(out, value);
}

}  // namespace

Bytes cff_font(const std::vector<Bytes>& charstrings) {
  const Bytes header{1, 0, 4, 4};
  const Bytes names = cff_index({{'T'}});
  const Bytes strings = cff_index({});
  const Bytes global_subrs = cff_index({});
  // Three five-byte operands and two one-byte operators. The dictionary holds offsets that depend
  // on its own size, so that size has to be fixed beforehand.
  const std::size_t top_dict_size = 17;
  // Count, offset size, two offsets and the dictionary: 28 bytes.
  const std::size_t top_index_size = 2 + 1 + 8 + top_dict_size;
  // Measured from the start of the CFF table: 4 + 12 + 28 + 2 + 2 = 48.
  const std::uint32_t charstrings_at = static_cast<std::uint32_t>(
      header.size() + names.size() + top_index_size + strings.size() + global_subrs.size());
  const Bytes glyphs = cff_index(charstrings);
  const std::uint32_t private_at = charstrings_at + static_cast<std::uint32_t>(glyphs.size());
  Bytes top_dict;
  put_cff_int(top_dict, charstrings_at);
  top_dict.push_back(17);  // CharStrings
  // The private dictionary has size 0 and sits at the end of the data, so nothing is appended for
  // it.
  put_cff_int(top_dict, 0);
  put_cff_int(top_dict, private_at);
  top_dict.push_back(18);  // Private: size and offset
  Bytes cff = header;
  // The parts must follow the order summed in charstrings_at.
  for (const Bytes& part : {names, cff_index({top_dict}), strings, global_subrs, glyphs}) {
    cff.insert(cff.end(), part.begin(), part.end());
  }
  const auto count = static_cast<std::uint16_t>(charstrings.size());
  Bytes maxp;
  put32(maxp, 0x00005000);
  put16(maxp, count);
  // The final argument spells "OTTO", the signature of a font with CFF outlines. Every glyph has
  // its own four-byte metric, all zero.
  return build_font({{"CFF ", cff}, {"OS/2", os2_table()}, {"cmap", cmap_table({})},
                     {"head", head_table(1000)}, {"hhea", hhea_table(count)},
                     {"hmtx", Bytes(4 * charstrings.size(), 0)}, {"maxp", maxp}},
                    0x4F54544F);
}

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // The empty braces make a default iterator, which marks the end of the stream.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes build_font(const std::vector<Table>& tables, std::uint32_t version) {
  Bytes font;
  put32(font, version);
  put16(font, static_cast<std::uint32_t>(tables.size()));
  put16(font, 0);
  put16(font, 0);
  put16(font, 0);
  // Data begins right after the directory, at 44 for two tables. Records keep the order given;
  // nothing is sorted.
  std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
  for (const Table& table : tables) {
    put_tag(font, table.tag);
    // The checksum is left at zero.
    put32(font, 0);
    put32(font, offset);
    put32(font, static_cast<std::uint32_t>(table.data.size()));
    // The recorded length is the real one, while the next offset is rounded up, 29 to 32. The
    // padding in the second loop has to match this.
    offset += static_cast<std::uint32_t>((table.data.size() + 3) / 4 * 4);
  }
  for (const Table& table : tables) {
    font.insert(font.end(), table.data.begin(), table.data.end());
    while (font.size() % 4) font.push_back(0);
  }
  return font;
}

Bytes cmap_format4(const std::vector<Segment>& segments) {
  std::vector<Segment> all = segments;
  // Its delta of 1 takes 0xFFFF to glyph 0 modulo 65536. Callers pass their segments in ascending
  // order, since this one goes last.
  all.push_back({0xFFFF, 0xFFFF, 1});  // the required final segment
  const auto count = static_cast<std::uint16_t>(all.size());
  Bytes out;
  put16(out, 4);
  // Seven header words and the word between the end and start arrays make 16 bytes, and each
  // segment adds four words. One segment plus the final one gives 32.
  put16(out, 16 + 8 * count);
  put16(out, 0);
  put16(out, 2 * count);
  put16(out, 0);
  put16(out, 0);
  put16(out, 0);
  for (const Segment& s : all) put16(out, s.end);
  put16(out, 0);
  for (const Segment& s : all) put16(out, s.start);
  for (const Segment& s : all) put16(out, s.delta);
  // A zero range offset means the glyph is simply the code plus the delta.
  for (std::size_t i = 0; i < all.size(); ++i) put16(out, 0);
  return out;
}

Bytes cmap_format12(const std::vector<Group>& groups) {
  Bytes out;
  put16(out, 12);
  put16(out, 0);
  // The length covers the 16-byte header and 12 bytes for each group.
  put32(out, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(groups.size()));
  for (const Group& g : groups) {
    put32(out, g.start);
    put32(out, g.end);
    put32(out, g.glyph);
  }
  return out;
}

Bytes cmap_table(const std::vector<Subtable>& subtables) {
  Bytes out;
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(subtables.size()));
  // Subtable offsets count from the start of the cmap, so a single subtable begins at 12. With no
  // subtables the result is a valid table that maps no characters.
  std::uint32_t offset = static_cast<std::uint32_t>(4 + 8 * subtables.size());
  for (const Subtable& s : subtables) {
    put16(out, s.platform);
    put16(out, s.encoding);
    put32(out, offset);
    offset += static_cast<std::uint32_t>(s.data.size());
  }
  for (const Subtable& s : subtables) out.insert(out.end(), s.data.begin(), s.data.end());
  return out;
}

Bytes head_table(std::uint16_t units_per_em) {
  Bytes out(54, 0);
  set16(out, 0, 1);                // version 1.0
  set16(out, 12, 0x5F0F);          // magic number
  set16(out, 14, 0x3CF5);
  set16(out, 18, units_per_em);
  // The loca writers below halve their offsets to match this setting.
  set16(out, 50, 0);               // short loca offsets
  return out;
}

Bytes hhea_table(std::uint16_t metric_count) {
  Bytes out(36, 0);
  set16(out, 0, 1);
  set16(out, 4, 800);
  // The descender is negative, stored as 0xFF38.
  set16(out, 6, static_cast<std::uint16_t>(-200));
  set16(out, 34, metric_count);
  return out;
}

Bytes os2_table() {
  Bytes out(78, 0);
  set16(out, 0, 0);
  // The typographic ascender, equal to the one in hhea.
  set16(out, 68, 800);
  return out;
}

Bytes maxp_table(std::uint16_t glyph_count) {
  Bytes out;
  put32(out, 0x00005000);  // version 0.5: glyph count only
  put16(out, glyph_count);
  return out;
}

// Returns the tables unassembled so that a test can drop or alter one before calling build_font.
std::vector<Table> basic_tables(Bytes cmap) {
  const Bytes triangle = polygon_glyph({{0, 0}, {500, 700}, {1000, 0}});
  const Bytes square = polygon_glyph({{100, 0}, {100, 600}, {700, 600}, {700, 0}});
  const Bytes both = composite_glyph({1, 2});
  Bytes glyf = triangle;
  glyf.insert(glyf.end(), square.begin(), square.end());
  glyf.insert(glyf.end(), both.begin(), both.end());
  Bytes loca;  // short offsets, halved; glyph 0 is empty
  // Five entries for four glyphs, as each glyph ends where the next begins. The sizes 32, 36 and
  // 26 give offsets 0, 0, 32, 68, 94, stored as 0, 0, 16, 34, 47. Halving loses nothing because
  // every glyph has an even size.
  for (std::size_t offset : {std::size_t{0}, std::size_t{0}, triangle.size(),
                             triangle.size() + square.size(), glyf.size()}) {
    put16(loca, static_cast<std::uint32_t>(offset / 2));
  }
  Bytes hmtx;
  for (int i = 0; i < 4; ++i) {
    put16(hmtx, 1000);
    put16(hmtx, 0);
  }
  return {{"head", head_table(1000)}, {"hhea", hhea_table(4)}, {"OS/2", os2_table()},
          {"maxp", maxp_table(4)},    {"hmtx", hmtx},          {"loca", loca},
          {"glyf", glyf},             {"cmap", std::move(cmap)}};
}

Bytes basic_font() {
  // 'A' is the triangle and 'B' the square; the composite, glyph 3, can be reached by id alone.
  return build_font(basic_tables(cmap_table({{3, 1, cmap_format4({segment_to('A', 'B', 1)})}})));
}

namespace {

// A GSUB table whose default script's only feature, "liga", turns `first` `second` into `ligature`.
Bytes liga_gsub(std::uint16_t first, std::uint16_t second, std::uint16_t ligature) {
  // Each offset counts from the start of the table that holds it, so adding a field means
  // recounting the offsets that cross it.
  Bytes script_list;  // at 10
  put16(script_list, 1);
  put_tag(script_list, "DFLT");
  put16(script_list, 8);  // script table
  put16(script_list, 4);  // default language system
  put16(script_list, 0);
  put16(script_list, 0);  // no lookup order
  // No required feature.
  put16(script_list, 0xFFFF);
  put16(script_list, 1);
  put16(script_list, 0);  // feature 0
  Bytes feature_list;
  put16(feature_list, 1);
  put_tag(feature_list, "liga");
  put16(feature_list, 8);
  put16(feature_list, 0);  // no parameters
  put16(feature_list, 1);
  put16(feature_list, 0);  // lookup 0
  Bytes lookup_list;
  put16(lookup_list, 1);
  put16(lookup_list, 4);  // the lookup
  put16(lookup_list, 4);  // ligature substitution
  put16(lookup_list, 0);
  put16(lookup_list, 1);
  put16(lookup_list, 8);  // its subtable, at 12 from the lookup list
  // Ligature substitution: format, coverage at 8, one set at 14.
  put16(lookup_list, 1);
  put16(lookup_list, 8);
  put16(lookup_list, 1);
  put16(lookup_list, 14);
  put16(lookup_list, 1);  // coverage format 1: the first glyph
  put16(lookup_list, 1);
  put16(lookup_list, first);
  put16(lookup_list, 1);  // ligature set: one ligature at 4
  put16(lookup_list, 4);
  put16(lookup_list, ligature);
  // The count includes the first glyph, but only the second is listed, because the first comes
  // from the coverage table.
  put16(lookup_list, 2);
  put16(lookup_list, second);
  Bytes gsub;
  put16(gsub, 1);
  put16(gsub, 0);
  put16(gsub, 10);
  // The script list is 20 bytes and the feature list 14, so these offsets come to 30 and 44.
  put16(gsub, static_cast<std::uint32_t>(10 + script_list.size()));
  put16(gsub, static_cast<std::uint32_t>(10 + script_list.size() + feature_list.size()));
  for (const Bytes* part : {&script_list, &feature_list, &lookup_list}) gsub.insert(gsub.end(), part->begin(), part->end());
  return gsub;
}

}  // namespace

Bytes box_font() {
  // Glyphs: 0 empty, 1 'a', 2 '.', 3 space, 4 'f', 5 'i', 6 the "fi" ligature.
  const std::vector<Bytes> outlines = {
      {},
      polygon_glyph({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}),
      polygon_glyph({{0, 0}, {0, 100}, {100, 100}, {100, 0}}),
      {},
      polygon_glyph({{0, 0}, {0, 1000}, {500, 1000}, {500, 0}}),
      polygon_glyph({{0, 0}, {0, 1000}, {500, 1000}, {500, 0}}),
      polygon_glyph({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}),
  };
  // Indexed by glyph id like the outlines, and both must agree with the ids in the cmap and in
  // liga_gsub. The ligature is as wide as 'f' and 'i' together, 500 + 500, so forming it leaves
  // the line width unchanged.
  const std::uint16_t advances[] = {1000, 1000, 200, 500, 500, 500, 1000};
  Bytes glyf, loca, hmtx;
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    // Taken before the outline is appended, so it is the glyph's start. An empty glyph adds
    // nothing and shares its offset with the next; the entry after the loop closes the last glyph.
    put16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
    glyf.insert(glyf.end(), outlines[i].begin(), outlines[i].end());
    put16(hmtx, advances[i]);
    put16(hmtx, 0);
  }
  put16(loca, static_cast<std::uint32_t>(glyf.size() / 2));
  const auto count = static_cast<std::uint16_t>(outlines.size());
  const Bytes cmap = cmap_table({{3, 1, cmap_format4({segment_to(' ', ' ', 3), segment_to('.', '.', 2),
                                                      segment_to('a', 'a', 1), segment_to('f', 'f', 4),
                                                      segment_to('i', 'i', 5)})}});
  return build_font({{"GSUB", liga_gsub(4, 5, 6)},
                     {"OS/2", os2_table()},
                     {"cmap", cmap},
                     {"glyf", glyf},
                     {"head", head_table(1000)},
                     {"hhea", hhea_table(count)},
                     {"hmtx", hmtx},
                     {"loca", loca},
                     {"maxp", maxp_table(count)}});
}

void rename_table(Bytes& font, std::string_view tag, std::string_view new_tag) {
  const std::size_t at = record_of(font, tag);
  for (std::size_t i = 0; i < 4; ++i) font[at + i] = static_cast<std::uint8_t>(new_tag[i]);
}

// Changes the recorded length alone, without adding or removing data, so the record can claim more
// or fewer bytes than the table has.
void set_table_length(Bytes& font, std::string_view tag, std::uint32_t length) {
  const std::size_t at = record_of(font, tag) + 12;
  set16(font, at, static_cast<std::uint16_t>(length >> 16));
  set16(font, at + 2, static_cast<std::uint16_t>(length));
}

// Returns the offset from the start of the font, then the length as recorded, without padding.
std::pair<std::uint32_t, std::uint32_t> table_location(const Bytes& font, std::string_view tag) {
  const std::size_t at = record_of(font, tag);
  return {get32(font, at + 8), get32(font, at + 12)};
}

}  // namespace qo::text::testing
