// Bridging a pagination to the page builder grows linearly with the pages: results of 2,000 and
// 8,000 pages of 50 image fragments each, written as JSON and read back as the build input.
#include <cstdio>

#include "bench_timing.h"
#include "layout/display_list/builder/resident_display_input.h"

namespace {

using qo::bench::best_seconds;

qo::layout::LayoutResult result_of(int pages) {
  qo::layout::LayoutResult result;
  result.page_size = {816, 1056};
  for (int p = 0; p < pages; ++p) {
    qo::layout::LayoutPage page;
    page.number = static_cast<std::uint32_t>(p + 1);
    page.size = {816, 1056};
    page.section_index = 0;
    for (int f = 0; f < 50; ++f) {
      qo::layout::ImageFragment fragment;
      fragment.x = f;
      fragment.y = f * 2.5;
      fragment.width = 10;
      fragment.height = 10;
      page.fragments.emplace_back(fragment);
    }
    result.pages.push_back(std::move(page));
  }
  return result;
}

}  // namespace

int main() {
  const qo::layout::Input input;
  double times[2] = {};
  const int sizes[2] = {2'000, 8'000};
  for (int s = 0; s < 2; ++s) {
    const auto result = result_of(sizes[s]);
    times[s] = best_seconds(
        [&] { return qo::display_builder::encodeResidentDisplayInput(input, result, "{}").has_value(); });
    std::printf("%d pages of 50 fragments: bridge %.3f s\n", sizes[s], times[s]);
  }
  std::printf("four times the pages: bridge x%.2f\n", times[1] / times[0]);
  return 0;
}
