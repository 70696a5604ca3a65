/*
 * Checks data labels from their settings down to the lines of text that are drawn. Settings choose
 * the parts of a label, the parts are joined by a separator, and the joined text is split into
 * lines placed around an anchor. The drawing cases go through a fixture that rebuilds its view
 * when records change. The later cases test the line splitter against a plain version of the same
 * rule and check that very long number formats are cut early.
 */
#include "layout/geometry/data_labels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "chart_test_support.h"
#include "common/white_space.h"
#include "layout/geometry/chart_series.h"
#include "layout/geometry/label_lines.h"

namespace qo::drawingml {
namespace {

// One series "Sales" over categories Q1 and Q2 with values 42 and 7.
struct LabelFixture {
  std::vector<std::string> categories = {"Q1", "Q2"};
  std::vector<double> values = {42, 7};
  std::vector<ChartSeriesRecord> series = std::vector<ChartSeriesRecord>(1);
  std::vector<ChartPointRecord> points;
  PlotGroupView view;

  explicit LabelFixture(std::optional<ChartDataLabelsView> settings) {
    series[0].name = "Sales";
    series[0].categories = categories;
    series[0].values = values;
    series[0].data_labels = settings;
    rebuild();
  }

  // The view holds a point lookup made when it was built, so this has to run after a change to the
  // points, values or settings. Otherwise a draw works from the old lookup.
  void rebuild() {
    series[0].points = points;
    view = testing::group_view("column", series);
  }

  // Draws the label of category i at anchor (10, 100), 48 px wide, and returns its texts. A total
  // of zero stands for no known sum and gives 0% instead of a division by zero.
  std::vector<std::string> draw(std::uint64_t i, double total = 0) {
    testing::Recorder recorder;
    draw_data_label(recorder.sink, view, view.series[0], 0, i, 10, 100, 48, total, true);
    // The recorder ends with this call, so its items are copied for tests that look at positions
    // or at the legend key.
    last = recorder.emitter;
    return recorder.emitter.texts();
  }

  testing::RecordingEmitter last;
};

TEST(DataLabels, PartsInFixedOrder) {
  struct Case {
    ChartDataLabelsView settings;
    std::vector<std::string> texts;
  };
  // The order is series, category, value, however the settings are given. A line feed as separator
  // makes two text items instead of one. A number format that is refused, such as 0.0E+0, falls
  // back to the default text, and a legend key alone produces no text.
  const Case cases[] = {
      {{.show_value = true, .show_category_name = true, .show_series_name = true}, {"Sales, Q1, 42"}},
      {{.separator = " | ", .show_value = true, .show_category_name = true}, {"Q1 | 42"}},
      {{.separator = "\n", .show_value = true, .show_series_name = true}, {"Sales", "42"}},
      {{.show_percent = true}, {"0%"}},
      {{.number_format = "#,##0.00", .show_value = true}, {"42.00"}},
      {{.number_format = "0.0E+0", .show_value = true}, {"42"}},
      {{.show_legend_key = true}, {}},
      {{.show_bubble_size = true}, {"0"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    LabelFixture fixture(c.settings);
    EXPECT_EQ(fixture.draw(0), c.texts);
  }
}

TEST(DataLabels, LinesAreCentredOnTheAnchor) {
  LabelFixture fixture(ChartDataLabelsView{.separator = "\n", .show_value = true, .show_series_name = true});
  fixture.draw(0);
  const auto two = fixture.last.of<chart_item::Text>();
  ASSERT_EQ(two.size(), 2u);
  // Lines are 12 px apart at size 10. Two of them around 100 start at 100 - 6 = 94 and 100 + 6 =
  // 106.
  EXPECT_DOUBLE_EQ(two[0].y, 94);
  EXPECT_DOUBLE_EQ(two[1].y, 106);

  // The point's own text replaces the composed parts. Its trailing line feed opens a second, empty
  // line that draws nothing but still counts for centring, so the first line stays at 94 instead
  // of moving to 100.
  fixture.points = {ChartPointRecord{.index = 0, .label_text = "Custom\n"}};
  fixture.rebuild();
  EXPECT_EQ(fixture.draw(0), std::vector<std::string>{"Custom"});
  EXPECT_DOUBLE_EQ(fixture.last.of<chart_item::Text>()[0].y, 94);
}

TEST(DataLabels, NoValueNoLabelAndLegendKey) {
  LabelFixture fixture(ChartDataLabelsView{.show_value = true, .show_legend_key = true});
  fixture.points = {ChartPointRecord{.index = 1, .value = std::nan(""), .label_text = "Never"}};
  fixture.rebuild();
  // Category 1 has no usable value, and that suppresses even the point's own text and the legend
  // key.
  EXPECT_TRUE(fixture.draw(1).empty());
  EXPECT_TRUE(fixture.last.items.empty());
  EXPECT_EQ(fixture.draw(0), std::vector<std::string>{"42"});
  ASSERT_EQ(fixture.last.items.size(), 2u);
  // The key is drawn before the text, so it is the first item. It is a 7 px square in the series
  // colour, starting 10 px left of the anchor.
  const auto& key = std::get<chart_item::Rect>(fixture.last.items[0]);
  EXPECT_EQ(key.color, "#4472C4");
  EXPECT_DOUBLE_EQ(key.x, 0);
  EXPECT_DOUBLE_EQ(key.y, 93);
  EXPECT_DOUBLE_EQ(key.width, 7);
}

TEST(DataLabels, PercentAndLargeValues) {
  LabelFixture fixture(ChartDataLabelsView{.show_percent = true});
  // The share is the value over the total passed in: 42 / 84 = 50%.
  EXPECT_EQ(fixture.draw(0, 84), std::vector<std::string>{"50%"});
  fixture.values = {1234.5, 7};
  fixture.series[0].values = fixture.values;
  fixture.series[0].data_labels = ChartDataLabelsView{.number_format = "0.0E+0", .show_value = true};
  fixture.rebuild();
  // The refused format falls back to the default text, where the tie 1234.5 goes to the even 1234.
  EXPECT_EQ(fixture.draw(0), std::vector<std::string>{"1234"});
}

TEST(DataLabels, GroupSettingsReachSeriesWithoutPoints) {
  // The page builder stores the group's settings merged under the series' own; a series with
  // neither settings nor points then labels every category.
  const std::optional<ChartDataLabelsView> group = ChartDataLabelsView{.show_value = true};
  const std::optional<ChartDataLabelsView> merged = merge_data_labels(group, std::nullopt);
  ASSERT_TRUE(merged && merged->show_value == true);
  LabelFixture fixture(merged);
  EXPECT_EQ(fixture.draw(0), std::vector<std::string>{"42"});
  EXPECT_EQ(fixture.draw(1), std::vector<std::string>{"7"});

  const std::optional<ChartDataLabelsView> own = ChartDataLabelsView{.show_value = false, .show_percent = true};
  // The series' own settings win field by field. Its false is a set value and beats the group's
  // true, while fields it leaves unset come from the group.
  const std::optional<ChartDataLabelsView> both = merge_data_labels(group, own);
  EXPECT_EQ(both->show_value, false);
  EXPECT_EQ(both->show_percent, true);
  EXPECT_FALSE(merge_data_labels(std::nullopt, std::nullopt).has_value());
}

TEST(PointLabels, AnchorsByPosition) {
  struct Case {
    std::optional<std::string_view> position;
    double x;
    double y;
    bool centered;
  };
  // The point is at (100, 50). A centred label has a 48 px box, so x is 100 - 24 = 76. To the
  // right it starts 8 px from the point, and to the left its box ends 8 px before it, 100 - 8 - 48
  // = 44. No position, and outEnd here, both place it on the right.
  const Case cases[] = {
      {std::nullopt, 108, 53.5, false}, {"ctr", 76, 53.5, true},  {"t", 76, 39.5, true},
      {"b", 76, 65.5, true},            {"l", 44, 53.5, true},    {"outEnd", 108, 53.5, false},
  };
  for (const Case& c : cases) {
    LabelFixture fixture(ChartDataLabelsView{.position = c.position, .show_value = true});
    testing::Recorder recorder;
    place_point_label(recorder.sink, fixture.view, fixture.view.series[0], 0, 0, 100, 50, 10, 0);
    const auto text = recorder.emitter.of<chart_item::Text>().at(0);
    EXPECT_DOUBLE_EQ(text.x, c.x) << c.position.value_or("none");
    EXPECT_DOUBLE_EQ(text.y, c.y) << c.position.value_or("none");
    EXPECT_EQ(text.centered, c.centered);
  }
}

// The lines of the joined spans as the plain rule gives them: split at line feeds, trimmed,
// cut to 120 characters, empty lines skipped.
std::vector<std::pair<std::uint64_t, std::string>> literal_lines(const std::vector<std::string>& spans) {
  std::string joined;
  // The spans are joined first because a line can run across several of them, and trimming applies
  // to the whole line.
  for (const std::string& span : spans) joined += span;
  std::vector<std::pair<std::uint64_t, std::string>> lines;
  std::uint64_t k = 0;
  std::string_view rest = joined;
  while (true) {
    const std::size_t feed = rest.find('\n');
    const std::string_view line = trim_white_space(rest.substr(0, feed));
    // Trimming comes before the cut, so leading spaces do not use up the 120 characters. k counts
    // empty lines too: "a", an empty line and "b" give the numbers 0 and 2.
    if (!line.empty()) lines.emplace_back(k, std::string(first_chars(line, 120)));
    if (feed == std::string_view::npos) break;
    rest = rest.substr(feed + 1);
    ++k;
  }
  return lines;
}

TEST(LabelLines, MatchThePlainRuleOnRandomSpans) {
  // A fixed seed makes the generator produce the same numbers on each run, so a failing round can
  // be repeated.
  std::mt19937 random(7);
  // The two characters of more than one byte catch a cut or trim that counts bytes, and U+3000 is
  // white space outside ASCII.
  const std::string alphabet[] = {"a", "b", " ", "\n", "\u00E9", "\u3000", "\t"};
  for (int round = 0; round < 3000; ++round) {
    ChartLabelCache cache;  // the texts of one round live as long as its cache, as in one chart
    std::vector<std::string> spans(random() % 5 + 1);
    for (std::string& span : spans) {
      // About a third of the spans can reach 400 characters, so lines pass the 120 limit both
      // inside one span and across several.
      const std::size_t length = random() % 3 == 0 ? random() % 400 : random() % 8;
      for (std::size_t c = 0; c < length; ++c) span += alphabet[random() % std::size(alphabet)];
      if (random() % 4 == 0) span += std::string(random() % 200, random() % 2 ? 'x' : ' ');
    }
    std::vector<LabelSpan> views;
    // The views refer to the strings, so they are made only after the spans have their final
    // content.
    for (const std::string& span : spans) views.push_back({span, true});
    std::vector<std::pair<std::uint64_t, std::string>> composed;
    for_each_label_line(cache, views, [&](std::uint64_t k, std::string_view line) {
      composed.emplace_back(k, std::string(line));
      // Returning true asks for the next line.
      return true;
    });
    ASSERT_EQ(composed, literal_lines(spans)) << round;
    // The line count is the number of line feeds plus one and includes the empty lines that the
    // loop above skips.
    std::uint64_t feeds = 1;
    for (const std::string& span : spans) feeds += std::count(span.begin(), span.end(), '\n');
    ASSERT_EQ(count_label_lines(cache, views), feeds);
  }
}

TEST(LabelLines, WideZeroFillIsCutToWhatShows) {
  const ParsedNumberFormat format = parse_number_format(std::string(65535, '0') + "\"\nok\"");
  // The limit of 121 is one more than the 120 characters a line can show, so a cut number still
  // fills its line. The digit 5 stands at the far end of the zeros and is cut away, and the sign
  // is kept apart from the digits.
  const std::optional<FormattedNumber> cut = apply_number_format(format, -5, 121);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->minus);
  EXPECT_EQ(cut->number, std::string(121, '0'));
  EXPECT_EQ(*cut->suffix, "\nok");
  // Without a limit the full zero fill is produced.
  EXPECT_EQ(apply_number_format(format, -5)->number.size(), 65535u);
}

}  // namespace
}  // namespace qo::drawingml
