/*
 * Turns a shape's fill and stroke descriptions into paints and outlines for the rasteriser.
 * build_shape_fill picks the kind of fill and passes gradients on to build_fill_paint, while
 * build_shape_stroke merges the plain stroke with the richer strokePaint object. Both return an
 * empty optional when there is nothing to draw and an error when the description is not supported,
 * so callers must tell the two apart. Unknown keys are refused, not ignored, and the opacity is
 * folded into each colour here.
 */
#include "raster/shape_paints.h"

#include <algorithm>
#include <cmath>

#include "common/json/object.h"
#include "raster/color.h"
#include "raster/strokes.h"

namespace qo::raster {
namespace {

// Keys that may appear in fillPaint at all. Each kind of fill then refuses those it cannot use, so
// being listed here does not mean a field is drawn.
constexpr std::string_view fill_paint_keys[] = {
    "kind", "color", "angle", "stops", "gradientType", "themeRefIndex", "patternPreset", "foregroundColor",
    "backgroundColor", "pictureRelId", "pictureFillMode", "pictureSrc", "pictureSrcRect", "pictureTile",
    "pictureStretchRect", "pictureOpacity"};
// Fields a "none" fill may not carry, in the order they are reported; solid fills skip "color".
constexpr std::string_view fill_kind_fields[] = {
    "color", "angle", "stops", "gradientType", "patternPreset", "foregroundColor", "backgroundColor", "pictureRelId",
    "pictureFillMode", "pictureSrc", "pictureSrcRect", "pictureTile", "pictureStretchRect", "pictureOpacity"};
// "headEnd" and "tailEnd" are let through so that a null value passes; any other value gets its
// own error later.
constexpr std::string_view stroke_paint_keys[] = {"color", "width",    "dash",    "customDash", "compound", "alignment",
                                                  "cap",   "join",     "miterLimit", "headEnd", "tailEnd"};

// Reports the first unknown key in the object's own order; `owner` names the object in the
// message.
RasterResult check_keys(const json::Object& object, std::span<const std::string_view> allowed, std::string_view owner) {
  for (const auto& [key, value] : object) {
    if (std::ranges::find(allowed, std::string_view(key)) == allowed.end()) {
      return std::unexpected(fill_message("unsupported {} field: {}", {owner, std::string_view(key)}));
    }
  }
  return {};
}

// A value that is not a string counts as missing, so callers fall back to their default and raise
// no error. The view points into the JSON value and must not outlive it.
std::optional<std::string_view> string_member(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (v && v->is_string()) return v->as_string();
  return std::nullopt;
}

std::expected<float, RasterError> shape_coordinate(const display::DisplayNumber& n) { return to_raster_coordinate(n); }

// Returns at least two stops, sorted by position within 0 to 1. `base` is parsed first, so an
// invalid base colour fails even when every stop brings its own.
std::expected<std::vector<GradientStop>, RasterError> gradient_stops(const json::Value& paint, std::string_view base,
                                                                     float opacity) {
  auto base_color = color_with_opacity(base, opacity);
  if (!base_color) return std::unexpected(base_color.error());
  const std::vector<GradientStop> plain{{0, *base_color}, {1, *base_color}};
  const json::Value* stops = paint.find("stops");
  if (!stops) return plain;
  if (!stops->is_array()) return std::unexpected("gradient stops must be an array");
  std::vector<GradientStop> out;
  for (const json::Value& stop : stops->as_array()) {
    if (!stop.is_object()) return std::unexpected("gradient stop must be an object");
    if (auto r = check_keys(stop.as_object(), std::array<std::string_view, 2>{"color", "position"}, "gradient stop");
        !r) {
      return std::unexpected(r.error());
    }
    // A stop without a position sits at the start.
    float position = 0;
    if (const json::Value* p = stop.find("position")) {
      auto value = visual_field_number(*p);
      if (!value) return std::unexpected(value.error());
      position = *value;
    }
    // Positions come either as fractions or in 100000ths: 0.5 and 50000 both give 0.5. Exactly 1
    // is taken as the fraction, the end of the gradient.
    if (position > 1) position /= 100000;
    // Negative positions move to the start, and those above 100000 to the end.
    position = std::clamp(position, 0.0f, 1.0f);
    auto color = color_with_opacity(string_member(stop, "color").value_or(base), opacity);
    if (!color) return std::unexpected(color.error());
    out.push_back({position, *color});
  }
  if (out.empty()) return plain;
  // A single stop has nothing to blend with, so its colour is put at both ends whatever its
  // position.
  if (out.size() == 1) return std::vector<GradientStop>{{0, out[0].color}, {1, out[0].color}};
  // Stable, so stops sharing a position keep their given order, which decides the colour on each
  // side of a hard edge. strong_order is a total order on floats, as the sort requires.
  std::ranges::stable_sort(out, [](const GradientStop& a, const GradientStop& b) {
    return std::strong_order(a.position, b.position) < 0;
  });
  return out;
}

}  // namespace

// Makes a gradient across the shape's box. Skipping four entries leaves "color", "angle", "stops"
// and "gradientType" allowed and refuses the pattern and picture fields.
std::expected<Paint, RasterError> build_fill_paint(const json::Value& paint, const display::ShapePrimitive& shape,
                                                   float opacity) {
  for (std::string_view field : std::span(fill_kind_fields).subspan(4)) {
    if (paint.find(field)) return std::unexpected(fill_message("unsupported gradient fill field: {}", {field}));
  }
  // The base colour is the paint's own, else the shape's fill, else black. It serves stops that
  // have no colour and gradients that have no stops.
  const std::string_view base = string_member(paint, "color").value_or(shape.fill ? std::string_view(*shape.fill) : "#000000");
  auto stops = gradient_stops(paint, base, opacity);
  if (!stops) return std::unexpected(stops.error());
  float box[4];
  const display::DisplayNumber* fields[] = {&shape.x, &shape.y, &shape.w, &shape.h};
  for (int i = 0; i < 4; ++i) {
    auto v = shape_coordinate(*fields[i]);
    if (!v) return std::unexpected(v.error());
    box[i] = *v;
  }
  const float w = box[2], h = box[3];
  const Point center{box[0] + w / 2, box[1] + h / 2};
  bool radial = false;
  // A missing type means linear.
  if (auto type = string_member(paint, "gradientType")) {
    if (*type == "radial") {
      radial = true;
    } else if (*type != "linear") {
      return std::unexpected(fill_message("unsupported gradient type: {}", {*type}));
    }
  }
  // Must be taken before the stops are moved into the gradient below.
  const Paint last_stop_solid{stops->back().color, std::nullopt};
  Gradient gradient;
  gradient.stops = std::move(*stops);
  if (radial) {
    // Half the longer side: a 200 by 100 box gets radius 100, so the circle reaches the short
    // sides but not the corners.
    const float radius = std::fmax(w, h) / 2;
    if (!std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
      return std::unexpected("invalid shape gradient");
    }
    // A vanishing radius has no ring to spread the stops over: the last stop covers it.
    if (radius <= 0x1p-15f) return last_stop_solid;
    gradient.kind = GradientKind::Radial;
    gradient.start = center;
    gradient.radius = radius;
    return Paint{{}, std::move(gradient)};
  }
  float angle = 0;
  if (const json::Value* a = paint.find("angle")) {
    auto value = visual_field_number(*a);
    if (!value) return std::unexpected(value.error());
    angle = *value;
  }
  // Degrees to radians.
  const float theta = angle * 0.017453292f;
  const float c = std::cos(theta), s = std::sin(theta);
  // Half the box's extent along the gradient direction, so the end stops meet its outermost
  // points. A 200 by 100 box gives 100 at 0 degrees, 50 at 90 and about 106 at 45, where the line
  // runs past the sides so that the corners are covered.
  const float half = (w * std::fabs(c) + h * std::fabs(s)) / 2;
  gradient.start = {center.x - half * c, center.y - half * s};
  gradient.end = {center.x + half * c, center.y + half * s};
  if (!std::isfinite(gradient.start.x) || !std::isfinite(gradient.start.y) || !std::isfinite(gradient.end.x) ||
      !std::isfinite(gradient.end.y)) {
    return std::unexpected("invalid shape gradient");
  }
  // A box with almost no extent along the direction gives no line to spread the stops over, so the
  // last stop fills it, as in the radial case.
  if (std::hypot(gradient.end.x - gradient.start.x, gradient.end.y - gradient.start.y) <= 0x1p-15f) {
    return last_stop_solid;
  }
  return Paint{{}, std::move(gradient)};
}

// `shape.metadata` must be set. Without a fillPaint the shape's own fill colour is used, and with
// neither there is no fill.
std::expected<std::optional<Paint>, RasterError> build_shape_fill(const display::ShapePrimitive& shape, float opacity) {
  const auto& fill_paint = shape.metadata->fill_paint;
  auto plain = [&](std::optional<std::string_view> color) -> std::expected<std::optional<Paint>, RasterError> {
    if (!color) return std::nullopt;
    auto paint = solid_paint(*color, opacity);
    if (!paint) return std::unexpected(paint.error());
    return *paint;
  };
  std::optional<std::string_view> own_fill;
  if (shape.fill) own_fill = *shape.fill;
  if (!fill_paint) return plain(own_fill);
  if (!fill_paint->is_object()) return std::unexpected("shape fillPaint must be an object");
  if (auto r = check_keys(fill_paint->as_object(), fill_paint_keys, "shape fillPaint"); !r) {
    return std::unexpected(r.error());
  }
  // A missing kind, or one that is not a string, is treated as "solid".
  const std::string_view kind = string_member(*fill_paint, "kind").value_or("solid");
  auto refuse_fields = [&](std::span<const std::string_view> fields) -> RasterResult {
    for (std::string_view field : fields) {
      if (fill_paint->find(field)) return std::unexpected(fill_message("unsupported shape {} field for this fill kind", {field}));
    }
    return {};
  };
  // An explicit "none" overrides the shape's own fill colour.
  if (kind == "none") {
    if (auto r = refuse_fields(fill_kind_fields); !r) return std::unexpected(r.error());
    return std::nullopt;
  }
  // "theme" is painted just like "solid", from "color" or the shape's own fill; "themeRefIndex" is
  // accepted but not used to look up a colour. The subspan drops "color" from the refused fields.
  if (kind == "solid" || kind == "theme") {
    if (auto r = refuse_fields(std::span(fill_kind_fields).subspan(1)); !r) return std::unexpected(r.error());
    auto color = string_member(*fill_paint, "color");
    return plain(color ? color : own_fill);
  }
  if (kind == "gradient") {
    auto paint = build_fill_paint(*fill_paint, shape, opacity);
    if (!paint) return std::unexpected(paint.error());
    return *paint;
  }
  // Picture and pattern kinds end up here, although their fields are among the accepted keys.
  return std::unexpected(fill_message("unsupported shape fillPaint kind: {}", {kind}));
}

// Starts from defaults, overlays shape.stroke, then overlays strokePaint field by field, so a
// strokePaint with only a colour keeps the plain stroke's width and dash. `path` is used only to
// estimate the work of dashing. `shape.metadata` must be set.
std::expected<std::optional<ShapeOutline>, RasterError> build_shape_stroke(const display::ShapePrimitive& shape,
                                                                           const Path& path, float opacity,
                                                                           RenderBudget& budget) {
  const auto& stroke_paint = shape.metadata->stroke_paint;
  if (!shape.stroke && !stroke_paint) return std::nullopt;
  // Applies when a strokePaint stands alone and gives no width; the colour then defaults to black.
  float width = 1;
  std::optional<std::string_view> color, dash_style;
  if (shape.stroke) {
    auto w = to_raster_coordinate(shape.stroke->width);
    if (!w) return std::unexpected(w.error());
    width = *w;
    color = shape.stroke->color;
    if (shape.stroke->dash) dash_style = *shape.stroke->dash;
  }
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  float miter_limit = 4;
  std::optional<std::vector<float>> custom_dash;
  if (stroke_paint) {
    if (!stroke_paint->is_object()) return std::unexpected("shape strokePaint must be an object");
    if (auto r = check_keys(stroke_paint->as_object(), stroke_paint_keys, "shape strokePaint"); !r) {
      return std::unexpected(r.error());
    }
    const json::Value& p = *stroke_paint;
    if (auto c = string_member(p, "color")) color = c;
    if (const json::Value* w = p.find("width")) {
      auto value = visual_field_number(*w);
      if (!value) return std::unexpected(value.error());
      width = *value;
    }
    if (auto d = string_member(p, "dash")) dash_style = d;
    // Stricter than the string fields: a customDash that is not an array is an error, not a
    // missing value.
    if (const json::Value* d = p.find("customDash")) {
      if (!d->is_array()) return std::unexpected("visual field must be a number array");
      const auto& array = d->as_array();
      auto numbers = visual_number_array(std::span<const json::Value>(array.data(), array.size()));
      if (!numbers) return std::unexpected(numbers.error());
      custom_dash = std::move(*numbers);
    }
    if (auto v = string_member(p, "compound"); v && *v != "single") {
      return std::unexpected(fill_message("unsupported shape stroke compound: {}", {*v}));
    }
    if (auto v = string_member(p, "alignment"); v && *v != "center") {
      return std::unexpected(fill_message("unsupported shape stroke alignment: {}", {*v}));
    }
    // Line ends are not drawn, so anything but null is refused and not silently dropped.
    for (std::string_view end : {"headEnd", "tailEnd"}) {
      const json::Value* v = p.find(end);
      if (v && !v->is_null()) return std::unexpected(fill_message("unsupported shape stroke field: {}", {end}));
    }
    if (auto v = string_member(p, "cap")) {
      if (*v == "flat") cap = LineCap::Butt;
      else if (*v == "round") cap = LineCap::Round;
      else if (*v == "square") cap = LineCap::Square;
      else return std::unexpected(fill_message("unsupported shape stroke cap: {}", {*v}));
    }
    if (auto v = string_member(p, "join")) {
      if (*v == "miter") join = LineJoin::Miter;
      else if (*v == "round") join = LineJoin::Round;
      else if (*v == "bevel") join = LineJoin::Bevel;
      else return std::unexpected(fill_message("unsupported shape stroke join: {}", {*v}));
    }
    if (const json::Value* m = p.find("miterLimit")) {
      auto value = visual_field_number(*m);
      if (!value) return std::unexpected(value.error());
      // A miter is never shorter than the stroke is wide, so limits below 1 are raised to 1.
      miter_limit = std::fmax(*value, 1.0f);
    }
  }
  // Tested after the merge, so it covers a width from either source.
  if (width < 0) return std::unexpected("shape stroke width must be non-negative");
  // A zero width means no outline. Returning here also means that the dash style and colour of
  // such a stroke are not examined.
  if (width == 0) return std::nullopt;
  std::optional<std::vector<float>> dash;
  // Custom lengths are multiples of the stroke width: 3 and 1 at width 2 become 6 and 2. Negative
  // lengths become 0. A custom dash takes precedence over a named style, which is then not looked
  // up.
  if (custom_dash) {
    for (float& v : *custom_dash) v = std::fmax(v, 0.0f) * width;
    dash = std::move(custom_dash);
  } else {
    auto named = dash_pattern_for_style(dash_style, width);
    if (!named) return std::unexpected(named.error());
    dash = std::move(*named);
  }
  auto paint_color = color_with_opacity(color.value_or("#000000"), opacity);
  if (!paint_color) return std::unexpected(paint_color.error());
  auto stroke = build_stroke(width, dash, miter_limit, cap, join);
  if (!stroke) return std::unexpected(stroke.error());
  // Dashing splits the path into pieces whose number grows with its length and shrinks with longer
  // dashes, so the estimate is charged here, before the outline is returned for drawing. Solid
  // strokes are not charged at this point.
  if (dash) {
    if (auto r = charge_render_work(estimate_dash_segments(path_length(path), *dash), budget); !r) {
      return std::unexpected(r.error());
    }
  }
  return ShapeOutline{Paint{*paint_color, std::nullopt}, std::move(*stroke)};
}

}  // namespace qo::raster
