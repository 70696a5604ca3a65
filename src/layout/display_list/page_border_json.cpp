/*
 * Describes a page border as a rectangle with an optional paint order and up to four sides, and
 * exports one codec that the page table uses for its list of borders. The side and the order are
 * built first, since the border's table refers to their optional forms.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// A side that is present must be complete: width, colour and style. The style is read as a plain
// string, so an unfamiliar name is not refused here.
constexpr json::FieldDesc kSideFields[] = {
    required_field<&PageBorderSide::width>("width", json::kDisplayNumber),
    required_field<&PageBorderSide::color>("color", json::kString),
    required_field<&PageBorderSide::style>("style", json::kString),
};
constexpr json::RecordDesc kSideRecord{"struct PageBorderSide", kSideFields};
constinit const auto kSide = json::record_codec<PageBorderSide>(kSideRecord);
constinit const auto kOptionalSide = json::optional_of(kSide);

// In enumerator order: Front is 0, Back is 1.
constexpr std::string_view kZOrderNames[] = {"front", "back"};
constexpr json::EnumDesc kZOrderEnum{kZOrderNames};
constinit const auto kZOrder = json::enum_codec<PageBorderZOrder>(kZOrderEnum);
constinit const auto kOptionalZOrder = json::optional_of(kZOrder);

// Only the rectangle is required. Each side stands alone, so a border with just a top line is
// valid.
constexpr json::FieldDesc kBorderFields[] = {
    required_field<&PageBorderPrimitive::x>("x", json::kDisplayNumber),
    required_field<&PageBorderPrimitive::y>("y", json::kDisplayNumber),
    required_field<&PageBorderPrimitive::w>("w", json::kDisplayNumber),
    required_field<&PageBorderPrimitive::h>("h", json::kDisplayNumber),
    optional_field<&PageBorderPrimitive::z_order>("zOrder", kOptionalZOrder),
    optional_field<&PageBorderPrimitive::top>("top", kOptionalSide),
    optional_field<&PageBorderPrimitive::right>("right", kOptionalSide),
    optional_field<&PageBorderPrimitive::bottom>("bottom", kOptionalSide),
    optional_field<&PageBorderPrimitive::left>("left", kOptionalSide),
};
constexpr json::RecordDesc kBorderRecord{"struct PageBorderPrimitive", kBorderFields};

}  // namespace

constinit const json::Codec<PageBorderPrimitive> kPageBorderJson = json::record_codec<PageBorderPrimitive>(kBorderRecord);

}  // namespace qo::display
