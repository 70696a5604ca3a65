/*
 * Checks two text-run steps of the display list: splitting a run into segments where the level
 * changes, and turning border settings into line primitives. Segments are appended to a caller's
 * vector while a cursor walks the level array, so calls can be chained over one line. Border
 * results are compared as written JSON members or as end points. Paragraph borders also depend on
 * the neighbours' borders, passed as previous and next pointers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "display_builder/text_run_fixtures.h"
#include "layout/display_list/builder/text_runs/border_lines.h"
#include "layout/display_list/builder/text_runs/level_split.h"

namespace qo::display_builder {
namespace {

using build_input::BorderEdgeIn;
using build_input::RunFormattingIn;
using testing::written;

// One run and the pieces expected from it, as text and width. levels has an entry per character of
// the source text, not per byte.
struct LevelCase {
  const char* name;
  std::string text;
  std::vector<std::uint8_t> levels;
  double width;
  double space_extra;
  bool all_caps;
  std::vector<std::pair<std::string, double>> pieces;
};

TEST(SplitRunAtLevels, PiecesAndWidths) {
  // The width is shared per character once the extra for spaces is set aside: in "a b", (14 - 2) /
  // 3 = 4, so "a " is 4 + 4 + 2 = 10. Sharp s becomes SS in all caps and takes two shares, 20 of
  // 30. Past the end of the levels the fallback 0 applies, which splits "abc" after its first
  // character.
  const LevelCase cases[] = {
      {"one level", "abc", {0, 0, 0}, 30, 0, false, {{"abc", 30}}},
      {"level change", "abc", {0, 0, 1}, 30, 0, false, {{"ab", 20}, {"c", 10}}},
      {"spaces take extra first", "a b", {0, 0, 1}, 14, 2, false, {{"a ", 10}, {"b", 4}}},
      {"all caps sharp s", "\xC3\x9F" "a", {0, 1}, 30, 0, true, {{"\xC3\x9F", 20}, {"a", 10}}},
      {"levels run short", "abc", {1}, 30, 0, false, {{"a", 10}, {"bc", 20}}},
  };
  for (const LevelCase& c : cases) {
    RunFormattingIn f;
    if (c.all_caps) f.all_caps = true;
    std::vector<LineSegment> segments;
    std::size_t cursor = 0;
    splitRunAtLevels(segments, {c.text, &f, 10, std::nullopt, c.width, c.levels, 0, c.space_extra, nullptr}, cursor);
    ASSERT_EQ(segments.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].text, c.pieces[i].first) << c.name;
      EXPECT_NEAR(segments[i].width, c.pieces[i].second, 1e-9) << c.name;
    }
    // The cursor moves by source characters: sharp s plus a is 2, although the capital form has 3.
    EXPECT_EQ(cursor, c.text == "\xC3\x9F" "a" ? 2u : 3u) << c.name;
  }
}

TEST(SplitRunAtLevels, PositionsOffsetsAndEmptyText) {
  RunFormattingIn f;
  std::vector<LineSegment> segments;
  std::size_t cursor = 1;
  const std::vector<std::uint8_t> levels{0, 0, 0, 1, 1};
  // The cursor starts at 1, so the four characters read levels 0, 0, 1, 1. The first piece runs
  // from 10 to 10 + 1 + 2 = 13; the last one ends at the given 99 instead of 15.
  splitRunAtLevels(segments, {"a\xF0\x9F\x98\x80" "bc", &f, 10, 99, 40, levels, 0, 0, nullptr}, cursor);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].doc_start, 10);
  EXPECT_EQ(segments[0].doc_end, 13);  // the astral character counts two units
  EXPECT_EQ(segments[0].end_char, 3u);
  EXPECT_EQ(segments[1].doc_start, 13);
  EXPECT_EQ(segments[1].doc_end, 99);
  EXPECT_EQ(segments[1].level, 1);
  EXPECT_EQ(cursor, 5u);

  segments.clear();
  // With no levels both characters take the fallback level 1, and the cursor still goes from 5 to
  // 7.
  splitRunAtLevels(segments, {"ab", &f, 10, std::nullopt, 20, {}, 1, 0, nullptr}, cursor);
  EXPECT_EQ(segments.back().doc_end, 12);  // docStart + length when docEnd is absent
  EXPECT_EQ(segments.back().level, 1);

  segments.clear();
  // Empty text still yields one segment, which keeps the whole width 7 and leaves the cursor in
  // place.
  splitRunAtLevels(segments, {"", &f, 4, 4, 7, levels, 1, 0, nullptr}, cursor);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, "");
  EXPECT_EQ(segments[0].width, 7);
  EXPECT_EQ(segments[0].level, 1);
  EXPECT_EQ(cursor, 7u);

  segments.clear();
  cursor = 0;
  std::vector<std::uint8_t> late(10, 0);
  late[9] = 1;
  // The start lies 7 below the 64-bit maximum, so adding 9 or 10 would overflow; both positions
  // stop at the maximum.
  splitRunAtLevels(segments, {"abcdefghij", &f, 9223372036854775800, std::nullopt, 10, late, 0, 0, nullptr}, cursor);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[1].doc_start, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(segments[1].doc_end, std::numeric_limits<std::int64_t>::max());
}

TEST(BorderStyles, NamesAndDashes) {
  struct Case {
    std::optional<std::string> name;
    double width;
    const char* style;
    const char* dash;
  };
  // Dash lengths are multiples of the stroke width, counted as at least 1: dotted 0.5 gives 1 and
  // 1.5, dashed 2.25 gives 4 x 2.25 = 9 and 2 x 2.25 = 4.5. A NaN width also counts as 1.
  const Case cases[] = {
      {std::nullopt, 1, "\"solid\"", "<absent>"},
      {"single", 1, "\"solid\"", "<absent>"},
      {"Double", 1, "\"solid\"", "<absent>"},
      {"none", 1, "\"solid\"", "<absent>"},
      {"threeDEmboss", 1, "\"ridge\"", "<absent>"},
      {"threeDEngrave", 1, "\"groove\"", "<absent>"},
      {"thinThickThinSmallGap", 1, "\"solid\"", "<absent>"},
      {"double", 3, "\"double\"", "<absent>"},
      {"dotted", 0.5, "\"dotted\"", "[1,1.5]"},
      {"dashed", 2.25, "\"dashed\"", "[9,4.5]"},
      {"dotted", 1.3333, "\"dotted\"", "[1.333,2]"},
      {"dashDotDot", 2, "\"dashDotDot\"", "[8,3,2,3,2,3]"},
      {"dotDash", std::numeric_limits<double>::quiet_NaN(), "\"dashDot\"", "[4,1.5,1,1.5]"},
  };
  for (const Case& c : cases) {
    const auto line = borderLinePrimitive(0, 0, 1, 0, c.name, c.width, "red", display::LineRole::Border,
                                          display::BorderOwner::Paragraph);
    EXPECT_EQ(written(line, "/borderStyle"), c.style) << c.name.value_or("<absent>");
    EXPECT_EQ(written(line, "/dash"), c.dash) << c.name.value_or("<absent>");
  }
  // The floor of 1 is for dashes; the stroke itself keeps 0.5.
  const auto thin = borderLinePrimitive(0, 0, 1, 0, "dotted", 0.5, "auto", display::LineRole::Border,
                                        display::BorderOwner::Paragraph);
  EXPECT_EQ(written(thin, "/strokeWidth") + written(thin, "/color"), "0.5\"#000000\"");
  EXPECT_FALSE(isBorderEdgeDrawn(BorderEdgeIn{{}, "nil", {}, {}}));
  EXPECT_FALSE(isBorderEdgeDrawn(BorderEdgeIn{{}, "none", {}, {}}));
  // A width of zero hides the edge, while a negative or missing width does not.
  EXPECT_FALSE(isBorderEdgeDrawn(BorderEdgeIn{{}, "single", 0.0, {}}));
  EXPECT_TRUE(isBorderEdgeDrawn(BorderEdgeIn{{}, "single", -1.0, {}}));
  EXPECT_TRUE(isBorderEdgeDrawn(BorderEdgeIn{}));
}

struct BorderOutput {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  // Must stay last: members are initialized in declaration order, and the list is built from the
  // two above.
  PrimitiveList list{items, budget};
};

std::string line_text(const display::Primitive& p) {
  return written(p, "/x1") + "," + written(p, "/y1") + "-" + written(p, "/x2") + "," + written(p, "/y2");
}

TEST(ParagraphBorders, MergesEqualNeighboursIntoOneBox) {
  build_input::ParaAttrsIn attrs;
  auto& borders = attrs.borders.emplace();
  const BorderEdgeIn edge{"#111111", "single", 1.0, {}};
  borders.top = borders.bottom = borders.between = borders.left = borders.right = edge;
  const ParagraphBox box{0, 10, 100, 20};
  const auto* same = &*attrs.borders;
  const auto colors_of = [](const BorderOutput& out) {
    std::vector<std::string> lines;
    for (const auto& p : out.items) lines.push_back(line_text(p));
    return lines;
  };
  BorderOutput first, middle, last;
  // An equal neighbour below removes the bottom line. An equal one above turns the top line into
  // the between line, painted at the same y 10.
  paintParagraphBorders(first.list, attrs, box, false, nullptr, same);
  paintParagraphBorders(middle.list, attrs, box, false, same, same);
  paintParagraphBorders(last.list, attrs, box, false, same, nullptr);
  EXPECT_EQ(colors_of(first), (std::vector<std::string>{"0,10-100,10", "0,10-0,30", "100,10-100,30"}));
  EXPECT_EQ(colors_of(middle), (std::vector<std::string>{"0,10-100,10", "0,10-0,30", "100,10-100,30"}));
  EXPECT_EQ(colors_of(last),
            (std::vector<std::string>{"0,10-100,10", "0,30-100,30", "0,10-0,30", "100,10-100,30"}));

  // Without a between edge, a paragraph that follows an equal one has no line at its top.
  borders.between.reset();
  BorderOutput no_between;
  paintParagraphBorders(no_between.list, attrs, box, false, &*attrs.borders, nullptr);
  EXPECT_EQ(no_between.items.size(), 3u);  // bottom, left, right
  EXPECT_EQ(written(no_between.items[0], "/borderOwner") + written(no_between.items[0], "/role"),
            "\"paragraph\"\"border\"");
}

TEST(ParagraphBorders, IndentsSpacesAndBar) {
  build_input::ParaAttrsIn attrs;
  auto& borders = attrs.borders.emplace();
  borders.left = BorderEdgeIn{{}, {}, {}, 4.0};
  borders.bar = BorderEdgeIn{};
  attrs.indent.emplace().left = 36.0;
  const ParagraphBox box{50, 10, 100, 20};
  BorderOutput out;
  paintParagraphBorders(out.list, attrs, box, false, nullptr, nullptr);
  ASSERT_EQ(out.items.size(), 2u);
  // 50 + indent 36 - space 4 = 82. The bar ignores the indent and stands 8 left of the box.
  EXPECT_EQ(line_text(out.items[0]), "82,10-82,30");
  EXPECT_EQ(line_text(out.items[1]), "42,10-42,30");
  EXPECT_EQ(written(out.items[0], "/color") + written(out.items[0], "/strokeWidth"), "\"#000000\"1");

  // Right to left, the physical left edge takes the right indent: 50 + 20 - 4 = 66.
  attrs.indent->left = -5.0;
  attrs.indent->right = 20.0;
  borders.bar.reset();
  BorderOutput rtl;
  paintParagraphBorders(rtl.list, attrs, box, true, nullptr, nullptr);
  EXPECT_EQ(line_text(rtl.items.at(0)), "66,10-66,30");
}

}  // namespace
}  // namespace qo::display_builder
