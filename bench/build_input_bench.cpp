// Reading the display-list builder's input grows linearly with its size: measured blocks of
// nested tables (each cell holding a paragraph with formatted runs and a table one level down),
// about 2.5 MB and 10 MB of text, read from the value tree as the bridge reads them.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "common/json/text_reader.h"
#include "layout/build_input/block_in_json.h"

namespace {

using qo::bench::best_seconds;

std::string nested_table(int depth) {
  const std::string paragraph =
      R"({"kind":"paragraph","id":"p","runs":[{"kind":"text","text":"Some words in a cell","bold":true,)"
      R"("fontSize":11,"pmStart":3,"pmEnd":23},{"kind":"tab","width":36}],"attrs":{"alignment":"left"}})";
  if (depth == 0) return paragraph;
  return R"({"kind":"table","id":)" + std::to_string(depth) + R"(,"rows":[{"cells":[{"blocks":[)" + paragraph + "," +
         nested_table(depth - 1) + R"(],"colSpan":1},{"blocks":[)" + paragraph + R"(]}]}]})";
}

std::string measured_blocks(std::size_t bytes) {
  const std::string entry = R"({"block":)" + nested_table(6) + R"(,"measure":{"kind":"table","totalHeight":40}})";
  std::string text = "[";
  while (text.size() < bytes) {
    if (text.size() > 1) text += ',';
    text += entry;
  }
  return text + "]";
}

}  // namespace

int main() {
  double times[2] = {};
  const std::size_t sizes[2] = {2'500'000, 10'000'000};
  for (int s = 0; s < 2; ++s) {
    const std::string text = measured_blocks(sizes[s]);
    auto tree = qo::json::parse_value(text);
    if (!tree) {
      std::printf("parse failed: %s\n", tree.error().display().c_str());
      return 1;
    }
    const qo::json::Value value = tree->root();
    auto blocks = qo::build_input::read_measured_block_in(value);
    if (!blocks) {
      std::printf("read failed: %s\n", blocks.error().message.c_str());
      return 1;
    }
    times[s] = best_seconds([&] { return qo::build_input::read_measured_block_in(value).has_value(); });
    std::printf("%zu measured blocks, %.1f MB: read %.3f s\n", blocks->size(), text.size() / 1e6, times[s]);
  }
  std::printf("four times the input: read x%.2f\n", times[1] / times[0]);
  return 0;
}
