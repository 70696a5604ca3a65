#pragma once
// Pages with text painted through a font registry holding the "Box" test font, and a direct
// paint context for checks on the glyph budget and the glyph cache.
#include <string>

#include "raster/text/font_registry.h"
#include "raster/text/text_drawing.h"
#include "page_fixture.h"
#include "text/test_fonts.h"

namespace qo::raster::testing {

// A text primitive in `font`; `extra` adds fields after the required ones.
inline std::string text_primitive(const std::string& font, const std::string& extra = "",
                                  const std::string& text = "a") {
  return R"({"kind":"text","text":")" + text + R"(","x":0,"baselineY":10,"width":10,"font":")" + font +
         R"(","color":"#000000")" + extra + "}";
}

struct BoxFonts {
  FontRegistry registry;
  GlyphCache cache;
  BoxFonts() {
    if (!registry.register_face("Box", false, false, text::testing::box_font())) ADD_FAILURE() << "Box not registered";
  }
  RenderResources resources() { return {nullptr, nullptr, &registry, &cache}; }
  Rendered paint(const std::string& primitives, double width = 200, double height = 40) {
    return render(read_page(width, height, primitives), resources());
  }
};

inline bool is_ink(const Rendered& page, std::uint32_t x, std::uint32_t y) { return page.at(x, y)[0] < 128; }

// What the text drawers receive, over a small white target.
struct DirectPaint {
  Pixmap target = *Pixmap::create(64, 32);
  CssFontCache css_fonts;
  RenderBudget budget{.work_limit = 1u << 30, .paint = {}};
  TextPaintContext context(const FontRegistry& fonts, GlyphCache& cache) {
    return TextPaintContext{target, fonts, cache, css_fonts, budget, Transform{}, nullptr, 0, 1};
  }
};

}  // namespace qo::raster::testing
