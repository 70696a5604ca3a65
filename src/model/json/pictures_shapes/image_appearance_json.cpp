/*
 * Defines how a picture's padding, crop, effects and hyperlink map to JSON. There are no functions
 * here: users work through the four codecs at the end, which are built from the member tables
 * above them. The effects record nests a list of single effects, whose codec stays private to this
 * file.
 */
#include "model/json/pictures_shapes/image_appearance_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"

namespace qo::model {
namespace {

// The value types are spelled out here, so the compiler checks that each wrapper yields the codec
// its name promises. The list codec has to come before the optional that wraps it.
constinit const json::Codec<std::optional<std::string>> kImageAppearanceOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kImageAppearanceOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kImageAppearanceOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::vector<std::string>> kImageAppearanceTextList = json::list_of(json::kString);
constinit const json::Codec<std::optional<std::vector<std::string>>> kImageAppearanceOptionalTextList =
    json::optional_of(kImageAppearanceTextList);

// The order of the rows matters, since a record can also be read from an array by position. Here
// [1, 2, 3, 4] means top 1, bottom 2, left 3 and right 4.
constexpr json::FieldDesc kImagePaddingFields[] = {
    optional_field<&ImagePadding::top>("top", kImageAppearanceOptionalNumber),
    optional_field<&ImagePadding::bottom>("bottom", kImageAppearanceOptionalNumber),
    optional_field<&ImagePadding::left>("left", kImageAppearanceOptionalNumber),
    optional_field<&ImagePadding::right>("right", kImageAppearanceOptionalNumber),
};
constexpr json::RecordDesc kImagePaddingDesc{"struct ImagePadding", kImagePaddingFields};

// The order differs from the padding's: [1, 2, 3, 4] read as a crop means left 1, top 2, right 3
// and bottom 4. Do not align the two tables, or arrays would land in the wrong sides.
constexpr json::FieldDesc kImageCropFields[] = {
    optional_field<&ImageCrop::left>("left", kImageAppearanceOptionalNumber),
    optional_field<&ImageCrop::top>("top", kImageAppearanceOptionalNumber),
    optional_field<&ImageCrop::right>("right", kImageAppearanceOptionalNumber),
    optional_field<&ImageCrop::bottom>("bottom", kImageAppearanceOptionalNumber),
};
constexpr json::RecordDesc kImageCropDesc{"struct ImageCrop", kImageCropFields};

// Even kind is optional, so an effect with nothing set is still a valid record. colors is an
// optional list, which keeps a missing list apart from an empty one.
constexpr json::FieldDesc kImageEffectFields[] = {
    optional_field<&ImageEffect::kind>("kind", kImageAppearanceOptionalText),
    optional_field<&ImageEffect::amount>("amount", kImageAppearanceOptionalNumber),
    optional_field<&ImageEffect::threshold>("threshold", kImageAppearanceOptionalNumber),
    optional_field<&ImageEffect::colors>("colors", kImageAppearanceOptionalTextList),
    optional_field<&ImageEffect::raw_name>("rawName", kImageAppearanceOptionalText),
};
constexpr json::RecordDesc kImageEffectDesc{"struct ImageEffect", kImageEffectFields};
constinit const json::Codec<ImageEffect> kImageEffectJson = json::record_codec<ImageEffect>(kImageEffectDesc);
// Two layers again: the list codec handles the array, and the optional around it handles an absent
// "ordered" member.
constinit const json::Codec<std::vector<ImageEffect>> kImageEffectList = json::list_of(kImageEffectJson);
constinit const json::Codec<std::optional<std::vector<ImageEffect>>> kOptionalImageEffectList =
    json::optional_of(kImageEffectList);

// The three numbers and the ordered list are independent members; nothing here derives one from
// the other or keeps them in step.
constexpr json::FieldDesc kImageEffectsFields[] = {
    optional_field<&ImageEffects::brightness>("brightness", kImageAppearanceOptionalNumber),
    optional_field<&ImageEffects::contrast>("contrast", kImageAppearanceOptionalNumber),
    optional_field<&ImageEffects::saturation>("saturation", kImageAppearanceOptionalNumber),
    optional_field<&ImageEffects::ordered>("ordered", kOptionalImageEffectList),
};
constexpr json::RecordDesc kImageEffectsDesc{"struct ImageEffects", kImageEffectsFields};

// The location key keeps its underscore: it is the one key of the model that is not camelCase.
constexpr json::FieldDesc kImageHyperlinkFields[] = {
    optional_field<&ImageHyperlink::href>("href", kImageAppearanceOptionalText),
    optional_field<&ImageHyperlink::tooltip>("tooltip", kImageAppearanceOptionalText),
    optional_field<&ImageHyperlink::target>("target", kImageAppearanceOptionalText),
    optional_field<&ImageHyperlink::history>("history", kImageAppearanceOptionalFlag),
    optional_field<&ImageHyperlink::doc_location>("doc_location", kImageAppearanceOptionalText),
};
// In the array form history is the fourth element and a boolean among texts, so a row inserted
// before it would shift the types that later elements are read as.
constexpr json::RecordDesc kImageHyperlinkDesc{"struct ImageHyperlink", kImageHyperlinkFields};

}  // namespace

// These stand outside the unnamed namespace to match the extern declarations in the header.
// constinit makes the compiler reject an initializer that would have to run at start-up, so other
// static objects can use the codecs whatever the order of initialization.
constinit const json::Codec<ImagePadding> kImagePaddingJson = json::record_codec<ImagePadding>(kImagePaddingDesc);
constinit const json::Codec<ImageCrop> kImageCropJson = json::record_codec<ImageCrop>(kImageCropDesc);
constinit const json::Codec<ImageEffects> kImageEffectsJson = json::record_codec<ImageEffects>(kImageEffectsDesc);
constinit const json::Codec<ImageHyperlink> kImageHyperlinkJson =
    json::record_codec<ImageHyperlink>(kImageHyperlinkDesc);

}  // namespace qo::model
