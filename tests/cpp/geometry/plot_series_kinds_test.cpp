/*
 * Checks what build_plot_geometry emits for line, area, surface, radar, scatter, bubble and stock
 * groups, along with marker shapes, item order and the choice of drawing by kind. SeriesFixture
 * owns the values, axes and group that its view refers to; a test edits them and calls draw, which
 * refreshes the view, builds into a new recorder and returns the recorded emitter. Results are
 * compared as coordinates or as a kinds() string with one letter per item: L line, T text, R
 * rectangle, P path. Axes take part only once a test points the view at them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "layout/geometry/chart_markers.h"
#include "layout/geometry/plot_geometry.h"

namespace qo::drawingml {
namespace {

constexpr double kKindsNaN = std::numeric_limits<double>::quiet_NaN();

// Series of the given values in order, the view of kind `kind` over them.
struct SeriesFixture {
  // Must stay declared before `series`: members are initialised in declaration order, and the
  // constructor sizes `series` from `values` after the argument has been moved into it.
  std::vector<std::vector<double>> values;
  std::vector<ChartSeriesRecord> series;
  ChartPlotGroupRecord group;
  // Has no effect until a test sets view.value_axis to it; the same goes for category_axis.
  ChartAxisRecord value_axis;
  ChartAxisRecord category_axis{.kind = ChartAxisKind::category};
  PlotGroupView view;

  SeriesFixture(std::string_view kind, std::vector<std::vector<double>> series_values)
      : values(std::move(series_values)), series(values.size()) {
    for (std::size_t s = 0; s < values.size(); ++s) series[s].values = values[s];
    view = testing::group_view(kind, series);
    // Points into this object, so a fixture must not be copied or moved and then used through the
    // old pointer.
    view.group = &group;
  }

  void refresh() {
    view.series = testing::views_of(series);
    // Without the reset a scale computed by an earlier draw could outlive a change to the values
    // or the axis limits.
    view.value_scale_cache.reset();
  }

  testing::RecordingEmitter draw(const PlotRect& rect, const FreeArea& free = {}, std::uint64_t budget = kChartItemBudget) {
    refresh();
    testing::Recorder recorder;
    // The budget has to be in place before the build, as the sink counts down from it while
    // drawing.
    recorder.sink.remaining_items = budget;
    build_plot_geometry(recorder.sink, view, rect, free);
    return recorder.emitter;
  }
};

const PlotRect kWide{0, 0, 300, 100, 40};

// Separates a series' segments from axis lines and gridlines, which share the Line type; the order
// of emission is kept.
std::vector<chart_item::Line> lines_in(const testing::RecordingEmitter& emitter, std::string_view colour) {
  std::vector<chart_item::Line> found;
  for (const auto& line : emitter.of<chart_item::Line>()) {
    if (line.color == colour) found.push_back(line);
  }
  return found;
}

TEST(LinePlot, CategoryPositionsAndMarkers) {
  SeriesFixture fixture("line", {{1, 2, 3}});
  fixture.group.marker = false;
  auto segments = lines_in(fixture.draw(kWide), "#4472C4");
  ASSERT_EQ(segments.size(), 2u);
  // Three bands of 100 put the points at their centres, 50, 150 and 250. With "midCat" below, the
  // points run from edge to edge instead: 0, 150 and 300.
  EXPECT_DOUBLE_EQ(segments[0].x1, 50);
  EXPECT_DOUBLE_EQ(segments[0].x2, 150);
  EXPECT_DOUBLE_EQ(segments[1].x2, 250);

  fixture.value_axis.cross_between = "midCat";
  fixture.view.value_axis = &fixture.value_axis;
  segments = lines_in(fixture.draw(kWide), "#4472C4");
  EXPECT_DOUBLE_EQ(segments[0].x1, 0);
  EXPECT_DOUBLE_EQ(segments[1].x2, 300);

  // Dropping the value axis returns to band centres, so the reversed first point is expected at
  // 250 and not at 300.
  fixture.view.value_axis = nullptr;
  fixture.category_axis.reversed = true;
  fixture.view.category_axis = &fixture.category_axis;
  segments = lines_in(fixture.draw(kWide), "#4472C4");
  EXPECT_DOUBLE_EQ(segments[0].x1, 250);

  fixture.view.category_axis = nullptr;
  fixture.series[0].data_labels = ChartDataLabelsView{.show_value = true};
  const auto labels = fixture.draw(kWide).of<chart_item::Text>();
  EXPECT_EQ(labels.back().text, "3");
  // The last point is at x = 250, which leaves an offset of 3.
  EXPECT_DOUBLE_EQ(labels.back().x, 253);  // 0.5 x 0 + 3 right of the point
}

TEST(LinePlot, BudgetEndsAfterAMarker) {
  SeriesFixture fixture("line", {{1, 2}});
  fixture.series[0].data_labels = ChartDataLabelsView{.show_value = true};
  const testing::RecordingEmitter full = fixture.draw(kWide);
  const std::string kinds = full.kinds();
  const std::size_t first_marker = kinds.find('P');
  ASSERT_NE(first_marker, std::string::npos);
  // A position in kinds() equals an item index, so this budget pays for everything up to and
  // including the first marker but not for its label. The result must be an exact prefix of the
  // full drawing.
  const testing::RecordingEmitter cut = fixture.draw(kWide, {}, first_marker + 1);
  EXPECT_EQ(cut.kinds(), kinds.substr(0, first_marker + 1));
}

TEST(Markers, ShapesAndSizes) {
  testing::Recorder recorder;
  draw_marker(recorder.sink, kMarkerStar, 0, 0, 10, "#000000");
  draw_marker(recorder.sink, kMarkerDash, 20, 20, 8, "#000000");
  // Size 0 and the absent marker emit nothing, which is why four calls leave two items.
  draw_marker(recorder.sink, kMarkerSquare, 0, 0, 0, "#000000");
  draw_marker(recorder.sink, kMarkerAbsent, 0, 0, 10, "#000000");
  const auto paths = recorder.emitter.of<chart_item::Path>();
  ASSERT_EQ(recorder.emitter.items.size(), 2u);
  const auto& star = std::get<geometry_path::Move>(paths[0].commands[0]);
  EXPECT_NEAR(star.x, 0, 1e-12);
  // Size 10 gives an outer radius of 5, with the first tip straight up. The next vertex lies 36
  // degrees on at radius 2.1: 2.1 x sin 36 = 1.2343 and 2.1 x cos 36 = 1.6989.
  EXPECT_NEAR(star.y, -5, 1e-12);
  const auto& second = std::get<geometry_path::Line>(paths[0].commands[1]);
  EXPECT_NEAR(second.x, 1.2343, 1e-4);
  EXPECT_NEAR(second.y, -1.6989, 1e-4);
  // Ten vertices and the close.
  EXPECT_EQ(paths[0].commands.size(), 11u);
  const auto& dash = paths[1].commands;
  // The dash of size 8 centred on (20, 20) is 8 wide and 2 high; commands 0 and 2 are opposite
  // corners.
  EXPECT_EQ(std::get<geometry_path::Move>(dash[0]), (geometry_path::Move{16, 19}));
  EXPECT_EQ(std::get<geometry_path::Line>(dash[2]), (geometry_path::Line{24, 21}));
  EXPECT_EQ(cross_path(0, 0, 1, 0).size(), 13u);
}

TEST(AreaPlot, PositionsBaseAndStacks) {
  // With one point there is no spacing to divide: "midCat" puts it on the left edge, and band
  // centring puts it in the middle, at 150.
  SeriesFixture single("area", {{5}});
  single.value_axis.cross_between = "midCat";
  single.view.value_axis = &single.value_axis;
  auto band = single.draw(kWide).of<chart_item::Path>()[0];
  EXPECT_DOUBLE_EQ(std::get<geometry_path::Move>(band.commands[0]).x, 0);
  single.view.value_axis = nullptr;
  band = single.draw(kWide).of<chart_item::Path>()[0];
  EXPECT_DOUBLE_EQ(std::get<geometry_path::Move>(band.commands[0]).x, 150);

  SeriesFixture clustered("area", {{20, 30}});
  clustered.value_axis.min = 10;
  clustered.value_axis.max = 50;
  clustered.view.value_axis = &clustered.value_axis;
  band = clustered.draw(kWide).of<chart_item::Path>()[0];
  // For two points the commands run along the top (0 and 1) and return along the base, so command
  // 2 is the first base point. The base is the axis minimum here, as zero lies outside 10 to 50.
  EXPECT_DOUBLE_EQ(std::get<geometry_path::Line>(band.commands[2]).y, 100);  // the base sits at 10

  SeriesFixture stacked("area", {{1, 1}, {2, 2}});
  stacked.series[0].grouping = "stacked";
  stacked.value_axis.min = 0;
  stacked.value_axis.max = 4;
  stacked.view.value_axis = &stacked.value_axis;
  const auto bands = stacked.draw(kWide).of<chart_item::Path>();
  ASSERT_EQ(bands.size(), 2u);
  // On a height of 100, y = (1 - 3 / 4) x 100 = 25, and the base, which is the top of the first
  // band, gives (1 - 1 / 4) x 100 = 75.
  EXPECT_DOUBLE_EQ(std::get<geometry_path::Move>(bands[1].commands[0]).y, 25);  // top 3 of 4
  EXPECT_DOUBLE_EQ(std::get<geometry_path::Line>(bands[1].commands[2]).y, 75);  // base 1 of 4
}

TEST(SurfacePlot, LevelsColumnsAndWireframe) {
  SeriesFixture fixture("surface", {{0, 10, 5}});
  fixture.value_axis.min = 0;
  fixture.value_axis.max = 10;
  fixture.view.value_axis = &fixture.value_axis;
  const testing::RecordingEmitter cells = fixture.draw(kWide);
  const auto rects = cells.of<chart_item::Rect>();
  ASSERT_EQ(rects.size(), 3u);
  // The values lie at fractions 0, 1 and 0.5 of the axis and fall into three different colour
  // levels: lowest, highest and middle.
  EXPECT_EQ(rects[0].color, "#264478");
  EXPECT_EQ(rects[1].color, "#9E480E");
  EXPECT_EQ(rects[2].color, "#A9D18E");
  EXPECT_EQ(cells.kinds(), "LLRRRTTT");  // frame, cells, the row label, category labels

  fixture.group.wireframe = true;
  // The name brings the fourth text in the next expectation; the unnamed series above gave three.
  // In wireframe mode lines replace the rectangles.
  fixture.series[0].name = "Row";
  const testing::RecordingEmitter wires = fixture.draw(kWide);
  EXPECT_EQ(wires.kinds(), "LLLLLLLLTTTT");

  const std::vector<double> many(10000, 1.0);
  std::vector<ChartSeriesRecord> three(3);
  for (auto& s : three) s.values = many;
  const PlotGroupView wide = testing::group_view("surface", three);
  testing::Recorder recorder;
  build_plot_geometry(recorder.sink, wide, kWide, {});
  // The 3 x 10000 cells are cut to 16383, a multiple of three, so the limit works out as 5461 full
  // columns.
  EXPECT_EQ(recorder.emitter.of<chart_item::Rect>().size(), 3u * 5461);
}

TEST(RadarPlot, GeometryRingsAndStyles) {
  SeriesFixture fixture("radar", {{10, 20, 40}});
  fixture.value_axis.min = 0;
  fixture.value_axis.max = 40;
  fixture.value_axis.major_unit = 20;
  fixture.view.value_axis = &fixture.value_axis;
  const FreeArea free{0, 0, 400, 300};
  const testing::RecordingEmitter full = fixture.draw(kWide, free);
  // Two rings of three lines, three spokes with labels, the outline, three markers.
  EXPECT_EQ(full.kinds(), "LLLLLLLTLTLTLLLPPP");
  // Items 0 to 5 of the line list are the two rings, at 20 and 40, so item 6 is the first spoke.
  // It points straight up from (152, 150) with length 102, which is 0.34 x 300.
  const auto spoke = full.of<chart_item::Line>()[6];
  EXPECT_DOUBLE_EQ(spoke.x1, 152);
  EXPECT_DOUBLE_EQ(spoke.y1, 150);
  EXPECT_NEAR(spoke.y2, 150 - 102, 1e-9);

  fixture.group.radar_style = "filled";
  // The filled style replaces the outline and the markers by one path; "standard" below keeps the
  // outline and drops the markers.
  EXPECT_EQ(fixture.draw(kWide, free).kinds(), "LLLLLLLTLTLTP");
  fixture.group.radar_style = "standard";
  EXPECT_EQ(fixture.draw(kWide, free).kinds(), "LLLLLLLTLTLTLLL");

  SeriesFixture one("radar", {{5}});
  one.series[0].data_labels = ChartDataLabelsView{.show_value = true};
  // A single category gives no rings and no outline: one spoke with its label, then the marker
  // with its value.
  EXPECT_EQ(one.draw(kWide, free).kinds(), "LTPT");
  // Small areas do not follow the 0.34 share: a side of 10 would give 3.4 but must give 5, and 15
  // would give 5.1 but must give 6.
  for (const auto& [area, radius] : {std::pair{FreeArea{0, 0, 10, 10}, 5.0}, std::pair{FreeArea{0, 0, 15, 40}, 6.0}}) {
    const auto lines = one.draw(kWide, area).of<chart_item::Line>();
    EXPECT_NEAR(std::hypot(lines[0].x2 - lines[0].x1, lines[0].y2 - lines[0].y1), radius, 1e-9);
  }
}

TEST(ScatterPlot, MissingPointsBreakTheLine) {
  SeriesFixture fixture("scatter", {{1, 2, 3, 4, 5}});
  // The NaN removes the third point, and the line must not bridge it. Segments 1-2 and 4-5 remain,
  // with a gap in x between them.
  const std::vector<double> xs = {1, 2, kKindsNaN, 4, 5};
  fixture.series[0].x_values = xs;
  fixture.group.scatter_style = "line";
  const auto lines = fixture.draw(kWide).of<chart_item::Line>();
  std::vector<chart_item::Line> series_lines;
  for (const auto& line : lines) {
    if (line.color == "#4472C4") series_lines.push_back(line);
  }
  ASSERT_EQ(series_lines.size(), 2u);
  EXPECT_LT(series_lines[0].x2, series_lines[1].x1);
}

TEST(BubblePlot, RadiiFollowSizes) {
  struct Case {
    std::optional<double> scale;
    std::optional<std::string_view> represents;
    double small;
    double large;
  };
  // The largest bubble has radius 25 at scale 100. By area the size 10 gets 25 x sqrt(10 / 40) =
  // 12.5; with "w" it gets 25 x 10 / 40 = 6.25. Scale 500 acts as 300, giving 75, and -20 ends at
  // the minimum radius of 1.
  const Case cases[] = {{100, std::nullopt, 12.5, 25}, {100, "w", 6.25, 25}, {500, std::nullopt, 37.5, 75},
                        {-20, std::nullopt, 1, 1}};
  for (const Case& c : cases) {
    SeriesFixture fixture("bubble", {{1, 1, 1, 1, 1}});
    const std::vector<double> xs = {1, 2, 3, 4, 5};
    // Four sizes for five points: zero, negative and missing sizes must all draw no bubble.
    const std::vector<double> sizes = {10, 40, 0, -2};
    fixture.series[0].x_values = xs;
    fixture.series[0].bubble_sizes = sizes;
    fixture.series[0].data_labels = ChartDataLabelsView{.show_bubble_size = true};
    fixture.group.bubble_scale = c.scale;
    fixture.group.size_represents = c.represents;
    const testing::RecordingEmitter drawn = fixture.draw({0, 0, 400, 200, 40});
    const auto bubbles = drawn.of<chart_item::Path>();
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_DOUBLE_EQ(bubbles[0].bounds.width / 2, c.small);
    EXPECT_DOUBLE_EQ(bubbles[1].bounds.width / 2, c.large);
    const auto texts = drawn.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "10"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "40"), 1);
    EXPECT_EQ(drawn.of<chart_item::Text>().back().text, "40");  // sizes 0, -2 and the missing one: no label
  }
}

TEST(StockPlot, RolesBarsAndTicks) {
  SeriesFixture two("stock", {{1, 2}, {3, 4}});
  SeriesFixture line("line", {{1, 2}, {3, 4}});
  // Two series are too few for the stock roles, so the items match those of a line chart.
  EXPECT_EQ(two.draw(kWide).kinds(), line.draw(kWide).kinds());

  SeriesFixture four("stock", {{1, 5, 3}, {6, 6, 6}, {0, 0, 0}, {2, 4, 3}});
  four.group.up_down_bars = true;
  const testing::RecordingEmitter drawn = four.draw(kWide);
  const auto bars = drawn.of<chart_item::Rect>();
  ASSERT_EQ(bars.size(), 3u);
  // The first series opens and the last closes. Day 0 rises from 1 to 2 and is white, day 1 falls
  // from 5 to 4 and is grey, and day 2 opens and closes at 3, which counts as rising and gets the
  // minimum height of 1.
  EXPECT_EQ(bars[0].color, "#FFFFFF");
  EXPECT_EQ(bars[1].color, "#666666");
  EXPECT_EQ(bars[2].color, "#FFFFFF");
  EXPECT_DOUBLE_EQ(bars[2].height, 1);
  EXPECT_DOUBLE_EQ(bars[0].width, 24);  // band 100: half width 25 lowered to 12

  SeriesFixture narrow("stock", {std::vector<double>(150, 1.0), std::vector<double>(150, 2.0), std::vector<double>(150, 0.0)});
  const auto ticks = narrow.draw(kWide).of<chart_item::Line>();
  const auto close_tick = ticks.back();
  EXPECT_DOUBLE_EQ(close_tick.x2 - close_tick.x1, 1);  // band 2: half width 1

  // With six series the last four take the roles: open 1, high 4, low 0, close 2.
  SeriesFixture six("stock", {{100}, {100}, {1}, {4}, {0}, {2}});
  six.group.up_down_bars = true;
  const testing::RecordingEmitter six_drawn = six.draw(kWide);
  const auto six_bars = six_drawn.of<chart_item::Rect>();
  ASSERT_EQ(six_bars.size(), 1u);
  EXPECT_EQ(six_bars[0].color, "#FFFFFF");  // series 2 opens at 1, series 5 closes at 2: a rising day
  EXPECT_GT(value_axis_scale(six.view).max, 100);  // series 0 and 1 only widen the value axis
}

// The literal rule: every series' stack entry from stack_category at every index.
TEST(LinePlot, RunningStacksEqualTheLiteralRule) {
  for (std::string_view grouping : {"stacked", "percentStacked"}) {
    SeriesFixture fixture("line", {{1, -2, kKindsNaN, 0.1}, {3, 0.7, 4}, {-0.3, 5, 2, 9}});
    fixture.series[0].grouping = grouping;
    // The override at index 3 lies past the end of the second series' three values and supplies a
    // fourth one; the one at index 1 lays NaN over 0.7.
    const std::vector<ChartPointRecord> points = {{.index = 1, .value = kKindsNaN}, {.index = 3, .value = 2.5}};
    fixture.series[1].points = points;
    fixture.group.marker = false;
    const auto lines = fixture.draw(kWide).of<chart_item::Line>();
    const AxisScale& scale = value_axis_scale(fixture.view);
    std::vector<double> expected;
    for (std::uint64_t k = 0; k < 3; ++k) {
      for (std::uint64_t i = 0; i < 4; ++i) {
        const double top = stack_category(fixture.view, i)[k].top;
        // A segment's y2 is the point it ends at, so index 0 never appears: three series with
        // three segments each give nine numbers.
        if (i > 0) expected.push_back(kWide.y + (1 - value_fraction(scale, top)) * kWide.h);
      }
    }
    std::vector<double> drawn;
    for (const auto& line : lines) {
      // Width 2 picks out the series lines. Equality with `expected` is exact and would fail on a
      // NaN, so missing values must still have a finite top and must not break a stacked line.
      if (line.width == 2) drawn.push_back(line.y2);
    }
    EXPECT_EQ(drawn, expected) << grouping;
  }
}

TEST(PlotOrder, ColumnChartItemsInOrder) {
  SeriesFixture fixture("column", {{1, 2}, {2, 1}});
  const std::vector<std::string> names = {"A", "B"};
  fixture.series[0].categories = names;
  fixture.series[0].data_labels = ChartDataLabelsView{.show_value = true};
  // Fixed limits and unit give exactly the ticks 0, 1 and 2, so the expected string does not
  // depend on automatic scaling.
  fixture.value_axis.min = 0;
  fixture.value_axis.max = 2;
  fixture.value_axis.major_unit = 1;
  fixture.value_axis.major_gridlines = true;
  fixture.view.value_axis = &fixture.value_axis;
  // Axis: per tick gridline and label; the two edges; then per category its label, and each
  // series' bar with the first series' value label.
  EXPECT_EQ(fixture.draw(kWide).kinds(), "LTLTLTLL" "TRTR" "TRTR");
}

}  // namespace
}  // namespace qo::drawingml

namespace qo::drawingml {
namespace {

TEST(PlotDispatch, KindsAndEmptyGroups) {
  // One series without values: not even the axes are drawn.
  SeriesFixture empty("column", {{}});
  EXPECT_TRUE(empty.draw(kWide).items.empty());
  // An empty or unknown kind falls back to columns.
  for (std::string_view kind : {"column", "", "unknown"}) {
    SeriesFixture fixture(kind, {{1}});
    EXPECT_EQ(fixture.draw(kWide).of<chart_item::Rect>().size(), 1u) << kind;
  }
  SeriesFixture of_pie("ofPie", {{}});
  const std::vector<ChartPointRecord> points = {{.index = 0, .value = 2}, {.index = 1, .value = 2}};
  // The point records alone supply the values, since the value list is empty. Two equal values
  // make half turns of 24 segments each.
  of_pie.series[0].points = points;
  const auto slices = of_pie.draw(kWide, {0, 0, 100, 100}).of<chart_item::Path>();
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(slices[0].commands.size(), 24u + 3);  // a pie slice: no hole
  SeriesFixture spent("column", {{1}});
  EXPECT_TRUE(spent.draw(kWide, {}, 0).items.empty());
}

}  // namespace
}  // namespace qo::drawingml

namespace qo::drawingml {
namespace {

TEST(PlotOrder, ItemSequencePerKind) {
  // Every kind with axes starts with the value axis: a gridline and a label per tick (2, 1, 0),
  // then the left and bottom edges.
  const std::string axis = "LTLTLTLL";
  // The values reach up to 2 at most, so they fit the fixed axis range of 0 to 2 that the loop
  // sets for each kind.
  struct Case {
    std::string_view kind;
    std::vector<std::vector<double>> values;
    std::string expected;
  };
  const Case cases[] = {
      // Category names, then per category: segment (after the first), marker, label.
      {"line", {{1, 2}}, axis + "TT" + "PT" + "LPT"},
      // Category names, then the band, its outline and the labels.
      {"area", {{1, 2}}, axis + "TT" + "PLTT"},
      // X-value labels, then per point: segment (after the first), marker, label.
      {"scatter", {{1, 2}}, axis + "TTT" + "PT" + "LPT"},
      // X-value labels, then per point: bubble and label.
      {"bubble", {{1, 2}}, axis + "TTT" + "PTPT"},
      // Per category: name, high-low line, close tick.
      {"stock", {{1, 2}, {2, 2}, {0, 0}}, axis + "TLL" + "TLL"},
      // Per slice: the slice and its label.
      {"pie", {{1, 2}}, "PTPT"},
  };
  for (const Case& c : cases) {
    SeriesFixture fixture(c.kind, c.values);
    const std::vector<double> xs = {1, 2};
    // Set for every kind, though the sequences that show x-value labels are those of scatter and
    // bubble.
    fixture.series[0].x_values = xs;
    fixture.series[0].bubble_sizes = xs;
    if (c.kind != "stock") fixture.series[0].data_labels = ChartDataLabelsView{.show_value = true};
    fixture.value_axis.min = 0;
    fixture.value_axis.max = 2;
    fixture.value_axis.major_unit = 1;
    fixture.value_axis.major_gridlines = true;
    fixture.view.value_axis = &fixture.value_axis;
    // A copy of the value axis, so x also has the ticks 0, 1 and 2, hence "TTT". Its gridline flag
    // is copied too, yet the expected strings hold no x gridlines.
    ChartAxisRecord x_axis = fixture.value_axis;
    fixture.view.x_value_axis = &x_axis;
    // The free area matters for the pie, which draws no axis items at all although a value axis is
    // attached.
    EXPECT_EQ(fixture.draw(kWide, {0, 0, 100, 100}).kinds(), c.expected) << c.kind;
  }
}

}  // namespace
}  // namespace qo::drawingml
