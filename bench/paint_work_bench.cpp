// The painting work of a page against the time it takes, per kind of work, on an 816 × 1056
// page: how many nanoseconds one charged pixel costs when a page is filled with that kind only.
// The slowest kind times the page allowance is the longest a page can paint before it is
// refused; the weights in raster/backend/paint_work.h keep every kind near the same cost per
// charged pixel. Ordinary pages are shown as the share of the allowance they use.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "common/base64.h"
#include "layout/display_list/display_list_json.h"
#include "raster/png.h"
#include "raster/render_page.h"
#include "raster/text/font_registry.h"
#include "text/test_fonts.h"

namespace {

using qo::bench::best_seconds;

// Goes through the JSON reader instead of filling the structs, so `primitives` must be
// comma-separated JSON objects. If reading fails, the message is printed and an empty default page
// is returned, so the remaining measurements still run.
qo::display::DisplayPage work_page_of(const std::string& primitives, int width = 816, int height = 1056) {
  auto list = qo::display::read_display_list(R"({"pages":[{"pageIndex":0,"width":)" + std::to_string(width) +
                                             R"(,"height":)" + std::to_string(height) + R"(,"primitives":[)" +
                                             primitives + "]}]}");
  if (!list) std::printf("bad page: %s\n", list.error().message.c_str());
  return list ? list->pages.at(0) : qo::display::DisplayPage{};
}

// Joins the results with commas, ready to stand inside a JSON array. `make` has to return a
// std::string, because the separator is a plain character pointer and two pointers can't be added;
// this is why the callers wrap bare literals.
std::string times(int count, auto make) {
  std::string out;
  for (int i = 0; i < count; ++i) out += (i ? "," : "") + make(i);
  return out;
}

void measure(const char* name, const qo::display::DisplayPage& page, qo::raster::FontRegistry& fonts) {
  // The cache belongs to one measurement: glyphs drawn for one kind of page can't speed up the
  // next, but every call of the timed function below shares it.
  qo::raster::GlyphCache cache;
  const qo::raster::RenderResources resources{nullptr, nullptr, &fonts, &cache};
  std::string error;
  std::uint64_t work = 0;
  // Returns true even when the page is refused, so a refusal still gets a row, with its error text
  // at the end and zero units.
  const double seconds = best_seconds([&] {
    auto result = qo::raster::render_page(page, resources);
    if (!result) error = result.error();
    if (result) work = result->paint_work;
    return true;
  });
  const double limit = double(qo::raster::page_paint_limit());
  // Cost is time over charged units: 0.5 s for 100,000,000 units prints 5.00 ns/unit. Zero units
  // print 0.00 instead of dividing by zero.
  std::printf("%-46s %8.3f s %12llu units %6.2f ns/unit %6.2f%% of allowance %s\n", name, seconds,
              static_cast<unsigned long long>(work), work ? seconds * 1e9 / double(work) : 0.0,
              100.0 * double(work) / limit, error.c_str());
}

// The left edge and the width of 800 are fixed whatever the page or font size; callers vary only
// the baseline, size, letter count and family.
std::string text_line(int y, int size, int count, const char* family) {
  return R"({"kind":"text","text":")" + std::string(std::size_t(count), 'e') + R"(","x":10,"baselineY":)" +
         std::to_string(y) + R"(,"width":800,"font":")" + std::to_string(size) + "px " + family +
         R"(","color":"#000"})";
}

// A 64 × 64 picture of colour ramps as a data URL.
std::string ramp_picture() {
  qo::raster::Pixmap pixmap{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
  for (std::size_t i = 0; i < pixmap.data.size(); i += 4) {
    // Four bytes make a pixel and 256 a row, so red rises with the column and green with the row,
    // up to 63 * 4 = 252, which still fits a byte. At i = 260, column 1 of row 1, both are 4.
    pixmap.data[i] = std::uint8_t(i / 4 % 64 * 4), pixmap.data[i + 1] = std::uint8_t(i / 256 * 4);
    pixmap.data[i + 2] = 128, pixmap.data[i + 3] = 255;
  }
  return "data:image/png;base64," + qo::base64_encode(*qo::raster::encode_png(std::move(pixmap)));
}

}  // namespace

int main() {
  qo::raster::FontRegistry fonts;
  // The text pages below name this family, so nothing is measured if it can't be registered.
  if (!fonts.register_face("DejaVu Sans", false, false, qo::text::testing::read_file(qo::text::testing::kDejaVuSans)))
    return 1;
  std::printf("per kind:\n");
  // Each rectangle covers all 816 * 1056 = 861,696 pixels, so the hundred together fill about 86
  // million.
  measure("opaque full-page rects", work_page_of(times(100, [](int) {
            return std::string(R"({"kind":"rect","x":0,"y":0,"w":816,"h":1056,"fill":"#336699"})");
          })),
          fonts);
  // The raw string needs the delimiter j because the colour's closing parenthesis and quote would
  // otherwise end it.
  measure("translucent full-page rects", work_page_of(times(100, [](int) {
            return std::string(R"j({"kind":"rect","x":0,"y":0,"w":816,"h":1056,"fill":"rgba(0,0,0,0.01)"})j");
          })),
          fonts);
  // Centred at y = 528 with a width of 2000, the stroke reaches from -472 to 1528 and so covers
  // the full height of the page.
  measure("translucent full-page wide strokes", work_page_of(times(100, [](int) {
            return std::string(R"({"kind":"line","x1":0,"y1":528,"x2":816,"y2":528,"strokeWidth":2000,)"
                               R"j("color":"rgba(0,0,0,0.01)"})j");
          })),
          fonts);
  // Start points wrap at 700 and the lines lean 100 to the right, so the furthest end is x = 799,
  // still on the page.
  measure("thin diagonal lines", work_page_of(times(6000, [](int i) {
            return R"({"kind":"line","x1":)" + std::to_string(i % 700) + R"(,"y1":0,"x2":)" +
                   std::to_string(i % 700 + 100) + R"(,"y2":1056,"strokeWidth":1,"color":"#000"})";
          })),
          fonts);
  measure("gradient full-page shapes", work_page_of(times(80, [](int) {
            return std::string(R"({"kind":"shape","x":0,"y":0,"w":816,"h":1056,"geometryPath":[)"
                               R"({"type":"move","x":0,"y":0},{"type":"line","x":816,"y":0},)"
                               R"({"type":"line","x":816,"y":1056},{"type":"line","x":0,"y":1056},{"type":"close"}],)"
                               R"("fillPaint":{"kind":"gradient","gradientType":"linear","angle":30,)"
                               R"("stops":[{"position":0,"color":"#ff0000"},{"position":1,"color":"#0000ff"}]}})");
          })),
          fonts);
  // Only 80 pixels are filled in total, which leaves the page-size clip as the main thing this row
  // can show.
  measure("clipped 1-pixel rects, full-page clip", work_page_of(times(80, [](int i) {
            return R"({"kind":"rect","x":)" + std::to_string(i) +
                   R"(,"y":0,"w":1,"h":1,"fill":"#000","clipGroup":{"clip":{"x":0,"y":0,"w":816,"h":1056}}})";
          })),
          fonts);
  measure("clipped translucent full-page rects", work_page_of(times(45, [](int) {
            return std::string(R"j({"kind":"rect","x":0,"y":0,"w":816,"h":1056,"fill":"rgba(0,0,0,0.01)",)j"
                               R"("clipGroup":{"clip":{"x":0,"y":0,"w":816,"h":1056}}})");
          })),
          fonts);
  // Encoded once and captured by reference, so PNG encoding stays out of the timing.
  const std::string picture = ramp_picture();
  measure("full-page pictures", work_page_of(times(5, [&](int i) {
            return R"({"kind":"image","relId":")" + picture + R"(","x":)" + std::to_string(i) +
                   R"(,"y":0,"w":816,"h":1056})";
          })),
          fonts);
  measure("texts with a paint band", work_page_of(times(80, [](int i) {
            return R"({"kind":"text","text":"e","x":10,"baselineY":)" + std::to_string(20 + i) +
                   R"(,"width":10,"font":"12px DejaVu Sans","color":"#000","paintClip":{"x":0,"w":400}})";
          })),
          fonts);
  // A single run holds the hundred glyphs, all at the same position, so they pile up on the same
  // pixels. The inner call builds the glyph array of that one primitive.
  measure("page-size glyphs", work_page_of(times(1, [](int) {
            return R"j({"kind":"glyphRun","fontId":0,"size":1400,"color":"rgba(0,0,0,0.01)","text":"H","glyphs":[)j" +
                   times(100, [](int) { return std::string(R"({"id":43,"x":0,"y":1000,"cluster":0,"advance":800})"); }) +
                   "]}";
          })),
          fonts);
  // Baselines run from 8 to 703 in steps of 5, giving 140 * 500 = 70,000 small glyphs in
  // overlapping lines.
  measure("8 px glyphs", work_page_of(times(140, [](int i) { return text_line(8 + i * 5 % 1040, 8, 500, "DejaVu Sans"); })),
          fonts);
  std::printf("ordinary pages:\n");
  // The last baseline is 110 + 44 * 19 = 946, so all 45 lines lie on the page.
  measure("letter page of 45 lines of 15 px text", work_page_of(times(45, [](int i) {
            return text_line(110 + i * 19, 15, 90, "DejaVu Sans");
          })),
          fonts);
  // Size, first baseline and line step are the values above times 300 / 96 = 3.125, rounded: 15
  // becomes 47, 110 becomes 344 and 19 becomes 59.
  measure("the same at 300 dpi", work_page_of(times(45, [](int i) {
                                                return text_line(344 + i * 59, 47, 90, "DejaVu Sans");
                                              }),
                                              2550, 3300),
          fonts);
  // Refused pages don't change the exit code; they show only in the printed rows.
  return 0;
}
