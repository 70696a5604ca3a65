/*
 * Strokes the decorations that lie over a placed picture: its optional border and the outline
 * marking a tracked change. Both entry points check the box, build a colour and a stroke, and go
 * through stroke_box, which draws the outline under the target's transform and mask and against
 * the shared budget. Border settings come from loose JSON, so they are validated before anything
 * is drawn.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "common/json/object.h"
#include "raster/color.h"
#include "raster/image/image_painting.h"
#include "raster/strokes.h"

namespace qo::raster {
namespace {

constexpr std::array<std::string_view, 4> image_border_keys = {"dash", "width", "color", "style"};

// Checked before box_outline adds the same sums, so an infinite edge or an extent as large as the
// largest float is refused with an error rather than stroked.
bool overlay_box_is_rectangle(const ImageBox& box) {
  const float right = box.x + box.w, bottom = box.y + box.h;
  if (!std::isfinite(right) || !std::isfinite(bottom) || right < box.x || bottom < box.y) return false;
  constexpr double largest = 3.4028234663852886e38;
  return double(right) - box.x < largest && double(bottom) - box.y < largest;
}

Path box_outline(const ImageBox& box) {
  PathBuilder builder;
  builder.move_to({box.x, box.y});
  builder.line_to({box.x + box.w, box.y});
  builder.line_to({box.x + box.w, box.y + box.h});
  builder.line_to({box.x, box.y + box.h});
  builder.close();
  auto path = std::move(builder).finish();
  // A path that cannot be finished becomes an empty one, which stroke_box takes as nothing to
  // draw.
  return path ? *std::move(path) : Path{};
}

// A member that is missing or null counts as absent.
const json::Value* present_member(const json::Value& object, std::string_view key) {
  const json::Value* value = object.find(key);
  return value && !value->is_null() ? value : nullptr;
}

RasterResult stroke_box(const ImageOverlayTarget& target, const ImageBox& box, RasterColor color, const Stroke& stroke) {
  const Path outline = box_outline(box);
  if (outline.verbs.empty()) return {};
  return drawn(stroke_path(target.pixmap, outline, Paint{color, std::nullopt}, stroke, target.transform, target.mask,
                           target.budget.paint),
               target.budget);
}

}  // namespace

RasterResult draw_image_border(const ImageOverlayTarget& target, const std::optional<json::Value>& border,
                               const ImageBox& box) {
  if (!border || border->is_null()) return {};
  if (!border->is_object()) return std::unexpected("image border must be an object");
  // Field names are checked before the width, so an unknown field is an error even on a border
  // that would not be drawn.
  for (const auto& [key, value] : border->as_object()) {
    if (std::ranges::find(image_border_keys, std::string_view(key)) == image_border_keys.end()) {
      return std::unexpected(fill_message("unsupported {} field: {}", {"image border", std::string_view(key)}));
    }
  }
  const json::Value* width_value = present_member(*border, "width");
  if (!width_value) return {};
  auto width = visual_field_number(*width_value);
  if (!width) return std::unexpected(width.error());
  // A zero or negative width means no border, and the dash, style and colour are then not
  // examined.
  if (!(*width > 0)) return {};
  const json::Value* color_value = present_member(*border, "color");
  const std::string_view color = color_value && color_value->is_string() ? color_value->as_string() : "#000000";

  std::optional<std::vector<float>> dash;
  // An explicit dash wins over style; a null dash counts as absent and lets style decide, and a
  // style that is not a string is ignored.
  if (const json::Value* dash_value = present_member(*border, "dash")) {
    if (!dash_value->is_array()) return std::unexpected("visual field must be a number array");
    auto numbers = visual_number_array(dash_value->as_array());
    if (!numbers) return std::unexpected(numbers.error());
    dash = std::move(*numbers);
  } else if (const json::Value* style = present_member(*border, "style"); style && style->is_string()) {
    auto pattern = dash_pattern_for_style(style->as_string(), *width);
    if (!pattern) return std::unexpected(pattern.error());
    dash = std::move(*pattern);
  }
  if (!overlay_box_is_rectangle(box)) return std::unexpected("invalid image border rectangle");
  auto paint_color = color_with_opacity(color, target.opacity);
  if (!paint_color) return std::unexpected(paint_color.error());
  const bool dashed = dash.has_value();
  auto stroke = build_stroke(*width, std::move(dash), 4, LineCap::Butt, LineJoin::Miter);
  if (!stroke) return std::unexpected(stroke.error());
  if (dashed) {
    // A 100 by 50 box has a perimeter of 300. The dash estimate is charged before stroking, so an
    // exhausted budget stops the border before any of it is drawn.
    const float perimeter = 2 * (box.w + box.h);
    if (auto r = charge_render_work(estimate_dash_segments(perimeter, stroke->dash), target.budget); !r) return r;
  }
  return stroke_box(target, box, *paint_color, *stroke);
}

RasterResult draw_revision_overlay(const ImageOverlayTarget& target, const std::optional<display::Revision>& revision,
                                   const ImageBox& box) {
  if (!revision) return {};
  if (!overlay_box_is_rectangle(box)) return std::unexpected("invalid image revision rectangle");
  const bool deleted = revision->kind == display::RevisionKind::Del;
  const std::string_view color_text = deleted ? "rgb(198, 40, 40)" : "rgb(46, 125, 50)";
  auto color = color_with_opacity(color_text, target.opacity);
  if (!color) return std::unexpected(color.error());
  auto stroke = build_stroke(2, std::nullopt, 4, LineCap::Butt, LineJoin::Miter);
  if (!stroke) return std::unexpected(stroke.error());
  if (auto r = stroke_box(target, box, *color, *stroke); !r) return r;
  if (!deleted) return {};
  // stroke_line receives the opacity through its target, so it gets the colour text rather than
  // the colour already combined with opacity. For box 10, 20, 100, 50 the line runs from (10, 70)
  // to (110, 20).
  const StrokeTarget line{target.pixmap, target.transform, target.mask, target.opacity, target.budget};
  return stroke_line(line, {box.x, box.y + box.h, box.x + box.w, box.y}, 2, color_text, std::nullopt);
}

}  // namespace qo::raster
