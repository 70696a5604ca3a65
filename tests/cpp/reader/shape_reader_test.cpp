/*
 * Checks how a DrawingML shape element is read into the shape model: its box, fill, outline and
 * text. Most tests build the element from a string, read it, write the model as JSON and look for
 * a fragment of that text, so they also depend on the JSON writer's key order and number format. A
 * fragment that is found proves presence only, so things that must be missing are searched for
 * separately. The outline of an adjusted preset is checked on the model itself, against the preset
 * builder.
 */
#include "package/reader/drawing/shapes/shape_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "model/drawing/preset_geometry.h"
#include "model/json/pictures_shapes/shape_json.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Declares the wps prefix on the wrapping element, while cases that use p or x declare those
// themselves. The name can be changed to read the same content as another kind of shape element.
std::string shape_json(const std::string& inner, const std::string& name = "wps:wsp") {
  Fragment element("<" + name + " xmlns:wps=\"urn:wps\">" + inner + "</" + name + ">");
  std::string out;
  model::write_shape_json(read_drawingml_shape(element.root()), out);
  return out;
}

std::string properties(const std::string& inner) { return "<wps:spPr>" + inner + "</wps:spPr>"; }

// Rotation is given in 60000ths of a degree, so 5400000 becomes 90 and -2700000 becomes -45. A
// missing extent counts as 0, and unreadable rotation text is ignored. A flip is taken from 1 but
// not from the word true, and when nothing usable is left no transform is written. A shape without
// a preset is a rect, yet an empty prst is kept as an empty shape type.
TEST(ShapeReader, PresetBoxAndTransform) {
  struct Case {
    std::string inner;
    const char* expected;  // expected somewhere in the shape's JSON
  };
  const Case cases[] = {
      {"", R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0}})"},
      {properties(R"(<a:prstGeom prst=""/>)"), R"("shapeType":"",)"},
      {properties(R"(<a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom>)"),
       R"({"type":"shape","shapeType":"ellipse","size":{"width":0.0,"height":0.0}})"},
      {properties(R"(<a:xfrm rot="5400000"><a:ext cx="914400"/></a:xfrm>)"),
       R"("size":{"width":914400.0,"height":0.0},"transform":{"rotation":90.0})"},
      {properties(R"(<a:xfrm rot="-2700000"/>)"), R"("transform":{"rotation":-45.0})"},
      {properties(R"(<a:xfrm rot="abc" flipH="true"/>)"), R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0}})"},
      {properties(R"(<a:xfrm rot="" flipV="1"/>)"), R"("transform":{"flipV":true})"},
      {properties(R"(<a:xfrm flipH="1"/>)"), R"("transform":{"flipH":true})"},
      {R"(<wps:cNvPr id="" name="n" hidden="True" decorative="1"/><wps:cNvSpPr txBox="1"/>)",
       R"("shapeType":"rect","textBox":true,"id":"","name":"n",)"},
      {R"(<p:nvSpPr xmlns:p="urn:p"><p:cNvPr title="t" descr="d" hidden="true"/></p:nvSpPr>)",
       R"("title":"t","description":"d","hidden":true})"},
  };
  for (const Case& c : cases) {
    const std::string json = shape_json(c.inner);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.inner << "\n" << json;
  }
  // The word true hides a shape, but True with a capital does not.
  EXPECT_EQ(shape_json(R"(<wps:cNvPr hidden="True"/>)").find("hidden"), std::string::npos);
}

// The fill in the shape's own properties comes first, and the style's fillRef is used when there
// is none. Index 0 means no fill even if a colour is given. Another index with a colour gives a
// solid fill, and without one only a theme fillPaint. A pattern fill is written both as fill and
// as fillPaint, a solid one as fill alone.
TEST(ShapeReader, FillsAndTheStyleFallback) {
  struct Case {
    std::string inner;
    const char* expected;
  };
  const std::string style_ref = R"(<wps:style><a:fillRef idx="3"><a:schemeClr val="accent2"/></a:fillRef></wps:style>)";
  const Case cases[] = {
      {R"(<wps:style><a:fillRef idx="0"><a:schemeClr val="accent2"/></a:fillRef></wps:style>)",
       R"("fill":{"type":"none"})"},
      {style_ref, R"("fill":{"type":"solid","color":{"themeColor":"accent2"}})"},
      {R"(<wps:style><a:fillRef idx="3"/></wps:style>)", R"("fillPaint":{"kind":"theme")"},
      {properties(R"(<a:pattFill prst="pct5"/>)"), R"("fill":{"type":"pattern"})"},
      {properties(R"(<a:pattFill prst="pct5"/>)"), R"("fillPaint":{"kind":"pattern")"},
      {properties(R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)") + style_ref,
       R"("fill":{"type":"solid","color":{"rgb":"FF0000"}})"},
  };
  for (const Case& c : cases) {
    const std::string json = shape_json(c.inner);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.inner << "\n" << json;
  }
  EXPECT_EQ(shape_json(R"(<wps:style><a:fillRef idx="3"/></wps:style>)").find(R"("fill":)"), std::string::npos);
  EXPECT_EQ(shape_json(properties(R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)")).find("fillPaint"),
            std::string::npos);
}

TEST(ShapeReader, GeometryChoice) {
  const std::string custom =
      R"(<a:custGeom><a:pathLst><a:path w="2" h="2"><a:moveTo><a:pt x="2" y="1"/></a:moveTo></a:path></a:pathLst></a:custGeom>)";
  const std::string preset = R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 50000"/></a:avLst></a:prstGeom>)";
  // With both kinds present the custom geometry wins. Its points are divided by the size of the
  // path, so (2, 1) in a 2 by 2 path becomes (1.0, 0.5).
  EXPECT_NE(shape_json(properties(preset + custom)).find(R"("geometryPath":[{"type":"move","x":1.0,"y":0.5}])"),
            std::string::npos);
  // An adjusted preset draws its outline for the shape's box: corners of half the shorter side.
  Fragment element(R"(<wps:wsp xmlns:wps="urn:wps"><wps:spPr><a:xfrm><a:ext cx="200" cy="100"/></a:xfrm>)" + preset +
                   "</wps:spPr></wps:wsp>");
  const model::Shape shape = read_drawingml_shape(element.root());
  ASSERT_TRUE(shape.geometry_path);
  // The adjust value 50000 becomes 0.5, and the last argument is the box's width over its height,
  // 200 / 100 = 2.0.
  EXPECT_EQ(*shape.geometry_path, drawingml::build_preset_geometry("roundRect", {{"adj", 0.5}}, 2.0));
  ASSERT_EQ(shape.geometry_path->size(), 10u);
  // The corner radius is half of the shorter side, 50. As a share of the box that is 50 / 200 =
  // 0.25 across and 50 / 100 = 0.5 down, so the outline starts at x 0.25 and the first curve ends
  // at y 0.5.
  EXPECT_EQ(shape.geometry_path->at(0), (drawingml::GeometryPathCommand{drawingml::geometry_path::Move{0.25, 0}}));
  EXPECT_EQ(std::get<drawingml::geometry_path::Cubic>(shape.geometry_path->at(2)).y, 0.5);
  // Without adjust values the preset keeps only its name.
  const std::string json = shape_json(properties(R"(<a:prstGeom prst="roundRect"/>)"));
  EXPECT_NE(json.find(R"("shapeType":"roundRect")"), std::string::npos) << json;
  EXPECT_EQ(json.find("geometryPath"), std::string::npos) << json;
}

// A bodyPr beside the text box applies to its text, and its anchor b is written as bottom in both
// textBody and textBodyProperties. The two empty paragraphs are kept as content.
TEST(ShapeReader, TextBodyFromTheShapeOrItsTextBody) {
  const std::string box =
      R"(<wps:txbx><w:txbxContent><w:p/><w:p/></w:txbxContent></wps:txbx><wps:bodyPr anchor="b"/>)";
  std::string json = shape_json(box);
  EXPECT_NE(json.find(R"("textBody":{"anchor":"bottom","content":[{"content":[],"formatting":{},)"
                      R"("type":"paragraph"},{"content":[],"formatting":{},"type":"paragraph"}]})"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("textBodyProperties":{"anchor":"bottom","margins":{}})"), std::string::npos) << json;

  // Without a bodyPr child, the first one inside the txBody counts.
  json = shape_json(R"(<p:txBody xmlns:p="urn:p"><a:bodyPr lIns="5"/><a:p/></p:txBody>)", "p:sp");
  // The inset of 5 comes out as 5.0, without a change of unit.
  EXPECT_NE(json.find(R"("textBody":{"margins":{"left":5.0},"content":[]})"), std::string::npos) << json;
  // This search would also match textBodyProperties, so a shape without text writes neither key.
  EXPECT_EQ(shape_json("").find("textBody"), std::string::npos);
}

TEST(ShapeReader, ConnectorAndForeignPrefixes) {
  // The whole text is compared here: an empty connector reads exactly like an empty shape, rect
  // included.
  EXPECT_EQ(shape_json("", "p:cxnSp"),
            R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0}})");
  // A foreign prefix on the transform is not the a:xfrm the box is read from.
  EXPECT_NE(shape_json(properties(R"(<x:xfrm xmlns:x="urn:x"><x:ext cx="5" cy="5"/></x:xfrm>)"))
                .find(R"("size":{"width":0.0,"height":0.0})"),
            std::string::npos);
}

}  // namespace
}  // namespace qo::reader
