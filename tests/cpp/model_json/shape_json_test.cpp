/*
 * Checks that shapes, drawing scenes and scene transforms survive being read, written and copied.
 * Tables pair an input with the text it should be written back as, or with an error message behind
 * "!", and check_reads runs them against one of the JSON descriptors. A fully populated group,
 * built by group_shape from rect, then feeds the round-trip and copy tests. The last test nests
 * shapes inside shapes up to the reader's depth limit, along both paths by which a shape can
 * contain another.
 */
#include "model/json/pictures_shapes/shape_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "model/paragraph.h"
#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Canonical form of the smallest valid shape, shared by the rows whose extra input is ignored or
// counts as absent. An input size of [1,2] becomes an object with 1.0 and 2.0.
constexpr std::string_view kRect = R"({"type":"shape","shapeType":"rect","size":{"width":1.0,"height":2.0}})";

// Joins count nulls with commas and adds no brackets: 3 gives null,null,null and 0 gives an empty
// string. It pads the positional array forms to an exact length.
std::string nulls(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += i == 0 ? "null" : ",null";
  return out;
}

TEST(ShapeJson, ReadsRequiredAndOptionalFields) {
  // Six written elements plus 21 nulls make the 27 a shape needs in array form; size sits in the
  // sixth place. With 20 nulls the array has 26 and is refused, although the missing element could
  // have been null. Adding a field to Shape changes both counts and the message.
  const std::string array27 = R"(["shape","rect",null,null,null,[1,2],)" + nulls(21) + "]";
  const std::string array26 = R"(["shape","rect",null,null,null,[1,2],)" + nulls(20) + "]";
  // Rows show that members may come in any order and are written back in a fixed one, that unknown
  // members are dropped, and that null counts as absent for optional members but not for size. An
  // empty children or geometryPath list is kept, so it stays distinct from null. Errors inside
  // nested values surface with their own message, such as the missing y of an offset. The row with
  // a repeated key is the one tagged Road::Buffered.
  const ReadCase cases[] = {
      {R"({"type":"shape","shapeType":"rect"})", "!missing field `size`"},
      {R"({})", "!missing field `type`"},
      {R"({"type":"shape","size":[1,2]})", "!missing field `shapeType`"},
      {R"({"size":[1,2],"x":0,"shapeType":"rect","type":"shape"})", kRect},
      {R"({"type":"shape","shapeType":"rect","size":null})", "!invalid type: null, expected struct ImageSize"},
      {array27, kRect},
      {array26, "!invalid length 26, expected struct Shape with 27 elements"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"children":[]})",
       R"({"type":"shape","shapeType":"rect","size":{"width":1.0,"height":2.0},"children":[]})"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"children":null,"geometryPath":null})", kRect},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"geometryPath":[]})",
       R"({"type":"shape","shapeType":"rect","size":{"width":1.0,"height":2.0},"geometryPath":[]})"},
      {R"({"textBox":false,"relativeHeight":251658240,"type":"s","shapeType":"","size":[1,2]})",
       R"({"type":"s","shapeType":"","textBox":false,"size":{"width":1.0,"height":2.0},"relativeHeight":251658240.0})"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"offset":{"x":1}})", "!missing field `y`"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"offset":[1,2]})",
       R"({"type":"shape","shapeType":"rect","size":{"width":1.0,"height":2.0},"offset":{"x":1.0,"y":2.0}})"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"offset":[1]})",
       "!invalid length 1, expected struct ShapeOffset with 2 elements"},
      {R"({"name":"a","name":"b","type":"shape","shapeType":"rect","size":[1,2]})", "!duplicate field `name`",
       Road::Buffered},
      {R"({"id":4,"type":"shape","shapeType":"rect","size":[1,2]})", "!invalid type: integer `4`, expected a string"},
      {R"({"textBox":"true","type":"shape","shapeType":"rect","size":[1,2]})",
       R"(!invalid type: string "true", expected a boolean)"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"children":[{"type":"shape"}]})",
       "!missing field `shapeType`"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"scene":{"root":{"shape":{}}}})", "!missing field `type`"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"textBodyProperties":{}})", "!missing field `margins`"},
      {R"({"type":"shape","shapeType":"rect","size":[1,2],"geometryPath":[{"type":"arc"}]})",
       "!unknown variant `arc`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"(1)", "!invalid type: integer `1`, expected struct Shape"},
  };
  testing::check_reads(cases, kShapeJson);
}

// A non-finite number is written as null: an optional one reads back absent, a required one fails.
TEST(ShapeJson, NonFiniteNumbersAreWrittenNull) {
  Shape shape;
  shape.relative_height = std::numeric_limits<double>::infinity();
  std::string text;
  write_shape_json(shape, text);
  EXPECT_EQ(text, R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0},"relativeHeight":null})");
  auto back = testing::read_buffered(text, kShapeJson);
  ASSERT_TRUE(back);
  // The infinity is lost on the way: the null reads as absent, which leaves a default shape.
  EXPECT_EQ(*back, Shape{});

  // Once an offset is present its x is required, so the null written for NaN cannot be read back.
  // The infinite relative_height is still set but does no harm, as the first half showed.
  shape.offset = ShapeOffset{std::numeric_limits<double>::quiet_NaN(), 1.0};
  // The same string is reused, so the first document must go before the second is written.
  text.clear();
  write_shape_json(shape, text);
  EXPECT_EQ(testing::outcome(testing::read_buffered(text, kShapeJson), kShapeJson),
            "!invalid type: null, expected f64");
}

TEST(DrawingSceneJson, NoFieldIsRequired) {
  // Even an empty object is a valid scene, and a node needs no kind. A children list that is empty
  // is kept while a null one vanishes, and hidden false is kept too. The array forms still demand
  // full length, 6 for a scene and 9 for a node, although no field is required in the object form.
  const ReadCase scene[] = {
      {R"({})", "{}"},
      {R"({"version":1})", R"({"version":1.0})"},
      {R"({"root":null,"title":"t"})", R"({"title":"t"})"},
      {R"({"root":null,"root":{}})", "!duplicate field `root`", Road::Buffered},
      {R"({"hidden":false,"root":{"children":[],"kind":"triangle"}})",
       R"({"root":{"kind":"triangle","children":[]},"hidden":false})"},
      {R"({"root":{"children":null}})", R"({"root":{}})"},
      {R"({"root":{"children":{}}})", "!invalid type: map, expected a sequence"},
      {R"({"root":{"kind":"group","effects":[{"kind":"glow"}],"fill":{"kind":"none"},"relationshipId":"rId2"}})",
       R"({"root":{"kind":"group","fill":{"kind":"none"},"effects":[{"kind":"glow"}],"relationshipId":"rId2"}})"},
      {R"([1,null,null,null,null])", "!invalid length 5, expected struct DrawingScene with 6 elements"},
      {R"({"root":[null,null,null,null,null,null,null,null]})",
       "!invalid length 8, expected struct DrawingSceneNode with 9 elements"},
      {R"("scene")", R"(!invalid type: string "scene", expected struct DrawingScene)"},
  };
  testing::check_reads(scene, kDrawingSceneJson);
}

TEST(DrawingSceneJson, TransformReadsObjectsAndArrays) {
  // A transform has 11 fields, so eleven nulls read as an empty transform, while ten fail on
  // length alone.
  const std::string eleven = "[" + nulls(11) + "]";
  const std::string ten = "[" + nulls(10) + "]";
  const ReadCase transform[] = {
      {R"({"rotation":90})", R"({"rotation":90.0})"},
      {R"({"flipH":false,"x":[1]})", R"({"flipH":false})"},
      {eleven, "{}"},
      {ten, "!invalid length 10, expected struct SceneTransform with 11 elements"},
      {R"({"offsetX":"1"})", R"(!invalid type: string "1", expected f64)"},
  };
  testing::check_reads(transform, kSceneTransformJson);
  SceneTransform nan_offset;
  nan_offset.offset_x = std::numeric_limits<double>::quiet_NaN();
  // The member is still written, as null, because offset_x is set; reading that null gives an
  // unset offset, so the result equals a default transform and not nan_offset.
  EXPECT_EQ(json::write_text(nan_offset, kSceneTransformJson), R"({"offsetX":null})");
  auto back = testing::read_buffered(R"({"offsetX":null})", kSceneTransformJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, SceneTransform{});
}

// Sets rgb alone and leaves the other parts of the colour at their defaults.
ColorValue shape_rgb_color(std::string rgb) {
  ColorValue color;
  color.rgb = std::move(rgb);
  return color;
}

// The size is the same for each shape built here, and group_shape repeats it as the width and
// height of the scene nodes.
Shape rect(std::string id) {
  Shape shape;
  shape.id = std::move(id);
  shape.size = {914400, 457200};
  return shape;
}

// A group drawing: two member shapes in `children`, the same members in the scene.
Shape group_shape() {
  // The group begins as a plain rect, then gets a value in each kind of optional part. Some inner
  // members are left unset on purpose of coverage, so both present and absent ones pass through
  // the writers.
  Shape group = rect("1");
  group.text_box = false;
  group.name = "Group 1";
  group.offset = ShapeOffset{0, 0};
  group.position = drawingml::ImagePosition{std::nullopt, std::nullopt, 3.0,   std::nullopt, std::nullopt,
                                            std::nullopt, {"column", std::nullopt, 0.0, std::nullopt},
                                            {"paragraph", std::nullopt, 0.0, std::nullopt}};
  group.wrap = drawingml::ImageWrap{"square", "bothSides", 0.0, 0.0, 114300.0, 114300.0, std::nullopt};
  group.fill = ShapeFill{"solid", shape_rgb_color("4472C4"), std::nullopt};
  group.outline.emplace();
  group.outline->width = 12700.0;
  group.outline->head_end = LineEnd{"arrow", "sm", std::nullopt};
  group.transform = Transform2D{45.0, std::nullopt, true};
  group.text_body.emplace();
  group.text_body->anchor = "top";
  group.text_body->margins = RelativeRect{91440.0, 45720.0, 91440.0, 45720.0};
  // One empty paragraph makes the content list non-empty, so block reading and writing take part
  // in the round trip.
  group.text_body->content.emplace_back(Shared<Paragraph>::make());
  group.geometry_path = drawingml::GeometryPath{drawingml::geometry_path::Move{0, 0},
                                                drawingml::geometry_path::Line{1, 0},
                                                drawingml::geometry_path::Close{}};
  group.custom_geometry = "custom";
  group.fill_paint.emplace();
  group.fill_paint->kind = "picture";
  group.fill_paint->picture = image_from_relationship("rId4");
  group.stroke_paint.emplace();
  group.stroke_paint->width = 9525.0;
  // Present but empty, so an empty dash list has to come back as a list and not as absent.
  group.stroke_paint->custom_dash.emplace();
  group.stroke_paint->tail_end = StrokeEnd{"triangle", std::nullopt, "lg"};
  // Creates the list with one default effect in it; without the 1 the list would be empty and
  // front() invalid.
  group.effects.emplace(1);
  group.effects->front().kind = "glow";
  group.effects->front().blur_radius = 63500.0;
  group.effect_extent = ImagePadding{1.0, 2.0, 3.0, 4.0};
  group.text_body_properties.emplace();
  group.text_body_properties->vertical = "vertical";
  group.title = "t";
  group.description = "d";
  group.decorative = false;
  group.hidden = true;
  group.relative_height = 251658240.0;
  // Must be set before the scene is built, since the loop below walks this list.
  group.children = std::vector<Shape>{rect("2"), rect("3")};

  DrawingSceneNode root;
  root.kind = "group";
  root.id = "1";
  root.children.emplace();
  // Each member gets one scene node that carries its id and a full copy of the shape. Members "2"
  // and "3" therefore occur twice in the group, once in children and once in the scene.
  for (const Shape& member : *group.children) {
    // The reference holds only until the next emplace_back, which may move the nodes, so it is
    // taken afresh on each pass.
    DrawingSceneNode& node = root.children->emplace_back();
    node.kind = "shape";
    node.id = member.id;
    // Owned gets its own copy of the member, so the scene shares no shape with children.
    node.shape = Owned<Shape>(member);
    node.transform.emplace();
    node.transform->offset_x = 0.0;
    node.transform->offset_y = 0.0;
    node.transform->width = 914400.0;
    node.transform->height = 457200.0;
  }
  // Moving root is fine because this is its last use. The four closing values repeat the title,
  // description, decorative and hidden settings of the group.
  group.scene = Owned<DrawingScene>(DrawingScene{1.0, std::move(root), "t", "d", false, true});
  return group;
}

// Beyond the common round trip, this compares the two writers and then reads from the value tree
// instead of from text. Parsing the written text must give the same tree that shape_to_value
// builds directly.
TEST(ShapeJson, ShapeWithChildrenAndSceneComesBackThroughEveryRoad) {
  const Shape shape = group_shape();
  testing::expect_round_trip(shape, kShapeJson);
  std::string text;
  write_shape_json(shape, text);
  auto parsed = json::parse_value(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, shape_to_value(shape));
  auto back = read_shape_from_content(json::to_content(shape_to_value(shape)));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, shape);
}

// Changes the copy at two depths, through the owned scene and through the children list. If either
// were shared, the new name would show up in the original, where both names start unset.
TEST(ShapeJson, CopiesAreDeep) {
  const Shape original = group_shape();
  Shape copy = original;
  (*copy.scene)->root->children->front().shape->get().name = "changed";
  copy.children->front().name = "changed too";
  EXPECT_FALSE(original.scene->get().root->children->front().shape->get().name.has_value());
  EXPECT_FALSE(original.children->front().name.has_value());
  EXPECT_NE(copy, original);
}

// Shapes nested as deep as the JSON reader admits (127 levels) read, write, copy and free.
TEST(ShapeJson, DeepNestingThroughChildrenAndScenes) {
  const std::string leaf = R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0}})";
  struct Nesting {
    std::string_view open;   // text before the inner shape
    std::string_view close;  // text after it
    int levels;              // JSON levels each step adds
  };
  // A children step opens a shape object and an array, 2 levels; a scene step opens the shape, the
  // scene and the root node, 3 levels. The texts use the writer's own member order and number
  // form, so the output can be compared with the input as it is.
  const Nesting nestings[] = {
      {R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0},"children":[)", "]}", 2},
      {R"({"type":"shape","shapeType":"rect","size":{"width":0.0,"height":0.0},"scene":{"root":{"shape":)", "}}}", 3},
  };
  for (const Nesting& nesting : nestings) {
    // The 2 held back are the leaf object and its size. For children, 125 / 2 gives 62 steps and
    // 62 * 2 + 2 = 126 levels; for scenes, 125 / 3 gives 41 steps and 41 * 3 + 2 = 125. One more
    // step would reach 128 in either case and pass the limit of 127.
    const int steps = (127 - 2) / nesting.levels;
    std::string text;
    for (int i = 0; i < steps; ++i) text += nesting.open;
    text += leaf;
    for (int i = 0; i < steps; ++i) text += nesting.close;
    auto content = json::parse_content(text);
    ASSERT_TRUE(content) << content.error().message;
    auto shape = read_shape_from_content(*content);
    ASSERT_TRUE(shape) << shape.error().message;
    std::string written;
    write_shape_json(*shape, written);
    EXPECT_EQ(written, text);
    // Copying and comparing go through every level as well, as does freeing both shapes at the end
    // of the pass.
    const Shape copy = *shape;
    EXPECT_EQ(copy, *shape);
    // Only the length is compared, since a tree may order its members differently from the text
    // writer; the same members and values still take the same number of characters.
    EXPECT_EQ(json::to_compact_text(shape_to_value(copy)).size(), text.size());
  }
}

}  // namespace
}  // namespace qo::model
