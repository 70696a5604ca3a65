// Many run references to one chart of 100000 values, read by the drawing reader against the
// package's chart table: every chart item shares the chart's series and plot groups, so going from
// 1000 to 10000 references adds only the small per-reference records (the drawing's XML and the
// placement), never a copy of the values per reference (which would need about 16 GB).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "package/reader/drawing/chart_reference.h"
#include "package/reader/drawing/drawing_object_reader.h"
#include "xml/xml_reader.h"

namespace {

// Reads one small drawing element again and again against a table holding a single large chart,
// keeps every item it gets, and watches how far the peak memory of the process rises. The element,
// the context and the chart stay the same throughout, so the rise comes from what is made for each
// reference. The run fails when a read gives no chart or the rise reaches 200 MB.
constexpr int kChartValues = 100000;

qo::model::Chart large_chart() {
  qo::drawingml::ChartSeries series;
  series.values.reserve(kChartValues);
  for (int i = 0; i < kChartValues; ++i) series.values.push_back(i);
  series.color = "#4472C4";
  qo::drawingml::ChartPlotGroup group;
  group.chart_type = "bar";
  // The same series goes in twice, under the plot group and, below, directly under the chart, so
  // that both lists are large.
  group.series.push_back(series);
  qo::model::Chart chart;
  chart.chart_type = "bar";
  chart.path = "word/charts/chart1.xml";
  chart.series = qo::Shared<std::vector<qo::drawingml::ChartSeries>>({series});
  chart.plot_groups = qo::Shared<std::vector<qo::drawingml::ChartPlotGroup>>({group});
  return chart;
}

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss counts kilobytes. It is a peak and never falls, so differences show only
  // new highs.
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main() {
  qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  auto nodes = qo::xml::parse_xml_tree(
      R"(<w:drawing xmlns:w="urn:w" xmlns:r="urn:r" xmlns:wp="urn:wp" xmlns:a="urn:a" xmlns:c="urn:c">)"
      R"(<wp:inline><wp:extent cx="100" cy="100"/><wp:docPr id="2" name="c"/><a:graphic><a:graphicData>)"
      R"(<c:chart r:id="rIdChart"/></a:graphicData></a:graphic></wp:inline></w:drawing>)",
      "bench.xml", budget);
  if (!nodes) {
    std::printf("parse failed: %s\n", nodes.error().message().c_str());
    return 1;
  }
  const qo::xml::XmlElement& drawing = *nodes->front().as_element();

  qo::reader::RelationshipMap relationships;
  // Three names must agree for the lookup to work: the drawing's r:id, this relationship's id, and
  // its target, which under the word folder gives the key used for the chart table.
  relationships.insert({"rIdChart", std::string(qo::reader::kChartRelationshipType), "charts/chart1.xml",
                        std::nullopt});
  qo::reader::ImagePartTable images;
  qo::reader::ChartPartMap charts;
  charts.insert("word/charts/chart1.xml", std::make_shared<const qo::model::Chart>(large_chart()));
  qo::reader::DiagramParts diagrams;
  std::vector<std::string> warnings;
  qo::reader::DrawingReadContext context{&relationships, budget, images, charts, diagrams, warnings};

  std::vector<qo::model::RunContent> items;
  const double before = peak_megabytes();
  bool ok = true;
  for (int references : {1000, 10000}) {
    const auto start = std::chrono::steady_clock::now();
    // The items are kept between rounds, so the second round reads 9000 more; its time covers
    // those, its memory growth all 10000.
    while (static_cast<int>(items.size()) < references) {
      auto item = qo::reader::read_drawing_object(drawing, context);
      if (!item || !*item || !std::holds_alternative<qo::model::run_content::Chart>(**item)) {
        std::printf("the reference gave no chart item\n");
        return 1;
      }
      items.push_back(std::move(**item));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double grown = peak_megabytes() - before;
    std::printf("%d chart references to one %d-value chart: %.3f s, peak memory grown by %.0f MB\n",
                references, kChartValues, seconds, grown);
    // Over 10000 references this allows about 20 KB each.
    ok = ok && grown < 200.0;
  }
  return ok ? 0 : 1;
}
