/*
 * Checks the text layer beneath the charts: style resolution, emitting and wrapping, width
 * estimates, percent texts and marker names. It then covers two lookups that work on whole chart
 * records, the legend entries and the matching of axes to plot groups. Widths are estimates of
 * about half the font size per character and not font measurements, so the expected numbers can be
 * worked out by hand. Limits such as 120 characters and eight generated legend entries are part of
 * what is checked.
 */
#include "layout/geometry/chart_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "layout/geometry/chart_series.h"

namespace qo::drawingml {
namespace {

constexpr double kTextNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ChartTextStyle, ResolvesSizesSpacingWeightAndColour) {
  struct Case {
    ChartTextProps props;
    double size;
    double spacing;
    std::uint16_t weight;
    std::string color;
  };
  // Sizes are points times 4/3, held between 1 and 400: 12 gives 16, and 1000 would give 1333 and
  // is cut to 400. Zero, negative and NaN sizes count as unset and take the default 13. Spacing is
  // converted in the same way, so -600 would give -800 and stops at -400. An unset bold keeps the
  // weight passed in, while false forces 400 and true 700.
  const Case cases[] = {
      {{.size_pt = 12}, 16, 0, 600, "#222222"},
      {{.size_pt = 1000}, 400, 0, 600, "#222222"},
      {{.size_pt = 0.1}, 1, 0, 600, "#222222"},
      {{.size_pt = 0}, 13, 0, 600, "#222222"},
      {{.size_pt = -3}, 13, 0, 600, "#222222"},
      {{.size_pt = kTextNaN}, 13, 0, 600, "#222222"},
      {{.spacing_pt = -600}, 13, -400, 600, "#222222"},
      {{.spacing_pt = 3}, 13, 4, 600, "#222222"},
      {{.color = "FF0000", .bold = false}, 13, 0, 400, "#FF0000"},
      {{.color = "", .bold = true}, 13, 0, 700, "#222222"},
      {{.color = "auto"}, 13, 0, 600, "#222222"},
  };
  for (const Case& c : cases) {
    const ChartTextStyle style = chart_text_style(c.props, 13, 600);
    EXPECT_DOUBLE_EQ(style.size, c.size);
    EXPECT_DOUBLE_EQ(style.letter_spacing, c.spacing);
    EXPECT_EQ(style.weight, c.weight);
    EXPECT_EQ(style.color, c.color);
    EXPECT_EQ(style.family, "Calibri, sans-serif");
  }
  EXPECT_EQ(chart_text_style({.font = "Arial", .italic = true}, 10, 400).family, "Arial");
  EXPECT_TRUE(chart_text_style({.italic = true}, 10, 400).italic);
}

TEST(ChartText, EmitsCutTextOnlyWithBudgetTextAndWidth) {
  testing::Recorder recorder;
  const ChartTextStyle style = chart_text_style({}, 10, 400);
  // Only this first call leaves an item, with its text cut from 200 to 120 characters. An empty
  // text, a zero width and a NaN width each emit nothing.
  emit_chart_text(recorder.sink, std::string(200, 'x'), 0, 0, 10, style, false);
  emit_chart_text(recorder.sink, "", 0, 0, 10, style, false);
  emit_chart_text(recorder.sink, "a", 0, 0, 0, style, false);
  emit_chart_text(recorder.sink, "a", 0, 0, kTextNaN, style, false);
  ASSERT_EQ(recorder.emitter.texts(), std::vector<std::string>{std::string(120, 'x')});
  // With the budget at zero even valid text is dropped, so the item count stays at one.
  recorder.sink.remaining_items = 0;
  emit_chart_text(recorder.sink, "a", 0, 0, 10, style, false);
  EXPECT_EQ(recorder.emitter.items.size(), 1u);
}

TEST(ChartText, WrapsAtTheLastSpaceThatFits) {
  // At size 10 a character takes 5 px, so 40 px hold the eight characters "Sales da". The break
  // goes back to the last space, which stays at the end of its line.
  EXPECT_EQ(wrap_chart_text("Sales data", 40, 10, 0), (std::vector<std::string>{"Sales ", "data"}));
  // Without a space the word is cut after the characters that fit, four at a time for 20 px.
  EXPECT_EQ(wrap_chart_text("abcdefghij", 20, 10, 0), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // The first character is always taken, however narrow the width.
  EXPECT_EQ(wrap_chart_text("ab", 1, 10, 0), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(wrap_chart_text("", 40, 10, 0).empty());
  // The 120 character limit applies even where the width would hold more.
  EXPECT_EQ(wrap_chart_text(std::string(130, 'x'), 1e9, 10, 0), std::vector<std::string>{std::string(120, 'x')});
}

TEST(ChartText, WidthEstimates) {
  EXPECT_DOUBLE_EQ(simple_text_width(3, 10, 0), 15);
  // Spacing counts between characters only: three characters have two gaps, so 15 + 2 = 17. Strong
  // negative spacing stops at zero instead of giving a negative width.
  EXPECT_DOUBLE_EQ(simple_text_width(3, 10, 1), 17);
  EXPECT_DOUBLE_EQ(simple_text_width(3, 10, -100), 0);
  // The legend estimate works per character, unlike the simple one: a capital and a digit have
  // their own widths, and a Chinese character takes the full font size.
  EXPECT_DOUBLE_EQ(legend_text_width("A1", 10, 0), 5.78 + 5.07);
  EXPECT_DOUBLE_EQ(legend_text_width("\u4E2D\u00E9", 10, 0), 10 + 5);
}

TEST(ChartText, PercentsAndMarkerNames) {
  // One decimal is kept, and it is dropped when the percentage is whole.
  EXPECT_EQ(format_percent(0.12345), "12.3%");
  EXPECT_EQ(format_percent(1.5), "150%");
  EXPECT_EQ(format_percent(0.2), "20%");
  EXPECT_EQ(format_percent(0), "0%");
  EXPECT_EQ(parse_marker_symbol("auto"), 0);
  EXPECT_EQ(parse_marker_symbol("square"), 7);
  EXPECT_EQ(parse_marker_symbol("x"), 10);
  // Names are matched with their case, and an unknown name gives 255.
  EXPECT_EQ(parse_marker_symbol("Square"), 255);
}

TEST(ChartLegendEntries, NamesSeriesOrCategories) {
  std::vector<ChartSeriesRecord> unnamed(10);
  std::vector<ChartPlotGroupRecord> groups(1);
  groups[0].series = unnamed;
  ChartView chart;
  chart.chart_type = "column";
  chart.plot_groups = groups;
  const std::vector<LegendEntry> entries = legend_entries(chart, {});
  // Ten series give eight entries, since the legend stops there. Unnamed series are numbered from
  // 1.
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries.front().label, "Series 1");
  EXPECT_EQ(entries.back().label, "Series 8");
  EXPECT_EQ(entries[1].color, "#ED7D31");

  const std::vector<std::string> categories = {"North", "South", "East"};
  const std::vector<double> values = {1, 2, 3, 4};
  std::vector<ChartSeriesRecord> pie(1);
  pie[0].categories = categories;
  pie[0].values = values;
  pie[0].color = "00FF00";
  ChartView pie_chart;
  pie_chart.chart_type = "pie";
  pie_chart.series = pie;
  const std::vector<LegendEntry> slices = legend_entries(pie_chart, {});
  // A pie lists its slices instead of its series. There are four values but three names, so the
  // fourth slice is labelled with its one-based number.
  ASSERT_EQ(slices.size(), 4u);
  EXPECT_EQ(slices[0].label, "North");
  EXPECT_EQ(slices[3].label, "4");
  EXPECT_EQ(slices[0].color, "#00FF00");
}

TEST(ChartAxisLookups, MatchByUniqueIdentifier) {
  std::vector<ChartAxisRecord> axes(4);
  axes[0].id = "1";
  axes[0].kind = ChartAxisKind::category;
  axes[1].id = "2";
  axes[1].kind = ChartAxisKind::value;
  axes[2].id = "3";
  axes[2].kind = ChartAxisKind::value;
  // This identifier is repeated on purpose. A lookup that took the first match would tie a group
  // to an axis the file does not clearly name.
  axes[3].id = "3";
  axes[3].kind = ChartAxisKind::value;
  const std::vector<std::string> ids = {"1", "2"};
  const std::vector<std::string> doubled = {"1", "3"};
  std::vector<ChartPlotGroupRecord> groups(2);
  groups[0].axis_ids = ids;
  groups[1].axis_ids = doubled;
  ChartView chart;
  chart.chart_type = "column";
  chart.axis_list = axes;
  chart.plot_groups = groups;
  EXPECT_EQ(group_category_axis(axes, ids), &axes[0]);
  // For a column group the value axis is the second of the pair.
  EXPECT_EQ(group_value_axes(chart, groups[0]).second, &axes[1]);
  // An identifier two axes hold matches nothing.
  EXPECT_EQ(group_value_axes(chart, groups[1]).second, nullptr);
  EXPECT_EQ(find_secondary_value_axis(chart, false), nullptr);

  const std::vector<std::string> pair = {"2", "3"};
  ChartPlotGroupRecord scatter;
  scatter.chart_type = "scatter";
  scatter.axis_ids = pair;
  // A scatter group has two value axes, in the order of its identifiers. Identifier 2 resolves to
  // the first of the pair, and the doubled 3 leaves the second null.
  EXPECT_EQ(group_value_axes(chart, scatter).first, &axes[1]);
  EXPECT_EQ(group_value_axes(chart, scatter).second, nullptr);
}

}  // namespace
}  // namespace qo::drawingml
