/*
 * Checks how the effects of a shape are collected from its properties and its style element. The
 * entries come in a fixed order: first the children of effectLst in their own order, then a marker
 * for an effectDag, then one for the style's effectRef. With no entries the result is absent, not
 * an empty list.
 */
#include "package/reader/drawing/paint/shape_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/shape_effect_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

// A null style stands for a shape without a style element, so no second fragment is parsed.
// Otherwise both fragments live until the JSON text is made.
std::string effects_json(const char* properties, const char* style) {
  Fragment container(properties);
  if (!style) return json_or_none(read_effects(&container.root(), nullptr), model::kShapeEffectListJson);
  Fragment style_element(style);
  return json_or_none(read_effects(&container.root(), &style_element.root()),
                      model::kShapeEffectListJson);
}

// The size of a shadow comes from sx, but that of a reflection from sy, and a reflection drops its
// colour. A radius over the number limit is left out while the glow stays. Kinds without a form of
// their own become "unknown" with the element name. The effectDag gives a single marker, and the
// glow inside it is not read. The effectRef is found below another element too, and a missing idx
// leaves its name ending in a colon.
TEST(ShapeEffects, ReadsListGraphAndStyleReference) {
  const struct {
    const char* label;
    const char* properties;
    const char* style;
    const char* expected;
  } cases[] = {
      {"outer shadow",
       R"(<sp><a:effectLst><a:outerShdw blurRad="40000" dist="23000" dir="5400000" sx="100000" )"
       R"(sy="5" algn="ctr"><a:srgbClr val="000000"/></a:outerShdw></a:effectLst></sp>)",
       nullptr,
       R"([{"kind":"shadow","color":{"rgb":"000000"},"blurRadius":40000.0,"distance":23000.0,)"
       R"("direction":90.0,"size":100000.0,"rawName":"outerShdw"}])"},
      {"inner shadow, reflection with its own size and no colour, list order kept",
       R"(<sp><p:effectLst xmlns:p="urn:p"><a:reflection sx="1" sy="-100000" dist="5">)"
       R"(<a:srgbClr val="FF0000"/></a:reflection><a:innerShdw/></p:effectLst></sp>)",
       nullptr,
       R"([{"kind":"reflection","distance":5.0,"size":-100000.0},)"
       R"({"kind":"shadow","rawName":"innerShdw"}])"},
      {"glow over the number limit keeps its colour, soft edge reads leading digits",
       R"(<sp><a:effectLst><a:glow rad="1000000000000000"><a:schemeClr val="accent2"/></a:glow>)"
       R"(<a:softEdge rad="12.5pt"/><a:blur rad="3"/><a:prstShdw prst="shdw1"/></a:effectLst></sp>)",
       nullptr,
       R"([{"kind":"glow","color":{"themeColor":"accent2"}},{"kind":"softEdge","blurRadius":12.0},)"
       R"({"kind":"blur","blurRadius":3.0},{"kind":"unknown","rawName":"prstShdw"}])"},
      {"graph marker and style reference after an empty list",
       R"(<sp><a:effectLst/><a:effectDag><a:glow/></a:effectDag></sp>)",
       R"(<s><a:effectRef idx="2"><a:schemeClr val="accent1"/></a:effectRef></s>)",
       R"([{"kind":"unknown","rawName":"effectDag"},)"
       R"({"kind":"unknown","color":{"themeColor":"accent1"},"rawName":"effectRef:2"}])"},
      {"reference without index", "<sp/>", "<s><x><a:effectRef/></x></s>",
       R"([{"kind":"unknown","rawName":"effectRef:"}])"},
      {"empty list and no style", "<sp><a:effectLst/></sp>", nullptr, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(effects_json(c.properties, c.style), c.expected) << c.label;
  EXPECT_FALSE(read_effects(nullptr, nullptr));
}

// Each blur without attributes still makes one entry, so the number of entries equals the number
// of children looked at.
TEST(ShapeEffects, ReadsAtMostSixtyFourListChildren) {
  std::string xml = "<sp><a:effectLst>";
  for (int i = 0; i < 70; ++i) xml += "<a:blur/>";
  xml += "</a:effectLst></sp>";
  Fragment container(xml);
  const auto effects = read_effects(&container.root(), nullptr);
  ASSERT_TRUE(effects);
  EXPECT_EQ(effects->size(), kMaxEffectListChildren);
}

}  // namespace
}  // namespace qo::reader
