/*
 * Describes how shapes, images and text boxes are read from JSON, as constant tables instead of
 * hand-written parsing. A field table ties a key to a struct member and a codec, a record
 * description names the struct and points at its table, and a codec built on the description can
 * serve as a field of a larger table. Reading therefore runs from the outer block down through
 * paint, path, crop and margin codecs. The functions at the end run a codec over a value or
 * buffered content, or turn a name into its position in a table, so the order of entries is
 * visible to callers.
 */
#include "layout/build_input/drawing_block_in_json.h"

#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/owned_box.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/build_input/paragraph_block_in_json.h"
#include "layout/build_input/run_in_json.h"
#include "layout/build_input/sdt_group_in_json.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/field_index.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalI64;
using display::kOptionalString;
using display::kOptionalU64;
using display::kOptionalValue;
using display::kBoxedString;
using display::kBoxedF64;
using display::kBoxedValue;
using display::kBoxedU64;
using display::optional_field;
using display::required_field;

// Elements stay raw JSON values, so gradient stops and effects are not interpreted at this stage;
// the code that uses them must cope with whatever form they have.
constinit const json::Codec<std::vector<json::Value>> kDrawingValueListJson = json::list_of(json::kAnyValue);

// ---- path commands: every coordinate required, kept in its own number form
constexpr json::FieldDesc kMoveCommandFields[] = {
    required_field<&shape_path::Move::x>("x", json::kDisplayNumber),
    required_field<&shape_path::Move::y>("y", json::kDisplayNumber),
};
// The keys equal those of Move, but the table cannot be shared: each entry is bound to a member of
// one particular struct.
constexpr json::FieldDesc kLineCommandFields[] = {
    required_field<&shape_path::Line::x>("x", json::kDisplayNumber),
    required_field<&shape_path::Line::y>("y", json::kDisplayNumber),
};
// For example, {"type":"quad","cpx":1,"cpy":2,"x":3,"y":4} fills all four members, while the same
// object without "cpy" is an error.
constexpr json::FieldDesc kQuadCommandFields[] = {
    required_field<&shape_path::Quad::cpx>("cpx", json::kDisplayNumber),
    required_field<&shape_path::Quad::cpy>("cpy", json::kDisplayNumber),
    required_field<&shape_path::Quad::x>("x", json::kDisplayNumber),
    required_field<&shape_path::Quad::y>("y", json::kDisplayNumber),
};
// All six numbers are required, so a command that lacks "cp2y" is rejected instead of being read
// with a zero in that place.
constexpr json::FieldDesc kCubicCommandFields[] = {
    required_field<&shape_path::Cubic::cp1x>("cp1x", json::kDisplayNumber),
    required_field<&shape_path::Cubic::cp1y>("cp1y", json::kDisplayNumber),
    required_field<&shape_path::Cubic::cp2x>("cp2x", json::kDisplayNumber),
    required_field<&shape_path::Cubic::cp2y>("cp2y", json::kDisplayNumber),
    required_field<&shape_path::Cubic::x>("x", json::kDisplayNumber),
    required_field<&shape_path::Cubic::y>("y", json::kDisplayNumber),
};
// The same text appears again in this variant's row of the union table below, so renaming it means
// changing both places.
constexpr json::RecordDesc kMoveCommandDesc{"struct variant ShapePathCommand::Move", kMoveCommandFields};
constexpr json::RecordDesc kLineCommandDesc{"struct variant ShapePathCommand::Line", kLineCommandFields};
constexpr json::RecordDesc kQuadCommandDesc{"struct variant ShapePathCommand::Quad", kQuadCommandFields};
constexpr json::RecordDesc kCubicCommandDesc{"struct variant ShapePathCommand::Cubic", kCubicCommandFields};
constexpr json::VariantDesc kShapePathCommandVariants[] = {
    {"move", &kMoveCommandDesc, "struct variant ShapePathCommand::Move"},
    {"line", &kLineCommandDesc, "struct variant ShapePathCommand::Line"},
    {"quad", &kQuadCommandDesc, "struct variant ShapePathCommand::Quad"},
    {"cubic", &kCubicCommandDesc, "struct variant ShapePathCommand::Cubic"},
    {"close", nullptr, ""},
};
// The tag is a name on both roads.
constexpr json::UnionDesc kShapePathCommandUnion{"type", "internally tagged enum ShapePathCommand",
                                                 kShapePathCommandVariants, json::variant_ops<ShapePathCommand>(),
                                                 json::kNoVariant, json::IndexTags::Never};
// Reads one command by letting the "type" tag choose a row and then reading the remaining keys
// with that row's record. No fallback variant is given to the union, so an unknown tag is an error
// and not a skipped command.
constinit const json::Codec<ShapePathCommand> kShapePathCommandJson =
    json::union_codec<ShapePathCommand>(kShapePathCommandUnion);
// The "geometryPath" field and both list readers at the end of the file share this codec, so a
// path obeys the same rules wherever it comes from.
constinit const json::Codec<std::vector<ShapePathCommand>> kShapePathCommandListJson =
    json::list_of(kShapePathCommandJson);

// ---- shape paint
constexpr json::FieldDesc kShapeFillInFields[] = {
    optional_field<&ShapeFillIn::type>("type", kOptionalString),
    optional_field<&ShapeFillIn::color>("color", kOptionalString),
    optional_field<&ShapeFillIn::gradient_type>("gradientType", kOptionalString),
    optional_field<&ShapeFillIn::gradient_angle>("gradientAngle", kOptionalF64),
    defaulted_field<&ShapeFillIn::gradient_stops>("gradientStops", kDrawingValueListJson),
    optional_field<&ShapeFillIn::pattern_preset>("patternPreset", kOptionalString),
    optional_field<&ShapeFillIn::foreground_color>("foregroundColor", kOptionalString),
    optional_field<&ShapeFillIn::background_color>("backgroundColor", kOptionalString),
    optional_field<&ShapeFillIn::picture_rel_id>("pictureRelId", kOptionalString),
    optional_field<&ShapeFillIn::picture_src>("pictureSrc", kOptionalString),
    optional_field<&ShapeFillIn::picture_src_rect>("pictureSrcRect", kOptionalValue),
    optional_field<&ShapeFillIn::picture_fill_mode>("pictureFillMode", kOptionalString),
    optional_field<&ShapeFillIn::picture_tile>("pictureTile", kOptionalValue),
    optional_field<&ShapeFillIn::picture_stretch_rect>("pictureStretchRect", kOptionalValue),
    optional_field<&ShapeFillIn::picture_opacity>("pictureOpacity", kOptionalF64),
    optional_field<&ShapeFillIn::theme_ref_index>("themeRefIndex", kOptionalU64),
};
constexpr json::RecordDesc kShapeFillInDesc{"struct ShapeFillIn", kShapeFillInFields};
// One record serves every kind of fill. "type" is read as plain optional text and selects nothing
// here: gradient, pattern and picture keys are all read whatever it says, and the user of the
// result has to decide which of them apply.
constinit const json::Codec<ShapeFillIn> kShapeFillInJson = json::record_codec<ShapeFillIn>(kShapeFillInDesc);
// This codec yields an OwnedBox and not a std::optional; the codec named in a field table has to
// match the way the member is stored.
constinit const json::Codec<OwnedBox<ShapeFillIn>> kBoxedShapeFillInJson = json::boxed_optional_of(kShapeFillInJson);

// Unlike the raw value lists, each element here passes through the number codec, so a list such as
// [4, "a"] fails while it is being read and not later when the dash is used.
constinit const json::Codec<std::vector<double>> kCustomDashListJson = json::list_of(json::kF64);

// "dash" is text and "customDash" a list of numbers. They are read independently, so both can be
// present and the table gives neither priority. "headEnd" and "tailEnd" are kept as raw values.
constexpr json::FieldDesc kShapeStrokeInFields[] = {
    optional_field<&ShapeStrokeIn::color>("color", kOptionalString),
    optional_field<&ShapeStrokeIn::width>("width", kOptionalF64),
    optional_field<&ShapeStrokeIn::dash>("dash", kOptionalString),
    optional_field<&ShapeStrokeIn::compound>("compound", kOptionalString),
    optional_field<&ShapeStrokeIn::alignment>("alignment", kOptionalString),
    optional_field<&ShapeStrokeIn::cap>("cap", kOptionalString),
    optional_field<&ShapeStrokeIn::join>("join", kOptionalString),
    optional_field<&ShapeStrokeIn::miter_limit>("miterLimit", kOptionalF64),
    defaulted_field<&ShapeStrokeIn::custom_dash>("customDash", kCustomDashListJson),
    optional_field<&ShapeStrokeIn::head_end>("headEnd", kOptionalValue),
    optional_field<&ShapeStrokeIn::tail_end>("tailEnd", kOptionalValue),
};
constexpr json::RecordDesc kShapeStrokeInDesc{"struct ShapeStrokeIn", kShapeStrokeInFields};
constinit const json::Codec<ShapeStrokeIn> kShapeStrokeInJson = json::record_codec<ShapeStrokeIn>(kShapeStrokeInDesc);
constinit const json::Codec<OwnedBox<ShapeStrokeIn>> kBoxedShapeStrokeInJson = json::boxed_optional_of(kShapeStrokeInJson);

// All three members are optional, so absence stays distinguishable from zero or false:
// {"rotation":90} sets the rotation and leaves both flips unset.
constexpr json::FieldDesc kShapeTransformInFields[] = {
    optional_field<&ShapeTransformIn::rotation>("rotation", kOptionalF64),
    optional_field<&ShapeTransformIn::flip_h>("flipH", kOptionalBool),
    optional_field<&ShapeTransformIn::flip_v>("flipV", kOptionalBool),
};
constexpr json::RecordDesc kShapeTransformInDesc{"struct ShapeTransformIn", kShapeTransformInFields};
constinit const json::Codec<ShapeTransformIn> kShapeTransformInJson =
    json::record_codec<ShapeTransformIn>(kShapeTransformInDesc);
constinit const json::Codec<std::optional<ShapeTransformIn>> kOptionalShapeTransformInJson =
    json::optional_of(kShapeTransformInJson);
constexpr auto kBoxedShapeTransformInJson = json::boxed_optional_of(kShapeTransformInJson);

// Shapes reuse the position record of image runs, so a change to that record's keys in the layout
// input changes what a shape accepts as well.
constinit const json::Codec<OwnedBox<ImageRunPosition>> kBoxedShapePositionJson =
    json::boxed_optional_of(layout::kImageRunPositionJson);

// ---- shape blocks, whose children are shape blocks again
extern const json::Codec<std::vector<ShapeBlockIn>> kShapeBlockInListJson;

// Only "id" is required, and it may hold any kind of JSON value. The lists and the two sizes fall
// back to defaults when absent, while the optional members record that they were missing. "x" and
// "y" are optional although "width" and "height" are not, so a shape without coordinates can be
// told from one at 0, 0. "children" uses the list codec declared just above, which leads back to
// this same table.
constexpr json::FieldDesc kShapeBlockInFields[] = {
    defaulted_field<&ShapeBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&ShapeBlockIn::id>("id", json::kAnyValue),
    optional_field<&ShapeBlockIn::shape_type>("shapeType", kBoxedString),
    defaulted_field<&ShapeBlockIn::geometry_path>("geometryPath", kShapePathCommandListJson),
    optional_field<&ShapeBlockIn::fill>("fill", kBoxedShapeFillInJson),
    optional_field<&ShapeBlockIn::stroke>("stroke", kBoxedShapeStrokeInJson),
    optional_field<&ShapeBlockIn::transform>("transform", kBoxedShapeTransformInJson),
    defaulted_field<&ShapeBlockIn::width>("width", json::kF64),
    defaulted_field<&ShapeBlockIn::height>("height", json::kF64),
    optional_field<&ShapeBlockIn::x>("x", kBoxedF64),
    optional_field<&ShapeBlockIn::y>("y", kBoxedF64),
    defaulted_field<&ShapeBlockIn::inner_text>("innerText", kParagraphBlockInListJson),
    defaulted_field<&ShapeBlockIn::inner_measures>("innerMeasures", kParagraphExtentInListJson),
    defaulted_field<&ShapeBlockIn::children>("children", kShapeBlockInListJson),
    optional_field<&ShapeBlockIn::scene>("scene", kBoxedValue),
    defaulted_field<&ShapeBlockIn::effects>("effects", kDrawingValueListJson),
    optional_field<&ShapeBlockIn::effect_extent>("effectExtent", kBoxedValue),
    optional_field<&ShapeBlockIn::text_body_properties>("textBodyProperties", kBoxedValue),
    optional_field<&ShapeBlockIn::relative_height>("relativeHeight", kBoxedU64),
    optional_field<&ShapeBlockIn::decorative>("decorative", kOptionalBool),
    optional_field<&ShapeBlockIn::title>("title", kBoxedString),
    optional_field<&ShapeBlockIn::description>("description", kBoxedString),
    optional_field<&ShapeBlockIn::hidden>("hidden", kOptionalBool),
    optional_field<&ShapeBlockIn::doc_start>("docStart", kOptionalI64),
    optional_field<&ShapeBlockIn::doc_end>("docEnd", kOptionalI64),
    optional_field<&ShapeBlockIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ShapeBlockIn::pm_end>("pmEnd", kOptionalI64),
    optional_field<&ShapeBlockIn::position>("position", kBoxedShapePositionJson),
    optional_field<&ShapeBlockIn::behind_doc>("behindDoc", kOptionalBool),
    optional_field<&ShapeBlockIn::wrap_type>("wrapType", kBoxedString),
};
// The header declares this description extern, and that is what gives it external linkage. A
// constexpr object at namespace scope is otherwise private to its translation unit, so dropping
// the header declaration would break other users at link time.
constexpr json::RecordDesc kShapeBlockInDesc{"struct ShapeBlockIn", kShapeBlockInFields};
constinit const json::Codec<ShapeBlockIn> kShapeBlockInJson = json::record_codec<ShapeBlockIn>(kShapeBlockInDesc);
// Closes the cycle from field table to description to codec to list and back to the table. The
// table could name this object before its definition because a constant expression may use the
// address of such an object but not its value; that is why the extern declaration has to come
// first. At run time the recursion ends at shapes with no children.
constinit const json::Codec<std::vector<ShapeBlockIn>> kShapeBlockInListJson = json::list_of(kShapeBlockInJson);

// ---- image blocks
constexpr json::FieldDesc kCropInFields[] = {
    optional_field<&CropIn::top>("top", kOptionalF64),
    optional_field<&CropIn::right>("right", kOptionalF64),
    optional_field<&CropIn::bottom>("bottom", kOptionalF64),
    optional_field<&CropIn::left>("left", kOptionalF64),
};
constexpr json::RecordDesc kCropInDesc{"struct CropIn", kCropInFields};
// Each side is optional, so {"left":0.1} records one side and leaves the other three unset, which
// is different from setting them to zero.
constinit const json::Codec<CropIn> kCropInJson = json::record_codec<CropIn>(kCropInDesc);
constinit const json::Codec<std::optional<CropIn>> kOptionalCropInJson = json::optional_of(kCropInJson);
constexpr auto kBoxedCropInJson = json::boxed_optional_of(kCropInJson);

// The order is relied on: match_image_block_field returns positions in this table, such as "crop"
// 16 and "pmEnd" 20, so inserting or moving a row renumbers the keys after it. "transform" is text
// here, whereas a shape's "transform" is a record; an image has its rotation and flips as separate
// top-level keys. Only "id" is required, and a missing "src" falls back to a default instead of
// failing.
constexpr json::FieldDesc kImageBlockInFields[] = {
    defaulted_field<&ImageBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&ImageBlockIn::id>("id", json::kAnyValue),
    defaulted_field<&ImageBlockIn::src>("src", json::kString),
    defaulted_field<&ImageBlockIn::width>("width", json::kF64),
    defaulted_field<&ImageBlockIn::height>("height", json::kF64),
    optional_field<&ImageBlockIn::alt>("alt", kBoxedString),
    optional_field<&ImageBlockIn::shape_type>("shapeType", kBoxedString),
    optional_field<&ImageBlockIn::transform>("transform", kBoxedString),
    optional_field<&ImageBlockIn::opacity>("opacity", kBoxedF64),
    optional_field<&ImageBlockIn::rotation_deg>("rotationDeg", kBoxedF64),
    optional_field<&ImageBlockIn::flip_h>("flipH", kOptionalBool),
    optional_field<&ImageBlockIn::flip_v>("flipV", kOptionalBool),
    optional_field<&ImageBlockIn::rotation_bounds>("rotationBounds", kBoxedRotationBoundsInJson),
    optional_field<&ImageBlockIn::hlink_href>("hlinkHref", kBoxedString),
    optional_field<&ImageBlockIn::hlink_title>("hlinkTitle", kBoxedString),
    optional_field<&ImageBlockIn::decorative>("decorative", kOptionalBool),
    optional_field<&ImageBlockIn::crop>("crop", kBoxedCropInJson),
    defaulted_field<&ImageBlockIn::effects>("effects", kDrawingValueListJson),
    optional_field<&ImageBlockIn::outline>("outline", kBoxedValue),
    optional_field<&ImageBlockIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ImageBlockIn::pm_end>("pmEnd", kOptionalI64),
};
// Only the description is provided, without a codec beside it. That is the form a union's variant
// row takes, as the path command rows above show.
constexpr json::RecordDesc kImageBlockInDesc{"struct ImageBlockIn", kImageBlockInFields};

// ---- text boxes
constexpr json::FieldDesc kTextBoxMarginsInFields[] = {
    defaulted_field<&TextBoxMarginsIn::top>("top", json::kF64),
    defaulted_field<&TextBoxMarginsIn::bottom>("bottom", json::kF64),
    defaulted_field<&TextBoxMarginsIn::left>("left", json::kF64),
    defaulted_field<&TextBoxMarginsIn::right>("right", json::kF64),
};
constexpr json::RecordDesc kTextBoxMarginsInDesc{"struct TextBoxMarginsIn", kTextBoxMarginsInFields};
// Margins are plain numbers with defaults, unlike the optional sides of a crop. Once the record
// has been read, a side that was left out can no longer be told from one given explicitly with the
// default value.
constinit const json::Codec<TextBoxMarginsIn> kTextBoxMarginsInJson =
    json::record_codec<TextBoxMarginsIn>(kTextBoxMarginsInDesc);
constinit const json::Codec<std::optional<TextBoxMarginsIn>> kOptionalTextBoxMarginsInJson =
    json::optional_of(kTextBoxMarginsInJson);
constexpr auto kBoxedTextBoxMarginsInJson = json::boxed_optional_of(kTextBoxMarginsInJson);

// "content" is a list of paragraph blocks read with the same codec as a shape's "innerText".
// "position" uses the anchor position codec, not the image run position used for shapes, so the
// two should not be assumed to accept the same keys. As with the other blocks, only "id" is
// required.
constexpr json::FieldDesc kTextBoxBlockInFields[] = {
    defaulted_field<&TextBoxBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&TextBoxBlockIn::id>("id", json::kAnyValue),
    optional_field<&TextBoxBlockIn::fill_color>("fillColor", kBoxedString),
    optional_field<&TextBoxBlockIn::outline_width>("outlineWidth", kBoxedF64),
    optional_field<&TextBoxBlockIn::outline_color>("outlineColor", kBoxedString),
    optional_field<&TextBoxBlockIn::outline_style>("outlineStyle", kBoxedString),
    optional_field<&TextBoxBlockIn::margins>("margins", kBoxedTextBoxMarginsInJson),
    defaulted_field<&TextBoxBlockIn::content>("content", kParagraphBlockInListJson),
    optional_field<&TextBoxBlockIn::display_mode>("displayMode", kBoxedString),
    optional_field<&TextBoxBlockIn::css_float>("cssFloat", kBoxedString),
    optional_field<&TextBoxBlockIn::wrap_type>("wrapType", kBoxedString),
    optional_field<&TextBoxBlockIn::position>("position", kBoxedAnchorPosInJson),
    optional_field<&TextBoxBlockIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&TextBoxBlockIn::pm_end>("pmEnd", kOptionalI64),
};
constexpr json::RecordDesc kTextBoxBlockInDesc{"struct TextBoxBlockIn", kTextBoxBlockInFields};

// Reads from a value tree, including nested children. An error anywhere below fails the whole
// call, so no partly read shape is returned.
json::Result<ShapeBlockIn> read_shape_block_in(const json::Value& value) {
  return json::read_value(value, kShapeBlockInJson);
}
// For a path still held as a JSON value; the next function does the same for one already buffered.
// An empty list is a valid path with no commands.
json::Result<std::vector<ShapePathCommand>> read_shape_path_command_list_from_value(const json::Value& value) {
  return json::read_value(value, kShapePathCommandListJson);
}
// Shares its codec with the function above, so required coordinates and accepted tags are the same
// for both sources.
json::Result<std::vector<ShapePathCommand>> read_shape_path_command_list_from_entries(const json::Content& content) {
  return json::read_content(content, kShapePathCommandListJson);
}

// Wraps the name as string content so that it goes through the tag lookup of the union itself. The
// variant table thus remains the only list of names; "quad" gives 2.
json::Result<std::size_t> shape_path_command_type_from_str(std::string_view name) {
  return json::union_variant_of(json::Content(json::String(name)), kShapePathCommandUnion, false);
}

// Derives the number from the field table, so there is no separate key list to maintain. The table
// has 21 entries, which is why an unknown key gives 21.
std::size_t match_image_block_field(std::string_view key) { return layout::field_index(kImageBlockInFields, key); }
// The layout:: qualifier is essential: without it the call would find this function again and
// recurse without end.
std::size_t match_image_run_position_field(std::string_view key) {
  return layout::match_image_run_position_field(key);
}

}  // namespace qo::build_input
