#include "package/reader/drawing/paint/fill_paint.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "model/json/pictures_shapes/shape_fill_paint_json.h"
#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/support/on_off_attribute.h"
#include "package/reader/drawing/paint/shape_fill.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

struct PaintCase {
  const char* label;
  const char* properties;
  const char* style;  // null: no style element
  const char* expected;
};

std::string paint_json(const PaintCase& c) {
  Fragment properties(c.properties);
  if (!c.style) return json_or_none(read_fill_paint(&properties.root(), nullptr), model::kShapeFillPaintJson);
  Fragment style(c.style);
  return json_or_none(read_fill_paint(&properties.root(), &style.root()), model::kShapeFillPaintJson);
}

TEST(FillPaint, ReadsTheFillChoice) {
  const PaintCase cases[] = {
      {"no fill wins over an earlier solid fill",
       R"(<sp><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:noFill/></sp>)", nullptr,
       R"({"kind":"none"})"},
      {"solid fill under any prefix",
       R"(<sp><p:solidFill xmlns:p="urn:p"><a:srgbClr val="FF0000"/></p:solidFill></sp>)", nullptr,
       R"({"kind":"solid","color":{"rgb":"FF0000"}})"},
      {"solid fill without colour", R"(<sp><a:solidFill/></sp>)", nullptr, R"({"kind":"solid"})"},
      {"linear gradient with stops as written",
       R"(<sp><a:gradFill rotWithShape="1"><a:gsLst><a:gs pos="50000"><a:srgbClr val="00FF00"/></a:gs>)"
       R"(<a:gs pos="0"><a:prstClr val="darkRed"/></a:gs></a:gsLst><a:lin ang="5400000"/></a:gradFill></sp>)",
       nullptr,
       R"({"kind":"gradient","gradientType":"linear","angle":90.0,)"
       R"("stops":[{"position":50000.0,"color":{"rgb":"00FF00"}}],"rotateWithShape":true})"},
      {"path gradient of the shape with its focus",
       R"(<sp><a:gradFill><a:path path="shape"><a:fillToRect l="50000" t="2000000"/></a:path></a:gradFill></sp>)",
       nullptr,
       R"({"kind":"gradient","gradientType":"path","stops":[],"pathShape":"shape",)"
       R"("focusRect":{"left":0.5,"top":10.0}})"},
      {"circle path", R"(<sp><a:gradFill><a:path path="circle"/></a:gradFill></sp>)", nullptr,
       R"({"kind":"gradient","gradientType":"radial","stops":[],"pathShape":"circle"})"},
      {"unknown path kind", R"(<sp><a:gradFill><a:path path="star"/></a:gradFill></sp>)", nullptr,
       R"({"kind":"gradient","gradientType":"path","stops":[]})"},
      {"path without its attribute is linear", R"(<sp><a:gradFill><a:path/></a:gradFill></sp>)",
       nullptr, R"({"kind":"gradient","gradientType":"linear","stops":[]})"},
      {"pattern",
       R"(<sp><a:pattFill prst="dkHorz"><a:fgClr><a:schemeClr val="tx1"/></a:fgClr>)"
       R"(<a:bgClr><a:srgbClr val="FFFFFF"/></a:bgClr></a:pattFill></sp>)",
       nullptr,
       R"({"kind":"pattern","patternPreset":"dkHorz","foregroundColor":{"themeColor":"text1"},)"
       R"("backgroundColor":{"rgb":"FFFFFF"}})"},
      {"picture fill tiled, tile wins over stretch",
       R"(<sp><a:blipFill rotWithShape="0"><a:blip r:embed="rId5"><a:alphaModFix amt="150000"/></a:blip>)"
       R"(<a:srcRect l="2000000"/><a:stretch><a:fillRect/></a:stretch>)"
       R"(<a:tile tx="914400" ty="-1" sx="0" sy="50000000" flip="none" algn="tl"/></a:blipFill></sp>)",
       nullptr,
       R"({"kind":"picture","rotateWithShape":false,"picture":{"type":"image","rId":"rId5",)"
       R"("size":{"width":0.0,"height":0.0},"wrap":{"type":"inline"}},"srcRect":{"left":10.0},)"
       R"("fillMode":"tile","tile":{"offsetX":96.0,"offsetY":0.0,"scaleX":0.01,"scaleY":100.0,)"
       R"("alignment":"tl"},"pictureOpacity":1.0})"},
      {"picture fill stretched, blip found below another element",
       R"(<sp><a:blipFill><x:wrap xmlns:x="urn:x"><a:blip embed="rId1"/></x:wrap>)"
       R"(<a:stretch><a:fillRect r="-25000"/></a:stretch></a:blipFill></sp>)",
       nullptr,
       R"({"kind":"picture","picture":{"type":"image","rId":"rId1","size":{"width":0.0,"height":0.0},)"
       R"("wrap":{"type":"inline"}},"fillMode":"stretch","stretchRect":{"right":-0.25}})"},
      {"picture fill without a blip", R"(<sp><a:blipFill/></sp>)", nullptr, R"({"kind":"picture"})"},
  };
  for (const PaintCase& c : cases) EXPECT_EQ(paint_json(c), c.expected) << c.label;
}

TEST(FillPaint, FallsBackToTheStyleReference) {
  const PaintCase cases[] = {
      {"index 0 is no fill", "<sp/>", R"(<wps:style xmlns:wps="urn:w"><a:fillRef idx="0"/></wps:style>)",
       R"({"kind":"none","themeRefIndex":0.0})"},
      {"placeholder colour",
       R"(<sp><a:grpFill/></sp>)",
       R"(<wps:style xmlns:wps="urn:w"><a:fillRef idx="2"><a:schemeClr val="phClr"/></a:fillRef></wps:style>)",
       R"({"kind":"theme","color":{"themeColor":"dk1"},"themeRefIndex":2.0})"},
      {"unreadable index", "<sp/>", R"(<s><a:fillRef idx="x"/></s>)", R"({"kind":"theme"})"},
      {"own fill wins", R"(<sp><a:noFill/></sp>)", R"(<s><a:fillRef idx="2"/></s>)",
       R"({"kind":"none"})"},
      {"style without reference", "<sp/>", "<s/>", "none"},
      {"nothing at all", "<sp/>", nullptr, "none"},
  };
  for (const PaintCase& c : cases) EXPECT_EQ(paint_json(c), c.expected) << c.label;
  EXPECT_FALSE(read_fill_paint(nullptr, nullptr));
}

std::string fill_paint_nested(int levels, const char* inner) {
  std::string xml = "<s>";
  for (int i = 0; i < levels - 1; ++i) xml += "<n>";
  xml += inner;
  for (int i = 0; i < levels - 1; ++i) xml += "</n>";
  return xml + "</s>";
}

TEST(DrawingDescendant, SearchesPreOrderDownToThirtyThreeLevels) {
  Fragment at_33(fill_paint_nested(33, R"(<a:fillRef idx="1"/>)"));
  Fragment at_34(fill_paint_nested(34, R"(<a:fillRef idx="1"/>)"));
  EXPECT_TRUE(find_drawing_descendant(&at_33.root(), "fillRef"));
  EXPECT_FALSE(find_drawing_descendant(&at_34.root(), "fillRef"));

  // A child is compared before its own descendants, and those before its next sibling.
  Fragment order(R"(<s><a><b:x xmlns:b="urn:b" n="1"/></a><x n="2"/></s>)");
  const xml::XmlElement* found = find_drawing_descendant(&order.root(), "x");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->attr(std::nullopt, "n"), "1");
  EXPECT_FALSE(find_drawing_descendant(&order.root(), "s"));
  EXPECT_FALSE(find_drawing_descendant(nullptr, "x"));
}

TEST(OnOffAttribute, AcceptsSixExactWords) {
  const struct {
    const char* value;
    std::optional<bool> expected;
  } cases[] = {{"1", true},      {"true", true},  {"on", true},         {"0", false},
               {"false", false}, {"off", false},  {"True", std::nullopt}, {"yes", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    Fragment element(std::string("<e v=\"") + c.value + "\"/>");
    EXPECT_EQ(on_off_attribute(&element.root(), "v"), c.expected) << c.value;
  }
  Fragment bare("<e/>");
  EXPECT_EQ(on_off_attribute(&bare.root(), "v"), std::nullopt);
  EXPECT_EQ(on_off_attribute(nullptr, "v"), std::nullopt);
}

TEST(ShapeFill, ReadsQualifiedNamesOnly) {
  const struct {
    const char* label;
    const char* xml;
    const char* expected;
  } cases[] = {
      {"no fill first", R"(<sp><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:noFill/></sp>)",
       R"({"type":"none"})"},
      {"solid", R"(<sp><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></sp>)",
       R"({"type":"solid","color":{"rgb":"FF0000"}})"},
      {"gradient without details", R"(<sp><a:gradFill><a:lin ang="1"/></a:gradFill></sp>)",
       R"({"type":"gradient"})"},
      {"another prefix", R"(<sp><p:solidFill xmlns:p="urn:p"/></sp>)", "none"},
      {"pattern is not a simple fill", R"(<sp><a:pattFill/></sp>)", "none"},
  };
  for (const auto& c : cases) {
    Fragment parent(c.xml);
    EXPECT_EQ(json_or_none(read_shape_fill(&parent.root()), model::kShapeFillJson), c.expected)
        << c.label;
  }
  EXPECT_FALSE(read_shape_fill(nullptr));
}

TEST(ShapeFill, ReadsGradientDetails) {
  const struct {
    const char* xml;
    const char* expected;
  } cases[] = {
      {R"(<a:gradFill><a:lin ang="5400000"/><a:gsLst><a:gs pos="12.5"><a:srgbClr val="1"/></a:gs>)"
       R"(<a:gs><a:schemeClr val="accent1"/></a:gs><a:gs pos="9"/></a:gsLst></a:gradFill>)",
       R"({"type":"gradient","gradient":{"type":"linear","angle":90.0,"stops":[)"
       R"({"position":12.0,"color":{"rgb":"1"}},{"position":0.0,"color":{"themeColor":"accent1"}}]}})"},
      {R"(<a:gradFill><a:path path="circle"/></a:gradFill>)",
       R"({"type":"gradient","gradient":{"type":"radial","stops":[]}})"},
      {R"(<a:gradFill><a:path path="rect"/></a:gradFill>)",
       R"({"type":"gradient","gradient":{"type":"rectangular","stops":[]}})"},
      {R"(<a:gradFill><a:path/><p:lin xmlns:p="urn:p" ang="60000"/></a:gradFill>)",
       R"({"type":"gradient","gradient":{"type":"path","stops":[]}})"},
  };
  for (const auto& c : cases) {
    Fragment gradient(c.xml);
    EXPECT_EQ(json::write_text(read_gradient_fill(gradient.children()), model::kShapeFillJson),
              c.expected)
        << c.xml;
  }
}

}  // namespace
}  // namespace qo::reader
