/*
 * Maps image blocks and their anchors to JSON through two field tables, from which the record
 * codecs and the key-matching functions are both derived. The anchor codec is built first because
 * the block table nests it as a boxed optional member. Row order matters in both tables: it fixes
 * the places of the positional form and the indices that key matching returns.
 */
#include "layout/input/image_block_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/block_id_json.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

constexpr bool kImageFree = true;  // may be missing at the end of the array form
// The list codec is a named constant because the two wrappers below refer to it and need it to
// outlive them. One serves a std::optional member, the other an OwnedBox member, as a field's
// codec must match its member's type exactly.
constexpr auto kImageValueList = json::list_of(json::kAnyValue);
constexpr auto kImageOptionalValues = json::optional_of(kImageValueList);
constexpr auto kBoxedImageValues = json::boxed_optional_of(kImageValueList);
constexpr auto kImageOptionalPosition = json::optional_of(kImageRunPositionJson);

// The first four rows must be filled in the array form, with null if need be, and the seven after
// them may be left off. An array of four values ending at behindDoc is therefore long enough,
// while one of three is not.
constexpr json::FieldDesc kImageAnchorFields[] = {
    optional_field<&ImageAnchor::is_anchored>("isAnchored", kOptionalBool),
    optional_field<&ImageAnchor::offset_h>("offsetH", kOptionalF64),
    optional_field<&ImageAnchor::offset_v>("offsetV", kOptionalF64),
    optional_field<&ImageAnchor::behind_doc>("behindDoc", kOptionalBool),
    optional_field<&ImageAnchor::position>("position", kImageOptionalPosition, kImageFree),
    optional_field<&ImageAnchor::relative_height>("relativeHeight", kOptionalU64, kImageFree),
    optional_field<&ImageAnchor::allow_overlap>("allowOverlap", kOptionalBool, kImageFree),
    optional_field<&ImageAnchor::layout_in_cell>("layoutInCell", kOptionalBool, kImageFree),
    optional_field<&ImageAnchor::wrap_type>("wrapType", kOptionalString, kImageFree),
    optional_field<&ImageAnchor::wrap_text>("wrapText", kOptionalString, kImageFree),
    optional_field<&ImageAnchor::wrap_polygon>("wrapPolygon", kImageOptionalValues, kImageFree),
};
constexpr json::RecordDesc kImageAnchorRecord{"struct ImageAnchor", kImageAnchorFields};

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern, and ahead of the
// block table because kBoxedAnchor refers to it.
constinit const json::Codec<ImageAnchor> kImageAnchorJson = json::record_codec<ImageAnchor>(kImageAnchorRecord);

namespace {

constexpr auto kBoxedImageSdtGroups = json::boxed_optional_of(kSdtGroupListJson);
constexpr auto kBoxedAnchor = json::boxed_optional_of(kImageAnchorJson);
constexpr auto kBoxedImageOutline = json::boxed_optional_of(kCellBorderSpecJson);

using ImageBlockRecord = ImageBlock;
// Only id, src, width and height are required; the other rows read null or a missing key as none
// and are omitted on writing when absent. In the array form the free rows in the middle gain
// nothing, because pmEnd, the last row, must be filled: the array has to reach index 21.
constexpr json::FieldDesc kImageBlockFields[] = {
    optional_field<&ImageBlockRecord::sdt_groups>("sdtGroups", kBoxedImageSdtGroups),
    json::field<&ImageBlockRecord::id>("id", kBlockIdJson),
    json::field<&ImageBlockRecord::src>("src", json::kString),
    json::field<&ImageBlockRecord::width>("width", json::kF64),
    json::field<&ImageBlockRecord::height>("height", json::kF64),
    optional_field<&ImageBlockRecord::alt>("alt", kBoxedString),
    optional_field<&ImageBlockRecord::shape_type>("shapeType", kBoxedString, kImageFree),
    optional_field<&ImageBlockRecord::transform>("transform", kBoxedString),
    optional_field<&ImageBlockRecord::opacity>("opacity", kBoxedF64, kImageFree),
    optional_field<&ImageBlockRecord::rotation_deg>("rotationDeg", kBoxedF64, kImageFree),
    optional_field<&ImageBlockRecord::flip_h>("flipH", kOptionalBool, kImageFree),
    optional_field<&ImageBlockRecord::flip_v>("flipV", kOptionalBool, kImageFree),
    optional_field<&ImageBlockRecord::rotation_bounds>("rotationBounds", kBoxedValue, kImageFree),
    optional_field<&ImageBlockRecord::anchor>("anchor", kBoxedAnchor),
    optional_field<&ImageBlockRecord::hlink_href>("hlinkHref", kBoxedString),
    optional_field<&ImageBlockRecord::hlink_title>("hlinkTitle", kBoxedString, kImageFree),
    optional_field<&ImageBlockRecord::decorative>("decorative", kOptionalBool, kImageFree),
    optional_field<&ImageBlockRecord::crop>("crop", kBoxedValue, kImageFree),
    optional_field<&ImageBlockRecord::effects>("effects", kBoxedImageValues, kImageFree),
    optional_field<&ImageBlockRecord::outline>("outline", kBoxedImageOutline, kImageFree),
    optional_field<&ImageBlockRecord::pm_start>("pmStart", kOptionalF64),
    optional_field<&ImageBlockRecord::pm_end>("pmEnd", kOptionalF64),
};

}  // namespace

// A constexpr variable would normally be local to this source file. The extern declaration in the
// included header gives it external linkage, which the block union needs to take its address.
constexpr json::RecordDesc kImageBlockRecord{"struct ImageBlock", kImageBlockFields};
constinit const json::Codec<ImageBlock> kImageBlockJson = json::record_codec<ImageBlock>(kImageBlockRecord);

// The result is the row's position in the table, so inserting or moving a row changes the numbers
// callers see: behindDoc gives 3, and an unknown key gives 11, the row count.
std::size_t match_image_anchor_field(std::string_view key) { return field_index(kImageAnchorFields, key); }
std::size_t match_image_block_field(std::string_view key) { return field_index(kImageBlockFields, key); }

}  // namespace qo::layout
