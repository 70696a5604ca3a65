/*
 * Tests what the page renderer accepts, what it refuses and with which message, and which pixels
 * it leaves behind. Most cases pass JSON fragments through read_page and render, and compare
 * either the error text or chosen pixels. The size and budget tests also call
 * page_dimension_to_pixels and draw_primitive directly, because a finished page doesn't show the
 * intermediate values they check.
 */
#include <gtest/gtest.h>

#include "page_fixture.h"
#include "raster/numbers.h"
#include "raster/painters.h"

namespace qo::raster {
namespace {

using testing::read_page;
using testing::render;
using testing::render_error;

// A JSON member without surrounding braces or commas, to be spliced into a shape object. Its three
// points and the close make a triangle with corners (0,0), (10,0) and (10,10).
const std::string square_path =
    R"("geometryPath":[{"type":"move","x":0,"y":0},{"type":"line","x":10,"y":0},{"type":"line","x":10,"y":10},{"type":"close"}])";
// The extra members follow the path directly, so they must begin with a comma.
std::string shape(const std::string& extra) {
  return R"({"kind":"shape","x":0,"y":0,"w":10,"h":10,)" + square_path + extra + "}";
}

// Presence alone can be enough for a refusal: an empty border or modernEffects object on a rect
// fails, while flipH set to false and an empty effects list pass.
TEST(RenderPage, AdmissionRefusesFieldsOfOtherKinds) {
  struct Case {
    std::string primitive;
    std::string error;
  } cases[] = {
      {R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#000000","border":{}})",
       "image visual fields are attached to a non-image primitive"},
      {R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#000000","flipH":false})", ""},
      {shape(R"(,"border":{},"fillPaint":{})"), "image visual fields are attached to a non-image primitive"},
      {R"({"kind":"image","relId":"rId1","x":0,"y":0,"w":1,"h":1,"fillPaint":{}})",
       "shape visual fields are attached to a non-shape primitive"},
      {R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#000000","modernEffects":{}})",
       "modernEffects are attached to a non-text primitive"},
      {R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#000000","effects":[]})", ""},
      {R"({"kind":"line","x1":0,"y1":0,"x2":1,"y2":1,"strokeWidth":1,"color":"#000","style":"double"})",
       "decoration style is attached to a non-decoration primitive"},
  };
  // render_error is empty for a page that painted, so the rows with an empty error assert
  // acceptance.
  for (const Case& c : cases) EXPECT_EQ(render_error(100, 100, c.primitive), c.error) << c.primitive;
}

TEST(RenderPage, PageSizeInPixels) {
  // Fractions round up, not to the nearest pixel: 816.2 becomes 817, and 0.2 still gives a page
  // one pixel wide.
  EXPECT_EQ(page_dimension_to_pixels(json::Number::from_f64(0.2), "page width").value(), 1u);
  EXPECT_EQ(page_dimension_to_pixels(json::Number::from_f64(816.2), "page width").value(), 817u);
  EXPECT_EQ(page_dimension_to_pixels(json::Number::from_u64(0), "page width").error(),
            "page width must be finite and positive");
  EXPECT_EQ(page_dimension_to_pixels(json::Number::from_i64(-3), "page height").error(),
            "page height must be finite and positive");
  // 1e40 is a finite double but exceeds the largest float, about 3.4e38, so it gets the range
  // message and not the "finite and positive" one.
  EXPECT_EQ(page_dimension_to_pixels(json::Number::from_f64(1e40), "page width").error(),
            "display-list number is outside the raster coordinate range");
  // The same rounding seen from outside: the width is read back from the PNG header.
  EXPECT_EQ(render(read_page(0.2, 3.5, "")).width, 1u);
}

// The messages also fix the order of checks. With x at 1e300, a width of -1 reports the negative
// dimension and a width of 1 reports the range, so the sign is tested first. The last rows fix
// what is tolerated: a null headEnd, a compound that is a number, a themeRefIndex on a fill of
// kind none, and text painted with default resources.
TEST(RenderPage, PainterRefusals) {
  struct Case {
    std::string primitive;
    std::string error;
  } cases[] = {
      {R"({"kind":"rect","x":1e300,"y":0,"w":-1,"h":10,"fill":"#000000"})", "rectangle dimensions must be non-negative"},
      {R"({"kind":"rect","x":1e300,"y":0,"w":1,"h":10,"fill":"#000000"})",
       "display-list number is outside the raster coordinate range"},
      {R"({"kind":"rect","x":0,"y":0,"w":1,"h":10,"fill":"nope"})", "bad color: nope"},
      {R"({"kind":"image","relId":"rId1","x":0,"y":0,"w":1,"h":1,"filter":"x"})", "unsupported image field: filter"},
      {R"({"kind":"decoration","deco":"underline","x":0,"y":0,"w":-1,"h":1,"color":"#000"})",
       "decoration dimensions must be non-negative"},
      {R"({"kind":"shape","x":0,"y":0,"w":10,"h":10,"geometryPath":[]})", "shape path has no drawable commands"},
      {shape(R"(,"stroke":{"color":"#000","width":-1})"), "shape stroke width must be non-negative"},
      {shape(R"(,"fillPaint":{"kind":"none","color":"#000000"})"), "unsupported shape color field for this fill kind"},
      {shape(R"(,"fillPaint":{"kind":"pattern"})"), "unsupported shape fillPaint kind: pattern"},
      {shape(R"(,"fillPaint":{"kind":"gradient","gradientType":"conic"})"), "unsupported gradient type: conic"},
      {shape(R"(,"fillPaint":{"kind":"solid","shade":1})"), "unsupported shape fillPaint field: shade"},
      {shape(R"(,"fillPaint":3)"), "shape fillPaint must be an object"},
      {shape(R"(,"strokePaint":{"compound":"double"})"), "unsupported shape stroke compound: double"},
      {shape(R"(,"strokePaint":{"customDash":[0,0]})"), "invalid stroke dash pattern"},
      {shape(R"(,"strokePaint":{"headEnd":{"type":"arrow"}})"), "unsupported shape stroke field: headEnd"},
      {shape(R"(,"strokePaint":{"join":"miterx"})"), "unsupported shape stroke join: miterx"},
      {shape(R"(,"stroke":{"color":"#000","width":1,"dash":"Dash"})"), "unsupported shape dash style: Dash"},
      {shape(R"(,"fillPaint":{"kind":"none","themeRefIndex":3})"), ""},
      {shape(R"(,"strokePaint":{"headEnd":null,"compound":7,"miterLimit":0.5})"), ""},
      {R"({"kind":"text","text":"a","font":"10px x","color":"#000","x":0,"baselineY":0,"width":1})", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(render_error(100, 100, c.primitive), c.error) << c.primitive;
}

TEST(RenderPage, WorkBudget) {
  // A dash and its gap take 0.002 units, so a line of 10000 units would break into 5 million
  // dashes. The budget must stop this even though the page is only 100 pixels wide.
  EXPECT_EQ(render_error(100, 100,
                         R"({"kind":"line","x1":0,"y1":0,"x2":10000,"y2":0,"strokeWidth":1,"color":"#000000",)"
                         R"("dash":[0.001,0.001]})"),
            "page exceeds its 33554432 byte render work budget");
  EXPECT_EQ(render_error(100, 100, "", R"(,"pageBorders":[{"x":0,"y":0,"w":10,"h":10,)"
                                       R"("top":{"width":1,"color":"#000","style":"none"}}])"),
            "unsupported page border style: none");

  const Pixmap blank = *Pixmap::create(100, 100);
  RasterContext context;
  // A limit of 2^40 is far above what these draws use, so the test can read work_used instead of
  // running into a refusal.
  context.budget.work_limit = 1ull << 40;
  std::string commands;
  for (int i = 0; i < 1000; ++i) commands += std::string(i ? "," : "") + R"({"type":"line","x":1,"y":)" + std::to_string(i % 50) + "}";
  Pixmap page = blank;
  // Opaque white matters further down, where a pixel outside the clip must still show a green
  // value of 255.
  page.fill(RasterColor{1, 1, 1, 1});
  const auto many = read_page(100, 100, R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[)" + commands + "]}");
  ASSERT_TRUE(draw_primitive(context, page, many.primitives[0], RenderResources{}, ImageScope{}));
  // The shape has 1000 path commands and neither fill nor stroke, and the charge is exact, so a
  // change in how paths are accounted for shows up here.
  EXPECT_EQ(context.budget.work_used, 40000u);

  // A fresh context starts counting at zero. Both clipped draws must share it, since the second is
  // expected to reuse what the first one paid for.
  RasterContext clipped;
  clipped.budget.work_limit = 1ull << 40;
  const std::string clip = R"("clipGroup":{"clip":{"x":10,"y":10,"w":20,"h":20}})";
  // Both rects reach from 0 to 50 and so cover (5,5). Only the clip, which spans 10 to 30 on each
  // axis, keeps that pixel unpainted.
  const auto two = read_page(100, 100,
                             R"({"kind":"rect","x":0,"y":0,"w":50,"h":50,"fill":"#000",)" + clip + "}," +
                                 R"({"kind":"rect","x":0,"y":0,"w":50,"h":50,"fill":"#f00",)" + clip + "}");
  ASSERT_TRUE(draw_primitive(clipped, page, two.primitives[0], RenderResources{}, ImageScope{}));
  // Five units for each pixel of the 20 × 20 clip, 2000 in all, and not for the 50 × 50 rect or
  // the whole page.
  EXPECT_EQ(clipped.budget.work_used, 5u * 20 * 20);
  ASSERT_TRUE(draw_primitive(clipped, page, two.primitives[1], RenderResources{}, ImageScope{}));
  // The total stays at 2000 because the second primitive has an equal clip in the same context.
  EXPECT_EQ(clipped.budget.work_used, 5u * 20 * 20);
  // The second primitive painted through the same mask, only inside it.
  EXPECT_EQ(page.pixel(15, 15)[0], 255);
  // Red and white both have 255 in the red channel, so it is the green channel that tells painted
  // from untouched: 0 inside the clip, 255 outside.
  EXPECT_EQ(page.pixel(15, 15)[1], 0);
  EXPECT_EQ(page.pixel(5, 5)[1], 255);
}

TEST(RenderPage, PixelsOfFilledRects) {
  const auto black = render(read_page(8, 8, R"({"kind":"rect","x":2,"y":2,"w":4,"h":4,"fill":"#000000"})"));
  ASSERT_EQ(black.error, "");
  for (std::uint32_t y = 0; y < 8; ++y) {
    for (std::uint32_t x = 0; x < 8; ++x) {
      // The rect covers pixels 2 to 5 on each axis. Its edges lie on whole pixels, so every pixel
      // is either fully black or fully white.
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      EXPECT_EQ(black.at(x, y), (inside ? std::array{0, 0, 0, 255} : std::array{255, 255, 255, 255})) << x << "," << y;
    }
  }
  // Half-transparent red over white leaves 127 in green and blue and an opaque result. The raw
  // string needs the j delimiter because the colour ends in a parenthesis followed by a quote,
  // which would close a plain raw string.
  const auto pink = render(read_page(8, 8, R"j({"kind":"rect","x":0,"y":0,"w":8,"h":8,"fill":"rgba(255,0,0,0.5)"})j"));
  EXPECT_EQ(pink.at(3, 3), (std::array{255, 127, 127, 255}));
  // A translucent page background is itself laid over white, so it gives the same values as the
  // rect.
  const auto background = render(read_page(4, 4, "", R"j(,"background":"rgba(255,0,0,0.5)")j"));
  EXPECT_EQ(background.at(0, 0), (std::array{255, 127, 127, 255}));
}

// The outline is the triangle below the diagonal of the top left 10 × 10 square.
TEST(RenderPage, ShapeTransformMovesTheSquare) {
  // The transforms act about the centre of the 100 × 100 box, (50,50). The probe at pixel (7,2)
  // has its centre at (7.5,2.5). Turning by 90 degrees maps (x,y) to (100 - y, x), giving
  // (97.5,7.5), which is pixel (97,7). The flips replace x or y by 100 minus itself, giving (92,2)
  // and (7,97).
  struct Case {
    std::string transform;
    std::uint32_t x, y;
  } cases[] = {
      {"", 7, 2}, {R"("rotation":90)", 97, 7}, {R"("flipH":true)", 92, 2}, {R"("flipV":true)", 7, 97}};
  for (const Case& c : cases) {
    const std::string square = R"({"kind":"shape","x":0,"y":0,"w":100,"h":100,"fill":"#000000",)" + square_path +
                               R"(,"transform":{)" + c.transform + "}}";
    const auto page = render(read_page(100, 100, square));
    ASSERT_EQ(page.error, "") << c.transform;
    EXPECT_EQ(page.at(c.x, c.y), (std::array{0, 0, 0, 255})) << c.transform;
    // The path keeps its 10 units and isn't stretched to the box, so the middle of the page stays
    // white.
    EXPECT_EQ(page.at(50, 50), (std::array{255, 255, 255, 255})) << c.transform;
  }
}

TEST(RenderPage, PaintOrderOfBordersAndRegions) {
  // The box has no height, so the border is just its top edge, 4 wide at y = 5. With zOrder "back"
  // it is painted before the body, and the red cover hides it.
  const std::string border = R"({"x":0,"y":5,"w":10,"h":0,"zOrder":"back","top":{"width":4,"color":"#00ff00","style":"solid"}})";
  const std::string front = R"({"x":0,"y":5,"w":10,"h":0,"top":{"width":4,"color":"#0000ff","style":"solid"}})";
  const std::string cover = R"({"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#ff0000"})";
  const auto back_only = render(read_page(10, 10, cover, ",\"pageBorders\":[" + border + "]"));
  EXPECT_EQ(back_only.at(5, 5), (std::array{255, 0, 0, 255}));
  // The front border is listed first and still ends up on top, so zOrder decides the layer and the
  // position in the list doesn't.
  const auto with_front = render(read_page(10, 10, cover, ",\"pageBorders\":[" + front + "," + border + "]"));
  EXPECT_EQ(with_front.at(5, 5), (std::array{0, 0, 255, 255}));
  // The footer paints after the body and the note areas.
  const auto regions = render(read_page(
      10, 10, cover,
      R"(,"noteAreas":[{"kind":"endnote","primitives":[{"kind":"rect","x":0,"y":0,"w":10,"h":10,"fill":"#00ff00"}]}],)"
      R"("footer":{"rId":"rId9","kind":"footer","y":0,"height":10,"primitives":[{"kind":"rect","x":0,"y":0,"w":5,"h":10,"fill":"#0000ff"}]})"));
  ASSERT_EQ(regions.error, "");
  // The footer covers only the left half. Blue at x = 2 shows it above the notes, and green at x =
  // 7 shows the notes above the red body.
  EXPECT_EQ(regions.at(2, 2), (std::array{0, 0, 255, 255}));
  EXPECT_EQ(regions.at(7, 2), (std::array{0, 255, 0, 255}));
}

// An image that can't be painted with default resources doesn't fail the page; the render succeeds
// and reports the count.
TEST(RenderPage, ImagesAreCountedAsSkipped) {
  const auto page = read_page(10, 10, R"({"kind":"image","relId":"rId1","x":0,"y":0,"w":1,"h":1})");
  auto result = render_page(page, RenderResources{});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->skipped_images, 1u);
}

}  // namespace
}  // namespace qo::raster
