/*
 * Turns line segments, dash names and border styles into backend strokes. draw_border_line sends a
 * style down one of four routes: a single line, parallel lines, a wave or a two-tone pair;
 * draw_page_border_side looks up a style name and joins the same path. Each route ends in
 * stroke_path, whose status drawn converts into a result. Dashed lines and waves first charge
 * their estimated work to the RenderBudget shared through StrokeTarget, so a refusal comes before
 * the drawing. The target's opacity is worked into the colour before the paint is made.
 */
#include "raster/strokes.h"

#include <cmath>
#include <algorithm>
#include <limits>

#include "layout/display_list/dash_style.h"
#include "raster/color.h"

namespace qo::raster {

using display::BorderLineStyle;

namespace {

// The same offset is added to both ends, which moves the line without turning or stretching it.
std::optional<Path> segment_path(Segment s, float dx = 0, float dy = 0) {
  PathBuilder builder;
  builder.move_to({s.x1 + dx, s.y1 + dy});
  builder.line_to({s.x2 + dx, s.y2 + dy});
  return std::move(builder).finish();
}

// An infinite or NaN estimate becomes the largest count, so a broken estimate is charged as the
// most expensive case and not as free. Zero and negative values count as 0.
std::uint64_t saturated_count(double value) {
  if (std::isinf(value) || std::isnan(value)) return std::numeric_limits<std::uint64_t>::max();
  if (value <= 0) return 0;
  return saturating_u64(value);
}

// Expects (nx, ny) to be a unit normal, so that offset is a distance. The colour must already
// carry the opacity, unlike in stroke_line, which applies it itself.
RasterResult stroke_offset(const StrokeTarget& target, Segment segment, float nx, float ny, float offset, float width,
                           RasterColor color) {
  const auto path = segment_path(segment, nx * offset, ny * offset);
  if (!path) return std::unexpected("line has no drawable segment");
  auto stroke = build_stroke(width, std::nullopt, 4, LineCap::Butt, LineJoin::Miter);
  if (!stroke) return std::unexpected(stroke.error());
  return drawn(stroke_path(target.canvas, *path, Paint{color, std::nullopt}, *stroke, target.transform, target.mask,
                           target.budget.paint),
               target.budget);
}

RasterResult draw_compound(const StrokeTarget& target, Segment s, float c, std::string_view color,
                           BorderLineStyle style) {
  const std::vector<OffsetLine> lines = compound_lines(style, c);
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  // The floor avoids a division by zero. A segment of no length gets a zero normal, so its lines
  // are not moved apart.
  const float length = std::fmax(std::hypot(dx, dy), 1.1920929e-7f);
  // The direction turned by a quarter: a line from (0, 0) to (10, 0) has the normal (0, 1), so
  // positive offsets lie towards larger y. Reversing the segment swaps the sides.
  const float nx = -dy / length, ny = dx / length;
  for (const OffsetLine& line : lines) {
    const Segment moved{s.x1 + nx * line.offset, s.y1 + ny * line.offset, s.x2 + nx * line.offset,
                        s.y2 + ny * line.offset};
    // The lines are drawn in turn, and an error stops the rest while the earlier ones stay on the
    // canvas.
    if (auto r = stroke_line(target, moved, line.width, color, std::nullopt); !r) return r;
  }
  return {};
}

// Builds the wave from one quadratic curve per half wave, alternating sides of the baseline. With
// c = 2 a half wave is 4 long, so a segment of length 10 takes ceil(2.5) = 3 curves, over 0 to 4,
// 4 to 8 and 8 to 10. The charge is 40 * 3 = 120 units, or 240 for a double wave.
RasterResult draw_wave(const StrokeTarget& target, Segment s, float c, std::string_view color, bool double_wave) {
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const float length = std::hypot(dx, dy);
  // Must come before the divisions by length below; a segment of no length draws nothing and
  // succeeds.
  if (length == 0) return {};
  const float half_period = std::fmax(4 * c, 4.0f) / 2;
  const std::uint64_t half_waves = saturated_count(std::ceil(double(length) / half_period));
  if (auto r = charge_work(target.budget, saturating_mul(saturating_mul(40, half_waves), double_wave ? 2 : 1)); !r) {
    return r;
  }
  auto paint_color = color_with_opacity(color, target.opacity);
  if (!paint_color) return std::unexpected(paint_color.error());
  // This is the distance of the control point from the baseline. A quadratic curve reaches only
  // half of it, so c = 2 puts the crest of a full half wave 1 away from the baseline.
  const float amplitude = std::fmax(c, 1.0f);
  const float nx = -dy / length, ny = dx / length, ux = dx / length, uy = dy / length;
  const float width = double_wave ? std::fmax(c / 2, 0.5f) : std::fmax(c, 0.5f);
  // The two baselines lie 2 * amplitude apart. Each wave starts again with sign 1, so both bend
  // the same way at the same place and stay parallel.
  const std::vector<float> baselines = double_wave ? std::vector<float>{-amplitude, amplitude} : std::vector<float>{0};
  for (float b : baselines) {
    PathBuilder builder;
    builder.move_to({s.x1 + b * nx, s.y1 + b * ny});
    float sign = 1, t = 0;
    while (t < length) {
      // The last half wave is cut at the segment's end, so the wave finishes exactly there, with a
      // shorter arc if the length is not a whole number of half waves.
      const float next = std::fmin(t + half_period, length);
      const float m = (t + next) / 2;
      const float o = b + sign * amplitude;
      // Only the control point takes the alternating offset; the end point returns to the
      // baseline, where the next curve starts.
      builder.quad_to({s.x1 + m * ux + o * nx, s.y1 + m * uy + o * ny},
                      {s.x1 + next * ux + b * nx, s.y1 + next * uy + b * ny});
      sign = -sign;
      t = next;
    }
    const auto path = std::move(builder).finish();
    if (!path) return std::unexpected("wave border has no drawable path");
    auto stroke = build_stroke(width, std::nullopt, 4, LineCap::Butt, LineJoin::Miter);
    if (!stroke) return std::unexpected(stroke.error());
    const Paint paint{*paint_color, std::nullopt};
    if (auto r = drawn(stroke_path(target.canvas, *path, paint, *stroke, target.transform, target.mask,
                                   target.budget.paint),
                       target.budget);
        !r) {
      return r;
    }
  }
  return {};
}

// Draws two solid lines side by side, each half the width. With c = 4 they are 2 wide and centred
// at -1 and 1, covering -2 to 0 and 0 to 2, so they meet on the segment. Below c = 1 the floor of
// 0.5 makes them overlap.
RasterResult draw_shaded(const StrokeTarget& target, Segment s, float c, std::string_view color,
                         BorderLineStyle style, std::optional<std::string_view> secondary) {
  auto base = parse_css_color(color);
  if (!base) return std::unexpected(base.error());
  std::optional<RasterColor> light;
  // A secondary colour that does not parse is an error; the derived light colour is used only when
  // none was given.
  if (secondary) {
    auto parsed = parse_css_color(*secondary);
    if (!parsed) return std::unexpected(parsed.error());
    light = *parsed;
  }
  const auto [first, second] = shaded_colors(style, *base, light);
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const float length = std::fmax(std::hypot(dx, dy), 1.1920929e-7f);
  const float nx = -dy / length, ny = dx / length;
  const float width = std::fmax(c / 2, 0.5f);
  // Opacity is applied after the shades are derived, because shaded_colors also changes alpha and
  // would otherwise work on the faded value.
  if (auto r = stroke_offset(target, s, nx, ny, -c / 4, width, apply_opacity(first, target.opacity)); !r) return r;
  return stroke_offset(target, s, nx, ny, c / 4, width, apply_opacity(second, target.opacity));
}

}  // namespace

// Lengths alternate between drawn and skipped. The minimums keep dots and dashes apart on thin
// lines: dotted at c = 0.5 gives 1 on and 1.5 off. The two dash-dot patterns scale with c alone,
// so c = 0 gives all zeros, which build_stroke refuses.
std::optional<std::vector<float>> border_line_dash(BorderLineStyle style, float c) {
  switch (style) {
    case BorderLineStyle::Dotted: return std::vector<float>{std::fmax(c, 1.0f), std::fmax(1.5f * c, 1.5f)};
    case BorderLineStyle::Dashed: return std::vector<float>{std::fmax(4 * c, 2.0f), std::fmax(2 * c, 2.0f)};
    case BorderLineStyle::DashDot: return std::vector<float>{4 * c, 1.5f * c, c, 1.5f * c};
    case BorderLineStyle::DashDotDot: return std::vector<float>{4 * c, 1.5f * c, c, 1.5f * c, c, 1.5f * c};
    default: return std::nullopt;
  }
}

std::vector<OffsetLine> compound_lines(BorderLineStyle style, float c) {
  const float third = std::fmax(c / 3, 0.5f);
  const float thin = std::fmax(0.25f * c, 0.5f), thick = std::fmax(0.55f * c, 0.75f);
  switch (style) {
    case BorderLineStyle::Double: return {{-0.5f * c, third}, {0.5f * c, third}};
    case BorderLineStyle::Triple: return {{-c, third}, {0, third}, {c, third}};
    case BorderLineStyle::ThinThick: return {{-0.45f * c, thin}, {0.3f * c, thick}};
    default: return {{-0.3f * c, thick}, {0.45f * c, thin}};
  }
}

// The derived light colour moves each channel 55% of the way to 1, and the dark one takes 45% off:
// 0.2 becomes 0.64 and 0.11. Alpha rises in both, so 0.5 becomes 0.775 and 0.725. A given
// secondary replaces only the light colour.
std::pair<RasterColor, RasterColor> shaded_colors(BorderLineStyle style, RasterColor base,
                                                  std::optional<RasterColor> secondary) {
  const RasterColor light = secondary.value_or(RasterColor{base.r + 0.55f * (1 - base.r), base.g + 0.55f * (1 - base.g),
                                                           base.b + 0.55f * (1 - base.b), base.a + 0.55f * (1 - base.a)});
  const RasterColor dark{base.r - 0.45f * base.r, base.g - 0.45f * base.g, base.b - 0.45f * base.b,
                         base.a + 0.45f * (1 - base.a)};
  // The first colour goes to the negative side of the normal in draw_shaded, so which side looks
  // lit also depends on the segment's direction.
  if (style == BorderLineStyle::Groove || style == BorderLineStyle::Inset) return {dark, light};
  return {light, dark};
}

// Statuses other than the two refusals count as success, so a new failing status has to be added
// here.
RasterResult drawn(DrawStatus status, const RenderBudget& budget) {
  if (status == DrawStatus::TooComplex) return std::unexpected(work_budget_message(budget));
  if (status == DrawStatus::TooCostly) return std::unexpected(paint_budget_message(budget));
  return {};
}

// A dash needs an even number of entries, at least two, none negative, with a finite sum above
// zero. {3, 0} passes, while {0, 0} and {1, 2, 3} are refused. Without a dash the list stays empty
// and the line is solid.
std::expected<Stroke, RasterError> build_stroke(float width, std::optional<std::vector<float>> dash, float miter_limit,
                                                LineCap cap, LineJoin join) {
  if (!std::isfinite(width) || width < 0) return std::unexpected("stroke width must be finite and non-negative");
  Stroke stroke{width, miter_limit, cap, join, {}};
  if (dash) {
    float sum = 0;
    bool valid = dash->size() >= 2 && dash->size() % 2 == 0;
    for (float v : *dash) {
      // Written as v >= 0 so that a NaN entry fails as well.
      valid = valid && v >= 0;
      sum += v;
    }
    if (!valid || !std::isfinite(sum) || !(sum > 0)) return std::unexpected("invalid stroke dash pattern");
    stroke.dash = std::move(*dash);
  }
  return stroke;
}

// A missing name and the solid style both give no dash, while an unknown name is an error. With w
// = 1, Dash gives {3, 2} and DashDot gives {3, 2, 1, 2}. The dots inside the mixed patterns are w
// long without a minimum.
std::expected<std::optional<std::vector<float>>, RasterError> dash_pattern_for_style(
    std::optional<std::string_view> name, float w) {
  if (!name) return std::nullopt;
  const auto style = display::shape_dash_style(*name);
  if (!style) return std::unexpected(fill_message("unsupported shape dash style: {}", {*name}));
  const float gap = std::fmax(2 * w, 2.0f);
  switch (*style) {
    case display::ShapeDash::Solid: return std::nullopt;
    case display::ShapeDash::Dot: return std::vector<float>{std::fmax(w, 1.0f), gap};
    case display::ShapeDash::Dash: return std::vector<float>{std::fmax(3 * w, 2.0f), gap};
    case display::ShapeDash::LongDash: return std::vector<float>{std::fmax(6 * w, 4.0f), gap};
    case display::ShapeDash::DashDot: return std::vector<float>{std::fmax(3 * w, 2.0f), gap, w, gap};
    case display::ShapeDash::DashDotDot: return std::vector<float>{std::fmax(3 * w, 2.0f), gap, w, gap, w, gap};
  }
  return std::nullopt;
}

// Curves are measured along their control points, which is never shorter than the curve itself, so
// the result is an upper estimate. A quadratic from (0, 0) over (5, 5) to (10, 0) counts about
// 14.14.
float path_length(const Path& path) {
  float length = 0;
  // Index of the next unread point. Move and Line use one point, Quad two, Cubic three and Close
  // none, so verbs and points must agree or the reads go astray.
  std::size_t pi = 0;
  Point current{}, start{};
  auto leg = [&](Point a, Point b) { length += std::hypot(b.x - a.x, b.y - a.y); };
  for (PathVerb verb : path.verbs) {
    switch (verb) {
      case PathVerb::Move: current = start = path.points[pi++]; break;
      case PathVerb::Line: leg(current, path.points[pi]); current = path.points[pi++]; break;
      case PathVerb::Quad:
        leg(current, path.points[pi]), leg(path.points[pi], path.points[pi + 1]);
        current = path.points[pi + 1], pi += 2;
        break;
      case PathVerb::Cubic:
        leg(current, path.points[pi]), leg(path.points[pi], path.points[pi + 1]);
        leg(path.points[pi + 1], path.points[pi + 2]);
        current = path.points[pi + 2], pi += 3;
        break;
      // The closing edge counts too, and the pen returns to the start in case a verb other than
      // Move follows.
      case PathVerb::Close: leg(current, start); current = start; break;
    }
  }
  return length;
}

// Counts the dashes along the length: 100 with {3, 2} gives 20, and with {3, 2, 1, 2} it gives 100
// * 2 / 8 = 25. An empty or all-zero pattern divides by zero and ends up as the largest count.
std::uint64_t estimate_dash_segments(float length, std::span<const float> dash) {
  const std::size_t pairs = dash.size() < 2 ? 1 : dash.size() / 2;
  float sum = 0;
  for (float v : dash) sum += v;
  return saturated_count(std::ceil(double(length) * double(pairs) / double(sum)));
}

RasterResult charge_render_work(std::uint64_t segments, RenderBudget& budget) {
  return charge_work(budget, saturating_mul(40, segments));
}

RasterResult stroke_line(const StrokeTarget& target, Segment segment, float width, std::string_view color,
                         const std::optional<std::vector<float>>& dash) {
  // Validating the dash first means the estimate below divides by a positive, finite sum.
  auto stroke = build_stroke(width, dash, 4, LineCap::Butt, LineJoin::Miter);
  if (!stroke) return std::unexpected(stroke.error());
  if (dash) {
    const float length = std::hypot(segment.x2 - segment.x1, segment.y2 - segment.y1);
    if (auto r = charge_render_work(estimate_dash_segments(length, *dash), target.budget); !r) return r;
  }
  const auto path = segment_path(segment);
  if (!path) return std::unexpected("line has no drawable segment");
  auto color_value = color_with_opacity(color, target.opacity);
  if (!color_value) return std::unexpected(color_value.error());
  return drawn(stroke_path(target.canvas, *path, Paint{*color_value, std::nullopt}, *stroke, target.transform,
                           target.mask, target.budget.paint),
               target.budget);
}

// custom_dash matters only for the single-line styles and secondary_color only for the shaded
// ones; the other routes ignore them.
RasterResult draw_border_line(const StrokeTarget& target, Segment segment, float c, std::string_view color,
                              BorderLineStyle style, std::optional<std::string_view> secondary_color,
                              const std::optional<std::vector<float>>& custom_dash) {
  switch (style) {
    case BorderLineStyle::Solid:
    case BorderLineStyle::Dotted:
    case BorderLineStyle::Dashed:
    case BorderLineStyle::DashDot:
    case BorderLineStyle::DashDotDot: {
      // A custom dash wins over the style's own, so even Solid is drawn dashed when one is given.
      std::optional<std::vector<float>> dash = custom_dash;
      if (!dash) dash = border_line_dash(style, c);
      return stroke_line(target, segment, c, color, dash);
    }
    case BorderLineStyle::Double:
    case BorderLineStyle::Triple:
    case BorderLineStyle::ThinThick:
    case BorderLineStyle::ThickThin: return draw_compound(target, segment, c, color, style);
    case BorderLineStyle::Wave:
    case BorderLineStyle::DoubleWave:
      return draw_wave(target, segment, c, color, style == BorderLineStyle::DoubleWave);
    case BorderLineStyle::Groove:
    case BorderLineStyle::Ridge:
    case BorderLineStyle::Inset:
    case BorderLineStyle::Outset: return draw_shaded(target, segment, c, color, style, secondary_color);
  }
  return {};
}

// Names are matched exactly, including case, and only the eight listed here are accepted. The side
// is drawn without a mask, at full opacity and with an identity transform, so the segment must
// already be in canvas coordinates.
RasterResult draw_page_border_side(Pixmap& canvas, Segment segment, const display::PageBorderSide& side,
                                   RenderBudget& budget) {
  static constexpr std::pair<std::string_view, BorderLineStyle> styles[] = {
      {"solid", BorderLineStyle::Solid},   {"double", BorderLineStyle::Double}, {"dotted", BorderLineStyle::Dotted},
      {"dashed", BorderLineStyle::Dashed}, {"groove", BorderLineStyle::Groove}, {"ridge", BorderLineStyle::Ridge},
      {"inset", BorderLineStyle::Inset},   {"outset", BorderLineStyle::Outset}};
  const auto found = std::ranges::find(styles, std::string_view(side.style), &std::pair<std::string_view, BorderLineStyle>::first);
  if (found == std::end(styles)) return std::unexpected(fill_message("unsupported page border style: {}", {side.style}));
  auto width = to_raster_coordinate(side.width);
  if (!width) return std::unexpected(width.error());
  // StrokeTarget holds only a reference to the transform, so this has to live as long as the
  // target.
  const Transform identity;
  const StrokeTarget target{canvas, identity, nullptr, 1.0f, budget};
  // The minimum of 0.5 means a side of width 0 still gets a thin line.
  return draw_border_line(target, segment, std::fmax(*width, 0.5f), side.color, found->second, std::nullopt,
                          std::nullopt);
}

}  // namespace qo::raster
