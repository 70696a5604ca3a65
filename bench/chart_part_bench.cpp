// Reading one chart part grows linearly with its size: a part with S series and V values (each
// series holding V / S categories and values, data points and labels) is read for N = (256
// series, 50000 values) and 4N = (1024 series, 200000 values), the most one part may yield.
// Prints the time of the read and the bytes it allocated for both, and their ratios.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "package/reader/chart/chart_part.h"
#include "package/reader/chart/chart_part_reader.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace {

std::size_t g_allocated = 0;

}  // namespace

void* operator new(std::size_t size) {
  g_allocated += size;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

std::string series_xml(int ordinal, int values) {
  std::string cats = "<c:cat><c:strRef><c:f>Sheet1!$A$2</c:f><c:strCache>";
  std::string vals = "<c:val><c:numRef><c:f>Sheet1!$B$2</c:f><c:numCache><c:formatCode>General</c:formatCode>";
  for (int i = 0; i < values / 2; ++i) {
    const std::string idx = std::to_string(i);
    cats += "<c:pt idx=\"" + idx + "\"><c:v>Item " + idx + "</c:v></c:pt>";
    vals += "<c:pt idx=\"" + idx + "\"><c:v>" + std::to_string(i * 1.5) + "</c:v></c:pt>";
  }
  return "<c:ser><c:idx val=\"" + std::to_string(ordinal) + "\"/><c:tx><c:v>Series " + std::to_string(ordinal) +
         "</c:v></c:tx><c:spPr><a:solidFill><a:schemeClr val=\"accent2\"/></a:solidFill></c:spPr>" + cats +
         "</c:strCache></c:strRef></c:cat>" + vals + "</c:numCache></c:numRef></c:val></c:ser>";
}

std::string chart_part(int series, int values) {
  std::string text = "<c:chartSpace xmlns:c=\"urn:c\" xmlns:a=\"urn:a\"><c:chart><c:plotArea><c:barChart>";
  for (int i = 0; i < series; ++i) text += series_xml(i, values / series);
  return text + "<c:axId val=\"1\"/></c:barChart><c:catAx><c:axId val=\"1\"/></c:catAx></c:plotArea>"
                "<c:legend/></c:chart></c:chartSpace>";
}

struct Figures {
  double seconds = -1.0;
  std::size_t bytes = 0;
  std::size_t series = 0;
  std::size_t values = 0;
};

// The best of three reads, so that one slow first touch of fresh memory does not count.
Figures read_figures(int series, int values) {
  const std::string text = chart_part(series, values);
  qo::package::ParseLimits limits;
  limits.xmlEvents = 100000000;
  qo::package::ParseBudget budget(limits);
  auto nodes = qo::xml::parse_part_xml(text, "word/charts/chart1.xml", budget);
  if (!nodes || nodes->empty() || !nodes->front().as_element()) {
    std::printf("the chart part did not parse\n");
    return {};
  }
  const qo::xml::XmlElement& root = *nodes->front().as_element();
  const qo::drawingml::ChartColorReader colors = qo::reader::chart_color_text;
  Figures best;
  for (int round = 0; round < 3; ++round) {
    const std::size_t before = g_allocated;
    const auto start = std::chrono::steady_clock::now();
    const auto chart = qo::drawingml::read_chart_part(root, colors);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!chart) return {};
    if (best.seconds < 0 || seconds < best.seconds) best.seconds = seconds;
    best.bytes = g_allocated - before;
    best.series = chart->series->size();
    best.values = 0;
    for (const auto& one : *chart->series) best.values += one.values.size() + one.categories.size();
  }
  return best;
}

}  // namespace

int main() {
  const Figures small = read_figures(256, 50000);
  const Figures large = read_figures(1024, 200000);
  if (small.seconds < 0 || large.seconds < 0) return 1;
  for (const Figures* f : {&small, &large}) {
    std::printf("%zu series, %zu categories and values: %.4f s, %.1f MB allocated\n", f->series, f->values,
                f->seconds, f->bytes / 1e6);
  }
  std::printf("4N / N: time %.2f, memory %.2f (linear: about 4)\n", large.seconds / small.seconds,
              static_cast<double>(large.bytes) / static_cast<double>(small.bytes));
  return 0;
}
