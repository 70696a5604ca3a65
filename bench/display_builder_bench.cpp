// Building a display list grows linearly with the pages: pages of 200 image fragments, some of
// them naming a block, for 2,500 and 10,000 pages.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "layout/display_list/builder/build_display_list.h"

namespace {

using qo::bench::best_seconds;
namespace bi = qo::build_input;

// Builds 50 measured image blocks with ids 0 to 49 once, then gives each page 200 fragments that
// refer to them. Only the page count changes between runs, so the block list stays a fixed cost.
qo::display_builder::BuildInputWire input_of(int pages) {
  qo::display_builder::BuildInputWire input;
  for (int b = 0; b < 50; ++b) {
    bi::ImageBlockIn image;
    image.id = qo::json::Value(b);
    image.src = "rId" + std::to_string(b);
    input.measured.push_back(bi::MeasuredBlockIn{image, bi::ImageExtentIn{10, 10}});
  }
  for (int p = 0; p < pages; ++p) {
    bi::PageIn page;
    page.size = {816, 1056};
    page.margins = {96, 96, 96, 96, std::nullopt, std::nullopt};
    for (int f = 0; f < 200; ++f) {
      bi::ImageFragmentIn fragment;
      // Ids run to 99 but blocks stop at 49, so half the fragments name a block: 120 gives id 20,
      // which exists, and 170 gives id 70, which does not.
      fragment.block_id = qo::json::Value(f % 100);
      fragment.x = f;
      fragment.y = f * 2.5;
      fragment.width = 10;
      fragment.height = 10;
      page.fragments.push_back(fragment);
    }
    input.layout.pages.push_back(std::move(page));
  }
  return input;
}

}  // namespace

int main() {
  const qo::text::FontStore fonts;
  double times[2] = {};
  const int sizes[2] = {2'500, 10'000};
  for (int s = 0; s < 2; ++s) {
    const auto input = input_of(sizes[s]);
    // The input is built before the timed call, so its cost stays out of the figure.
    times[s] = best_seconds([&] { return qo::display_builder::buildDisplayList(input, fonts).has_value(); });
    std::printf("%d pages of 200 fragments: build %.3f s\n", sizes[s], times[s]);
  }
  // Linear growth shows as about x4, quadratic growth as about x16. The ratio is only printed and
  // does not affect the exit status.
  std::printf("four times the pages: build x%.2f\n", times[1] / times[0]);
  return 0;
}
