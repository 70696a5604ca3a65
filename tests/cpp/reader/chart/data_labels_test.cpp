/*
 * Checks the reading of data labels at three levels: a whole c:dLbls set, its settings alone, and
 * one point label with its text and field runs. The set reader draws down a budget for each label
 * visited, while the single-label reader reports visits through a counter, so the tests look at
 * those numbers as well as at what was read. Settings and runs are compared as JSON, where a
 * missing key means that nothing was read.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/chart_parts_json.h"
#include "package/reader/chart/data_labels.h"
#include "reader/chart/chart_read_test_support.h"

namespace qo::drawingml {
namespace {

using testing::parse_chart_fragment;
using testing::srgb_color_reader;

// The closing showVal belongs to the set and follows the point labels, so a test can tell that the
// set's own settings are still read after a limit on labels was reached.
std::string labels_with(std::size_t count, const std::string& label) {
  std::string text = "<c:dLbls>";
  for (std::size_t i = 0; i < count; ++i) text += label;
  return text + "<c:showVal val=\"1\"/></c:dLbls>";
}

// Runs are absent, not empty, when a label's text holds no field, as with the plain percent sign
// in the point label test.
std::string runs_json(const ChartPointLabel& label) {
  if (!label.runs) return "none";
  return json::write_text(*label.runs, json::list_of(kChartLabelRunJson));
}

TEST(DataLabelSet, KeepsAtMost4096PointLabelsAndChargesEveryVisit) {
  const auto many = parse_chart_fragment(labels_with(5000, "<c:dLbl><c:showVal val=\"0\"/></c:dLbl>"));
  ChartReadBudget budget;
  const auto set = read_data_label_set(&many.root(), budget, srgb_color_reader());
  ASSERT_TRUE(set && set->points);
  EXPECT_EQ(set->points->size(), 4096u);
  // All 5000 visits are charged, including the 904 labels past the cap of 4096, so 195000 remain.
  EXPECT_EQ(budget.values_remaining, 200000u - 5000u);
  EXPECT_EQ(set->show_value, true);
  // The set shows values and its first point doesn't, so neither setting may leak into the other.
  EXPECT_EQ(set->points->front().labels.show_value, false);

  // Only what the budget allows is visited; a label with a bad idx is dropped but still counts.
  const auto few = parse_chart_fragment(labels_with(1, "<c:dLbl><c:idx val=\"x\"/></c:dLbl>"));
  ChartReadBudget small;
  // Ten visits for twenty labels. They all carry idx 3 and ten points come back, so repeated
  // indexes are kept as separate entries.
  small.values_remaining = 10;
  const auto twenty = parse_chart_fragment(labels_with(20, "<c:dLbl><c:idx val=\"3\"/></c:dLbl>"));
  const auto limited = read_data_label_set(&twenty.root(), small, srgb_color_reader());
  ASSERT_TRUE(limited && limited->points);
  EXPECT_EQ(limited->points->size(), 10u);
  EXPECT_EQ(small.values_remaining, 0u);
  // With nothing left the set is still read, without point labels.
  const auto exhausted = read_data_label_set(&twenty.root(), small, srgb_color_reader());
  ASSERT_TRUE(exhausted);
  EXPECT_EQ(exhausted->points, std::nullopt);
  EXPECT_EQ(exhausted->show_value, true);
  ChartReadBudget fresh;
  const auto dropped = read_data_label_set(&few.root(), fresh, srgb_color_reader());
  ASSERT_TRUE(dropped);
  // When no label survives, the list is absent rather than empty.
  EXPECT_EQ(dropped->points, std::nullopt);
  EXPECT_EQ(fresh.values_remaining, 200000u - 1u);
  EXPECT_EQ(read_data_label_set(nullptr, fresh, srgb_color_reader()), std::nullopt);
}

// Text is kept as written: the separator keeps its spaces, and an empty position or format code
// stays an empty string, while a missing one is left out. The value "on" isn't accepted as true. A
// prefixed c:val is read for the position, but c:formatCode isn't read for the number format. Keys
// come in the codec's order, not in that of the XML.
TEST(DataLabels, ReadsSettingsAsWritten) {
  const struct {
    const char* xml;
    const char* expected_json;
  } cases[] = {
      {R"(<c:dLbls><c:separator>; </c:separator><c:numFmt formatCode="" sourceLinked="0"/>)"
       R"(<c:dLblPos val=""/><c:showCatName val="true"/><c:showPercent val="on"/></c:dLbls>)",
       R"({"showCategoryName":true,"separator":"; ","position":"","numberFormat":""})"},
      {R"(<c:dLbls><c:separator/><c:numFmt c:formatCode="0%"/><c:dLblPos/><c:delete val="1"/></c:dLbls>)",
       R"({"delete":true})"},
      {R"(<c:dLbls><c:separator><![CDATA[ / ]]></c:separator><c:dLblPos c:val="outEnd"/>)"
       R"(<c:txPr><a:p><a:pPr><a:defRPr b="1"><a:solidFill><a:srgbClr val="ff0000"/></a:solidFill>)"
       R"(</a:defRPr></a:pPr></a:p></c:txPr></c:dLbls>)",
       R"({"separator":" / ","position":"outEnd","text":{"bold":true,"color":"#FF0000"}})"},
      // Without prefixes the same names are read.
      {R"(<dLbls><showVal val="1"/><showLegendKey val="0"/><showBubbleSize val="1"/>)"
       R"(<showSerName val="false"/></dLbls>)",
       R"({"showValue":true,"showSeriesName":false,"showLegendKey":false,"showBubbleSize":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto element = parse_chart_fragment(c.xml);
    EXPECT_EQ(json::write_text(read_data_labels(element.root(), srgb_color_reader()), kChartDataLabelsJson),
              c.expected_json);
  }
}

// The text joins what runs and fields display, giving 12%, whereas the run list keeps a field's
// type in place of its cached 12. The a:br adds no run, so the single line feed in the third case
// is the paragraph break. A field without a type is kept with an empty name.
TEST(PointLabel, ReadsIndexTextAndFieldRuns) {
  const struct {
    const char* xml;
    std::optional<double> index;
    std::optional<std::string> text;
    const char* runs;
  } cases[] = {
      {R"(<c:dLbl><c:idx val="2"/><c:tx><c:rich><a:p><a:fld type="VALUE"><a:t>12</a:t></a:fld>)"
       R"(<a:r><a:t>%</a:t></a:r></a:p></c:rich></c:tx></c:dLbl>)",
       2.0, "12%", R"([{"field":"VALUE"},{"text":"%"}])"},
      {R"(<c:dLbl><c:idx val="0"/><c:tx><c:rich><a:p><a:r><a:t>%</a:t></a:r></a:p></c:rich></c:tx></c:dLbl>)",
       0.0, "%", "none"},
      // An empty first paragraph adds no line feed; later paragraphs are set apart by one.
      {R"(<c:dLbl><c:tx><c:rich><a:p/><a:p><a:r><a:t>a</a:t></a:r><a:br/></a:p>)"
       R"(<a:p><a:pPr/><a:fld/></a:p></c:rich></c:tx></c:dLbl>)",
       std::nullopt, "a", R"([{"text":"a"},{"text":"\n"},{"field":""}])"},
      {R"(<dLbl><idx val="7"/><tx><rich><p><fld type="CATEGORYNAME"/></p></rich></tx></dLbl>)",
       7.0, std::nullopt, R"([{"field":"CATEGORYNAME"}])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto element = parse_chart_fragment(c.xml);
    // The counter starts at zero for each label, so the check below sees what a single call adds.
    std::size_t visits = 0;
    const auto label = read_point_label(element.root(), visits, srgb_color_reader());
    EXPECT_EQ(visits, 1u);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->index, c.index);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(runs_json(*label), c.runs);
  }
  // An idx that is present but unusable drops the label, though the visit still counts. A label
  // with no idx at all is kept without an index, as the third case above shows.
  for (const char* dropped : {R"(<c:dLbl><c:idx val="x"/></c:dLbl>)", R"(<c:dLbl><c:idx/></c:dLbl>)",
                              R"(<c:dLbl><c:idx val="-1"/></c:dLbl>)"}) {
    const auto element = parse_chart_fragment(dropped);
    std::size_t visits = 0;
    EXPECT_EQ(read_point_label(element.root(), visits, srgb_color_reader()), std::nullopt) << dropped;
    EXPECT_EQ(visits, 1u);
  }
}

}  // namespace
}  // namespace qo::drawingml
