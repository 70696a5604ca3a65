/*
 * Checks how charts and their series, axes and plot groups are read from JSON and written back, as
 * compact text and as a json::Value tree. The table tests pass rows of input and expected outcome
 * to check_reads; an expectation that starts with `!` is an error message, and the others are the
 * text written after a successful read. Builder functions make densely filled records, which later
 * tests send through text and tree and use to show that copies stay independent although they
 * share lists. Tree output has sorted keys, while direct text keeps the declared order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "model/json/drawing/chart_json.h"
#include "model/json/drawing/chart_parts_json.h"
#include "model_json/json_roads.h"

namespace qo::drawingml {
namespace {

using model::testing::check_reads;
using model::testing::ReadCase;
using model::testing::Road;
using model::testing::tree_text;

// Writers turn this into null. NaN never equals itself, so a record holding it has to be checked
// with std::isnan or by its text, not with ==.
constexpr double kChartNaN = std::numeric_limits<double>::quiet_NaN();

// The array form is positional and takes exactly 17 elements, with `series` seventh and
// `plotGroups` twelfth. Sixteen fail even though the last one may be null, and eighteen fail with
// a different message, so both wordings are pinned.
TEST(ChartJson, MinimalChartInBothFormsAndItsFailures) {
  // Required keys are reported in declared order: with both `chartType` and `plotGroups` absent,
  // the error names `chartType`. The content of `type` is not checked, so an empty string
  // survives. An optional key set to null reads as absent, yet it still counts as seen, which
  // makes a second `rId` a duplicate. An empty `axisList` is kept, unlike a null one. Integers are
  // accepted for f64 fields and written with a decimal part, as in 251658240.0.
  const ReadCase cases[] = {
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[]})",
       R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[]})"},
      {R"(["chart","bar",null,null,null,null,[],null,null,null,null,[],null,null,null,null,null])",
       R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[]})"},
      {R"(["chart","bar",null,null,null,null,[],null,null,null,null,[],null,null,null,null])",
       "!invalid length 16, expected struct Chart with 17 elements"},
      {R"(["chart","bar",null,null,null,null,[],null,null,null,null,[],null,null,null,null,null,null])",
       "!invalid length 18, expected 17 elements in sequence", Road::Buffered},
      {R"({"type":"chart","chartType":"bar","series":[]})", "!missing field `plotGroups`"},
      {R"({"chartType":"bar","series":[],"plotGroups":[]})", "!missing field `type`"},
      {R"({"type":"chart","series":[]})", "!missing field `chartType`"},
      {R"({"type":"","chartType":"combo","series":[],"plotGroups":[],"extra":{"x":[1,2]}})",
       R"({"type":"","chartType":"combo","series":[],"plotGroups":[]})"},
      {R"({"type":"chart","chartType":"bar","series":null,"plotGroups":[]})",
       "!invalid type: null, expected a sequence"},
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"rId":null,"axisList":null})",
       R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[]})"},
      {R"({"rId":null,"type":"chart","chartType":"bar","series":[],"plotGroups":[],"rId":"rId4"})",
       "!duplicate field `rId`", Road::Buffered},
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"axisList":[],"decorative":false,)"
       R"("relativeHeight":251658240})",
       R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"axisList":[],"decorative":false,)"
       R"("relativeHeight":251658240.0})"},
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"relativeHeight":"1"})",
       R"(!invalid type: string "1", expected f64)"},
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"decorative":1})",
       "!invalid type: integer `1`, expected a boolean"},
      {R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"size":{"width":1}})",
       "!missing field `height`"},
      {R"(42)", "!invalid type: integer `42`, expected struct Chart"},
  };
  check_reads(cases, kChartJson);
}

// The input order matches neither expected output, so a writer that merely echoed the order it
// read would fail both checks.
TEST(ChartJson, ValueTreeSortsKeysAndTextKeepsDeclarationOrder) {
  auto chart = read_chart_from_content(*json::parse_content(
      R"({"type":"chart","chartType":"bar","series":[],"plotGroups":[],"title":"T","axes":{}})"));
  ASSERT_TRUE(chart);
  EXPECT_EQ(json::to_compact_text(chart_to_value(*chart)),
            R"({"axes":{},"chartType":"bar","plotGroups":[],"series":[],"title":"T","type":"chart"})");
  // The text starts non-empty because write_chart_json has to append to the caller's string; the
  // leading `x` must still be there afterwards.
  std::string text = "x";
  write_chart_json(*chart, text);
  EXPECT_EQ(text, R"(x{"type":"chart","chartType":"bar","title":"T","series":[],"axes":{},"plotGroups":[]})");
}

// The array form has 18 places but may stop after the fourteenth. Thirteen elements fail, and the
// message still names the full 18 rather than the shortest accepted length.
TEST(ChartSeriesJson, ReadsNumbersAndRefusesBadElements) {
  // Null means two things here: as the whole of `xValues` it makes the optional list absent, while
  // inside a number list it marks one missing value and keeps its place. The required `values`
  // list may hold nulls but may not itself be null. An error inside a nested point comes out
  // without a path, so `color` may belong to the point or to the series.
  const ReadCase cases[] = {
      {R"({"categories":["a","b"],"values":[1,null],"color":"#ED7D31","extra":{"x":1}})",
       R"({"categories":["a","b"],"values":[1.0,null],"color":"#ED7D31"})"},
      {R"({"categories":[],"values":["1"],"color":"#ED7D31"})", R"(!invalid type: string "1", expected f64)"},
      {R"({"categories":[],"values":null,"color":"#ED7D31"})", "!invalid type: null, expected a sequence"},
      {R"({"categories":["Q1",2],"values":[],"color":"#ED7D31"})", "!invalid type: integer `2`, expected a string"},
      {R"({"categories":[],"values":[],"color":"c","xValues":null,"smooth":false})",
       R"({"categories":[],"values":[],"color":"c","smooth":false})"},
      {R"({"categories":[],"values":[],"color":"c","xValues":[null,2],"bubbleSizes":[]})",
       R"({"categories":[],"values":[],"color":"c","xValues":[null,2.0],"bubbleSizes":[]})"},
      {R"({"categories":[],"values":[]})", "!missing field `color`"},
      {R"({"values":[],"color":"c"})", "!missing field `categories`"},
      {R"({"categories":[],"values":[],"color":"c","points":[{"index":0}]})", "!missing field `color`"},
      {R"(["S1",["a"],[1],"#A5A5A5",null,null,null,null,null,null,null,null,null,null])",
       R"({"name":"S1","categories":["a"],"values":[1.0],"color":"#A5A5A5"})"},
      {R"(["S1",["a"],[1],"#A5A5A5",null,null,null,null,null,null,null,null,null])",
       "!invalid length 13, expected struct ChartSeries with 18 elements"},
      {R"(["S1",["a"],[1],"#A5A5A5",null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 19, expected 18 elements in sequence", Road::Buffered},
      {R"({"categories":[],"categories":[],"values":[],"color":"c"})", "!duplicate field `categories`", Road::Buffered},
  };
  check_reads(cases, kChartSeriesJson);
}

// A gap must keep its slot, since values line up with categories by position: three categories
// still need three values.
TEST(ChartSeriesJson, MissingValuesReadBackAsNaN) {
  auto series = model::testing::read_buffered(
      R"({"categories":["a","b","c"],"values":[1.5,null,3],"color":"#4472C4"})", kChartSeriesJson);
  ASSERT_TRUE(series);
  ASSERT_EQ(series->values.size(), 3u);
  EXPECT_EQ(series->values[0], 1.5);
  EXPECT_TRUE(std::isnan(series->values[1]));
  // Infinity has no JSON number either, so it is written as the same null as NaN and the
  // difference is lost in the output.
  series->values[2] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(tree_text(*series, kChartSeriesJson),
            R"({"categories":["a","b","c"],"color":"#4472C4","values":[1.5,null,null]})");
}

// The two gridline flags default to false when left out and are written even then, but an explicit
// null is refused. In the array form `axisType` is sixth, `reversed` fifteenth and `hidden`
// twentieth; since `hidden` is required, 20 elements are the shortest accepted array out of 26
// places. A nested record may use the array form inside an object, as `"line":[true]` shows.
TEST(ChartAxisJson, DefaultsGridlinesAndRequiresTheKindFlags) {
  const ReadCase cases[] = {
      {R"({"axisType":"value","reversed":false,"hidden":false})",
       R"({"axisType":"value","reversed":false,"hidden":false,"majorGridlines":false,"minorGridlines":false})"},
      {R"({})", "!missing field `axisType`"},
      {R"({"axisType":"value","hidden":false})", "!missing field `reversed`"},
      {R"({"axisType":"value","reversed":true})", "!missing field `hidden`"},
      {R"({"axisType":"value","reversed":false,"hidden":false,"majorGridlines":null})",
       "!invalid type: null, expected a boolean"},
      {R"({"axisType":"category","reversed":true,"hidden":true,"minorGridlines":true,"labels":["a"],"min":0,)"
       R"("majorGridlineLine":{"none":false},"text":{},"line":[true],"id":"1","crossesAt":-1})",
       R"({"id":"1","min":0.0,"labels":["a"],"axisType":"category","crossesAt":-1.0,"reversed":true,"hidden":true,)"
       R"("majorGridlines":false,"minorGridlines":true,"majorGridlineLine":{"none":false},"text":{},"line":{"none":true}})"},
      {R"([null,null,null,null,null,"date",null,null,null,null,null,null,null,null,false,null,null,null,null,true])",
       R"({"axisType":"date","reversed":false,"hidden":true,"majorGridlines":false,"minorGridlines":false})"},
      {R"([null,null,null,null,null,"date",null,null,null,null,null,null,null,null,false,null,null,null,null])",
       "!invalid length 19, expected struct ChartAxis with 26 elements"},
      {R"({"axisType":"value","reversed":false,"hidden":false,"line":{}})", "!missing field `none`"},
  };
  check_reads(cases, kChartAxisJson);
}

// Both axes are optional as keys, but the array form must still name both places, so `[null,null]`
// gives an empty record and `[null]` fails.
TEST(ChartAxesJson, BothAxesOptionalAndArrayExact) {
  const ReadCase cases[] = {
      {R"({})", R"({})"},
      {R"({"value":{"axisType":"value","reversed":false,"hidden":false},"category":null})",
       R"({"value":{"axisType":"value","reversed":false,"hidden":false,"majorGridlines":false,"minorGridlines":false}})"},
      {R"([null,null])", R"({})"},
      {R"([null])", "!invalid length 1, expected struct ChartAxes with 2 elements"},
  };
  check_reads(cases, kChartAxesJson);
}

// `showDataLabels` is the tenth of 19 places and is required, so an array of ten elements reads
// and one of nine fails. `hiLowLines` and `upDownBars` may be missing and are then written as
// false, whereas `wireframe` stays out of the output when null or absent.
TEST(ChartPlotGroupJson, DefaultsLinesAndBarsAndRequiresItsCore) {
  const ReadCase cases[] = {
      {R"({"axisIds":[],"series":[],"varyColors":true,"showDataLabels":false})",
       R"({"axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,"hiLowLines":false,"upDownBars":false})"},
      {R"({"axisIds":[],"series":[],"showDataLabels":false})", "!missing field `varyColors`"},
      {R"({"axisIds":[],"varyColors":true})", "!missing field `series`"},
      {R"({"axisIds":[],"series":[],"varyColors":null,"showDataLabels":false})", "!invalid type: null, expected a boolean"},
      {R"({"axisIds":[],"series":[],"varyColors":true,"showDataLabels":false,"wireframe":null,"gapWidth":150,)"
       R"("overlap":-100,"chartType":"combo"})",
       R"({"chartType":"combo","overlap":-100.0,"gapWidth":150.0,"axisIds":[],"series":[],"varyColors":true,)"
       R"("showDataLabels":false,"hiLowLines":false,"upDownBars":false})"},
      {R"({"axisIds":[],"series":[{"categories":[],"values":[]}],"varyColors":true,"showDataLabels":false})",
       "!missing field `color`"},
      {R"({"axisIds":[],"series":[],"series":[],"varyColors":true,"showDataLabels":false})",
       "!duplicate field `series`", Road::Buffered},
      {R"([null,null,null,null,["1","2"],[],false,null,null,true])",
       R"({"axisIds":["1","2"],"series":[],"varyColors":false,"showDataLabels":true,"hiLowLines":false,"upDownBars":false})"},
      {R"([null,null,null,null,[],[],false,null,null])",
       "!invalid length 9, expected struct ChartPlotGroup with 19 elements"},
  };
  check_reads(cases, kChartPlotGroupJson);
}

// A single optional number differs from a number list: its null reads back as an absent field, not
// as NaN. Writing and reading therefore changes this record, and the test accepts that loss.
TEST(ChartPlotGroupJson, NonFiniteHoleSizeWritesNullAndReadsBackAbsent) {
  ChartPlotGroup group;
  group.chart_type = "doughnut";
  group.hole_size = kChartNaN;
  group.wireframe = true;
  EXPECT_EQ(tree_text(group, kChartPlotGroupJson),
            R"({"axisIds":[],"chartType":"doughnut","hiLowLines":false,"holeSize":null,"series":[],)"
            R"("showDataLabels":false,"upDownBars":false,"varyColors":false,"wireframe":true})");
  auto back = model::testing::read_buffered(json::write_text(group, kChartPlotGroupJson), kChartPlotGroupJson);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->hole_size.has_value());
}

ChartDataLabels labels_with_point() {
  ChartDataLabels labels;
  labels.show_value = true;
  labels.separator = "; ";
  labels.text = ChartTextProperties{"Calibri", 9.0, true, std::nullopt, "#404040", std::nullopt};
  ChartPointLabel point;
  point.index = 1.0;
  point.text = "peak";
  point.runs = std::vector<ChartLabelRun>{{ChartLabelRun::Kind::Text, "peak "},
                                          {ChartLabelRun::Kind::Field, "[VALUE]"}};
  // Only this flag is set on the inner labels. Their separator stays empty although the outer
  // labels have one, which CopiesShareUntilChanged relies on.
  point.labels.show_value = false;
  labels.points = std::vector<ChartPointLabel>{point};
  return labels;
}

// `missing` fills the second value and the third x value. Pass NaN to exercise the null path, or a
// finite number when the resulting records are to be compared with ==.
ChartSeries full_series(std::string name, double missing) {
  ChartSeries series;
  series.name = std::move(name);
  series.categories = {"Q1", "Q2", "Q3"};
  series.values = {1.5, missing, 3.0};
  series.color = "#4472C4";
  series.index = 0.0;
  series.order = 0.0;
  series.category_formula = "Sheet1!$A$2:$A$4";
  series.value_formula = "Sheet1!$B$2:$B$4";
  series.value_format = "General";
  series.axis_ids = std::vector<std::string>{"10", "20"};
  series.points = std::vector<ChartPoint>{{2.0, 25.0, "#FF0000"}};
  series.grouping = "clustered";
  series.marker = ChartMarker{"circle", 7.0, "#00FF00"};
  series.smooth = false;
  series.x_values = std::vector<double>{1.0, 2.0, missing};
  // Present but empty, which must survive as `[]` and not turn into an absent field.
  series.bubble_sizes = std::vector<double>{};
  series.data_labels = labels_with_point();
  series.line = ChartLine{false, "#000000", 12700.0};
  return series;
}

// Fields are assigned in the order of the array form. `minor_gridlines` is left at its default of
// false even though a minor gridline style is given, so the two are seen to be independent.
ChartAxis full_axis(std::string type) {
  ChartAxis axis;
  axis.id = "10";
  axis.title = "Quarter";
  axis.min = 0.0;
  axis.max = 100.0;
  axis.labels = std::vector<std::string>{"Q1"};
  axis.axis_type = std::move(type);
  axis.position = "bottom";
  axis.cross_axis_id = "20";
  axis.crosses = "autoZero";
  axis.crosses_at = 0.5;
  axis.cross_between = "between";
  axis.major_unit = 10.0;
  axis.minor_unit = 2.0;
  axis.logarithmic_base = 10.0;
  axis.reversed = true;
  axis.number_format = "0.0";
  axis.major_tick_mark = "out";
  axis.minor_tick_mark = "none";
  axis.tick_label_position = "nextTo";
  axis.hidden = false;
  axis.major_gridlines = true;
  axis.major_gridline_line = ChartLine{false, "#D9D9D9", 9525.0};
  axis.minor_gridline_line = ChartLine{true, std::nullopt, std::nullopt};
  axis.text = ChartTextProperties{};
  axis.line = ChartLine{false, std::nullopt, 6350.0};
  return axis;
}

// Fills the optional parts so that a field dropped by a reader or writer shows up in the round
// trip. A field added to these records should get a value here too. The empty description is
// deliberate test data: it must stay distinct from an absent one.
Chart full_chart(double missing) {
  Chart chart;
  chart.chart_type = "bar";
  chart.r_id = "rId5";
  chart.path = "word/charts/chart1.xml";
  chart.title = "Sales";
  chart.legend = ChartLegend{"right", true, true, ChartTextProperties{"Aptos", 10.0, {}, {}, {}, 0.5}};
  chart.series = Shared(std::vector<ChartSeries>{full_series("S1", missing), full_series("S2", missing)});
  chart.axes = Shared(ChartAxes{full_axis("category"), full_axis("value")});
  chart.size = ImageSize{5486400.0, 3200400.0};
  chart.wrap.emplace();
  chart.wrap->type = "square";
  chart.wrap->wrap_text = "bothSides";
  chart.position.emplace();
  chart.position->relative_height = 251658240.0;
  chart.position->horizontal.relative_to = "column";
  chart.position->vertical.relative_to = "paragraph";
  chart.position->vertical.pos_offset = 12700.0;
  ChartPlotGroup bars;
  bars.chart_type = "bar";
  bars.grouping = "clustered";
  bars.gap_width = 150.0;
  bars.axis_ids = {"10", "20"};
  // Each plot group holds its own copy of a series, so later edits to `chart.series` do not reach
  // it.
  bars.series = {chart.series->at(0)};
  bars.show_data_labels = true;
  bars.data_labels = labels_with_point();
  ChartPlotGroup lines;
  lines.chart_type = "line";
  lines.axis_ids = {"10", "20"};
  lines.series = {chart.series->at(1)};
  lines.vary_colors = true;
  lines.hi_low_lines = true;
  lines.marker = true;
  chart.plot_groups = Shared(std::vector<ChartPlotGroup>{bars, lines});
  const ChartAxes& axes = chart.axes->get();
  chart.axis_list = Shared(std::vector<ChartAxis>{*axes.category, *axes.value});
  chart.description = "";
  chart.decorative = true;
  chart.relative_height = 251658240.0;
  chart.drawing_xml = "<w:drawing/>";
  return chart;
}

// NaN is used first, so equality is checked on text and trees, where a missing number is a null
// that equals another null.
TEST(ChartJson, FullChartSurvivesEveryRoad) {
  const Chart chart = full_chart(kChartNaN);
  const std::string text = json::write_text(chart, kChartJson);
  const json::Value tree = chart_to_value(chart);

  // Text and tree carry the same content: the text, parsed, is the tree.
  auto parsed = json::parse_value(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, tree);

  auto from_text = read_chart_from_content(*json::parse_content(text));
  ASSERT_TRUE(from_text) << from_text.error().message;
  auto from_tree = json::read_value(tree, kChartJson);
  ASSERT_TRUE(from_tree) << from_tree.error().message;
  // Besides matching text, the NaN slots are checked directly, because the text alone would look
  // the same if a reader had produced infinity.
  for (const Chart* back : {&*from_text, &*from_tree}) {
    EXPECT_EQ(json::write_text(*back, kChartJson), text);
    EXPECT_TRUE(std::isnan(back->series->at(1).values[1]));
    EXPECT_TRUE(std::isnan(back->plot_groups->at(0).series[0].x_values->at(2)));
  }
  // With every number finite the records compare equal field by field.
  const Chart finite = full_chart(4.0);
  auto again = read_chart_from_content(*json::parse_content(json::write_text(finite, kChartJson)));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, finite);
  model::testing::expect_round_trip(finite, kChartJson);
}

// A copy shares the lists and axes until it changes them; a change never shows in the original.
TEST(ChartJson, CopiesShareUntilChanged) {
  // 1.0 stands in the `missing` slots because the == checks below would fail on NaN even for
  // untouched records.
  Chart chart = full_chart(1.0);
  Chart copy = chart;
  EXPECT_TRUE(copy.series.same_record(chart.series));
  EXPECT_TRUE(copy.plot_groups.same_record(chart.plot_groups));
  EXPECT_TRUE(copy.axis_list->same_record(*chart.axis_list));
  EXPECT_TRUE(copy.axes->same_record(*chart.axes));
  // unshare() must come before each write: it gives the copy a list of its own. Plot groups, axis
  // list, series and axes are shared separately, so each is unshared and changed in turn.
  copy.plot_groups.unshare()[0].series[0].values[0] = 99.0;
  copy.axis_list->unshare().at(0).title = "Other";
  copy.series.unshare()[0].data_labels->points->at(0).labels.separator = "|";
  copy.axes->unshare().value->title = "Changed";
  EXPECT_EQ(chart.plot_groups->at(0).series[0].values[0], 1.5);
  EXPECT_EQ(chart.axis_list->get().at(0).title, "Quarter");
  // Reaches through series, labels, points and inner labels, so it also fails if a nested level
  // were still shared after the outer list was separated.
  EXPECT_EQ(chart.series->at(0).data_labels->points->at(0).labels.separator, std::nullopt);
  EXPECT_EQ(chart.series->at(0), full_series("S1", 1.0));
  EXPECT_EQ(chart.axes->get().value, full_axis("value"));
  EXPECT_NE(copy, chart);
}

// Each entry becomes a two-element array of path and chart. The entry path is independent of the
// chart's own: the second entry is listed under `charts/chart1.xml` while its chart keeps
// `word/charts/chart1.xml`. The order is that of the input, not sorted.
TEST(ChartJson, EntriesListPathsAndChartsInTableOrder) {
  Chart chart;
  chart.chart_type = "pie";
  chart.path = "word/charts/chart1.xml";
  const std::vector<ChartEntry> entries{{"word/charts/chart1.xml", chart}, {"charts/chart1.xml", chart}};
  json::Object root;
  chart_entries_to_value(root, entries);
  const std::string chart_text = R"({"chartType":"pie","path":"word/charts/chart1.xml","plotGroups":[],"series":[],"type":"chart"})";
  EXPECT_EQ(json::to_compact_text(json::Value(root)),
            R"({"chartEntries":[["word/charts/chart1.xml",)" + chart_text + R"(],["charts/chart1.xml",)" +
                chart_text + "]]}");

  // With no entries the key is still written, holding an empty array.
  json::Object empty;
  chart_entries_to_value(empty, {});
  EXPECT_EQ(json::to_compact_text(json::Value(empty)), R"({"chartEntries":[]})");
}

// Data labels that hold point labels that hold data labels again, as deep as `depth`.
std::string nested_labels_text(int depth) {
  // Depth 1 gives `{"points":[{"labels":{}}]}`. The innermost `{}` adds one level to the three per
  // step, so 40 steps nest 121 deep and 400 steps nest 1201 deep.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"points":[{"labels":)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "}]}";
  return text;
}

TEST(ChartJson, DeeplyNestedPointLabelsReadWriteCopyAndFree) {
  // Each level costs three JSON levels (object, array, object); stay within the reader's allowance.
  const std::string text = nested_labels_text(40);
  auto content = json::parse_content(text);
  ASSERT_TRUE(content) << content.error().message;
  auto labels = json::read_content(*content, kChartDataLabelsJson);
  ASSERT_TRUE(labels) << labels.error().message;
  const ChartDataLabels copy = *labels;
  EXPECT_EQ(json::write_text(copy, kChartDataLabelsJson), text);
  // Tree and text output can be compared with the same string only because every object here has
  // at most one key, so sorting changes nothing.
  EXPECT_EQ(json::to_compact_text(json::write_value(copy, kChartDataLabelsJson)), text);

  // Beyond the allowance the text reader refuses before any record is built.
  EXPECT_FALSE(json::parse_content(nested_labels_text(400)).has_value());
}

}  // namespace
}  // namespace qo::drawingml
