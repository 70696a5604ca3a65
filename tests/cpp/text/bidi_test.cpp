/*
 * Checks the paragraphs and level runs that the bidirectional analysis gives for UTF-8 text.
 * Positions are byte offsets with an exclusive end, so a Hebrew letter takes two and an embedding
 * control three. Fixed cases pin exact runs, the depth limit and the handling of broken bytes.
 * Random texts then check rules that hold for any input, and a last test compares the running time
 * at two sizes.
 */
#include "text/bidi.h"

#include <gtest/gtest.h>
#include "support/growth.h"

#include <random>

namespace qo::text {
namespace {

constexpr auto kBidiLtr = TextDirection::LeftToRight;
constexpr auto kRtl = TextDirection::RightToLeft;

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// An expected run is start, end, level, and the three numbers after the runs are the same for the
// paragraph. In "embedding" the opening control stays at level 0 for bytes 0 to 3, while "ab" and
// the closing control share level 2 up to byte 8. A line feed after a carriage return forms a
// paragraph of its own.
TEST(ParagraphBidi, LevelRunsOfParagraphs) {
  const std::string hebrew = "\xD7\x90\xD7\x91\xD7\x92";
  const std::string rle = "\xE2\x80\xAB";
  const std::string pdf = "\xE2\x80\xAC";
  const struct {
    const char* name;
    std::string text;
    TextDirection direction;
    std::vector<ParagraphBidi> expected;
  } cases[] = {
      {"latin", "abc", kBidiLtr, {{{{0, 3, 0}}, 0, 3, 0}}},
      {"latin in rtl", "abc", kRtl, {{{{0, 3, 2}}, 0, 3, 1}}},
      {"hebrew after latin", "abc " + hebrew, kBidiLtr, {{{{0, 4, 0}, {4, 10, 1}}, 0, 10, 0}}},
      {"line feed ends a paragraph", "ab\ncd", kBidiLtr,
       {{{{0, 3, 0}}, 0, 3, 0}, {{{3, 5, 0}}, 3, 5, 0}}},
      {"carriage return and line feed", "a\r\nb", kBidiLtr,
       {{{{0, 2, 0}}, 0, 2, 0}, {{{2, 3, 0}}, 2, 3, 0}, {{{3, 4, 0}}, 3, 4, 0}}},
      {"separator at the end", "a\n", kRtl, {{{{0, 1, 2}, {1, 2, 1}}, 0, 2, 1}}},
      {"embedding", rle + "ab" + pdf, kBidiLtr, {{{{0, 3, 0}, {3, 8, 2}}, 0, 8, 0}}},
      {"any other direction is ltr", "abc", static_cast<TextDirection>(0),
       {{{{0, 3, 0}}, 0, 3, 0}}},
      {"empty", "", kBidiLtr, {}},
      {"empty rtl", "", kRtl, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(analyze_paragraph_bidi(c.text, c.direction), c.expected) << c.name;
  }
}

// Right-to-left embeddings climb through the odd levels 1, 3 and so on, so 63 of them reach 125
// and the other seven have no effect. The letter is left-to-right inside level 125 and goes one up
// to 126. It starts at byte 210, after 70 controls of three bytes.
TEST(ParagraphBidi, EmbeddingDepthStopsAt125) {
  const std::string text = repeat("\xE2\x80\xAB", 70) + "a";
  const auto paragraphs = analyze_paragraph_bidi(text, kBidiLtr);
  ASSERT_EQ(paragraphs.size(), 1u);
  const LevelRun& last = paragraphs[0].runs.back();
  EXPECT_EQ(last, (LevelRun{210, 211, 126}));
}

// The stray 0xFF and the lead byte cut off at the end count as one character each, and together
// form the level 0 run from 2 to 4.
TEST(ParagraphBidi, IllFormedBytesCountAsOneCharacter) {
  const auto paragraphs = analyze_paragraph_bidi("\xD7\x90\xFF\xD7", kBidiLtr);
  ASSERT_EQ(paragraphs.size(), 1u);
  EXPECT_EQ(paragraphs[0].runs, (std::vector<LevelRun>{{0, 2, 1}, {2, 4, 0}}));
}

// Random texts of every class: the paragraphs cover the text, the runs each paragraph, levels of
// neighbouring runs differ and every boundary falls between characters.
TEST(ParagraphBidi, RunsCoverTheTextOnCharacterBoundaries) {
  const char* pieces[] = {"a", "\xD7\x90", "\xD8\xA7", "1", "\xD9\xA1", "+", "$", ",", "\xCC\x81",
                          "\xC2\xAD", "\n", "\t", " ", "!", "(", ")", "[", "]",
                          "\xE2\x80\xAA", "\xE2\x80\xAD", "\xE2\x80\xAB", "\xE2\x80\xAE",
                          "\xE2\x80\xAC", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8",
                          "\xE2\x81\xA9", "\xF0\x9F\x98\x80", "\xE2\x80\xA9"};
  // The seed is fixed and the generator's sequence is set by the standard, so a failing round
  // comes back on the next run.
  std::mt19937 random(20261217);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    std::vector<bool> boundary{true};
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      text += pieces[random() % std::size(pieces)];
      // Marks the offsets between characters. Growing with false covers the inner bytes of a piece
      // and the next line sets its end: "a" and then a two-byte letter give true, true, false,
      // true.
      boundary.resize(text.size() + 1, false);
      boundary[text.size()] = true;
    }
    const auto direction = random() % 2 ? kRtl : kBidiLtr;
    std::size_t at = 0;
    for (const ParagraphBidi& paragraph : analyze_paragraph_bidi(text, direction)) {
      ASSERT_EQ(paragraph.start, at) << text;
      ASSERT_EQ(paragraph.level, direction == kRtl ? 1 : 0);
      ASSERT_FALSE(paragraph.runs.empty());
      std::size_t run_at = paragraph.start;
      for (std::size_t r = 0; r < paragraph.runs.size(); ++r) {
        const LevelRun& run = paragraph.runs[r];
        ASSERT_EQ(run.start, run_at) << text;
        ASSERT_LT(run.start, run.end);
        ASSERT_TRUE(boundary[run.end]) << text;
        ASSERT_LE(run.level, 126);
        // Only runs within one paragraph must differ in level; two neighbouring paragraphs may
        // well meet at the same one.
        if (r > 0) {
          ASSERT_NE(run.level, paragraph.runs[r - 1].level) << text;
        }
        run_at = run.end;
      }
      ASSERT_EQ(run_at, paragraph.end);
      at = paragraph.end;
    }
    ASSERT_EQ(at, text.size());
  }
}

// Brackets, isolates and embeddings nested past every limit, in a 1 MB paragraph: the time per
// byte must not grow with the length.
TEST(ParagraphBidi, LargeParagraphInLinearTime) {
  const std::string unit =
      "(\xD7\x90[a\xE2\x81\xA7(\xE2\x80\xAB"  // ( alef [ a RLI ( RLE
      "b\xE2\x81\xA8{1\xE2\x80\xAE)\xE2\x80\xAC]\xE2\x81\xA9";  // b FSI { 1 RLO ) PDF ] PDI
  // The text is built when the work is prepared and moves along inside the returned closure, so
  // building it is not timed. The size is rounded down to whole units.
  const auto analyzing = [&unit](std::size_t bytes) {
    return [text = repeat(unit, bytes / unit.size())] {
      EXPECT_EQ(analyze_paragraph_bidi(text, kBidiLtr).size(), 1u);
    };
  };
  qo::test_support::fastest_seconds(analyzing(1 << 16));  // warm up
  // The sizes are eight apart, so linear work takes about 8 times as long and quadratic work about
  // 64 times; 24 lies between the two.
  EXPECT_TRUE(qo::test_support::grows_at_most(analyzing, 1 << 17, 1 << 20, 24));
}

}  // namespace
}  // namespace qo::text
