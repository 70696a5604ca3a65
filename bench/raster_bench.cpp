// Rendering an 816 × 1056 page: 50,000 rects, 10,000 dashed lines 200 long, 10,000 shapes, and
// 1000 strokes that each cover the page, which the painting allowance refuses after a few hundred.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "layout/display_list/display_list_json.h"
#include "raster/render_page.h"

namespace {

using qo::bench::best_seconds;

// Wraps the primitives in a one-page list and reads it through the JSON reader. If the text does
// not parse, the result is a default page.
qo::display::DisplayPage page_of(const std::string& primitives) {
  auto list = qo::display::read_display_list(R"({"pages":[{"pageIndex":0,"width":816,"height":1056,"primitives":[)" +
                                             primitives + "]}]}");
  return list ? list->pages.at(0) : qo::display::DisplayPage{};
}

// Joins make(0) to make(count - 1) with commas and none in front of the first, so the result fits
// inside a JSON array. The callback has to return a std::string, because the separator is a plain
// character pointer.
std::string repeated(int count, auto make) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + make(i);
  return out;
}

void run(const char* name, const qo::display::DisplayPage& page) {
  std::string error;
  // The callback returns true even when rendering is refused, so a refused page still gets a time,
  // and its error text is printed beside it.
  const double seconds = best_seconds([&] {
    auto result = qo::raster::render_page(page, qo::raster::RenderResources{});
    if (!result) error = result.error();
    return true;
  });
  std::printf("%-44s %8.3f s %s\n", name, seconds, error.c_str());
}

}  // namespace

int main() {
  // The largest corner is 799 + 12 by 999 + 9, which stays on the page. Positions repeat after
  // 4000 rects, so the rects pile up on each other.
  run("50000 rects", page_of(repeated(50000, [](int i) {
        return R"({"kind":"rect","x":)" + std::to_string(i % 800) + R"(,"y":)" + std::to_string(i % 1000) +
               R"(,"w":12,"h":9,"fill":"#336699"})";
      })));
  // The lines are vertical, as x1 equals x2. Those starting below 856 run past the bottom edge, up
  // to 1055 + 200 = 1255.
  run("10000 dashed lines", page_of(repeated(10000, [](int i) {
        const std::string x = std::to_string(i % 600);
        return R"({"kind":"line","x1":)" + x + R"(,"y1":)" + std::to_string(i % 1056) + R"(,"x2":)" + x +
               R"(,"y2":)" + std::to_string((i % 1056) + 200) +
               R"(,"strokeWidth":1,"color":"#000","borderStyle":"dashed"})";
      })));
  // Each path ends 30 right of and below its start, at most at 809 by 1049, so the end points stay
  // on the page.
  run("10000 shapes", page_of(repeated(10000, [](int i) {
        const std::string x = std::to_string(i % 780), y = std::to_string(i % 1020);
        return R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"fill":"#c04000","stroke":{"color":"#000","width":1},)"
               R"("geometryPath":[{"type":"move","x":)" + x + R"(,"y":)" + y + R"(},{"type":"cubic","cp1x":)" + x +
               R"(,"cp1y":40,"cp2x":30,"cp2y":)" + y + R"(,"x":)" + std::to_string(i % 780 + 30) + R"(,"y":)" +
               std::to_string(i % 1020 + 30) + R"(},{"type":"close"}]})";
      })));
  // Each charges the page it covers: the time printed is the time until the page is refused.
  run("1000 full-page wide strokes", page_of(repeated(1000, [](int) {
        // The stroke is centred on y 528 and 2000 wide, so it spans -472 to 1528 and covers the
        // full height. The raw string needs the delimiter j because the colour contains a closing
        // parenthesis followed by a quote, which would end a plain raw string.
        return std::string(R"j({"kind":"shape","x":0,"y":0,"w":1,"h":1,"stroke":{"color":"rgba(0,0,0,0.01)","width":2000},)j"
                           R"("geometryPath":[{"type":"move","x":0,"y":528},{"type":"line","x":816,"y":528}]})");
      })));
}
