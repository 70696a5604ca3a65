/*
 * Checks the paint_work total that render_page reports, using bounds computed from the paint_cost
 * constants and the area drawn. Cheap and expensive primitives are measured on a page of 816 ×
 * 1056 pixels, then one page is pushed over the limit and ordinary text pages are shown to stay
 * well below it. The bounds are tied to the constants, so changing a cost factor can move them.
 */
#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"
#include "raster/backend/paint_work.h"
#include "raster/text/font_registry.h"
#include "text/test_fonts.h"

namespace qo::raster {
namespace {

using testing::read_page;

std::uint64_t paint_work_of(const std::string& primitives, const RenderResources& resources = {}) {
  auto page = render_page(read_page(816, 1056, primitives), resources);
  EXPECT_TRUE(page) << (page ? "" : page.error());
  return page ? page->paint_work : 0;
}

// 861696 pixels, kept as a double because the bounds multiply it by fractions.
constexpr double kPagePixels = 816.0 * 1056.0;

TEST(PaintWork, EachDrawChargesWhatItCanCover) {
  const double fixed = paint_cost::kPerDraw;
  // The whole page: every pixel, every row, the border cells.
  const double page = double(paint_work_of(R"({"kind":"rect","x":0,"y":0,"w":816,"h":1056,"fill":"#000"})"));
  EXPECT_GE(page, paint_cost::kSolidFactor * kPagePixels + 1056 * paint_cost::kPerRow + fixed);
  // The slack allows 1% more pixels, two extra rows and 40000 units for the border cells.
  EXPECT_LE(page, paint_cost::kSolidFactor * kPagePixels * 1.01 + 1058 * paint_cost::kPerRow + fixed + 40000);
  // Off the page: only the fixed cost.
  EXPECT_LE(double(paint_work_of(R"({"kind":"rect","x":-5000,"y":-5000,"w":100,"h":100,"fill":"#000"})")),
            fixed + 1000);
  // A stroke no more than its length times its width, also across the page.
  const double diagonal = double(paint_work_of(R"({"kind":"line","x1":0,"y1":0,"x2":816,"y2":1056,"strokeWidth":1,"color":"#000"})"));
  // The line is about 1335 units long, but its bounding box is the whole page. A bound of one
  // fifth of the page rules out charging by the box.
  EXPECT_LT(diagonal, 0.2 * paint_cost::kSolidFactor * kPagePixels);
  // Centred on y = 528, this stroke reaches from -1472 to 2528. It should cost about as much as
  // the full-page rect, because the parts off the page aren't charged.
  const double wide = double(paint_work_of(R"({"kind":"line","x1":0,"y1":528,"x2":816,"y2":528,"strokeWidth":4000,"color":"#000"})"));
  EXPECT_NEAR(wide, page, 0.05 * page);
  // A clipped primitive pays for its clip mask once and its surface every time.
  const std::string dot = R"({"kind":"rect","x":10,"y":10,"w":1,"h":1,"fill":"#000")";
  // The last brace closes the primitive, which dot leaves open; the plain case adds that brace
  // itself.
  const std::string clip = R"(,"clipGroup":{"clip":{"x":0,"y":0,"w":400,"h":300}}})";
  const std::uint64_t plain = paint_work_of(dot + "}"), once = paint_work_of(dot + clip), twice = paint_work_of(dot + clip + "," + dot + clip);
  // The first use pays for mask and surface, each 400 × 300 = 120000 pixels times the factor.
  EXPECT_NEAR(double(once - plain), 2 * paint_cost::kClipSurfaceFactor * 400 * 300, 20000);
  // The second use adds the dot and one more surface, but no mask.
  EXPECT_NEAR(double(twice - once), double(plain) + paint_cost::kClipSurfaceFactor * 400 * 300, 20000);
}

TEST(PaintWork, APageThatWouldPassTheAllowanceIsRefused) {
  std::string strokes;
  // Each stroke covers the page, so 600 of them paint about 517 million pixels. Passing 2000
  // million takes roughly 3.9 units per pixel, so lower cost factors would call for more strokes
  // here.
  for (int i = 0; i < 600; ++i) {
    strokes += std::string(i ? "," : "") +
               R"({"kind":"line","x1":0,"y1":528,"x2":816,"y2":528,"strokeWidth":2000,"color":"#000"})";
  }
  EXPECT_EQ(testing::render_error(816, 1056, strokes),
            "page is too costly to paint: it needs more than 2000000000 pixels of painting work");
}

// A letter page of 45 lines of text, at 96 and at 300 pixels per inch, uses a small share.
TEST(PaintWork, OrdinaryTextPagesStayFarBelowTheAllowance) {
  FontRegistry fonts;
  ASSERT_TRUE(fonts.register_face("DejaVu Sans", false, false, text::testing::read_file(text::testing::kDejaVuSans)));
  GlyphCache cache;
  const RenderResources resources{nullptr, nullptr, &fonts, &cache};
  // The second scale is 3.125, which makes the page 2550 × 3300 pixels.
  for (const double scale : {1.0, 300.0 / 96.0}) {
    std::string lines;
    // Baselines run from 110 to 946 before scaling, so all 45 lines fall on the page.
    for (int i = 0; i < 45; ++i) {
      lines += std::string(i ? "," : "") + R"({"kind":"text","text":")" +
               std::string(90, i % 2 ? 'e' : 'W') + R"(","x":)" + std::to_string(96 * scale) + R"(,"baselineY":)" +
               std::to_string((110 + i * 19) * scale) + R"(,"width":624,"font":")" + std::to_string(15 * scale) +
               R"(px DejaVu Sans","color":"#000"})";
    }
    auto page = render_page(read_page(816 * scale, 1056 * scale, lines), resources);
    ASSERT_TRUE(page) << page.error();
    EXPECT_LT(page->paint_work, page_paint_limit() / 20) << scale;
  }
}

}  // namespace
}  // namespace qo::raster
