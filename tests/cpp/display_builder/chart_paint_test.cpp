/*
 * Checks chart painting from the parsed block to the written primitives. Chart JSON is read into a
 * block and a fragment; ChartDescription merges the settings of groups, series and points and
 * offers them as a drawing view, and paintChart draws the chart into a PrimitiveList. The tests
 * enter this path at several points: the accessible label, the description, emitChartItems for a
 * single drawing item, and paintChart as a whole. Output lands in a ChartOutput, which ties the
 * list to a primitive budget. Most expectations compare the written JSON, so they also pin
 * rounding and member order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/fragment_in_json.h"
#include "layout/display_list/builder/chart_paint.h"
#include "layout/display_list/primitive_json.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/chart_text.h"

namespace qo::display_builder {
namespace {

// Bad JSON is reported with its text and replaced by a default value, which the readers then get
// in its place.
json::Value chart_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// The 300 by 200 size and the id 4 are fixed. Extra members are pasted in front of "chart", so a
// non-empty string must end with a comma. If reading fails, the failure is recorded and an empty
// block is returned, so the caller can go on without a null check.
build_input::ChartBlockIn chart_block(std::string_view chart, std::string_view members = "") {
  auto block = build_input::read_block_in(chart_tree(R"({"kind":"chart","id":4,"width":300,"height":200,)" +
                                                     std::string(members) + R"("chart":)" + std::string(chart) + "}"));
  EXPECT_TRUE(block.has_value()) << chart << (block ? "" : block.error().message);
  const auto* typed = block ? std::get_if<build_input::ChartBlockIn>(&*block) : nullptr;
  return typed ? *typed : build_input::ChartBlockIn{};
}

// Here the members come last, before the closing brace, so unlike in chart_block they must not end
// with a comma, and they must not be empty because a comma already precedes them.
build_input::ChartFragmentIn chart_fragment(std::string_view members) {
  auto fragment = build_input::read_fragment_in(chart_tree(R"({"kind":"chart",)" + std::string(members) + "}"));
  EXPECT_TRUE(fragment.has_value()) << members << (fragment ? "" : fragment.error().message);
  const auto* typed = fragment ? std::get_if<build_input::ChartFragmentIn>(&*fragment) : nullptr;
  return typed ? *typed : build_input::ChartFragmentIn{};
}

// The list writes into items and charges budget, so both must be declared before it: members are
// initialized in declaration order. Tests read items and budget directly after painting.
struct ChartOutput {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  PrimitiveList list{items, budget};
  explicit ChartOutput(std::uint64_t max_primitives = BuildBudget::kMaxPrimitives) : budget(max_primitives) {}
};

std::string chart_written(const display::Primitive& primitive) { return display::primitive_text(primitive); }

constexpr std::string_view kFiveCategoryPie =
    R"({"chartType":"pie","series":[{"categories":["a","b","c","d","e"],"values":[1,2,3,4,5]}]})";

TEST(ChartPaint, AccessibleLabels) {
  struct Case {
    std::string chart;
    std::string label;
  };
  // Groups of different types make a combo chart, whose series are added up (1 + 1 = 2) and whose
  // category count is the largest found (2 values against 3 xValues gives 3). With a single group,
  // its type wins over the chart's, and the chart's type fills in where the group has none. In the
  // last case the chart has series of its own, so the group is left out and the count is 1, not 4.
  // An empty title counts as untitled.
  const std::vector<Case> cases = {
      {std::string(kFiveCategoryPie), "Untitled chart, pie chart, 1 series, 5 categories"},
      {R"({"chartType":"bar","title":"Sales","plotGroups":[{"series":[{"values":[1,2]}]},)"
       R"({"chartType":"line","series":[{"xValues":[1,2,3]}]}]})",
       "Sales, combo chart, 2 series, 3 categories"},
      {R"({"chartType":"bar","plotGroups":[{"chartType":"line","series":[]}]})", "Untitled chart, line chart, 0 series, 0 categories"},
      {R"({"chartType":"bar","plotGroups":[{"series":[]}]})", "Untitled chart, bar chart, 0 series, 0 categories"},
      {R"({"chartType":"bar3D","title":""})", "Untitled chart, column chart, 0 series, 0 categories"},
      {R"({"chartType":""})", "Untitled chart, column chart, 0 series, 0 categories"},
      {R"({"chartType":"ofPie","series":[{"bubbleSizes":[1]}],"plotGroups":[{"series":[{"values":[1,2,3,4]}]}]})",
       "Untitled chart, pie chart, 1 series, 1 categories"},
  };
  for (const Case& c : cases) EXPECT_EQ(chartAccessibleLabel(chart_block(c.chart).chart), c.label) << c.chart;
}

TEST(ChartPaint, EveryPrimitiveButLinesCarriesTheChartRecord) {
  const auto block = chart_block(
      R"({"chartType":"bar","title":"","description":"Quarterly","decorative":true,)"
      R"("series":[{"name":"S","categories":["Q1","Q2"],"values":[3,5]}]})",
      R"("sdtGroups":[{"id":"g","sdtType":"text"}],"docStart":1,"docEnd":2,)");
  ChartOutput out;
  // Fragment and block both supply data here. The fragment's pmStart 12 wins over the block's
  // docStart 1, while docEnd 2 comes from the block because the fragment gives no end. The key is
  // the fragment's "c1", not the block's id 4.
  paintChart(out.list, chart_fragment(R"("blockId":"c1","x":10,"y":20,"width":0,"height":150,"pmStart":12)"), block);
  ASSERT_FALSE(out.items.empty());
  std::size_t lines = 0;
  for (const auto& p : out.items) {
    const std::string text = chart_written(p);
    // Lines are the exception: they carry neither the chart record nor document positions, so they
    // are counted and skipped before the metadata check.
    if (std::holds_alternative<display::LinePrimitive>(p)) {
      ++lines;
      EXPECT_EQ(text.find("chart\":"), std::string::npos) << text;
      EXPECT_EQ(text.find("docStart"), std::string::npos) << text;
      continue;
    }
    // The empty title is passed on as an empty ariaLabel, while the chart label falls back to
    // "Untitled chart".
    EXPECT_NE(text.find(R"("docStart":12,"docEnd":2,"blockKey":"c1","sdt":{"groupId":"g","sdtType":"text","depth":1},)"
                        R"("sdtPath":[{"groupId":"g","sdtType":"text","depth":1}],)"
                        R"("chart":{"label":"Untitled chart, bar chart, 1 series, 2 categories"},)"
                        R"("decorative":true,"ariaLabel":"","ariaDescription":"Quarterly")"),
              std::string::npos)
        << text;
  }
  // Without at least one line the exception above would go untested.
  EXPECT_GT(lines, 0u);
  // The background spans the box: the block's width where the fragment has none.
  EXPECT_TRUE(chart_written(out.items[0]).starts_with(R"({"kind":"rect","x":10,"y":20,"w":300,"h":150,"fill":)"))
      << chart_written(out.items[0]);
}

TEST(ChartPaint, SeriesLabelsAndMarkers) {
  // The three series in the group cover the ways label settings combine: the first overrides some
  // of the group's settings, the second deletes its labels, and the third has none and inherits.
  // The chart's own series is there to contrast with them.
  const auto block = chart_block(
      R"({"chartType":"line",)"
      R"("series":[{"dataLabels":{"showValue":true},"points":[{"index":0}],"marker":"big"}],)"
      R"("plotGroups":[{"dataLabels":{"showValue":true,"position":"t","separator":";","text":{"sizePt":9}},"series":[)"
      R"({"dataLabels":{"showValue":false,"separator":",","text":{"bold":true}},)"
      R"("points":[{"index":1,"marker":{"symbol":"square","size":7}},{"marker":{"symbol":3,"size":"7"}}]},)"
      R"({"dataLabels":{"delete":true},"points":[{"index":0}]},{"points":[{"index":2,"label":"own"}]}]}]})");
  // The merging is done on construction; the checks below read finished records.
  const ChartDescription description(block.chart);
  const auto& own = description.top_level_series().at(0);
  ASSERT_TRUE(own.record.data_labels);
  EXPECT_EQ(own.record.data_labels->show_value, true);
  EXPECT_FALSE(own.points.at(0).label_settings);  // points of the chart's own series get none
  ASSERT_TRUE(own.record.marker);                 // a marker that is no object overrides nothing
  EXPECT_EQ(own.record.marker->symbol, drawingml::kMarkerAbsent);
  EXPECT_FALSE(own.record.marker->size);

  const auto& group = description.group_series().at(0);
  const auto& merged = group.at(0).record.data_labels;
  // Merging goes member by member: position "t" is taken from the group, and the separator ","
  // from the series replaces the group's ";". A flag that neither side sets, like show_percent,
  // ends up false.
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->show_value, false);  // present false wins over the group's true
  EXPECT_EQ(merged->show_percent, false);
  EXPECT_EQ(merged->position, "t");
  EXPECT_EQ(merged->separator, ",");
  EXPECT_EQ(merged->text.bold, true);  // the series' text record, whole
  // The group's size of 9 is lost because the text record is replaced as one unit, not merged
  // member by member.
  EXPECT_FALSE(merged->text.size_pt);
  // Points in a group series receive the merged settings of their series, so the separator is ","
  // here as well.
  for (const auto& point : group.at(0).points) {
    ASSERT_TRUE(point.label_settings);
    EXPECT_EQ(point.label_settings->separator, ",");
  }
  ASSERT_TRUE(group.at(0).points.at(0).marker);
  EXPECT_EQ(group.at(0).points[0].marker->symbol, drawingml::parse_marker_symbol("square"));
  EXPECT_EQ(group.at(0).points[0].marker->size, 7.0);
  // Marker members of the wrong type, the number 3 as symbol and the text "7" as size, read as
  // absent and do not fail the block.
  EXPECT_EQ(group.at(0).points[1].marker->symbol, drawingml::kMarkerAbsent);
  EXPECT_FALSE(group.at(0).points[1].marker->size);

  EXPECT_FALSE(group.at(1).record.data_labels);  // deleted: no labels, nor on its points
  EXPECT_FALSE(group.at(1).points.at(0).label_settings);
  ASSERT_TRUE(group.at(2).record.data_labels);  // the group's settings alone
  EXPECT_EQ(group.at(2).record.data_labels->show_value, true);
  EXPECT_EQ(group.at(2).record.data_labels->text.size_pt, 9.0);
  EXPECT_EQ(group.at(2).points.at(0).label_text, "own");

  // With no settings on either side the result is empty, not a record of defaults.
  EXPECT_FALSE(mergeDataLabels(std::nullopt, std::nullopt));
  // The view keeps the same shape as the description: one group, three series, and both points of
  // the first series.
  EXPECT_EQ(description.view().plot_groups.size(), 1u);
  EXPECT_EQ(description.view().plot_groups[0].series.size(), 3u);
  EXPECT_EQ(description.view().plot_groups[0].series[0].points.size(), 2u);
}

TEST(ChartPaint, ViewTakesAxesLegendAndValueRange) {
  // The axis list holds one entry without a type, three known types and an unknown one, to show
  // that missing and unknown types are handled differently.
  const auto block = chart_block(
      R"({"chartType":"bar","title":"T","axes":{"value":{"min":-1,"max":9}},"legend":{"position":"b","visible":false},)"
      R"("axisList":[{"id":"1"},{"axisType":"category"},{"axisType":"date"},{"axisType":"series"},{"axisType":"odd"}]})");
  const ChartDescription description(block.chart);
  const drawingml::ChartView& view = description.view();
  ASSERT_TRUE(view.value_range);
  EXPECT_EQ(view.value_range->min, -1.0);
  EXPECT_EQ(view.value_range->max, 9.0);
  EXPECT_EQ(view.legend_position, "b");
  EXPECT_EQ(view.legend_visible, false);
  // A legend that does not mention overlay gives a definite false here, unlike the chart without a
  // legend at the end of this test.
  EXPECT_EQ(view.legend_overlay, false);
  EXPECT_EQ(view.title, "T");
  using drawingml::ChartAxisKind;
  // An axis with no type becomes a value axis, while the unknown "odd" becomes a category axis.
  // The order of the input list is kept.
  std::vector<ChartAxisKind> kinds;
  for (const auto& axis : view.axis_list) kinds.push_back(axis.kind);
  EXPECT_EQ(kinds, (std::vector<ChartAxisKind>{ChartAxisKind::value, ChartAxisKind::category, ChartAxisKind::date,
                                               ChartAxisKind::series, ChartAxisKind::category}));
  const ChartDescription bare(chart_block(R"({"chartType":"bar"})").chart);
  EXPECT_FALSE(bare.view().legend_overlay);  // no legend at all leaves the overlay unset
  EXPECT_FALSE(bare.view().value_range);
}

// One drawing item must give exactly one primitive. On an empty list the helper returns an empty
// string, so the comparison fails instead of reading past the end.
std::string emitted(drawingml::ChartItem item, const display::Metadata& metadata = {}) {
  ChartOutput out;
  emitChartItems(out.list, metadata, std::move(item));
  EXPECT_EQ(out.items.size(), 1u);
  return out.items.empty() ? "" : chart_written(out.items[0]);
}

// The text box starts at x 100, has its baseline at 50 and is 40 wide; with centered set, the text
// is placed in the middle of those 40.
drawingml::chart_item::Text chart_text(std::string text, double size, double spacing, bool centered) {
  return {std::move(text), {"Calibri, sans-serif", size, spacing, 400, false, "#000000"}, 100, 50, 40, centered};
}

TEST(ChartPaint, DrawingItemsBecomePrimitives) {
  // The width of centred text is estimated at half the font size per character: 2 * 6 = 12, so x
  // is 100 + (40 - 12) / 2 = 114. Empty text has no width and starts at the middle, 120.
  EXPECT_EQ(emitted(chart_text("Q1", 12, 0, true)),
            R"({"kind":"text","text":"Q1","x":114,"baselineY":50,"width":12,"font":"400 12px Calibri, sans-serif","color":"#000000"})");
  EXPECT_EQ(emitted(chart_text("", 12, 0, true)).substr(0, 50), R"({"kind":"text","text":"","x":120,"baselineY":50,"w)");
  // Letter spacing is added between characters, not after the last: 3 * 5 + 2 * 2 = 19, and x is
  // 100 + (40 - 19) / 2 = 110.5.
  EXPECT_NE(emitted(chart_text("abc", 10, 2, true)).find(R"("x":110.5,"baselineY":50,"width":19,)"), std::string::npos);
  // Text that is not centred keeps the box's own x and width, with no estimate made.
  EXPECT_NE(emitted(chart_text("Q1", 12, 1.23456, false)).find(R"("x":100,"baselineY":50,"width":40,)"),
            std::string::npos);
  // Letter spacing is rounded to three decimals, whereas the font size in the next check is
  // written unrounded.
  EXPECT_NE(emitted(chart_text("Q1", 12, 1.23456, false)).find(R"("letterSpacing":1.235)"), std::string::npos);
  auto italic = chart_text("Q1", 13.333333333333334, 0, false);
  italic.style.italic = true;
  italic.style.weight = 700;
  EXPECT_NE(emitted(italic).find(R"("font":"italic 700 13.333333333333334px Calibri, sans-serif")"), std::string::npos);

  display::Metadata chart;
  chart.edit().chart = display::ChartA11yAttrs{"L"};
  chart.edit().block_id = json::Number::from_u64(3);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Coordinates that are not finite are written as 0, both NaN and infinity, and 1.00049 rounds to
  // 1 at three decimals.
  EXPECT_EQ(emitted(drawingml::chart_item::Rect{"#123456", nan, 1.00049, 2, std::numeric_limits<double>::infinity()},
                    chart),
            R"({"kind":"rect","x":0,"y":1,"w":2,"h":0,"fill":"#123456","blockId":3,"chart":{"label":"L"}})");
  // The same metadata is passed in as for the rectangle, yet the line is written without it.
  EXPECT_EQ(emitted(drawingml::chart_item::Line{"#999999", 1, 2, 3, 4, 0.75}, chart),
            R"({"kind":"line","x1":1,"y1":2,"x2":3,"y2":4,"strokeWidth":0.75,"color":"#999999"})");
  drawingml::chart_item::Path path;
  path.commands = {drawingml::geometry_path::Move{0.1234, 1}, drawingml::geometry_path::Quad{1, 2, 3, 4},
                   drawingml::geometry_path::Cubic{1, 2, 3, 4, 5, 6}, drawingml::geometry_path::Close{}};
  path.fill = "#abcdef";
  // A stroke width alone writes no stroke. The stroke member appears once a colour is set, as the
  // last check shows.
  path.stroke_width = 3;
  // The shape's x, y, w and h come from these bounds and are not worked out from the commands.
  path.bounds = {1, 2, 3, 4};
  EXPECT_EQ(emitted(path, chart),
            R"({"kind":"shape","x":1,"y":2,"w":3,"h":4,"geometryPath":[{"type":"move","x":0.123,"y":1},)"
            R"({"type":"quad","cpx":1,"cpy":2,"x":3,"y":4},{"type":"cubic","cp1x":1,"cp1y":2,"cp2x":3,"cp2y":4,"x":5,"y":6},)"
            R"({"type":"close"}],"fill":"#abcdef","blockId":3,"chart":{"label":"L"}})");
  path.stroke = "#000000";
  EXPECT_NE(emitted(path, chart).find(R"("stroke":{"color":"#000000","width":3})"), std::string::npos);
}

TEST(ChartPaint, OutputStaysWithinTheBuildBudget) {
  // Two thousand points, with values cycling from 0 to 6, and a very long title ask for far more
  // than 50 primitives.
  std::string values;
  for (int i = 0; i < 2000; ++i) values += (i ? "," : "") + std::to_string(i % 7);
  const auto block = chart_block(R"({"chartType":"line","title":")" + std::string(4096, 't') +
                                 R"(","series":[{"values":[)" + values + "]}]}");
  ChartOutput out(50);
  paintChart(out.list, chart_fragment(R"("blockId":1,"width":600,"height":400)"), block);
  // Painting stops at the limit and keeps the 50 primitives already made. The overrun is visible
  // in the budget, so code that calls paintChart has to look there to tell a cut-off chart from a
  // complete one.
  EXPECT_EQ(out.items.size(), 50u);
  EXPECT_TRUE(out.budget.spent());
}

}  // namespace
}  // namespace qo::display_builder
