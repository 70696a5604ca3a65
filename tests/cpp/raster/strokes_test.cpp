/*
 * Checks how border, line, decoration and shape styles become dash patterns, parallel lines,
 * shaded colours, fills and strokes. The border helpers are called directly with a width. The
 * charge tests draw a parsed primitive and read the work it added to the budget, while the shape
 * tests parse a small shape and hand it to the fill and stroke builders. Many results are nested:
 * the outer layer reports an error and the inner one says whether there is anything to paint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "page_fixture.h"
#include "raster/painters.h"
#include "raster/shape_paints.h"
#include "raster/strokes.h"

namespace qo::raster {
namespace {

using display::BorderLineStyle;

TEST(BorderStrokes, DashesOffsetsAndShades) {
  // At width 0.5 the dot is held at 1 instead of shrinking; at width 4 it follows the width. The
  // gap is 1.5 times the dot in both.
  EXPECT_EQ(border_line_dash(BorderLineStyle::Dotted, 0.5f), (std::vector<float>{1, 1.5f}));
  EXPECT_EQ(border_line_dash(BorderLineStyle::Dotted, 4), (std::vector<float>{4, 6}));
  EXPECT_EQ(border_line_dash(BorderLineStyle::Solid, 4), std::nullopt);
  EXPECT_EQ(compound_lines(BorderLineStyle::Triple, 0.6f),
            (std::vector<OffsetLine>{{-0.6f, 0.5f}, {0, 0.5f}, {0.6f, 0.5f}}));

  const auto [dark, light] = shaded_colors(BorderLineStyle::Groove, RasterColor{0, 0, 0, 1}, std::nullopt);
  EXPECT_EQ(dark, (RasterColor{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(light.r, 0.55f);
  const auto [first, second] = shaded_colors(BorderLineStyle::Ridge, RasterColor{0, 0, 0, 0.5f}, std::nullopt);
  // The 0.55 step toward white works on alpha too: 0.5 + 0.55 × 0.5 = 0.775. The other shade moves
  // by 0.45: 0.5 + 0.45 × 0.5 = 0.725. Ridge returns the lighter shade first, Groove second.
  EXPECT_FLOAT_EQ(first.a, 0.775f);
  EXPECT_FLOAT_EQ(second.a, 0.725f);
}

TEST(BorderStrokes, NamedDashStyles) {
  EXPECT_EQ(dash_pattern_for_style("dash", 2).value(), (std::vector<float>{6, 4}));
  // An empty name is a success without a pattern, whereas an unknown name, including one in the
  // wrong case, is an error.
  EXPECT_EQ(dash_pattern_for_style("", 2).value(), std::nullopt);
  EXPECT_EQ(dash_pattern_for_style("sysDashDot", 0.5f).value(), (std::vector<float>{2, 2, 0.5f, 2}));
  EXPECT_EQ(dash_pattern_for_style("Dash", 2).error(), "unsupported shape dash style: Dash");
  // Here a negative dash entry is refused; build_shape_stroke instead raises a negative customDash
  // entry to 0 before it gets this far.
  EXPECT_EQ(build_stroke(1, std::vector<float>{1, -1}, 4, LineCap::Butt, LineJoin::Miter).error(),
            "invalid stroke dash pattern");
  EXPECT_EQ(build_stroke(NAN, std::nullopt, 4, LineCap::Butt, LineJoin::Miter).error(),
            "stroke width must be finite and non-negative");
  EXPECT_EQ(estimate_dash_segments(10, std::vector<float>{INFINITY, 1}), 0u);
}

// What a primitive charges, seen through the page's budget.
std::uint64_t work_of(const std::string& primitive) {
  const auto page = testing::read_page(200, 200, primitive);
  Pixmap pixmap = *Pixmap::create(200, 200);
  RasterContext context;
  // The limit of 2^40 is far above what these primitives cost, so the draw runs to its end and
  // work_used holds the full charge.
  context.budget.work_limit = 1ull << 40;
  const auto result = draw_primitive(context, pixmap, page.primitives.at(0), RenderResources{}, ImageScope{});
  EXPECT_TRUE(result) << (result ? "" : result.error());
  return context.budget.work_used;
}

TEST(BorderStrokes, WaveAndDashCharges) {
  const std::string line = R"({"kind":"line","x1":0,"y1":5,"x2":10,"y2":5,"strokeWidth":1,"color":"#000",)";
  // The wave is 10 long and costs 200; the double wave draws two and costs twice that. A line of
  // no length costs nothing.
  EXPECT_EQ(work_of(line + R"("borderStyle":"wave"})"), 200u);
  EXPECT_EQ(work_of(line + R"("borderStyle":"doubleWave"})"), 400u);
  EXPECT_EQ(work_of(R"({"kind":"line","x1":3,"y1":5,"x2":3,"y2":5,"strokeWidth":1,"color":"#000","borderStyle":"wave"})"), 0u);
  // Decorations 100 wide: dotted 0.4 high strokes [1, 2] (34 segments), dashed [2, 2] (25),
  // 3 high and dashed [6, 6] (9).
  const std::string deco = R"({"kind":"decoration","deco":"underline","x":0,"y":5,"w":100,)";
  // Segments are the length over one dash plus gap, rounded up: 100 / 3 gives 34, 100 / 4 gives 25
  // and 100 / 12 gives 9. Each segment is charged 40.
  EXPECT_EQ(work_of(deco + R"("h":0.4,"color":"#000","dotted":true})"), 34u * 40);
  EXPECT_EQ(work_of(deco + R"("h":0.4,"color":"#000","dashed":true})"), 25u * 40);
  EXPECT_EQ(work_of(deco + R"("h":3,"color":"#000","dashed":true})"), 9u * 40);
}

// `extra` goes in just before the closing brace, so it has to start with a comma. The primitive is
// returned as a copy, since the page it comes from ends with this function.
display::ShapePrimitive shape_with(const std::string& extra, double w = 100, double h = 50) {
  const auto page = testing::read_page(
      10, 10,
      R"({"kind":"shape","x":0,"y":0,"w":)" + std::to_string(w) + R"(,"h":)" + std::to_string(h) +
          R"(,"geometryPath":[{"type":"move","x":0,"y":0},{"type":"line","x":10,"y":0}])" + extra + "}");
  return std::get<display::ShapePrimitive>(page.primitives.at(0));
}

TEST(ShapePaints, GradientGeometryAndStops) {
  auto linear = build_shape_fill(shape_with(R"(,"fillPaint":{"kind":"gradient","angle":90,"stops":[)"
                                            R"({"position":100000,"color":"#fff"},{"position":50000,"color":"#000"}]})"),
                                 1);
  ASSERT_TRUE(linear && *linear && (*linear)->gradient);
  // An angle of 90 runs from the top centre (50, 0) to the bottom centre (50, 50) of the 100 × 50
  // box. Stop positions are in 1/100000 and come back sorted: 50000 becomes 0.5 and moves ahead of
  // 100000, which becomes 1.
  const Gradient& g = *(*linear)->gradient;
  EXPECT_NEAR(g.start.x, 50, 1e-4);
  EXPECT_NEAR(g.start.y, 0, 1e-4);
  EXPECT_NEAR(g.end.x, 50, 1e-4);
  EXPECT_NEAR(g.end.y, 50, 1e-4);
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0].position, 0.5f);
  EXPECT_EQ(g.stops[1].position, 1.0f);

  auto radial = build_shape_fill(shape_with(R"(,"fillPaint":{"kind":"gradient","gradientType":"radial"})", 100, 40), 1);
  ASSERT_TRUE(radial && *radial && (*radial)->gradient);
  // The radius is half of the width 100, not of the height 40, and a gradient without stops is
  // still a gradient.
  EXPECT_EQ((*radial)->gradient->radius, 50);

  // No extent: the last stop's colour, solid.
  auto flat = build_shape_fill(
      shape_with(R"(,"fillPaint":{"kind":"gradient","gradientType":"radial","stops":[{"color":"#000"},{"color":"#f00"}]})", 0, 0), 1);
  ASSERT_TRUE(flat && *flat);
  EXPECT_FALSE((*flat)->gradient);
  EXPECT_EQ((*flat)->color, (RasterColor{1, 0, 0, 1}));
}

TEST(ShapePaints, StrokeFromTheRecordAndTheObject) {
  Path path = *[] {
    PathBuilder b;
    b.move_to({0, 0});
    b.line_to({10, 0});
    return std::move(b).finish();
  }();
  RenderBudget budget{.work_limit = 1ull << 40, .paint = {}};
  auto custom = build_shape_stroke(shape_with(R"(,"strokePaint":{"width":2,"customDash":[3,-1]})"), path, 1, budget);
  ASSERT_TRUE(custom && *custom);
  // Custom dashes count in stroke widths: 3 × 2 = 6, and the negative entry becomes 0. The record
  // names no colour, so the paint is opaque black.
  EXPECT_EQ((*custom)->stroke.dash, (std::vector<float>{6, 0}));
  EXPECT_EQ((*custom)->paint.color, (RasterColor{0, 0, 0, 1}));
  auto none = build_shape_stroke(shape_with(R"(,"stroke":{"color":"#000","width":0},"strokePaint":{"color":"#f00"})"),
                                 path, 1, budget);
  ASSERT_TRUE(none);
  // The record gives a colour but no width, so the object's width of 0 applies: a success with
  // nothing to stroke.
  EXPECT_FALSE(*none);
  auto named = build_shape_stroke(shape_with(R"(,"strokePaint":{"width":2,"dash":"dash","cap":"round"})"), path, 1, budget);
  ASSERT_TRUE(named && *named);
  EXPECT_EQ((*named)->stroke.dash, (std::vector<float>{6, 4}));
  EXPECT_EQ((*named)->stroke.cap, LineCap::Round);
}

}  // namespace
}  // namespace qo::raster
