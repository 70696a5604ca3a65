/*
 * Checks the two results read from the line of a shape: the outline, a simple form, and the stroke
 * paint, a detailed one. Both readers get the same properties and style elements, and each case
 * states what either must return. The stroke is absent when the outline already says it all, so a
 * plain solid line has no stroke.
 */
#include "package/reader/drawing/paint/shape_outline.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "model/json/pictures_shapes/shape_stroke_paint_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

// A char pointer, so the literal before it in a sum must be wrapped in std::string; two pointers
// cannot be added.
constexpr const char* kRed = R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)";

// One row holds both expected texts, so a change that moves a detail from one form to the other
// shows up in the same case.
struct LineCase {
  const char* label;
  std::string properties;
  const char* style;  // null: no style element
  const char* outline;
  const char* stroke;
};

// noFill on the line stops both results, even with a lnRef present. A lnRef with index 0 gives no
// outline but still a stroke, and index 2 gives an outline of width 9525. When the line has its
// own paint, the reference adds just its index to the stroke.
TEST(ShapeOutline, ReadsOutlineAndStrokeSideBySide) {
  // Bevel beats round, and round beats miter, though the miter limit is kept in the stroke. The
  // cap word is "rnd", so "round" is dropped. A custom dash pair with one unreadable number goes
  // as a whole, so three pairs leave four numbers. The width 1e20 reads as 1 because reading stops
  // at the letter. A p:ln reaches the stroke, but the outline wants the name a:ln.
  const LineCase cases[] = {
      {"plain solid line stays in the outline",
       std::string(R"(<sp><a:ln w="12700">)") + kRed + "</a:ln></sp>", nullptr,
       R"({"width":12700.0,"color":{"rgb":"FF0000"}})", "none"},
      {"compound line keeps the stroke",
       std::string(R"(<sp><a:ln w="12700" cmpd="dbl">)") + kRed + "</a:ln></sp>", nullptr,
       R"({"width":12700.0,"color":{"rgb":"FF0000"}})",
       R"({"fill":{"kind":"solid","color":{"rgb":"FF0000"}},"width":12700.0,"compound":"double"})"},
      {"no fill gives neither",
       std::string(R"(<sp><a:ln cmpd="dbl"><a:noFill/></a:ln></sp>)"),
       R"(<s><a:lnRef idx="2"><a:srgbClr val="1"/></a:lnRef></s>)", "none", "none"},
      {"line reference only",
       "<sp/>", R"(<s><a:lnRef idx="2"><a:schemeClr val="accent1"/></a:lnRef></s>)",
       R"({"width":9525.0,"color":{"themeColor":"accent1"}})",
       R"({"fill":{"kind":"theme","color":{"themeColor":"accent1"},"themeRefIndex":2.0},)"
       R"("themeRefIndex":2.0})"},
      {"line reference 0",
       "<sp/>", R"(<s><a:lnRef idx="0"><a:schemeClr val="accent1"/></a:lnRef></s>)", "none",
       R"({"fill":{"kind":"theme","color":{"themeColor":"accent1"},"themeRefIndex":0.0},)"
       R"("themeRefIndex":0.0})"},
      {"line reference without colour", "<sp/>", R"(<s><a:lnRef idx="1"/></s>)", "none",
       R"({"fill":{"kind":"theme","themeRefIndex":1.0},"themeRefIndex":1.0})"},
      {"cap, single compound, joins and miter limit",
       std::string(R"(<sp><a:ln cap="rnd" cmpd="sng"><a:round/><a:miter lim="800000"/>)"
                   R"(<a:headEnd type="Arrow" w="sm"/><a:tailEnd type="oval"/></a:ln></sp>)"),
       nullptr,
       R"({"cap":"round","join":"round","headEnd":{"type":"none","width":"sm","length":null},)"
       R"("tailEnd":{"type":"oval","width":null,"length":null}})",
       R"({"compound":"single","cap":"round","join":"round","miterLimit":800000.0,)"
       R"("headEnd":{"type":"Arrow","width":"sm"},"tailEnd":{"type":"oval"}})"},
      {"bevel wins whatever the order; unknown words dropped",
       std::string(R"(<sp><a:ln cap="round" algn="ctr"><a:round/><a:bevel/></a:ln></sp>)"),
       nullptr, R"({"join":"bevel"})", R"({"alignment":"center","join":"bevel"})"},
      {"custom dash pairs",
       std::string(R"(<sp><a:ln><a:custDash><a:ds d="400000" sp="300000"/><a:ds d="x" sp="100000"/>)"
                   R"(<a:ds d="100000" sp="100000"/></a:custDash><a:prstDash val="dash"/></a:ln></sp>)"),
       nullptr, R"({"style":"dash"})",
       R"({"dash":"dash","customDash":[400000.0,300000.0,100000.0,100000.0]})"},
      {"widths: over the limit, no digits, leading digits",
       std::string(R"(<sp><a:ln w="99999999999999" algn="in"/></sp>)"), nullptr, "{}",
       R"({"alignment":"inset"})"},
      {"width 1e20 reads as 1", std::string(R"(<sp><a:ln w="1e20"/></sp>)"), nullptr,
       R"({"width":1.0})", "none"},
      {"gradient line paint keeps the stroke",
       std::string(R"(<sp><a:ln w="12.5"><a:gradFill/></a:ln></sp>)"), nullptr, R"({"width":12.0})",
       R"({"fill":{"kind":"gradient","gradientType":"linear","stops":[]},"width":12.0})"},
      {"own paint wins over the reference's",
       std::string(R"(<sp><a:ln>)") + kRed + "</a:ln></sp>",
       R"(<s><a:lnRef idx="1"><a:schemeClr val="accent1"/></a:lnRef></s>)",
       R"({"color":{"rgb":"FF0000"}})",
       R"({"fill":{"kind":"solid","color":{"rgb":"FF0000"}},"themeRefIndex":1.0})"},
      {"another prefix feeds the stroke only",
       std::string(R"(<sp><p:ln xmlns:p="urn:p" cmpd="tri"/></sp>)"), nullptr, "none",
       R"({"compound":"triple"})"},
  };
  for (const LineCase& c : cases) {
    Fragment properties(c.properties);
    // Lives for the whole pass through the loop, because the pointer taken from it is used by both
    // readers.
    std::optional<Fragment> style;
    if (c.style) style.emplace(c.style);
    // Null stands for a shape without a style, which is not the same as a style element without a
    // lnRef.
    const xml::XmlElement* style_element = style ? &style->root() : nullptr;
    EXPECT_EQ(json_or_none(read_shape_outline(&properties.root(), style_element),
                           model::kShapeOutlineJson),
              c.outline)
        << c.label;
    EXPECT_EQ(json_or_none(read_stroke_paint(&properties.root(), style_element),
                           model::kShapeStrokePaintJson),
              c.stroke)
        << c.label;
  }
  // Missing properties together with a missing style are allowed and give no result.
  EXPECT_FALSE(read_shape_outline(nullptr, nullptr));
  EXPECT_FALSE(read_stroke_paint(nullptr, nullptr));
}

}  // namespace
}  // namespace qo::reader
