/*
 * Checks what FontStore::shape returns and when a request is answered from its cache instead of
 * the shaper. The tests see the cache through the store's shaper call counter and the sizes of its
 * two generations. GoogleTest builds a new fixture for each test, so these counts start from zero,
 * and tests that loop over cases make a fresh store per case for the same reason. The last two
 * tests cover the feature list for kerning and the character classes for automatic spacing, which
 * need no font.
 */
#include <gtest/gtest.h>

#include "text/font_store.h"
#include "text/test_fonts.h"

namespace qo::text {
namespace {

using namespace testing;

constexpr auto kLtr = TextDirection::LeftToRight;
constexpr auto kShapingRtl = TextDirection::RightToLeft;

class Shaping : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so tests can rely on the face having id
  // 0.
  void SetUp() override { ASSERT_EQ(store.register_face(read_file(kDejaVuSans)), 0u); }

  // A failed request is reported and becomes an empty list. The language is a view, so a temporary
  // string passed for it lasts just until the call's full expression ends.
  std::vector<ShapedGlyph> shape(std::string_view text, float size = 12.0f,
                                 std::vector<FontFeature> features = {},
                                 TextDirection direction = kLtr,
                                 std::optional<std::string_view> language = {}) {
    auto glyphs = store.shape(0, text, size, features, direction, language);
    EXPECT_TRUE(glyphs) << glyphs.error().message();
    return glyphs.value_or(std::vector<ShapedGlyph>{});
  }

  FontStore store;
};

TEST_F(Shaping, LatinTextInFontUnitsScaledToTheSize) {
  // Kerning is off so that the plain advances show. The first glyph is 1255 units wide in an em of
  // 2048: 1255 * 12 / 2048 = 7.353515625. Dividing by a power of two is exact in binary, which is
  // why the floats can be compared for equality.
  const auto glyphs = shape("abc", 12.0f, kern_features(false));
  const std::vector<ShapedGlyph> expected{
      {68, 0, 7.353515625f, 0, 0}, {69, 1, 7.6171875f, 0, 0}, {70, 2, 6.59765625f, 0, 0}};
  EXPECT_EQ(glyphs, expected);
}

TEST_F(Shaping, ClustersAreByteOffsets) {
  // The letters take 2, 1 and 3 bytes, so they start at 0, 2 and 3. The t is not a hex digit and
  // therefore ends the escape before it.
  const auto glyphs = shape("\xC3\xA9t\xE2\x82\xAC");  // é t €
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].cluster, 0u);
  EXPECT_EQ(glyphs[1].cluster, 2u);
  EXPECT_EQ(glyphs[2].cluster, 3u);
}

TEST_F(Shaping, EmptyTextGivesNoGlyphs) { EXPECT_TRUE(shape("").empty()); }

TEST_F(Shaping, RightToLeftComesOutInVisualOrder) {
  // Two Hebrew letters of two bytes each, at offsets 0 and 2; visual order puts the later one
  // first.
  const auto glyphs = shape("\xD7\x90\xD7\x91", 12.0f, {}, kShapingRtl);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_GE(glyphs.front().cluster, glyphs.back().cluster);
  // Any direction other than 2 shapes left to right.
  const auto other = shape("\xD7\x90\xD7\x91", 12.0f, {}, static_cast<TextDirection>(7));
  ASSERT_EQ(other.size(), 2u);
  EXPECT_LT(other.front().cluster, other.back().cluster);
}

TEST_F(Shaping, KerningCanBeSwitchedOff) {
  // The kerning of the pair shows up in the advance of its first glyph.
  const float kerned = shape("AV")[0].x_advance;
  const float unkerned = shape("AV", 12.0f, kern_features(false))[0].x_advance;
  EXPECT_LT(kerned, unkerned);
}

TEST_F(Shaping, LanguageReachesTheShaperOnlyWhenGivenAndShort) {
  // One byte over the limit: 128 bytes are handed on whole, while 129 are dropped altogether, not
  // cut to fit.
  const std::string long_language(129, 'x');
  const struct {
    std::optional<std::string_view> given;
    std::optional<std::string> handed;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"tr", "tr"},
      {std::string_view(long_language).substr(0, 128), std::string(128, 'x')},
      {long_language, std::nullopt},
  };
  for (const auto& c : cases) {
    // A shared store could answer "fi" from its cache, and the last language seen by the shaper
    // would then belong to an earlier case.
    FontStore fresh;
    ASSERT_TRUE(fresh.register_face(read_file(kDejaVuSans)));
    ASSERT_TRUE(fresh.shape(0, "fi", 12.0f, {}, kLtr, c.given));
    EXPECT_EQ(fresh.shaper_calls(), 1u);
    EXPECT_EQ(fresh.last_shaper_language(), c.handed);
  }
}

TEST_F(Shaping, UnknownFontIsRefusedAndNotCached) {
  // The second round shows that the refusal is repeated, and the size check after the loop that it
  // left no entry.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(store.shape(1, "a", 12.0f, {}, kLtr, {}).error().message(),
              "unknown FontId for this FontStore");
  }
  EXPECT_EQ(store.current_shape_generation_size(), 0u);
}

// Each row: a request made after the setup requests; whether it reaches the shaper.
TEST_F(Shaping, CacheSparesRepeatedShaping) {
  // The pairs of inputs sit on either side of the caching limits. A request over the text or
  // feature limit is still shaped, but again on every call.
  const std::string text_65536(65536, 'a');
  const std::string text_65537(65537, 'a');
  const std::vector<FontFeature> features_64(64, FontFeature{{'l', 'i', 'g', 'a'}, 1});
  const std::vector<FontFeature> features_65(65, FontFeature{{'l', 'i', 'g', 'a'}, 1});
  const std::string language_129(129, 'e');
  struct Request {
    // A view, so the strings declared above must outlive the table of cases.
    std::string_view text;
    float size;
    std::vector<FontFeature> features;
    TextDirection direction;
    std::optional<std::string_view> language;
  };
  const struct {
    const char* name;
    Request request;
    int calls_first;
    // Counts the extra shaper calls made by the repeat, not the total: 1 and 1 means two calls in
    // all.
    int calls_again;
  } cases[] = {
      {"same request", {"abc", 12.0f, {}, kLtr, {}}, 1, 0},
      {"size by bit pattern", {"abc", -0.0f, {}, kLtr, {}}, 1, 0},
      {"65536 bytes cached", {text_65536, 12.0f, {}, kLtr, {}}, 1, 0},
      {"65537 bytes not cached", {text_65537, 12.0f, {}, kLtr, {}}, 1, 1},
      {"64 features cached", {"abc", 12.0f, features_64, kLtr, {}}, 1, 0},
      {"65 features not cached", {"abc", 12.0f, features_65, kLtr, {}}, 1, 1},
      {"129-byte language cached without it", {"abc", 12.0f, {}, kLtr, language_129}, 1, 0},
      {"empty language in the key", {"abc", 12.0f, {}, kLtr, ""}, 1, 0},
  };
  for (const auto& c : cases) {
    FontStore fresh;
    ASSERT_TRUE(fresh.register_face(read_file(kDejaVuSans)));
    const Request& r = c.request;
    const auto first = fresh.shape(0, r.text, r.size, r.features, r.direction, r.language);
    EXPECT_EQ(fresh.shaper_calls(), static_cast<std::uint64_t>(c.calls_first)) << c.name;
    const auto again = fresh.shape(0, r.text, r.size, r.features, r.direction, r.language);
    EXPECT_EQ(fresh.shaper_calls(), static_cast<std::uint64_t>(c.calls_first + c.calls_again))
        << c.name;
    EXPECT_EQ(first, again) << c.name;
  }
}

TEST_F(Shaping, KeyHoldsEveryInput) {
  shape("abc", 12.0f);
  shape("abc", 12.5f);
  shape("abc", 0.0f);
  // Equal to 0.0f as a float but not in its bits, so it gets its own entry.
  shape("abc", -0.0f);
  shape("abd", 12.0f);
  shape("abc", 12.0f, kern_features(false));
  shape("abc", 12.0f, {}, kShapingRtl);
  // Shaped left to right like kLtr, yet keyed by the raw value, so it misses the cache.
  shape("abc", 12.0f, {}, static_cast<TextDirection>(3));
  // The shaper is given no language for an empty string, but the key still tells it apart from an
  // absent one.
  shape("abc", 12.0f, {}, kLtr, "");
  shape("abc", 12.0f, {}, kLtr, "en");
  shape("abc", 12.0f, {}, kLtr, std::string(129, 'e'));  // the same key as no language
  // Eleven requests, of which the last finds the entry of the first.
  EXPECT_EQ(store.shaper_calls(), 10u);
  FontStore two;
  ASSERT_TRUE(two.register_face(read_file(kDejaVuSans)));
  // The same file under a second id shares no shaping results with the first.
  ASSERT_TRUE(two.register_face(read_file(kDejaVuSans)));
  ASSERT_TRUE(two.shape(0, "abc", 12.0f, {}, kLtr, {}));
  ASSERT_TRUE(two.shape(1, "abc", 12.0f, {}, kLtr, {}));
  EXPECT_EQ(two.shaper_calls(), 2u);
}

TEST_F(Shaping, GenerationsRotateAfter4096Entries) {
  const auto request = [&](int i) { return shape("t" + std::to_string(i)); };
  for (int i = 0; i < 4096; ++i) request(i);
  // A full generation stays in place; it becomes the previous one when the next new entry arrives.
  EXPECT_EQ(store.current_shape_generation_size(), 4096u);
  EXPECT_EQ(store.previous_shape_generation_size(), 0u);
  request(4096);  // rotates
  EXPECT_EQ(store.current_shape_generation_size(), 1u);
  EXPECT_EQ(store.previous_shape_generation_size(), 4096u);
  // An entry of the previous generation is answered without shaping and moves back.
  const std::uint64_t calls = store.shaper_calls();
  const auto again = request(7);
  EXPECT_EQ(store.shaper_calls(), calls);
  EXPECT_EQ(store.current_shape_generation_size(), 2u);
  EXPECT_EQ(store.previous_shape_generation_size(), 4095u);
  EXPECT_EQ(again, shape("t7"));
  // Fill the current generation and rotate again: what stayed behind is dropped.
  for (int i = 5000; store.current_shape_generation_size() < 4096; ++i) request(i);
  request(9999);
  EXPECT_EQ(store.current_shape_generation_size(), 1u);
  const std::uint64_t before = store.shaper_calls();
  request(8);  // left in the dropped generation
  EXPECT_EQ(store.shaper_calls(), before + 1);
  request(7);  // moved back before the second rotation, so now in the previous generation
  EXPECT_EQ(store.shaper_calls(), before + 1);
}

TEST(ShapeFeatures, KernFeatures) {
  // Kerning is on by default, as the "AV" test shows, so asking for it adds no feature.
  EXPECT_TRUE(kern_features(true).empty());
  const std::vector<FontFeature> off{{{'k', 'e', 'r', 'n'}, 0}};
  EXPECT_EQ(kern_features(false), off);
}

TEST(ShapeFeatures, AutoSpaceClasses) {
  // The rows include neighbours at an edge: 0x2FA1F is East Asian and 0x2FA20 is not. Fullwidth
  // letters and digits count as East Asian, and the Arabic-Indic digit 0x660 is not a Digit.
  const struct {
    char32_t ch;
    AutoSpaceClass expected;
  } cases[] = {
      {0x4E2D, AutoSpaceClass::EastAsian}, {0x3042, AutoSpaceClass::EastAsian},
      {0xFF21, AutoSpaceClass::EastAsian}, {0xFF17, AutoSpaceClass::EastAsian},
      {0xAC00, AutoSpaceClass::EastAsian}, {0x2FA1F, AutoSpaceClass::EastAsian},
      {0x41, AutoSpaceClass::Letter},      {0xE9, AutoSpaceClass::Letter},
      {0x3A9, AutoSpaceClass::Letter},     {0x7A, AutoSpaceClass::Letter},
      {0x37, AutoSpaceClass::Digit},       {0x2113, AutoSpaceClass::Other},
      {0x20, AutoSpaceClass::Other},       {0x660, AutoSpaceClass::Other},
      {0xA9, AutoSpaceClass::Other},       {0x1FFF, AutoSpaceClass::Other},
      {0x2FA20, AutoSpaceClass::Other},
  };
  for (const auto& c : cases) {
    // The cast is needed because C++20 deletes stream output of char32_t to a narrow stream.
    EXPECT_EQ(auto_space_class(c.ch), c.expected) << std::hex << static_cast<std::uint32_t>(c.ch);
  }
}

}  // namespace
}  // namespace qo::text
