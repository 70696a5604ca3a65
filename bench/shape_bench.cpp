// Reading and writing shapes grows linearly with the input: one shape whose geometry path, fill
// paint stops and effect list each hold N entries, for N and 4N, read from buffered content and
// written as text and as a value tree.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "model/json/pictures_shapes/shape_json.h"

namespace {

using qo::bench::best_seconds;

std::string long_shape(int count) {
  std::string path;
  std::string stops;
  std::string effects;
  for (int i = 0; i < count; ++i) {
    const char* comma = i ? "," : "";
    path += comma;
    path += R"({"type":"cubic","cp1x":0.1,"cp1y":0.2,"cp2x":0.3,"cp2y":0.4,"x":1,"y":0})";
    stops += comma;
    stops += R"({"position":50000,"color":{"rgb":"FF0000","alpha":0.5}})";
    effects += comma;
    effects += R"({"kind":"shadow","color":{"rgb":"000000"},"blurRadius":50800,"rawName":"outerShdw"})";
  }
  return R"({"type":"shape","shapeType":"rect","size":[914400,457200],"geometryPath":[)" + path +
         R"(],"fillPaint":{"kind":"gradient","stops":[)" + stops + R"(]},"effects":[)" + effects + "]}";
}

struct Timings {
  double read = -1.0;
  double text = -1.0;
  double tree = -1.0;
};

Timings time_shape(int count) {
  Timings timings;
  auto content = qo::json::parse_content(long_shape(count));
  if (!content) return timings;
  auto shape = qo::model::read_shape_from_content(*content);
  if (!shape) return timings;
  timings.read = best_seconds([&] { return qo::model::read_shape_from_content(*content).has_value(); });
  timings.text = best_seconds([&] {
    std::string out;
    qo::model::write_shape_json(*shape, out);
    return !out.empty();
  });
  timings.tree = best_seconds([&] { return qo::model::shape_to_value(*shape).is_object(); });
  return timings;
}

bool linear(double small, double large) { return small >= 0 && large >= 0 && large <= 8 * small + 0.01; }

}  // namespace

int main() {
  const Timings small = time_shape(20000);
  const Timings large = time_shape(80000);
  std::printf("shape with 20000 / 80000 path commands, stops and effects, read: %.4f s / %.4f s\n", small.read,
              large.read);
  std::printf("  written as text: %.4f s / %.4f s\n", small.text, large.text);
  std::printf("  written as a value tree: %.4f s / %.4f s\n", small.tree, large.tree);
  // Four times the input may take at most eight times as long.
  const bool ok = linear(small.read, large.read) && linear(small.text, large.text) && linear(small.tree, large.tree);
  return ok ? 0 : 1;
}
