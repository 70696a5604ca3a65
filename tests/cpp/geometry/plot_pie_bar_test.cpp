/*
 * Checks the items that build_plot_geometry and build_chart_geometry emit for pie, doughnut, bar
 * and column charts. Small fixtures hold series data and a PlotGroupView over it; a
 * testing::Recorder supplies the sink for a build, and the tests read the recorded paths,
 * rectangles, lines and texts back by type. Plots have round sizes, so radii, bands and anchors
 * can be worked out by hand. A test that edits a series after construction must rebuild
 * view.series before building: PieFixture::draw does so itself, while BarFixture leaves it to the
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "layout/geometry/chart_frame.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {
namespace {

constexpr double kPlotNaN = std::numeric_limits<double>::quiet_NaN();

struct XY {
  double x;
  double y;
};

// Accepts Move and Line only: std::get throws std::bad_variant_access for another alternative, so
// callers must stop short of the closing command.
XY end_point(const ChartPathCommand& command) {
  if (const auto* move = std::get_if<geometry_path::Move>(&command)) return {move->x, move->y};
  const auto& line = std::get<geometry_path::Line>(command);
  return {line.x, line.y};
}

// A pie over one series of `values` in a 100 x 100 free area at the origin.
struct PieFixture {
  std::vector<double> values;
  std::vector<ChartSeriesRecord> series = std::vector<ChartSeriesRecord>(1);
  std::vector<ChartPointRecord> points;
  // The view points at this member, so hole size and angle can change between draws without
  // touching the view. A copied fixture would still point at the group of its source.
  ChartPlotGroupRecord group;
  PlotGroupView view;

  PieFixture(std::vector<double> pie_values, std::string_view kind = "pie") : values(std::move(pie_values)) {
    series[0].values = values;
    view = testing::group_view(kind, series);
    view.group = &group;
  }

  std::vector<chart_item::Path> draw(FreeArea free = {0, 0, 100, 100}) {
    // Set again on each draw, so that edits to `points` or `series` made after construction reach
    // the geometry.
    series[0].points = points;
    view.series = testing::views_of(series);
    testing::Recorder recorder;
    build_plot_geometry(recorder.sink, view, {}, free);
    return recorder.emitter.of<chart_item::Path>();
  }
};

TEST(PiePlot, SlicesRunClockwiseFromTwelve) {
  // The values sum to 4, which gives two quarter turns and a half turn. The centre is (50, 50) and
  // the radius 45, so twelve o'clock is y = 50 - 45 = 5 and three o'clock is x = 95.
  PieFixture fixture({1, 1, 2});
  const auto slices = fixture.draw();
  ASSERT_EQ(slices.size(), 3u);
  const auto& first = slices[0].commands;
  EXPECT_NEAR(end_point(first[0]).x, 50, 1e-9);  // the centre
  EXPECT_NEAR(end_point(first[1]).x, 50, 1e-9);  // twelve o'clock
  EXPECT_NEAR(end_point(first[1]).y, 5, 1e-9);
  EXPECT_NEAR(end_point(first[first.size() - 2]).x, 95, 1e-9);  // three o'clock
  EXPECT_NEAR(end_point(first[first.size() - 2]).y, 50, 1e-9);
  // Centre, start point, 12 arc points and the close make 15 commands, which puts the last arc
  // point at size() - 2.
  EXPECT_EQ(first.size(), 12u + 3);  // a quarter turn is 12 segments
  EXPECT_EQ(slices[2].commands.size(), 24u + 3);
  EXPECT_EQ(slices[0].stroke, "#FFFFFF");
  // The bounds span the whole circle, 2 x 45, even for a quarter slice.
  EXPECT_DOUBLE_EQ(slices[0].bounds.width, 90);
}

TEST(PiePlot, OnlyPositiveValuesColouredByIndex) {
  PieFixture fixture({3, 0, -2, kPlotNaN, 5});
  const auto slices = fixture.draw();
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[0].fill, "#4472C4");
  // The value 5 sits at index 4 and takes that index's colour, although it is the second slice
  // drawn.
  EXPECT_EQ(slices[1].fill, "#5B9BD5");
}

TEST(PiePlot, RadiusHoleAngleAndExplosion) {
  PieFixture whole({7});
  // A full turn has 48 segments, so 48 + 3 = 51 commands. The ring has no centre point: 49 outer
  // points, 49 inner points and the close make 99.
  EXPECT_EQ(whole.draw()[0].commands.size(), 51u);
  PieFixture ring({7}, "doughnut");
  EXPECT_EQ(ring.draw()[0].commands.size(), 99u);
  // The radius is not one fixed share of the smaller side: 16 gives 8, exactly half; 21 gives 10,
  // just under half; 100 gives 45.
  for (const auto& [free, radius] : {std::pair{FreeArea{0, 0, 16, 100}, 8.0}, std::pair{FreeArea{0, 0, 21, 50}, 10.0},
                                     std::pair{FreeArea{0, 0, 100, 100}, 45.0}}) {
    EXPECT_DOUBLE_EQ(whole.draw(free)[0].bounds.width, 2 * radius);
  }
  // Hole sizes are percentages held to a range: 95 acts as 90 (inner radius 40.5) and 0 acts as 1
  // (inner radius 0.45).
  for (const auto& [hole, share] : {std::pair{95.0, 0.9}, std::pair{0.0, 0.01}}) {
    ring.group.hole_size = hole;
    const auto commands = ring.draw()[0].commands;
    const XY inner = end_point(commands[49]);  // the first point of the inner arc
    EXPECT_NEAR(std::hypot(inner.x - 50, inner.y - 50), 45 * share, 1e-9) << hole;
  }
  // Angles wrap instead of being clamped: -90 starts at nine o'clock, and 450 is 90 after one
  // turn, so it starts at three o'clock.
  for (const auto& [angle, x, y] : {std::tuple{-90.0, 5.0, 50.0}, std::tuple{450.0, 95.0, 50.0}}) {
    whole.group.first_slice_angle = angle;
    const XY start = end_point(whole.draw()[0].commands[1]);
    EXPECT_NEAR(start.x, x, 1e-9) << angle;
    EXPECT_NEAR(start.y, y, 1e-9) << angle;
  }
  PieFixture exploded({1, 1});
  // With two equal values the first slice runs from twelve to six o'clock. Its middle direction is
  // three o'clock, so the explosion moves it along x alone.
  exploded.points = {ChartPointRecord{.index = 0, .explosion = 1000}};
  const auto moved = exploded.draw();
  EXPECT_NEAR(moved[0].bounds.x + 45, 50 + 4 * 45, 1e-9);  // 1000 acts as 400: the slice moves 4 R right
}

TEST(PiePlot, LabelAnchorFactor) {
  // A single slice fills the turn, so its middle direction points straight down and the sine is 1.
  // The label is at y = 50 + 45 x factor: 77.9, 101.75 and 72.5.
  for (const auto& [position, factor] : {std::pair{"inBase", 0.62}, std::pair{"outEnd", 1.15}, std::pair{"ctr", 0.5}}) {
    PieFixture fixture({1});
    fixture.series[0].data_labels = ChartDataLabelsView{.position = position, .show_value = true};
    // The labels were set after the constructor made its views, so the views are rebuilt here.
    fixture.view.series = testing::views_of(fixture.series);
    testing::Recorder recorder;
    build_plot_geometry(recorder.sink, fixture.view, {}, {0, 0, 100, 100});
    EXPECT_EQ(recorder.emitter.kinds(), "PT");
    const auto label = recorder.emitter.of<chart_item::Text>()[0];
    EXPECT_NEAR(label.y, 50 + 45 * factor * std::sin(std::acos(-1) * 0.5), 1e-9) << position;
  }
}

// Categories A, B, C with one series of `values`.
struct BarFixture {
  std::vector<std::string> categories = {"A", "B", "C"};
  std::vector<double> values;
  std::vector<ChartSeriesRecord> series = std::vector<ChartSeriesRecord>(1);
  PlotGroupView view;

  BarFixture(std::string_view kind, std::vector<double> bar_values) : values(std::move(bar_values)) {
    series[0].categories = categories;
    series[0].values = values;
    view = testing::group_view(kind, series);
  }
};

// At 300 units wide and high, three categories get bands of 100.
const PlotRect kPlot{0, 0, 300, 300, 40};

TEST(BarPlot, HorizontalBarsListTheFirstCategoryAtTheBottom) {
  BarFixture fixture("bar", {1, 2, 3});
  testing::Recorder recorder;
  build_plot_geometry(recorder.sink, fixture.view, kPlot, {});
  const auto bars = recorder.emitter.of<chart_item::Rect>();
  ASSERT_EQ(bars.size(), 3u);
  // y grows downwards, so the larger y is the lower bar. A's label must then lie in the bottom
  // band, 200 to 300.
  EXPECT_GT(bars[0].y, bars[2].y);
  const auto texts = recorder.emitter.of<chart_item::Text>();
  const auto label_a = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "A"; });
  ASSERT_NE(label_a, texts.end());
  EXPECT_GT(label_a->y, 200);
  // x + max_width is the label's right edge; with s = 10 it is -(6 + 7) = -13.
  EXPECT_DOUBLE_EQ(label_a->x + label_a->max_width, -13);  // labels end 0.6 s + 7 left of the plot
}

TEST(BarPlot, ZeroValues) {
  const ChartDataLabelsView labels{.show_value = true};
  BarFixture column("column", {0, 0, 0});
  column.series[0].data_labels = labels;
  column.view.series = testing::views_of(column.series);
  testing::Recorder columns;
  build_plot_geometry(columns.sink, column.view, kPlot, {});
  const auto rects = columns.emitter.of<chart_item::Rect>();
  ASSERT_EQ(rects.size(), 3u);
  // A zero column still gets a rectangle one unit high, whereas zero horizontal bars below emit
  // none and keep just their labels.
  EXPECT_DOUBLE_EQ(rects[0].height, 1);

  BarFixture bar("bar", {0, 0, 0});
  bar.series[0].data_labels = labels;
  bar.view.series = testing::views_of(bar.series);
  testing::Recorder bars;
  build_plot_geometry(bars.sink, bar.view, kPlot, {});
  EXPECT_TRUE(bars.emitter.of<chart_item::Rect>().empty());
  const auto texts = bars.emitter.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 3 + 1);  // three labels and the axis tick
}

TEST(BarPlot, ThinBandsAndStacks) {
  const std::vector<double> many(1000, 1.0);
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = many;
  const PlotGroupView view = testing::group_view("column", series);
  testing::Recorder recorder;
  build_plot_geometry(recorder.sink, view, kPlot, {});
  const auto rects = recorder.emitter.of<chart_item::Rect>();
  ASSERT_EQ(rects.size(), 1000u);
  // The band is 300 / 1000 = 0.3, so the minimum width of 0.5 makes neighbouring bars overlap.
  EXPECT_DOUBLE_EQ(rects[0].width, 0.5);
  for (const auto& text : recorder.emitter.of<chart_item::Text>()) EXPECT_LT(text.x, 0);  // tick labels only

  const std::vector<double> up = {2};
  const std::vector<double> down = {-1};
  std::vector<ChartSeriesRecord> stacked(2);
  stacked[0].values = up;
  // Set on the first series alone, yet both series stack: the bars share one x.
  stacked[0].grouping = "stacked";
  stacked[1].values = down;
  const PlotGroupView stack_view = testing::group_view("column", stacked);
  testing::Recorder stack;
  build_plot_geometry(stack.sink, stack_view, kPlot, {});
  const auto bars = stack.emitter.of<chart_item::Rect>();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0].x, bars[1].x);
  // Positive and negative values stack away from zero separately, so the foot of the 2 meets the
  // top edge of the -1.
  EXPECT_NEAR(bars[0].y + bars[0].height, bars[1].y, 1e-9);  // one above the zero line, one below
}

TEST(BarPlot, LabelAnchorsAndLongNames) {
  BarFixture fixture("column", {2, 2, 2});
  fixture.series[0].data_labels = ChartDataLabelsView{.position = "inBase", .show_value = true};
  fixture.view.series = testing::views_of(fixture.series);
  testing::Recorder recorder;
  build_plot_geometry(recorder.sink, fixture.view, kPlot, {});
  const auto rects = recorder.emitter.of<chart_item::Rect>();
  const auto texts = recorder.emitter.of<chart_item::Text>();
  // An axis tick can also read "2", so the text alone would not identify a value label.
  const auto value_label = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "2" && t.centered; });
  ASSERT_NE(value_label, texts.end());
  EXPECT_NEAR(value_label->y, rects[0].y + rects[0].height - 3, 1e-9);

  const std::vector<std::string> long_name = {std::string(121, 'n')};
  const std::vector<double> one = {1};
  std::vector<ChartSeriesRecord> series(1);
  series[0].categories = long_name;
  series[0].values = one;
  const PlotGroupView bar = testing::group_view("bar", series);
  testing::Recorder bars;
  build_plot_geometry(bars.sink, bar, kPlot, {});
  const auto name = bars.emitter.of<chart_item::Text>().back();
  // Names are cut to 120 characters; the 121st is dropped.
  EXPECT_EQ(name.text, std::string(120, 'n'));
  EXPECT_DOUBLE_EQ(name.max_width, 605);
}

TEST(BarPlot, SilentBarsEndOnTheirAllowance) {
  const std::vector<std::string> blank(3000);
  const std::vector<double> zeros(3000, 0.0);
  std::vector<ChartSeriesRecord> series(4);
  series[3].categories = blank;
  series[3].values = zeros;
  const PlotGroupView view = testing::group_view("bar", series);
  testing::Recorder recorder;
  // Zero horizontal bars with blank names emit no items, so the item budget cannot stop a loop
  // over 3000 categories and four series. This separate allowance must run out while items remain.
  recorder.sink.silent_visits_left = 40;
  build_plot_geometry(recorder.sink, view, kPlot, {});
  EXPECT_EQ(recorder.sink.silent_visits_left, 0u);
  EXPECT_GT(recorder.sink.remaining_items, 0u);
}

TEST(BarPlot, StacksEqualTheLiteralRule) {
  const std::vector<double> a = {1, -2, kPlotNaN};
  const std::vector<double> b = {3, 0.7};
  const std::vector<double> c = {-0.3, 5, 2};
  // Lays NaN over the 0.7 at index 1. Together with the NaN in `a` and the short `b`, this covers
  // three forms of missing value.
  const std::vector<ChartPointRecord> points = {{.index = 1, .value = kPlotNaN}};
  for (std::string_view grouping : {"stacked", "percentStacked"}) {
    std::vector<ChartSeriesRecord> series(3);
    series[0].values = a;
    series[0].grouping = grouping;
    series[1].values = b;
    series[1].points = points;
    series[2].values = c;
    const PlotGroupView view = testing::group_view("column", series);
    testing::Recorder recorder;
    build_plot_geometry(recorder.sink, view, kPlot, {});
    const auto rects = recorder.emitter.of<chart_item::Rect>();
    // Missing values still yield a rectangle, which keeps the index 3 * i + j valid: categories
    // outside, series inside.
    ASSERT_EQ(rects.size(), 9u);
    const AxisScale& scale = value_axis_scale(view);
    for (std::uint64_t i = 0; i < 3; ++i) {
      const std::vector<StackEntry> entries = stack_category(view, i);
      for (std::size_t j = 0; j < 3; ++j) {
        const double y0 = kPlot.y + (1 - value_fraction(scale, entries[j].base)) * kPlot.h;
        const double y1 = kPlot.y + (1 - value_fraction(scale, entries[j].top)) * kPlot.h;
        // A negative entry has its top below its base on screen, hence the min. EXPECT_EQ asks for
        // bit-equal results, so the drawing code must add up in the same order as stack_category.
        EXPECT_EQ(rects[3 * i + j].y, std::min(y0, y1)) << grouping << " " << i << " " << j;
      }
    }
  }
}

TEST(ChartFrame, GroupLabelsShowOnEveryBar) {
  // The page builder stores the group's data labels merged under each series' own.
  const std::vector<double> first = {1, 2, 3};
  const std::vector<double> second = {4, 5, 6};
  std::vector<ChartSeriesRecord> series(2);
  series[0].values = first;
  series[1].values = second;
  std::vector<ChartPlotGroupRecord> groups(1);
  groups[0].chart_type = "column";
  groups[0].data_labels = ChartDataLabelsView{.show_value = true};
  for (ChartSeriesRecord& s : series) s.data_labels = merge_data_labels(groups[0].data_labels, s.data_labels);
  groups[0].series = series;
  ChartView chart;
  chart.chart_type = "column";
  chart.plot_groups = groups;
  testing::Recorder recorder;
  build_chart_geometry(chart, {0, 0, 500, 300}, recorder.sink);
  std::vector<std::string> centred;
  for (const auto& text : recorder.emitter.of<chart_item::Text>()) {
    // Keeps the bar labels: short, centred, size 10 and above the bottom 50 units of the 300 high
    // frame.
    if (text.centered && text.style.size == 10 && text.text.size() == 1 && text.y < 250) centred.push_back(text.text);
  }
  // The labels alternate between the series within each category, and both series show them
  // although just the group asked for labels.
  EXPECT_EQ(centred, (std::vector<std::string>{"1", "4", "2", "5", "3", "6"}));
}

TEST(ChartFrame, NaNWidthKeepsAPlotOfWidth24) {
  const std::vector<double> values = {1};
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = values;
  ChartView chart;
  chart.chart_type = "column";
  chart.series = series;
  chart.legend_overlay = false;
  chart.legend_visible = false;
  testing::Recorder recorder;
  // A NaN width must not spread into the coordinates; the plot falls back to a finite width.
  build_chart_geometry(chart, {0, 0, kPlotNaN, 200}, recorder.sink);
  const auto lines = recorder.emitter.of<chart_item::Line>();
  ASSERT_FALSE(lines.empty());
  const auto bottom = lines.back();  // the bottom axis line
  EXPECT_DOUBLE_EQ(bottom.x2 - bottom.x1, 24);
}

}  // namespace
}  // namespace qo::drawingml
