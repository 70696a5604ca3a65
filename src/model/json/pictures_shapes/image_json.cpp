/*
 * Binds the members of Image to JSON keys through one constant table and builds from it the codec
 * that reading, value building and text writing share. Each row hands its member to the codec
 * named beside it: basic kinds go to the json codecs, nested records to their own codecs, and the
 * picture data to kImageDataJson. The three functions at the end only choose the source or target,
 * so a field added to the table takes part in all of them.
 */
#include "model/json/pictures_shapes/image_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/drawing/image_placement_json.h"
#include "model/json/drawing/image_size_json.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "model/json/support/member_json.h"
#include "model/json/support/record_text.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "model/json/pictures_shapes/image_data_json.h"

namespace qo::model {
namespace {

using drawingml::kImagePositionJson;
using drawingml::kImageRotationBoundsJson;
using drawingml::kImageSizeJson;
using drawingml::kImageWrapJson;

template <class T>
using OptionalCodec = json::Codec<std::optional<T>>;

// These wrappers are named constants because each refers to the codec it wraps and the field rows
// refer to the wrapper in turn; a temporary would be gone before the first read.
constinit const OptionalCodec<std::string> kImageOptionalText = json::optional_of(json::kString);
// kImageDataJson is defined in another source, so constinit compiles only while optional_of takes
// its address and does not look into it.
constinit const OptionalCodec<ImageData> kOptionalImageData = json::optional_of(kImageDataJson);
constinit const OptionalCodec<bool> kImageOptionalFlag = json::optional_of(json::kBool);
constinit const OptionalCodec<double> kImageOptionalNumber = json::optional_of(json::kF64);
constinit const OptionalCodec<drawingml::ImageSize> kImageOptionalSize = json::optional_of(kImageSizeJson);
constinit const OptionalCodec<drawingml::ImagePosition> kImageOptionalPosition = json::optional_of(kImagePositionJson);
constinit const OptionalCodec<drawingml::ImageRotationBounds> kOptionalRotationBounds =
    json::optional_of(kImageRotationBoundsJson);
constinit const OptionalCodec<Transform2D> kOptionalTransform = json::optional_of(kTransform2DJson);
constinit const OptionalCodec<ImagePadding> kOptionalPadding = json::optional_of(kImagePaddingJson);
constinit const OptionalCodec<ImageCrop> kOptionalCrop = json::optional_of(kImageCropJson);
constinit const OptionalCodec<ShapeOutline> kOptionalOutline = json::optional_of(kShapeOutlineJson);
constinit const OptionalCodec<ImageEffects> kImageOptionalEffects = json::optional_of(kImageEffectsJson);
constinit const OptionalCodec<ImageHyperlink> kOptionalHyperlink = json::optional_of(kImageHyperlinkJson);

// The order of the rows is the order of the array form, so a row added in the middle shifts all
// later positions: counted from 1, rId is element 4 and effectExtent element 27. Rows made with
// json::field must be present on reading, the others may be missing. Some rows share a codec, as
// padding and effectExtent do, so swapping two such members still compiles.
constexpr json::FieldDesc kImageFields[] = {
    json::field<&Image::type>("type", json::kString),
    optional_field<&Image::id>("id", kImageOptionalText),
    optional_field<&Image::name>("name", kImageOptionalText),
    json::field<&Image::r_id>("rId", json::kString),
    optional_field<&Image::src>("src", kOptionalImageData),
    optional_field<&Image::mime_type>("mimeType", kImageOptionalText),
    optional_field<&Image::filename>("filename", kImageOptionalText),
    optional_field<&Image::alt>("alt", kImageOptionalText),
    optional_field<&Image::title>("title", kImageOptionalText),
    json::field<&Image::size>("size", kImageSizeJson),
    optional_field<&Image::original_size>("originalSize", kImageOptionalSize),
    json::field<&Image::wrap>("wrap", kImageWrapJson),
    optional_field<&Image::position>("position", kImageOptionalPosition),
    optional_field<&Image::transform>("transform", kOptionalTransform),
    optional_field<&Image::padding>("padding", kOptionalPadding),
    optional_field<&Image::crop>("crop", kOptionalCrop),
    optional_field<&Image::shape_type>("shapeType", kImageOptionalText),
    optional_field<&Image::opacity>("opacity", kImageOptionalNumber),
    optional_field<&Image::decorative>("decorative", kImageOptionalFlag),
    optional_field<&Image::layout_in_cell>("layoutInCell", kImageOptionalFlag),
    optional_field<&Image::allow_overlap>("allowOverlap", kImageOptionalFlag),
    optional_field<&Image::hlink_href>("hlinkHref", kImageOptionalText),
    optional_field<&Image::outline>("outline", kOptionalOutline),
    optional_field<&Image::effects>("effects", kImageOptionalEffects),
    optional_field<&Image::rotation_bounds>("rotationBounds", kOptionalRotationBounds),
    optional_field<&Image::hyperlink>("hyperlink", kOptionalHyperlink),
    optional_field<&Image::effect_extent>("effectExtent", kOptionalPadding),
};
constexpr json::RecordDesc kImageDesc{"struct Image", kImageFields};

}  // namespace

constinit const json::Codec<Image> kImageJson = json::record_codec<Image>(kImageDesc);

json::Result<Image> read_image_from_content(const json::Content& content) {
  return json::read_content(content, kImageJson);
}

// The value keeps the picture data: the value function of kImageDataJson, unlike its text writer,
// does not look at the payload setting.
json::Value image_to_value(const Image& image) { return json::write_value(image, kImageJson); }

void write_image_json(const Image& image, std::string& out) { append_record_text(out, image, kImageJson); }

}  // namespace qo::model
