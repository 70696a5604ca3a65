/*
 * Checks the arithmetic behind chart axes and bars on series small enough to work out by hand.
 * Series records are wrapped in a plot group view; the scale computed from it gives the range and
 * step behind the ticks and fractions, while bar slots and stacked entries come from the view
 * directly. The view refers to an axis or group record by pointer, so that record must outlive it,
 * and changing it changes later results.
 */
#include "layout/geometry/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart_test_support.h"
#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {
namespace {

constexpr double kScaleNaN = std::numeric_limits<double>::quiet_NaN();

struct ScaleCase {
  std::vector<double> values;
  std::optional<std::string_view> grouping;
  double min;
  double max;
  double step;
};

// The range is stretched to include 0, widened by 5% at an end that is not 0, then rounded outward
// to whole steps: 3 to 12 becomes 0 to 12.6, then 0 to 14 by 2. No data gives 0 to 1 before the
// margin, and a NaN is passed over.
TEST(ValueAxisScale, DataRangeMarginAndStep) {
  const ScaleCase cases[] = {
      {{3, 7, 12}, std::nullopt, 0, 14, 2},
      {{}, std::nullopt, 0, 1.2, 0.2},
      {{-5, -2}, std::nullopt, -6, 0, 1},
      {{0.5, 0.25}, "percentStacked", 0, 1.2, 0.2},
      {{2, -1}, "stacked", -2, 3, 1},
      {{kScaleNaN, 4}, std::nullopt, 0, 5, 1},
  };
  for (const ScaleCase& c : cases) {
    std::vector<ChartSeriesRecord> series(1);
    series[0].values = c.values;
    series[0].grouping = c.grouping;
    const AxisScale scale = compute_value_axis_scale(testing::group_view("column", series));
    EXPECT_NEAR(scale.min, c.min, 1e-9) << c.values.size();
    EXPECT_NEAR(scale.max, c.max, 1e-9) << c.values.size();
    EXPECT_NEAR(scale.major_step, c.step, 1e-9) << c.values.size();
  }
}

TEST(ValueAxisScale, StackedSumsAcrossSeries) {
  // Positive and negative values are summed apart, so the first category gives 2 and -1, not 1,
  // and the second gives 7.
  const std::vector<double> a = {2, 3};
  const std::vector<double> b = {-1, 4};
  std::vector<ChartSeriesRecord> series(2);
  series[0].values = a;
  series[0].grouping = "stacked";
  series[1].values = b;
  const AxisScale scale = compute_value_axis_scale(testing::group_view("column", series));
  // Sums 7 and -1: margins 0.4 on both sides, a major unit of 1.
  EXPECT_DOUBLE_EQ(scale.min, -2);
  EXPECT_DOUBLE_EQ(scale.max, 8);
  EXPECT_FALSE(scale.percent);
}

TEST(ValueAxisScale, AxisOverridesAndLogarithm) {
  const std::vector<double> values = {1, 1000};
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = values;
  PlotGroupView view = testing::group_view("line", series);
  ChartAxisRecord axis;
  // The set minimum of 1 replaces the usual 0, which has no logarithm.
  axis.min = 1;
  axis.logarithmic_base = 10;
  view.value_axis = &axis;
  AxisScale scale = compute_value_axis_scale(view);
  EXPECT_TRUE(scale.logarithmic);
  EXPECT_EQ(axis_tick_values(scale, false, 0), (std::vector<double>{1, 10, 100, 1000}));

  axis = {};
  axis.max = kScaleNaN;
  axis.min = 1000;
  scale = compute_value_axis_scale(view);
  EXPECT_DOUBLE_EQ(scale.min, 1000);
  EXPECT_NEAR(scale.max, 1001.2, 1e-9);  // max = min + 1, then margin 0.05 and rounding to 0.2
  axis = {};
  axis.logarithmic_base = 10;  // the data minimum 0 keeps the axis linear
  EXPECT_FALSE(compute_value_axis_scale(view).logarithmic);
}

TEST(AxisTicks, PowersLinearStepsOrQuarters) {
  // No power of ten lies between 2 and 9, so the ticks fall back to steps of 1.
  AxisScale log_scale{.logarithmic = true, .log_base = 10, .min = 2, .max = 9, .major_step = 1};
  EXPECT_EQ(axis_tick_values(log_scale, false, 0), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9}));
  const AxisScale linear{.min = 0, .max = 4, .major_step = 2};
  EXPECT_EQ(axis_tick_values(linear, false, 0), (std::vector<double>{0, 2, 4}));
  EXPECT_EQ(axis_tick_values(linear, true, 1), (std::vector<double>{0, 1, 2, 3, 4}));
  // 64 or more intervals, or less than one, give the five quarter ticks.
  EXPECT_EQ(axis_tick_values(linear, true, 0.01), (std::vector<double>{0, 1, 2, 3, 4}));
  // 4 / 0.01 is 400 intervals and 4 / 8 only half of one; a quarter of the range is 1.
  EXPECT_EQ(axis_tick_values(linear, true, 8), (std::vector<double>{0, 1, 2, 3, 4}));
}

TEST(ValueFraction, ClampsAndReverses) {
  AxisScale scale{.min = 0, .max = 10};
  EXPECT_DOUBLE_EQ(value_fraction(scale, 5), 0.5);
  EXPECT_DOUBLE_EQ(value_fraction(scale, 50), 1);
  EXPECT_DOUBLE_EQ(value_fraction(scale, kScaleNaN), 0);
  // The fraction is clamped first and then turned into 1 minus itself, so NaN moves from 0 to 1
  // and 50 from 1 to 0.
  scale.reversed = true;
  EXPECT_DOUBLE_EQ(value_fraction(scale, kScaleNaN), 1);
  EXPECT_DOUBLE_EQ(value_fraction(scale, 50), 0);
  const AxisScale log_scale{.logarithmic = true, .log_base = 10, .min = 1, .max = 100};
  EXPECT_DOUBLE_EQ(value_fraction(log_scale, 10), 0.5);
  EXPECT_DOUBLE_EQ(value_fraction(log_scale, kScaleNaN), 0);
  EXPECT_DOUBLE_EQ(value_fraction(log_scale, -5), 0);
}

TEST(XAxisScale, RangeWithoutZero) {
  struct Case {
    std::vector<double> xs;
    double min;
    double max;
  };
  // Unlike the value axis, this one has no margin: 40 stays the maximum. Equal values at -3 are
  // widened by 1 to -2, without reaching up to 0.
  const Case cases[] = {{{5, 5}, 0, 1}, {{-3, -3}, -3, -2}, {{}, 0, 1}, {{2, 40}, 0, 40}};
  for (const Case& c : cases) {
    const std::vector<double> ys(c.xs.size(), 1.0);
    std::vector<ChartSeriesRecord> series(1);
    series[0].x_values = c.xs;
    series[0].values = ys;
    const AxisScale scale = x_axis_scale(testing::group_view("scatter", series), 400);
    EXPECT_NEAR(scale.min, c.min, 1e-9);
    EXPECT_NEAR(scale.max, c.max, 1e-9);
  }
}

TEST(BarSlotMetrics, BandsBarsAndOffsets) {
  std::vector<ChartSeriesRecord> two(2);
  BarSlotMetrics m = bar_slot_metrics(testing::group_view("column", two), 3, 300);
  EXPECT_NEAR(m.band_width, 100, 1e-9);
  // Two bars and a gap of 1.5 bar widths fill each band of 100, hence 3.5; half of the gap lies
  // ahead of the cluster.
  EXPECT_NEAR(m.bar_width, 100 / 3.5, 1e-9);
  EXPECT_NEAR(m.cluster_offset, 0.5 * (100 - 200 / 3.5), 1e-9);
  EXPECT_NEAR(m.series_step, 100 / 3.5, 1e-9);

  std::vector<ChartSeriesRecord> three(3);
  ChartPlotGroupRecord group;
  group.grouping = "stacked";
  group.gap_width = 500;
  group.overlap = 100;
  PlotGroupView stacked = testing::group_view("column", three);
  stacked.group = &group;
  m = bar_slot_metrics(stacked, 2, 300);
  // Stacked series share one bar: one width plus a gap of five fills 150, giving 25.
  EXPECT_NEAR(m.bar_width, 150.0 / 6, 1e-9);

  std::vector<ChartSeriesRecord> one(1);
  ChartPlotGroupRecord no_gap;
  no_gap.gap_width = 0;
  PlotGroupView single = testing::group_view("column", one);
  single.group = &no_gap;
  EXPECT_NEAR(bar_slot_metrics(single, 4, 100).bar_width, 25, 1e-9);
  // The band is only 0.01 wide here, so the bar width stops at its lower limit of 0.5.
  EXPECT_DOUBLE_EQ(bar_slot_metrics(testing::group_view("column", one), 10000, 100).bar_width, 0.5);
}

TEST(StackCategory, ClusteredStackedAndPercent) {
  const std::vector<double> a = {1};
  const std::vector<double> b = {-1};
  const std::vector<double> c = {2};
  std::vector<ChartSeriesRecord> series(3);
  series[0].values = a;
  series[1].values = b;
  series[2].values = c;
  series[0].grouping = "percentStacked";
  std::vector<StackEntry> entries = stack_category(testing::group_view("column", series), 0);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_DOUBLE_EQ(entries[0].base, 0);
  // Shares are taken of the absolute sum 1 + 1 + 2 = 4. The third entry starts at 0.25, on top of
  // the first, as the negative one builds its own stack from 0.
  EXPECT_DOUBLE_EQ(entries[0].top, 0.25);
  EXPECT_DOUBLE_EQ(entries[1].base, 0);
  EXPECT_DOUBLE_EQ(entries[1].top, -0.25);
  EXPECT_DOUBLE_EQ(entries[2].base, 0.25);
  EXPECT_DOUBLE_EQ(entries[2].top, 0.75);

  series[0].grouping = "stacked";
  const std::vector<double> zero = {0};
  series[1].values = zero;
  entries = stack_category(testing::group_view("column", series), 0);
  EXPECT_DOUBLE_EQ(entries[1].base, 1);  // a zero starts an empty entry on the positive side
  EXPECT_DOUBLE_EQ(entries[1].top, 1);
  EXPECT_DOUBLE_EQ(entries[2].base, 1);
  EXPECT_DOUBLE_EQ(entries[2].top, 3);
}

}  // namespace
}  // namespace qo::drawingml
