/*
 * Checks how a primitive's opacity is worked out, that a clip with no area on the page paints
 * nothing, and that a page border stops at the first side it cannot draw. Pages are built from
 * JSON text and then either queried directly or rendered and inspected by error text and pixel.
 */
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "raster/painters.h"

namespace qo::raster {
namespace {

TEST(DrawPrimitive, EffectiveOpacity) {
  // Hidden text gets 0.4 unless it states an opacity of its own. Values are clamped to 0 to 1, and
  // a clip group's opacity multiplies the primitive's: 0.5 * 0.5 = 0.25.
  struct Case {
    std::string primitive;
    float opacity;
  } cases[] = {
      {R"({"kind":"text","text":"a","font":"f","color":"#000","x":0,"baselineY":0,"width":1,"hidden":true})", 0.4f},
      {R"({"kind":"text","text":"a","font":"f","color":"#000","x":0,"baselineY":0,"width":1,"hidden":true,"opacity":0.9})", 0.9f},
      {R"({"kind":"line","x1":0,"y1":0,"x2":1,"y2":1,"strokeWidth":1,"color":"#000","opacity":1.7})", 1.0f},
      {R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","opacity":-0.2})", 0.0f},
      {R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","opacity":0.5,"clipGroup":{"opacity":0.5}})", 0.25f},
  };
  for (const Case& c : cases) {
    const auto page = testing::read_page(10, 10, c.primitive);
    auto opacity = effective_opacity(page.primitives.at(0));
    ASSERT_TRUE(opacity) << c.primitive;
    EXPECT_FLOAT_EQ(*opacity, c.opacity) << c.primitive;
  }
}

TEST(DrawPrimitive, ClipsOutsideThePageDrawNothing) {
  // The first clip covers x from -50 to -30, left of the page, and the second has no width.
  // Neither is an error.
  for (const char* clip : {R"({"x":-50,"y":0,"w":20,"h":10})", R"({"x":2,"y":2,"w":0,"h":10})"}) {
    const auto page = testing::render(testing::read_page(
        10, 10, std::string(R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#000","clipGroup":{"clip":)") + clip + "}}"));
    ASSERT_EQ(page.error, "") << clip;
    EXPECT_EQ(page.at(3, 3), (std::array{255, 255, 255, 255})) << clip;
  }
}

TEST(DrawPageBorder, AFailingSideKeepsTheSidesBefore) {
  const auto page = testing::render(testing::read_page(
      20, 20, "",
      R"(,"pageBorders":[{"x":2,"y":2,"w":16,"h":16,"top":{"width":2,"color":"#000","style":"solid"},)"
      R"("right":{"width":2,"color":"#000","style":"wavy"},"bottom":{"width":2,"color":"#000","style":"solid"}}])"));
  EXPECT_EQ(page.error, "unsupported page border style: wavy");
  const auto top = testing::read_page(20, 20, "",
      R"(,"pageBorders":[{"x":2,"y":2,"w":16,"h":16,"top":{"width":2,"color":"#000","style":"solid"},)"
      R"("right":{"width":2,"color":"#000","style":"wavy"},"bottom":{"width":2,"color":"#000","style":"solid"}}])");
  Pixmap pixmap = *Pixmap::create(20, 20);
  // Starts white, so a pixel that still reads 255 was not painted.
  pixmap.fill(RasterColor{1, 1, 1, 1});
  RenderBudget budget{.work_limit = 1ull << 30, .paint = {}};
  // Called directly because the result shows what was painted before the unsupported right side
  // failed.
  EXPECT_FALSE(draw_page_border(pixmap, top.page_borders.at(0), budget));
  EXPECT_EQ(pixmap.pixel(10, 2)[0], 0);    // top drawn
  EXPECT_EQ(pixmap.pixel(10, 18)[0], 255);  // bottom never reached
}

}  // namespace
}  // namespace qo::raster
