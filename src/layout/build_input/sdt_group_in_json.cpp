/*
 * Reads the list of content controls around a block through one field table. The two readers
 * differ in their source, a value tree or buffered content, but hand the same list codec to the
 * JSON layer and return either the list or its error, so a key added to the table reaches both.
 */
#include "layout/build_input/sdt_group_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalString;
using display::optional_field;

// id and sdtType are plain strings in SdtGroupIn, so unlike the optional members they cannot show
// whether the key was given.
constexpr json::FieldDesc kSdtGroupFields[] = {
    defaulted_field<&SdtGroupIn::id>("id", json::kString),
    defaulted_field<&SdtGroupIn::sdt_type>("sdtType", json::kString),
    optional_field<&SdtGroupIn::tag>("tag", kOptionalString),
    optional_field<&SdtGroupIn::alias>("alias", kOptionalString),
    optional_field<&SdtGroupIn::lock>("lock", kOptionalString),
    optional_field<&SdtGroupIn::checked>("checked", kOptionalBool),
    optional_field<&SdtGroupIn::bound>("bound", kOptionalBool),
    optional_field<&SdtGroupIn::repeating_item>("repeatingItem", kOptionalBool),
};
constexpr json::RecordDesc kSdtGroupDesc{"struct SdtGroupIn", kSdtGroupFields};
constinit const json::Codec<SdtGroupIn> kSdtGroupInJson = json::record_codec<SdtGroupIn>(kSdtGroupDesc);

}  // namespace

constinit const json::Codec<std::vector<SdtGroupIn>> kSdtGroupInListJson = json::list_of(kSdtGroupInJson);

json::Result<std::vector<SdtGroupIn>> read_sdt_group_in(const json::Value& value) {
  return json::read_value(value, kSdtGroupInListJson);
}

json::Result<std::vector<SdtGroupIn>> read_sdt_group_in_from_content(const json::Content& content) {
  return json::read_content(content, kSdtGroupInListJson);
}

}  // namespace qo::build_input
