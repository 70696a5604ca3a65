/*
 * Holds the JSON tables and codecs for underline and shading values, both of which lean on the
 * color codec for their colors. The two codecs are built from constant descriptors and are shared:
 * the functions at the end use them directly, and the text formatting codec wraps them for its own
 * members. A change to a row here therefore also changes the JSON of text formatting.
 */
#include "model/json/formatting/underline_shading_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

constinit const json::Codec<std::optional<std::string>> kUnderlineShadingOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<ColorValue>> kUnderlineShadingOptionalColor = json::optional_of(kColorValueJson);

// style has no presence flag and so is required, while color may be missing or null.
// {"style":"single"} reads with color absent and is written back without a "color" key; the same
// value as an array is ["single", null].
constexpr json::FieldDesc kUnderlineFields[] = {
    json::field<&UnderlineValue::style>("style", json::kString),
    json::field<&UnderlineValue::color>("color", kUnderlineShadingOptionalColor, Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kUnderlineDesc{"struct UnderlineValue", kUnderlineFields};

// With all three members optional, {} is a valid shading. The array form still needs three
// entries, in the order color, fill, pattern.
constexpr json::FieldDesc kShadingFields[] = {
    json::field<&ShadingProperties::color>("color", kUnderlineShadingOptionalColor, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ShadingProperties::fill>("fill", kUnderlineShadingOptionalColor, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ShadingProperties::pattern>("pattern", kUnderlineShadingOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
};
constexpr json::RecordDesc kShadingDesc{"struct ShadingProperties", kShadingFields};

}  // namespace

constinit const json::Codec<UnderlineValue> kUnderlineValueJson = json::record_codec<UnderlineValue>(kUnderlineDesc);
constinit const json::Codec<ShadingProperties> kShadingPropertiesJson =
    json::record_codec<ShadingProperties>(kShadingDesc);

json::Result<UnderlineValue> read_underline_value_from_value(const json::Value& value) {
  return json::read_value(value, kUnderlineValueJson);
}
json::Value underline_value_to_value(const UnderlineValue& underline) {
  return json::write_value(underline, kUnderlineValueJson);
}
void write_underline_value_json(const UnderlineValue& underline, std::string& out) {
  append_record_text(out, underline, kUnderlineValueJson);
}

json::Result<ShadingProperties> read_shading_properties_from_content(const json::Content& content) {
  return json::read_content(content, kShadingPropertiesJson);
}
json::Value shading_properties_to_value(const ShadingProperties& shading) {
  return json::write_value(shading, kShadingPropertiesJson);
}
void write_shading_properties_json(const ShadingProperties& shading, std::string& out) {
  append_record_text(out, shading, kShadingPropertiesJson);
}

}  // namespace qo::model
