/*
 * Draws primitives and page borders onto a page. A primitive is first checked for fields that
 * don't belong to its kind, then its opacity factors are multiplied together, and then it is
 * painted. Without a clip it goes straight to the page; with one it is painted on a separate
 * surface through a mask, and that surface is composited onto the page. The surface, the mask and
 * the last clip rectangle live in RasterContext, so successive primitives with the same clip can
 * reuse them. Clip work is charged to the budget before it is done.
 */
#include "raster/painters.h"

#include <cmath>

#include "raster/backend/paint_work.h"

namespace qo::raster {
namespace {

// The lambda's explicit return type keeps this a reference into the primitive. With a deduced type
// it would copy the metadata and the result would dangle.
const display::PrimitiveMetadata& metadata_of(const display::Primitive& primitive) {
  return std::visit([](const auto& p) -> const display::PrimitiveMetadata& { return p.metadata.get(); }, primitive);
}

// One bit per kind, so that a rule can admit several kinds by combining them.
enum KindBit : unsigned {
  Text = 1 << 0, GlyphRun = 1 << 1, Rect = 1 << 2, Line = 1 << 3, Image = 1 << 4, Shape = 1 << 5, Decoration = 1 << 6
};

float clamp_unit(float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); }

// An absent number gives the fallback as it is, so callers must pass one already between 0 and 1.
// A number that can't be converted is an error, not a fallback.
std::expected<float, RasterError> factor(const std::optional<display::DisplayNumber>& number, float fallback) {
  if (!number) return fallback;
  auto value = to_raster_coordinate(*number);
  if (!value) return std::unexpected(value.error());
  return clamp_unit(*value);
}

// The budget is charged for the largest size reached so far. A 100 × 50 request counts 25000; if
// 20000 was charged before, 5000 is added, and a later smaller rebuild adds nothing. The
// saturating products stop a huge size from wrapping round to a cheap one.
RasterResult build_clip_buffers(RasterContext& context, std::int32_t width, std::int32_t height) {
  const std::uint64_t bytes = saturating_mul(saturating_mul(5, std::uint64_t(width)), std::uint64_t(height));
  RenderBudget& budget = context.budget;
  if (bytes > budget.clip_charged) {
    // Charging comes before allocation, so a request over the budget fails without taking the
    // memory. clip_charged moves up once the charge has been accepted.
    if (auto r = charge_work(budget, bytes - budget.clip_charged); !r) return r;
    budget.clip_charged = bytes;
  }
  auto surface = Pixmap::create(std::uint32_t(width), std::uint32_t(height));
  if (!surface) return std::unexpected("invalid clip size");
  context.clip_surface = std::move(surface);
  auto mask = Mask::create(std::uint32_t(width), std::uint32_t(height));
  if (!mask) return std::unexpected(invalid_clip_mask_size());
  context.clip_mask = std::move(mask);
  context.clip_width = std::uint32_t(width), context.clip_height = std::uint32_t(height);
  return {};
}

RasterResult paint_clipped(RasterContext& context, Pixmap& page, const display::Primitive& primitive,
                           const RenderResources& resources, const ImageScope& scope, const display::ClipRect& clip,
                           float opacity) {
  float rect[4];
  const std::optional<display::DisplayNumber>* fields[] = {&clip.x, &clip.y, &clip.w, &clip.h};
  for (int i = 0; i < 4; ++i) {
    // A missing field counts as 0, so a clip without a width or height covers nothing.
    auto value = fields[i]->has_value() ? to_raster_coordinate(**fields[i]) : std::expected<float, RasterError>(0.0f);
    if (!value) return std::unexpected(value.error());
    rect[i] = *value;
  }
  const float w = std::fmax(rect[2], 0.0f), h = std::fmax(rect[3], 0.0f);
  const float left = std::fmax(rect[0], 0.0f), top = std::fmax(rect[1], 0.0f);
  // The right and bottom edges come from the unclamped origin, so cutting at the page edge doesn't
  // shift the clip. With x = -10 and w = 30, left becomes 0 and right is 20, not 30.
  const float right = std::fmin(rect[0] + w, float(page.width)), bottom = std::fmin(rect[1] + h, float(page.height));
  // Written as negated comparisons so that a NaN edge also counts as empty. A primitive clipped
  // away entirely is a success with nothing drawn.
  if (!(right > left) || !(bottom > top)) return {};
  const float cw = right - left, ch = bottom - top;
  // The comparison is exact and uses the clamped values, so two clips that differ just outside the
  // page share one mask.
  const bool same = context.clip_rect_valid && context.clip_rect[0] == left && context.clip_rect[1] == top &&
                    context.clip_rect[2] == cw && context.clip_rect[3] == ch;
  if (!same) {
    // The buffer covers whole pixels around the clip. A left of 10.5 and a width of 20.25 end at
    // 30.75, so ix is 10 and nw is 31 - 10 = 21.
    const std::int32_t ix = saturating_i32(std::floor(left)), iy = saturating_i32(std::floor(top));
    const std::int32_t nw = saturating_i32(double(std::ceil(left + cw)) - ix);
    const std::int32_t nh = saturating_i32(double(std::ceil(top + ch)) - iy);
    if (context.clip_surface) {
      const auto have_w = std::int64_t(context.clip_width), have_h = std::int64_t(context.clip_height);
      if (have_w < nw || have_h < nh) {
        // Growth keeps the larger of the old and new size on each side, so alternating wide and
        // tall clips don't cause a rebuild each time. Having 100 × 20 and needing 50 × 40 gives
        // 100 × 40.
        if (auto r = build_clip_buffers(context, std::int32_t(std::max<std::int64_t>(nw, have_w)),
                                        std::int32_t(std::max<std::int64_t>(nh, have_h)));
            !r) {
          return r;
        }
      } else if (have_w * have_h > 4 * std::int64_t(nw) * nh) {
        if (auto r = build_clip_buffers(context, nw, nh); !r) return r;
      } else if (!context.clip_mask) {
        return std::unexpected("clip mask is unavailable");
      }
    } else if (auto r = build_clip_buffers(context, nw, nh); !r) {
      return r;
    }
    // The mask shares the surface's whole-pixel origin, so just the fraction is left as an offset,
    // 0.5 in the case of a left edge at 10.5.
    const float mask_left = left - float(ix), mask_top = top - float(iy);
    if (!std::isfinite(mask_left + cw) || !std::isfinite(mask_top + ch)) return std::unexpected("invalid clip rectangle");
    if (auto r = charge_paint(context.budget, paint_cost::kClipSurfaceFactor * double(context.clip_mask->data.size()));
        !r) {
      return r;
    }
    // The mask can be larger than this clip and still hold the previous rectangle, so it is
    // cleared whole before the new one is filled in.
    context.clip_mask->clear();
    fill_mask_rect(*context.clip_mask, mask_left, mask_top, cw, ch);
    context.clip_rect_valid = true;
    context.clip_rect[0] = left, context.clip_rect[1] = top, context.clip_rect[2] = cw, context.clip_rect[3] = ch;
    context.clip_origin_x = ix, context.clip_origin_y = iy;
  }
  if (!context.clip_surface) return std::unexpected("clip surface is unavailable");
  // The whole surface is cleared and composited for every clipped primitive.
  const double surface = double(context.clip_surface->width) * context.clip_surface->height;
  // This charge applies even when the mask is reused, because the surface is cleared and
  // composited again regardless.
  if (auto r = charge_paint(context.budget, paint_cost::kClipSurfaceFactor * surface); !r) return r;
  context.clip_surface->fill(RasterColor{});
  // The shift is by whole pixels, so shapes keep their position within a pixel and rasterize as
  // they would directly on the page. The origin is read from the context because a reused mask
  // skips the block that computes it.
  const PaintTarget target{*context.clip_surface,
                           Transform::translate(-float(context.clip_origin_x), -float(context.clip_origin_y)),
                           &*context.clip_mask, opacity};
  // An error returns before compositing, so the page receives nothing of a primitive that failed
  // halfway. Opacity is applied during painting and not again when the surface is drawn.
  if (auto r = paint_primitive(target, primitive, resources, context, scope); !r) return r;
  draw_pixmap(page, *context.clip_surface, context.clip_origin_x, context.clip_origin_y);
  return {};
}

}  // namespace

RasterResult admit_primitive(const display::Primitive& primitive) {
  // Indexed by the variant's position, so this list must keep the same order as the alternatives
  // of display::Primitive.
  static constexpr unsigned kinds[] = {Text, GlyphRun, Rect, Line, Image, Shape, Decoration};
  const unsigned kind = kinds[primitive.index()];
  const display::PrimitiveMetadata& m = metadata_of(primitive);
  // Each rule pairs a group of fields with the kinds that may carry them. For a rectangle with
  // effects, the admitted bits are 16 | 32 = 48 and its own bit is 4; they share none, so it is
  // refused. The rules run in order and the first one broken supplies the message.
  const struct Rule {
    bool set;
    unsigned admitted;
    const char* message;
  } rules[] = {
      {m.flip_h.value_or(false) || m.flip_v.value_or(false) || m.content_frame.has_value() || m.border.has_value(),
       Image, "image visual fields are attached to a non-image primitive"},
      {m.fill_paint.has_value() || m.stroke_paint.has_value() || m.effect_extent.has_value() ||
           m.drawing_scene.has_value() || m.text_body_properties.has_value(),
       Shape, "shape visual fields are attached to a non-shape primitive"},
      {!m.effects.empty(), Image | Shape, "effects are attached to an unsupported primitive"},
      {m.style.has_value(), Decoration, "decoration style is attached to a non-decoration primitive"},
      {m.leader_glyphs.has_value(), Text, "leaderGlyphs are attached to a non-text primitive"},
      {m.modern_effects.has_value(), Text | GlyphRun, "modernEffects are attached to a non-text primitive"},
      {m.fallback_font.has_value(), GlyphRun, "fallbackFont is attached to a non-glyph primitive"},
  };
  for (const Rule& rule : rules) {
    if (rule.set && !(rule.admitted & kind)) return std::unexpected(rule.message);
  }
  return {};
}

// Multiplies the primitive's own opacity, the one in its metadata and that of its clip group. With
// 0.5, 0.5 and 0.8 the result is 0.2. Since the factors are clamped first, the product stays
// between 0 and 1.
std::expected<float, RasterError> effective_opacity(const display::Primitive& primitive) {
  std::expected<float, RasterError> own = 1.0f;
  if (const auto* text = std::get_if<display::TextRunPrimitive>(&primitive)) {
    // Hidden text is drawn at 0.4 just when it has no opacity of its own; an explicit value
    // replaces that default instead of being multiplied by it.
    own = factor(text->opacity, text->hidden ? 0.4f : 1.0f);
  } else if (const auto* run = std::get_if<display::GlyphRunPrimitive>(&primitive)) {
    own = factor(run->opacity, run->hidden ? 0.4f : 1.0f);
  } else if (const auto* line = std::get_if<display::LinePrimitive>(&primitive)) {
    own = factor(line->opacity, 1.0f);
  } else if (const auto* image = std::get_if<display::ImagePrimitive>(&primitive)) {
    own = factor(image->opacity, 1.0f);
  }
  if (!own) return own;
  const display::PrimitiveMetadata& m = metadata_of(primitive);
  auto meta = factor(m.opacity, 1.0f);
  if (!meta) return meta;
  auto group = factor(m.clip_group ? m.clip_group->opacity : std::nullopt, 1.0f);
  if (!group) return group;
  return (*meta * *own) * *group;
}

RasterResult draw_primitive(RasterContext& context, Pixmap& page, const display::Primitive& primitive,
                            const RenderResources& resources, const ImageScope& scope) {
  if (auto r = admit_primitive(primitive); !r) return r;
  auto opacity = effective_opacity(primitive);
  if (!opacity) return std::unexpected(opacity.error());
  const display::PrimitiveMetadata& m = metadata_of(primitive);
  // A clip group without a rectangle still counts through its opacity, which is already in the
  // product, but needs no separate surface.
  if (!m.clip_group || !m.clip_group->clip) {
    return paint_primitive(PaintTarget{page, Transform{}, nullptr, *opacity}, primitive, resources, context, scope);
  }
  return paint_clipped(context, page, primitive, resources, scope, *m.clip_group->clip, *opacity);
}

// All four numbers must convert even if few sides are present. The segments run along the edges of
// the box, so x = 10 and w = 100 put the right side at 110.
RasterResult draw_page_border(Pixmap& page, const display::PageBorderPrimitive& border, RenderBudget& budget) {
  float box[4];
  const display::DisplayNumber* fields[] = {&border.x, &border.y, &border.w, &border.h};
  for (int i = 0; i < 4; ++i) {
    auto value = to_raster_coordinate(*fields[i]);
    if (!value) return std::unexpected(value.error());
    box[i] = *value;
  }
  const float x = box[0], y = box[1], right = box[0] + box[2], bottom = box[1] + box[3];
  const std::pair<const std::optional<display::PageBorderSide>*, Segment> sides[] = {
      {&border.top, {x, y, right, y}},
      {&border.right, {right, y, right, bottom}},
      {&border.bottom, {x, bottom, right, bottom}},
      {&border.left, {x, y, x, bottom}},
  };
  // The sides are drawn in the order top, right, bottom, left, so a later one lies over an earlier
  // one where they meet at a corner. An error leaves the sides already drawn on the page.
  for (const auto& [side, segment] : sides) {
    if (!*side) continue;
    if (auto r = draw_page_border_side(page, segment, **side, budget); !r) return r;
  }
  return {};
}

}  // namespace qo::raster
