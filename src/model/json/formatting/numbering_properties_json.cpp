/*
 * Converts NumberingProperties to and from JSON through a table of two optional numbers. Both
 * readers and both writers use the one codec built from that table, so the keys are spelled in a
 * single place.
 */
#include "model/json/formatting/numbering_properties_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"

namespace qo::model {

namespace {

// Both numbers are doubles in an optional, so a numId or ilvl of 0 is a present value and differs
// from a missing one.
constexpr auto kNumberingPropertiesOptionalF64 = json::optional_of(json::kF64);

constexpr json::FieldDesc kNumberingPropertiesFields[] = {
    optional_field<&NumberingProperties::num_id>("numId", kNumberingPropertiesOptionalF64),
    optional_field<&NumberingProperties::ilvl>("ilvl", kNumberingPropertiesOptionalF64),
};

constexpr json::RecordDesc kNumberingPropertiesRecord{"struct NumberingProperties", kNumberingPropertiesFields};

}  // namespace

constinit const json::Codec<NumberingProperties> kNumberingPropertiesJson =
    json::record_codec<NumberingProperties>(kNumberingPropertiesRecord);

json::Result<NumberingProperties> read_numbering_properties_from_value(const json::Value& value) {
  return json::read_value(value, kNumberingPropertiesJson);
}

json::Result<NumberingProperties> read_numbering_properties_from_content(const json::Content& content) {
  return json::read_content(content, kNumberingPropertiesJson);
}

// The caller supplies the key because paragraph formatting holds this same record under two names,
// numPr and numPrFromStyle.
void numbering_properties_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<NumberingProperties>& numbering) {
  insert_optional_member(holder, key, numbering, kNumberingPropertiesJson);
}

void write_numbering_properties_json(json::Emitter& out, const NumberingProperties& numbering) {
  json::write_to(out, numbering, kNumberingPropertiesJson);
}

}  // namespace qo::model
