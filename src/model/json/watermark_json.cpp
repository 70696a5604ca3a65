/*
 * Maps a watermark, which is either text or a picture, to and from JSON. Each alternative has its
 * own field table and record, and a union descriptor picks between them by the "kind" key, which
 * sits in the same object as the alternative's fields. The functions at the end run the resulting
 * codec over a value or a string.
 */
#include "model/json/watermark_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/member_json.h"
#include "model/json/record_text.h"
#include "model/json/shared_text_json.h"

namespace qo::model {
namespace {

namespace wm = watermark;

constinit const json::Codec<std::optional<std::string>> kOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kOptionalNumber = json::optional_of(json::kF64);
// The picture's data is held as Shared text, so it needs its own codec; kOptionalText would give a
// plain std::string.
constinit const json::Codec<std::optional<Shared<std::string>>> kOptionalSharedText =
    json::optional_of(kSharedTextJson);

constexpr json::FieldDesc kTextFields[] = {
    json::field<&wm::Text::text>("text", json::kString),
    json::field<&wm::Text::font>("font", json::kString),
    json::field<&wm::Text::color>("color", json::kString),
    json::field<&wm::Text::semitransparent>("semitransparent", json::kBool),
    json::field<&wm::Text::layout>("layout", json::kString),
    optional_field<&wm::Text::font_size>("fontSize", kOptionalNumber),
};
// Only scale and washout must be present: {"kind":"picture","scale":1,"washout":true} is complete,
// and the members that locate the image may all be missing.
constexpr json::FieldDesc kPictureFields[] = {
    optional_field<&wm::Picture::rel_id>("relId", kOptionalText),
    optional_field<&wm::Picture::media_path>("mediaPath", kOptionalText),
    optional_field<&wm::Picture::content_type>("contentType", kOptionalText),
    optional_field<&wm::Picture::data_url>("dataUrl", kOptionalSharedText),
    json::field<&wm::Picture::scale>("scale", json::kF64),
    json::field<&wm::Picture::washout>("washout", json::kBool),
    optional_field<&wm::Picture::width_emu>("widthEmu", kOptionalNumber),
    optional_field<&wm::Picture::height_emu>("heightEmu", kOptionalNumber),
};
constexpr json::RecordDesc kTextBody{"struct variant Watermark::Text", kTextFields};
constexpr json::RecordDesc kPictureBody{"struct variant Watermark::Picture", kPictureFields};

// The names are the accepted values of "kind". Each entry points at its record and reuses that
// record's expecting text, so the description is kept in one place.
constexpr json::VariantDesc kWatermarkVariants[] = {
    {"text", &kTextBody, kTextBody.expecting},
    {"picture", &kPictureBody, kPictureBody.expecting},
};
// The kind is a name only: no variant index is taken in its place.
constexpr json::UnionDesc kWatermarkUnion{"kind", "internally tagged enum Watermark", kWatermarkVariants,
                                          json::variant_ops<Watermark>(), json::kNoVariant,
                                          json::IndexTags::Never};

}  // namespace

constinit const json::Codec<Watermark> kWatermarkJson = json::union_codec<Watermark>(kWatermarkUnion);

json::Result<Watermark> watermark_from_json(const json::Value& value) {
  return json::read_value(value, kWatermarkJson);
}

json::Value watermark_to_value(const Watermark& watermark) { return json::write_value(watermark, kWatermarkJson); }

void write_watermark_json(const Watermark& watermark, std::string& out) {
  append_record_text(out, watermark, kWatermarkJson);
}

}  // namespace qo::model
