/*
 * Maps shapes and their drawing scenes to JSON with codecs that refer to each other in a ring: a
 * shape lists child shapes and may own a scene, the scene has a root node, and a node lists child
 * nodes and may own a shape. The ring can be built from constants because the header declares
 * these codecs first and each needs only the address of the next. Reading, value building and text
 * writing of a shape all go through kShapeJson, and recurse as deep as the data nests.
 */
#include "model/json/pictures_shapes/shape_json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/geometry_path_json.h"
#include "model/json/drawing/image_placement_json.h"
#include "model/json/drawing/image_size_json.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/member_json.h"
#include "model/json/support/record_text.h"
#include "model/json/pictures_shapes/shape_effect_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "model/json/pictures_shapes/shape_fill_paint_json.h"
#include "model/json/pictures_shapes/shape_stroke_paint_json.h"
#include "model/json/pictures_shapes/shape_text_body_json.h"

namespace qo::model {
namespace {

template <class T>
using OptionalCodec = json::Codec<std::optional<T>>;

constinit const OptionalCodec<std::string> kShapeOptionalText = json::optional_of(json::kString);
constinit const OptionalCodec<bool> kShapeOptionalFlag = json::optional_of(json::kBool);
constinit const OptionalCodec<double> kShapeOptionalNumber = json::optional_of(json::kF64);
// Shared by scene nodes and shapes, as the effects codec below is, so a change to either shows in
// both records.
constinit const OptionalCodec<ShapeFillPaint> kOptionalFillPaint = json::optional_of(kShapeFillPaintJson);
constinit const OptionalCodec<std::vector<ShapeEffect>> kOptionalEffects = json::optional_of(kShapeEffectListJson);

// ---- scene transform, node and scene

constexpr json::FieldDesc kSceneTransformFields[] = {
    optional_field<&SceneTransform::offset_x>("offsetX", kShapeOptionalNumber),
    optional_field<&SceneTransform::offset_y>("offsetY", kShapeOptionalNumber),
    optional_field<&SceneTransform::width>("width", kShapeOptionalNumber),
    optional_field<&SceneTransform::height>("height", kShapeOptionalNumber),
    optional_field<&SceneTransform::child_offset_x>("childOffsetX", kShapeOptionalNumber),
    optional_field<&SceneTransform::child_offset_y>("childOffsetY", kShapeOptionalNumber),
    optional_field<&SceneTransform::child_width>("childWidth", kShapeOptionalNumber),
    optional_field<&SceneTransform::child_height>("childHeight", kShapeOptionalNumber),
    optional_field<&SceneTransform::rotation>("rotation", kShapeOptionalNumber),
    optional_field<&SceneTransform::flip_h>("flipH", kShapeOptionalFlag),
    optional_field<&SceneTransform::flip_v>("flipV", kShapeOptionalFlag),
};
// The first four numbers and the four child numbers after them have the same form and share one
// codec, so in the array form only position separates them: offsetX is element 1, childOffsetX
// element 5.
constexpr json::RecordDesc kSceneTransformDesc{"struct SceneTransform", kSceneTransformFields};

}  // namespace

constinit const json::Codec<SceneTransform> kSceneTransformJson = json::record_codec<SceneTransform>(kSceneTransformDesc);

namespace {

constinit const OptionalCodec<SceneTransform> kOptionalSceneTransform = json::optional_of(kSceneTransformJson);
// kShapeJson is defined further down, yet its address is already a constant, so this passes
// constinit. Owned breaks a cycle of sizes: a Shape held by value in a node, inside a scene held
// by value in a Shape, would have no finite size. The record name repeats the one in kShapeDesc,
// so a rename touches both.
constinit const json::Codec<Owned<Shape>> kShapeOwnedShape = codecs::owned_codec(kShapeJson, "struct Shape");
constinit const OptionalCodec<Owned<Shape>> kOptionalOwnedShape = json::optional_of(kShapeOwnedShape);
// This list refers to the node codec whose field table refers back to the list. Nodes need no
// Owned here, because a vector member may name its element type before that type is complete.
constinit const json::Codec<std::vector<DrawingSceneNode>> kSceneNodes = json::list_of(kDrawingSceneNodeJson);
constinit const OptionalCodec<std::vector<DrawingSceneNode>> kOptionalSceneNodes = json::optional_of(kSceneNodes);

// A node is not limited by its kind: shape, children and fill are independent, so it may carry
// several of them or none.
constexpr json::FieldDesc kDrawingSceneNodeFields[] = {
    optional_field<&DrawingSceneNode::kind>("kind", kShapeOptionalText),
    optional_field<&DrawingSceneNode::id>("id", kShapeOptionalText),
    optional_field<&DrawingSceneNode::name>("name", kShapeOptionalText),
    optional_field<&DrawingSceneNode::shape>("shape", kOptionalOwnedShape),
    optional_field<&DrawingSceneNode::children>("children", kOptionalSceneNodes),
    optional_field<&DrawingSceneNode::transform>("transform", kOptionalSceneTransform),
    optional_field<&DrawingSceneNode::fill>("fill", kOptionalFillPaint),
    optional_field<&DrawingSceneNode::effects>("effects", kOptionalEffects),
    optional_field<&DrawingSceneNode::relationship_id>("relationshipId", kShapeOptionalText),
};
constexpr json::RecordDesc kDrawingSceneNodeDesc{"struct DrawingSceneNode", kDrawingSceneNodeFields};

}  // namespace

constinit const json::Codec<DrawingSceneNode> kDrawingSceneNodeJson =
    json::record_codec<DrawingSceneNode>(kDrawingSceneNodeDesc);

namespace {

constinit const OptionalCodec<DrawingSceneNode> kOptionalSceneNode = json::optional_of(kDrawingSceneNodeJson);

// {} reads as a scene without a root, so code that walks the nodes has to test root first.
constexpr json::FieldDesc kDrawingSceneFields[] = {
    optional_field<&DrawingScene::version>("version", kShapeOptionalNumber),
    optional_field<&DrawingScene::root>("root", kOptionalSceneNode),
    optional_field<&DrawingScene::title>("title", kShapeOptionalText),
    optional_field<&DrawingScene::description>("description", kShapeOptionalText),
    optional_field<&DrawingScene::decorative>("decorative", kShapeOptionalFlag),
    optional_field<&DrawingScene::hidden>("hidden", kShapeOptionalFlag),
};
constexpr json::RecordDesc kDrawingSceneDesc{"struct DrawingScene", kDrawingSceneFields};

}  // namespace

constinit const json::Codec<DrawingScene> kDrawingSceneJson = json::record_codec<DrawingScene>(kDrawingSceneDesc);

// ---- shape

namespace {

// Both coordinates are required, unlike the offsets of a scene transform: a shape has a full
// offset or none, and {"x":3} fails to read.
constexpr json::FieldDesc kShapeOffsetFields[] = {
    json::field<&ShapeOffset::x>("x", json::kF64),
    json::field<&ShapeOffset::y>("y", json::kF64),
};
constexpr json::RecordDesc kShapeOffsetDesc{"struct ShapeOffset", kShapeOffsetFields};

}  // namespace

constinit const json::Codec<ShapeOffset> kShapeOffsetJson = json::record_codec<ShapeOffset>(kShapeOffsetDesc);

namespace {

constinit const OptionalCodec<ShapeOffset> kOptionalOffset = json::optional_of(kShapeOffsetJson);
constinit const OptionalCodec<drawingml::ImagePosition> kShapeOptionalPosition =
    json::optional_of(drawingml::kImagePositionJson);
// The codec is the one pictures use, but a shape may leave wrap out, while Image requires it.
constinit const OptionalCodec<drawingml::ImageWrap> kShapeOptionalWrap = json::optional_of(drawingml::kImageWrapJson);
constinit const OptionalCodec<ShapeFill> kOptionalFill = json::optional_of(kShapeFillJson);
constinit const OptionalCodec<ShapeOutline> kShapeOptionalOutline = json::optional_of(kShapeOutlineJson);
constinit const OptionalCodec<Transform2D> kShapeOptionalTransform = json::optional_of(kTransform2DJson);
constinit const OptionalCodec<ShapeTextBody> kOptionalTextBody = json::optional_of(kShapeTextBodyJson);
constinit const OptionalCodec<drawingml::GeometryPath> kOptionalPath =
    json::optional_of(drawingml::kGeometryPathJson);
constinit const json::Codec<std::vector<Shape>> kShapes = json::list_of(kShapeJson);
constinit const OptionalCodec<std::vector<Shape>> kOptionalShapes = json::optional_of(kShapes);
// The other Owned link of the ring: through its nodes, the scene leads back to shapes.
constinit const json::Codec<Owned<DrawingScene>> kOwnedScene = codecs::owned_codec(kDrawingSceneJson, "struct DrawingScene");
constinit const OptionalCodec<Owned<DrawingScene>> kOptionalScene = json::optional_of(kOwnedScene);
constinit const OptionalCodec<ShapeStrokePaint> kOptionalStrokePaint = json::optional_of(kShapeStrokePaintJson);
constinit const OptionalCodec<ImagePadding> kShapeOptionalPadding = json::optional_of(kImagePaddingJson);
constinit const OptionalCodec<ShapeTextBodyProperties> kOptionalTextBodyProperties =
    json::optional_of(kShapeTextBodyPropertiesJson);

// The array form takes all 27 values in this order, and the required type, shapeType and size are
// elements 1, 2 and 6. fill and fillPaint are separate members with separate codecs, as outline
// and strokePaint are; neither is derived from the other, so code that changes one has to see to
// the other itself.
constexpr json::FieldDesc kShapeShapeFields[] = {
    json::field<&Shape::type>("type", json::kString),
    json::field<&Shape::shape_type>("shapeType", json::kString),
    optional_field<&Shape::text_box>("textBox", kShapeOptionalFlag),
    optional_field<&Shape::id>("id", kShapeOptionalText),
    optional_field<&Shape::name>("name", kShapeOptionalText),
    json::field<&Shape::size>("size", drawingml::kImageSizeJson),
    optional_field<&Shape::offset>("offset", kOptionalOffset),
    optional_field<&Shape::position>("position", kShapeOptionalPosition),
    optional_field<&Shape::wrap>("wrap", kShapeOptionalWrap),
    optional_field<&Shape::fill>("fill", kOptionalFill),
    optional_field<&Shape::outline>("outline", kShapeOptionalOutline),
    optional_field<&Shape::transform>("transform", kShapeOptionalTransform),
    optional_field<&Shape::text_body>("textBody", kOptionalTextBody),
    optional_field<&Shape::geometry_path>("geometryPath", kOptionalPath),
    optional_field<&Shape::children>("children", kOptionalShapes),
    optional_field<&Shape::custom_geometry>("customGeometry", kShapeOptionalText),
    optional_field<&Shape::scene>("scene", kOptionalScene),
    optional_field<&Shape::fill_paint>("fillPaint", kOptionalFillPaint),
    optional_field<&Shape::stroke_paint>("strokePaint", kOptionalStrokePaint),
    optional_field<&Shape::effects>("effects", kOptionalEffects),
    optional_field<&Shape::effect_extent>("effectExtent", kShapeOptionalPadding),
    optional_field<&Shape::text_body_properties>("textBodyProperties", kOptionalTextBodyProperties),
    optional_field<&Shape::title>("title", kShapeOptionalText),
    optional_field<&Shape::description>("description", kShapeOptionalText),
    optional_field<&Shape::decorative>("decorative", kShapeOptionalFlag),
    optional_field<&Shape::hidden>("hidden", kShapeOptionalFlag),
    optional_field<&Shape::relative_height>("relativeHeight", kShapeOptionalNumber),
};
constexpr json::RecordDesc kShapeDesc{"struct Shape", kShapeShapeFields};

}  // namespace

// Completes the ring begun at kShapeOwnedShape. It has to stay outside the unnamed namespace,
// because the codecs above already refer to the object the header declares.
constinit const json::Codec<Shape> kShapeJson = json::record_codec<Shape>(kShapeDesc);

// Child shapes, the scene and the shapes in its nodes are read in this one call, and the result
// carries the whole shape or an error.
json::Result<Shape> read_shape_from_content(const json::Content& content) {
  return json::read_content(content, kShapeJson);
}

// Pictures in fill paints keep their data here, since the value function of kImageDataJson has no
// payload setting to look at.
json::Value shape_to_value(const Shape& shape) { return json::write_value(shape, kShapeJson); }

// The text goes after whatever out already holds, so a caller that reuses the string clears it
// first.
void write_shape_json(const Shape& shape, std::string& out) { append_record_text(out, shape, kShapeJson); }

}  // namespace qo::model
