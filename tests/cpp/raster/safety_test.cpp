/*
 * Renders pages whose shapes carry extreme coordinates or very long command lists, and checks that
 * the render work budget stops them. A page is built from one JSON primitive, rendered, and judged
 * only by its error text. The 100 × 100 pages are held to 33554432 bytes and the 2000 × 2000 page
 * to 128000000, which is 2000 × 2000 × 32.
 */
#include <gtest/gtest.h>

#include "page_fixture.h"

namespace qo::raster {
namespace {

using testing::read_page;
using testing::render;

// Hostile geometry finishes quickly: drawn, or refused with the page's budget message.
TEST(RasterSafety, HugeGeometryStaysBounded) {
  // Each entry is one primitive. The raw strings that stand side by side without a comma join into
  // a single JSON object, so a comma added inside a pair would split it into two broken entries.
  const std::string cases[] = {
      R"({"kind":"line","x1":-1e30,"y1":-1e30,"x2":1e30,"y2":1e30,"strokeWidth":1,"color":"#000"})",
      R"({"kind":"rect","x":-1e30,"y":-1e30,"w":1e30,"h":1e30,"fill":"#000"})",
      R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"stroke":{"color":"#000","width":1e30},"strokePaint":{"join":"round","cap":"round"},)"
      R"("geometryPath":[{"type":"move","x":0,"y":0},{"type":"line","x":10,"y":10},{"type":"line","x":20,"y":0}]})",
      R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"fill":"#000","stroke":{"color":"#000","width":2},)"
      R"("geometryPath":[{"type":"move","x":0,"y":0},{"type":"cubic","cp1x":1e30,"cp1y":-1e30,"cp2x":-1e30,"cp2y":1e30,"x":50,"y":50},)"
      R"({"type":"quad","cpx":30,"cpy":1e25,"x":0,"y":50}]})",
  };
  for (const std::string& primitive : cases) {
    const auto page = render(read_page(100, 100, primitive));
    // Either outcome passes, but another error text, such as a refused coordinate, fails the test.
    EXPECT_TRUE(page.error.empty() || page.error == "page exceeds its 33554432 byte render work budget")
        << primitive << ": " << page.error;
  }
}

TEST(RasterSafety, ManyCommandsAreChargedBeforeTheyAreBuilt) {
  std::string commands = R"({"type":"move","x":0,"y":0})";
  // The points wrap inside 97 × 89, so the shape fits the page and only the number of commands can
  // exhaust the budget.
  for (int i = 0; i < 1000000; ++i) commands += R"(,{"type":"line","x":)" + std::to_string(i % 97) + R"(,"y":)" + std::to_string(i % 89) + "}";
  const auto page = read_page(100, 100, R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"fill":"#000","geometryPath":[)" + commands + "]}");
  EXPECT_EQ(render(page).error, "page exceeds its 33554432 byte render work budget");
}

// A zigzag whose edges need more cells than the rasterizer holds is refused, not half drawn.
TEST(RasterSafety, FillPastTheCellLimitIsRefused) {
  std::string commands = R"({"type":"move","x":0,"y":0})";
  for (int i = 0; i < 20000; ++i) {
    // Even steps go to x 2000 and odd ones to x 0, so each of the 20000 edges crosses the whole
    // page width: about 40 million pixels crossed.
    commands += R"(,{"type":"line","x":)" + std::to_string(i % 2 ? 0 : 2000) + R"(,"y":)" + std::to_string(i % 2000) + "}";
  }
  const auto page = read_page(2000, 2000, R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"fill":"#000","geometryPath":[)" + commands + "]}");
  EXPECT_EQ(render(page).error, "page exceeds its 128000000 byte render work budget");
}

}  // namespace
}  // namespace qo::raster
