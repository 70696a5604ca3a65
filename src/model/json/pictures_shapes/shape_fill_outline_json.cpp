/*
 * Builds the codecs for the simple transform, fill and outline, each from a constant field table.
 * They are layered from the inside out: a gradient stop goes into a list, the list into a
 * gradient, and the optional gradient into both fill and outline, while the line end serves both
 * ends of an outline. Codecs that the header declares are defined outside the unnamed namespaces,
 * since a definition inside one would be a separate object with internal linkage.
 */
#include "model/json/pictures_shapes/shape_fill_outline_json.h"

#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/support/member_json.h"

namespace qo::model {
namespace {

constinit const json::Codec<std::optional<std::string>> kShapeFillOutlineOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kShapeFillOutlineOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kShapeFillOutlineOptionalNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<ColorValue>> kShapeFillOutlineOptionalColor = json::optional_of(kColorValueJson);

// An absent flip and an explicit false remain two states, since the flags are optional.
constexpr json::FieldDesc kTransform2DFields[] = {
    optional_field<&Transform2D::rotation>("rotation", kShapeFillOutlineOptionalNumber),
    optional_field<&Transform2D::flip_h>("flipH", kShapeFillOutlineOptionalFlag),
    optional_field<&Transform2D::flip_v>("flipV", kShapeFillOutlineOptionalFlag),
};
constexpr json::RecordDesc kTransform2DDesc{"struct Transform2D", kTransform2DFields};

// Both fields are required, unlike those of PaintStop in the full fill paint, so {"position":0.5}
// fails to read as a gradient stop.
constexpr json::FieldDesc kGradientStopFields[] = {
    json::field<&GradientStop::position>("position", json::kF64),
    json::field<&GradientStop::color>("color", kColorValueJson),
};
constexpr json::RecordDesc kGradientStopDesc{"struct GradientStop", kGradientStopFields};
constinit const json::Codec<GradientStop> kGradientStopJson = json::record_codec<GradientStop>(kGradientStopDesc);
constinit const json::Codec<std::vector<GradientStop>> kGradientStops = json::list_of(kGradientStopJson);

// The angle may be left out but the stops may not: a gradient without that key fails to read,
// whatever its type says.
constexpr json::FieldDesc kGradientFillFields[] = {
    json::field<&GradientFill::type>("type", json::kString),
    optional_field<&GradientFill::angle>("angle", kShapeFillOutlineOptionalNumber),
    json::field<&GradientFill::stops>("stops", kGradientStops),
};
constexpr json::RecordDesc kGradientFillDesc{"struct GradientFill", kGradientFillFields};

}  // namespace

constinit const json::Codec<GradientFill> kGradientFillJson = json::record_codec<GradientFill>(kGradientFillDesc);

namespace {

constinit const json::Codec<std::optional<GradientFill>> kOptionalGradient = json::optional_of(kGradientFillJson);

// Only type is required, and it is not tied to the other two: a fill may carry both a color and a
// gradient, or neither, and code that uses it has to allow for that.
constexpr json::FieldDesc kShapeFillFields[] = {
    json::field<&ShapeFill::type>("type", json::kString),
    optional_field<&ShapeFill::color>("color", kShapeFillOutlineOptionalColor),
    optional_field<&ShapeFill::gradient>("gradient", kOptionalGradient),
};
constexpr json::RecordDesc kShapeFillDesc{"struct ShapeFill", kShapeFillFields};

// Width and length are written even when absent, as null.
constexpr json::FieldDesc kLineEndFields[] = {
    json::field<&LineEnd::type>("type", json::kString),
    json::field<&LineEnd::width>("width", kShapeFillOutlineOptionalText, json::Presence::Optional, json::OnWrite::Always),
    json::field<&LineEnd::length>("length", kShapeFillOutlineOptionalText, json::Presence::Optional, json::OnWrite::Always),
};
// Presence::Optional governs reading and OnWrite::Always governs writing, so a line end read from
// a type alone comes back with two more keys, both null.
constexpr json::RecordDesc kLineEndDesc{"struct LineEnd", kLineEndFields};

}  // namespace

constinit const json::Codec<LineEnd> kLineEndJson = json::record_codec<LineEnd>(kLineEndDesc);

namespace {

constinit const json::Codec<std::optional<LineEnd>> kOptionalLineEnd = json::optional_of(kLineEndJson);

// Two rules meet at the line ends: an absent headEnd is left out whole, while a present one still
// writes its own width and length when they are unset.
constexpr json::FieldDesc kShapeOutlineFields[] = {
    optional_field<&ShapeOutline::width>("width", kShapeFillOutlineOptionalNumber),
    optional_field<&ShapeOutline::color>("color", kShapeFillOutlineOptionalColor),
    optional_field<&ShapeOutline::gradient>("gradient", kOptionalGradient),
    optional_field<&ShapeOutline::style>("style", kShapeFillOutlineOptionalText),
    optional_field<&ShapeOutline::cap>("cap", kShapeFillOutlineOptionalText),
    optional_field<&ShapeOutline::join>("join", kShapeFillOutlineOptionalText),
    optional_field<&ShapeOutline::head_end>("headEnd", kOptionalLineEnd),
    optional_field<&ShapeOutline::tail_end>("tailEnd", kOptionalLineEnd),
};
constexpr json::RecordDesc kShapeOutlineDesc{"struct ShapeOutline", kShapeOutlineFields};

}  // namespace

constinit const json::Codec<Transform2D> kTransform2DJson = json::record_codec<Transform2D>(kTransform2DDesc);
constinit const json::Codec<ShapeFill> kShapeFillJson = json::record_codec<ShapeFill>(kShapeFillDesc);
constinit const json::Codec<ShapeOutline> kShapeOutlineJson = json::record_codec<ShapeOutline>(kShapeOutlineDesc);

}  // namespace qo::model
