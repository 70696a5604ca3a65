/*
 * Checks the whole chart build: the clamped box, background, title, plot group views and legend,
 * and then the space an axis reserves around the plot. Most cases fill a ChartView, run
 * build_chart_geometry into a recorder and compare the items in drawing order. The series in these
 * charts carry no values, so the texts and rectangles found come from the title and the legend
 * rather than from plotted data. The reserve cases call their function directly and compare sums
 * of margins, label widths and title space.
 */
#include "layout/geometry/chart_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "layout/geometry/axis_reserve.h"

namespace qo::drawingml {
namespace {

constexpr double kFrameNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ChartFrame, BackgroundAndTitle) {
  struct Case {
    ChartBox box;
    std::vector<std::string> texts;
    std::size_t rects;  // background only: the legend has no entries
    double title_size;
  };
  // A low box shrinks the title: at height 40 the size falls from 13 to 1 but the text is still
  // drawn. A width that is NaN or zero draws nothing, not even the background.
  const Case cases[] = {
      {{0, 0, 300, 100}, {"Sales"}, 1, 13},
      {{0, 0, 300, 40}, {"Sales"}, 1, 1},
      {{0, 0, kFrameNaN, 100}, {}, 0, 0},
      {{0, 0, 0, 100}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    ChartView chart;
    chart.chart_type = "column";
    chart.title = "Sales";
    testing::Recorder recorder;
    build_chart_geometry(chart, c.box, recorder.sink);
    EXPECT_EQ(recorder.emitter.texts(), c.texts);
    EXPECT_EQ(recorder.emitter.of<chart_item::Rect>().size(), c.rects);
    if (!c.texts.empty()) {
      const chart_item::Text title = recorder.emitter.of<chart_item::Text>().front();
      EXPECT_DOUBLE_EQ(title.style.size, c.title_size);
      EXPECT_EQ(title.style.weight, 600);
      EXPECT_TRUE(title.centered);
      // The title sits 9.5 px inside the box on both sides, which leaves 300 - 2 * 9.5 = 281. Its
      // baseline is 0.95 of the font size below the top margin, so size 13 gives 9.5 + 12.35 =
      // 21.85.
      EXPECT_DOUBLE_EQ(title.x, 9.5);
      EXPECT_DOUBLE_EQ(title.y, 9.5 + 0.95 * c.title_size);
      EXPECT_DOUBLE_EQ(title.max_width, 281);
    }
  }
}

TEST(ChartFrame, HugeBoxValuesAreClamped) {
  ChartView chart;
  testing::Recorder recorder;
  build_chart_geometry(chart, {5e12, -kFrameNaN, 100, 100}, recorder.sink);
  const auto rects = recorder.emitter.of<chart_item::Rect>();
  ASSERT_FALSE(rects.empty());
  // A finite coordinate is limited to 1e9, while NaN becomes 0 whatever its sign, so neither
  // reaches the emitted items.
  EXPECT_DOUBLE_EQ(rects[0].x, 1e9);
  EXPECT_DOUBLE_EQ(rects[0].y, 0);
}

TEST(ChartFrame, AtMostSixtyFourPlotGroups) {
  std::vector<ChartPlotGroupRecord> groups(65);
  ChartView chart;
  chart.plot_groups = groups;
  // The 65th group is dropped and the first 64 still give views.
  EXPECT_EQ(make_plot_group_views(chart).size(), 64u);
}

TEST(ChartFrame, OwnSeriesGroupTakesTheFirstAxisThatIsNotAValueAxis) {
  std::vector<ChartAxisRecord> axes(2);
  axes[0].kind = ChartAxisKind::value;
  axes[1].kind = ChartAxisKind::date;
  axes[1].title = "When";
  ChartView chart;
  chart.chart_type = "line";
  chart.axis_list = axes;
  chart.value_range = ChartValueRange{0, 10};
  const std::vector<PlotGroupView> views = make_plot_group_views(chart);
  // Without plot groups the chart's own series form a single view whose kind is the chart type.
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].kind, "line");
  // The view points into the axes vector, so the axes have to outlive it.
  EXPECT_EQ(views[0].category_axis, &axes[1]);
  EXPECT_EQ(views[0].category_axis_title, "When");
  EXPECT_TRUE(views[0].value_range.has_value());
}

TEST(ChartFrame, LegendEntriesAndOrder) {
  std::vector<ChartSeriesRecord> series(3);
  series[0].name = "A";
  series[1].name = "B";
  series[2].name = "C";
  std::vector<ChartPlotGroupRecord> groups(1);
  groups[0].series = series;
  ChartView chart;
  chart.chart_type = "column";
  chart.plot_groups = groups;
  testing::Recorder clustered;
  build_chart_geometry(chart, {0, 0, 400, 300}, clustered.sink);
  EXPECT_EQ(clustered.emitter.texts(), (std::vector<std::string>{"A", "B", "C"}));
  // Background, then one marker and one text per entry.
  EXPECT_EQ(clustered.emitter.kinds(), "RRTRTRT");

  // The chart is not assigned again, yet the next build sees this change: plot_groups refers to
  // the groups vector instead of copying it. Stacked series are listed in reverse, C before A.
  groups[0].grouping = "stacked";
  testing::Recorder stacked;
  build_chart_geometry(chart, {0, 0, 400, 300}, stacked.sink);
  EXPECT_EQ(stacked.emitter.texts(), (std::vector<std::string>{"C", "B", "A"}));

  chart.legend_overlay = false;
  chart.legend_visible = false;
  testing::Recorder hidden;
  build_chart_geometry(chart, {0, 0, 400, 300}, hidden.sink);
  EXPECT_TRUE(hidden.emitter.texts().empty());

  chart.legend_visible = true;
  // The grouping is still stacked here, so the checks below look only at placement and not at
  // which name leads.
  chart.legend_position = "bottom";
  testing::Recorder bottom;
  build_chart_geometry(chart, {0, 0, 400, 300}, bottom.sink);
  const auto texts = bottom.emitter.of<chart_item::Text>();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_DOUBLE_EQ(texts[0].y, texts[2].y);  // one row
  EXPECT_LT(texts[0].x, texts[1].x);
}

TEST(ChartFrame, ExhaustedBudgetDropsTheLegend) {
  std::vector<ChartSeriesRecord> series(1);
  series[0].name = "A";
  ChartView chart;
  chart.series = series;
  testing::Recorder recorder;
  // The background uses up the single item, which leaves nothing for the legend marker or its
  // text.
  recorder.sink.remaining_items = 1;
  build_chart_geometry(chart, {0, 0, 400, 300}, recorder.sink);
  EXPECT_EQ(recorder.emitter.kinds(), "R");
}

TEST(AxisReserve, MeasuresValueAndCategoryLabels) {
  const std::vector<double> values = {10, 120};
  const std::vector<std::string> categories = {"One", "Two\nwords"};
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = values;
  series[0].categories = categories;
  PlotGroupView view = testing::group_view("column", series);
  ChartAxisRecord axis;
  axis.min = 0;
  axis.max = 120;
  axis.major_unit = 20;
  view.value_axis = &axis;
  AxisReserves reserves = reserve_axis_space(&view, 400);
  // This matches 9.5 + 15 + 13, where 15 is the width of the three characters of "120" at size 10.
  // The bar case below has the same form, with 25 for the five characters of "words".
  EXPECT_DOUBLE_EQ(reserves.left, 37.5);
  EXPECT_DOUBLE_EQ(reserves.top, 4.6);
  EXPECT_DOUBLE_EQ(reserves.bottom, 44.5);
  EXPECT_DOUBLE_EQ(reserves.right, 4.6);

  axis.hidden = true;
  // The view caches its value scale. After a change to the axis the cache has to be cleared, or
  // the next call could still work from the old scale.
  view.value_scale_cache.reset();
  reserves = reserve_axis_space(&view, 400);
  // A hidden axis needs no label room, so the left side falls to 14.1, the same amount that a
  // missing view gets at the end of this test.
  EXPECT_DOUBLE_EQ(reserves.left, 14.1);
  EXPECT_DOUBLE_EQ(reserves.top, 4.6);

  PlotGroupView bar = testing::group_view("bar", series);
  bar.category_axis_title = "Region";
  // The untitled view is built in its own scope from the same series, so the difference of 14 px
  // below can come only from the title.
  const AxisReserves plain = [&] {
    PlotGroupView untitled = testing::group_view("bar", series);
    return reserve_axis_space(&untitled, 400);
  }();
  EXPECT_DOUBLE_EQ(reserve_axis_space(&bar, 400).left - plain.left, 14);
  EXPECT_DOUBLE_EQ(plain.left, 9.5 + 25 + 6 + 7);  // "words" is the widest span
  EXPECT_EQ(reserve_axis_space(nullptr, 400).left, 14.1);
}

}  // namespace
}  // namespace qo::drawingml
