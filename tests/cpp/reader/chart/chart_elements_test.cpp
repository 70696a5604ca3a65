/*
 * Checks small lookups on chart elements: finding an element below another, reading val
 * attributes, resolving a solid fill, picking a palette colour and counting down a read budget.
 * The table tests parse one fragment per row and compare the result with an optional, where no
 * value means absent or not accepted. Element names are matched without regard to their prefix.
 * Where several children match, the first one decides, even if it holds nothing usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_read_budget.h"
#include "package/reader/chart/chart_series_colors.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// `levels` nested elements named n below a root, the innermost named target.
std::string chart_elements_nested(std::size_t levels) {
  std::string text = "<c:root>";
  // The loop starts at 1 because the target is itself a level: 64 levels are 63 n elements and the
  // target, and 1 level puts the target directly in the root.
  for (std::size_t i = 1; i < levels; ++i) text += "<c:n>";
  text += "<c:target/>";
  for (std::size_t i = 1; i < levels; ++i) text += "</c:n>";
  return text + "</c:root>";
}

TEST(FindDescendantByLocalName, StartsWithItselfAndStopsSixtyFourLevelsDown) {
  const auto own = parse_chart_fragment("<c:plotArea><plotArea/></c:plotArea>");
  // The addresses are compared because the nested plotArea would match by name too.
  EXPECT_EQ(find_descendant_by_local_name(own.root(), "plotArea"), &own.root());

  // A target 64 levels below the root is still found and one at level 65 is not.
  const auto at_limit = parse_chart_fragment(chart_elements_nested(64));
  const xml::XmlElement* found = find_descendant_by_local_name(at_limit.root(), "target");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "c:target");
  const auto too_deep = parse_chart_fragment(chart_elements_nested(65));
  EXPECT_EQ(find_descendant_by_local_name(too_deep.root(), "target"), nullptr);
}

TEST(FindDescendantByLocalName, FindsTheFirstInDocumentOrderWhateverThePrefix) {
  // The search goes down into a subtree before it moves to the next sibling, so x:v is found
  // before the v that lies nearer the root.
  const auto part = parse_chart_fragment(
      "<root><a><b><x:v>deep</x:v></b></a><v>later</v></root>");
  const xml::XmlElement* found = find_descendant_by_local_name(part.root(), "v");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(whole_text(*found), "deep");
  EXPECT_EQ(find_descendant_by_local_name(part.root(), "missing"), nullptr);
}

// val_attribute reports an empty val as present, while read_val_text treats it as no value. A val
// with the prefix c stands in for a missing plain one; a val with the prefix x does not.
TEST(ValText, PrefersPlainValThenPrefixedAndKeepsEmptyOnlyAsWritten) {
  const struct {
    std::string_view xml;
    std::optional<std::string_view> val;
    std::optional<std::string_view> val_text;
  } cases[] = {
      {R"(<e c:val="p" val="plain"/>)", "plain", "plain"},
      {R"(<e c:val="p"/>)", "p", "p"},
      {R"(<e val=""/>)", "", std::nullopt},
      {R"(<e x:val="other"/>)", std::nullopt, std::nullopt},
      {R"(<e/>)", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto element = parse_chart_fragment(c.xml);
    EXPECT_EQ(val_attribute(element.root()), c.val);
    EXPECT_EQ(read_val_text(element.root()), c.val_text);
  }
}

// The accepted spellings are 1, true, 0 and false, and case matters. A first wireframe without val
// ends the lookup, so the second one with val 1 is not consulted.
TEST(ReadBoolChild, ReadsTheFirstChildsValOnly) {
  const struct {
    std::string_view xml;
    std::optional<bool> expected;
  } cases[] = {
      {R"(<g><c:wireframe val="1"/></g>)", true},
      {R"(<g><c:wireframe val="true"/></g>)", true},
      {R"(<g><c:wireframe val="false"/></g>)", false},
      {R"(<g><wireframe c:val="0"/></g>)", false},
      {R"(<g><c:wireframe/></g>)", std::nullopt},
      {R"(<g><c:wireframe val="on"/></g>)", std::nullopt},
      {R"(<g><c:wireframe val="TRUE"/></g>)", std::nullopt},
      {R"(<g><c:wireframe/><c:wireframe val="1"/></g>)", std::nullopt},
      {R"(<g><c:other val="1"/></g>)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto group = parse_chart_fragment(c.xml);
    EXPECT_EQ(read_bool_child(group.root(), "wireframe"), c.expected);
  }
}

// The fill is searched anywhere below the shape properties, so the fill of a line counts when the
// shape has none. An empty first spPr hides a second one with a colour, and a fill under c:tx does
// not belong to the series. The schemeClr row has no result because the colour step used here
// resolves only srgbClr.
TEST(SolidFillColorOf, TakesTheFirstSolidFillOfTheFirstShapeProperties) {
  const struct {
    std::string_view xml;
    std::optional<std::string> expected;
  } cases[] = {
      {R"(<c:ser><c:spPr><a:noFill/><a:ln><a:solidFill><a:srgbClr val="ff0000"/></a:solidFill>)"
       R"(</a:ln></c:spPr></c:ser>)",
       "#FF0000"},
      {R"(<c:ser><c:spPr><a:noFill/></c:spPr></c:ser>)", std::nullopt},
      {R"(<c:ser><c:spPr><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></c:spPr>)"
       R"(</c:ser>)",
       std::nullopt},
      {R"(<ser><spPr><solidFill><srgbClr val="70AD47"/></solidFill></spPr></ser>)", "#70AD47"},
      {R"(<c:ser><c:spPr/><c:spPr><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill>)"
       R"(</c:spPr></c:ser>)",
       std::nullopt},
      {R"(<c:ser><c:tx><a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></c:tx></c:ser>)",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto series = parse_chart_fragment(c.xml);
    EXPECT_EQ(solid_fill_color_of(series.root(), srgb_color_reader()), c.expected);
  }
}

TEST(DefaultSeriesColor, CyclesThroughTheEightEntryPalette) {
  EXPECT_EQ(default_series_color(0), "#4472C4");
  EXPECT_EQ(default_series_color(2), "#A5A5A5");
  EXPECT_EQ(default_series_color(8), "#4472C4");
  // The index is taken modulo the palette size: 13 mod 8 is 5, and 4294967295 mod 8 is 7, the last
  // entry.
  EXPECT_EQ(default_series_color(13), "#70AD47");
  EXPECT_EQ(default_series_color(4294967295u), "#9E480E");
}

TEST(ChartReadBudget, StartsFullAndNeverGoesBelowZero) {
  ChartReadBudget budget;
  EXPECT_EQ(budget.series_remaining, 1024u);
  EXPECT_EQ(budget.values_remaining, 200000u);
  budget.take_values(150000);
  // This call asks for 150000 when 50000 are left and must stop at 0. A count that wrapped here
  // would become a huge budget instead of an empty one.
  budget.take_values(150000);
  budget.take_series(2000);
  EXPECT_EQ(budget.values_remaining, 0u);
  EXPECT_EQ(budget.series_remaining, 0u);
}

}  // namespace
}  // namespace qo::drawingml
