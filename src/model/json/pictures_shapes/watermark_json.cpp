/*
 * Reads and writes a watermark as a tagged union of two records, text and picture. Each variant
 * has its own field table, the variant list ties each record to its tag, and the union codec uses
 * "kind" to choose between them. The functions at the end are thin calls on that one codec, so
 * value trees and appended text follow the same tables.
 */
#include "model/json/pictures_shapes/watermark_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"
#include "model/json/support/record_text.h"
#include "model/json/pictures_shapes/image_data_json.h"

namespace qo::model {
namespace {

namespace wm = watermark;

constinit const json::Codec<std::optional<std::string>> kWatermarkOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kWatermarkOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<ImageData>> kWatermarkOptionalImageData =
    json::optional_of(kImageDataJson);

// Five of the six members must be present; the font size alone may be missing.
constexpr json::FieldDesc kWatermarkTextFields[] = {
    json::field<&wm::Text::text>("text", json::kString),
    json::field<&wm::Text::font>("font", json::kString),
    json::field<&wm::Text::color>("color", json::kString),
    json::field<&wm::Text::semitransparent>("semitransparent", json::kBool),
    json::field<&wm::Text::layout>("layout", json::kString),
    optional_field<&wm::Text::font_size>("fontSize", kWatermarkOptionalNumber),
};
// Scale and washout are the required members. A picture with "kind", "scale" and "washout" passes
// this table even when it has no relId, mediaPath or dataUrl, so code using the result has to
// handle a picture that names no image.
constexpr json::FieldDesc kPictureFields[] = {
    optional_field<&wm::Picture::rel_id>("relId", kWatermarkOptionalText),
    optional_field<&wm::Picture::media_path>("mediaPath", kWatermarkOptionalText),
    optional_field<&wm::Picture::content_type>("contentType", kWatermarkOptionalText),
    optional_field<&wm::Picture::data_url>("dataUrl", kWatermarkOptionalImageData),
    json::field<&wm::Picture::scale>("scale", json::kF64),
    json::field<&wm::Picture::washout>("washout", json::kBool),
    optional_field<&wm::Picture::width_emu>("widthEmu", kWatermarkOptionalNumber),
    optional_field<&wm::Picture::height_emu>("heightEmu", kWatermarkOptionalNumber),
};
constexpr json::RecordDesc kWatermarkTextBody{"struct variant Watermark::Text", kWatermarkTextFields};
constexpr json::RecordDesc kPictureBody{"struct variant Watermark::Picture", kPictureFields};

// The third entry reuses the record's own expecting text, which keeps the two from drifting apart.
// A new variant needs a field table, a record and a row here.
constexpr json::VariantDesc kWatermarkVariants[] = {
    {"text", &kWatermarkTextBody, kWatermarkTextBody.expecting},
    {"picture", &kPictureBody, kPictureBody.expecting},
};
// The kind is a name only: no variant index is taken in its place.
constexpr json::UnionDesc kWatermarkUnion{"kind", "internally tagged enum Watermark", kWatermarkVariants,
                                          json::variant_ops<Watermark>(), json::kNoVariant,
                                          json::IndexTags::Never};

}  // namespace

constinit const json::Codec<Watermark> kWatermarkJson = json::union_codec<Watermark>(kWatermarkUnion);

// A failed read comes back inside the Result, so check it before using the watermark.
json::Result<Watermark> watermark_from_json(const json::Value& value) {
  return json::read_value(value, kWatermarkJson);
}

json::Value watermark_to_value(const Watermark& watermark) { return json::write_value(watermark, kWatermarkJson); }

// Text already in out is kept, which lets a caller build a larger document in one string.
void write_watermark_json(const Watermark& watermark, std::string& out) {
  append_record_text(out, watermark, kWatermarkJson);
}

}  // namespace qo::model
