#include "layout/display_list/builder/shape_fill_stroke.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "common/json/object.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/dash_style.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {

namespace {

using build_input::ShapeFillIn;
using build_input::ShapeStrokeIn;

void put_text(json::Object& object, std::string_view key, const std::optional<std::string>& text) {
  if (text) object.insert_or_assign(key, json::Value(*text));
}

void put_finite(json::Object& object, std::string_view key, const std::optional<double>& number) {
  if (number && std::isfinite(*number)) object.insert_or_assign(key, json::Value(json::Number::from_f64(*number)));
}

// A colour member of a fill or stroke paint as the display list reads it ("FF0000" gains its
// "#"); an "auto" or unreadable colour is left out, so the reader takes the paint's default.
void put_colour(json::Object& object, std::string_view key, const std::optional<std::string>& text) {
  put_text(object, key, text ? display::document_color(*text) : std::nullopt);
}

// A word member kept only when it is one the rasterizer draws.
void put_word(json::Object& object, std::string_view key, const std::optional<std::string>& text,
              std::initializer_list<std::string_view> drawn) {
  if (text && std::ranges::find(drawn, std::string_view(*text)) != drawn.end()) put_text(object, key, text);
}

std::optional<json::Value> object_or_none(json::Object&& object) {
  if (object.empty()) return std::nullopt;
  return json::Value(std::move(object));
}

// The shape's own fill or stroke colour; an "auto" or unreadable one takes the default.
std::string shape_colour(const std::optional<std::string>& text, std::string_view fallback) {
  if (auto color = text ? display::document_color(*text) : std::nullopt) return *std::move(color);
  return std::string(fallback);
}

enum class FillKind { Solid, None, Gradient, Pattern, Unpainted };

// An absent kind paints as solid, and a theme fill as the solid colour it resolved to.
FillKind fill_kind(const std::optional<std::string>& type) {
  if (!type || *type == "solid" || *type == "theme") return FillKind::Solid;
  if (*type == "none") return FillKind::None;
  if (*type == "gradient") return FillKind::Gradient;
  if (*type == "pattern") return FillKind::Pattern;
  return FillKind::Unpainted;
}

display::ColorChannels channels_or(const std::optional<std::string>& text, display::ColorChannels fallback) {
  const auto color = text ? display::document_color(*text) : std::nullopt;
  return color ? display::read_color_text(*color).value_or(fallback) : fallback;
}

// The share of foreground a pattern preset shows: the percentage presets ("pct5" … "pct90") by
// their number, every other preset half.
double foreground_share(const std::optional<std::string>& preset) {
  if (!preset || !preset->starts_with("pct")) return 0.5;
  const char* end = preset->data() + preset->size();
  int percent = 0;
  const auto [stop, error] = std::from_chars(preset->data() + 3, end, percent);
  if (error != std::errc() || stop != end || percent < 0 || percent > 100) return 0.5;
  return percent / 100.0;
}

// The colour a pattern makes from a distance; an absent or unreadable foreground is black and
// background white, as DrawingML draws them.
std::string pattern_colour(const ShapeFillIn& fill) {
  const display::ColorChannels fore = channels_or(fill.foreground_color, {0, 0, 0, 255});
  const display::ColorChannels back = channels_or(fill.background_color, {255, 255, 255, 255});
  const double share = foreground_share(fill.pattern_preset);
  auto mix = [&](std::uint8_t f, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(f * share + b * (1 - share)));
  };
  return display::color_text_of({mix(fore.r, back.r), mix(fore.g, back.g), mix(fore.b, back.b), mix(fore.a, back.a)});
}

// A gradient stop as the rasterizer reads it: its numeric position and its readable colour; a
// stop without a readable colour takes the gradient's base colour. None for a stop that is not
// an object.
std::optional<json::Value> gradient_stop(const json::Value& stop) {
  if (!stop.is_object()) return std::nullopt;
  json::Object out;
  const json::Value* position = stop.find("position");
  if (position && position->is_number()) out.insert_or_assign("position", *position);
  const json::Value* color = stop.find("color");
  if (color && color->is_string()) put_colour(out, "color", std::string(color->as_string()));
  return json::Value(std::move(out));
}

// Path gradients spread from the centre of the box, as the radial gradient draws; other types
// are left out and the gradient is linear.
std::optional<std::string> gradient_type(const std::optional<std::string>& type) {
  if (!type) return std::nullopt;
  if (*type == "linear" || *type == "radial") return type;
  if (*type == "rectangular" || *type == "path") return "radial";
  return std::nullopt;
}

void put_gradient(json::Object& paint, const ShapeFillIn& fill) {
  put_finite(paint, "angle", fill.gradient_angle);
  json::Array stops;
  for (const auto& stop : fill.gradient_stops)
    if (auto drawn = gradient_stop(stop)) stops.push_back(*std::move(drawn));
  if (!stops.empty()) paint.insert_or_assign("stops", json::Value(std::move(stops)));
  put_text(paint, "gradientType", gradient_type(fill.gradient_type));
}

bool draws_outline(const ShapeStrokeIn& stroke) { return !stroke.width || *stroke.width > 0; }

// A custom dash the rasterizer can draw: pairs of dash and gap whose lengths, negatives counting
// as 0, add up to more than nothing.
bool drawable_dash(const std::vector<double>& dash) {
  double sum = 0;
  for (double length : dash) sum += std::max(length, 0.0);
  return dash.size() >= 2 && dash.size() % 2 == 0 && sum > 0 && std::isfinite(sum);
}

}  // namespace

std::optional<std::string> shapePlainFill(const ShapeFillIn* fill) {
  if (!fill) return std::nullopt;
  const FillKind kind = fill_kind(fill->type);
  if (kind == FillKind::None) return std::nullopt;
  if (kind == FillKind::Pattern) return pattern_colour(*fill);
  return shape_colour(fill->color, "#ffffff");
}

std::optional<json::Value> shapeFillPaint(const ShapeFillIn* fill) {
  if (!fill) return std::nullopt;
  const FillKind kind = fill_kind(fill->type);
  if (kind == FillKind::Pattern || kind == FillKind::Unpainted) return std::nullopt;
  json::Object paint;
  put_text(paint, "kind", fill->type);
  if (kind != FillKind::None) put_colour(paint, "color", fill->color);
  if (kind == FillKind::Gradient) put_gradient(paint, *fill);
  if (fill->theme_ref_index) paint.insert_or_assign("themeRefIndex", json::Value(*fill->theme_ref_index));
  return object_or_none(std::move(paint));
}

std::optional<display::ShapeStrokePrimitive> shapeStroke(const ShapeStrokeIn* stroke) {
  if (!stroke || !draws_outline(*stroke)) return std::nullopt;
  display::ShapeStrokePrimitive out;
  out.color = shape_colour(stroke->color, "#000000");
  out.width = display::round_display_number(stroke->width.value_or(1.0));
  const auto dash = stroke->dash ? display::shape_dash_style(*stroke->dash) : std::nullopt;
  if (dash && *dash != display::ShapeDash::Solid) out.dash = stroke->dash;
  return out;
}

std::optional<json::Value> shapeStrokePaint(const ShapeStrokeIn* stroke) {
  if (!stroke || !draws_outline(*stroke)) return std::nullopt;
  json::Object paint;
  put_colour(paint, "color", stroke->color);
  if (stroke->dash && display::shape_dash_style(*stroke->dash)) put_text(paint, "dash", stroke->dash);
  put_word(paint, "compound", stroke->compound, {"single"});
  put_word(paint, "alignment", stroke->alignment, {"center"});
  put_word(paint, "cap", stroke->cap, {"flat", "round", "square"});
  put_word(paint, "join", stroke->join, {"miter", "round", "bevel"});
  put_finite(paint, "width", stroke->width);
  put_finite(paint, "miterLimit", stroke->miter_limit);
  if (drawable_dash(stroke->custom_dash)) {
    json::Array dashes;
    for (double d : stroke->custom_dash) dashes.push_back(json::Value(json::Number::from_f64(d)));
    paint.insert_or_assign("customDash", json::Value(std::move(dashes)));
  }
  return object_or_none(std::move(paint));
}

}  // namespace qo::display_builder
