/*
 * Checks how the frame of a w:drawing and the object in its graphic data are merged into one
 * shape, and how the scene and the picture fills of shapes are built. String helpers put the
 * markup together, which is parsed as a fragment, read with read_drawing_frame and written as
 * JSON, in which the tests look for expected pieces. The last two tests bypass that path and call
 * the scene builder and the fill resolver directly.
 */
#include "package/reader/drawing/anchors/drawing_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "model/json/pictures_shapes/shape_json.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

constexpr const char* kNamespaces =
    " xmlns:wp=\"urn:wp\" xmlns:wpg=\"urn:wpg\" xmlns:wps=\"urn:wps\" xmlns:pic=\"urn:pic\"";

// The frame name is used for both the opening and the closing tag, and the attributes are appended
// straight after it, so a non-empty attribute string must begin with a space.
std::string drawing_frame_drawing(const std::string& frame_children, const std::string& object,
                    const std::string& frame = "wp:inline", const std::string& frame_attributes = "") {
  return std::string("<w:drawing") + kNamespaces + "><" + frame + frame_attributes + ">" +
         frame_children + "<a:graphic><a:graphicData>" + object +
         "</a:graphicData></a:graphic></" + frame + "></w:drawing>";
}

// `ext` is the raw attribute text of a:ext. The default cNvPr gives the shape texts that differ
// from those in the docPr cases, so a result shows which side won.
std::string wsp(const std::string& ext, const std::string& c_nv_pr = R"(<wps:cNvPr id="1" name="own" title="own title"/>)") {
  return "<wps:wsp>" + c_nv_pr + "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " + ext +
         "/></a:xfrm></wps:spPr></wps:wsp>";
}

// A frame that gives no shape yields the word none, which cannot be mistaken for a shape's JSON
// object.
std::string frame_json(const std::string& xml) {
  Fragment element(xml);
  auto shape = read_drawing_frame(element.children());
  if (!shape) return "none";
  std::string out;
  model::write_shape_json(*shape, out);
  return out;
}

TEST(DrawingFrame, FrameValuesOverrideTheObject) {
  struct Case {
    const char* why;
    std::string xml;
    const char* expected;
  };
  // The extent replaces the object's size as a pair: with cx 300 alone against an object of 1000
  // by 2000, the height becomes 0, not 2000. Texts are merged one by one instead, and an empty one
  // counts as absent.
  const Case cases[] = {
      {"the frame's extent wins",
       drawing_frame_drawing(R"(<wp:extent cx="300" cy="400"/>)", wsp(R"(cx="100" cy="200")")),
       R"("size":{"width":300.0,"height":400.0})"},
      {"an extent with cx only",
       drawing_frame_drawing(R"(<wp:extent cx="300"/>)", wsp(R"(cx="1000" cy="2000")")),
       R"("size":{"width":300.0,"height":0.0})"},
      {"empty docPr texts keep the shape's own",
       drawing_frame_drawing(R"(<wp:docPr id="" name="" title=""/>)", wsp(R"(cx="1" cy="1")")),
       R"("id":"1","name":"own",)"},
      {"empty docPr title keeps the shape's title",
       drawing_frame_drawing(R"(<wp:docPr title=""/>)", wsp(R"(cx="1" cy="1")")), R"("title":"own title")"},
      {"docPr replaces present texts",
       drawing_frame_drawing(R"(<wp:docPr id="9" name="frame" descr="d" hidden="0"/>)", wsp(R"(cx="1" cy="1")")),
       R"("id":"9","name":"frame",)"},
      {"effect extent with one side",
       drawing_frame_drawing(R"(<wp:effectExtent l="19050"/>)", wsp(R"(cx="1" cy="1")")),
       R"("effectExtent":{"left":19050.0})"},
  };
  for (const Case& c : cases) {
    const std::string json = frame_json(c.xml);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.why << "\n" << json;
  }
  // Without a wp:effectExtent the key is left out rather than written with zeros.
  EXPECT_EQ(frame_json(drawing_frame_drawing("", wsp(R"(cx="1" cy="1")"))).find("effectExtent"), std::string::npos);
  // The frame and its graphic are matched by their whole names; the object by its local name.
  EXPECT_EQ(frame_json(drawing_frame_drawing("", wsp(R"(cx="1" cy="1")"), "x:inline", R"( xmlns:x="urn:x")")), "none");
  EXPECT_NE(frame_json(drawing_frame_drawing("", R"(<x:wsp xmlns:x="urn:x"/>)")), "none");
}

TEST(DrawingFrame, AnchorHiddenWinsOverDocPr) {
  const std::string json = frame_json(drawing_frame_drawing(
      R"(<wp:positionH relativeFrom="page"><wp:posOffset>5</wp:posOffset></wp:positionH>)"
      R"(<wp:positionV relativeFrom="page"><wp:posOffset>6</wp:posOffset></wp:positionV>)"
      R"(<wp:docPr hidden="0"/>)",
      wsp(R"(cx="1" cy="1")"), "wp:anchor", R"( hidden="1" relativeHeight="7")"));
  EXPECT_NE(json.find(R"("hidden":true,"relativeHeight":7.0)"), std::string::npos) << json;
  // The anchor names no wrapping element, yet a wrap object is written.
  EXPECT_NE(json.find(R"("wrap":{)"), std::string::npos) << json;
}

TEST(DrawingFrame, GroupsProjectOntoAShapeWithTheirScene) {
  // The group has no cNvPr of its own, so an id in the result can only come from a member.
  const std::string group =
      R"(<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x="10" y="20"/><a:ext cx="100" cy="50"/>)"
      R"(</a:xfrm></wpg:grpSpPr>)" + wsp(R"(cx="5" cy="5")") + wsp(R"(cx="6" cy="6")") +
      R"(<pic:pic/></wpg:wgp>)";
  const std::string json = frame_json(drawing_frame_drawing(R"(<wp:docPr title=""/>)", group));
  // The outer shape takes its size of 100 by 50 and its offset of 10, 20 from the group's xfrm.
  // The match is from the start of the text, so no id may stand before the size.
  EXPECT_TRUE(json.starts_with(
      R"({"type":"shape","shapeType":"rect","size":{"width":100.0,"height":50.0},"offset":{"x":10.0,"y":20.0},)"
      R"("transform":{"rotation":0.0},"children":[{"type":"shape","shapeType":"rect","id":"1")"))
      << json;
  EXPECT_NE(json.find(R"("scene":{"version":1.0,"root":{"kind":"group")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"kind":"picture"})"), std::string::npos) << json;
  // A shape keeps its own title when the docPr title is empty, but the scene stores the empty one
  // as given.
  EXPECT_NE(json.find(R"(,"title":""})"), std::string::npos) << "the scene takes the empty title\n" << json;
  // A lone picture is not a shape for this reader, and a drawing with neither inline nor anchor
  // has no frame to read.
  EXPECT_EQ(frame_json(drawing_frame_drawing("", "<pic:pic/>")), "none");
  EXPECT_EQ(frame_json(std::string("<w:drawing") + kNamespaces + "><wp:other/></w:drawing>"), "none");
}

TEST(DrawingFrame, SceneOfSeveralRootsIsACanvas) {
  // The plain x element between the two shapes adds nothing, so three children give two scene
  // nodes.
  Fragment holder(std::string("<x") + kNamespaces + ">" + wsp(R"(cx="1" cy="1")") + "<x/>" +
                  wsp(R"(cx="2" cy="2")") + "</x>");
  const model::DrawingScene scene = build_drawing_scene(holder.root());
  ASSERT_TRUE(scene.root);
  EXPECT_EQ(scene.root->kind, "canvas");
  EXPECT_EQ(scene.root->children->size(), 2u);
  Fragment empty(std::string("<x") + kNamespaces + "/>");
  // An element without objects still gets a root with an empty child list, as the unchecked
  // dereferences here require.
  EXPECT_EQ(build_drawing_scene(empty.root()).root->children->size(), 0u);
}

// The fill names a relationship but has no image data yet, which is the state
// resolve_picture_fills starts from.
model::Shape picture_filled(const std::string& r_id) {
  model::Shape shape;
  shape.fill_paint = model::ShapeFillPaint{};
  shape.fill_paint->kind = "picture";
  shape.fill_paint->picture = model::image_from_relationship(r_id);
  return shape;
}

TEST(DrawingFrame, PictureFillsTakeTheirImageData) {
  RelationshipMap relationships;
  const std::string image_type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
  // rIn and rOut share one target and differ only in the mode, so a missing src for rOut can only
  // be due to External. The target is relative to word/, where the part is stored.
  relationships.insert({"rIn", image_type, "media/image1.png", std::nullopt});
  relationships.insert({"rOut", image_type, "media/image1.png", model::TargetMode::External});
  relationships.insert({"rNone", image_type, "media/absent.png", std::nullopt});
  std::vector<PackageEntry> entries = {{"word/media/image1.png", {0x89, 'P', 'N', 'G'}}};
  const ImagePartTable images = collect_image_parts(entries);

  model::Shape shape = picture_filled("rIn");
  resolve_picture_fills(shape, relationships, images);
  ASSERT_TRUE(shape.fill_paint->picture->src);
  EXPECT_TRUE(shape.fill_paint->picture->src->text().starts_with("data:image/png;base64,"));
  for (const char* id : {"rOut", "rNone", "rMissing"}) {
    model::Shape other = picture_filled(id);
    resolve_picture_fills(other, relationships, images);
    EXPECT_FALSE(other.fill_paint->picture->src) << id;
  }

  model::Shape nested = picture_filled("rIn");
  // Each pass wraps the shape built so far in a new parent, which gives 41 levels with `nested` as
  // the outermost.
  for (int i = 0; i < 40; ++i) {
    model::Shape parent = picture_filled("rIn");
    parent.children = std::vector<model::Shape>{std::move(nested)};
    nested = std::move(parent);
  }
  resolve_picture_fills(nested, relationships, images);
  int resolved_levels = 0;
  for (const model::Shape* level = &nested; level != nullptr;
       level = level->children ? &level->children->front() : nullptr) {
    if (level->fill_paint->picture->src) ++resolved_levels;
  }
  // Of the 41 levels 33 get data, so the descent is bounded and the other eight keep a fill
  // without src.
  EXPECT_EQ(resolved_levels, 33);
}

}  // namespace
}  // namespace qo::reader
