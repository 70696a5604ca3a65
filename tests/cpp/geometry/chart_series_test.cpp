/*
 * Checks how the points of a series are collected and then looked up for values, colours, markers
 * and category names. collect_series_points runs first and builds the sorted index that the
 * lookups search. Each lookup falls back in steps: from the point to the series, and for colours
 * on to the palette. The views refer to the records they were built from, so each test keeps its
 * vectors alive until its last check.
 */
#include "layout/geometry/chart_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_test_support.h"

namespace qo::drawingml {
namespace {

TEST(SeriesPoints, LookupPrefersTheFirstUnindexedPoint) {
  std::vector<ChartSeriesRecord> series(1);
  const std::vector<ChartPointRecord> points = {
      {.index = 3, .value = 30}, {.index = 1, .value = 10}, {.index = 3, .value = 99}, {.value = 5}};
  series[0].points = points;
  const SeriesView view = testing::views_of(series)[0];
  // Pairs hold category index and position in the list, sorted by index. Index 3 occurs at
  // positions 0 and 2, and the earlier one wins, so its value is 30 and not 99.
  EXPECT_EQ(view.pairs, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{1, 1}, {3, 0}}));
  EXPECT_EQ(find_point(view, 3), 0u);
  EXPECT_EQ(find_point(view, 1), 1u);
  EXPECT_EQ(find_point(view, 7), 3u);  // the unindexed point serves every other category
  EXPECT_EQ(series_value_at(view, 7), 5);

  // The budget is counted down by the call and is used up after the first two points. The
  // unindexed point at position 3 is therefore never seen, and category 7 finds nothing.
  std::uint64_t budget = 2;
  const SeriesView capped = collect_series_points(series[0], budget);
  EXPECT_EQ(budget, 0u);
  EXPECT_FALSE(capped.has_unindexed);
  EXPECT_EQ(find_point(capped, 7), std::nullopt);
}

TEST(SeriesPoints, ValuesColoursAndMarkers) {
  const std::vector<double> values = {1, 2, 3};
  std::vector<ChartSeriesRecord> series(1);
  series[0].values = values;
  series[0].color = "123456";
  const std::vector<ChartPointRecord> points = {
      {.index = 0, .value = std::nan(""), .color = "ABCDEF", .marker = ChartMarkerRecord{kMarkerAuto, 1}},
      {.index = 1, .color = "", .marker = ChartMarkerRecord{kMarkerNone, 100}}};
  series[0].points = points;
  const SeriesView view = testing::views_of(series)[0];
  EXPECT_EQ(series_value_at(view, 0), std::nullopt);  // a NaN point value hides the values entry
  // Point 1 has no value of its own, so the series entry shows through. That differs from NaN,
  // which counts as a value that is missing.
  EXPECT_EQ(series_value_at(view, 1), 2);
  EXPECT_EQ(series_value_at(view, 9), std::nullopt);
  EXPECT_EQ(point_fill_colour(view, 0, 0), "#ABCDEF");
  EXPECT_EQ(point_fill_colour(view, 1, 0), "#123456");
  // Sizes are limited to 2 to 72 points and then turned into pixels by 4/3. Size 1 is raised to 2
  // and gives 8/3, size 100 is lowered to 72 and gives 96, and an unset size is 7 points, 28/3.
  EXPECT_NEAR(marker_size_px(view, 0), 8.0 / 3, 1e-12);
  EXPECT_NEAR(marker_size_px(view, 1), 96, 1e-12);
  EXPECT_NEAR(marker_size_px(view, 2), 28.0 / 3, 1e-12);
  // The last argument is the series number. An automatic or unset symbol is picked from it, while
  // an explicit none gives no marker.
  EXPECT_EQ(marker_symbol_code(view, 0, 9), kMarkerSquare);
  EXPECT_EQ(marker_symbol_code(view, 1, 9), kMarkerAbsent);
  EXPECT_EQ(marker_symbol_code(view, 2, 0), kMarkerDiamond);
  // The palette repeats: series 9 takes the same colour as series 1.
  EXPECT_EQ(series_colour_or_palette(std::nullopt, 9), "#ED7D31");
}

TEST(SeriesPoints, ColoursThatCannotBeReadTakeTheColourBeneath) {
  // Point 0 reads its own colour, point 1 falls to the series, a series falls to the palette.
  const std::vector<double> values = {1, 2};
  const std::vector<ChartPointRecord> points = {{.index = 0, .color = "red"}, {.index = 1, .color = "auto"}};
  std::vector<ChartSeriesRecord> series(2);
  for (ChartSeriesRecord& s : series) {
    s.values = values;
    s.points = points;
  }
  series[0].color = "00B050";
  series[1].color = "auto";
  const std::vector<SeriesView> views = testing::views_of(series);
  EXPECT_EQ(point_fill_colour(views[0], 0, 2), "#ff0000");
  EXPECT_EQ(point_fill_colour(views[0], 1, 2), "#00B050");
  EXPECT_EQ(point_fill_colour(views[1], 1, 2), "#A5A5A5");
  // Bare hex digits gain a #, a known name becomes its hex value and rgb() is kept as written.
  // Words that name no fixed colour, such as accent1, count as no colour.
  const std::pair<std::optional<std::string_view>, std::string_view> cases[] = {
      {"#FF0000", "#FF0000"}, {"FF0000", "#FF0000"}, {"rgb(1,2,3)", "rgb(1,2,3)"}, {"darkBlue", "#000080"},
      {"auto", "#ED7D31"},    {"accent1", "#ED7D31"}, {"", "#ED7D31"},            {std::nullopt, "#ED7D31"},
  };
  for (const auto& [colour, expected] : cases) EXPECT_EQ(series_colour_or_palette(colour, 1), expected) << colour.value_or("(none)");
}

TEST(SeriesPoints, CategoryNames) {
  const std::vector<std::string> short_list = {"a", "b"};
  const std::vector<std::string> long_list = {"A", "B", "C", "", "E"};
  std::vector<ChartSeriesRecord> series(3);
  series[1].categories = short_list;
  series[2].categories = long_list;
  const std::vector<SeriesView> views = testing::views_of(series);
  // The index must give the same text as the plain search. The loop also covers two categories
  // past the longest list.
  const CategoryLabelIndex index(views);
  for (std::uint64_t i = 0; i < 7; ++i) {
    EXPECT_EQ(index.text(i), category_label_text(views, i)) << i;
  }
  // Category 2 lies past the end of short_list, so the next series supplies the name. An empty
  // name still counts as found and stays empty, and only a category that no list reaches gets its
  // one-based number.
  EXPECT_EQ(category_label_text(views, 2), "C");
  EXPECT_EQ(category_label_text(views, 3), "");
  EXPECT_EQ(category_label_text(views, 6), "7");
  EXPECT_EQ(category_count(views), 5u);
}

TEST(SeriesPoints, RegularPolygon) {
  const std::vector<ChartPathCommand> square = regular_polygon_path(0, 0, 1, 4, 0);
  // One move, three lines and a close. The path starts at angle 0, the point (1, 0), and goes on
  // to (0, 1). With zero sides a single command remains.
  ASSERT_EQ(square.size(), 5u);
  EXPECT_EQ(std::get<geometry_path::Move>(square[0]).x, 1);
  EXPECT_NEAR(std::get<geometry_path::Line>(square[1]).y, 1, 1e-12);
  EXPECT_TRUE(std::holds_alternative<geometry_path::Close>(square[4]));
  EXPECT_EQ(regular_polygon_path(0, 0, 1, 0, 0).size(), 1u);
}

}  // namespace
}  // namespace qo::drawingml
