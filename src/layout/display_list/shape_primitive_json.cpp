/*
 * Describes how a vector shape maps to JSON, from single path commands up to the whole primitive.
 * Each command with coordinates has a field table, a tagged union chooses between them by `type`,
 * and the shape's table takes a list of that union as its outline. Stroke and transform are
 * records of their own, held in boxes that may be empty. The finished record goes to the union of
 * primitive kinds, while the path-command codec is exported separately.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_records.h"
#include "layout/display_list/shared_keys.h"

namespace qo::display {

namespace {

namespace sp = shape_path;

// Move and line have the same keys but need separate tables, because the member pointers belong to
// different structs.
constexpr json::FieldDesc kMoveFields[] = {
    required_field<&sp::Move::x>("x", json::kDisplayNumber),
    required_field<&sp::Move::y>("y", json::kDisplayNumber),
};
constexpr json::FieldDesc kShapePrimitiveLineFields[] = {
    required_field<&sp::Line::x>("x", json::kDisplayNumber),
    required_field<&sp::Line::y>("y", json::kDisplayNumber),
};
// Control points come first and the end point keeps the keys `x` and `y`, as in the other commands
// with coordinates.
constexpr json::FieldDesc kQuadFields[] = {
    required_field<&sp::Quad::cpx>("cpx", json::kDisplayNumber),
    required_field<&sp::Quad::cpy>("cpy", json::kDisplayNumber),
    required_field<&sp::Quad::x>("x", json::kDisplayNumber),
    required_field<&sp::Quad::y>("y", json::kDisplayNumber),
};
constexpr json::FieldDesc kCubicFields[] = {
    required_field<&sp::Cubic::cp1x>("cp1x", json::kDisplayNumber),
    required_field<&sp::Cubic::cp1y>("cp1y", json::kDisplayNumber),
    required_field<&sp::Cubic::cp2x>("cp2x", json::kDisplayNumber),
    required_field<&sp::Cubic::cp2y>("cp2y", json::kDisplayNumber),
    required_field<&sp::Cubic::x>("x", json::kDisplayNumber),
    required_field<&sp::Cubic::y>("y", json::kDisplayNumber),
};
constexpr json::RecordDesc kMoveBody{"struct variant ShapePathCommand::Move", kMoveFields};
constexpr json::RecordDesc kLineBody{"struct variant ShapePathCommand::Line", kShapePrimitiveLineFields};
constexpr json::RecordDesc kQuadBody{"struct variant ShapePathCommand::Quad", kQuadFields};
constexpr json::RecordDesc kCubicBody{"struct variant ShapePathCommand::Cubic", kCubicFields};

// The tags, their positions and the unknown-tag message are those of the drawing model's
// geometry path: inside a primitive the tag may also be a position (0 to 4).
constexpr json::VariantDesc kCommandVariants[] = {
    {"move", &kMoveBody, kMoveBody.expecting},
    {"line", &kLineBody, kLineBody.expecting},
    {"quad", &kQuadBody, kQuadBody.expecting},
    {"cubic", &kCubicBody, kCubicBody.expecting},
    {"close", nullptr, ""},  // no coordinates: whatever stands beside the tag is skipped
};
// The rows above must follow the order of the alternatives in `ShapePathCommand`, since
// `variant_ops` is given only the type. For {"type":"quad","cpx":1,"cpy":2,"x":3,"y":4} the tag
// matches row 2, whose body fills a `Quad`, alternative 2. Where a position is accepted as the
// tag, 2 likewise means quad.
constexpr json::UnionDesc kCommandUnion{
    "type", "internally tagged enum ShapePathCommand", kCommandVariants,
    json::variant_ops<ShapePathCommand>(), json::kNoVariant, json::IndexTags::BufferedOnly};

// `dash` is the name of a style here, not the list of lengths that a line primitive has under the
// same key.
constexpr json::FieldDesc kStrokeFields[] = {
    required_field<&ShapeStrokePrimitive::color>("color", json::kString),
    required_field<&ShapeStrokePrimitive::width>("width", json::kDisplayNumber),
    optional_field<&ShapeStrokePrimitive::dash>("dash", kOptionalString),
};
constexpr json::RecordDesc kStrokeRecord{"struct ShapeStrokePrimitive", kStrokeFields};

// The flips are plain booleans and so have only two states, while `rotation` can also be absent,
// which differs from a rotation of 0.
constexpr json::FieldDesc kTransformFields[] = {
    optional_field<&ShapeTransformPrimitive::rotation>("rotation", kOptionalNumber),
    flag_field<&ShapeTransformPrimitive::flip_h>("flipH"),
    flag_field<&ShapeTransformPrimitive::flip_v>("flipV"),
};
constexpr json::RecordDesc kTransformRecord{"struct ShapeTransformPrimitive", kTransformFields};

}  // namespace

// Defined between the two unnamed namespaces because the path list below is built from it and code
// elsewhere can use it too.
constinit const json::Codec<ShapePathCommand> kShapePathCommandJson = json::union_codec<ShapePathCommand>(kCommandUnion);

namespace {

constinit const auto kPath = json::list_of(kShapePathCommandJson);
constinit const auto kStroke = json::record_codec<ShapeStrokePrimitive>(kStrokeRecord);
// `stroke` and `transform` are `OwnedBox` members, not `std::optional`, so they need the boxed
// form of an optional codec.
constexpr auto kBoxedStroke = json::boxed_optional_of(kStroke);
constinit const auto kTransform = json::record_codec<ShapeTransformPrimitive>(kTransformRecord);
constexpr auto kBoxedTransform = json::boxed_optional_of(kTransform);

// `decorative` belongs to the shape, so the metadata is flattened with the codec that leaves this
// key to its owner. If the shape has false and its metadata true, one `decorative` of true is
// written, and reading sets it on the shape itself. If neither is true, the key is left out.
constexpr json::FieldDesc kShapeFields[] = {
    required_field<&ShapePrimitive::x>("x", json::kDisplayNumber),
    required_field<&ShapePrimitive::y>("y", json::kDisplayNumber),
    required_field<&ShapePrimitive::w>("w", json::kDisplayNumber),
    required_field<&ShapePrimitive::h>("h", json::kDisplayNumber),
    required_field<&ShapePrimitive::geometry_path>("geometryPath", kPath),
    optional_field<&ShapePrimitive::fill>("fill", kOptionalString),
    optional_field<&ShapePrimitive::stroke>("stroke", kBoxedStroke),
    optional_field<&ShapePrimitive::transform>("transform", kBoxedTransform),
    shared_decorative_field<ShapePrimitive>(),
    json::flatten<&ShapePrimitive::metadata>(kMetadataOwnDecorativeJson),
};

}  // namespace

// Outside the unnamed namespace and declared `extern` in primitive_records.h, so that the union of
// primitive kinds can link to it.
constexpr json::RecordDesc kShapeRecord{"struct ShapePrimitive", kShapeFields, false, true};

}  // namespace qo::display
