/*
 * Prepares a text primitive for drawing and supplies the transform and clip mask that text
 * painting uses. draw_text_primitive refuses unsupported effects, resolves the font, converts the
 * coordinates and builds the transform and paint, then hands over either to the leader drawer or
 * to draw_text_run. Glyphs are charged before the text is upper-cased or shaped.
 * text_paint_clip_mask stands apart from that path: it builds a page-size mask for a horizontal
 * band and charges the work budget for it.
 */
#include <algorithm>
#include <cmath>

#include "common/unicode_case.h"
#include "common/utf8.h"
#include "raster/backend/paint_work.h"
#include "raster/color.h"
#include "raster/painters.h"
#include "raster/text/text_drawing.h"

namespace qo::raster {
namespace {

// An absent number counts as 0, while one outside the raster range is still an error.
std::expected<float, RasterError> optional_text_number(const std::optional<display::DisplayNumber>& number) {
  if (!number) return 0.0f;
  return to_raster_coordinate(*number);
}

// The first effect the text drawer cannot paint, by its key.
std::optional<std::string_view> refused_text_field(const display::TextRunPrimitive& text) {
  if (text.text_shadow) return "textShadow";
  if (text.text_outline) return "textOutline";
  if (text.emphasis_mark) return "emphasisMark";
  if (text.text_effect) return "textEffect";
  if (text.metadata->modern_effects) return "modernEffects";
  return std::nullopt;
}

// True only when there is something to repeat, which also makes the count and glyph text present
// for draw_leader_glyphs; otherwise the text itself is drawn.
bool draws_leader(const display::TextRunPrimitive& text) {
  const auto& leader = text.metadata->leader_glyphs;
  return leader && leader->count && *leader->count != 0 && leader->glyph && !leader->glyph->empty();
}

}  // namespace

std::uint64_t text_glyph_count(const display::TextRunPrimitive& text) {
  // Small capitals are capitals too, some of them at a smaller size.
  if (text.all_caps || text.small_caps) return upper_case_character_count(text.text);
  std::uint64_t count = 0;
  for (std::size_t at = 0; at < text.text.size(); ++count) next_utf8_code_point(text.text, at);
  return count;
}

std::expected<Transform, RasterError> text_transform(float left, float top, float width, float height,
                                                     const std::optional<display::DisplayNumber>& rotation_deg,
                                                     const std::optional<display::DisplayNumber>& horizontal_scale) {
  Transform transform;
  if (rotation_deg) {
    auto degrees = to_raster_coordinate(*rotation_deg);
    if (!degrees) return std::unexpected(degrees.error());
    // The factor is pi / 180, so 90 degrees become about 1.5708 radians.
    const float theta = *degrees * 0.017453292f;
    const float c = std::cos(theta), s = std::sin(theta);
    const float cx = left + width * 0.5f, cy = top + height * 0.5f;
    const Transform rotation{c, s, -s, c, 0, 0};
    // Read from the inside out: the box centre moves to the origin, the rotation turns about it,
    // and the centre moves back.
    transform = concat(Transform::translate(cx, cy), concat(rotation, Transform::translate(-cx, -cy)));
  }
  if (horizontal_scale) {
    auto percent = to_raster_coordinate(*horizontal_scale);
    if (!percent) return std::unexpected(percent.error());
    const float s = *percent / 100.0f;
    if (!(s > 0)) return std::unexpected("horizontalScale must be positive");
    // The left edge stays fixed while the text stretches to the right: with left 10 and 50
    // percent, a point at x 30 moves to x 20.
    const float ax = left, ay = top + height * 0.5f;
    const Transform scale =
        concat(Transform::translate(ax, ay), concat(Transform::scale(s, 1), Transform::translate(-ax, -ay)));
    transform = concat(transform, scale);
  }
  return transform;
}

std::expected<std::optional<Mask>, RasterError> text_paint_clip_mask(const TextPaintContext& context,
                                                                     const std::optional<display::ClipRect>& band) {
  if (!band) return std::nullopt;
  const std::uint32_t width = context.target.width, height = context.target.height;
  RenderBudget& budget = context.budget;
  // A page pays once for its largest text mask.
  const std::uint64_t bytes = saturating_add(saturating_mul(width, height), context.crop_mask_bytes);
  // Only growth is charged: masks of 1000, 1000 and 1500 bytes add 1000, 0 and 500. The recorded
  // size rises only after the limit check passes.
  if (bytes > budget.text_mask_charged) {
    budget.work_used = saturating_add(budget.work_used, bytes - budget.text_mask_charged);
    if (budget.work_used > budget.work_limit) return std::unexpected(work_budget_message(budget));
    budget.text_mask_charged = bytes;
  }
  // Every band is a page-size mask, made, filled and multiplied anew.
  if (auto r = charge_paint(budget, paint_cost::kBandMaskFactor * double(width) * height); !r) {
    return std::unexpected(r.error());
  }
  auto mask = Mask::create(width, height);
  if (!mask) return std::unexpected(invalid_clip_mask_size());
  auto x = optional_text_number(band->x);
  if (!x) return std::unexpected(x.error());
  auto w = optional_text_number(band->w);
  if (!w) return std::unexpected(w.error());
  // A negative width counts as an empty band.
  const double band_width = std::max(*w, 0.0f);
  const double tx = context.transform.tx;
  // Only the horizontal shift of the context transform applies, and the band spans the full page
  // height. On a page 600 wide with tx 20, x -50 and width 100 run from -30 to 70 and are cut to 0
  // to 70.
  const double left = std::clamp(tx + *x, 0.0, double(width));
  const double right = std::clamp(tx + *x + band_width, 0.0, double(width));
  if (right > left) {
    const auto l = float(left), r = float(right), bottom = float(height);
    if (!std::isfinite(l) || !std::isfinite(r) || r < l) return std::unexpected("invalid text paint clip rectangle");
    fill_mask_rect(*mask, l, 0, r - l, bottom);
  }
  if (context.mask) {
    // Only the length both masks share is multiplied, which keeps the index inside each of them.
    const std::size_t common = std::min(mask->data.size(), context.mask->data.size());
    for (std::size_t i = 0; i < common; ++i) {
      // Multiplies coverage as fractions of 255, and the added 127 rounds to nearest: 255 with 90
      // stays 90, and 200 with 100 gives 78.
      mask->data[i] = std::uint8_t((unsigned(mask->data[i]) * context.mask->data[i] + 127) / 255);
    }
  }
  return std::optional<Mask>(std::move(*mask));
}

RasterResult draw_text_primitive(const TextPaintContext& context, const display::TextRunPrimitive& text) {
  // Tested ahead of the empty-text return, so an unsupported effect is an error even on empty
  // text.
  if (const auto field = refused_text_field(text)) {
    return std::unexpected(fill_message("unsupported text field: {}", {*field}));
  }
  if (text.text.empty()) return {};
  auto font = context.css_fonts.resolve(text.font);
  if (!font) return std::unexpected(font.error());
  const float size = (*font)->size;
  auto x = to_raster_coordinate(text.x);
  if (!x) return std::unexpected(x.error());
  auto baseline = to_raster_coordinate(text.baseline_y);
  if (!baseline) return std::unexpected(baseline.error());
  auto width = to_raster_coordinate(text.width);
  if (!width) return std::unexpected(width.error());
  // The box is estimated from the size, not from font metrics: size 20 on baseline 50 gives top 34
  // and height 24. draw_glyph_run_primitive uses the same proportions, so both rotate alike.
  auto local = text_transform(*x, *baseline - 0.8f * size, std::max(*width, 0.0f), 1.2f * size, text.rotation_deg,
                              text.horizontal_scale);
  if (!local) return std::unexpected(local.error());
  const Transform run = concat(context.transform, *local);
  auto color = color_with_opacity(text.color, context.opacity);
  if (!color) return std::unexpected(color.error());
  const Paint paint{*color, std::nullopt};
  // The leader takes the place of the text and charges its own glyphs, so this return comes before
  // the text's charge.
  if (draws_leader(text)) return draw_leader_glyphs(context, text, *text.metadata->leader_glyphs, **font, paint, run);
  if (auto r = charge_glyph_budget(context.budget, text_glyph_count(text)); !r) return r;
  // request.text is only a view, so this string has to live until draw_text_run returns.
  const std::string upper = text.all_caps ? to_upper_unicode(text.text) : std::string();
  auto letter = optional_text_number(text.letter_spacing);
  if (!letter) return std::unexpected(letter.error());
  auto word = optional_text_number(text.word_spacing);
  if (!word) return std::unexpected(word.error());
  TextRunRequest request;
  request.text = text.all_caps ? std::string_view(upper) : std::string_view(text.text);
  request.x = *x;
  request.baseline_y = *baseline;
  request.size = size;
  request.chain_key = (*font)->chain_key;
  request.rtl = text.rtl.value_or(false);
  if (text.metadata->lang) request.language = *text.metadata->lang;
  request.letter_spacing = *letter;
  request.word_spacing = *word;
  // Small capitals can be asked for by the primitive or by its resolved font; either one is
  // enough.
  request.small_caps = text.small_caps || (*font)->small_caps;
  return draw_text_run(context, request, paint, run);
}

}  // namespace qo::raster
