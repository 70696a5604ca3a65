// The chart table: which parts are charts, their keys, and the budget they are read under.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/chart/chart_parts.h"
#include "reader/story_packages.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace {

using qo::reader::ChartPartMap;
using qo::reader::PackageEntry;

// Stands in for the chart part reader: a bare chart for a chartSpace root.
std::optional<qo::model::Chart> bare_chart(const qo::xml::XmlElement& root) {
  // Matching on the local name ignores the prefix. A root with another local name, such as the
  // cs:chartStyle in KeysPathsAndSelection, gives no chart.
  if (qo::xml::local_name(root.name) != "chartSpace") return std::nullopt;
  qo::model::Chart chart;
  chart.chart_type = "bar";
  // The charts expected below carry no r_id, so the comparison with them holds only if
  // load_chart_parts drops the one set here.
  chart.r_id = "dropped";
  return chart;
}

constexpr const char* kChart = "<c:chartSpace xmlns:c=\"urn:c\"><c:chart/></c:chartSpace>";

ChartPartMap charts_of(const std::vector<std::pair<std::string, std::string>>& files,
                       const qo::package::ParseLimits& limits = {}) {
  std::vector<PackageEntry> entries;
  for (const auto& [name, text] : files) entries.push_back({name, {text.begin(), text.end()}});
  return qo::reader::load_chart_parts(qo::reader::build_part_index(entries), limits, bare_chart);
}

// Keeps the order of entries(), which the tests below compare along with the keys themselves.
std::vector<std::string> chart_parts_keys_of(const ChartPartMap& charts) {
  std::vector<std::string> keys;
  for (const auto& [key, chart] : charts.entries()) keys.push_back(key);
  return keys;
}

TEST(ChartParts, KeysPathsAndSelection) {
  // One sound chart under word/charts/ and one under charts/ are kept, each under two keys, the
  // one with word/ first. The other four entries give nothing: a relationships part, a folder
  // spelt Word, a root that is not chartSpace, and a chartSpace that is not closed.
  const ChartPartMap charts = charts_of({{"word/charts/chart1.xml", kChart},
                                         {"word/charts/_rels/chart1.xml.rels", "<Relationships/>"},
                                         {"charts/chart3.xml", kChart},
                                         {"Word/charts/chart2.xml", kChart},
                                         {"word/charts/style1.xml", "<cs:chartStyle xmlns:cs=\"u\"/>"},
                                         {"word/charts/chart4.xml", "<c:chartSpace>"}});
  const std::vector<std::string> expected{"word/charts/chart1.xml", "charts/chart1.xml",
                                          "word/charts/chart3.xml", "charts/chart3.xml"};
  EXPECT_EQ(chart_parts_keys_of(charts), expected);
  for (const std::string& key : expected) {
    qo::model::Chart bare;
    // The path has the word/ form whichever key finds the chart, even for chart3, which is stored
    // without that folder.
    bare.path = key.starts_with("word/") ? key : "word/" + key;
    bare.chart_type = "bar";
    EXPECT_EQ(**charts.find(key), bare) << key;
  }
  // Comparing addresses shows that the two keys share one chart object and do not hold equal
  // copies.
  EXPECT_EQ(charts.find("charts/chart1.xml")->get(), charts.find("word/charts/chart1.xml")->get());
}

// Gives one parse a fresh budget and reads the events charged to it afterwards. The tests build
// exact limits from this count, so they need not know how the parser counts.
std::uint64_t events_of(std::string_view text) {
  const qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  EXPECT_TRUE(qo::xml::parse_part_xml(text, "x.xml", budget));
  return budget.xmlEvents;
}

TEST(ChartParts, ChartsShareOneEventAllowance) {
  const std::vector<std::pair<std::string, std::string>> two{{"word/charts/chart1.xml", kChart},
                                                             {"word/charts/chart2.xml", kChart}};
  qo::package::ParseLimits limits;
  // Say one chart costs n events. With 2n both charts fit and give four keys. With 2n - 1 the
  // second finds only n - 1 left and is dropped whole, while the first keeps both its keys.
  limits.xmlEvents = 2 * events_of(kChart);
  EXPECT_EQ(charts_of(two, limits).size(), 4u);
  limits.xmlEvents -= 1;
  EXPECT_EQ(chart_parts_keys_of(charts_of(two, limits)),
            (std::vector<std::string>{"word/charts/chart1.xml", "charts/chart1.xml"}));
}

// The open's own budget is not charged for chart parts.
TEST(ChartParts, ChartEventsAreNotChargedToTheOpen) {
  std::string big = "<c:chartSpace xmlns:c=\"urn:c\">";
  for (int i = 0; i < 200; ++i) big += "<c:x/>";
  big += "</c:chartSpace>";
  qo::package::ParseLimits limits;
  // Enough for the chart alone, not for the chart and the main part together.
  limits.xmlEvents = events_of(big) + 1;
  auto parsed = qo::test::open_story_package({{"word/charts/chart1.xml", big}}, limits);
  ASSERT_TRUE(parsed) << parsed.error().message();
}

// The start tag is cut short, yet the package opens and the broken part merely leaves no chart
// entry.
TEST(ChartParts, MalformedChartPartsDoNotFailTheOpen) {
  auto parsed = qo::test::open_story_package({{"word/charts/chart1.xml", "<c:chartSpace"}});
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_TRUE(parsed->document.package.chart_entries.empty());
}

}  // namespace
