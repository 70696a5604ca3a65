/*
 * Defines the JSON form of a drawing's anchor position, text wrapping and rotated bounds, using
 * field tables and record codecs. Smaller records are built first and nested by reference: an axis
 * and an optional point go into the position, and a list of wrap points goes into the wrapping.
 * Nearly all members are optional; the exceptions are an axis's reference, the two axes of a
 * position and the type of a wrapping.
 */
#include "model/json/drawing/image_placement_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"

namespace qo::drawingml {
namespace {

// An optional member: a missing key or null reads as absent, and absent is never written.
template <auto Member>
constexpr json::FieldDesc image_placement_optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  // Without a leave-off argument, the field keeps its place in the array form and an absent value
  // there has to be given as null.
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent);
}

// These three codecs treat null as an empty optional, and the tables below share them for their
// text, flag and number members.
constinit const json::Codec<std::optional<std::string>> kImagePlacementOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kImagePlacementOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kOptionalNumber = json::optional_of(json::kF64);

// Alignment and the two offsets are independent: nothing here requires one of them or rejects
// several together. As an array, an axis takes four elements, for example ["page",null,100,null]
// for a posOffset of 100.
constexpr json::FieldDesc kPositionAxisFields[] = {
    json::field<&PositionAxis::relative_to>("relativeTo", json::kString),
    image_placement_optional_field<&PositionAxis::alignment>("alignment", kImagePlacementOptionalText),
    image_placement_optional_field<&PositionAxis::pos_offset>("posOffset", kOptionalNumber),
    image_placement_optional_field<&PositionAxis::offset>("offset", kOptionalNumber),
};
constexpr json::RecordDesc kPositionAxisDesc{"struct PositionAxis", kPositionAxisFields};

// Either coordinate may be missing on its own, so {"x":5} is accepted and y stays absent rather
// than becoming 0.
constexpr json::FieldDesc kOptionalPointFields[] = {
    image_placement_optional_field<&OptionalPoint::x>("x", kOptionalNumber),
    image_placement_optional_field<&OptionalPoint::y>("y", kOptionalNumber),
};
constexpr json::RecordDesc kOptionalPointDesc{"struct OptionalPoint", kOptionalPointFields};
constinit const json::Codec<OptionalPoint> kOptionalPointJson =
    json::record_codec<OptionalPoint>(kOptionalPointDesc);
// Two levels of absence: a null or missing point gives no OptionalPoint, while {} gives one whose
// coordinates are both absent.
constinit const json::Codec<std::optional<OptionalPoint>> kOptionalPoint = json::optional_of(kOptionalPointJson);

}  // namespace

// Stands outside the unnamed namespace because the header exports it, and ahead of the position
// table that uses it for both axes.
constinit const json::Codec<PositionAxis> kPositionAxisJson = json::record_codec<PositionAxis>(kPositionAxisDesc);

namespace {

// The two required axes come last, after six optional members. An object needs just "horizontal"
// and "vertical", but an array needs eight elements, with nulls for whatever is absent before the
// axes.
constexpr json::FieldDesc kImagePositionFields[] = {
    image_placement_optional_field<&ImagePosition::use_simple_pos>("useSimplePos", kImagePlacementOptionalFlag),
    image_placement_optional_field<&ImagePosition::simple_pos>("simplePos", kOptionalPoint),
    image_placement_optional_field<&ImagePosition::relative_height>("relativeHeight", kOptionalNumber),
    image_placement_optional_field<&ImagePosition::behind_doc>("behindDoc", kImagePlacementOptionalFlag),
    image_placement_optional_field<&ImagePosition::hidden>("hidden", kImagePlacementOptionalFlag),
    image_placement_optional_field<&ImagePosition::locked>("locked", kImagePlacementOptionalFlag),
    json::field<&ImagePosition::horizontal>("horizontal", kPositionAxisJson),
    json::field<&ImagePosition::vertical>("vertical", kPositionAxisJson),
};
constexpr json::RecordDesc kImagePositionDesc{"struct ImagePosition", kImagePositionFields};

// The same shape as OptionalPoint, but a separate table, since the entries are bound to the
// members of ImageWrapPoint.
constexpr json::FieldDesc kImageWrapPointFields[] = {
    image_placement_optional_field<&ImageWrapPoint::x>("x", kOptionalNumber),
    image_placement_optional_field<&ImageWrapPoint::y>("y", kOptionalNumber),
};
constexpr json::RecordDesc kImageWrapPointDesc{"struct ImageWrapPoint", kImageWrapPointFields};
constinit const json::Codec<ImageWrapPoint> kImageWrapPointJson =
    json::record_codec<ImageWrapPoint>(kImageWrapPointDesc);
// Point order is kept as read. No minimum number of points is checked here, so code that needs a
// closed outline has to check for itself.
constinit const json::Codec<std::vector<ImageWrapPoint>> kPolygon = json::list_of(kImageWrapPointJson);
// Keeps a missing polygon distinct from an empty one: null gives no list, [] gives a list without
// points.
constinit const json::Codec<std::optional<std::vector<ImageWrapPoint>>> kOptionalPolygon =
    json::optional_of(kPolygon);

// "type" is taken as free text and is not compared with the other members, so a polygon or
// distances are accepted beside whatever type is given. {"type":"square"} is the shortest object;
// the array form has seven places.
constexpr json::FieldDesc kImageWrapFields[] = {
    json::field<&ImageWrap::type>("type", json::kString),
    image_placement_optional_field<&ImageWrap::wrap_text>("wrapText", kImagePlacementOptionalText),
    image_placement_optional_field<&ImageWrap::dist_t>("distT", kOptionalNumber),
    image_placement_optional_field<&ImageWrap::dist_b>("distB", kOptionalNumber),
    image_placement_optional_field<&ImageWrap::dist_l>("distL", kOptionalNumber),
    image_placement_optional_field<&ImageWrap::dist_r>("distR", kOptionalNumber),
    image_placement_optional_field<&ImageWrap::polygon>("polygon", kOptionalPolygon),
};
constexpr json::RecordDesc kImageWrapDesc{"struct ImageWrap", kImageWrapFields};

// Nothing is required, so {} reads as bounds with four absent values, whereas an array still needs
// four elements, null where a value is absent.
constexpr json::FieldDesc kImageRotationBoundsFields[] = {
    image_placement_optional_field<&ImageRotationBounds::width>("width", kOptionalNumber),
    image_placement_optional_field<&ImageRotationBounds::height>("height", kOptionalNumber),
    image_placement_optional_field<&ImageRotationBounds::offset_x>("offsetX", kOptionalNumber),
    image_placement_optional_field<&ImageRotationBounds::offset_y>("offsetY", kOptionalNumber),
};
constexpr json::RecordDesc kImageRotationBoundsDesc{"struct ImageRotationBounds", kImageRotationBoundsFields};

}  // namespace

// The exported codecs are defined after their tables, since each is built from a record
// description that must already exist.
constinit const json::Codec<ImagePosition> kImagePositionJson = json::record_codec<ImagePosition>(kImagePositionDesc);
constinit const json::Codec<ImageWrap> kImageWrapJson = json::record_codec<ImageWrap>(kImageWrapDesc);
constinit const json::Codec<ImageRotationBounds> kImageRotationBoundsJson =
    json::record_codec<ImageRotationBounds>(kImageRotationBoundsDesc);

}  // namespace qo::drawingml
