/*
 * Converts a colour between the model and JSON through one field table and one codec, which the
 * functions at the end apply to buffered content, value trees and text. Members differ in how they
 * hold an absent value, but they look alike in JSON: a missing key or null reads as absent, and
 * absent members are not written.
 */
#include "model/json/formatting/color_value_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

// Each member type needs its own codec: rgb and the auto flag are std::optional, while the theme
// texts and the four numbers are OwnedOptional. Changing a member's holder means changing its
// codec here too.
constinit const json::Codec<std::optional<std::string>> kColorValueOptionalText = json::optional_of(json::kString);
constinit const json::Codec<OwnedOptional<std::string>> kColorValueBoxedText = codecs::owned_optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kColorValueOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<OwnedOptional<double>> kColorValueBoxedNumber = codecs::owned_optional_of(json::kF64);

// In the array form the five members up to "auto" hold fixed places; the four numbers may end early.
constexpr bool kLeftOff = true;
// Five elements are the minimum, so ["FF0000",null,null,null,null] is a plain colour and a sixth
// element sets luminanceModulation. To reach alpha, the ninth, the three numbers before it need a
// value or null.
constexpr json::FieldDesc kColorValueFields[] = {
    json::field<&ColorValue::rgb>("rgb", kColorValueOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ColorValue::theme_color>("themeColor", kColorValueBoxedText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ColorValue::theme_tint>("themeTint", kColorValueBoxedText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ColorValue::theme_shade>("themeShade", kColorValueBoxedText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ColorValue::auto_color>("auto", kColorValueOptionalFlag, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ColorValue::luminance_modulation>("luminanceModulation", kColorValueBoxedNumber, Presence::Optional,
                                                   OnWrite::OmitIfAbsent, kLeftOff),
    json::field<&ColorValue::luminance_offset>("luminanceOffset", kColorValueBoxedNumber, Presence::Optional,
                                               OnWrite::OmitIfAbsent, kLeftOff),
    json::field<&ColorValue::saturation_modulation>("saturationModulation", kColorValueBoxedNumber, Presence::Optional,
                                                    OnWrite::OmitIfAbsent, kLeftOff),
    json::field<&ColorValue::alpha>("alpha", kColorValueBoxedNumber, Presence::Optional, OnWrite::OmitIfAbsent, kLeftOff),
};
// No field is required, so {} is a valid colour with nothing set.
constexpr json::RecordDesc kColorValueDesc{"struct ColorValue", kColorValueFields};

}  // namespace

constinit const json::Codec<ColorValue> kColorValueJson = json::record_codec<ColorValue>(kColorValueDesc);

json::Result<ColorValue> read_color_value_from_content(const json::Content& content) {
  return json::read_content(content, kColorValueJson);
}

// Uses the codec of the content reader, so a colour is accepted or refused alike from either
// source.
json::Result<ColorValue> read_color_value_from_value(const json::Value& value) {
  return json::read_value(value, kColorValueJson);
}

json::Value color_value_to_value(const ColorValue& color) { return json::write_value(color, kColorValueJson); }

// Gives the same tree as color_value_to_value; taking the colour by value lets a caller move it
// in.
json::Value color_value_into_json_value(ColorValue color) { return color_value_to_value(color); }

// Text already in the string stays in front, so a caller can build a larger document around the
// colour.
void write_color_value_json(const ColorValue& color, std::string& out) {
  append_record_text(out, color, kColorValueJson);
}

}  // namespace qo::model
