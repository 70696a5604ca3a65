/*
 * Checks how titles, descriptions, flags and the stacking height written in drawing markup end up
 * on a shape. The markup is wrapped in a w:drawing root, applied to a shape and written out as
 * JSON, and the tests then search that text for fragments, so unrelated fields may change freely.
 */
#include "package/reader/drawing/anchors/non_visual_properties.h"

#include <gtest/gtest.h>

#include <string>

#include "model/json/pictures_shapes/shape_json.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// The shape is a copy, so a test can pass one with fields already set and keep its own unchanged.
std::string applied(const std::string& inner, model::Shape shape = {}) {
  Fragment drawing("<w:drawing xmlns:wp=\"urn:wp\" xmlns:adec=\"urn:adec\">" + inner +
                   "</w:drawing>");
  apply_non_visual_properties(shape, drawing.root());
  std::string out;
  model::write_shape_json(shape, out);
  return out;
}

// The shape's JSON between its size and the scene, and the scene.
TEST(NonVisualProperties, TitlesFlagsAndStacking) {
  struct Case {
    const char* inner;
    const char* expected;
  };
  // An empty title on wp:docPr still hides the inner title, while hidden is taken from a:cNvPr.
  // The flag counts as 1 but not as true. A height of 1e3 reads as 1000, whereas a leading space
  // or inf gives none.
  const Case cases[] = {
      {R"(<wp:docPr title="" descr="d"/><a:cNvPr title="inner" hidden="1"/>)",
       R"("scene":{"version":1.0,"description":"d","hidden":true},"description":"d","hidden":true)"},
      {R"(<a:cNvPr title="inner"/>)",
       R"("scene":{"version":1.0,"title":"inner"},"title":"inner")"},
      {R"(<wp:docPr decorative="0"/><x><adec:decorative val="0"/></x>)",
       R"("scene":{"version":1.0,"decorative":true},"decorative":true)"},
      {R"(<wp:docPr decorative="true" hidden="true"/>)", R"("scene":{"version":1.0})"},
      {R"(<wp:anchor relativeHeight="1e3"/>)", R"("scene":{"version":1.0},"relativeHeight":1000.0)"},
      {R"(<wp:anchor relativeHeight=" 7"/>)", R"("scene":{"version":1.0})"},
      {R"(<wp:anchor relativeHeight="inf"/>)", R"("scene":{"version":1.0})"},
  };
  for (const Case& c : cases) {
    const std::string json = applied(c.inner);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.inner << "\n" << json;
  }
}

TEST(NonVisualProperties, KeepsTheSceneRootAndCutsLongTexts) {
  model::Shape shape;
  shape.title = "own";
  model::DrawingScene scene;
  scene.root = model::DrawingSceneNode{};
  scene.root->kind = "group";
  shape.scene = model::Owned<model::DrawingScene>(scene);
  // Of these 5000 letters 4096 are kept, so a run of 4097 must appear nowhere in the JSON.
  const std::string long_title(5000, 'x');
  const std::string json =
      applied("<wp:docPr title=\"" + long_title + "\"/>", shape);
  EXPECT_NE(json.find(R"("root":{"kind":"group"})"), std::string::npos) << json;
  EXPECT_NE(json.find("\"title\":\"" + std::string(4096, 'x') + "\""), std::string::npos);
  EXPECT_EQ(json.find(std::string(4097, 'x')), std::string::npos);
}

}  // namespace
}  // namespace qo::reader
