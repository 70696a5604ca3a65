/*
 * Checks text painting from the CSS font string down to pixels, mostly with the "Box" font, whose
 * "a" at 10px is a solid 10 × 10 square standing on the baseline, so expected ink follows from
 * plain addition. Font strings are parsed and cached per page, the glyph budget is charged, a
 * chain of faces is chosen, and outlines are drawn through a glyph cache tied to one font store.
 * Most tests render a whole JSON page and compare its error text or single pixels. Those that need
 * the counters or the caches call the drawers directly through DirectPaint.
 */
#include <gtest/gtest.h>

#include "raster/painters.h"
#include "text_font_fixture.h"

namespace qo::raster::testing {
namespace {

TEST(CssFontShorthand, ParsesStyleWeightSizeAndFirstFamily) {
  struct Case {
    const char* text;
    const char* family;
    float size;
    bool bold, italic;
  };
  // Of several weights the last one counts, so "bold 400" is regular and "400 bold" is bold;
  // numbers are bold from 600 up. The size ends the style part: in "12px bold Arial" the word bold
  // belongs to the family. Trimming a family name also removes the no-break space and the
  // ideographic space.
  const Case cases[] = {
      {"italic 700 14.666667px Calibri, sans-serif", "Calibri", 14.666667f, true, true},
      {"400 12px Arial", "Arial", 12, false, false},
      {"bold 400 12px Arial", "Arial", 12, false, false},
      {"400 bold 12px Arial", "Arial", 12, true, false},
      {"+600 12px Arial", "Arial", 12, true, false},
      {"0600 12px Arial", "Arial", 12, true, false},
      {"599 12px Arial", "Arial", 12, false, false},
      {"oblique normal bolder 1e1px Arial", "Arial", 10, true, true},
      {"12px bold Arial", "bold Arial", 12, false, false},
      {"12px \"A, B\", C", "A, B", 12, false, false},
      {"12px 'Times New Roman', serif", "Times New Roman", 12, false, false},
      {"12px \u00A0Noto Sans\u3000", "Noto Sans", 12, false, false},
  };
  for (const Case& c : cases) {
    auto font = parse_css_font(c.text);
    ASSERT_TRUE(font) << c.text << ": " << font.error();
    EXPECT_EQ(font->family, c.family) << c.text;
    EXPECT_EQ(font->size, c.size) << c.text;
    EXPECT_EQ(font->bold, c.bold) << c.text;
    EXPECT_EQ(font->italic, c.italic) << c.text;
  }
  // The key is the lower-case family followed by the bold and italic flags, the same form in which
  // FontRegistry::chain is asked for "box|false|false" further down.
  EXPECT_EQ(parse_css_font("italic 700 14.666667px Calibri, sans-serif")->chain_key, "calibri|true|true");
  EXPECT_TRUE(parse_css_font("small-caps 12px A")->small_caps);
}

TEST(CssFontShorthand, RefusalsNameTheOffendingText) {
  // The message shows how far parsing got. 1001 and 0 are read as weights and then found out of
  // range, while 65536, one more than 16 bits can hold, is not read as a weight and is reported as
  // an unknown token. "12PX" is not seen as a size, so the whole string is named. 1e39 is a number
  // but larger than a float can hold.
  const std::pair<const char*, const char*> cases[] = {
      {"Arial 12px", "unsupported CSS font token: Arial"},
      {"Italic 12px Arial", "unsupported CSS font token: Italic"},
      {"lighter 12px Arial", "unsupported CSS font token: lighter"},
      {"700.5 12px Arial", "unsupported CSS font token: 700.5"},
      {"65536 12px Arial", "unsupported CSS font token: 65536"},
      {"+ 12px Arial", "unsupported CSS font token: +"},
      {"1001 12px Arial", "unsupported CSS font weight: 1001"},
      {"0 12px Arial", "unsupported CSS font weight: 0"},
      {"12PX Arial", "unsupported CSS font shorthand: 12PX Arial"},
      {"12px/1.5 Arial", "unsupported CSS font shorthand: 12px/1.5 Arial"},
      {"px Arial", "unsupported CSS font size: px"},
      {"0px Arial", "unsupported CSS font size: 0px"},
      {"-3px Arial", "unsupported CSS font size: -3px"},
      {"infpx Arial", "unsupported CSS font size: infpx"},
      {"1e39px Arial", "unsupported CSS font size: 1e39px"},
      {"12px", "CSS font shorthand has no family: 12px"},
      {"12px , serif", "CSS font shorthand has no family: 12px , serif"},
  };
  for (const auto& [text, message] : cases) {
    auto font = parse_css_font(text);
    ASSERT_FALSE(font) << text;
    EXPECT_EQ(font.error(), message);
  }
}

TEST(CssFontShorthand, PageCacheKeepsAtMost256Strings) {
  CssFontCache cache;
  auto first = cache.resolve("12px A");
  ASSERT_TRUE(first);
  EXPECT_EQ(cache.resolve("12px A")->get(), first->get());  // parsed once
  // The loop meets "12px A" again, so 299 different strings are resolved in all. The cache is full
  // once 256px is in, and the later ones still resolve but are not kept.
  for (int i = 1; i < 300; ++i) ASSERT_TRUE(cache.resolve(std::to_string(i) + "px A"));
  EXPECT_EQ(cache.size(), 256u);
  // Both results live until the end of the statement, so two separately parsed fonts cannot share
  // an address and the comparison is reliable.
  EXPECT_NE(cache.resolve("299px A")->get(), cache.resolve("299px A")->get());  // parsed at every use
  EXPECT_FALSE(cache.resolve("bad"));
  EXPECT_EQ(cache.size(), 256u);

  CssFontCache bytes;
  // Each key is 40004 bytes long: one fits under the limit of 65536, two would take 80008.
  const std::string family(40000, 'f');
  ASSERT_TRUE(bytes.resolve("1px " + family));
  ASSERT_TRUE(bytes.resolve("2px " + family));  // past 65536 key bytes: not kept
  EXPECT_EQ(bytes.size(), 1u);
}

// Without a registered face text is skipped, not refused.
TEST(TextPrimitive, RefusalsAndFontErrorsWithoutFonts) {
  // An empty message means the page rendered. A bad font string is refused even though no face is
  // registered, yet "junk" passes with empty text, because a run without text ends before its font
  // is parsed. With both textShadow and smallCaps present only textShadow is refused.
  const std::pair<std::string, std::string> cases[] = {
      {text_primitive("12px Arial"), ""},
      {text_primitive("Arial 12px"), "unsupported CSS font token: Arial"},
      {text_primitive("12PX Arial"), "unsupported CSS font shorthand: 12PX Arial"},
      {text_primitive("px Arial"), "unsupported CSS font size: px"},
      {text_primitive("12px , serif"), "CSS font shorthand has no family: 12px , serif"},
      {text_primitive("1001 12px Arial"), "unsupported CSS font weight: 1001"},
      {text_primitive("junk", "", ""), ""},
      {text_primitive("12px Arial", R"(,"horizontalScale":0)"), "horizontalScale must be positive"},
      {text_primitive("12px Arial", R"(,"horizontalScale":-50)"), "horizontalScale must be positive"},
      {text_primitive("12px Arial", R"(,"textShadow":"1px","smallCaps":true)"), "unsupported text field: textShadow"},
      {text_primitive("12px Arial", R"(,"smallCaps":true)"), ""},
      {text_primitive("small-caps 12px Arial"), ""},
      {text_primitive("12px Arial", R"(,"modernEffects":{})"), "unsupported text field: modernEffects"},
  };
  for (const auto& [primitive, message] : cases) EXPECT_EQ(render_error(100, 40, primitive), message) << primitive;
}

TEST(TextPrimitive, GlyphBudgetIsChargedBeforeTheFontChain) {
  const std::string million(1000000, 'a');
  // No face is registered here, so the text would otherwise be skipped without an error. The
  // budget message therefore proves that the charge comes before the font lookup. Exactly 1000000
  // glyphs still pass.
  EXPECT_EQ(render_error(100, 40, text_primitive("12px Arial", "", million + "a")),
            "page exceeds the 1000000 painted glyph budget");
  EXPECT_EQ(render_error(100, 40, text_primitive("12px Arial", "", million)), "");

  BoxFonts fonts;
  DirectPaint direct;
  // The escape takes exactly four hex digits, so the last "e" is a letter of its own. In capitals
  // the six letters become the seven of "STRASSE", and the count and the charge both use the
  // capitalised text.
  const auto page = read_page(100, 40, text_primitive("10px Box", R"(,"allCaps":true)", "stra\u00dfe"));
  const auto& text = std::get<display::TextRunPrimitive>(page.primitives.at(0));
  EXPECT_EQ(text_glyph_count(text), 7u);
  ASSERT_TRUE(draw_text_primitive(direct.context(fonts.registry, fonts.cache), text));
  EXPECT_EQ(direct.budget.glyphs_painted, 7u);

  RenderBudget budget;
  budget.glyphs_painted = 999999;
  EXPECT_TRUE(charge_glyph_budget(budget, 1));
  EXPECT_FALSE(charge_glyph_budget(budget, 1));
  EXPECT_EQ(budget.glyphs_painted, 1000001u);  // a refused charge keeps the added value
}

TEST(TextPrimitive, BoxSquaresLandWhereSpacingPutsThem) {
  BoxFonts fonts;
  const auto plain = fonts.paint(text_primitive("10px Box"));
  ASSERT_EQ(plain.error, "");
  // The square covers columns 0..10 and rows 0..10, so column 12 is past its advance and row 11 is
  // below the baseline.
  EXPECT_TRUE(is_ink(plain, 5, 5));
  EXPECT_FALSE(is_ink(plain, 12, 5));
  EXPECT_FALSE(is_ink(plain, 5, 11));

  struct Case {
    std::string extra, text;
    std::vector<int> ink, blank;
  };
  // Ink and blank columns are read on row 5, halfway up the squares. Letter spacing 2 puts three
  // squares at 0..10, 12..22 and 24..34. In "a a" the space is 5 wide and gains 3, so the second
  // square starts at 10 + 5 + 3 = 18. Scale 50 halves squares and advances alike: 0..5 and 5..10.
  // A clip of zero width, or one with only y and h, leaves column 5 blank, and x 3 with w 4 keeps
  // columns 3..7.
  const Case cases[] = {
      {R"(,"letterSpacing":2)", "aaa", {1, 9, 13, 21, 25, 33}, {11, 23, 35}},
      {R"(,"wordSpacing":3)", "a a", {19, 27}, {11, 17, 29}},
      // The "fi" ligature is one cluster: spacing comes once after it, not between f and i.
      {R"(,"letterSpacing":2)", "fia", {1, 9, 13, 21}, {11, 23}},
      {R"(,"horizontalScale":50)", "aa", {1, 9}, {11}},
      {R"(,"paintClip":{"x":0,"w":0})", "a", {}, {5}},
      {R"(,"paintClip":{"y":0,"h":40})", "a", {}, {5}},
      {R"(,"paintClip":{"x":3,"w":4})", "a", {4, 6}, {1, 8}},
  };
  for (const Case& c : cases) {
    const auto page = fonts.paint(text_primitive("10px Box", c.extra, c.text));
    ASSERT_EQ(page.error, "") << c.extra;
    for (int x : c.ink) EXPECT_TRUE(is_ink(page, x, 5)) << c.text << c.extra << " at " << x;
    for (int x : c.blank) EXPECT_FALSE(is_ink(page, x, 5)) << c.text << c.extra << " at " << x;
  }
  EXPECT_EQ(fonts.paint(text_primitive("10px Box", R"(,"letterSpacing":2)", "aaa")).pixels,
            fonts.paint(text_primitive("10px Box", R"(,"letterSpacing":2)", "aaa")).pixels);
}

TEST(TextPrimitive, RotationTurnsAboutTheRunBox) {
  BoxFonts fonts;
  // Box 0..20 wide, 2..14 tall at 10px: rotating by 180 moves the square at 0..10 to 10..20
  // and from rows 0..10 to rows 6..16.
  const auto turned = fonts.paint(
      R"({"kind":"text","text":"a","x":0,"baselineY":10,"width":20,"font":"10px Box","color":"#000","rotationDeg":180})");
  ASSERT_EQ(turned.error, "");
  EXPECT_TRUE(is_ink(turned, 15, 10));
  EXPECT_FALSE(is_ink(turned, 5, 10));
  EXPECT_FALSE(is_ink(turned, 15, 3));
  // A negative width counts as 0: the pivot is (x, baselineY - 0.2 × size) = (0, 8).
  const auto negative = fonts.paint(
      R"({"kind":"text","text":"a","x":30,"baselineY":10,"width":-5,"font":"10px Box","color":"#000","rotationDeg":180})");
  ASSERT_EQ(negative.error, "");
  // The run starts at x 30, so half a turn about that edge carries the square from columns 30..40
  // to 20..30 and from rows 0..10 to rows 6..16.
  EXPECT_TRUE(is_ink(negative, 25, 10));
  EXPECT_FALSE(is_ink(negative, 35, 5));
}

TEST(TextPrimitive, FaceStretchesFollowTheChainAndDirection) {
  BoxFonts fonts;
  // A second face under the same family and style joins the chain behind the first one rather than
  // replacing it. It becomes font 1, used for characters that font 0 lacks.
  ASSERT_TRUE(fonts.registry.register_face("Box", false, false, text::testing::basic_font()));
  const FontChain& chain = *fonts.registry.chain("box|false|false");
  const auto runs = split_runs_by_face(fonts.registry.store(), chain, "aZB a");
  // "a" is on face 0. "Z" falls to the last face, where it joins "B" in one stretch 1..3. The
  // space and the final "a" return to face 0 at 3.
  ASSERT_EQ(runs.size(), 3u);  // 'Z' is on no face: the chain's last
  EXPECT_EQ((std::vector<std::uint64_t>{runs[0].start, runs[0].end, runs[0].font}), (std::vector<std::uint64_t>{0, 1, 0}));
  EXPECT_EQ((std::vector<std::uint64_t>{runs[1].start, runs[1].end, runs[1].font}), (std::vector<std::uint64_t>{1, 3, 1}));
  EXPECT_EQ(runs[2].start, 3u);

  // Right to left, the second stretch ("B", the second face's square at x 1..7) comes first.
  const auto rtl = fonts.paint(text_primitive("10px Box", R"(,"rtl":true)", "aB"));
  ASSERT_EQ(rtl.error, "");
  EXPECT_TRUE(is_ink(rtl, 4, 8));
  EXPECT_TRUE(is_ink(rtl, 15, 5));
  const auto ltr = fonts.paint(text_primitive("10px Box", "", "aB"));
  EXPECT_TRUE(is_ink(ltr, 5, 5));
  // Left to right, "B" follows the 10 wide "a", so its square 1..7 lands on columns 11..17.
  EXPECT_TRUE(is_ink(ltr, 14, 8));
}

TEST(LeaderGlyphs, DotsFillTheirSlots) {
  BoxFonts fonts;
  // The JSON object is left open so that each use can add fields such as size or fontId before
  // closing it.
  const std::string leader = R"(,"leaderGlyphs":{"glyph":".","count":3,"advance":4,"x":100)";
  for (const char* rtl : {"", R"(,"rtl":true)"}) {
    const auto page = fonts.paint(text_primitive("10px Box", leader + rtl + "}"));
    ASSERT_EQ(page.error, "");
    // Three dots, 4 apart from x 100, stand at 100, 104 and 108 in both directions. Row 9 lies
    // just above the baseline. Column 5 stays blank because the leader is painted in place of the
    // run's own "a", which would have covered 0..10.
    for (int x : {100, 104, 108}) EXPECT_TRUE(is_ink(page, x, 9)) << x << rtl;
    for (int x : {5, 102, 106, 112}) EXPECT_FALSE(is_ink(page, x, 9)) << x << rtl;
  }
  EXPECT_EQ(fonts.paint(text_primitive("10px Box", leader + R"(,"size":-1})")).error,
            "leader glyph size must be positive");
  // With a face id the chain of the text's font is never looked up.
  const auto by_id = fonts.paint(text_primitive("10px Missing", leader + R"(,"fontId":0})"));
  EXPECT_EQ(by_id.error, "");
  EXPECT_TRUE(is_ink(by_id, 104, 9));
  // A family without a face takes the registered one.
  const auto fallback = fonts.paint(text_primitive("10px Missing", leader + "}"));
  EXPECT_EQ(fallback.error, "");
  EXPECT_TRUE(is_ink(fallback, 104, 9));

  DirectPaint direct;
  const auto page = read_page(100, 40, text_primitive("10px Box", R"(,"leaderGlyphs":{"glyph":".","count":3,"advance":0})"));
  ASSERT_TRUE(draw_text_primitive(direct.context(fonts.registry, fonts.cache),
                                  std::get<display::TextRunPrimitive>(page.primitives.at(0))));
  // With an advance of 0 the dots give no width to fill, yet all three are still charged.
  EXPECT_EQ(direct.budget.glyphs_painted, 3u);
  // The count is the largest 64-bit value and the glyph has two characters, so their product does
  // not fit in 64 bits. It has to end in the budget message, before a loop over the count starts.
  EXPECT_EQ(fonts.paint(text_primitive("10px Box", R"(,"leaderGlyphs":{"glyph":"..","count":18446744073709551615,"advance":1})"))
                .error,
            "page exceeds the 1000000 painted glyph budget");
}

// The size is passed as text so that cases can write values such as 1e39 exactly as they should
// stand in the JSON. `text` stays empty because the run paints the glyph ids it lists.
std::string glyph_run(const std::string& glyphs, const std::string& extra = "", const char* size = "5") {
  return std::string(R"({"kind":"glyphRun","fontId":0,"size":)") + size + R"(,"color":"#000000","text":"",)" +
         R"("glyphs":[)" + glyphs + "]" + extra + "}";
}
std::string placed(int id, const std::string& x, int y = 10) {
  return R"({"id":)" + std::to_string(id) + R"(,"x":)" + x + R"(,"y":)" + std::to_string(y) +
         R"(,"cluster":0,"advance":5})";
}

TEST(GlyphRun, DrawsRecordsWhereTheyStandAndRefusesInOrder) {
  BoxFonts fonts;
  const std::string three = placed(1, "10") + "," + placed(1, "30") + "," + placed(1, "20");
  // The run box starts at 10: doubling its width puts the glyph at 30 on 50..60.
  const auto scaled = fonts.paint(glyph_run(three, R"(,"horizontalScale":200)"));
  ASSERT_EQ(scaled.error, "");
  // Scaling works from the run's left edge: 10 + (30 - 10) × 2 = 50, and the 5 wide square becomes
  // 10 wide. Row 7 lies inside rows 5..10, the height of a size 5 square on baseline 10.
  EXPECT_TRUE(is_ink(scaled, 55, 7));
  EXPECT_FALSE(is_ink(scaled, 62, 7));
  EXPECT_FALSE(is_ink(scaled, 5, 7));

  // An empty glyph list succeeds even with size 0, so the size is checked only when there is
  // something to draw. 70000 is beyond a 16-bit glyph id, and 1e40 beyond a float. Where two
  // fields are unsupported, allCaps is reported before textShadow.
  const std::pair<std::string, std::string> cases[] = {
      {glyph_run("", "", "0"), ""},
      {glyph_run(placed(1, "0"), "", "0"), "glyph run size must be finite and positive"},
      {glyph_run(placed(1, "0"), "", "1e39"), "glyph run size must be finite and positive"},
      {glyph_run(placed(70000, "0")), "glyph id 70000 exceeds the font outline range"},
      {glyph_run(placed(1, "1e40")), "glyph x is outside the raster coordinate range"},
      {glyph_run(placed(1, "0"), R"(,"allCaps":true,"textShadow":"x")"), "unsupported glyphRun field: allCaps"},
      {glyph_run(placed(1, "0"), R"(,"textOutline":true)"), "unsupported glyphRun field: textOutline"},
      {glyph_run(placed(1, "0"), R"(,"emphasisMark":"dot")"), "unsupported glyphRun field: emphasisMark"},
      {R"({"kind":"glyphRun","fontId":7,"size":5,"color":"#000000","text":"","glyphs":[)" + placed(1, "0") + "]}",
       "unknown FontId for this FontStore"},
  };
  for (const auto& [primitive, message] : cases) EXPECT_EQ(fonts.paint(primitive).error, message) << primitive;

  std::string many;
  // The loop includes its end value and so writes 1000001 records, one more than the budget. Each
  // one after the first brings its own leading comma.
  for (int i = 0; i <= 1000000; ++i) many += (i ? ",{\"id\":1,\"x\":0,\"y\":0,\"cluster\":0,\"advance\":0}" : placed(1, "0"));
  EXPECT_EQ(fonts.paint(glyph_run(many)).error, "page exceeds the 1000000 painted glyph budget");
}

TEST(GlyphCacheTest, EvictsFirstInFirstOutAndRebuilds) {
  GlyphCache cache;
  PathBuilder builder;
  builder.move_to({0, 0});
  builder.line_to({1, 1});
  const Path small = *std::move(builder).finish();
  // One entry more than the limit goes in, so glyph 0, the oldest, has to leave while glyph 1
  // stays.
  for (std::uint32_t glyph = 0; glyph <= GlyphCache::kMaxEntries; ++glyph) cache.insert(5, glyph, {small, 1000});
  EXPECT_EQ(cache.size(), GlyphCache::kMaxEntries);
  EXPECT_EQ(cache.find(5, 0), nullptr);
  EXPECT_NE(cache.find(5, 1), nullptr);

  GlyphCache heavy;
  Path big;
  big.points.assign(1 << 20, Point{});  // 8 MiB of points
  // Ten entries are far from the entry limit; here the bytes, 80 MiB if all were kept, force the
  // oldest paths out. The newest one must survive its own insertion.
  for (std::uint32_t glyph = 0; glyph < 10; ++glyph) heavy.insert(0, glyph, {big, 1000});
  EXPECT_LE(heavy.path_bytes(), GlyphCache::kMaxPathBytes);
  EXPECT_EQ(heavy.find(0, 0), nullptr);
  EXPECT_NE(heavy.find(0, 9), nullptr);
}

TEST(GlyphCacheTest, SpacesAreCachedWithoutPathAndTheCacheKeepsItsStore) {
  BoxFonts fonts;
  DirectPaint direct;
  const auto context = direct.context(fonts.registry, fonts.cache);
  const Paint black{RasterColor{0, 0, 0, 1}, std::nullopt};
  ASSERT_TRUE(draw_glyph_outline(context, 0, {3, 0, 10, 5, 0}, 10, black, Transform{}));
  // A null result means the glyph is not cached; an entry without a path means it was looked up
  // and has nothing to draw. Keeping the two apart spares spaces a new outline build at each use.
  ASSERT_NE(fonts.cache.find(0, 3), nullptr);
  EXPECT_FALSE(fonts.cache.find(0, 3)->path);
  ASSERT_TRUE(draw_glyph_outline(context, 0, {1, 0, 10, 10, 0}, 10, black, Transform{}));
  EXPECT_EQ(fonts.cache.bound_store(), fonts.registry.store().id());

  FontRegistry other;
  ASSERT_TRUE(other.register_face("Box", false, false, text::testing::box_font()));
  // The other registry holds the same font under the same ids, so the key of font and glyph alone
  // could not tell the two apart. The store id does, and the draw is refused instead of reusing an
  // outline from the first store.
  EXPECT_EQ(draw_glyph_outline(direct.context(other, fonts.cache), 0, {1, 0, 10, 10, 0}, 10, black, Transform{}).error(),
            "glyph cache is bound to another font store");
}

TEST(TextPrimitive, DejaVuPaintsInItsBoxAndRightToLeftInVisualOrder) {
  FontRegistry registry;
  GlyphCache cache;
  // The face is registered as bold, which the weight 700 in the font strings below asks for.
  ASSERT_TRUE(registry.register_face("DejaVu Sans", true, false, text::testing::read_file(text::testing::kDejaVuSans)));
  const RenderResources resources{nullptr, nullptr, &registry, &cache};
  const auto page = render(read_page(100, 40, text_primitive("700 12px DejaVu Sans", "", "Hx")), resources);
  ASSERT_EQ(page.error, "");
  int dark = 0;
  for (std::uint32_t y = 0; y < 40; ++y) {
    for (std::uint32_t x = 0; x < 100; ++x) {
      if (page.at(x, y)[0] < 128) {
        ++dark;
        EXPECT_TRUE(x < 20 && y >= 1 && y <= 10) << x << "," << y;
      }
    }
  }
  // Without this count a blank page would pass, since the loop above only checks where dark pixels
  // lie.
  EXPECT_GT(dark, 10);
  // Right to left, alef-bet shows bet first on the left: the same pixels as bet-alef left to right.
  const auto rtl = render(read_page(100, 40, text_primitive("700 12px DejaVu Sans", R"(,"rtl":true)", "\u05d0\u05d1")),
                          resources);
  const auto ltr = render(read_page(100, 40, text_primitive("700 12px DejaVu Sans", "", "\u05d1\u05d0")), resources);
  ASSERT_EQ(rtl.error, "");
  EXPECT_EQ(rtl.pixels, ltr.pixels);
}

}  // namespace
}  // namespace qo::raster::testing

namespace qo::raster::testing {
namespace {

TEST(TextPaintClip, PageSizeMaskIsChargedOncePerPage) {
  BoxFonts fonts;
  DirectPaint direct;
  // The band starts at column 8 and is 16 wide. It has no y or height and so covers every row.
  const display::ClipRect band{display::round_display_number(8), std::nullopt,
                               display::round_display_number(16), std::nullopt};
  const auto context = direct.context(fonts.registry, fonts.cache);
  auto first = text_paint_clip_mask(context, band);
  ASSERT_TRUE(first);
  ASSERT_TRUE(*first);
  // The mask holds one byte per pixel, 64 × 32 = 2048. Index 10 × 64 + 4 is row 10, column 4, left
  // of the band; column 12 is inside it.
  EXPECT_EQ(direct.budget.work_used, 64u * 32u);
  EXPECT_EQ((*first)->data[10 * 64 + 4], 0);
  EXPECT_EQ((*first)->data[10 * 64 + 12], 255);
  ASSERT_TRUE(text_paint_clip_mask(context, band));
  EXPECT_EQ(direct.budget.work_used, 64u * 32u);  // the high-water mark is already paid
  // Without a clip or an incoming mask the call succeeds but yields no mask.
  EXPECT_FALSE(*text_paint_clip_mask(context, std::nullopt));

  // An incoming mask multiplies into the band.
  Mask half = *Mask::create(64, 32);
  std::fill(half.data.begin(), half.data.end(), std::uint8_t{128});
  // The copy shares the target and budget of `context` and only borrows `half`, which has to
  // outlive it. Full coverage in the band leaves the incoming value as it was: 255 × 128 / 255 =
  // 128.
  auto masked_context = context;
  masked_context.mask = &half;
  EXPECT_EQ((*text_paint_clip_mask(masked_context, band))->data[10 * 64 + 12], 128);

  // A fresh budget is needed, because `direct` has already paid for a mask of this size and would
  // not be charged again.
  DirectPaint tight;
  tight.budget.work_limit = 100;
  EXPECT_EQ(text_paint_clip_mask(tight.context(fonts.registry, fonts.cache), band).error(),
            "page exceeds its 100 byte render work budget");
}

}  // namespace
}  // namespace qo::raster::testing
