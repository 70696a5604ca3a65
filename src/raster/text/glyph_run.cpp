/*
 * Draws glyphs that were placed beforehand, and the repeated glyphs of tab leaders. A glyph run is
 * checked, charged to the page budget and measured for its transform box, then each glyph is
 * filled at its own position without shaping. A leader is charged for its characters, shaped once
 * by shape_leader_text, which charges the surplus glyphs, and then painted by paint_shaped_runs at
 * each step. Both paths end in draw_glyph_outline and share its cache and budgets.
 */
#include <algorithm>
#include <cmath>

#include "common/utf8.h"
#include "raster/color.h"
#include "raster/painters.h"
#include "raster/text/text_drawing.h"
#include "text/font_chain_key.h"

namespace qo::raster {
namespace {

constexpr double kGlyphRunLargestF32 = 3.4028234663852886e38;
// Doubles from here on round to infinity as floats.
constexpr double kGlyphRunF32Overflow = 3.4028235677973366e38;

// Gives the key of the first set field, which the caller puts in its error; the run is then
// refused as a whole rather than drawn without the effect.
std::optional<std::string_view> refused_glyph_run_field(const display::GlyphRunPrimitive& run) {
  if (run.all_caps) return "allCaps";
  if (run.small_caps) return "smallCaps";
  if (run.text_shadow) return "textShadow";
  if (run.text_outline) return "textOutline";
  if (run.emphasis_mark) return "emphasisMark";
  if (run.text_effect) return "textEffect";
  if (run.metadata->modern_effects) return "modernEffects";
  if (run.metadata->leader_glyphs) return "leaderGlyphs";
  return std::nullopt;
}

std::expected<float, RasterError> glyph_run_number(double value, std::string_view name) {
  // Doubles slightly above the largest float still pass, because the cast rounds them down to it;
  // NaN fails the negated comparison.
  if (!(std::fabs(value) < kGlyphRunF32Overflow)) {
    return std::unexpected(fill_message("{} is outside the raster coordinate range", {name}));
  }
  return static_cast<float>(value);
}

std::uint64_t leader_character_count(std::string_view text) {
  std::uint64_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) next_utf8_code_point(text, at);
  return count;
}

}  // namespace

RasterResult draw_glyph_run_primitive(const TextPaintContext& context, const display::GlyphRunPrimitive& run) {
  if (const auto field = refused_glyph_run_field(run)) {
    return std::unexpected(fill_message("unsupported glyphRun field: {}", {*field}));
  }
  // Charged before the loops, so an oversized run ends before any per-glyph work.
  if (auto r = charge_glyph_budget(context.budget, run.glyphs.size()); !r) return r;
  if (run.glyphs.empty()) return {};
  // The first test catches NaN, zero and negative sizes, the second infinity and sizes too large
  // for a float.
  if (!(run.size > 0) || run.size > kGlyphRunLargestF32) {
    return std::unexpected("glyph run size must be finite and positive");
  }
  const auto size = static_cast<float>(run.size);
  float left = 0, right = 0;
  // Finds the horizontal extent over all glyphs, which need not be in order: x 10 with advance 6
  // and x 16 with advance 5 give left 10 and right 21. All glyphs are checked here before the
  // first is painted.
  for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
    auto x = glyph_run_number(run.glyphs[i].x, "glyph x");
    if (!x) return std::unexpected(x.error());
    auto advance = glyph_run_number(run.glyphs[i].advance, "glyph advance");
    if (!advance) return std::unexpected(advance.error());
    left = i == 0 ? *x : std::min(left, *x);
    right = i == 0 ? *x + *advance : std::max(right, *x + *advance);
  }
  auto y = glyph_run_number(run.glyphs.front().y, "glyph y");
  if (!y) return std::unexpected(y.error());
  // The box that rotation and scale refer to starts 0.8 of the size above the first glyph's
  // baseline and is 1.2 sizes high: size 10 at y 100 gives top 92 and height 12. Negative advances
  // could put right before left, so the width is held at 0 or more.
  auto local = text_transform(left, *y - 0.8f * size, std::max(right - left, 0.0f), 1.2f * size, run.rotation_deg,
                              run.horizontal_scale);
  if (!local) return std::unexpected(local.error());
  const Transform transform = concat(context.transform, *local);
  auto color = color_with_opacity(run.color, context.opacity);
  if (!color) return std::unexpected(color.error());
  const Paint paint{*color, std::nullopt};
  for (const display::PlacedGlyph& glyph : run.glyphs) {
    const GlyphPlacement placement{glyph.id, glyph.x, glyph.y, glyph.advance, glyph.cluster};
    if (auto r = draw_glyph_outline(context, run.font_id, placement, size, paint, transform); !r) return r;
  }
  return {};
}

std::expected<ShapedLeader, RasterError> shape_leader_text(const FontRegistry& fonts, RenderBudget& budget,
                                                           std::string_view glyph_text, float size,
                                                           std::string_view chain_key, text::TextDirection direction,
                                                           std::uint64_t count, std::optional<text::FontId> font) {
  ShapedLeader leader;
  leader.size = size;
  std::vector<FaceRun> stretches;
  if (font) {
    // A given font takes the whole text as one stretch, with no chain lookup and no fallback for
    // characters it does not map.
    stretches.push_back({0, glyph_text.size(), *font});
  } else {
    // With no face registered at all the leader shapes to nothing and paints nothing.
    const FontChain* chain = fonts.chain_or_fallback(chain_key);
    if (!chain) return leader;
    stretches = split_runs_by_face(fonts.store(), *chain, glyph_text);
  }
  std::uint64_t extra = 0;
  for (const FaceRun& stretch : stretches) {
    const std::string_view part = glyph_text.substr(stretch.start, stretch.end - stretch.start);
    auto glyphs = shape_run(fonts.store(), stretch.font, part, size, direction);
    if (!glyphs) return std::unexpected(glyphs.error());
    const std::uint64_t characters = leader_character_count(part);
    // Counted per stretch, so a ligature in one stretch does not offset surplus glyphs in another.
    if (glyphs->size() > characters) extra = saturating_add(extra, glyphs->size() - characters);
    leader.stretches.push_back({stretch.font, std::move(*glyphs)});
  }
  if (direction == text::TextDirection::RightToLeft && leader.stretches.size() >= 2) {
    std::reverse(leader.stretches.begin(), leader.stretches.end());
  }
  // The text is shaped once but painted count times, so 2 surplus glyphs over 50 repeats charge
  // 100.
  if (auto r = charge_glyph_budget(budget, saturating_mul(extra, count)); !r) return std::unexpected(r.error());
  return leader;
}

RasterResult paint_shaped_runs(const TextPaintContext& context, const ShapedLeader& leader, float pen_x,
                               float baseline_y, const Paint& paint, const Transform& transform) {
  // The pen moves by advances alone; leaders get no letter or word spacing.
  float pen = pen_x;
  for (const ShapedLeaderStretch& stretch : leader.stretches) {
    for (const text::ShapedGlyph& g : stretch.glyphs) {
      const GlyphPlacement placement{g.glyph_id, double(pen + g.x_offset), double(baseline_y - g.y_offset),
                                     double(g.x_advance), g.cluster};
      if (auto r = draw_glyph_outline(context, stretch.font, placement, leader.size, paint, transform); !r) return r;
      pen += g.x_advance;
    }
  }
  return {};
}

RasterResult draw_leader_glyphs(const TextPaintContext& context, const display::TextRunPrimitive& text,
                                const display::LeaderGlyphMetadata& leader, const ParsedCssFont& font,
                                const Paint& paint, const Transform& transform) {
  // Count and glyph text must both be set; draws_leader tests this before draw_text_primitive
  // calls here.
  const std::string_view glyph_text = *leader.glyph;
  const std::uint64_t count = *leader.count;
  // Charged before anything else, so a huge count ends here rather than in the loop below.
  if (auto r = charge_glyph_budget(context.budget, saturating_mul(count, leader_character_count(glyph_text))); !r) {
    return r;
  }
  // A missing, zero or negative advance paints nothing and is no error, though the charge above
  // stays.
  if (!leader.advance) return {};
  auto advance = to_raster_coordinate(*leader.advance);
  if (!advance) return std::unexpected(advance.error());
  if (!(*advance > 0)) return {};
  auto x = to_raster_coordinate(leader.x ? *leader.x : text.x);
  if (!x) return std::unexpected(x.error());
  auto baseline = to_raster_coordinate(leader.baseline_y ? *leader.baseline_y : text.baseline_y);
  if (!baseline) return std::unexpected(baseline.error());
  float size = font.size;
  if (leader.size) {
    auto value = to_raster_coordinate(*leader.size);
    if (!value) return std::unexpected(value.error());
    if (!(*value > 0)) return std::unexpected("leader glyph size must be positive");
    size = *value;
  }
  // A leader family of its own still takes the weight and style of the text's font.
  const std::string key = leader.font ? text::font_chain_key(*leader.font, font.bold, font.italic) : font.chain_key;
  Paint leader_paint = paint;
  if (leader.color) {
    // The context opacity is applied again because this colour replaces the paint that already
    // contained it.
    auto color = color_with_opacity(*leader.color, context.opacity);
    if (!color) return std::unexpected(color.error());
    leader_paint = Paint{*color, std::nullopt};
  }
  const bool rtl = leader.rtl.value_or(false);
  const auto direction = rtl ? text::TextDirection::RightToLeft : text::TextDirection::LeftToRight;
  auto shaped = shape_leader_text(context.fonts, context.budget, glyph_text, size, key, direction, count,
                                  leader.font_id);
  if (!shaped) return std::unexpected(shaped.error());
  for (std::uint64_t i = 0; i < count; ++i) {
    // Right to left paints the same positions in reverse: with count 4, x 100 and advance 5 the
    // pens are 115, 110, 105 and 100.
    const std::uint64_t slot = rtl ? count - 1 - i : i;
    // Each pen is computed from the slot, not added up, so rounding errors do not build over many
    // repeats and the step does not depend on the shaped width.
    const float pen = float(slot) * *advance + *x;
    if (auto r = paint_shaped_runs(context, *shaped, pen, *baseline, leader_paint, transform); !r) return r;
  }
  return {};
}

}  // namespace qo::raster
