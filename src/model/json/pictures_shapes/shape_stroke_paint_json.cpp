/*
 * Gives a shape's stroke paint and its line ends their JSON form through constant tables. Each row
 * ties a struct member to its key and to a codec for that member's type, and a record descriptor
 * joins the rows to the struct's name. The layers build upward: scalar codecs feed the line-end
 * record, whose codec is wrapped as optional and used for both ends of the stroke.
 */
#include "model/json/pictures_shapes/shape_stroke_paint_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"
#include "model/json/pictures_shapes/shape_fill_paint_json.h"

namespace qo::model {
namespace {

template <class T>
using OptionalCodec = json::Codec<std::optional<T>>;

constinit const OptionalCodec<std::string> kShapeStrokePaintOptionalText = json::optional_of(json::kString);
constinit const OptionalCodec<double> kShapeStrokePaintOptionalNumber = json::optional_of(json::kF64);
constinit const OptionalCodec<ShapeFillPaint> kShapeStrokePaintOptionalFillPaint = json::optional_of(kShapeFillPaintJson);
// Needs a name of its own because the optional codec below refers to this object; a temporary
// would be gone once the initializer had run.
constinit const json::Codec<std::vector<double>> kNumbers = json::list_of(json::kF64);
constinit const OptionalCodec<std::vector<double>> kOptionalNumbers = json::optional_of(kNumbers);

constexpr json::FieldDesc kStrokeEndFields[] = {
    optional_field<&StrokeEnd::type>("type", kShapeStrokePaintOptionalText),
    optional_field<&StrokeEnd::width>("width", kShapeStrokePaintOptionalText),
    optional_field<&StrokeEnd::length>("length", kShapeStrokePaintOptionalText),
};
constexpr json::RecordDesc kStrokeEndDesc{"struct StrokeEnd", kStrokeEndFields};

}  // namespace

// Stands outside the unnamed namespace because the header declares it extern; a definition inside
// would be a separate object with internal linkage.
constinit const json::Codec<StrokeEnd> kStrokeEndJson = json::record_codec<StrokeEnd>(kStrokeEndDesc);

namespace {

constinit const OptionalCodec<StrokeEnd> kOptionalStrokeEnd = json::optional_of(kStrokeEndJson);

// Keys are spelled by hand, so custom_dash becomes "customDash"; changing a string changes the
// stored format. A member added to the struct is neither read nor written until it has a row here.
constexpr json::FieldDesc kShapeStrokePaintFields[] = {
    optional_field<&ShapeStrokePaint::fill>("fill", kShapeStrokePaintOptionalFillPaint),
    optional_field<&ShapeStrokePaint::width>("width", kShapeStrokePaintOptionalNumber),
    optional_field<&ShapeStrokePaint::dash>("dash", kShapeStrokePaintOptionalText),
    optional_field<&ShapeStrokePaint::custom_dash>("customDash", kOptionalNumbers),
    optional_field<&ShapeStrokePaint::compound>("compound", kShapeStrokePaintOptionalText),
    optional_field<&ShapeStrokePaint::alignment>("alignment", kShapeStrokePaintOptionalText),
    optional_field<&ShapeStrokePaint::cap>("cap", kShapeStrokePaintOptionalText),
    optional_field<&ShapeStrokePaint::join>("join", kShapeStrokePaintOptionalText),
    optional_field<&ShapeStrokePaint::miter_limit>("miterLimit", kShapeStrokePaintOptionalNumber),
    optional_field<&ShapeStrokePaint::head_end>("headEnd", kOptionalStrokeEnd),
    optional_field<&ShapeStrokePaint::tail_end>("tailEnd", kOptionalStrokeEnd),
    optional_field<&ShapeStrokePaint::theme_ref_index>("themeRefIndex", kShapeStrokePaintOptionalNumber),
};
constexpr json::RecordDesc kShapeStrokePaintDesc{"struct ShapeStrokePaint", kShapeStrokePaintFields};

}  // namespace

constinit const json::Codec<ShapeStrokePaint> kShapeStrokePaintJson =
    json::record_codec<ShapeStrokePaint>(kShapeStrokePaintDesc);

}  // namespace qo::model
