/*
 * Maps shape effects, singly or in lists, to JSON with one table of optional members. The same
 * record serves different kinds of effect, so a member that does not apply to an effect can be
 * left unset.
 */
#include "model/json/shape_effect_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/color_value_json.h"
#include "model/json/member_json.h"

namespace qo::model {
namespace {

constinit const json::Codec<std::optional<std::string>> kOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<ColorValue>> kOptionalColor = json::optional_of(kColorValueJson);

// Nothing here ties the members to the kind: an effect with no kind, or with a blur radius its
// kind does not use, still passes. Any such check belongs to the code that uses the effect.
constexpr json::FieldDesc kShapeEffectFields[] = {
    optional_field<&ShapeEffect::kind>("kind", kOptionalText),
    optional_field<&ShapeEffect::color>("color", kOptionalColor),
    optional_field<&ShapeEffect::opacity>("opacity", kOptionalNumber),
    optional_field<&ShapeEffect::blur_radius>("blurRadius", kOptionalNumber),
    optional_field<&ShapeEffect::distance>("distance", kOptionalNumber),
    optional_field<&ShapeEffect::direction>("direction", kOptionalNumber),
    optional_field<&ShapeEffect::size>("size", kOptionalNumber),
    optional_field<&ShapeEffect::raw_name>("rawName", kOptionalText),
};
constexpr json::RecordDesc kShapeEffectDesc{"struct ShapeEffect", kShapeEffectFields};

}  // namespace

constinit const json::Codec<ShapeEffect> kShapeEffectJson = json::record_codec<ShapeEffect>(kShapeEffectDesc);
// Refers to the record codec above, so a new field there reaches lists too.
constinit const json::Codec<std::vector<ShapeEffect>> kShapeEffectListJson = json::list_of(kShapeEffectJson);

}  // namespace qo::model
