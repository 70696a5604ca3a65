/*
 * Builds the flat map of display properties for a picture. Each part of the picture is read
 * through small lenient readers that give nothing for a missing or wrongly typed member, so odd
 * input shortens the payload instead of failing. Size, wrap distances and extents go from EMU to
 * CSS pixels, the wrap type is reduced to a float side and a display mode, and the transform
 * becomes CSS text. Crop values and position offsets are copied without conversion. A last pass
 * removes the nulls that copied members brought along.
 */
#include "edit/seed/drawing_payload.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// Together these make 9525 EMU one CSS pixel, so a width of 952500 becomes 100 pixels.
constexpr double kEmuPerInch = 914400;
constexpr double kCssPixelsPerInch = 96;

std::optional<std::string_view> text_member(const Value* value, std::string_view key) {
  const Value* m = member(value, key);
  if (m == nullptr || !m->is_string()) return std::nullopt;
  return m->as_string();
}

std::optional<double> number_member(const Value* value, std::string_view key) {
  const Value* m = member(value, key);
  if (m == nullptr || !m->is_number()) return std::nullopt;
  return m->as_number().as_f64();
}

// EMU to CSS pixels; none when not a finite number, or when zero and `zero_is_absent`.
std::optional<double> pixels(const Value* value, std::string_view key, bool zero_is_absent) {
  const auto emu = number_member(value, key);
  if (!emu || (zero_is_absent && *emu == 0)) return std::nullopt;
  const double px = *emu / kEmuPerInch * kCssPixelsPerInch;
  if (!std::isfinite(px)) return std::nullopt;
  return px;
}

void put(Object& payload, std::string_view key, std::optional<double> number) {
  if (number) payload.insert_or_assign(key, Value(*number));
}

// `source_key` differs from `key` where the payload renames a member, as when the crop's `top` is
// stored as `cropTop`.
void copy_member(Object& payload, std::string_view key, const Value* from, std::string_view source_key) {
  if (const Value* m = member(from, source_key)) payload.insert_or_assign(key, *m);
}

// The two fields must be read together: a picture behind or in front of the text has display
// "float" but no float side.
struct Placement {
  std::string_view css_float = "none";
  std::string_view display = "block";
};

Placement classify_wrap(std::string_view type, std::optional<std::string_view> wrap_text,
                        std::optional<std::string_view> alignment) {
  if (type == "inline") return {"none", "inline"};
  if (type == "behind" || type == "inFront") return {"none", "float"};
  if (type == "square" || type == "tight" || type == "through") {
    // Text on one side means the picture floats to the other, so `wrapText` "right" gives a left
    // float. An explicit side wins over the alignment; with any other `wrapText` the alignment
    // decides, and it names the picture's own side, so "left" gives a left float. With neither,
    // the picture is a block.
    std::string_view side = "none";
    if (wrap_text == "right") side = "left";
    else if (wrap_text == "left") side = "right";
    else if (alignment == "left") side = "left";
    else if (alignment == "right") side = "right";
    return {side, side == "none" ? "block" : "float"};
  }
  // Other types end here too, including the empty text that seed_drawing passes when there is no
  // wrap type.
  return {"none", "block"};
}

// Shortest round-trip digits, positional, without a fraction when integral.
std::string degrees_text(double value) {
  if (value == std::trunc(value)) return json::integral_text(value);
  return json::plain_decimal_text(value);
}

std::optional<std::string> transform_text(const Value* transform) {
  if (transform == nullptr) return std::nullopt;
  std::string text;
  // Parts are joined by a space, the rotation before the flips. The order matters because CSS
  // transform functions do not commute in general; a 90 degree turn with `flipH` gives
  // "rotate(90deg) scaleX(-1)".
  auto add = [&](std::string_view part) {
    if (!text.empty()) text.push_back(' ');
    text += part;
  };
  if (const auto rotation = number_member(transform, "rotation"); rotation && *rotation != 0)
    add("rotate(" + degrees_text(*rotation) + "deg)");
  if (const Value* flip = transform->find("flipH"); flip != nullptr && json::json_truthy(*flip)) add("scaleX(-1)");
  if (const Value* flip = transform->find("flipV"); flip != nullptr && json::json_truthy(*flip)) add("scaleY(-1)");
  // A zero rotation without flips leaves no text, and so no `transform` key in the payload.
  if (text.empty()) return std::nullopt;
  return text;
}

std::string_view border_style(std::optional<std::string_view> style) {
  // Only three CSS styles come out: a name outside these lists is drawn solid, the same as no
  // style at all.
  if (!style) return "solid";
  if (*style == "dot" || *style == "sysDot") return "dotted";
  for (std::string_view dashed :
       {"dash", "lgDash", "dashDot", "lgDashDot", "lgDashDotDot", "sysDash", "sysDashDot", "sysDashDotDot"})
    if (*style == dashed) return "dashed";
  return "solid";
}

void put_border(Object& payload, const Value* outline) {
  if (outline == nullptr) return;
  if (const auto emu = number_member(outline, "width"); emu && *emu != 0) {
    // Rounds to hundredths of a pixel: 12700 EMU is 1.3333 pixels or 133.33 hundredths, stored as
    // 1.33.
    const double hundredths = *emu / kEmuPerInch * kCssPixelsPerInch * 100;
    const double width = json::round_half_away(hundredths) / 100;
    if (std::isfinite(width)) {
      payload.insert_or_assign("borderWidth", Value(width));
      payload.insert_or_assign("borderStyle", Value(border_style(text_member(outline, "style"))));
    }
  }
  // The colour is stored even without a usable width, whereas the style above is stored only along
  // with one.
  const Value* color = object_member(outline, "color");
  if (const auto rgb = text_member(color, "rgb")) payload.insert_or_assign("borderColor", Value("#" + std::string(*rgb)));
}

Value position_payload(const Value& position) {
  // A position of another kind gives an empty object, so the payload has a `position` key whenever
  // the picture has one.
  Object out;
  if (position.is_object()) {
    if (const Value* horizontal = position.find("horizontal")) out.insert_or_assign("horizontal", seed_position_axis(*horizontal));
    if (const Value* vertical = position.find("vertical")) out.insert_or_assign("vertical", seed_position_axis(*vertical));
    copy_member(out, "relativeHeight", &position, "relativeHeight");
  }
  return Value(std::move(out));
}

}  // namespace

Value seed_position_axis(const Value& axis) {
  Object out;
  // All three keys start as null so that a direct caller finds each of them, whatever the axis
  // lacks. In seed_drawing's payload the final null removal takes out those still unfilled.
  out.insert_or_assign("relativeTo", Value());
  out.insert_or_assign("posOffset", Value());
  out.insert_or_assign("align", Value());
  copy_member(out, "relativeTo", &axis, "relativeTo");
  copy_member(out, "posOffset", &axis, "posOffset");
  copy_member(out, "align", &axis, "alignment");
  return Value(std::move(out));
}

Object seed_drawing(const Value& image) {
  static const Value kEmpty{Object()};
  // An image that is null or of another kind is read as an empty object, which leaves `src` and
  // `wrapType` empty, `cssFloat` "none" and `displayMode` "block". Both operands are const
  // lvalues, so `picture` refers to one of them without a copy.
  const Value& picture = image.is_object() ? image : kEmpty;
  Object payload;

  payload.insert_or_assign("src", Value(text_member(&picture, "src").value_or("")));
  for (std::string_view key : {"alt", "title", "rId", "hlinkHref", "shapeType", "opacity", "layoutInCell", "allowOverlap"})
    copy_member(payload, key, &picture, key);

  const Value* size = object_member(&picture, "size");
  // A width, height or extent of 0 leaves its key out, while the wrap distances below keep 0 as a
  // real distance.
  put(payload, "width", pixels(size, "width", true));
  put(payload, "height", pixels(size, "height", true));

  const Value* wrap = object_member(&picture, "wrap");
  const std::string_view wrap_type = text_member(wrap, "type").value_or("");
  const auto wrap_text = text_member(wrap, "wrapText");
  const Value* position = picture.find("position");
  // The horizontal alignment is needed before the position itself is stored, because it can settle
  // the float side.
  const Value* horizontal = position != nullptr && position->is_object() ? object_member(position, "horizontal") : nullptr;
  const Placement placement = classify_wrap(wrap_type, wrap_text, text_member(horizontal, "alignment"));
  payload.insert_or_assign("wrapType", Value(wrap_type));
  payload.insert_or_assign("cssFloat", Value(placement.css_float));
  payload.insert_or_assign("displayMode", Value(placement.display));
  if (wrap_text) payload.insert_or_assign("wrapText", Value(*wrap_text));
  put(payload, "distTop", pixels(wrap, "distT", false));
  put(payload, "distBottom", pixels(wrap, "distB", false));
  put(payload, "distLeft", pixels(wrap, "distL", false));
  put(payload, "distRight", pixels(wrap, "distR", false));

  if (position != nullptr) payload.insert_or_assign("position", position_payload(*position));
  if (auto transform = transform_text(object_member(&picture, "transform")))
    payload.insert_or_assign("transform", Value(std::move(*transform)));
  put_border(payload, object_member(&picture, "outline"));

  const Value* crop = object_member(&picture, "crop");
  copy_member(payload, "cropTop", crop, "top");
  copy_member(payload, "cropRight", crop, "right");
  copy_member(payload, "cropBottom", crop, "bottom");
  copy_member(payload, "cropLeft", crop, "left");

  const Value* padding = object_member(&picture, "padding");
  put(payload, "effectExtentTop", pixels(padding, "top", true));
  put(payload, "effectExtentBottom", pixels(padding, "bottom", true));
  put(payload, "effectExtentLeft", pixels(padding, "left", true));
  put(payload, "effectExtentRight", pixels(padding, "right", true));

  return json_map_without_nulls(Value(std::move(payload)));
}

}  // namespace qo::seed
