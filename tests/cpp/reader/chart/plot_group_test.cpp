/*
 * Checks how one chart group of a plot area is classified and read. The kind and colour tests look
 * only at the group element, while the full read also takes a budget, which series draw on, and a
 * colour reader. Options are compared as one JSON string, so an unexpected key fails as surely as
 * a wrong value. One test also follows the group's axis ids into its series.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/chart_json.h"
#include "package/reader/chart/chart_kind.h"
#include "package/reader/chart/plot_group.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// The 3D names share the kind of their flat form, and the match is exact, so BarChart and
// column3DChart have no kind. For bar charts barDir decides, and a missing direction or value
// gives column. Axes and layout, which sit beside the groups in a plot area, must give nothing.
TEST(ChartKind, FoldsThreeDNamesAndReadsTheBarDirection) {
  const struct {
    const char* xml;
    std::optional<std::string> kind;
  } cases[] = {
      {R"(<c:bar3DChart><c:barDir val="bar"/></c:bar3DChart>)", "bar"},
      {R"(<c:bar3DChart><c:barDir val="col"/></c:bar3DChart>)", "column"},
      {R"(<c:barChart><c:barDir/></c:barChart>)", "column"},
      {R"(<c:barChart/>)", "column"},
      {R"(<barChart><barDir val="bar"/></barChart>)", "bar"},
      {R"(<c:line3DChart/>)", "line"},
      {R"(<c:pie3DChart/>)", "pie"},
      {R"(<c:area3DChart/>)", "area"},
      {R"(<c:surface3DChart/>)", "surface"},
      {R"(<c:doughnutChart/>)", "doughnut"},
      {R"(<c:ofPieChart/>)", "ofPie"},
      {R"(<c:scatterChart/>)", "scatter"},
      {R"(<c:bubbleChart/>)", "bubble"},
      {R"(<c:radarChart/>)", "radar"},
      {R"(<c:stockChart/>)", "stock"},
      {R"(<c:column3DChart/>)", std::nullopt},
      {R"(<c:BarChart/>)", std::nullopt},
      {R"(<c:valAx/>)", std::nullopt},
      {R"(<c:layout/>)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    // The parsed tree is a temporary that lasts until the end of this statement, long enough for
    // the call and the comparison.
    EXPECT_EQ(chart_kind_of(parse_chart_fragment(c.xml).root()), c.kind);
  }
}

// varyColors is on unless it is written as 0 or false; a missing element or value leaves it on.
// Whether colours change by point depends on the kind as well: a pie does so even with no series
// present, a bar chart needs exactly one series, and a line chart doesn't even with one.
TEST(ChartKind, VaryColoursByPoint) {
  const struct {
    const char* xml;
    bool vary_colors;
    bool by_point;
  } cases[] = {
      {"<c:pieChart/>", true, true},
      {"<c:pieChart><c:varyColors/></c:pieChart>", true, true},
      {R"(<c:pieChart><c:varyColors val="1"/></c:pieChart>)", true, true},
      {R"(<c:pieChart><c:varyColors val="true"/></c:pieChart>)", true, true},
      {R"(<c:pieChart><c:varyColors val="0"/></c:pieChart>)", false, false},
      {R"(<c:doughnutChart><c:varyColors val="false"/></c:doughnutChart>)", false, false},
      {"<c:pie3DChart/>", true, true},
      {"<ofPieChart/>", true, true},
      {"<c:barChart><c:ser/></c:barChart>", true, true},
      {"<c:barChart><c:ser/><c:ser/></c:barChart>", true, false},
      {"<c:barChart/>", true, false},
      {"<c:lineChart><c:ser/></c:lineChart>", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto group = parse_chart_fragment(c.xml);
    EXPECT_EQ(read_vary_colors(group.root()), c.vary_colors);
    EXPECT_EQ(varies_colors_by_point(group.root()), c.by_point);
  }
}

// Each call gets a fresh budget, so no case can use up what a later one needs.
std::string group_json(const std::string& xml) {
  ChartReadBudget budget;
  const auto group = parse_chart_fragment(xml);
  return json::write_text(read_plot_group(group.root(), budget, srgb_color_reader()), kChartPlotGroupJson);
}

// Unusable values are left out while the rest of the group is read: gapWidth "wide", a grouping in
// the wrong case, a scatterStyle with a space. The gapWidth inside upDownBars isn't taken for the
// group's own. The mere presence of hiLowLines and upDownBars sets them. radarStyle is read even
// on a scatter chart, so it isn't tied to the kind. Hexadecimal is accepted: holeSize 0x32 is 3 *
// 16 + 2 = 50.
TEST(PlotGroup, ReadsOptionsAsListed) {
  const struct {
    const char* xml;
    const char* expected_json;
  } cases[] = {
      {R"(<c:barChart><c:barDir val="bar"/><c:grouping val="percentStacked"/><c:varyColors val="0"/>)"
       R"(<c:gapWidth val="150"/><c:overlap val="-27"/><c:axId val="1"/><c:axId val="2"/></c:barChart>)",
       R"({"chartType":"bar","grouping":"percentStacked","overlap":-27.0,"gapWidth":150.0,"axisIds":["1","2"],)"
       R"("series":[],"varyColors":false,"showDataLabels":false,"hiLowLines":false,"upDownBars":false})"},
      {R"(<c:lineChart><c:grouping val="PercentStacked"/><c:gapWidth val="wide"/><c:hiLowLines/>)"
       R"(<c:upDownBars><c:gapWidth val="1"/></c:upDownBars><c:marker val="1"/><c:wireframe val="0"/></c:lineChart>)",
       R"({"chartType":"line","axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,)"
       R"("wireframe":false,"hiLowLines":true,"upDownBars":true,"marker":true})"},
      {R"(<c:scatterChart><c:scatterStyle val="smoothMarker"/><c:radarStyle val="filled"/></c:scatterChart>)",
       R"({"chartType":"scatter","axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,)"
       R"("scatterStyle":"smoothMarker","radarStyle":"filled","hiLowLines":false,"upDownBars":false})"},
      {R"(<c:scatterChart><c:scatterStyle val="smooth marker"/><c:wireframe/></c:scatterChart>)",
       R"({"chartType":"scatter","axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,)"
       R"("hiLowLines":false,"upDownBars":false})"},
      {R"(<doughnutChart><firstSliceAng val="90"/><holeSize val="0x32"/><dLbls><showPercent val="1"/></dLbls>)"
       R"(</doughnutChart>)",
       R"({"chartType":"doughnut","axisIds":[],"series":[],"varyColors":true,"firstSliceAngle":90.0,"holeSize":50.0,)"
       R"("showDataLabels":true,"hiLowLines":false,"upDownBars":false,"dataLabels":{"showPercent":true}})"},
      {R"(<c:bubbleChart><c:bubbleScale val="75"/><c:sizeRepresents val="w"/></c:bubbleChart>)",
       R"({"chartType":"bubble","axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,)"
       R"("bubbleScale":75.0,"sizeRepresents":"w","hiLowLines":false,"upDownBars":false})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(group_json(c.xml), c.expected_json);
  }
}

TEST(PlotGroup, TakesSixteenAxisIdsWithAValue) {
  std::string xml = "<c:lineChart><c:axId val=\"1\"/><c:axId/><c:axId val=\"\"/>";
  // With id 1 before the loop there are 19 usable ids. The two without a value use up no place, so
  // the first sixteen are 1 and 3 to 17, and 18 to 20 are dropped.
  for (int i = 3; i <= 20; ++i) xml += "<c:axId val=\"" + std::to_string(i) + "\"/>";
  xml += "<c:ser/></c:lineChart>";
  ChartReadBudget budget;
  const auto group = parse_chart_fragment(xml);
  const ChartPlotGroup read = read_plot_group(group.root(), budget, srgb_color_reader());
  std::vector<std::string> expected{"1"};
  for (int i = 3; i <= 17; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(read.axis_ids, expected);
  ASSERT_EQ(read.series.size(), 1u);
  // The series names no axes in its own element; it gets the group's list, already cut to sixteen.
  EXPECT_EQ(read.series[0].axis_ids, expected);
  // One series is charged, from a starting allowance of 1024.
  EXPECT_EQ(budget.series_remaining, 1023u);
}

// A c:dLbls counts unless its delete is 1 or true; a delete without a value doesn't remove it.
// Deleting the group's labels doesn't silence the series: in the fourth case the second series
// keeps its own, so the answer is true. With the group's labels deleted and a bare series, nothing
// is left to show.
TEST(PlotGroup, ShowsDataLabelsWhenTheGroupOrASeriesKeepsThem) {
  const struct {
    const char* inner;
    bool shows;
  } cases[] = {
      {"", false},
      {"<c:dLbls/>", true},
      {R"(<c:dLbls><c:delete val="0"/></c:dLbls>)", true},
      {R"(<c:dLbls><c:delete val="1"/></c:dLbls><c:ser/><c:ser><c:dLbls/></c:ser>)", true},
      {R"(<c:dLbls><c:delete val="true"/></c:dLbls><c:ser/><c:ser><c:dLbls/></c:ser>)", true},
      {R"(<c:dLbls><c:delete val="1"/></c:dLbls><c:ser/>)", false},
      {R"(<c:ser><c:dLbls><c:delete val="true"/></c:dLbls></c:ser>)", false},
      {R"(<c:ser><c:dLbls><c:delete/></c:dLbls></c:ser>)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    ChartReadBudget budget;
    const auto group = parse_chart_fragment(std::string("<c:barChart>") + c.inner + "</c:barChart>");
    EXPECT_EQ(read_plot_group(group.root(), budget, srgb_color_reader()).show_data_labels, c.shows);
  }
}

}  // namespace
}  // namespace qo::drawingml
