/*
 * Checks how the series elements of one plot group become ChartSeries values. read_all builds a
 * SeriesCursor over a parsed group and calls read_chart_series until it gives nothing, which
 * collects the series that the limit allows. The cursor carries what a series element does not
 * hold itself: the vary-colours flag, the shared budget, the axis ids and the grouping. The tests
 * go through colours, data, formulas and optional fields, then through the limits and the order in
 * which the budget is spent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/chart_json.h"
#include "package/reader/chart/chart_series.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// The caller owns the budget, so a test can lower its limits before the call and check what is
// left afterwards.
std::vector<ChartSeries> read_all(const std::string& group_xml, bool vary_colors, ChartReadBudget& budget,
                                  const std::vector<std::string>& axis_ids = {},
                                  const std::optional<std::string>& grouping = std::nullopt) {
  // The tree is held in a local variable because the cursor works on the group's children, which
  // must stay alive until the last series has been read.
  const auto group = parse_chart_fragment(group_xml);
  // The series limit is taken from the budget as it stands when the cursor is built. The budget
  // itself is passed too, because points, lists and labels are charged to it during the reads.
  SeriesCursor cursor{group.root().children, 0, 0, budget.series_remaining, vary_colors, budget,
                      srgb_color_reader(), axis_ids, grouping};
  std::vector<ChartSeries> series;
  while (auto next = read_chart_series(cursor)) series.push_back(std::move(*next));
  return series;
}

// Serves tests that do not look at the budget: it starts full and is dropped after the call.
std::vector<ChartSeries> read_all(const std::string& group_xml, bool vary_colors = false) {
  ChartReadBudget budget;
  return read_all(group_xml, vary_colors, budget);
}

// Builds only the numRef, so the caller chooses whether it sits in a val or a yVal. A null entry
// skips an index and leaves a gap: 1, null, 3 gives points 0 and 2.
std::string values_cache(std::initializer_list<const char*> values) {
  std::string text = "<c:numRef><c:f>Sheet1!$B$2:$B$9</c:f><c:numCache><c:formatCode>General</c:formatCode>";
  int index = 0;
  for (const char* value : values) {
    if (value != nullptr) text += "<c:pt idx=\"" + std::to_string(index) + "\"><c:v>" + value + "</c:v></c:pt>";
    ++index;
  }
  return text + "</c:numCache></c:numRef>";
}

// Keeps the order of the points, which is the order of the dPt elements and not of their indexes.
std::vector<std::string> colors_of(const std::vector<ChartPoint>& points) {
  std::vector<std::string> colors;
  for (const ChartPoint& point : points) colors.push_back(point.color);
  return colors;
}

TEST(ChartSeries, ColoursSeriesByOrdinalAndPointsByIndexOrOwnFill) {
  std::string group = "<c:barChart>";
  // Nine series go once round the palette of eight: ordinal 2 gets #A5A5A5, and ordinal 8 is back
  // at the first colour.
  for (int i = 0; i < 9; ++i) group += "<c:ser/>";
  group += "</c:barChart>";
  const auto plain = read_all(group);
  ASSERT_EQ(plain.size(), 9u);
  EXPECT_EQ(plain[2].color, "#A5A5A5");
  EXPECT_EQ(plain[8].color, "#4472C4");
  EXPECT_EQ(plain[2].categories, std::vector<std::string>{});
  EXPECT_EQ(plain[2].points, std::nullopt);

  // With vary colours the points take the palette entry of their index, the series its ordinal's.
  const auto pie = read_all(
      "<c:pieChart><c:ser><c:dPt><c:idx val=\"0\"/></c:dPt><c:dPt><c:idx val=\"1\"/><c:explosion val=\"12\"/>"
      "</c:dPt><c:dPt><c:idx val=\"8\"/></c:dPt><c:dPt><c:idx val=\"3\"/><c:spPr><a:solidFill>"
      "<a:srgbClr val=\"00ff00\"/></a:solidFill></c:spPr></c:dPt><c:dPt/><c:dPt><c:idx val=\"x\"/></c:dPt>"
      "</c:ser></c:pieChart>",
      true);
  ASSERT_EQ(pie.size(), 1u);
  EXPECT_EQ(pie[0].color, "#4472C4");
  ASSERT_TRUE(pie[0].points);
  // Six dPt elements leave five points. Indexes 0, 1 and 8 take palette entries 0, 1 and again 0,
  // index 3 shows its own fill instead of entry 3, and the point without an index gets the first
  // colour.
  EXPECT_EQ(colors_of(*pie[0].points),
            (std::vector<std::string>{"#4472C4", "#ED7D31", "#4472C4", "#00FF00", "#4472C4"}));
  EXPECT_EQ(pie[0].points->at(1).explosion, 12.0);
  EXPECT_EQ(pie[0].points->at(4).index, std::nullopt);  // the empty dPt; the one with idx "x" is dropped

  // A series with its own fill gives it to its unfilled points, whatever the vary-colours flag.
  for (const bool vary : {false, true}) {
    // With vary colours on, index 4 would otherwise pick its own palette entry, so #70AD47 in both
    // rounds shows that the series fill goes before the palette.
    const auto filled = read_all(
        "<barChart><ser/><ser><spPr><solidFill><srgbClr val=\"70AD47\"/></solidFill></spPr>"
        "<dPt><idx val=\"4\"/></dPt></ser></barChart>",
        vary);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[1].color, "#70AD47");
    EXPECT_EQ(colors_of(*filled[1].points), std::vector<std::string>{"#70AD47"});
  }
  // Without vary colours an unfilled point takes the series ordinal's colour.
  const auto second = read_all("<c:lineChart><c:ser/><c:ser><c:dPt><c:idx val=\"0\"/></c:dPt></c:ser></c:lineChart>");
  // The point has index 0 but belongs to the series with ordinal 1, so it takes palette entry 1
  // and not entry 0.
  EXPECT_EQ(colors_of(*second[1].points), std::vector<std::string>{"#ED7D31"});
}

TEST(ChartSeries, ReadsIdentityDataFormulasAndGroupFields) {
  ChartReadBudget budget;
  const auto series = read_all(
      "<c:barChart><c:ser><c:idx val=\"3\"/><c:order val=\" 1 \"/><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f>"
      "<c:strCache><c:pt idx=\"0\"><c:v>Sales</c:v></c:pt></c:strCache></c:strRef></c:tx>"
      "<c:cat><c:strRef><c:f> Sheet1!$A$2:$A$4 </c:f><c:strCache><c:ptCount val=\"3\"/>"
      "<c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"2\"><c:v>c</c:v></c:pt></c:strCache></c:strRef></c:cat>"
      "<c:val>" + values_cache({"1", nullptr, "3"}) + "</c:val>"
      "<c:smooth val=\"1\"/><c:spPr><a:ln w=\"12700\"><a:noFill/></a:ln></c:spPr>"
      "<c:marker><c:symbol val=\"none\"/></c:marker><c:dLbls><c:showVal val=\"1\"/></c:dLbls></c:ser></c:barChart>",
      false, budget, {"10", "20"}, "clustered");
  ASSERT_EQ(series.size(), 1u);
  const ChartSeries& s = series[0];
  EXPECT_EQ(s.index, 3.0);
  // The blanks around the order value are trimmed, as are those around the category formula below.
  EXPECT_EQ(s.order, 1.0);
  EXPECT_EQ(s.name, "Sales");
  EXPECT_EQ(s.categories, (std::vector<std::string>{"a", "", "c"}));
  // The gap stays in the list as NaN, so the value 3 keeps its place beside the category c.
  ASSERT_EQ(s.values.size(), 3u);
  EXPECT_EQ(s.values[0], 1.0);
  EXPECT_TRUE(std::isnan(s.values[1]));
  EXPECT_EQ(s.category_formula, "Sheet1!$A$2:$A$4");
  EXPECT_EQ(s.value_formula, "Sheet1!$B$2:$B$9");
  EXPECT_EQ(s.value_format, "General");
  // The axis ids and the grouping do not appear in the XML above. They are handed to the cursor
  // and copied into the series it yields.
  EXPECT_EQ(s.axis_ids, (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(s.grouping, "clustered");
  EXPECT_EQ(s.smooth, true);
  // The noFill element turns into a flag, and the width stays the number written in the XML,
  // without conversion.
  EXPECT_EQ(s.line, (ChartLine{true, std::nullopt, 12700.0}));
  EXPECT_EQ(s.marker, (ChartMarker{"none", std::nullopt, std::nullopt}));
  ASSERT_TRUE(s.data_labels);
  EXPECT_EQ(s.data_labels->show_value, true);
  // A list whose element is absent has no value at all, which differs from an empty list.
  EXPECT_EQ(s.x_values, std::nullopt);
  EXPECT_EQ(s.bubble_sizes, std::nullopt);
  // The cached point of the series name costs nothing, and neither does a dLbls element without
  // single labels.
  EXPECT_EQ(budget.values_remaining, 200000u - 6u);  // 3 categories and 3 values, gaps included
}

TEST(ChartSeries, OptionalFieldsTable) {
  // The rows show which inputs leave a field out of the JSON. For smooth, 0, true and a missing
  // val all do so, and a second smooth element is not consulted. An index of -1, an order that is
  // no number, a blank name, an empty marker and an empty formula, format code or bubble size list
  // are left out too. An empty marker symbol is kept as written.
  const struct {
    const char* ser;
    const char* expected_json;
  } cases[] = {
      {"<c:smooth val=\"0\"/>", R"({"categories":[],"values":[],"color":"#4472C4"})"},
      {"<c:smooth val=\"true\"/><c:smooth val=\"1\"/>", R"({"categories":[],"values":[],"color":"#4472C4"})"},
      {"<c:smooth/><c:marker/>", R"({"categories":[],"values":[],"color":"#4472C4"})"},
      {"<c:marker><c:symbol val=\"\"/><c:size val=\"7\"/><c:spPr><a:ln><a:solidFill><a:srgbClr val=\"0000ff\"/>"
       "</a:solidFill></a:ln></c:spPr></c:marker>",
       R"({"categories":[],"values":[],"color":"#4472C4","marker":{"symbol":"","size":7.0,"color":"#0000FF"}})"},
      {"<c:idx val=\"-1\"/><c:order val=\"x\"/><c:tx><c:v>  </c:v></c:tx>",
       R"({"categories":[],"values":[],"color":"#4472C4"})"},
      {"<c:val><c:numLit><c:formatCode></c:formatCode><c:pt idx=\"1\"><c:v>2</c:v></c:pt></c:numLit></c:val>"
       "<c:bubbleSize><c:numLit/></c:bubbleSize>",
       R"({"categories":[],"values":[null,2.0],"color":"#4472C4"})"},
      {"<c:yVal><c:numRef><c:f></c:f><c:numCache><c:formatCode>0.0%</c:formatCode><c:pt idx=\"0\"><c:v>5</c:v>"
       "</c:pt></c:numCache></c:numRef></c:yVal><c:bubbleSize><c:numLit><c:pt><c:v>9</c:v></c:pt></c:numLit></c:bubbleSize>",
       R"({"categories":[],"values":[5.0],"color":"#4472C4","valueFormat":"0.0%","bubbleSizes":[9.0]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ser);
    const auto series = read_all(std::string("<c:scatterChart><c:ser>") + c.ser + "</c:ser></c:scatterChart>");
    ASSERT_EQ(series.size(), 1u);
    // Categories, values and colour are written in each row, even when the lists are empty, and a
    // gap in the values is written as null.
    EXPECT_EQ(json::write_text(series[0], kChartSeriesJson), c.expected_json);
  }
}

TEST(ChartSeries, CategoriesComeFromTheCatElseFromTheXValues) {
  // The second x value is not a number, which is what makes the two ways of reading x values
  // differ below.
  const std::string x_values =
      "<c:xVal><c:numRef><c:f>X</c:f><c:numCache><c:pt idx=\"0\"><c:v>1.5</c:v></c:pt>"
      "<c:pt idx=\"1\"><c:v>n/a</c:v></c:pt></c:numCache></c:numRef></c:xVal>";
  const auto scatter = read_all("<c:scatterChart><c:ser>" + x_values + "<c:yVal>" + values_cache({"4", "5"}) +
                                "</c:yVal></c:ser></c:scatterChart>");
  // Without a cat element the x values supply the categories, so n/a stays as a text and its
  // number becomes NaN at the same position. Both lists keep the same length.
  EXPECT_EQ(scatter[0].categories, (std::vector<std::string>{"1.5", "n/a"}));
  ASSERT_TRUE(scatter[0].x_values);
  ASSERT_EQ(scatter[0].x_values->size(), 2u);
  EXPECT_EQ(scatter[0].x_values->at(0), 1.5);
  EXPECT_TRUE(std::isnan(scatter[0].x_values->at(1)));
  EXPECT_EQ(scatter[0].category_formula, "X");

  const auto both = read_all("<c:scatterChart><c:ser><c:cat><c:strLit><c:pt idx=\"0\"><c:v>q</c:v></c:pt>"
                             "</c:strLit></c:cat>" + x_values + "</c:ser></c:scatterChart>");
  EXPECT_EQ(both[0].categories, std::vector<std::string>{"q"});
  EXPECT_EQ(both[0].x_values, std::vector<double>{1.5});  // the number list leaves "n/a" out
  // The categories come from a literal, which has no formula, and the formula X of the x values is
  // not borrowed for them.
  EXPECT_EQ(both[0].category_formula, std::nullopt);

  // A multi-level cache is read through its first level.
  const auto levels = read_all(
      "<barChart><ser><cat><multiLvlStrRef><multiLvlStrCache><ptCount val=\"2\"/><lvl><pt idx=\"0\"><v>Jan</v></pt>"
      "<pt idx=\"1\"><v>Feb</v></pt></lvl><lvl><pt idx=\"0\"><v>2024</v></pt></lvl></multiLvlStrCache>"
      "</multiLvlStrRef></cat></ser></barChart>");
  // The second level, holding 2024, adds nothing to the categories.
  EXPECT_EQ(levels[0].categories, (std::vector<std::string>{"Jan", "Feb"}));
}

TEST(ChartSeries, StopsAtTheSeriesLimit) {
  std::string group = "<c:barChart>";
  for (int i = 0; i < 2000; ++i) group += "<c:ser/>";
  group += "</c:barChart>";
  ChartReadBudget budget;
  // A full budget allows 1024 series, so 976 of the 2000 are not returned. Setting the remaining
  // count to 3 or 0 before a call limits that call to the same number.
  EXPECT_EQ(read_all(group, false, budget).size(), 1024u);
  budget.series_remaining = 3;
  EXPECT_EQ(read_all(group, false, budget).size(), 3u);
  budget.series_remaining = 0;
  EXPECT_EQ(read_all(group, false, budget).size(), 0u);
}

// The budget is spent in the order points, categories, values, x values, bubble sizes, labels:
// once it runs out, every list after it is empty while the series itself is still read.
TEST(ChartSeries, SpendsTheBudgetInOrderAndEmptiesWhatComesAfter) {
  // Each of the six lists holds two entries and no gaps, so reading the whole series costs 12.
  const std::string ser =
      "<c:ser><c:dPt><c:idx val=\"0\"/></c:dPt><c:dPt><c:idx val=\"1\"/></c:dPt>"
      "<c:cat><c:strLit><c:pt idx=\"0\"><c:v>a</c:v></c:pt><c:pt idx=\"1\"><c:v>b</c:v></c:pt></c:strLit></c:cat>"
      "<c:val><c:numLit><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"1\"><c:v>2</c:v></c:pt></c:numLit></c:val>"
      "<c:xVal><c:numLit><c:pt idx=\"0\"><c:v>3</c:v></c:pt><c:pt idx=\"1\"><c:v>4</c:v></c:pt></c:numLit></c:xVal>"
      "<c:bubbleSize><c:numLit><c:pt idx=\"0\"><c:v>5</c:v></c:pt><c:pt idx=\"1\"><c:v>6</c:v></c:pt></c:numLit>"
      "</c:bubbleSize><c:dLbls><c:dLbl><c:idx val=\"0\"/></c:dLbl><c:dLbl><c:idx val=\"1\"/></c:dLbl></c:dLbls></c:ser>";
  // The first number of a row is the budget, and the others are the list lengths in the order of
  // spending. With 7, the points, categories and values take two each, one is left for the x
  // values, and the bubble sizes and labels get nothing.
  const struct {
    std::size_t budget;
    std::size_t points, categories, values, x_values, bubble_sizes, labels;
  } cases[] = {
      {12, 2, 2, 2, 2, 2, 2}, {11, 2, 2, 2, 2, 2, 1}, {9, 2, 2, 2, 2, 1, 0},
      {7, 2, 2, 2, 1, 0, 0},  {5, 2, 2, 1, 0, 0, 0},  {3, 2, 1, 0, 0, 0, 0},
      {1, 1, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    ChartReadBudget budget;
    budget.values_remaining = c.budget;
    const auto series = read_all("<c:bubbleChart>" + ser + "</c:bubbleChart>", false, budget);
    ASSERT_EQ(series.size(), 1u);
    const ChartSeries& s = series[0];
    // An absent list and an empty one both count as length 0 here, so the rows fix how many
    // entries are read and not how an empty result is stored.
    EXPECT_EQ(s.points ? s.points->size() : 0, c.points);
    EXPECT_EQ(s.categories.size(), c.categories);
    EXPECT_EQ(s.values.size(), c.values);
    EXPECT_EQ(s.x_values ? s.x_values->size() : 0, c.x_values);
    EXPECT_EQ(s.bubble_sizes ? s.bubble_sizes->size() : 0, c.bubble_sizes);
    // The labels object is there even with a budget of 0; what runs out is the list of single
    // labels inside it.
    ASSERT_TRUE(s.data_labels);
    EXPECT_EQ(s.data_labels->points ? s.data_labels->points->size() : 0, c.labels);
    // No row starts with more than the 12 that the series costs, so nothing may be left over.
    EXPECT_EQ(budget.values_remaining, 0u);
  }
}

// The source series also has an index, a smooth flag, a value formula, a number format and a
// point. None of them appears in the JSON of the summary.
TEST(ChartSeries, SummaryKeepsNameColourCategoriesAndValues) {
  const auto series = read_all("<c:barChart><c:ser><c:idx val=\"1\"/><c:tx><c:v>N</c:v></c:tx><c:smooth val=\"1\"/>"
                               "<c:cat><c:strLit><c:pt idx=\"0\"><c:v>a</c:v></c:pt></c:strLit></c:cat>"
                               "<c:val>" + values_cache({"2"}) + "</c:val><c:dPt/></c:ser></c:barChart>");
  EXPECT_EQ(json::write_text(summarize_chart_series(series[0]), kChartSeriesJson),
            R"({"name":"N","categories":["a"],"values":[2.0],"color":"#4472C4"})");
}

}  // namespace
}  // namespace qo::drawingml
