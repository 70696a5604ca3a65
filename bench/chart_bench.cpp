// Reading and writing charts grows linearly with the input: one chart whose series, axis list and
// data-label points each hold N entries, for N and 4N, read from buffered content and written as
// text and as a value tree.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "model/json/drawing/chart_json.h"

namespace {

using qo::bench::best_seconds;

std::string long_chart(int count) {
  std::string series;
  std::string axes;
  std::string labels;
  for (int i = 0; i < count; ++i) {
    const char* comma = i ? "," : "";
    series += comma;
    series += R"({"categories":["a","b"],"values":[1.5,null],"color":"#4472C4","points":[{"index":1,"color":"#FF0000"}]})";
    axes += comma;
    axes += R"({"axisType":"value","reversed":false,"hidden":false,"line":{"none":false,"widthEmu":9525}})";
    labels += comma;
    labels += R"({"index":1,"runs":[{"text":"a"},{"field":"[VALUE]"}],"labels":{"showValue":true}})";
  }
  return R"({"type":"chart","chartType":"bar","series":[)" + series + R"(],"plotGroups":[{"axisIds":[],"series":[)" +
         series + R"(],"varyColors":true,"showDataLabels":true,"dataLabels":{"points":[)" + labels +
         R"(]}}],"axisList":[)" + axes + "]}";
}

struct Timings {
  double read = -1.0;
  double text = -1.0;
  double tree = -1.0;
};

Timings time_chart(int count) {
  Timings timings;
  auto content = qo::json::parse_content(long_chart(count));
  if (!content) return timings;
  auto chart = qo::drawingml::read_chart_from_content(*content);
  if (!chart) return timings;
  timings.read = best_seconds([&] { return qo::drawingml::read_chart_from_content(*content).has_value(); });
  timings.text = best_seconds([&] {
    std::string out;
    qo::drawingml::write_chart_json(*chart, out);
    return !out.empty();
  });
  timings.tree = best_seconds([&] { return qo::drawingml::chart_to_value(*chart).is_object(); });
  return timings;
}

bool linear(double small, double large) { return small >= 0 && large >= 0 && large <= 8 * small + 0.01; }

}  // namespace

int main() {
  const Timings small = time_chart(10000);
  const Timings large = time_chart(40000);
  std::printf("chart with 10000 / 40000 series, axes and point labels, read: %.4f s / %.4f s\n", small.read,
              large.read);
  std::printf("  written as text: %.4f s / %.4f s\n", small.text, large.text);
  std::printf("  written as a value tree: %.4f s / %.4f s\n", small.tree, large.tree);
  // Four times the input may take at most eight times as long.
  const bool ok = linear(small.read, large.read) && linear(small.text, large.text) && linear(small.tree, large.tree);
  return ok ? 0 : 1;
}
