/*
 * Maps a shape's text body and its body properties to JSON through two record tables, carrying the
 * body's blocks as plain JSON values. Scalars and margins become typed members while reading, but
 * the entries of content stay as value trees. A malformed block is therefore not reported here; it
 * comes to light when later code interprets the tree.
 */
#include "model/json/shape_text_body_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/member_json.h"
#include "model/json/relative_rect_json.h"

namespace qo::model {
namespace {

// One wrapper for each value type serves the rows of both tables. The wrappers are named constants
// with static storage, so the tables can refer to them for the whole run of the program.
constinit const json::Codec<std::optional<std::string>> kShapeTextBodyOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kShapeTextBodyOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kShapeTextBodyOptionalNumber = json::optional_of(json::kF64);
// Used for the body's optional margins; the properties record takes the plain rectangle codec
// instead.
constinit const json::Codec<std::optional<RelativeRect>> kShapeTextBodyOptionalRect = json::optional_of(kRelativeRectJson);
// The blocks are not checked here; the package writer reads them as block content on save.
constinit const json::Codec<std::vector<json::Value>> kUntypedBlocks = json::list_of(json::kAnyValue);

// Content must be present and must be an array, but its elements may be of any kind: [1, null]
// passes this table, while a bare string does not. The other six members are optional, margins
// included.
constexpr json::FieldDesc kShapeTextBodyFields[] = {
    optional_field<&ShapeTextBody::vertical>("vertical", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBody::rotation>("rotation", kShapeTextBodyOptionalNumber),
    optional_field<&ShapeTextBody::anchor>("anchor", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBody::anchor_center>("anchorCenter", kShapeTextBodyOptionalFlag),
    optional_field<&ShapeTextBody::auto_fit>("autoFit", kShapeTextBodyOptionalText),
    optional_field<&ShapeTextBody::margins>("margins", kShapeTextBodyOptionalRect),
    json::field<&ShapeTextBody::content>("content", kUntypedBlocks),
};
constexpr json::RecordDesc kShapeTextBodyDesc{"struct ShapeTextBody", kShapeTextBodyFields};

// Margins is the one required member, the reverse of the body table, where margins may be missing.
// Vertical also differs: text here, a flag there. Texts such as wrap and anchor are taken as they
// come, with no check against a set of known words.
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

// The typed template argument has to name the struct whose member pointers fill the descriptor's
// table, since the descriptor itself does not carry that type.
constinit const json::Codec<ShapeTextBody> kShapeTextBodyJson = json::record_codec<ShapeTextBody>(kShapeTextBodyDesc);
constinit const json::Codec<ShapeTextBodyProperties> kShapeTextBodyPropertiesJson =
    json::record_codec<ShapeTextBodyProperties>(kShapeTextBodyPropertiesDesc);

}  // namespace qo::model
