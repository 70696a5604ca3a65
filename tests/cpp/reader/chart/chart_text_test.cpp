/*
 * Checks how title text, text properties and outlines are read from chart XML. Each test parses a
 * small fragment, hands its root to one reader and compares the result with a table row. The
 * property and line tests first turn the result into JSON, so one string shows both the values
 * read and those left out. Fragments appear with and without namespace prefixes, and both forms
 * must read alike. A null element must read as nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "model/json/drawing/chart_parts_json.h"
#include "package/reader/chart/chart_text.h"
#include "package/reader/chart/chart_text_properties.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// Runs are joined across paragraphs with nothing between them, so Sales and 2024 become Sales2024,
// and outer spaces go, so " Q" and "1 " become Q1. Rich text that yields no characters gives way
// to the cached value, which is how Revenue is found. Blank text counts as no text, not as an
// empty string.
TEST(ReadChartText, JoinsRichRunsElseTakesTheCachedValue) {
  const struct {
    std::string_view xml;
    std::optional<std::string> expected;
  } cases[] = {
      {R"(<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>Sales</a:t></a:r></a:p>)"
       R"(<a:p><a:r><a:t>2024</a:t></a:r></a:p></c:rich></c:tx></c:title>)",
       "Sales2024"},
      {R"(<c:title><c:tx><c:rich><a:p><a:r><a:t> Q</a:t></a:r><a:fld><a:t>1 </a:t></a:fld>)"
       R"(</a:p></c:rich></c:tx></c:title>)",
       "Q1"},
      {R"(<c:title><c:tx><c:rich><a:p/><a:p><a:endParaRPr/></a:p></c:rich>)"
       R"(<c:strRef><c:strCache><c:pt idx="0"><c:v>Revenue</c:v></c:pt></c:strCache>)"
       R"(</c:strRef></c:tx></c:title>)",
       "Revenue"},
      {R"(<c:tx><c:strRef><c:f>S!$B$1</c:f><c:strCache><c:pt idx="0"><c:v> Units </c:v>)"
       R"(</c:pt></c:strCache></c:strRef></c:tx>)",
       "Units"},
      {R"(<c:tx><c:v><![CDATA[cdata]]></c:v></c:tx>)", "cdata"},
      {R"(<c:tx><c:v>   </c:v></c:tx>)", std::nullopt},
      {R"(<c:title><c:overlay val="0"/></c:title>)", std::nullopt},
      {R"(<title><tx><rich><p><r><t>plain</t></r></p></rich></tx></title>)", "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto element = parse_chart_fragment(c.xml);
    EXPECT_EQ(read_chart_text(&element.root()), c.expected);
  }
  EXPECT_EQ(read_chart_text(nullptr), std::nullopt);
}

TEST(CollectTElements, IncludesTheStartAndNestedTAndStopsSixtyFourLevelsDown) {
  const auto nested = parse_chart_fragment("<a:t>x<a:t>y</a:t></a:t>");
  EXPECT_EQ(collect_t_elements(nested.root()).size(), 2u);

  // With the start element as level 0, the 63 paragraphs fill levels 1 to 63. The first a:t sits
  // on level 64 and is kept; the second, one paragraph deeper, sits on level 65 and is not
  // reached.
  std::string deep = "<c:rich>";
  for (int i = 0; i < 63; ++i) deep += "<a:p>";
  deep += "<a:t>at limit</a:t><a:p><a:t>too deep</a:t></a:p>";
  for (int i = 0; i < 63; ++i) deep += "</a:p>";
  deep += "</c:rich>";
  const auto rich = parse_chart_fragment(deep);
  const auto found = collect_t_elements(rich.root());
  ASSERT_EQ(found.size(), 1u);
  // The result holds pointers to elements of the parsed tree, so rich has to stay in scope while
  // they are followed.
  EXPECT_EQ(found.front()->children.front().text(), "at limit");
}

TEST(CollectTElements, StopsAtTheElementCap) {
  std::string many = "<c:rich><a:p>";
  // Five more than the cap, all empty: an a:t without text still uses up a place.
  for (std::size_t i = 0; i < kMaxChartTextElements + 5; ++i) many += "<a:t/>";
  many += "</a:p></c:rich>";
  const auto rich = parse_chart_fragment(many);
  EXPECT_EQ(collect_t_elements(rich.root()).size(), kMaxChartTextElements);
}

// The word none stands for an absent result and can't be mistaken for a written object, which
// begins with a brace.
std::string properties_json(std::string_view xml) {
  const auto element = parse_chart_fragment(xml);
  const auto properties = read_chart_text_properties(&element.root(), srgb_color_reader());
  return properties ? json::write_text(*properties, kChartTextPropertiesJson) : "none";
}

// Sizes and spacing are in hundredths of a point, so sz 1100 gives 11.0 and spc -150 gives -1.5.
// Spacing is accepted up to 400000 either way, and 400001 is dropped. An unusable value, such as
// sz 0 or b "on", is skipped without losing its neighbours; when nothing usable remains the whole
// result is absent. With both sz and c:sz present the bare attribute wins, giving 9.0.
TEST(ReadChartTextProperties, ReadsTheFirstDefaultElseRunProperties) {
  const struct {
    std::string_view xml;
    std::string_view json;
  } cases[] = {
      {R"(<c:txPr><a:p><a:pPr><a:defRPr sz="1100" b="1"/></a:pPr></a:p></c:txPr>)",
       R"({"sizePt":11.0,"bold":true})"},
      {R"(<c:txPr><a:p><a:pPr><a:defRPr sz="0" b="on" i="false"/></a:pPr></a:p></c:txPr>)",
       R"({"italic":false})"},
      {R"(<c:txPr><a:defRPr sz="-5"/></c:txPr>)", "none"},
      {R"(<c:txPr><a:defRPr spc="400000"/></c:txPr>)", R"({"spacingPt":4000.0})"},
      {R"(<c:txPr><a:defRPr spc="400001"/></c:txPr>)", "none"},
      {R"(<c:txPr><a:defRPr spc="-400000"/></c:txPr>)", R"({"spacingPt":-4000.0})"},
      {R"(<c:txPr><a:defRPr spc="-150"/></c:txPr>)", R"({"spacingPt":-1.5})"},
      // An empty defRPr is chosen over a later rPr and sets nothing.
      {R"(<c:tx><a:p><a:pPr><a:defRPr/></a:pPr><a:r><a:rPr b="1"/></a:r></a:p></c:tx>)", "none"},
      {R"(<c:tx><a:p><a:r><a:rPr i="true"/></a:r></a:p></c:tx>)", R"({"italic":true})"},
      {R"(<c:txPr><a:defRPr><a:latin typeface="+mn-lt"/></a:defRPr></c:txPr>)",
       R"({"font":"+mn-lt"})"},
      {R"(<c:txPr><a:defRPr><a:latin typeface="  "/></a:defRPr></c:txPr>)", "none"},
      // The text outline's fill counts when it comes first.
      {R"(<c:txPr><a:defRPr><a:ln><a:solidFill><a:srgbClr val="ff0000"/></a:solidFill></a:ln>)"
       R"(<a:solidFill><a:srgbClr val="00FF00"/></a:solidFill></a:defRPr></c:txPr>)",
       R"({"color":"#FF0000"})"},
      {R"(<c:txPr><a:defRPr><a:solidFill><a:schemeClr val="tx1"/></a:solidFill></a:defRPr>)"
       R"(</c:txPr>)",
       "none"},
      {R"(<c:txPr><a:bodyPr/></c:txPr>)", "none"},
      {R"(<txPr><p><pPr><defRPr sz="900" c:sz="1"/></pPr></p></txPr>)", R"({"sizePt":9.0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(properties_json(c.xml), c.json);
  }
  EXPECT_EQ(read_chart_text_properties(nullptr, srgb_color_reader()), std::nullopt);
}

std::string line_json(std::string_view xml) {
  const auto element = parse_chart_fragment(xml);
  const auto line = read_chart_line(&element.root(), srgb_color_reader());
  return line ? json::write_text(*line, kChartLineJson) : "none";
}

// Only an a:ln directly under the shape properties counts, and the first one wins, so the width is
// 9525 and not 1. An empty outline still gives a line with none set to false, which differs from
// having no outline at all.
TEST(ReadChartLine, ReadsTheFirstDirectOutline) {
  const struct {
    std::string_view xml;
    std::string_view json;
  } cases[] = {
      {R"(<c:spPr><a:ln w="12700"><a:noFill/></a:ln></c:spPr>)",
       R"({"none":true,"widthEmu":12700.0})"},
      {R"(<c:spPr><a:ln w="9525"><a:solidFill><a:srgbClr val="d9d9d9"/></a:solidFill></a:ln>)"
       R"(<a:ln w="1"/></c:spPr>)",
       R"({"none":false,"color":"#D9D9D9","widthEmu":9525.0})"},
      {R"(<c:spPr><a:ln w="thin"><a:gradFill><a:solidFill/></a:gradFill></a:ln></c:spPr>)",
       R"({"none":false})"},
      {R"(<spPr><ln/></spPr>)", R"({"none":false})"},
      {R"(<c:spPr><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></c:spPr>)", "none"},
      {R"(<c:spPr><a:effectLst><a:ln/></a:effectLst></c:spPr>)", "none"},
      {R"(<c:spPr/>)", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(line_json(c.xml), c.json);
  }
  EXPECT_EQ(read_chart_line(nullptr, srgb_color_reader()), std::nullopt);
}

}  // namespace
}  // namespace qo::drawingml
