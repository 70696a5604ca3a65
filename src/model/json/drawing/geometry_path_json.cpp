/*
 * Maps drawing path commands to JSON as a tagged union: the tag picks a row of the variant table,
 * and that row's record description reads or writes the coordinates. The path codec is a list of
 * such commands, so their order in the array is the drawing order kept in the model.
 */
#include "model/json/drawing/geometry_path_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"

namespace qo::drawingml {
namespace {

namespace gp = geometry_path;

// Move and line share their keys but need separate tables, because each entry is bound to a member
// of one particular struct.
constexpr json::FieldDesc kGeometryPathPointFields[] = {
    json::field<&gp::Move::x>("x", json::kF64),
    json::field<&gp::Move::y>("y", json::kF64),
};
constexpr json::FieldDesc kGeometryPathLineFields[] = {
    json::field<&gp::Line::x>("x", json::kF64),
    json::field<&gp::Line::y>("y", json::kF64),
};
// Entry order fixes the array form: ["quad",1,2,3,4] puts 1 and 2 in the control point and 3 and 4
// in the end point.
constexpr json::FieldDesc kQuadFields[] = {
    json::field<&gp::Quad::cpx>("cpx", json::kF64),
    json::field<&gp::Quad::cpy>("cpy", json::kF64),
    json::field<&gp::Quad::x>("x", json::kF64),
    json::field<&gp::Quad::y>("y", json::kF64),
};
constexpr json::FieldDesc kCubicFields[] = {
    json::field<&gp::Cubic::cp1x>("cp1x", json::kF64),
    json::field<&gp::Cubic::cp1y>("cp1y", json::kF64),
    json::field<&gp::Cubic::cp2x>("cp2x", json::kF64),
    json::field<&gp::Cubic::cp2y>("cp2y", json::kF64),
    json::field<&gp::Cubic::x>("x", json::kF64),
    json::field<&gp::Cubic::y>("y", json::kF64),
};

constexpr json::RecordDesc kMoveBody{"struct variant GeometryPathCommand::Move", kGeometryPathPointFields};
constexpr json::RecordDesc kLineBody{"struct variant GeometryPathCommand::Line", kGeometryPathLineFields};
constexpr json::RecordDesc kQuadBody{"struct variant GeometryPathCommand::Quad", kQuadFields};
constexpr json::RecordDesc kCubicBody{"struct variant GeometryPathCommand::Cubic", kCubicFields};

// Row order matters as well as the names, since an index tag counts rows: 2 selects quad and 4
// selects close. Add new commands at the end.
constexpr json::VariantDesc kCommandVariants[] = {
    {"move", &kMoveBody, kMoveBody.expecting},
    {"line", &kLineBody, kLineBody.expecting},
    {"quad", &kQuadBody, kQuadBody.expecting},
    {"cubic", &kCubicBody, kCubicBody.expecting},
    {"close", nullptr, ""},  // no coordinates: whatever stands beside the tag is skipped
};
// BufferedOnly limits index tags to buffered content; elsewhere the tag has to be a name.
constexpr json::UnionDesc kCommandUnion{
    "type", "internally tagged enum GeometryPathCommand", kCommandVariants,
    json::variant_ops<GeometryPathCommand>(), json::kNoVariant, json::IndexTags::BufferedOnly};

}  // namespace

constinit const json::Codec<GeometryPathCommand> kGeometryPathCommandJson =
    json::union_codec<GeometryPathCommand>(kCommandUnion);
constinit const json::Codec<GeometryPath> kGeometryPathJson = json::list_of(kGeometryPathCommandJson);

}  // namespace qo::drawingml
