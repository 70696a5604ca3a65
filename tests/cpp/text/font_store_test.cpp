/*
 * Checks how a font store registers faces, reports errors and finds the face for a character.
 * DejaVu Sans supplies real metrics, while small built fonts have one table changed at a time to
 * reach a single rule. Registration comes first in nearly every test, because the ids it hands out
 * from 0 are what the other calls and the fallback chains use. The last tests read the face's
 * search counter and cache size to see work that the results alone do not show.
 */
#include "text/font_store.h"

#include <gtest/gtest.h>

#include <thread>

#include "text/test_fonts.h"

namespace qo::text {
namespace {

using namespace testing;

// Uses a new store for each font, so the face count also proves that a refused font leaves nothing
// behind.
std::string registration_error(const Bytes& bytes) {
  FontStore store;
  auto id = store.register_face(bytes);
  if (id) return "registered";
  EXPECT_EQ(store.face_count(), 0u);
  return id.error().message();
}

Bytes font_with_cmap(Bytes cmap) { return build_font(basic_tables(std::move(cmap))); }

// Equal bytes are not merged: the second registration gets its own id, and 2 is the first unknown
// one.
TEST(FontStoreRegister, DejaVuTwiceGivesTwoFaces) {
  FontStore store;
  const Bytes dejavu = read_file(kDejaVuSans);
  EXPECT_EQ(store.register_face(dejavu), 0u);
  EXPECT_EQ(store.register_face(dejavu), 1u);
  EXPECT_EQ(store.units_per_em(0), 2048);
  EXPECT_EQ(store.units_per_em(2).error().message(), "unknown FontId for this FontStore");
  EXPECT_EQ(store.face(0)->glyph_count, 6253);
  EXPECT_EQ(store.face(0)->horizontal_scale, 1.0f);
}

TEST(FontStoreRegister, ReadsTheMetricsOfTheFaceRecord) {
  FontStore store;
  ASSERT_TRUE(store.register_face(read_file(kDejaVuSans)));
  const FaceMetrics& m = store.face(0)->metrics;
  EXPECT_EQ(m.ascender, 1901);
  EXPECT_EQ(m.descender, -483);
  EXPECT_EQ(m.line_gap, 0);
  EXPECT_EQ(m.typo_ascender, 1556);
  EXPECT_EQ(m.typo_descender, -492);
  EXPECT_EQ(m.win_ascent, 1901);
  EXPECT_EQ(m.win_descent, 483);
  EXPECT_LT(m.selection_flags, 1024);
  EXPECT_NE(m.os2_version, 0);
  EXPECT_NE(m.code_page_range_1, 0u);
}

// The table grows from 78 to 82 bytes, just enough for the first code page range. With version 0
// those bytes are ignored, with version 1 they are read, and at 81 bytes the field is cut off and
// reads as 0 without the font being refused.
TEST(FontStoreRegister, CodePageRangeNeedsVersionAndLength) {
  FontStore store;
  auto tables = basic_tables(cmap_table({}));
  Bytes& os2 = tables[2].data;
  os2.insert(os2.end(), {0x00, 0x00, 0x00, 0x01});  // 82 bytes, range 1 = 1, version 0
  ASSERT_TRUE(store.register_face(build_font(tables)));
  os2[1] = 1;  // version 1
  ASSERT_TRUE(store.register_face(build_font(tables)));
  os2.resize(81);
  ASSERT_TRUE(store.register_face(build_font(tables)));
  EXPECT_EQ(store.face(0)->metrics.code_page_range_1, 0u);
  EXPECT_EQ(store.face(1)->metrics.code_page_range_1, 1u);
  EXPECT_EQ(store.face(2)->metrics.code_page_range_1, 0u);
}

TEST(FontStoreRegister, RefusesFilesThatAreNotSingleFonts) {
  const Bytes dejavu = read_file(kDejaVuSans);
  Bytes collection = dejavu;
  collection[0] = 't', collection[1] = 't', collection[2] = 'c', collection[3] = 'f';
  Bytes short_directory = dejavu;
  // Keeps the 12-byte header and three 16-byte records, while the header still announces the full
  // number of tables.
  short_directory.resize(12 + 16 * 3);
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"collection", collection},
      {"empty", {}},
      {"eleven bytes", Bytes(dejavu.begin(), dejavu.begin() + 11)},
      {"unknown version", Bytes(12, 0)},
      {"directory past the end", short_directory},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(registration_error(c.bytes).starts_with("font parse error: ")) << c.name;
  }
}

TEST(FontStoreRegister, AcceptsTheThreeSingleFontVersions) {
  for (const std::uint32_t version : {0x00010000u, 0x4F54544Fu, 0x74727565u}) {  // 1.0, OTTO, true
    EXPECT_EQ(registration_error(build_font(basic_tables(cmap_table({})), version)), "registered");
  }
}

TEST(FontStoreRegister, RequiredTablesInOrder) {
  const Bytes dejavu = read_file(kDejaVuSans);
  Bytes no_os2 = dejavu;
  // Renaming changes only the tag in the directory, so the lookup fails although the table's data
  // is still there.
  rename_table(no_os2, "OS/2", "OS/3");
  Bytes no_head_no_hhea = dejavu;
  // With two tables gone, the message must name head, which shows that head is looked up before
  // hhea.
  rename_table(no_head_no_hhea, "head", "heae");
  rename_table(no_head_no_hhea, "hhea", "hheb");
  Bytes short_head = dejavu;
  set_table_length(short_head, "head", 53);
  Bytes head_past_end = dejavu;
  // Added to the table's offset in 32 bits, this length would wrap round to a small number and
  // seem to lie inside the file.
  set_table_length(head_past_end, "head", 0xFFFFFFF0);
  auto tables = basic_tables(cmap_table({}));
  // The built tables are in the order head, hhea, OS/2, maxp. One byte below its minimum size, a
  // table is reported as missing, not as damaged.
  tables[1].data.resize(35);
  const Bytes short_hhea = build_font(tables);
  tables = basic_tables(cmap_table({}));
  tables[2].data.resize(77);
  const Bytes short_os2 = build_font(tables);
  const struct {
    const char* name;
    Bytes bytes;
    const char* message;
  } cases[] = {
      {"OS/2 renamed", no_os2, "font is missing required table OS/2"},
      {"head and hhea renamed", no_head_no_hhea, "font is missing required table head"},
      {"head of 53 bytes", short_head, "font is missing required table head"},
      {"head leaving the file", head_past_end, "font is missing required table head"},
      {"hhea of 35 bytes", short_hhea, "font is missing required table hhea"},
      {"OS/2 of 77 bytes", short_os2, "font is missing required table OS/2"},
      {"unitsPerEm 0", build_font([] {
         auto t = basic_tables(cmap_table({}));
         t[0].data = head_table(0);
         return t;
       }()),
       "font parse error: unitsPerEm is 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(registration_error(c.bytes), c.message) << c.name;
}

// Five bytes end before the glyph count in maxp is complete. A missing, short or zero count does
// not stop registration; it shows up later, when shaping fails and even glyph 0 is out of range.
TEST(FontStoreRegister, FontWithoutGlyphCountRegistersWithoutShaper) {
  Bytes dejavu = read_file(kDejaVuSans);
  rename_table(dejavu, "maxp", "maxq");
  auto short_maxp = basic_tables(cmap_table({}));
  short_maxp[3].data.resize(5);
  auto zero_glyphs = basic_tables(cmap_table({}));
  zero_glyphs[3].data = maxp_table(0);
  for (const Bytes& bytes : {dejavu, build_font(short_maxp), build_font(zero_glyphs)}) {
    FontStore store;
    ASSERT_EQ(store.register_face(bytes), 0u);
    EXPECT_EQ(store.shape(0, "abc", 12.0f, {}, TextDirection::LeftToRight, {}).error().message(),
              "font parse error: text shaper rejected the font bytes");
    EXPECT_EQ(store.glyph_outline(0, 0).error().kind, FontStoreError::Kind::GlyphOutOfRange);
  }
}

TEST(FontStoreRegister, KeepsAPrivateCopyOfTheBytes) {
  FontStore store;
  Bytes bytes = read_file(kDejaVuSans);
  ASSERT_TRUE(store.register_face(bytes));
  // Overwriting the caller's buffer makes a store that still pointed at it read zeros. Both
  // character lookup and shaping are tried afterwards.
  std::fill(bytes.begin(), bytes.end(), 0);
  const FontId chain[] = {0};
  EXPECT_EQ(store.resolve_char_face(chain, U'A'), 0u);
  EXPECT_TRUE(store.shape(0, "A", 10.0f, {}, TextDirection::LeftToRight, {}));
}

TEST(FontStoreStores, IdsAreDistinctAndIncreasing) {
  const FontStore first;
  const FontStore second;
  // Consecutive ids need that no other store is created between the two declarations, on this
  // thread or another.
  EXPECT_EQ(second.id(), first.id() + 1);
}

TEST(FontStoreStores, EachThreadHasItsOwnEmptyStore) {
  const FontStore& mine = thread_font_store();
  EXPECT_EQ(&thread_font_store(), &mine);
  // Starts as this thread's own id, so the comparison fails if the thread never stores one. The
  // join also puts the write before the read.
  std::uint64_t other_id = mine.id();
  std::thread([&] { other_id = thread_font_store().id(); }).join();
  EXPECT_NE(other_id, mine.id());
  // Holds because the tests here register into stores of their own and leave the shared one of the
  // thread untouched.
  EXPECT_EQ(mine.face_count(), 0u);
  const FontId chain[] = {0};
  EXPECT_EQ(mine.resolve_char_face(chain, U'A'), std::nullopt);
  EXPECT_EQ(mine.shape(0, "a", 12.0f, {}, TextDirection::LeftToRight, {}).error().kind,
            FontStoreError::Kind::UnknownFontId);
}

// The fixture is built anew for each test, so ids start at 0 and the caches are empty.
class ResolveCharFace : public ::testing::Test {
 protected:
  std::optional<FontId> resolve(std::vector<FontId> chain, char32_t ch) {
    return store.resolve_char_face(chain, ch);
  }
  FontStore store;
};

TEST_F(ResolveCharFace, WalksTheChainInOrder) {
  ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 0u);
  // 'A' goes to glyph 0 in this face: mapped but not a real glyph.
  const Bytes to_glyph_0 = cmap_format4({segment_to('A', 'A', 0)});
  ASSERT_EQ(store.register_face(font_with_cmap(cmap_table({{3, 1, to_glyph_0}}))), 1u);
  // An unknown id in the chain is passed over and does not end the search.
  EXPECT_EQ(resolve({7, 0}, U'A'), 0u);
  EXPECT_EQ(resolve({}, U'A'), std::nullopt);
  EXPECT_EQ(resolve({7}, U'A'), std::nullopt);
  // Glyph 0 stands for a missing character, so a face that maps to it does not count and the next
  // one is asked.
  EXPECT_EQ(resolve({1, 0}, U'A'), 0u);
  EXPECT_EQ(resolve({1}, U'A'), std::nullopt);
  EXPECT_EQ(resolve({0}, 0x10FFFF), std::nullopt);
}

TEST_F(ResolveCharFace, SymbolFaceRetriesSingleByteCodesOnce) {
  const Bytes symbol = cmap_format4({segment_to(0xF041, 0xF041, 1), segment_to(0xF100, 0xF100, 2)});
  ASSERT_EQ(store.register_face(font_with_cmap(cmap_table({{3, 0, symbol}}))), 0u);
  EXPECT_TRUE(store.face(0)->character_map.symbol);
  // U+0041 is not mapped directly and is tried again at 0xF000 + 0x41 = 0xF041, which is.
  EXPECT_EQ(resolve({0}, U'A'), 0u);
  // The same shift would lead to the mapped 0xF100, but codes above 0xFF get no second try.
  EXPECT_EQ(resolve({0}, 0x0100), std::nullopt);
  EXPECT_EQ(resolve({0}, 0xF100), 0u);
}

TEST_F(ResolveCharFace, PrefersFormat12ThenUnicodeFormat4ThenSymbol) {
  // Each subtable maps a letter of its own, so the letter that resolves tells which subtable was
  // chosen.
  const Bytes symbol = cmap_format4({segment_to('A', 'A', 1)});
  const Bytes unicode4 = cmap_format4({segment_to('B', 'B', 1)});
  const Bytes unicode12 = cmap_format12({{'C', 'C', 1}, {0x1F600, 0x1F600, 2}});
  Bytes broken12 = cmap_format12({{'D', 'D', 1}});
  // This is the low byte of the group count: 200 groups of 12 bytes need 2400 bytes, far more than
  // the table has.
  broken12[15] = 200;  // group count past the table's end
  Bytes odd4 = unicode4;
  odd4[7] = 3;  // segCountX2 odd
  const struct {
    const char* name;
    std::vector<Subtable> subtables;
    std::u32string maps;
    bool symbol;
  } cases[] = {
      {"all three", {{3, 0, symbol}, {3, 1, unicode4}, {3, 10, unicode12}}, U"C\U0001F600", false},
      {"format 12 under platform 0", {{3, 1, unicode4}, {0, 4, unicode12}}, U"C\U0001F600", false},
      {"format 4 before symbol", {{3, 0, symbol}, {0, 3, unicode4}}, U"B", false},
      {"broken format 12 passed over", {{3, 10, broken12}, {3, 1, unicode4}}, U"B", false},
      {"odd segment count passed over", {{3, 1, odd4}, {3, 0, symbol}}, U"A", true},
      {"format 12 under a symbol encoding not used", {{3, 0, unicode12}}, U"", false},
      {"offset past the table", {{3, 1, Bytes{}}}, U"", false},
  };
  for (const auto& c : cases) {
    FontStore one;
    ASSERT_EQ(one.register_face(font_with_cmap(cmap_table(c.subtables))), 0u) << c.name;
    EXPECT_EQ(one.face(0)->character_map.symbol, c.symbol) << c.name;
    const FontId chain[] = {0};
    for (const char32_t ch : {U'A', U'B', U'C', char32_t{0x1F600}}) {
      EXPECT_EQ(one.resolve_char_face(chain, ch).has_value(), c.maps.contains(ch))
          << c.name << " " << static_cast<std::uint32_t>(ch);
    }
  }
}

// Covers glyph ids read through an array and the upper limit of a glyph id.
TEST_F(ResolveCharFace, MapsThroughGlyphIdArraysAndRefusesGlyphsAbove65535) {
  // A format 4 segment with an idRangeOffset into its glyph array, and one pointing past the table.
  Bytes format4 = cmap_format4({{'a', 'b', 0}, {'x', 'x', 0}});
  // The two segments given plus the closing one that format 4 requires.
  const std::size_t seg_count = 3;
  // The range offsets follow 16 bytes of fixed fields and three arrays of two bytes per segment:
  // 16 + 18 = 34.
  const std::size_t range_offsets = 16 + 6 * seg_count;
  // 'a' reads just after the arrays; 'x' far past the table.
  format4[range_offsets + 1] = static_cast<std::uint8_t>(2 * seg_count);
  // A range offset counts from its own position. The first, 6 at byte 34, leads to byte 40, where
  // the glyph ids are appended; this one, 240 at byte 36, leads to byte 276, beyond the data.
  format4[range_offsets + 3] = 0xF0;
  format4.insert(format4.end(), {0, 3, 0, 0});  // 'a' -> 3, 'b' -> 0
  ASSERT_EQ(store.register_face(font_with_cmap(cmap_table({{3, 1, format4}}))), 0u);
  // 'a' maps to glyph 65534, 'b' to 65535 and 'c' to 65536, which no longer fits in 16 bits and
  // must count as unmapped.
  const Bytes near_the_top = cmap_format12({{'a', 'c', 65534}});
  ASSERT_EQ(store.register_face(font_with_cmap(cmap_table({{3, 10, near_the_top}}))), 1u);
  EXPECT_EQ(resolve({0}, U'a'), 0u);
  EXPECT_EQ(resolve({0}, U'b'), std::nullopt);
  EXPECT_EQ(resolve({0}, U'x'), std::nullopt);
  EXPECT_EQ(resolve({1}, U'a'), 1u);
  EXPECT_EQ(resolve({1}, U'b'), 1u);
  EXPECT_EQ(resolve({1}, U'c'), std::nullopt);  // glyph 65536
}

TEST_F(ResolveCharFace, CachesMissesAndHits) {
  ASSERT_EQ(store.register_face(font_with_cmap(cmap_table({}))), 0u);
  ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 1u);
  EXPECT_EQ(resolve({0, 1}, U'A'), 1u);
  EXPECT_EQ(resolve({0, 1}, U'A'), 1u);
  // One search per face after two lookups: the miss in face 0 has to be remembered as well as the
  // hit in face 1.
  EXPECT_EQ(store.face(0)->character_map_searches, 1u);
  EXPECT_EQ(store.face(1)->character_map_searches, 1u);
}

TEST_F(ResolveCharFace, CharacterCacheIsEmptiedWholeWhenFull) {
  ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 0u);
  // 8192 different characters from U+10000 on fill the cache exactly, whether or not the face maps
  // them.
  for (char32_t ch = 0; ch < 8192; ++ch) resolve({0}, 0x10000 + ch);
  EXPECT_EQ(store.face(0)->character_cache.size(), 8192u);
  EXPECT_EQ(resolve({0}, U'A'), 0u);
  // 'A' is new to the full cache, so the old entries go first and it is then stored alone.
  EXPECT_EQ(store.face(0)->character_cache.size(), 1u);
}

}  // namespace
}  // namespace qo::text
