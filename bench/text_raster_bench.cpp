// Text on an 816 × 1056 page at the painted glyph budget of 1,000,000: DejaVu Sans text runs,
// pre-shaped glyph runs, and 1000 glyphs that each cover the whole page, which the painting
// allowance refuses after a few hundred (the time printed is the time until then).
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "layout/display_list/display_list_json.h"
#include "raster/render_page.h"
#include "raster/text/font_registry.h"
#include "text/test_fonts.h"

namespace {

using qo::bench::best_seconds;

// Wraps the primitives in a one-page display list and reads it back through the JSON reader. If
// the reader refuses the list, the result is a default page with none of these primitives.
qo::display::DisplayPage text_page_of(const std::string& primitives) {
  auto list = qo::display::read_display_list(R"({"pages":[{"pageIndex":0,"width":816,"height":1056,"primitives":[)" +
                                             primitives + "]}]}");
  return list ? list->pages.at(0) : qo::display::DisplayPage{};
}

// Calls make with each index and joins the results with commas, ready to stand inside a JSON
// array.
std::string repeated_text(int count, auto make) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + make(i);
  return out;
}

void run_text(const char* name, const qo::display::DisplayPage& page, qo::raster::FontRegistry& fonts) {
  // The glyph cache is new for each case but shared by the repeated renders inside it, so a later
  // render can find what an earlier one stored.
  qo::raster::GlyphCache cache;
  const qo::raster::RenderResources resources{nullptr, nullptr, &fonts, &cache};
  std::string error;
  const double seconds = best_seconds([&] {
    auto result = qo::raster::render_page(page, resources);
    // A refusal is kept for the printed line but still counts as a completed run, because the last
    // case is meant to be refused and its time until then is the result.
    if (!result) error = result.error();
    return true;
  });
  std::printf("%-52s %8.3f s %s\n", name, seconds, error.c_str());
}

}  // namespace

int main() {
  qo::raster::FontRegistry fonts;
  const auto dejavu = qo::text::testing::read_file(qo::text::testing::kDejaVuSans);
  if (!fonts.register_face("DejaVu Sans", false, false, dejavu)) return 1;
  if (!fonts.register_face("Box", false, false, qo::text::testing::box_font())) return 1;
  const std::string line(1000, 'e');
  run_text("1,000,000 glyphs: 1000 DejaVu runs of 1000 at 8px", text_page_of(repeated_text(1000, [&](int i) {
             // The baselines run from 6 to 1005 for the 1000 runs, so all of them lie within the
             // page height of 1056.
             return R"({"kind":"text","text":")" + line + R"(","x":0,"baselineY":)" + std::to_string(i % 1050 + 6) +
                    R"(,"width":800,"font":"8px DejaVu Sans","color":"#000"})";
           })),
           fonts);
  std::string glyphs;
  for (int g = 0; g < 1000; ++g) {
    // The x positions go from 0 to 799 and then start again at 0 for the last 200 glyphs, staying
    // inside the page width.
    glyphs += (g ? "," : "") + std::string(R"({"id":72,"x":)") + std::to_string(g % 800) +
              R"(,"y":10,"cluster":0,"advance":5})";
  }
  run_text("1,000,000 glyphs: 1000 glyph runs of 1000 at 8px", text_page_of(repeated_text(1000, [&](int) {
             return R"({"kind":"glyphRun","fontId":0,"size":8,"color":"#000","text":"","glyphs":[)" + glyphs + "]}";
           })),
           fonts);
  run_text("1000 glyphs each covering the page", text_page_of(repeated_text(1, [](int) {
             // The middle literal needs its own delimiter because the colour ends in a parenthesis
             // followed by a quote, which would close a plain raw string early.
             return R"({"kind":"text","text":")" + std::string(1000, 'a') +
                    R"j(","x":0,"baselineY":1056,"width":816,"font":"1100px Box","color":"rgba(0,0,0,0.01)",)j"
                    R"("letterSpacing":-1100})";
           })),
           fonts);
  return 0;
}
