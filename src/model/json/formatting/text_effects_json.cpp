/*
 * Converts the text effect records between C++ structs and JSON by way of constant tables. Each
 * record has a field table, a descriptor naming the struct and a codec built from that descriptor;
 * an optional wrapper around the codec lets a larger record hold it. The chain runs upward:
 * gradient stops feed the fill, and the fill, outline, glow, shadow and reflection feed
 * TextModernEffects. The functions at the end pick a codec and pass it to a shared read, write or
 * append routine, so a change to a table reaches the value form and the text form together.
 */
#include "model/json/formatting/text_effects_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

// Wrappers shared by the tables below, one for each scalar type. Being optional, they keep a
// stored false or 0 apart from a member that is not set.
constinit const json::Codec<std::optional<std::string>> kTextEffectsOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kTextEffectsOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kTextEffectsOptionalNumber = json::optional_of(json::kF64);

// Every member of these records is optional: null reads as absent, absent is never written.
template <auto Member, class T>
constexpr json::FieldDesc text_effects_optional_field(std::string_view key, const json::Codec<std::optional<T>>& codec) {
  // T is deduced from the codec, so a row names just the member pointer and the key. Both flags
  // are fixed here, so a member that must be present cannot go through this helper.
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}

// Row order is also array order: [0.5, "FF0000"] gives position 0.5 and color "FF0000".
constexpr json::FieldDesc kStopFields[] = {
    text_effects_optional_field<&TextGradientStop::position>("position", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextGradientStop::color>("color", kTextEffectsOptionalText),
};
constexpr json::RecordDesc kStopDesc{"struct TextGradientStop", kStopFields};

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern; inside, it would be
// a separate object with internal linkage. It also has to come before kStopList, so the unnamed
// namespace is closed here and opened again below.
constinit const json::Codec<TextGradientStop> kTextGradientStopJson = json::record_codec<TextGradientStop>(kStopDesc);

namespace {

// A stop inside the list is never absent, so a null element is refused by the stop's reader.
constinit const json::Codec<std::vector<TextGradientStop>> kStopList = json::list_of(kTextGradientStopJson);
// Keeps no list apart from an empty one: null or a missing "stops" leaves the member absent and
// unwritten, while [] reads as a present, empty vector and is written as [].
constinit const json::Codec<std::optional<std::vector<TextGradientStop>>> kOptionalStops =
    json::optional_of(kStopList);

constexpr json::FieldDesc kFillFields[] = {
    text_effects_optional_field<&TextFill::kind>("kind", kTextEffectsOptionalText),
    text_effects_optional_field<&TextFill::color>("color", kTextEffectsOptionalText),
    text_effects_optional_field<&TextFill::angle>("angle", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextFill::stops>("stops", kOptionalStops),
};
constexpr json::RecordDesc kFillDesc{"struct TextFill", kFillFields};

// noFill has three states: true, false and not set. An explicit false is written as
// "noFill":false, so it does not turn into not set on a round trip.
constexpr json::FieldDesc kOutlineFields[] = {
    text_effects_optional_field<&TextOutline::color>("color", kTextEffectsOptionalText),
    text_effects_optional_field<&TextOutline::width>("width", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextOutline::dash>("dash", kTextEffectsOptionalText),
    text_effects_optional_field<&TextOutline::no_fill>("noFill", kTextEffectsOptionalFlag),
};
constexpr json::RecordDesc kOutlineDesc{"struct TextOutline", kOutlineFields};

constexpr json::FieldDesc kGlowFields[] = {
    text_effects_optional_field<&TextGlow::color>("color", kTextEffectsOptionalText),
    text_effects_optional_field<&TextGlow::radius>("radius", kTextEffectsOptionalNumber),
};
constexpr json::RecordDesc kGlowDesc{"struct TextGlow", kGlowFields};

// The array form takes four entries in this order, with null holding the place of a member not
// set: [null, 4, 3, 45] is blurRadius 4, distance 3 and direction 45 with no color.
constexpr json::FieldDesc kShadowFields[] = {
    text_effects_optional_field<&TextShadow::color>("color", kTextEffectsOptionalText),
    text_effects_optional_field<&TextShadow::blur_radius>("blurRadius", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextShadow::distance>("distance", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextShadow::direction>("direction", kTextEffectsOptionalNumber),
};
constexpr json::RecordDesc kShadowDesc{"struct TextShadow", kShadowFields};

// Some keys match the shadow table but sit elsewhere in the array form: distance is the third
// entry there and the fourth here.
constexpr json::FieldDesc kReflectionFields[] = {
    text_effects_optional_field<&TextReflection::blur_radius>("blurRadius", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextReflection::start_opacity>("startOpacity", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextReflection::end_opacity>("endOpacity", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextReflection::distance>("distance", kTextEffectsOptionalNumber),
    text_effects_optional_field<&TextReflection::direction>("direction", kTextEffectsOptionalNumber),
};
constexpr json::RecordDesc kReflectionDesc{"struct TextReflection", kReflectionFields};

}  // namespace

constinit const json::Codec<TextFill> kTextFillJson = json::record_codec<TextFill>(kFillDesc);
constinit const json::Codec<TextOutline> kTextOutlineJson = json::record_codec<TextOutline>(kOutlineDesc);
constinit const json::Codec<TextGlow> kTextGlowJson = json::record_codec<TextGlow>(kGlowDesc);
constinit const json::Codec<TextShadow> kTextShadowJson = json::record_codec<TextShadow>(kShadowDesc);
constinit const json::Codec<TextReflection> kTextReflectionJson = json::record_codec<TextReflection>(kReflectionDesc);

namespace {

// These wrap the same codecs that serve the records on their own, so an effect nested in
// TextModernEffects has the same JSON as that effect written alone.
constinit const json::Codec<std::optional<TextGlow>> kOptionalGlow = json::optional_of(kTextGlowJson);
constinit const json::Codec<std::optional<TextShadow>> kOptionalShadow = json::optional_of(kTextShadowJson);
constinit const json::Codec<std::optional<TextReflection>> kOptionalReflection =
    json::optional_of(kTextReflectionJson);
constinit const json::Codec<std::optional<TextFill>> kTextEffectsOptionalFill = json::optional_of(kTextFillJson);
constinit const json::Codec<std::optional<TextOutline>> kTextEffectsOptionalOutline = json::optional_of(kTextOutlineJson);

// An effect that is present with nothing set still counts as present: a glow without color or
// radius is written as "glow":{}, not left out.
constexpr json::FieldDesc kEffectsFields[] = {
    text_effects_optional_field<&TextModernEffects::glow>("glow", kOptionalGlow),
    text_effects_optional_field<&TextModernEffects::shadow>("shadow", kOptionalShadow),
    text_effects_optional_field<&TextModernEffects::reflection>("reflection", kOptionalReflection),
    text_effects_optional_field<&TextModernEffects::text_fill>("textFill", kTextEffectsOptionalFill),
    text_effects_optional_field<&TextModernEffects::text_outline>("textOutline", kTextEffectsOptionalOutline),
};
constexpr json::RecordDesc kEffectsDesc{"struct TextModernEffects", kEffectsFields};

}  // namespace

constinit const json::Codec<TextModernEffects> kTextModernEffectsJson =
    json::record_codec<TextModernEffects>(kEffectsDesc);

json::Value text_modern_effects_to_value(const TextModernEffects& effects) {
  return json::write_value(effects, kTextModernEffectsJson);
}
void write_text_modern_effects_json(const TextModernEffects& effects, std::string& out) {
  append_record_text(out, effects, kTextModernEffectsJson);
}

json::Result<TextFill> read_text_fill_from_value(const json::Value& value) {
  return json::read_value(value, kTextFillJson);
}
json::Value text_fill_to_value(const TextFill& fill) { return json::write_value(fill, kTextFillJson); }
void write_text_fill_json(const TextFill& fill, std::string& out) { append_record_text(out, fill, kTextFillJson); }

json::Result<TextOutline> read_text_outline_from_value(const json::Value& value) {
  return json::read_value(value, kTextOutlineJson);
}
json::Value text_outline_to_value(const TextOutline& outline) { return json::write_value(outline, kTextOutlineJson); }
void write_text_outline_json(const TextOutline& outline, std::string& out) {
  append_record_text(out, outline, kTextOutlineJson);
}

}  // namespace qo::model
