/*
 * Checks how a piece of text becomes glyph runs, and when it is painted as a plain text primitive
 * instead. A fixture registers two real fonts; each test picks a font chain for a formatting key,
 * describes one run piece and either paints it or asks emitGlyphRuns for the runs directly. Pieces
 * hold pointers to their formatting and fonts, so both have to stay alive until painting is done.
 * Expected values are mostly differences or ratios between two shapings of the same text, which
 * keeps them free of the fonts' actual metrics.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "display_builder/text_run_fixtures.h"
#include "layout/display_list/builder/text_runs/glyph_runs.h"
#include "layout/display_list/builder/text_runs/run_paint.h"

namespace qo::display_builder {
namespace {

using build_input::RunFormattingIn;
using testing::kinds_of;
using testing::written;

constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened yields an empty vector rather than an error, which SetUp uses to
// detect missing fonts.
std::vector<std::uint8_t> glyph_test_font_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mono as face 0, Sans as face 1, with a character only Sans maps.
struct TwoFaces : ::testing::Test {
  text::FontStore store;
  text::FontId mono = 0;
  text::FontId sans = 0;
  std::string only_sans;

  void SetUp() override {
    const auto mono_bytes = glyph_test_font_bytes(kMono);
    const auto sans_bytes = glyph_test_font_bytes(kSans);
    // Skipping in SetUp also keeps the test body from running, so the tests below can rely on both
    // faces.
    if (mono_bytes.empty() || sans_bytes.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    mono = *store.register_face(mono_bytes);
    sans = *store.register_face(sans_bytes);
    const std::vector<text::FontId> mono_chain{mono}, sans_chain{sans};
    // Walks up from U+0100 and stops at the first character that resolves in Sans but not in Mono.
    // Appending it makes the string non-empty, which ends the loop.
    for (char32_t ch = 0x100; ch < 0x3000 && only_sans.empty(); ++ch)
      if (!store.resolve_char_face(mono_chain, ch) && store.resolve_char_face(sans_chain, ch))
        append_utf8(only_sans, ch);
    ASSERT_FALSE(only_sans.empty());
  }

  // Makes a context with a single chain. The default key is the one that default formatting looks
  // up; bold text looks up "calibri|true|false" instead, so a test with other formatting has to
  // pass the matching key.
  TextShapingContext context(std::vector<std::uint32_t> chain, std::string key = "calibri|false|false") const {
    TextShapingContext::FontChains chains;
    chains.emplace(std::move(key), std::move(chain));
    return TextShapingContext(store, std::move(chains));
  }
};

// Places the piece at x 10 with document positions 100 to 150. The range is wider than the short
// texts used here, so it shows which run takes the remaining positions.
RunPiece glyph_piece(const RunFormattingIn& f, std::string_view text, const TextShapingContext& fonts) {
  RunPiece piece;
  piece.text = text;
  piece.formatting = &f;
  piece.x = 10;
  piece.baseline = 100;
  piece.width = 50;
  piece.doc_start = 100;
  piece.doc_end = 150;
  piece.fonts = &fonts;
  return piece;
}

// The list writes into the local items and counts against the local budget; only the items are
// returned.
std::vector<display::Primitive> glyph_piece_painted(const RunPiece& piece) {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  PrimitiveList list(items, budget);
  paintRunPiece(list, piece);
  return items;
}

TEST_F(TwoFaces, ChainKeyAndFacePieces) {
  RunFormattingIn bold;
  bold.bold = true;
  const auto fonts = context({mono, sans}, "calibri|true|false");
  const std::string text = "abc" + only_sans;
  // The text changes face after "abc", so it splits into two runs.
  const auto items = glyph_piece_painted(glyph_piece(bold, text, fonts));
  ASSERT_EQ(kinds_of(items), (std::vector<std::string>{"glyphRun", "glyphRun"}));
  EXPECT_EQ(written(items[0], "/fontId"), std::to_string(mono));
  EXPECT_EQ(written(items[0], "/text"), "\"abc\"");
  // The first run covers its three characters, 100 to 103.
  EXPECT_EQ(written(items[0], "/docStart") + " " + written(items[0], "/docEnd"), "100 103");
  EXPECT_EQ(written(items[1], "/fontId"), std::to_string(sans));
  // The last run extends to the end of the piece, 150, although it holds a single character.
  EXPECT_EQ(written(items[1], "/docStart") + " " + written(items[1], "/docEnd"), "103 150");
  // The default size of 11 points is 11 * 96 / 72 = 14.667 pixels, and bold is written as weight
  // 700.
  EXPECT_EQ(written(items[0], "/fallbackFont"), "\"700 14.667px Calibri, sans-serif\"");
  EXPECT_EQ(written(items[0], "/size"), "14.667");
  // The second run's glyphs start where the first run's advances end.
  const auto& first = std::get<display::GlyphRunPrimitive>(items[0]);
  const auto& second = std::get<display::GlyphRunPrimitive>(items[1]);
  double end = 10;
  for (const auto& g : first.glyphs) end += g.advance;
  // The sum starts at the piece's x of 10. The small tolerance leaves room for rounded positions
  // and advances.
  EXPECT_NEAR(second.glyphs.at(0).x, end, 0.002);

  RunFormattingIn plain;  // "calibri|false|false" is not in this context
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(plain, text, fonts))), (std::vector<std::string>{"text"}));
}

TEST_F(TwoFaces, RightToLeftVisitsFacePiecesInReverse) {
  RunFormattingIn f;
  const auto fonts = context({mono, sans});
  const std::string text = "abc" + only_sans;
  RunPiece piece = glyph_piece(f, text, fonts);
  // An odd level means right to left. Runs are still emitted from the left edge, so the last face
  // piece in reading order, the Sans one, comes first and starts at the piece's x.
  piece.level = 1;
  const auto items = glyph_piece_painted(piece);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(written(items[0], "/fontId"), std::to_string(sans));
  EXPECT_EQ(written(items[0], "/rtl"), "true");
  EXPECT_EQ(written(items[0], "/glyphs/0/x"), "10.0");
}

TEST_F(TwoFaces, KerningThreshold) {
  const auto fonts = context({sans});
  RunFormattingIn f;
  // Kerning applies from this size upwards: text of exactly 12 points is kerned, text of 11 points
  // is not.
  f.kerning_min_pt = 12.0;
  f.font_size = 12.0;
  const std::string text = "AVAV";
  const auto on = *emitGlyphRuns(glyph_piece(f, text, fonts), runPieceSizes(glyph_piece(f, text, fonts)), {});
  f.font_size = 11.0;
  const auto off = *emitGlyphRuns(glyph_piece(f, text, fonts), runPieceSizes(glyph_piece(f, text, fonts)), {});
  // DejaVu Sans kerns "AV": with kerning on, the first advance is scaled from 12 points but
  // narrower than the plain advance.
  const double on_ratio = on[0].glyphs[0].advance / 16;
  const double off_ratio = off[0].glyphs[0].advance / (11.0 * 96 / 72);
  EXPECT_LT(on_ratio, off_ratio - 0.01);
}

TEST_F(TwoFaces, SpacingWordAndAutoSpace) {
  const auto fonts = context({sans});
  RunFormattingIn f;
  f.font_size = 12.0;
  // The literal is split because "c" is a hex digit and would otherwise be read as part of the
  // escape before it.
  const std::string spaced = "a b\xC2\xA0" "c";
  RunPiece piece = glyph_piece(f, spaced, fonts);
  const auto plain = *emitGlyphRuns(piece, runPieceSizes(piece), {});
  piece.word_spacing = 2.5;
  const auto widened = *emitGlyphRuns(piece, runPieceSizes(piece), {});
  ASSERT_EQ(plain[0].glyphs.size(), widened[0].glyphs.size());
  for (std::size_t i = 0; i < plain[0].glyphs.size(); ++i) {
    const double extra = widened[0].glyphs[i].advance - plain[0].glyphs[i].advance;
    // Only the plain space, cluster 1, is widened. The no-break space further on keeps its
    // advance.
    EXPECT_NEAR(extra, widened[0].glyphs[i].cluster == 1 ? 2.5 : 0, 1e-9) << i;
  }

  // U+4E00 is East Asian: 4 more before a Latin letter at 16 px, nothing right to left.
  const auto cjk_fonts = context({sans});
  // Split for the same reason as above: "a" is also a hex digit.
  const std::string mixed = "\xE4\xB8\x80" "a";
  RunPiece east = glyph_piece(f, mixed, cjk_fonts);
  const auto without = *emitGlyphRuns(east, runPieceSizes(east), {});
  east.auto_space_latin = true;
  const auto with = *emitGlyphRuns(east, runPieceSizes(east), {});
  // The extra room goes on the ideograph, the glyph before the Latin letter, and the letter itself
  // stays as it was. The 4 is a quarter of 16 pixels.
  EXPECT_NEAR(with[0].glyphs[0].advance - without[0].glyphs[0].advance, 4, 1e-9);
  EXPECT_NEAR(with[0].glyphs[1].advance - without[0].glyphs[1].advance, 0, 1e-9);
  east.level = 1;
  // Sums are compared here instead of single glyphs, since glyph order may differ right to left.
  const auto rtl = *emitGlyphRuns(east, runPieceSizes(east), {});
  double total = 0;
  for (const auto& g : rtl[0].glyphs) total += g.advance;
  double plain_total = 0;
  for (const auto& g : without[0].glyphs) plain_total += g.advance;
  EXPECT_NEAR(total, plain_total, 1e-6);
}

TEST_F(TwoFaces, MeasuredWidthFitsTheLastGlyph) {
  const auto fonts = context({sans});
  RunFormattingIn f;
  RunPiece piece = glyph_piece(f, "abc", fonts);
  piece.measured = true;
  const auto natural = *emitGlyphRuns(piece, runPieceSizes(piece), {});
  double total = 0;
  for (const auto& g : natural[0].glyphs) total += g.advance;
  // The target is taken from the first shaping, so exactly 0.2 is left to make up, and the last
  // glyph receives it.
  piece.width = total + 0.2;
  const auto fitted = *emitGlyphRuns(piece, runPieceSizes(piece), {});
  EXPECT_NEAR(fitted[0].glyphs.back().advance - natural[0].glyphs.back().advance, 0.2, 0.0015);
  // The level is stated even for plain left-to-right text: an optional holding 0, not an empty
  // one.
  EXPECT_EQ(fitted[0].glyphs[0].bidi_level, std::optional<std::uint8_t>(0));
}

TEST_F(TwoFaces, FallsBackToTextWhenGlyphRunsCannotBeMade) {
  RunFormattingIn f;
  const std::string unmapped = "\xF3\xB0\x80\x80";  // a private-use character no face maps
  // Face 77 was never registered. As the last entry of the chain it leaves the unmapped character
  // without a usable face.
  const auto unknown_last = context({sans, 77});
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(f, unmapped, unknown_last))), (std::vector<std::string>{"text"}));
  // The first face piece shapes, the second cannot: both are dropped for one text primitive.
  const std::string mixed = "abc" + unmapped;
  const auto second_fails = context({mono, 77});
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(f, mixed, second_fails))), (std::vector<std::string>{"text"}));
  // A chain that is present but empty behaves like a missing one: no glyph runs, one text
  // primitive.
  const auto empty_chain = context({});
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(f, "abc", empty_chain))), (std::vector<std::string>{"text"}));
  const auto fonts = context({sans});
  // Small caps are painted as text even though the font could shape the letters.
  f.small_caps = true;
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(f, "abc", fonts))), (std::vector<std::string>{"text"}));
  // Fresh formatting, because f now asks for small caps. An empty text still produces one text
  // primitive, not an empty list.
  RunFormattingIn plain;
  EXPECT_EQ(kinds_of(glyph_piece_painted(glyph_piece(plain, "", fonts))), (std::vector<std::string>{"text"}));
}

TEST_F(TwoFaces, LongChainResolvesOnce) {
  // A chain of n faces, most of them unknown, and a text of n letters: linear when the chain is
  // resolved once for the run, quadratic when once per letter.
  const auto shaping = [this](std::size_t n) {
    std::vector<std::uint32_t> chain;
    chain.reserve(n);
    // Every third entry is the real Sans face and the others are ids that were never registered;
    // four entries would be Sans, 1001, 1002, Sans. The first entry already maps all the letters.
    for (std::size_t i = 0; i < n; ++i) chain.push_back(i % 3 == 0 ? sans : static_cast<std::uint32_t>(1000 + i));
    chain.back() = sans;
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    // The closure owns its text and shares the context, so both stay valid for the piece made on
    // each call. It returns nothing, which ASSERT_TRUE requires of the function it stands in.
    return [fonts = std::make_shared<const TextShapingContext>(context(std::move(chain))), text] {
      RunFormattingIn f;
      RunPiece piece = glyph_piece(f, text, *fonts);
      const auto runs = emitGlyphRuns(piece, runPieceSizes(piece), {});
      ASSERT_TRUE(runs);
      EXPECT_EQ(runs->size(), 1u);
    };
  };
  // Ten times the size costs about 10 times the work when linear and about 100 times when
  // quadratic, so a limit of 30 tells them apart.
  EXPECT_TRUE(qo::test_support::grows_at_most(shaping, 10000, 100000, 30));
}

}  // namespace
}  // namespace qo::display_builder
