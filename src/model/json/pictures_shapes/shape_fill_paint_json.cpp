/*
 * Maps the full fill paint to JSON as one flat record: the keys for color, gradient, pattern,
 * picture and theme reference lie side by side, and kind does not decide which of them are read.
 * Nested parts are built first, from paint stop to list to optional list and from tile to optional
 * tile, and the last table joins them. Pictures go through kImageJson, so a paint can carry a
 * whole Image.
 */
#include "model/json/pictures_shapes/shape_fill_paint_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/pictures_shapes/image_json.h"
#include "model/json/support/member_json.h"
#include "model/json/pictures_shapes/relative_rect_json.h"

namespace qo::model {
namespace {

template <class T>
using OptionalCodec = json::Codec<std::optional<T>>;

constinit const OptionalCodec<std::string> kShapeFillPaintOptionalText = json::optional_of(json::kString);
constinit const OptionalCodec<bool> kShapeFillPaintOptionalFlag = json::optional_of(json::kBool);
constinit const OptionalCodec<double> kShapeFillPaintOptionalNumber = json::optional_of(json::kF64);
constinit const OptionalCodec<ColorValue> kOptionalColor = json::optional_of(kColorValueJson);
constinit const OptionalCodec<RelativeRect> kOptionalRect = json::optional_of(kRelativeRectJson);
// Once a picture is present, the rules of Image apply inside it: its type, rId, size and wrap must
// be there, although the paint itself requires no key.
constinit const OptionalCodec<Image> kOptionalImage = json::optional_of(kImageJson);

// A stop may come without a position or a color, so {"position":0.25} reads here with the color
// unset, while GradientStop needs both.
constexpr json::FieldDesc kPaintStopFields[] = {
    optional_field<&PaintStop::position>("position", kShapeFillPaintOptionalNumber),
    optional_field<&PaintStop::color>("color", kOptionalColor),
};
constexpr json::RecordDesc kPaintStopDesc{"struct PaintStop", kPaintStopFields};
constinit const json::Codec<PaintStop> kPaintStopJson = json::record_codec<PaintStop>(kPaintStopDesc);
constinit const json::Codec<std::vector<PaintStop>> kPaintStops = json::list_of(kPaintStopJson);
// The outer optional keeps two states apart: without a stops key the member is unset, while an
// empty array gives a vector that is set but empty.
constinit const OptionalCodec<std::vector<PaintStop>> kOptionalPaintStops = json::optional_of(kPaintStops);

constexpr json::FieldDesc kPictureTileFields[] = {
    optional_field<&PictureTile::offset_x>("offsetX", kShapeFillPaintOptionalNumber),
    optional_field<&PictureTile::offset_y>("offsetY", kShapeFillPaintOptionalNumber),
    optional_field<&PictureTile::scale_x>("scaleX", kShapeFillPaintOptionalNumber),
    optional_field<&PictureTile::scale_y>("scaleY", kShapeFillPaintOptionalNumber),
    optional_field<&PictureTile::alignment>("alignment", kShapeFillPaintOptionalText),
    optional_field<&PictureTile::flip>("flip", kShapeFillPaintOptionalText),
};
constexpr json::RecordDesc kPictureTileDesc{"struct PictureTile", kPictureTileFields};
constinit const json::Codec<PictureTile> kPictureTileJson = json::record_codec<PictureTile>(kPictureTileDesc);
constinit const OptionalCodec<PictureTile> kOptionalTile = json::optional_of(kPictureTileJson);

// The array form takes all 19 values in this order, so a new row changes its length and shifts the
// rows after it; the three rectangles focusRect, srcRect and stretchRect are elements 8, 15 and
// 18. themeRefIndex goes through the number codec and is therefore held as a double, not as an
// integer.
constexpr json::FieldDesc kShapeFillPaintFields[] = {
    optional_field<&ShapeFillPaint::kind>("kind", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::color>("color", kOptionalColor),
    optional_field<&ShapeFillPaint::theme_color>("themeColor", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::gradient_type>("gradientType", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::angle>("angle", kShapeFillPaintOptionalNumber),
    optional_field<&ShapeFillPaint::stops>("stops", kOptionalPaintStops),
    optional_field<&ShapeFillPaint::path_shape>("pathShape", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::focus_rect>("focusRect", kOptionalRect),
    optional_field<&ShapeFillPaint::rotate_with_shape>("rotateWithShape", kShapeFillPaintOptionalFlag),
    optional_field<&ShapeFillPaint::pattern_preset>("patternPreset", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::foreground_color>("foregroundColor", kOptionalColor),
    optional_field<&ShapeFillPaint::background_color>("backgroundColor", kOptionalColor),
    optional_field<&ShapeFillPaint::picture>("picture", kOptionalImage),
    optional_field<&ShapeFillPaint::theme_ref_index>("themeRefIndex", kShapeFillPaintOptionalNumber),
    optional_field<&ShapeFillPaint::src_rect>("srcRect", kOptionalRect),
    optional_field<&ShapeFillPaint::fill_mode>("fillMode", kShapeFillPaintOptionalText),
    optional_field<&ShapeFillPaint::tile>("tile", kOptionalTile),
    optional_field<&ShapeFillPaint::stretch_rect>("stretchRect", kOptionalRect),
    optional_field<&ShapeFillPaint::picture_opacity>("pictureOpacity", kShapeFillPaintOptionalNumber),
};
constexpr json::RecordDesc kShapeFillPaintDesc{"struct ShapeFillPaint", kShapeFillPaintFields};

}  // namespace

constinit const json::Codec<ShapeFillPaint> kShapeFillPaintJson =
    json::record_codec<ShapeFillPaint>(kShapeFillPaintDesc);

}  // namespace qo::model
