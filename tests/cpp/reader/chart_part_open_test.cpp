// Chart parts read while a package opens: the colours the part names resolve through the package
// reader's colour resolution, and every run showing the chart shares the chart's lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/chart_json.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "package/reader/chart/chart_part_reader.h"
#include "reader/story_packages.h"
#include "xml/xml_test_support.h"

namespace qo {
namespace {

constexpr const char* kChartType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart";

// Builds a run with an inline drawing that points at the chart through rId7. Only the docPr id
// varies, so several runs can refer to one chart part. The extent is in EMU, 914400 to the inch,
// which makes 6 by 3.5 inches.
std::string chart_run(int id) {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="5486400" cy="3200400"/><wp:docPr id=")" +
         std::to_string(id) +
         R"(" name="Chart"/><a:graphic><a:graphicData><c:chart r:id="rId7"/></a:graphicData></a:graphic>)"
         "</wp:inline></w:drawing></w:r>";
}

// Two series in one column group. The first has a name, cached categories and values, and a theme
// colour with a luminance change. The second has just a direct colour, so it shows what is stored
// when the XML gives no name or data. The axis ids 1 and 2 tie the group to the axes that follow
// it.
constexpr const char* kChartPart =
    R"(<c:chartSpace xmlns:c="urn:c" xmlns:a="urn:a"><c:chart><c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t>)"
    R"(</a:r></a:p></c:rich></c:tx></c:title><c:plotArea><c:barChart><c:barDir val="col"/><c:ser><c:idx val="0"/>)"
    R"(<c:tx><c:v>East</c:v></c:tx><c:spPr><a:solidFill><a:schemeClr val="accent6"><a:lumMod val="75000"/>)"
    R"(</a:schemeClr></a:solidFill></c:spPr><c:cat><c:strRef><c:strCache><c:pt idx="0"><c:v>Q1</c:v></c:pt>)"
    R"(<c:pt idx="1"><c:v>Q2</c:v></c:pt></c:strCache></c:strRef></c:cat><c:val><c:numRef><c:numCache>)"
    R"(<c:pt idx="0"><c:v>3</c:v></c:pt><c:pt idx="1"><c:v>4.5</c:v></c:pt></c:numCache></c:numRef></c:val>)"
    R"(</c:ser><c:ser><c:spPr><a:solidFill><a:srgbClr val="70ad47"/></a:solidFill></c:spPr></c:ser>)"
    R"(<c:axId val="1"/><c:axId val="2"/></c:barChart><c:catAx><c:axId val="1"/><c:axPos val="b"/></c:catAx>)"
    R"(<c:valAx><c:axId val="2"/></c:valAx></c:plotArea><c:legend><c:legendPos val="r"/></c:legend></c:chart>)"
    R"(</c:chartSpace>)";

// Collects charts in document order, looking only at runs that sit directly in top-level
// paragraphs; a chart in a table or nested in another inline element isn't found. The pointers
// lead into parsed, which must outlive them.
std::vector<const model::Chart*> run_charts(const reader::ParsedPackage& parsed) {
  std::vector<const model::Chart*> charts;
  for (const auto& block : parsed.document.package.document.content) {
    const auto* paragraph = block.get_if<model::Paragraph>();
    if (paragraph == nullptr) continue;
    for (const auto& item : paragraph->get().content) {
      const auto* node = std::get_if<model::InlineNode>(&item);
      const auto* run = node ? node->get_if<model::Run>() : nullptr;
      if (run == nullptr) continue;
      for (const auto& content : run->content) {
        if (const auto* chart = std::get_if<model::run_content::Chart>(&content)) charts.push_back(&chart->chart.get());
      }
    }
  }
  return charts;
}

TEST(ChartPartOpen, ChartsAreReadWithResolvedColoursAndSharedByTheirRuns) {
  const std::string document =
      std::string("<w:document ") + test::kWordNamespaces +
      R"( xmlns:wp="urn:wp" xmlns:a="urn:a" xmlns:c="urn:c" xmlns:r="urn:r"><w:body><w:p>)" + chart_run(1) +
      chart_run(2) + "</w:p></w:body></w:document>";
  // The package has no theme part, so the scheme colour has to resolve from default colours. The
  // relationship target is relative to the word folder, so charts/chart1.xml becomes the stored
  // path word/charts/chart1.xml.
  const std::string bytes = test::zip_of(
      {{"word/document.xml", document},
       {"word/_rels/document.xml.rels",
        std::string(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                    R"(<Relationship Id="rId7" Type=")") +
            kChartType + R"(" Target="charts/chart1.xml"/></Relationships>)"},
       {"word/charts/chart1.xml", kChartPart}});
  auto parsed = reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                           {}, {});
  ASSERT_TRUE(parsed) << parsed.error().message();

  const auto& entries = parsed->document.package.chart_entries;
  // There is one chart part, yet two entries are expected, matching the two runs that show it.
  ASSERT_EQ(entries.size(), 2u);
  const model::Chart& stored = entries[0].record;
  EXPECT_EQ(stored.path, "word/charts/chart1.xml");
  EXPECT_EQ(stored.chart_type, "column");
  EXPECT_EQ(stored.title, "Sales");
  // accent6 is 70AD47 here, and lumMod 75000 keeps 75% of its luminance: 112, 173 and 71 become
  // 84, 130 and 53, which is 548235. The direct colour only has its letters raised to capitals. A
  // series without a name gets no name key, whereas its empty lists are written.
  EXPECT_EQ(json::write_text(stored.series.get(), json::list_of(drawingml::kChartSeriesJson)),
            R"([{"name":"East","categories":["Q1","Q2"],"values":[3.0,4.5],"color":"#548235"},)"
            R"({"categories":[],"values":[],"color":"#70AD47"}])");
  // The category axis has no labels of its own in the XML; they match the categories of the first
  // series.
  EXPECT_EQ(stored.axes->get().category->labels, (std::vector<std::string>{"Q1", "Q2"}));
  EXPECT_EQ(stored.axes->get().category->position, "bottom");
  EXPECT_EQ(stored.legend->position, "right");

  const auto charts = run_charts(*parsed);
  ASSERT_EQ(charts.size(), 2u);
  for (const model::Chart* chart : charts) {
    EXPECT_EQ(chart->r_id, "rId7");
    EXPECT_EQ(chart->title, "Sales");
    // These checks compare identity, not contents: an equal copy held by the run would fail. The
    // r_id and title above are compared by value.
    EXPECT_TRUE(chart->series.same_record(stored.series));
    EXPECT_TRUE(chart->plot_groups.same_record(stored.plot_groups));
    EXPECT_TRUE(chart->axis_list->same_record(*stored.axis_list));
    EXPECT_TRUE(chart->axes->same_record(*stored.axes));
  }
}

// The corpus document with a chart: a clustered column chart of three series over four categories.
TEST(ChartPartOpen, CorpusChartIsRead) {
  const std::filesystem::path path =
      std::filesystem::path(QO_CORPUS_DIR) / "python-docx" / "shp-inline-shape-access.docx";
  // The corpus may not be present where the tests run, so its absence skips the test instead of
  // failing it.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no corpus document at " << path;
  // Binary mode matters because the file is a zip, whose bytes must arrive unchanged on platforms
  // that translate line ends.
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto parsed = reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                           {}, {});
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& entries = parsed->document.package.chart_entries;
  ASSERT_FALSE(entries.empty());
  const model::Chart& chart = entries[0].record;
  EXPECT_EQ(chart.chart_type, "column");
  ASSERT_EQ(chart.series->size(), 3u);
  EXPECT_EQ(chart.series->at(0).name, "Series 1");
  EXPECT_EQ(chart.series->at(0).categories,
            (std::vector<std::string>{"Category 1", "Category 2", "Category 3", "Category 4"}));
  // The doubles are compared exactly, so the reader must turn each decimal into the same value as
  // the compiler gives the literal.
  EXPECT_EQ(chart.series->at(0).values, (std::vector<double>{4.3, 2.5, 3.5, 4.5}));
  EXPECT_EQ(chart.plot_groups->at(0).grouping, "clustered");
  // Finding the chart through a run shows that the drawing was linked to it, and not merely that
  // the part was read.
  EXPECT_EQ(run_charts(*parsed).size(), 1u);
}

// Calls the colour step directly, with no package or theme given, so accent2 comes from default
// colours. Results have a leading # and capital hex digits, and a fill with no colour inside gives
// nothing rather than black.
TEST(ChartPartOpen, ColourStepReadsEveryColourKind) {
  const struct {
    const char* fill;
    std::optional<std::string> color;
  } cases[] = {
      {R"(<a:solidFill><a:srgbClr val="ff0000"/></a:solidFill>)", "#FF0000"},
      {R"(<a:solidFill><a:schemeClr val="accent2"/></a:solidFill>)", "#ED7D31"},
      {R"(<a:solidFill><a:prstClr val="black"/></a:solidFill>)", "#000000"},
      {R"(<a:solidFill/>)", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    const auto fill = xml::testing::parse_tree(c.fill);
    // The step takes the colour elements inside the fill, not the fill itself, hence the children
    // of the root.
    EXPECT_EQ(reader::chart_color_text(fill.root().children), c.color);
  }
}

}  // namespace
}  // namespace qo
