// Cutting one long run into many lines grows linearly: a run of N bytes cut into N / 100 lines,
// for N of 2.5 MB and 10 MB (100,000 lines), paginated from the measured flow.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "layout/contract/layout_input.h"
#include "layout/paginator/layout_document.h"

namespace {

using namespace qo::layout;

std::vector<MeasuredBlock> long_run(std::size_t bytes) {
  ParagraphBlock paragraph;
  paragraph.id = 1.0;
  TextRun run;
  run.text.assign(bytes, 'x');
  run.pm_start = 0;
  paragraph.runs.push_back(std::move(run));
  ParagraphExtent measure;
  for (std::size_t at = 0; at < bytes; at += 100) {
    TypesetRow row;
    row.head_char = at;
    row.tail_char = at + 100;
    row.line_height = 10;
    measure.lines.push_back(row);
  }
  measure.total_height = 10.0 * static_cast<double>(measure.lines.size());
  std::vector<MeasuredBlock> blocks;
  blocks.push_back(MeasuredBlock{std::move(paragraph), std::move(measure)});
  return blocks;
}

}  // namespace

int main() {
  const std::size_t sizes[] = {2'500'000, 10'000'000};
  double times[2] = {};
  for (int i = 0; i < 2; ++i) {
    const auto blocks = long_run(sizes[i]);
    times[i] = qo::bench::best_seconds([&] {
      auto copy = blocks;
      return layout_document(copy, LayoutOptions{}).has_value();
    });
    std::printf("run of %zu bytes in %zu lines: %.3f s\n", sizes[i], sizes[i] / 100, times[i]);
  }
  std::printf("ratio for four times the text: %.2f (linear: about 4)\n", times[1] / times[0]);
  return times[0] < 0 || times[1] < 0 ? 1 : 0;
}
