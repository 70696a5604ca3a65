/*
 * Describes how a filled rectangle and a stroked line map to JSON, as constant tables pairing a
 * struct member with its key and value codec. The optional members of the line need wrapped
 * codecs, which are built first and then named by its table. Both tables end by flattening the
 * metadata into the same object, and the two records at the bottom are what the union of primitive
 * kinds picks up.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_records.h"
#include "layout/display_list/shared_keys.h"

namespace qo::display {

namespace {

// A rectangle owns neither `opacity` nor `decorative`, so the plain metadata codec serves here,
// unlike in the line's table below.
constexpr json::FieldDesc kRectFields[] = {
    required_field<&RectPrimitive::x>("x", json::kDisplayNumber),
    required_field<&RectPrimitive::y>("y", json::kDisplayNumber),
    required_field<&RectPrimitive::w>("w", json::kDisplayNumber),
    required_field<&RectPrimitive::h>("h", json::kDisplayNumber),
    required_field<&RectPrimitive::fill>("fill", json::kString),
    json::flatten<&RectPrimitive::metadata>(kMetadataJson),
};

// `constinit` makes the compiler refuse these codecs unless they are built at compile time, so no
// table can meet one that is not yet initialised.
constinit const auto kNumberList = json::list_of(json::kDisplayNumber);
constinit const auto kOptionalDash = json::optional_of(kNumberList);
constinit const auto kOptionalRole = json::optional_of(kLineRoleJson);
constinit const auto kRectLineOptionalStyle = json::optional_of(kBorderLineStyleJson);
constinit const auto kOptionalOwner = json::optional_of(kBorderOwnerJson);

// The line claims `opacity`, hence the metadata codec that leaves that key to its owner. With no
// opacity of its own and 0.5 in the metadata, a line is written with one `opacity` of 0.5; reading
// puts that 0.5 in the line's own member, so the result does not compare equal to the source.
constexpr json::FieldDesc kLineFields[] = {
    required_field<&LinePrimitive::x1>("x1", json::kDisplayNumber),
    required_field<&LinePrimitive::y1>("y1", json::kDisplayNumber),
    required_field<&LinePrimitive::x2>("x2", json::kDisplayNumber),
    required_field<&LinePrimitive::y2>("y2", json::kDisplayNumber),
    required_field<&LinePrimitive::stroke_width>("strokeWidth", json::kDisplayNumber),
    required_field<&LinePrimitive::color>("color", json::kString),
    optional_field<&LinePrimitive::dash>("dash", kOptionalDash),
    optional_field<&LinePrimitive::role>("role", kOptionalRole),
    optional_field<&LinePrimitive::border_style>("borderStyle", kRectLineOptionalStyle),
    optional_field<&LinePrimitive::secondary_color>("secondaryColor", kOptionalString),
    shared_opacity_field<LinePrimitive>(),
    optional_field<&LinePrimitive::border_owner>("borderOwner", kOptionalOwner),
    json::flatten<&LinePrimitive::metadata>(kMetadataOwnOpacityJson),
};

}  // namespace

// The `extern` declarations in primitive_records.h give these records external linkage; a
// `constexpr` at namespace scope would otherwise stay private to this file.
constexpr json::RecordDesc kRectRecord{"struct RectPrimitive", kRectFields, false, true};
constexpr json::RecordDesc kLineRecord{"struct LinePrimitive", kLineFields, false, true};

}  // namespace qo::display
