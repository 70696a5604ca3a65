/*
 * Maps a shape's text body and its body properties to JSON through two record tables. Most members
 * are optional scalars, while the body's content goes through a hand-built codec whose functions
 * forward to kBlockListJson. Reading and conversion to a value pass straight through, but writing
 * text goes by way of a value tree. The record codec sees an ordinary field codec and needs no
 * knowledge of that detour.
 */
#include "model/json/pictures_shapes/shape_text_body_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "model/json/content/block_content_json.h"
#include "model/json/support/member_json.h"
#include "model/json/pictures_shapes/relative_rect_json.h"

namespace qo::model {
namespace {

constinit const json::Codec<std::optional<std::string>> kShapeTextBodyOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kShapeTextBodyOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kShapeTextBodyOptionalNumber = json::optional_of(json::kF64);
// Serves the text body, whose margins may be absent; the properties table uses kRelativeRectJson
// unwrapped because margins are required there.
constinit const json::Codec<std::optional<RelativeRect>> kShapeTextBodyOptionalRect = json::optional_of(kRelativeRectJson);
// The blocks read as block content; they are written as their value trees, members in key order,
// which is the form the box's blocks have always had in the model's JSON text.
json::Status read_text_body_blocks(const json::TypeCodec&, json::Input& in, void* dst) {
  // The block list codec appears twice: once to find its function pointer and once as the codec
  // argument that function expects. The unnamed parameter is the wrapper codec, so passing that on
  // would hand over the wrong object. The status returns to the caller unchanged.
  return kBlockListJson.read(kBlockListJson, in, dst);
}
// Builds the whole tree before emitting it, so memory use grows with the blocks. Calling the block
// list's own text writer would skip the tree and with it the key order: members held as type,
// content come out as content, type.
void write_text_body_blocks(const json::TypeCodec&, json::Emitter& out, const void* src) {
  out.value(kBlockListJson.to_value(kBlockListJson, src));
}
// Produces the same tree that the text writer emits, so the two output forms agree.
json::Value text_body_blocks_to_value(const json::TypeCodec&, const void* src) {
  return kBlockListJson.to_value(kBlockListJson, src);
}
// The slots are filled by position: expected-type text, read, write, then conversion to a value.
// The functions take void pointers, so the compiler cannot check what they are given; the template
// argument states that dst and src point to a vector of BlockContent.
constexpr json::Codec<std::vector<BlockContent>> kTextBodyBlocks{
    json::TypeCodec{"a sequence", &read_text_body_blocks, &write_text_body_blocks, &text_body_blocks_to_value}};

// Content is the one required row, so an object holding just "content" satisfies this table.
constexpr json::FieldDesc kShapeTextBodyFields[] = {
    optional_field<&ShapeTextBody::vertical>("vertical", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBody::rotation>("rotation", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBody::anchor>("anchor", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBody::anchor_center>("anchorCenter", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBody::auto_fit>("autoFit", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBody::margins>("margins", kShapeTextBodyOptionalRect),
    json::field<&ShapeTextBody::content>("content", kTextBodyBlocks),
};
constexpr json::RecordDesc kShapeTextBodyDesc{"struct ShapeTextBody", kShapeTextBodyFields};

// Vertical is text here but a flag in the body table above, so the rows cannot be shared between
// the two. Columns is read as a double, and this table does not check that it is whole or
// positive.
constexpr json::FieldDesc kShapeTextBodyPropertiesFields[] = {
    optional_field<&ShapeTextBodyProperties::vertical>("vertical", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBodyProperties::rotation>("rotation", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBodyProperties::upright>("upright", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBodyProperties::anchor>("anchor", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBodyProperties::anchor_center>("anchorCenter", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBodyProperties::columns>("columns", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBodyProperties::column_spacing>("columnSpacing", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBodyProperties::wrap>("wrap", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBodyProperties::horizontal_overflow>("horizontalOverflow", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBodyProperties::vertical_overflow>("verticalOverflow", kShapeTextBodyOptionalText),
    json::field<&ShapeTextBodyProperties::margins>("margins", kRelativeRectJson),
    optional_field<&ShapeTextBodyProperties::auto_fit>("autoFit", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBodyProperties::font_scale>("fontScale", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBodyProperties::line_spacing_reduction>("lineSpacingReduction", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBodyProperties::from_word_art>("fromWordArt", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBodyProperties::preset_text_warp>("presetTextWarp", kShapeTextBodyOptionalText),
};
constexpr json::RecordDesc kShapeTextBodyPropertiesDesc{"struct ShapeTextBodyProperties",
                                                        kShapeTextBodyPropertiesFields};

}  // namespace

constinit const json::Codec<ShapeTextBody> kShapeTextBodyJson = json::record_codec<ShapeTextBody>(kShapeTextBodyDesc);
constinit const json::Codec<ShapeTextBodyProperties> kShapeTextBodyPropertiesJson =
    json::record_codec<ShapeTextBodyProperties>(kShapeTextBodyPropertiesDesc);

}  // namespace qo::model
