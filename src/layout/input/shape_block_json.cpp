/*
 * Reads and writes drawing shapes, which may nest, through one field table. The table's codecs for
 * lists, paragraphs, measures and positions are put together first, and the list of children
 * refers back to the shape codec itself, so nested shapes are handled by recursion. The functions
 * that set a single entry of an object use the same codecs as the table, which keeps such an entry
 * equal to the one a full write gives.
 */
#include "layout/input/shape_block_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/contract/typeset_row_json.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/block_id_json.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/paragraph_block_json.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

// In this block an inner codec gets a name before it is wrapped, as the wrapper refers to it. A
// boxed codec goes with an OwnedBox member; where a member is a plain vector, as geometry_path and
// children are, the list codec is used unboxed.
constexpr auto kBoxedShapeSdtGroups = json::boxed_optional_of(kSdtGroupListJson);
constexpr auto kShapeValueList = json::list_of(json::kAnyValue);
constexpr auto kBoxedShapeValueList = json::boxed_optional_of(kShapeValueList);
constexpr auto kShapeParagraphs = json::list_of(kParagraphBlockJson);
constexpr auto kBoxedShapeParagraphs = json::boxed_optional_of(kShapeParagraphs);
constexpr auto kBoxedShapeMeasures = json::boxed_optional_of(kParagraphExtentListJson);
constexpr auto kBoxedShapeEdges = json::boxed_optional_of(kBoxEdgesJson);
constexpr auto kBoxedShapePosition = json::boxed_optional_of(kImageRunPositionJson);
// Children are shapes again: the list refers to the codec defined below.
constexpr auto kShapeChildren = json::list_of(kShapeBlockJson);

using Shape = ShapeBlock;
// Codec and member type must agree: kBoxed rows belong to OwnedBox members and kOptional rows to
// std::optional ones. Row order counts from "sdtGroups" 0 and "id" 1 to "pmEnd" 29. The children
// are not optional, so a shape without nested ones holds an empty list, not a missing one.
constexpr json::FieldDesc kShapeBlockFields[] = {
    optional_field<&Shape::sdt_groups>("sdtGroups", kBoxedShapeSdtGroups),
    json::field<&Shape::id>("id", kBlockIdJson),
    json::field<&Shape::shape_type>("shapeType", json::kString),
    json::field<&Shape::geometry_path>("geometryPath", kShapeValueList),
    optional_field<&Shape::fill>("fill", kBoxedValue),
    optional_field<&Shape::stroke>("stroke", kBoxedValue),
    optional_field<&Shape::transform>("transform", kBoxedValue),
    json::field<&Shape::width>("width", json::kF64),
    json::field<&Shape::height>("height", json::kF64),
    optional_field<&Shape::x>("x", kOptionalF64),
    optional_field<&Shape::y>("y", kOptionalF64),
    optional_field<&Shape::inner_text>("innerText", kBoxedShapeParagraphs),
    optional_field<&Shape::inner_measures>("innerMeasures", kBoxedShapeMeasures),
    json::field<&Shape::children>("children", kShapeChildren),
    optional_field<&Shape::scene>("scene", kBoxedValue),
    optional_field<&Shape::effects>("effects", kBoxedShapeValueList),
    optional_field<&Shape::text_body_properties>("textBodyProperties", kBoxedValue),
    optional_field<&Shape::wrap_distances>("wrapDistances", kBoxedShapeEdges),
    optional_field<&Shape::position>("position", kBoxedShapePosition),
    optional_field<&Shape::wrap_type>("wrapType", kBoxedString),
    optional_field<&Shape::wrap_text>("wrapText", kBoxedString),
    optional_field<&Shape::relative_height>("relativeHeight", kOptionalU64),
    optional_field<&Shape::behind_doc>("behindDoc", kOptionalBool),
    optional_field<&Shape::decorative>("decorative", kOptionalBool),
    optional_field<&Shape::title>("title", kBoxedString),
    optional_field<&Shape::description>("description", kBoxedString),
    optional_field<&Shape::doc_start>("docStart", kOptionalF64),
    optional_field<&Shape::doc_end>("docEnd", kOptionalF64),
    optional_field<&Shape::pm_start>("pmStart", kOptionalF64),
    optional_field<&Shape::pm_end>("pmEnd", kOptionalF64),
};

}  // namespace

constexpr json::RecordDesc kShapeBlockRecord{"struct ShapeBlock", kShapeBlockFields};
// Closes the circle begun by kShapeChildren, which took a reference to this object before its
// definition. That works because the header declares it and only its address is needed there;
// reading its contents that early would not compile.
constinit const json::Codec<ShapeBlock> kShapeBlockJson = json::record_codec<ShapeBlock>(kShapeBlockRecord);

json::Result<ShapeBlock> read_shape_block(const json::Content& content) {
  return json::read_content(content, kShapeBlockJson);
}

// A key that is not in the table gives the table's size, 30.
std::size_t match_shape_block_field(std::string_view key) { return field_index(kShapeBlockFields, key); }

void write_shape_block(json::Emitter& out, const ShapeBlock& shape) { json::write_to(out, shape, kShapeBlockJson); }

json::Value to_json_value(const ShapeBlock& shape) { return json::write_value(shape, kShapeBlockJson); }

void shape_block_geometry_path_to_value(json::Object& holder, const std::vector<json::Value>& path) {
  holder.insert_or_assign("geometryPath", json::write_value(path, kShapeValueList));
}
// The box is passed on whole, so the entry is set even when there is no text body.
void shape_block_inner_text_to_value(json::Object& holder, const OwnedBox<std::vector<ParagraphBlock>>& text) {
  holder.insert_or_assign("innerText", json::write_value(text, kBoxedShapeParagraphs));
}
void inner_measures_to_value(json::Object& holder, const OwnedBox<std::vector<ParagraphExtent>>& measures) {
  holder.insert_or_assign("innerMeasures", json::write_value(measures, kBoxedShapeMeasures));
}
// Recurses through kShapeBlockJson, so grandchildren are written with their parents and the depth
// of nesting is the depth of the calls.
void shape_block_children_to_value(json::Object& holder, const std::vector<ShapeBlock>& children) {
  holder.insert_or_assign("children", json::write_value(children, kShapeChildren));
}

}  // namespace qo::layout
