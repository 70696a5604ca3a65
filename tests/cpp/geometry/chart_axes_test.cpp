/*
 * Checks how value axes and category labels turn into an ordered list of chart items. Each case
 * builds a group view by hand, draws it into a recorder, then reads back the string of item
 * letters, the texts or the coordinates. Order matters as much as position, because the sink's
 * item budget cuts the list at its end. The cases share one plot rectangle, so expected positions
 * are offsets from its edges: left 100, top 50, right 300 and bottom 150.
 */
#include "layout/geometry/chart_axes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test_support.h"

namespace qo::drawingml {
namespace {

// One series with values 1 and 3 on an axis from 0 to 4 in steps of 2.
struct AxisFixture {
  std::vector<double> values = {1, 3};
  std::vector<ChartSeriesRecord> series = std::vector<ChartSeriesRecord>(1);
  ChartAxisRecord axis;
  PlotGroupView view;

  explicit AxisFixture(std::string_view kind) {
    series[0].values = values;
    axis.min = 0;
    axis.max = 4;
    axis.major_unit = 2;
    axis.major_gridlines = true;
    view = testing::group_view(kind, series);
    // The view keeps a pointer to this fixture's own axis, so a test can still change the axis
    // after construction and the draw sees it. A copied fixture would go on pointing at the axis
    // of the original.
    view.value_axis = &axis;
  }
};

const PlotRect kRect{100, 50, 200, 100, 40};

TEST(ValueAxis, TicksComeDescendingWithGridlineLabelAndMark) {
  AxisFixture fixture("column");
  fixture.axis.major_tick_mark = "out";
  testing::Recorder recorder;
  draw_value_axis(recorder.sink, fixture.view, kRect);
  // Each of the ticks 4, 2 and 0 gives a gridline, a label and a mark (LTL), and two axis lines
  // follow. Among the lines alone, a tick therefore takes two places, which puts the axis lines at
  // indexes 6 and 7.
  EXPECT_EQ(recorder.emitter.kinds(), "LTLLTLLTLLL");
  EXPECT_EQ(recorder.emitter.texts(), (std::vector<std::string>{"4", "2", "0"}));
  const auto lines = recorder.emitter.of<chart_item::Line>();
  EXPECT_EQ(lines[0].color, "#D9D9D9");
  EXPECT_DOUBLE_EQ(lines[0].y1, 50);  // 4 sits at the top
  EXPECT_DOUBLE_EQ(lines[0].width, 0.5);
  const auto labels = recorder.emitter.of<chart_item::Text>();
  // The label ends 13 px left of the plot edge. "4" is one character, 5 px wide at size 10, so its
  // left edge is 100 - 13 - 5 = 82.
  EXPECT_DOUBLE_EQ(labels[0].x, 100 - 13 - 5);
  EXPECT_DOUBLE_EQ(labels[0].y, 52.5);
  EXPECT_FALSE(labels[0].centered);
  // The axis lines close the list: left edge, then bottom edge.
  EXPECT_DOUBLE_EQ(lines[6].x1, 100);
  EXPECT_DOUBLE_EQ(lines[6].y2, 150);
  EXPECT_DOUBLE_EQ(lines[7].y1, 150);
  EXPECT_DOUBLE_EQ(lines[7].x2, 300);
}

TEST(ValueAxis, TickMarkKinds) {
  struct Case {
    std::string_view mark;
    double from;
    double to;
  };
  // A mark is 7 px long. "out" ends at the plot edge, "in" starts there, and "cross" puts 3.5 px
  // on either side of 100.
  for (const Case c : {Case{"out", 93, 100}, Case{"in", 100, 107}, Case{"cross", 96.5, 103.5}}) {
    AxisFixture fixture("column");
    fixture.axis.major_tick_mark = c.mark;
    testing::Recorder recorder;
    draw_value_axis(recorder.sink, fixture.view, kRect);
    const auto mark = recorder.emitter.of<chart_item::Line>()[1];
    EXPECT_DOUBLE_EQ(mark.x1, c.from) << c.mark;
    EXPECT_DOUBLE_EQ(mark.x2, c.to) << c.mark;
    EXPECT_EQ(mark.color, "#666666");
  }
}

TEST(ValueAxis, HorizontalLabelsAreCentredOnTheirTick) {
  AxisFixture fixture("bar");
  fixture.axis.max = 1000;
  fixture.axis.major_unit = 500;
  testing::Recorder recorder;
  draw_value_axis(recorder.sink, fixture.view, kRect);
  const auto label = recorder.emitter.of<chart_item::Text>().front();
  EXPECT_EQ(label.text, "1000");
  // A centred label stores the left edge of its box, not its middle: the 40 px box around the tick
  // at 300 starts at 280.
  EXPECT_DOUBLE_EQ(label.x, 300 - 20);
  EXPECT_DOUBLE_EQ(label.max_width, 40);
  EXPECT_TRUE(label.centered);
  EXPECT_DOUBLE_EQ(label.y, 150 + 13 + 7.5);
}

TEST(ValueAxis, HiddenPercentAndSecondary) {
  AxisFixture hidden("column");
  hidden.axis.hidden = true;
  hidden.axis.major_tick_mark = "out";
  testing::Recorder no_labels;
  draw_value_axis(no_labels.sink, hidden.view, kRect);
  // Hiding the axis takes away the labels and one of the two lines per tick, even though a mark is
  // set. One line for each of the three ticks and the two axis lines stay.
  EXPECT_EQ(no_labels.emitter.kinds(), "LLLLL");

  const std::vector<double> values = {1, 3};
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = values;
  series[0].grouping = "percentStacked";
  PlotGroupView percent = testing::group_view("column", series);
  testing::Recorder shares;
  draw_value_axis(shares.sink, percent, kRect);
  // This view is given no axis record, so the scale comes from the stacked shares alone and runs
  // one 20% step past the full 100%.
  EXPECT_EQ(shares.emitter.texts(),
            (std::vector<std::string>{"120%", "100%", "80%", "60%", "40%", "20%", "0%"}));

  AxisFixture secondary("column");
  secondary.view.secondary = true;
  secondary.view.value_axis_title = "Ignored";
  testing::Recorder right;
  draw_value_axis(right.sink, secondary.view, kRect);
  // A secondary axis closes with one line at the right edge instead of two, and its title adds no
  // text: the three T are the tick labels, which start 13 px right of the plot.
  EXPECT_EQ(right.emitter.kinds(), "LTLTLTL");
  EXPECT_DOUBLE_EQ(right.emitter.of<chart_item::Text>()[0].x, 300 + 13);
  EXPECT_DOUBLE_EQ(right.emitter.of<chart_item::Line>().back().x1, 300);
}

TEST(ValueAxis, BudgetCutsTheOrderExactly) {
  AxisFixture fixture("column");
  fixture.axis.major_tick_mark = "cross";
  fixture.view.value_axis_title = "Value";
  fixture.view.category_axis_title = "Category";
  testing::Recorder full;
  draw_value_axis(full.sink, fixture.view, kRect);
  EXPECT_EQ(full.emitter.texts().back(), "Category");
  testing::Recorder cut;
  // The budget must be set before drawing, as the sink counts it down with each item. Five items
  // have to equal the first five of the full run, so running out shortens the list without
  // reordering it.
  cut.sink.remaining_items = 5;
  draw_value_axis(cut.sink, fixture.view, kRect);
  ASSERT_EQ(cut.emitter.items.size(), 5u);
  EXPECT_EQ(cut.emitter.kinds(), full.emitter.kinds().substr(0, 5));
  EXPECT_EQ(cut.sink.remaining_items, 0u);
}

TEST(CategoryLabels, SlotsLinesAndOrder) {
  const std::vector<std::string> names = {"A", "Two\n\nlines"};
  std::vector<ChartSeriesRecord> series(1);
  series[0].categories = names;
  const PlotGroupView column = testing::group_view("column", series);
  testing::Recorder recorder;
  draw_category_labels(recorder.sink, column, kRect, 3);
  // Three slots are asked for but only two names exist, so the last slot falls back to its
  // one-based number, "3".
  EXPECT_EQ(recorder.emitter.texts(), (std::vector<std::string>{"A", "Two", "lines", "3"}));
  const auto texts = recorder.emitter.of<chart_item::Text>();
  EXPECT_DOUBLE_EQ(texts[0].max_width, 200.0 / 3);
  EXPECT_DOUBLE_EQ(texts[2].y - texts[1].y, 24);  // an empty line keeps its place
  EXPECT_TRUE(texts[0].centered);

  const PlotGroupView bar = testing::group_view("bar", series);
  testing::Recorder flipped;
  draw_category_labels(flipped.sink, bar, kRect, 20);
  const auto bar_texts = flipped.emitter.of<chart_item::Text>();
  EXPECT_DOUBLE_EQ(bar_texts[0].max_width, 32);  // 10 px slots are raised to 32
  EXPECT_GT(bar_texts[0].x, bar_texts.back().x);  // the first category sits last
}

}  // namespace
}  // namespace qo::drawingml
