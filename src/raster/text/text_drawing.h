#pragma once
// The pieces text primitives, glyph runs and tab leaders are drawn with: the run transform, the
// page's glyph budget, font chains cut into one-face stretches, shaping, and glyph filling
// through the document's glyph cache.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "layout/display_list/text_primitives.h"
#include "raster/context.h"
#include "raster/text/font_registry.h"

namespace qo::raster {

inline constexpr std::uint64_t kPageGlyphBudget = 1000000;

// Adds `count` (saturating) to the page's painted glyphs; above the budget it fails, keeping
// the added value.
RasterResult charge_glyph_budget(RenderBudget& budget, std::uint64_t count);
// Characters of the text, counted after upper-casing when "allCaps" or "smallCaps" is set.
std::uint64_t text_glyph_count(const display::TextRunPrimitive& text);

// Rotation about the box centre and horizontal scale (percent) about its left middle; the
// scale applies first.
std::expected<Transform, RasterError> text_transform(float left, float top, float width, float height,
                                                     const std::optional<display::DisplayNumber>& rotation_deg,
                                                     const std::optional<display::DisplayNumber>& horizontal_scale);

// One glyph to fill: its origin on the baseline in run space (y downward) and its advance.
struct GlyphPlacement {
  std::uint32_t id = 0;
  double x = 0;
  double y = 0;
  double advance = 0;
  std::uint32_t cluster = 0;
};

// Fills the glyph's outline, scaled from font units to `size` pixels, through `run` onto the
// target; the outline comes from the glyph cache or is built into it.
RasterResult draw_glyph_outline(const TextPaintContext& context, text::FontId font, const GlyphPlacement& glyph,
                                float size, const Paint& paint, const Transform& run);

// A stretch of text, in bytes, that one face draws.
struct FaceRun {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  text::FontId font = 0;
};

// Each character goes to the first face of the chain that maps it, or to the chain's last face.
std::vector<FaceRun> split_runs_by_face(const text::FontStore& store, std::span<const text::FontId> chain,
                                        std::string_view text);

struct TextRunRequest {
  std::string_view text;
  float x = 0;
  float baseline_y = 0;
  float size = 0;
  std::string_view chain_key;
  bool rtl = false;
  std::optional<std::string_view> language;
  float letter_spacing = 0;
  float word_spacing = 0;
  // Lower-case letters drawn as capitals at 80 % of the size.
  bool small_caps = false;
};

// Shapes the run stretch by stretch and fills its glyphs, letter spacing after every cluster but
// the last and word spacing after spaces. A family without a registered face is drawn with a
// face of the same weight and style, else with any registered face; with none the run paints
// nothing.
RasterResult draw_text_run(const TextPaintContext& context, const TextRunRequest& run, const Paint& paint,
                           const Transform& transform);

std::expected<std::vector<text::ShapedGlyph>, RasterError> shape_run(const text::FontStore& store, text::FontId font,
                                                                     std::string_view text, float size,
                                                                     text::TextDirection direction);

// A leader's glyph text shaped once, as stretches in drawing order.
struct ShapedLeaderStretch {
  text::FontId font = 0;
  std::vector<text::ShapedGlyph> glyphs;
};
struct ShapedLeader {
  std::vector<ShapedLeaderStretch> stretches;
  float size = 0;
};

std::expected<ShapedLeader, RasterError> shape_leader_text(const FontRegistry& fonts, RenderBudget& budget,
                                                           std::string_view glyph_text, float size,
                                                           std::string_view chain_key, text::TextDirection direction,
                                                           std::uint64_t count, std::optional<text::FontId> font);
RasterResult paint_shaped_runs(const TextPaintContext& context, const ShapedLeader& leader, float pen_x,
                               float baseline_y, const Paint& paint, const Transform& transform);
// Repeats the leader's glyphs at fixed steps in place of the text.
RasterResult draw_leader_glyphs(const TextPaintContext& context, const display::TextRunPrimitive& text,
                                const display::LeaderGlyphMetadata& leader, const ParsedCssFont& font,
                                const Paint& paint, const Transform& transform);

}  // namespace qo::raster
