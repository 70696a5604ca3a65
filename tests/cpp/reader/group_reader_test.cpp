/*
 * Checks how drawing groups, shapes, pictures, charts and canvases become scene nodes with
 * coordinates in root space. Small builders assemble the XML, read_node parses it through
 * read_group_or_frame, and node_json writes the node as JSON that the tests compare in whole or in
 * part. The last tests push nesting, member counts and number sizes past what the reader accepts,
 * and expect values to be left out rather than the read to fail.
 */
#include "package/reader/drawing/shapes/group_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "model/json/pictures_shapes/shape_json.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Starts with a space because it is inserted directly after the root's tag name.
constexpr const char* kGroupReaderNamespaces =
    " xmlns:wpg=\"urn:wpg\" xmlns:wps=\"urn:wps\" xmlns:wpc=\"urn:wpc\" xmlns:pic=\"urn:pic\""
    " xmlns:c=\"urn:c\"";

std::optional<model::DrawingSceneNode> read_node(const std::string& xml) {
  std::string text = xml;
  // The first space, slash or bracket ends the tag name: in <wpc:wpc/> that is position 8. The
  // text must therefore begin with the root tag itself, without leading blanks or a declaration.
  text.insert(text.find_first_of(" />"), kGroupReaderNamespaces);
  Fragment element(text);
  // A new budget for each read, so nodes counted in one case do not use up the allowance of the
  // next.
  SceneBudget budget;
  return read_group_or_frame(element.root(), SceneMatrix{}, budget, 0);
}

std::string node_json(const std::string& xml) {
  auto node = read_node(xml);
  // The word none cannot be mistaken for a node, whose JSON starts with a brace.
  return node ? json::write_text(*node, model::kDrawingSceneNodeJson) : "none";
}

std::string group(const std::string& xfrm, const std::string& members,
                  const std::string& name = "wpg:wgp") {
  return "<" + name + "><wpg:cNvGrpSpPr/><wpg:grpSpPr>" + xfrm + "</wpg:grpSpPr>" + members + "</" +
         name + ">";
}

// The attribute text is glued to the tag name, so a value that is not empty must bring its own
// leading space.
std::string shape(const std::string& xfrm_attributes, const std::string& off, const std::string& ext) {
  return "<wps:wsp><wps:cNvPr id=\"5\" name=\"s\"/><wps:spPr><a:xfrm" + xfrm_attributes +
         "><a:off " + off + "/><a:ext " + ext + "/></a:xfrm></wps:spPr></wps:wsp>";
}

// Maps a child area of 2000 by 1000 onto 1000 by 500, a scale of one half, then moves it by 100
// and 200.
const std::string kScaledGroupXfrm =
    R"(<a:xfrm><a:off x="100" y="200"/><a:ext cx="1000" cy="500"/><a:chOff x="0" y="0"/>)"
    R"(<a:chExt cx="2000" cy="1000"/></a:xfrm>)";

TEST(GroupReader, ChildCoordinatesLandInRootSpace) {
  // The shape at 2000, 1000 lands at 100 + 2000/2 = 1100 and 200 + 1000/2 = 700, and its size of
  // 200 by 100 halves to 100 by 50. The group's own transform keeps its child area unscaled.
  const std::string json = node_json(
      group(kScaledGroupXfrm, shape("", R"(x="2000" y="1000")", R"(cx="200" cy="100")")));
  EXPECT_TRUE(json.starts_with(
      R"({"kind":"group","children":[{"kind":"shape","id":"5","name":"s","shape":{)"))
      << json;
  EXPECT_NE(json.find(R"("transform":{"offsetX":1100.0,"offsetY":700.0,"width":100.0,"height":50.0,"rotation":0.0}})"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("size":{"width":100.0,"height":50.0},"offset":{"x":1100.0,"y":700.0})"),
            std::string::npos)
      << json;
  EXPECT_TRUE(json.ends_with(
      R"("transform":{"offsetX":100.0,"offsetY":200.0,"width":1000.0,"height":500.0,"childOffsetX":0.0,)"
      R"("childOffsetY":0.0,"childWidth":2000.0,"childHeight":1000.0,"rotation":0.0}})"))
      << json;
}

TEST(GroupReader, RotationsAndMirrorsCompose) {
  struct Case {
    const char* why;
    std::string xml;
    const char* expected;
  };
  // Angles are in 60000ths of a degree, so 5400000 is 90.
  const std::string rotated = R"(<a:xfrm rot="5400000"><a:off x="0" y="0"/><a:ext cx="100" cy="50"/></a:xfrm>)";
  const std::string mirrored = R"(<a:xfrm flipH="1"><a:off x="0" y="0"/><a:ext cx="100" cy="50"/></a:xfrm>)";
  // A shape of 100 by 50 turns about its centre at 50, 25, which carries its top left corner from
  // 0, 0 to 75, -25. A group reports its unrotated offset instead. Closing braces straight after
  // the rotation in the expected text make a stray flipH fail the match.
  const Case cases[] = {
      {"a rotated group keeps its unrotated offset", group(rotated, ""),
       R"("transform":{"offsetX":0.0,"offsetY":0.0,"width":100.0,"height":50.0,"rotation":90.0}})"},
      {"a member adds its own rotation", group(rotated, shape(R"( rot="5400000")", R"(x="0" y="0")", R"(cx="100" cy="50")")),
       R"("rotation":180.0})"},
      {"a rotated shape reports where its corner lands",
       shape(R"( rot="5400000")", R"(x="0" y="0")", R"(cx="100" cy="50")"),
       R"("transform":{"offsetX":75.0,"offsetY":-25.0,"width":100.0,"height":50.0,"rotation":90.0}})"},
      {"two mirrors cancel", group(mirrored, shape(R"( flipH="1")", R"(x="0" y="0")", R"(cx="10" cy="10")")),
       R"("rotation":-180.0}}],"transform":{"offsetX":0.0,"offsetY":0.0,"width":100.0,"height":50.0,"rotation":0.0,"flipH":true}})"},
      {"flipH true does not mirror", group(R"(<a:xfrm flipH="true"><a:ext cx="1" cy="1"/></a:xfrm>)", ""),
       R"("rotation":0.0}})"},
  };
  for (const Case& c : cases) {
    const std::string json = node_json(c.xml);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.why << "\n" << json;
  }
}

TEST(GroupReader, NodeKinds) {
  struct Case {
    std::string xml;
    const char* expected;
  };
  // Without a transform the offset is 0 but width and height are left out, and a chart frame omits
  // its size even when one is given. A content part's own relationship id wins over that of a
  // picture inside it, which is used only when the part has none.
  const Case cases[] = {
      {"<wpc:wpc/>", R"({"kind":"canvas","children":[],"transform":{"offsetX":0.0,"offsetY":0.0,"rotation":0.0}})"},
      {"<wpg:wgp/>", R"({"kind":"group","children":[],"transform":{"offsetX":0.0,"offsetY":0.0,"rotation":0.0}})"},
      {R"(<p:graphicFrame xmlns:p="urn:p"><p:nvGraphicFramePr><p:cNvPr id="3" name="f"/></p:nvGraphicFramePr>)"
       R"(<p:xfrm><a:off x="10" y="20"/><a:ext cx="5" cy="5"/></p:xfrm><a:graphic><a:graphicData>)"
       R"(<c:chart r:id="rId9"/></a:graphicData></a:graphic></p:graphicFrame>)",
       R"({"kind":"chart","id":"3","name":"f","transform":{"offsetX":10.0,"offsetY":20.0,"rotation":0.0},"relationshipId":"rId9"})"},
      {R"(<graphicFrame><a:graphic><a:graphicData/></a:graphic></graphicFrame>)",
       R"({"kind":"graphicFrame","transform":{"offsetX":0.0,"offsetY":0.0,"rotation":0.0}})"},
      {R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="1"/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId2"/></pic:blipFill></pic:pic>)",
       R"({"kind":"picture","id":"1","relationshipId":"rId2"})"},
      {R"(<w14:contentPart r:id="rIdInk"><a:blip r:embed="inner"/></w14:contentPart>)",
       R"({"kind":"contentPart","relationshipId":"rIdInk"})"},
      {R"(<w14:contentPart><a:blip r:embed="inner"/></w14:contentPart>)",
       R"({"kind":"contentPart","relationshipId":"inner"})"},
      {"<wps:bodyPr/>", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(node_json(c.xml), c.expected) << c.xml;
}

TEST(GroupReader, LimitsAndOversizedValues) {
  // With the innermost one this makes 41 nested groups, of which 33 are kept: the root at depth 0
  // and 32 levels below it. Deeper ones are dropped without failing the read.
  std::string nested = "<wpg:wgp/>";
  for (int i = 0; i < 40; ++i) nested = "<wpg:wgp>" + nested + "</wpg:wgp>";
  const std::string deep = node_json(nested);
  std::size_t groups = 0;
  for (std::size_t at = deep.find("\"group\""); at != std::string::npos; at = deep.find("\"group\"", at + 1)) ++groups;
  EXPECT_EQ(groups, 33u);

  std::string many;
  for (int i = 0; i < 5000; ++i) many += "<wpg:wgp/>";
  const std::string wide = node_json("<wpg:wgp>" + many + "</wpg:wgp>");
  std::size_t members = 0;
  for (std::size_t at = wide.find("\"group\""); at != std::string::npos; at = wide.find("\"group\"", at + 1)) ++members;
  // The root counts too, so 4095 of the 5000 members remain.
  EXPECT_EQ(members, 4096u);

  // The oversized width is left out on its own, while the height of 7 beside it survives.
  EXPECT_EQ(node_json(group(R"(<a:xfrm><a:ext cx="2000000000000" cy="7"/></a:xfrm>)", "")),
            R"({"kind":"group","children":[],"transform":{"offsetX":0.0,"offsetY":0.0,"height":7.0,"rotation":0.0}})");
}

TEST(GroupReader, ScalesThatOverflowStayAbsent) {
  std::string nested = shape("", R"(x="1000000000000" y="1000000000000")", R"(cx="1000000000000" cy="1")");
  // Each level scales by 10^12, so thirty of them ask for 10^360, beyond the largest double of
  // about 1.8 * 10^308. Thirty levels also stay within the nesting limit tested above.
  for (int i = 0; i < 30; ++i) {
    nested = group(R"(<a:xfrm><a:off x="1" y="1"/><a:ext cx="1000000000000" cy="1000000000000"/>)"
                   R"(<a:chExt cx="1" cy="1"/></a:xfrm>)", nested);
  }
  const std::string json = node_json(nested);
  EXPECT_EQ(json.find("null"), std::string::npos);
  EXPECT_NE(json.find(R"("offset":{"x":0.0,"y":0.0})"), std::string::npos) << "a required offset becomes 0";
  auto node = read_node(nested);
  ASSERT_TRUE(node);
  // Writing the node and reading it back must give an equal one, which shows that no number was
  // lost or altered on the way through JSON.
  auto read = json::read_text(json::write_text(*node, model::kDrawingSceneNodeJson), model::kDrawingSceneNodeJson);
  ASSERT_TRUE(read) << read.error().display();
  EXPECT_EQ(*read, *node);
}

}  // namespace
}  // namespace qo::reader
