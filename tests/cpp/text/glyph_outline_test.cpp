/*
 * Checks the drawing commands a FontStore returns for a glyph id, using fonts read from disk and
 * small fonts built in memory. The font tests register their faces first and assert the ids, which
 * count up from 0, because later calls pass those ids as literals. Outlines that should exist come
 * through outline(), while refusals are read from the store's own result. Two later tests cover
 * size: one drives an OutlineRecorder without a font up to its cap, the other draws a very long
 * charstring.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "text/font_store.h"
#include "text/outline_recorder.h"
#include "text/test_fonts.h"

namespace qo::text {
namespace {

using namespace testing;
using Kind = OutlineCommand::Kind;

std::size_t count_kind(const std::vector<OutlineCommand>& commands, Kind kind) {
  return std::ranges::count(commands, kind, &OutlineCommand::kind);
}

// EXPECT is used because ASSERT cannot return a value from here. The error is read only when the
// check fails; the caller then gets an empty list, so a test that indexes the result has to check
// its size first.
std::vector<OutlineCommand> outline(const FontStore& store, FontId font, std::uint16_t glyph) {
  auto commands = store.glyph_outline(font, glyph);
  EXPECT_TRUE(commands) << commands.error().message();
  return commands.value_or(std::vector<OutlineCommand>{});
}

TEST(GlyphOutline, RefusesUnknownFontsAndGlyphs) {
  FontStore store;
  ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 0u);
  // Ids start at 0, so accepting 6252 and refusing 6253 pins this font's glyph count at 6253.
  EXPECT_EQ(store.glyph_outline(0, 6253).error().message(),
            "glyph id 6253 out of range for this font");
  EXPECT_EQ(store.glyph_outline(99, 0).error().message(), "unknown FontId for this FontStore");
  EXPECT_TRUE(store.glyph_outline(0, 6252));
}

TEST(GlyphOutline, TrueTypeGlyphsAreLinesAndQuads) {
  FontStore store;
  ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 0u);
  EXPECT_TRUE(outline(store, 0, 3).empty());  // space
  const auto letter = outline(store, 0, 36);  // 'A'
  ASSERT_FALSE(letter.empty());
  EXPECT_EQ(letter.front().kind, Kind::Move);
  EXPECT_EQ(letter.back().kind, Kind::Close);
  EXPECT_EQ(count_kind(letter, Kind::Cubic), 0u);
  EXPECT_EQ(count_kind(letter, Kind::Move), count_kind(letter, Kind::Close));
  const auto round = outline(store, 0, 82);  // 'o'
  EXPECT_GT(count_kind(round, Kind::Quad), 0u);
}

TEST(GlyphOutline, BuiltGlyphInFontUnits) {
  FontStore store;
  ASSERT_EQ(store.register_face(basic_font()), 0u);
  const auto triangle = outline(store, 0, 1);
  // A move, two lines and a close make four; the lower bound leaves room for an explicit line back
  // to the start.
  ASSERT_GE(triangle.size(), 4u);
  EXPECT_EQ(triangle[0], (OutlineCommand{Kind::Move, {0, 0}}));
  EXPECT_EQ(triangle[1], (OutlineCommand{Kind::Line, {500, 700}}));
  EXPECT_EQ(triangle[2], (OutlineCommand{Kind::Line, {1000, 0}}));
  EXPECT_EQ(triangle.back().kind, Kind::Close);
  EXPECT_TRUE(outline(store, 0, 0).empty());
  // Components arrive already placed: the square 100 units to the right.
  auto both = triangle;
  for (OutlineCommand command : outline(store, 0, 2)) {
    // Glyph 2 has only moves and lines, so the first coordinate is the only x to shift: its corner
    // at 100 lands at 200. A close carries no point, and shifting it would spoil the comparison.
    if (command.kind != Kind::Close) command.coordinates[0] += 100;
    both.push_back(command);
  }
  EXPECT_EQ(outline(store, 0, 3), both);
  EXPECT_EQ(store.glyph_outline(0, 4).error().kind, FontStoreError::Kind::GlyphOutOfRange);
}

TEST(GlyphOutline, NoOutlineTableMeansNoGlyph) {
  auto tables = basic_tables(cmap_table({}));
  std::erase_if(tables, [](const Table& t) { return t.tag == "loca"; });
  FontStore store;
  ASSERT_EQ(store.register_face(build_font(tables)), 0u);
  EXPECT_EQ(store.glyph_outline(0, 1).error().message(), "glyph id 1 out of range for this font");
}

TEST(GlyphOutline, CffGlyphsAreLinesAndCubics) {
  FontStore store;
  ASSERT_EQ(store.register_face(read_file(kCantarell)), 0u);
  const FontId chain[] = {0};
  // This lookup has to run first, because the next line reads the cache entry it leaves in the
  // face.
  ASSERT_EQ(store.resolve_char_face(chain, U'e'), 0u);
  const auto glyph = store.face(0)->character_cache.at(U'e').glyph_id;
  const auto letter = outline(store, 0, glyph);
  EXPECT_GT(count_kind(letter, Kind::Cubic), 0u);
  EXPECT_EQ(count_kind(letter, Kind::Quad), 0u);
  EXPECT_EQ(letter.front().kind, Kind::Move);
  EXPECT_EQ(letter.back().kind, Kind::Close);
}

TEST(GlyphOutline, VariableFontDrawsTheDefaultInstance) {
  const Bytes inter = read_file(kInterVariable);
  Bytes without_variations = inter;
  // Changing the tag hides the table while every offset and length stays as it was, so the two
  // faces differ only in having variation data.
  rename_table(without_variations, "gvar", "gvaq");
  FontStore store;
  ASSERT_EQ(store.register_face(inter), 0u);
  ASSERT_EQ(store.register_face(without_variations), 1u);
  const FontId chain[] = {0};
  ASSERT_EQ(store.resolve_char_face(chain, U'g'), 0u);
  const auto glyph = store.face(0)->character_cache.at(U'g').glyph_id;
  const auto drawn = outline(store, 0, glyph);
  EXPECT_FALSE(drawn.empty());
  EXPECT_EQ(drawn, outline(store, 1, glyph));
}

}  // namespace
}  // namespace qo::text

namespace qo::text {
namespace {

// A charstring that moves to the origin and draws `lines` lines, 24 to an operator.
testing::Bytes zigzag_charstring(int lines) {
  // In a charstring a byte from 32 to 246 stands for itself minus 139, so 138, 139 and 140 are -1,
  // 0 and 1.
  testing::Bytes out{139, 139, 21};  // 0 0 rmoveto
  while (lines > 0) {
    // 24 lines need 48 operands, which is the Type 2 stack limit. For 50 lines the operators carry
    // 24, 24 and 2.
    const int here = std::min(lines, 24);
    for (int i = 0; i < here; ++i) {
      out.push_back(140);                            // dx 1
      out.push_back(i % 2 ? 138 : 140);              // dy -1 or 1
    }
    out.push_back(5);  // rlineto
    lines -= here;
  }
  out.push_back(14);  // endchar
  return out;
}

TEST(GlyphOutline, RecorderRefusesCommandsPastTheCap) {
  // The factor applies to x alone: (1, 2, 3, 4) is recorded as (2, 2, 6, 4).
  OutlineRecorder pen(2.0f);
  pen.move_to(1, 1);
  pen.quad_to(1, 2, 3, 4);
  pen.cubic_to(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(pen.commands()[0], (OutlineCommand{Kind::Move, {2, 1}}));
  EXPECT_EQ(pen.commands()[1], (OutlineCommand{Kind::Quad, {2, 2, 6, 4}}));
  EXPECT_EQ(pen.commands()[2], (OutlineCommand{Kind::Cubic, {2, 2, 6, 4, 10, 6}}));
  while (pen.commands().size() < OutlineRecorder::kMaxCommands) pen.line_to(0, 0);
  // Filling the list exactly to the cap is not an overflow; the next command, even a close, sets
  // the flag and is not stored.
  EXPECT_FALSE(pen.overflowed());
  pen.close();
  EXPECT_TRUE(pen.overflowed());
  EXPECT_EQ(pen.commands().size(), 100000u);
}

TEST(GlyphOutline, LongCffGlyphIsDrawnWithinTheReadersLimits) {
  FontStore store;
  const testing::Bytes notdef{14};
  ASSERT_EQ(store.register_face(testing::cff_font({notdef, zigzag_charstring(200000)})), 0u);
  const auto drawn = store.glyph_outline(0, 1);
  ASSERT_TRUE(drawn) << drawn.error().message();
  EXPECT_GT(drawn->size(), 1000u);
  EXPECT_EQ(drawn->front().kind, Kind::Move);
  EXPECT_EQ(count_kind(*drawn, Kind::Cubic), 0u);
}

}  // namespace
}  // namespace qo::text
