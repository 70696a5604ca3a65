/*
 * Turns an already parsed JSON value into a WatermarkIn. Two field tables map JSON keys to struct
 * members, a record descriptor wraps each table, and a union descriptor picks one of the two
 * records by the value's "kind". The exported codec is built from that union, and the read
 * function hands it to the generic reader. The descriptors point at one another, so each is
 * defined before the one that uses it.
 */
#include "layout/build_input/watermark_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalString;
using display::optional_field;

// The text is the one member with a plain string codec and a defaulted declaration. The other six
// take optional codecs, so the struct can tell a given value from an absent one.
constexpr json::FieldDesc kTextWatermarkInFields[] = {
    defaulted_field<&TextWatermarkIn::text>("text", json::kString),
    optional_field<&TextWatermarkIn::font>("font", kOptionalString),
    optional_field<&TextWatermarkIn::color>("color", kOptionalString),
    optional_field<&TextWatermarkIn::semitransparent>("semitransparent", kOptionalBool),
    optional_field<&TextWatermarkIn::layout>("layout", kOptionalString),
    optional_field<&TextWatermarkIn::font_size>("fontSize", kOptionalF64),
    optional_field<&TextWatermarkIn::decorative>("decorative", kOptionalBool),
};
constexpr json::RecordDesc kTextWatermarkInDesc{"struct TextWatermarkIn", kTextWatermarkInFields};

constexpr json::FieldDesc kPictureWatermarkInFields[] = {
    optional_field<&PictureWatermarkIn::data_url>("dataUrl", kOptionalString),
    optional_field<&PictureWatermarkIn::rel_id>("relId", kOptionalString),
    optional_field<&PictureWatermarkIn::scale>("scale", kOptionalF64),
    optional_field<&PictureWatermarkIn::washout>("washout", kOptionalBool),
    optional_field<&PictureWatermarkIn::width_emu>("widthEmu", kOptionalF64),
    optional_field<&PictureWatermarkIn::height_emu>("heightEmu", kOptionalF64),
    optional_field<&PictureWatermarkIn::decorative>("decorative", kOptionalBool),
};
constexpr json::RecordDesc kPictureWatermarkInDesc{"struct PictureWatermarkIn", kPictureWatermarkInFields};

constexpr json::VariantDesc kWatermarkVariants[] = {
    {"text", &kTextWatermarkInDesc, "struct TextWatermarkIn"},
    {"picture", &kPictureWatermarkInDesc, "struct PictureWatermarkIn"},
};
// No fallback alternative is named here, so a kind outside the two rows has nothing to be read as.
constexpr json::UnionDesc kWatermarkUnion{"kind", "internally tagged enum WatermarkIn", kWatermarkVariants,
                                          json::variant_ops<WatermarkIn>()};

}  // namespace

// constinit has the codec built at compile time, so code that runs during static initialization
// can already use it.
constinit const json::Codec<WatermarkIn> kWatermarkInJson = json::union_codec<WatermarkIn>(kWatermarkUnion);

json::Result<WatermarkIn> read_watermark_in(const json::Value& value) {
  return json::read_value(value, kWatermarkInJson);
}

}  // namespace qo::build_input
