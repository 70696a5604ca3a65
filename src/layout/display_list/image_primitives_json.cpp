/*
 * Describes the picture and the text mark as field tables, and ends in two record descriptions
 * that the primitive union picks by kind. Neither table holds the kind key, since the union reads
 * that before the body. The metadata has no key of its own: its members are flattened into the
 * same object. A key that both the primitive and its metadata could hold must therefore have a
 * single owner.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_records.h"
#include "layout/display_list/shared_keys.h"

namespace qo::display {

namespace {

constexpr json::FieldDesc kCropFields[] = {
    required_field<&Crop::top>("top", json::kDisplayNumber),
    required_field<&Crop::right>("right", json::kDisplayNumber),
    required_field<&Crop::bottom>("bottom", json::kDisplayNumber),
    required_field<&Crop::left>("left", json::kDisplayNumber),
};
constexpr json::RecordDesc kCropRecord{"struct Crop", kCropFields};
constinit const auto kCrop = json::record_codec<Crop>(kCropRecord);
// The box keeps an uncropped picture down to a pointer instead of four numbers.
constexpr auto kBoxedCrop = json::boxed_optional_of(kCrop);

// Opacity and the decorative flag exist both here and in the metadata under one key each. The two
// shared fields handle them, and the flattened codec is the one that leaves both out, so neither
// key is claimed or written twice.
constexpr json::FieldDesc kImageFields[] = {
    required_field<&ImagePrimitive::rel_id>("relId", json::kString),
    required_field<&ImagePrimitive::x>("x", json::kDisplayNumber),
    required_field<&ImagePrimitive::y>("y", json::kDisplayNumber),
    required_field<&ImagePrimitive::w>("w", json::kDisplayNumber),
    required_field<&ImagePrimitive::h>("h", json::kDisplayNumber),
    optional_field<&ImagePrimitive::rotation_deg>("rotationDeg", kBoxedNumber),
    shared_opacity_field<ImagePrimitive>(),
    optional_field<&ImagePrimitive::filter>("filter", kBoxedString),
    shared_decorative_field<ImagePrimitive>(),
    optional_field<&ImagePrimitive::crop>("crop", kBoxedCrop),
    optional_field<&ImagePrimitive::alt_text>("altText", kBoxedString),
    json::flatten<&ImagePrimitive::metadata>(kMetadataOwnBothJson),
};

// Names stand in enumerator order, because a name is matched to its value by position:
// CommentRange is 3 and so takes "comment-range".
constexpr std::string_view kDecorationNames[] = {"underline", "strike", "highlight", "comment-range", "spell"};
constexpr json::EnumDesc kDecorationEnum{kDecorationNames};
constinit const auto kDecorationKind = json::enum_codec<DecorationKind>(kDecorationEnum);

// A decoration has no opacity or decorative member, so it flattens the full metadata table.
constexpr json::FieldDesc kDecorationFields[] = {
    required_field<&DecorationPrimitive::deco>("deco", kDecorationKind),
    required_field<&DecorationPrimitive::x>("x", json::kDisplayNumber),
    required_field<&DecorationPrimitive::y>("y", json::kDisplayNumber),
    required_field<&DecorationPrimitive::w>("w", json::kDisplayNumber),
    required_field<&DecorationPrimitive::h>("h", json::kDisplayNumber),
    required_field<&DecorationPrimitive::color>("color", json::kString),
    flag_field<&DecorationPrimitive::dashed>("dashed"),
    flag_field<&DecorationPrimitive::dotted>("dotted"),
    json::flatten<&DecorationPrimitive::metadata>(kMetadataJson),
};

}  // namespace

// Outside the unnamed namespace because the union's table in another source file takes the address
// of both records.
constexpr json::RecordDesc kImageRecord{"struct ImagePrimitive", kImageFields, false, true};
constexpr json::RecordDesc kDecorationRecord{"struct DecorationPrimitive", kDecorationFields, false, true};

}  // namespace qo::display
