/*
 * Checks how the points of a cached chart list become vectors of texts or numbers. The list tests
 * parse small XML fragments, hand the root to read_text_list, read_number_text_list or
 * read_number_list together with a ChartReadBudget, and compare the list and in some cases what
 * the budget has left. The reads change the budget, so the order of calls on one budget matters.
 * read_pt_index, which finds the index of a single point, is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "package/reader/chart/chart_data_cache.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;

// Compares number lists position by position, NaN matching NaN.
void expect_numbers(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The size check is fatal because the loop indexes actual by the positions of expected. It ends
  // only this helper, so the calling test goes on after a mismatch.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // NaN compares unequal even to itself, so a gap needs its own check. A NaN found where a
    // number is expected still fails in the other branch.
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(actual[i]));
    } else {
      EXPECT_EQ(actual[i], expected[i]);
    }
  }
}

const double kGap = std::nan("");

// Index 1 has no point, so it becomes an empty text or a NaN and the point with index 2 keeps its
// position. The blanks around 3 are gone from the text too, not just from the number.
TEST(ChartDataCache, GapsHoldEmptyTextAndNaN) {
  const auto cache = parse_chart_fragment(
      R"(<c:numCache><c:ptCount val="3"/><c:pt idx="0"><c:v>1</c:v></c:pt>)"
      R"(<c:pt idx="2"><c:v> 3 </c:v></c:pt></c:numCache>)");
  ChartReadBudget budget;
  EXPECT_EQ(read_text_list(cache.root(), budget), (std::vector<std::string>{"1", "", "3"}));
  const ChartNumberTextList both = read_number_text_list(cache.root(), budget);
  EXPECT_EQ(both.texts, (std::vector<std::string>{"1", "", "3"}));
  expect_numbers(both.numbers, {1, kGap, 3});
  expect_numbers(read_number_list(&cache.root(), budget), {1, kGap, 3});
  // Each of the three lists visited two points and charged one gap.
  EXPECT_EQ(budget.values_remaining, 200000u - 9);
}

// The points come in the order 0, 2, 1 and are placed by index. A CDATA section counts as text,
// and the point without a value element reads as an empty text.
TEST(ChartDataCache, TextCacheKeepsTextsAsWritten) {
  const auto cache = parse_chart_fragment(
      R"(<c:strCache><c:ptCount val="3"/><c:pt idx="0"><c:v>a</c:v></c:pt>)"
      R"(<c:pt idx="2"><c:v><![CDATA[c]]></c:v></c:pt><c:pt idx="1"/></c:strCache>)");
  ChartReadBudget budget;
  EXPECT_EQ(read_text_list(cache.root(), budget), (std::vector<std::string>{"a", "", "c"}));
}

TEST(ChartDataCache, IndexAndRangeRules) {
  // Each row holds the children of a strCache and the texts expected from them. In the row with
  // idx " +1 ", b lands at 1; the lone plus sign is malformed, so c follows at 2 and position 0
  // stays empty.
  const struct {
    std::string_view points;
    std::vector<std::string> texts;
  } cases[] = {
      // Trailing points the count declares but the cache lacks are not represented.
      {R"(<ptCount val="5"/><pt idx="0"><v>a</v></pt><pt idx="1"><v>b</v></pt>)", {"a", "b"}},
      // Points at or past the declared count are left out, unless they fall inside the list.
      {R"(<ptCount val="2"/><pt idx="0"><v>a</v></pt><pt idx="1"><v>b</v></pt>)"
       R"(<pt idx="2"><v>c</v></pt>)",
       {"a", "b"}},
      {R"(<ptCount val="2"/><pt idx="1"><v>b</v></pt><pt idx="0"><v>a</v></pt>)"
       R"(<pt idx="2"><v>c</v></pt>)",
       {"a", "b"}},
      {R"(<ptCount val="1"/><pt idx="2"><v>c</v></pt><pt idx="0"><v>a</v></pt>)"
       R"(<pt idx="1"><v>b</v></pt>)",
       {"a"}},
      {R"(<ptCount val="x"/><pt idx="0"><v>a</v></pt><pt idx="1"><v>b</v></pt>)"
       R"(<pt idx="2"><v>c</v></pt>)",
       {"a", "b", "c"}},
      {R"(<pt idx="0"><v>a</v></pt><pt idx="1"><v>b</v></pt><pt idx="2"><v>c</v></pt>)",
       {"a", "b", "c"}},
      {R"(<ptCount val="0"/><pt idx="0"><v>a</v></pt>)", {}},
      // Missing or malformed indexes follow the previous point.
      {R"(<pt idx="3"><v>d</v></pt><pt><v>e</v></pt>)", {"", "", "", "d", "e"}},
      {R"(<pt><v>a</v></pt><pt idx="-1"><v>b</v></pt><pt idx="ab"><v>c</v></pt>)",
       {"a", "b", "c"}},
      {R"(<pt idx=" +1 "><v>b</v></pt><pt idx="+"><v>c</v></pt>)", {"", "b", "c"}},
      // The later of two points with one index wins.
      {R"(<pt idx="1"><v>first</v></pt><pt idx="1"><v>second</v></pt>)", {"", "second"}},
      // Only direct pt children are points.
      {R"(<lvl><pt idx="0"><v>deep</v></pt></lvl>)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    const auto cache =
        parse_chart_fragment("<c:strCache>" + std::string(c.points) + "</c:strCache>");
    // A fresh budget per row keeps the charges of one row out of the next.
    ChartReadBudget budget;
    EXPECT_EQ(read_text_list(cache.root(), budget), c.texts);
  }
}

// The text list keeps n/a as a point and marks its number as NaN. The number list skips it without
// using up an index, so 7, which has no idx, follows 5 at position 1 instead of 2.
TEST(ChartDataCache, NonNumericPointsAreDroppedFromNumberListsOnly) {
  const auto cache = parse_chart_fragment(
      R"(<c:numCache><c:pt idx="0"><c:v>5</c:v></c:pt><c:pt><c:v>n/a</c:v></c:pt>)"
      R"(<c:pt><c:v>7</c:v></c:pt></c:numCache>)");
  ChartReadBudget budget;
  expect_numbers(read_number_list(&cache.root(), budget), {5, 7});
  const ChartNumberTextList both = read_number_text_list(cache.root(), budget);
  EXPECT_EQ(both.texts, (std::vector<std::string>{"5", "n/a", "7"}));
  expect_numbers(both.numbers, {5, kGap, 7});
}

// The search for a numCache or numLit starts at the given element itself and goes down from there.
// A strCache is not accepted even when its text is a number. In the literal row the hexadecimal
// 0x10 gives 16, behind a gap at index 0.
TEST(ChartDataCache, NumberListFindsItsCacheBelowTheDataElement) {
  const struct {
    std::string_view xml;
    std::vector<double> numbers;
  } cases[] = {
      {R"(<c:val><c:numRef><c:f>S!$B$2</c:f><c:numCache><c:pt idx="0"><c:v>4</c:v></c:pt>)"
       R"(</c:numCache></c:numRef></c:val>)",
       {4}},
      {R"(<val><numLit><pt idx="1"><v>0x10</v></pt></numLit></val>)", {kGap, 16}},
      {R"(<c:val><c:strRef><c:strCache><c:pt idx="0"><c:v>4</c:v></c:pt></c:strCache>)"
       R"(</c:strRef></c:val>)",
       {}},
      {R"(<c:numCache><c:pt idx="0"><c:v>2</c:v></c:pt></c:numCache>)", {2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto data = parse_chart_fragment(c.xml);
    ChartReadBudget budget;
    expect_numbers(read_number_list(&data.root(), budget), c.numbers);
  }
  ChartReadBudget budget;
  // An absent data element is passed as null and reads as an empty list.
  EXPECT_TRUE(read_number_list(nullptr, budget).empty());
}

// The only point lies beyond the longest list allowed, so it is visited but not stored, and what
// remains is a list of gaps. The visit and the gaps together cost 100000 of the 200000 values in a
// new budget.
TEST(ChartDataCache, HugeIndexIsCappedAndItsGapsCharged) {
  const auto cache = parse_chart_fragment(
      R"(<c:numCache><c:pt idx="4000000000"><c:v>1</c:v></c:pt></c:numCache>)");
  ChartReadBudget budget;
  const std::vector<std::string> texts = read_text_list(cache.root(), budget);
  EXPECT_EQ(texts.size(), kMaxChartListLength);
  EXPECT_TRUE(std::all_of(texts.begin(), texts.end(), [](const auto& t) { return t.empty(); }));
  EXPECT_EQ(budget.values_remaining, 100000u);

  // This is the largest unsigned 64-bit index, where adding one to get a length would wrap to 0.
  // The expected length is still the cap.
  const auto largest = parse_chart_fragment(
      R"(<c:numCache><c:pt idx="18446744073709551615"><c:v>1</c:v></c:pt></c:numCache>)");
  ChartReadBudget fresh;
  EXPECT_EQ(read_number_list(&largest.root(), fresh).size(), kMaxChartListLength);
}

TEST(ChartDataCache, BudgetBoundsVisitsAndLength) {
  std::string points;
  for (int i = 0; i < 20; ++i) points += "<c:pt><c:v>" + std::to_string(i) + "</c:v></c:pt>";
  const auto cache = parse_chart_fragment("<c:numCache>" + points + "</c:numCache>");

  ChartReadBudget budget;
  // Ten values allow ten visits, so half of the 20 points are read. The second call on the same
  // spent budget gets nothing.
  budget.values_remaining = 10;
  EXPECT_EQ(read_text_list(cache.root(), budget).size(), 10u);
  EXPECT_EQ(budget.values_remaining, 0u);
  EXPECT_TRUE(read_text_list(cache.root(), budget).empty());

  // Gaps past the visited points are limited by what remains after the visits.
  const auto sparse = parse_chart_fragment(
      R"(<c:numCache><c:pt idx="0"><c:v>1</c:v></c:pt><c:pt idx="50"><c:v>2</c:v></c:pt>)"
      R"(</c:numCache>)");
  ChartReadBudget small;
  // Two visits leave 10 of the 12, which pay for ten gaps. The list has 2 + 10 = 12 entries, and
  // the point meant for index 50 falls outside it.
  small.values_remaining = 12;
  const std::vector<double> numbers = read_number_list(&sparse.root(), small);
  EXPECT_EQ(numbers.size(), 12u);
  EXPECT_EQ(numbers.front(), 1);
  EXPECT_EQ(small.values_remaining, 0u);
}

// The running index passed in is 7, so a result of 7 means that the attribute was missing or
// refused. The largest unsigned 64-bit value is accepted, and the next one is refused rather than
// wrapped to 0. An idx with a prefix is not taken for the plain one.
TEST(ReadPtIndex, ParsesUnsigned64BitIndexesElseTakesTheRunningIndex) {
  const struct {
    std::string_view xml;
    std::uint64_t expected;
  } cases[] = {
      {R"(<pt idx="12"/>)", 12},
      {R"(<pt idx=" +12 "/>)", 12},
      {R"(<pt idx="18446744073709551615"/>)", 18446744073709551615u},
      {R"(<pt idx="18446744073709551616"/>)", 7},
      {R"(<pt idx="-1"/>)", 7},
      {R"(<pt idx="1.5"/>)", 7},
      {R"(<pt idx=""/>)", 7},
      {R"(<pt c:idx="3"/>)", 7},
      {R"(<pt/>)", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto pt = parse_chart_fragment(c.xml);
    EXPECT_EQ(read_pt_index(pt.root(), 7), c.expected);
  }
}

}  // namespace
}  // namespace qo::drawingml
