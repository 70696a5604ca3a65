/*
 * Maps one shape effect, and a list of them, to JSON. The list codec applies the single codec to
 * each element, so both rest on the same field table. No field is required: {} reads as an effect
 * with nothing set, and kind does not decide which of the other fields may appear.
 */
#include "model/json/pictures_shapes/shape_effect_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/support/member_json.h"

namespace qo::model {
namespace {

constinit const json::Codec<std::optional<std::string>> kShapeEffectOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kShapeEffectOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<ColorValue>> kShapeEffectOptionalColor = json::optional_of(kColorValueJson);

// Five of the rows share the number codec, so in the array form only their order tells them apart:
// opacity is element 3, blurRadius 4, distance 5, direction 6 and size 7.
constexpr json::FieldDesc kShapeEffectFields[] = {
    optional_field<&ShapeEffect::kind>("kind", kShapeEffectOptionalText),
    optional_field<&ShapeEffect::color>("color", kShapeEffectOptionalColor),
    optional_field<&ShapeEffect::opacity>("opacity", kShapeEffectOptionalNumber),
    optional_field<&ShapeEffect::blur_radius>("blurRadius", kShapeEffectOptionalNumber),
    optional_field<&ShapeEffect::distance>("distance", kShapeEffectOptionalNumber),
    optional_field<&ShapeEffect::direction>("direction", kShapeEffectOptionalNumber),
    optional_field<&ShapeEffect::size>("size", kShapeEffectOptionalNumber),
    optional_field<&ShapeEffect::raw_name>("rawName", kShapeEffectOptionalText),
};
constexpr json::RecordDesc kShapeEffectDesc{"struct ShapeEffect", kShapeEffectFields};

}  // namespace

constinit const json::Codec<ShapeEffect> kShapeEffectJson = json::record_codec<ShapeEffect>(kShapeEffectDesc);
constinit const json::Codec<std::vector<ShapeEffect>> kShapeEffectListJson = json::list_of(kShapeEffectJson);

}  // namespace qo::model
