#include "layout/build_input/hf_variant_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/build_input/block_in_json.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::defaulted_field;
using display::kOptionalF64;
using display::kOptionalU64;
using display::optional_field;
using display::required_field;

constexpr std::string_view kHfKindNames[] = {"header", "footer"};
constexpr json::EnumDesc kHfKindDesc{kHfKindNames};
constinit const json::Codec<HfKind> kHfKindJson = json::enum_codec<HfKind>(kHfKindDesc);

constexpr std::string_view kHfVariantTypeNames[] = {"default", "first", "even"};
constexpr json::EnumDesc kHfVariantTypeDesc{kHfVariantTypeNames};
constinit const json::Codec<HfVariantType> kHfVariantTypeJson = json::enum_codec<HfVariantType>(kHfVariantTypeDesc);

constinit const json::Codec<std::vector<double>> kPerPageWidthsJson = json::list_of(json::kF64);

constexpr json::FieldDesc kFieldWidthsInFields[] = {
    required_field<&FieldWidthsIn::pm_start>("pmStart", json::kI64),
    required_field<&FieldWidthsIn::fallback_width>("fallbackWidth", json::kF64),
    defaulted_field<&FieldWidthsIn::per_page>("perPage", kPerPageWidthsJson),
};
constexpr json::RecordDesc kFieldWidthsInDesc{"struct FieldWidthsIn", kFieldWidthsInFields};
constinit const json::Codec<FieldWidthsIn> kFieldWidthsInJson = json::record_codec<FieldWidthsIn>(kFieldWidthsInDesc);
constinit const json::Codec<std::vector<FieldWidthsIn>> kFieldWidthsInListJson = json::list_of(kFieldWidthsInJson);

constexpr json::FieldDesc kHfFieldWidthContentInFields[] = {
    required_field<&HfFieldWidthContentIn::pm_start>("pmStart", json::kI64),
    required_field<&HfFieldWidthContentIn::fallback_width>("fallbackWidth", json::kF64),
    defaulted_field<&HfFieldWidthContentIn::per_page>("perPage", kPerPageWidthsJson),
};
constexpr json::RecordDesc kHfFieldWidthContentInDesc{"struct HfFieldWidthContentIn", kHfFieldWidthContentInFields};
constinit const json::Codec<HfFieldWidthContentIn> kHfFieldWidthContentInJson =
    json::record_codec<HfFieldWidthContentIn>(kHfFieldWidthContentInDesc);
constinit const json::Codec<std::vector<HfFieldWidthContentIn>> kHfFieldWidthContentInListJson =
    json::list_of(kHfFieldWidthContentInJson);

constinit const json::Codec<std::optional<std::size_t>> kOptionalSectionIndex = json::optional_of(json::kUsize);

constexpr json::FieldDesc kHfVariantInFields[] = {
    required_field<&HfVariantIn::r_id>("rId", json::kString),
    required_field<&HfVariantIn::kind>("kind", kHfKindJson),
    defaulted_field<&HfVariantIn::type>("type", kHfVariantTypeJson),
    optional_field<&HfVariantIn::section_index>("sectionIndex", kOptionalSectionIndex),
    defaulted_field<&HfVariantIn::measured>("measured", kMeasuredBlockInListJson),
    optional_field<&HfVariantIn::height>("height", kOptionalF64),
    optional_field<&HfVariantIn::flow_height>("flowHeight", kOptionalF64),
    optional_field<&HfVariantIn::visual_top>("visualTop", kOptionalF64),
    defaulted_field<&HfVariantIn::field_widths>("fieldWidths", kFieldWidthsInListJson),
};
constexpr json::RecordDesc kHfVariantInDesc{"struct HfVariantIn", kHfVariantInFields};
constinit const json::Codec<HfVariantIn> kHfVariantInJson = json::record_codec<HfVariantIn>(kHfVariantInDesc);

constexpr json::FieldDesc kHfVariantContentInFields[] = {
    required_field<&HfVariantContentIn::r_id>("rId", json::kString),
    required_field<&HfVariantContentIn::kind>("kind", kHfKindJson),
    defaulted_field<&HfVariantContentIn::measured>("measured", kMeasuredBlockInListJson),
    optional_field<&HfVariantContentIn::height>("height", kOptionalF64),
    optional_field<&HfVariantContentIn::flow_height>("flowHeight", kOptionalF64),
    defaulted_field<&HfVariantContentIn::field_widths>("fieldWidths", kHfFieldWidthContentInListJson),
};
constexpr json::RecordDesc kHfVariantContentInDesc{"struct HfVariantContentIn", kHfVariantContentInFields};
constinit const json::Codec<HfVariantContentIn> kHfVariantContentInJson =
    json::record_codec<HfVariantContentIn>(kHfVariantContentInDesc);

}  // namespace

constinit const json::Codec<std::vector<HfVariantIn>> kHfVariantInListJson = json::list_of(kHfVariantInJson);
constinit const json::Codec<std::vector<HfVariantContentIn>> kHfVariantContentInListJson =
    json::list_of(kHfVariantContentInJson);

json::Result<std::vector<HfVariantIn>> read_hf_variant_in(const json::Value& value) {
  return json::read_value(value, kHfVariantInListJson);
}

json::Result<std::vector<HfVariantContentIn>> read_hf_variant_content_in(const json::Value& value) {
  return json::read_value(value, kHfVariantContentInListJson);
}

json::Result<std::vector<FieldWidthsIn>> read_field_widths_in(const json::Value& value) {
  return json::read_value(value, kFieldWidthsInListJson);
}

json::Result<std::vector<HfFieldWidthContentIn>> read_hf_field_width_content_in(const json::Value& value) {
  return json::read_value(value, kHfFieldWidthContentInListJson);
}

}  // namespace qo::build_input
