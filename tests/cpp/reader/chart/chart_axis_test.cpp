/*
 * Checks how a chart axis element becomes a ChartAxis record, and which element names count as
 * axes. Small XML fragments are parsed and read with a colour reader from the test support, then
 * compared either as JSON text or field by field. The cases mostly pin the edges: values outside
 * the accepted set, missing or empty attributes, repeated or misplaced children, and names with
 * another prefix or none.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "model/json/drawing/chart_json.h"
#include "package/reader/chart/chart_axis.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// The parsed fragment is gone once this returns, so the axis handed back must not refer to it.
ChartAxis axis_of(std::string_view xml) {
  const auto element = parse_chart_fragment(xml);
  return read_chart_axis(element.root(), srgb_color_reader());
}

TEST(ReadChartAxis, ValueAxisWithGridlines) {
  const ChartAxis axis = axis_of(
      R"(<c:valAx><c:axId val="2"/><c:scaling><c:orientation val="minMax"/></c:scaling>)"
      R"(<c:delete val="0"/><c:axPos val="l"/><c:majorGridlines><c:spPr><a:ln w="9525"/>)"
      R"(</c:spPr></c:majorGridlines><c:numFmt formatCode="General" sourceLinked="1"/>)"
      R"(<c:majorTickMark val="out"/><c:minorTickMark val="none"/><c:tickLblPos val="nextTo"/>)"
      R"(<c:crossAx val="1"/><c:crosses val="autoZero"/><c:crossBetween val="between"/>)"
      R"(</c:valAx>)");
  // Comparing the full text pins the key order and the choice of keys too: flags are written even
  // when false, while fields the fragment doesn't set, such as the title, are left out. The short
  // position "l" comes out as "left".
  EXPECT_EQ(json::write_text(axis, kChartAxisJson),
            R"({"id":"2","axisType":"value","position":"left","crossAxisId":"1",)"
            R"("crosses":"autoZero","crossBetween":"between","reversed":false,)"
            R"("numberFormat":"General","majorTickMark":"out","minorTickMark":"none",)"
            R"("tickLabelPosition":"nextTo","hidden":false,"majorGridlines":true,)"
            R"("minorGridlines":false,)"
            R"("majorGridlineLine":{"none":false,"widthEmu":9525.0}})");
}

TEST(ReadChartAxis, FieldsOutsideTheirAcceptedValuesStayEmpty) {
  // Each case gives the children of a value axis and a check to run on the result. Among the
  // shorter ones, a repeated c:axPos keeps its first value, so "t" before "r" gives "top".
  // Orientation counts only inside c:scaling and only when spelled "maxMin", and c:delete hides
  // the axis for "1" but not for "true" or a missing value.
  const struct {
    std::string_view children;
    void (*check)(const ChartAxis&);
  } cases[] = {
      {R"(<c:crosses val="auto"/><c:crossBetween val="MidCat"/>)",
       [](const ChartAxis& a) {
         // Matching is by exact spelling: "auto" is not an accepted value, and "MidCat" fails on
         // its capital M.
         EXPECT_EQ(a.crosses, std::nullopt);
         EXPECT_EQ(a.cross_between, std::nullopt);
       }},
      {R"(<c:crosses val="max"/><c:crossBetween val="midCat"/>)",
       [](const ChartAxis& a) {
         EXPECT_EQ(a.crosses, "max");
         EXPECT_EQ(a.cross_between, "midCat");
       }},
      {R"(<c:axPos val="bottom"/>)",
       [](const ChartAxis& a) { EXPECT_EQ(a.position, std::nullopt); }},
      {R"(<c:axPos val="b"/>)", [](const ChartAxis& a) { EXPECT_EQ(a.position, "bottom"); }},
      {R"(<c:axPos val="t"/><c:axPos val="r"/>)",
       [](const ChartAxis& a) { EXPECT_EQ(a.position, "top"); }},
      {R"(<c:scaling><c:orientation val="maxMin"/></c:scaling>)",
       [](const ChartAxis& a) { EXPECT_TRUE(a.reversed); }},
      {R"(<c:scaling><c:orientation val="MaxMin"/></c:scaling>)",
       [](const ChartAxis& a) { EXPECT_FALSE(a.reversed); }},
      {R"(<c:orientation val="maxMin"/>)", [](const ChartAxis& a) { EXPECT_FALSE(a.reversed); }},
      {R"(<c:delete val="true"/>)", [](const ChartAxis& a) { EXPECT_FALSE(a.hidden); }},
      {R"(<c:delete/>)", [](const ChartAxis& a) { EXPECT_FALSE(a.hidden); }},
      {R"(<c:delete val="1"/>)", [](const ChartAxis& a) { EXPECT_TRUE(a.hidden); }},
      {R"(<c:scaling><c:logBase val="10"/><c:min val="auto"/><c:max val="0x10"/></c:scaling>)"
       R"(<c:min val="5"/>)",
       [](const ChartAxis& a) {
         // "0x10" is read as hexadecimal, giving 16, and "auto" is no number. The c:min of 5
         // stands outside c:scaling, so it does not fill the gap.
         EXPECT_EQ(a.logarithmic_base, 10);
         EXPECT_EQ(a.min, std::nullopt);
         EXPECT_EQ(a.max, 16);
       }},
      {R"(<c:crossesAt val=" -2.5 "/><c:majorUnit val="1e1"/><c:minorUnit val="x"/>)",
       [](const ChartAxis& a) {
         // Spaces around a number are ignored and exponents are understood, so "1e1" gives 10.
         EXPECT_EQ(a.crosses_at, -2.5);
         EXPECT_EQ(a.major_unit, 10);
         EXPECT_EQ(a.minor_unit, std::nullopt);
       }},
      {R"(<c:axId val=""/><c:crossAx/><c:numFmt formatCode=""/><c:majorTickMark val="sideways"/>)",
       [](const ChartAxis& a) {
         // An empty attribute is kept as an empty string, while a missing one leaves the field
         // absent. The tick mark, unlike the crossing fields, takes a value such as "sideways"
         // unchecked.
         EXPECT_EQ(a.id, "");
         EXPECT_EQ(a.cross_axis_id, std::nullopt);
         EXPECT_EQ(a.number_format, "");
         EXPECT_EQ(a.major_tick_mark, "sideways");
       }},
      {R"(<c:numFmt c:formatCode="0%"/><c:minorGridlines/>)",
       [](const ChartAxis& a) {
         // The prefixed c:formatCode does not match the plain attribute name. Gridlines without
         // shape properties set the flag but give no line.
         EXPECT_EQ(a.number_format, std::nullopt);
         EXPECT_TRUE(a.minor_gridlines);
         EXPECT_EQ(a.minor_gridline_line, std::nullopt);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    c.check(axis_of("<c:valAx>" + std::string(c.children) + "</c:valAx>"));
  }
}

TEST(ReadChartAxis, KindTitleTextAndOutline) {
  // A name that is none of the known axes is still read, as a value axis; rejecting it is left to
  // is_axis_element.
  const struct {
    std::string_view name;
    std::string_view type;
  } kinds[] = {{"c:catAx", "category"}, {"c:dateAx", "date"}, {"c:serAx", "series"},
               {"c:valAx", "value"},    {"c:other", "value"}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    std::string xml = "<";
    xml.append(k.name).append("/>");
    EXPECT_EQ(axis_of(xml).axis_type, k.type);
  }

  // The same elements without a prefix are recognised as well, at every depth used here.
  const ChartAxis axis = axis_of(
      R"(<catAx><title><tx><rich><p><r><t>Month</t></r></p></rich></tx></title>)"
      R"(<txPr><p><pPr><defRPr sz="900"/></pPr></p></txPr>)"
      R"(<spPr><ln><solidFill><srgbClr val="BFBFBF"/></solidFill></ln></spPr></catAx>)");
  EXPECT_EQ(axis.axis_type, "category");
  EXPECT_EQ(axis.title, "Month");
  ASSERT_TRUE(axis.text);
  // The size attribute is in hundredths of a point, so 900 gives 9.
  EXPECT_EQ(axis.text->size_pt, 9);
  ASSERT_TRUE(axis.line);
  EXPECT_EQ(axis.line->color, "#BFBFBF");
  EXPECT_EQ(axis.labels, std::nullopt);
}

// The prefix is irrelevant, but the local name must match in full and in case, so c:CatAx and
// c:axId are refused.
TEST(IsAxisElement, AcceptsTheFourAxisNamesExactly) {
  const struct {
    std::string_view xml;
    bool expected;
  } cases[] = {{"<c:catAx/>", true},  {"<valAx/>", true},      {"<x:serAx/>", true},
               {"<c:dateAx/>", true}, {"<c:CatAx/>", false},   {"<c:barChart/>", false},
               {"<c:axId/>", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(is_axis_element(parse_chart_fragment(c.xml).root()), c.expected);
  }
}

}  // namespace
}  // namespace qo::drawingml
