/*
 * Checks read_chart_part, which turns a whole chart part into one Chart, or into nothing when it
 * finds no plot group. The helpers wrap short fragments in the outer chart elements and build
 * repeated or numeric XML. The tests look at two levels of the result: the plot groups, which keep
 * their own kind, series and points, and the chart-level type, series, axes, title and legend. One
 * budget is shared by the groups of a part, so a large early group leaves less for the later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/chart_json.h"
#include "model/json/drawing/chart_parts_json.h"
#include "package/reader/chart/chart_part.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// The parsed tree ends with this call, so the tests look at a Chart whose source elements are
// already gone.
std::optional<Chart> read_part(const std::string& chart_inner) {
  const auto root = parse_chart_fragment("<c:chartSpace><c:chart>" + chart_inner + "</c:chart></c:chartSpace>");
  return read_chart_part(root.root(), srgb_color_reader());
}

std::optional<Chart> read_plot_area(const std::string& plot_area_inner) {
  return read_part("<c:plotArea>" + plot_area_inner + "</c:plotArea>");
}

// A null entry writes no point but still uses up an index, so 1, null, 3 gives points 0 and 2 with
// a gap between them. A text such as bad does write a point, only one that is not a number.
std::string values(std::initializer_list<const char*> points) {
  std::string text = "<c:val><c:numRef><c:numCache>";
  int index = 0;
  for (const char* value : points) {
    if (value != nullptr) text += "<c:pt idx=\"" + std::to_string(index) + "\"><c:v>" + value + "</c:v></c:pt>";
    ++index;
  }
  return text + "</c:numCache></c:numRef></c:val>";
}

std::string repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// The word none tells an absent list of points from an empty one, which would be written as a pair
// of brackets.
std::string points_json(const ChartSeries& series) {
  if (!series.points) return "none";
  return json::write_text(*series.points, json::list_of(kChartPointJson));
}

TEST(ChartPart, GivesNothingWithoutAPlotGroup) {
  // Layout, shape properties, axes, a title or a legend do not make a chart by themselves; at
  // least one plot group has to be there.
  const std::string cases[] = {
      "",
      "<c:plotArea/>",
      "<c:plotArea> </c:plotArea>",
      "<c:plotArea><c:layout/><c:spPr/><c:catAx/><c:valAx/></c:plotArea>",
      "<c:title/><c:legend/>",
  };
  for (const auto& inner : cases) {
    SCOPED_TRACE(inner);
    EXPECT_EQ(read_part(inner), std::nullopt);
  }
  // A plot area found deeper than the search reaches is not found.
  std::string deep = "<c:chartSpace>";
  // The root is level 0 and the wrappers take levels 1 to 64, so the plotArea sits at level 65,
  // one past the reach of the search.
  for (int i = 0; i < 64; ++i) deep += "<c:n>";
  deep += "<c:plotArea><c:barChart/></c:plotArea>";
  for (int i = 0; i < 64; ++i) deep += "</c:n>";
  deep += "</c:chartSpace>";
  EXPECT_EQ(read_chart_part(parse_chart_fragment(deep).root(), srgb_color_reader()), std::nullopt);
}

// The first group alone decides the chart-level type, and a layout before it is skipped. Area,
// scatter, bubble, radar, stock and surface groups become line, ofPie and 3D pie become pie, and a
// bar group without barDir becomes column.
TEST(ChartPart, ReducesTheFirstGroupsKindToTheChartType) {
  const struct {
    const char* groups;
    const char* chart_type;
  } cases[] = {
      {"<c:areaChart/><c:barChart/>", "line"},
      {"<c:ofPieChart/><c:barChart/>", "pie"},
      {R"(<c:bar3DChart><c:barDir val="bar"/></c:bar3DChart>)", "bar"},
      {"<c:bar3DChart/>", "column"},
      {"<c:layout/><c:doughnutChart/>", "doughnut"},
      {"<c:pie3DChart/>", "pie"},
      {"<c:scatterChart/>", "line"},
      {"<c:bubbleChart/>", "line"},
      {"<c:radarChart/>", "line"},
      {"<c:stockChart/>", "line"},
      {"<c:surface3DChart/>", "line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.groups);
    const auto chart = read_plot_area(c.groups);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->chart_type, c.chart_type);
  }
  const auto two = read_plot_area("<c:areaChart/><c:ofPieChart/>");
  ASSERT_EQ(two->plot_groups->size(), 2u);
  // The groups keep the exact kind that the chart-level type gives up.
  EXPECT_EQ(two->plot_groups->at(0).chart_type, "area");
  EXPECT_EQ(two->plot_groups->at(1).chart_type, "ofPie");

  // The 65th group is left out, because a chart keeps at most 64.
  const auto many = read_plot_area(repeat("<c:barChart/>", 65));
  EXPECT_EQ(many->plot_groups->size(), 64u);
}

TEST(ChartPart, ColoursTheMissingPointsOfColourByPointGroups) {
  // A point is generated for each value that is a number. Index 2 is a gap and gets none, and
  // index 3 still takes palette entry 3 instead of moving up to entry 2.
  const std::string pie_values = values({"1", "2", nullptr, "4", "5"});
  const auto pie = read_plot_area("<c:pieChart><c:ser>" + pie_values + "</c:ser></c:pieChart>");
  const ChartSeries& series = pie->plot_groups->at(0).series.at(0);
  EXPECT_EQ(points_json(series),
            R"([{"index":0.0,"color":"#4472C4"},{"index":1.0,"color":"#ED7D31"},{"index":3.0,"color":"#FFC000"},)"
            R"({"index":4.0,"color":"#5B9BD5"}])");
  // The chart-level copy keeps no points.
  EXPECT_EQ(pie->series->at(0).points, std::nullopt);
  // The five values include the NaN at the gap.
  EXPECT_EQ(pie->series->at(0).values.size(), 5u);

  // One point comes from the dPt with index 2 and eight are generated for the other indexes, nine
  // in all. Index 8 wraps round the eight palette colours to the first one.
  const auto ninth = read_plot_area("<c:pieChart><c:ser>" + values({"1", "1", "1", "1", "1", "1", "1", "1", "1"}) +
                                    "<c:dPt><c:idx val=\"2\"/><c:explosion val=\"5\"/></c:dPt></c:ser></c:pieChart>");
  const auto& ninth_points = *ninth->plot_groups->at(0).series.at(0).points;
  ASSERT_EQ(ninth_points.size(), 9u);
  EXPECT_EQ(ninth_points[0].index, 2.0);  // the point of its own comes first
  EXPECT_EQ(ninth_points[0].explosion, 5.0);
  EXPECT_EQ(ninth_points[8].index, 8.0);
  EXPECT_EQ(ninth_points[8].color, "#4472C4");

  // No points are generated when varying colours is switched off, when the series has its own
  // fill, when a dPt without an index is present, when a bar group holds two series, or for a line
  // group. The last row is the contrast: a bar group with a single series gets points, except for
  // the value that is not a number.
  const struct {
    std::string groups;
    const char* points;
  } unchanged[] = {
      {"<c:pieChart><c:varyColors val=\"0\"/><c:ser>" + pie_values + "</c:ser></c:pieChart>", "none"},
      {"<c:pieChart><c:ser><c:spPr><a:solidFill><a:srgbClr val=\"123456\"/></a:solidFill></c:spPr>" + pie_values +
           "</c:ser></c:pieChart>",
       "none"},
      {"<c:pieChart><c:ser><c:dPt/>" + pie_values + "</c:ser></c:pieChart>", R"([{"color":"#4472C4"}])"},
      {"<c:barChart><c:ser>" + values({"1", "x"}) + "</c:ser><c:ser>" + values({"2"}) + "</c:ser></c:barChart>",
       "none"},
      {"<c:lineChart><c:ser>" + values({"1"}) + "</c:ser></c:lineChart>", "none"},
      {"<c:barChart><c:ser>" + values({"1", "bad", "3"}) + "</c:ser></c:barChart>",
       R"([{"index":0.0,"color":"#4472C4"},{"index":2.0,"color":"#A5A5A5"}])"},
  };
  for (const auto& c : unchanged) {
    SCOPED_TRACE(c.groups);
    const auto chart = read_plot_area(c.groups);
    EXPECT_EQ(points_json(chart->plot_groups->at(0).series.at(0)), c.points);
  }
}

TEST(ChartPart, GeneratedPointsAreChargedAndStopWhenTheBudgetDoes) {
  // Two groups of 60000 values each: the second group's values and points share what is left.
  std::string cache = "<c:val><c:numLit>";
  for (int i = 0; i < 60000; ++i) cache += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>1</c:v></c:pt>";
  cache += "</c:numLit></c:val>";
  const auto chart = read_plot_area("<c:pieChart><c:ser>" + cache + "</c:ser></c:pieChart><c:pieChart><c:ser>" +
                                    cache + "</c:ser></c:pieChart>");
  const auto& groups = *chart->plot_groups;
  EXPECT_EQ(groups[0].series[0].values.size(), 60000u);
  EXPECT_EQ(groups[1].series[0].values.size(), 60000u);
  EXPECT_EQ(groups[0].series[0].points->size(), 60000u);
  // The two value lists and the first group's points use 3 * 60000 = 180000 of the 200000 values,
  // so the second group's points stop after 20000.
  EXPECT_EQ(groups[1].series[0].points->size(), 20000u);
}

TEST(ChartPart, AxesListAndCategoryLabels) {
  // The single category Q1 is what should turn up as the label of the category axis.
  const std::string series =
      "<c:barChart><c:ser><c:cat><c:strLit><c:pt idx=\"0\"><c:v>Q1</c:v></c:pt></c:strLit></c:cat></c:ser></c:barChart>";
  const auto both = read_plot_area(series + "<c:valAx><c:axId val=\"2\"/></c:valAx><c:catAx><c:axId val=\"1\"/>"
                                            "</c:catAx><c:dateAx/><c:catAx><c:axId val=\"3\"/></c:catAx>");
  ASSERT_TRUE(both->axes);
  const ChartAxes& axes = both->axes->get();
  // The axes are picked by kind, not by position: the value axis comes first in the XML, and of
  // the two catAx elements the earlier one, with id 1, is used.
  EXPECT_EQ(axes.category->id, "1");
  EXPECT_EQ(axes.category->labels, std::vector<std::string>{"Q1"});
  EXPECT_EQ(axes.value->id, "2");
  ASSERT_TRUE(both->axis_list);
  ASSERT_EQ(both->axis_list->get().size(), 4u);
  EXPECT_EQ(both->axis_list->get().at(0).axis_type, "value");
  // The labels go to the axis held in axes. The entry for the same axis in the list, which keeps
  // document order, has none.
  EXPECT_EQ(both->axis_list->get().at(1).labels, std::nullopt);
  EXPECT_EQ(both->axis_list->get().at(2).axis_type, "date");

  // With no catAx present, the date axis takes the category place and keeps its own type.
  const auto dated = read_plot_area("<c:lineChart><c:ser/></c:lineChart><c:dateAx><c:axId val=\"9\"/></c:dateAx>");
  EXPECT_EQ(dated->axes->get().category->axis_type, "date");
  EXPECT_EQ(dated->axes->get().category->labels, std::nullopt);  // the series has no categories
  EXPECT_EQ(dated->axes->get().value, std::nullopt);

  const auto value_only = read_plot_area(series + "<c:valAx/>");
  EXPECT_EQ(value_only->axes->get().category, std::nullopt);
  EXPECT_TRUE(value_only->axes->get().value);

  const auto series_axis = read_plot_area(series + "<c:serAx/>");
  // A series axis fills neither the category nor the value place, so axes stays absent while the
  // list still reports it.
  EXPECT_EQ(series_axis->axes, std::nullopt);
  ASSERT_EQ(series_axis->axis_list->get().size(), 1u);
  EXPECT_EQ(series_axis->axis_list->get().at(0).axis_type, "series");

  // Without axis elements the list is absent, not empty. Of 130 axes, 128 are kept.
  EXPECT_EQ(read_plot_area(series)->axis_list, std::nullopt);
  EXPECT_EQ(read_plot_area(series + repeat("<c:valAx/>", 130))->axis_list->get().size(), 128u);
}

TEST(ChartPart, TitleIsTheFirstTitleAnywhere) {
  const std::string plot = "<c:plotArea><c:barChart/><c:valAx><c:title><c:tx><c:rich><a:p><a:r><a:t>Axis</a:t>"
                           "</a:r></a:p></c:rich></c:tx></c:title></c:valAx></c:plotArea>";
  // With no chart title, the axis title inside the plot area is the first one found and becomes
  // the title of the chart.
  EXPECT_EQ(read_part(plot)->title, "Axis");
  // The texts of the two paragraphs are joined with nothing between them.
  EXPECT_EQ(read_part("<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t></a:r></a:p><a:p><a:r><a:t>2024</a:t>"
                      "</a:r></a:p></c:rich></c:tx></c:title>" + plot)
                ->title,
            "Sales2024");
  // An empty first title ends the search, so the axis title that follows is not used in its place.
  EXPECT_EQ(read_part("<c:title><c:tx><c:rich><a:p/></c:rich></c:tx></c:title>" + plot)->title, std::nullopt);
  EXPECT_EQ(read_plot_area("<c:barChart/>")->title, std::nullopt);
}

TEST(ChartPart, LegendTable) {
  // An overlay without val counts as on, and so does yes, while 0 and false leave the field out of
  // the JSON. An unknown or missing position is left out as well. Text size is given in hundredths
  // of a point, so 900 becomes 9.0, and text properties that set nothing leave no text field. Of
  // two legendPos elements the first counts.
  const struct {
    const char* legend;
    const char* expected_json;
  } cases[] = {
      {R"(<c:legend><c:legendPos val="tr"/><c:overlay/></c:legend>)",
       R"({"position":"topRight","visible":true,"overlay":true})"},
      {R"(<c:legend><c:legendPos val="x"/></c:legend>)", R"({"visible":true})"},
      {R"(<c:legend><c:legendPos/><c:overlay val="0"/></c:legend>)", R"({"visible":true})"},
      {R"(<c:legend><c:legendPos val="b"/><c:overlay val="false"/></c:legend>)",
       R"({"position":"bottom","visible":true})"},
      {R"(<c:legend><c:legendPos val="l"/><c:overlay val="1"/><c:txPr><a:p><a:pPr><a:defRPr sz="900"/></a:pPr>)"
       R"(</a:p></c:txPr></c:legend>)",
       R"({"position":"left","visible":true,"overlay":true,"text":{"sizePt":9.0}})"},
      {R"(<legend><legendPos val="r"/><overlay val="yes"/><txPr><p><pPr><defRPr/></pPr></p></txPr></legend>)",
       R"({"position":"right","visible":true,"overlay":true})"},
      {R"(<c:legend><c:legendPos val="t"/><c:legendPos val="b"/></c:legend>)", R"({"position":"top","visible":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.legend);
    const auto chart = read_part(std::string("<c:plotArea><c:barChart/></c:plotArea>") + c.legend);
    ASSERT_TRUE(chart && chart->legend);
    EXPECT_EQ(json::write_text(*chart->legend, kChartLegendJson), c.expected_json);
  }
  EXPECT_EQ(read_plot_area("<c:barChart/>")->legend, std::nullopt);
}

TEST(ChartPart, TwoThousandSeriesInTheFirstGroupLeaveNoneForLaterGroups) {
  // The limit of 1024 series holds for the whole part, not for each group. The second group is
  // still listed, but without series, and the chart-level list ends at the same 1024.
  const auto chart = read_plot_area("<c:barChart>" + repeat("<c:ser/>", 2000) + "</c:barChart><c:lineChart>" +
                                    repeat("<c:ser/>", 5) + "</c:lineChart>");
  ASSERT_EQ(chart->plot_groups->size(), 2u);
  EXPECT_EQ(chart->plot_groups->at(0).series.size(), 1024u);
  EXPECT_EQ(chart->plot_groups->at(1).series.size(), 0u);
  EXPECT_EQ(chart->series->size(), 1024u);
}

TEST(ChartPart, ChartLevelSeriesFollowGroupOrderWithoutPrefixes) {
  // The chart-level list puts the line group's series before the bar group's. B shows its own fill
  // in upper case, while A has no fill and gets the first palette colour.
  const auto root = parse_chart_fragment(
      "<chartSpace><chart><plotArea><lineChart><ser><tx><v>A</v></tx></ser></lineChart><barChart><ser><tx><v>B</v>"
      "</tx><spPr><solidFill><srgbClr val=\"abcdef\"/></solidFill></spPr></ser></barChart></plotArea></chart>"
      "</chartSpace>");
  const auto chart = read_chart_part(root.root(), srgb_color_reader());
  ASSERT_TRUE(chart);
  EXPECT_EQ(json::write_text(chart->series.get(), json::list_of(kChartSeriesJson)),
            R"([{"name":"A","categories":[],"values":[],"color":"#4472C4"},)"
            R"({"name":"B","categories":[],"values":[],"color":"#ABCDEF"}])");
  EXPECT_EQ(chart->chart_type, "line");
}

}  // namespace
}  // namespace qo::drawingml
