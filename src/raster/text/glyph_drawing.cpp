/*
 * Turns a piece of text into filled glyph outlines. draw_text_run picks a font chain, applies
 * small capitals, cuts the text wherever the face or the size changes, shapes each stretch and
 * moves a pen across the glyphs. Each glyph goes through draw_glyph_outline, which takes the
 * outline from the shared cache or builds it in font units, then scales and fills it. The glyph
 * count and the paint budget live in the context and carry over between calls, so an earlier run
 * can use up what a later one needs.
 */
#include <algorithm>
#include <cmath>

#include "common/unicode_case.h"
#include "common/utf8.h"
#include "raster/strokes.h"
#include "raster/text/text_drawing.h"

namespace qo::raster {
namespace {

constexpr double kLargestFiniteF32 = 3.4028234663852886e38;

std::expected<float, RasterError> glyph_coordinate(double value, std::string_view name) {
  // The negated comparison also refuses NaN, which a plain "greater than" test would let through.
  if (!(std::fabs(value) <= kLargestFiniteF32)) {
    return std::unexpected(fill_message("{} is outside the raster coordinate range", {name}));
  }
  return static_cast<float>(value);
}

std::expected<GlyphCacheEntry, RasterError> build_glyph_entry(const text::FontStore& store, text::FontId font,
                                                              std::uint32_t glyph) {
  // The outline lookup takes a 16-bit id; without this check the cast would turn 65536 into glyph
  // 0.
  if (glyph >= 65536) {
    return std::unexpected(fill_message("glyph id {} exceeds the font outline range", {std::to_string(glyph)}));
  }
  auto commands = store.glyph_outline(font, static_cast<std::uint16_t>(glyph));
  if (!commands) return std::unexpected(commands.error().message());
  auto units = store.units_per_em(font);
  if (!units) return std::unexpected(units.error().message());
  GlyphCacheEntry entry{std::nullopt, float(*units)};
  // A glyph without commands, such as a space, still yields an entry, so the cache remembers that
  // there is nothing to draw and the next use skips the build.
  if (commands->empty()) return entry;
  PathBuilder builder;
  for (const text::OutlineCommand& command : *commands) {
    const auto& c = command.coordinates;
    switch (command.kind) {
      case text::OutlineCommand::Kind::Move: builder.move_to({c[0], c[1]}); break;
      case text::OutlineCommand::Kind::Line: builder.line_to({c[0], c[1]}); break;
      case text::OutlineCommand::Kind::Quad: builder.quad_to({c[0], c[1]}, {c[2], c[3]}); break;
      case text::OutlineCommand::Kind::Cubic: builder.cubic_to({c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}); break;
      case text::OutlineCommand::Kind::Close: builder.close(); break;
    }
  }
  entry.path = std::move(builder).finish();
  if (!entry.path) return std::unexpected("glyph outline has no drawable commands");
  return entry;
}

std::uint64_t stretch_character_count(std::string_view text) {
  std::uint64_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) next_utf8_code_point(text, at);
  return count;
}

// Charges what shaping added beyond one glyph per character.
RasterResult charge_shaped_extra(RenderBudget& budget, std::uint64_t glyphs, std::uint64_t characters,
                                 std::uint64_t repeats) {
  // Five glyphs from three characters charge 2 per repeat; a ligature that makes one glyph from
  // two characters charges 0 and gives nothing back.
  const std::uint64_t extra = glyphs > characters ? glyphs - characters : 0;
  return charge_glyph_budget(budget, saturating_mul(extra, repeats));
}

// Text to draw with the byte ranges drawn at the reduced size (small capitals).
struct SizedText {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> reduced;
};

// Each lower-case letter (one whose upper-case mapping differs) becomes its capitals, drawn at
// 80 % of the size; every other character stays as it is at the full size.
SizedText small_caps_text(std::string_view text) {
  SizedText out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    next_utf8_code_point(text, at);
    const std::string_view character = text.substr(start, at - start);
    std::string upper = to_upper_unicode(character);
    if (upper == character) {
      out.text += character;
      continue;
    }
    // Ranges are measured in the output, since upper-casing can change the byte length.
    const std::size_t from = out.text.size();
    out.text += upper;
    // A range that starts where the last one ended is merged into it, so neighbouring small
    // capitals are shaped together: "abC" becomes "ABC" with the one range 0 to 2.
    if (!out.reduced.empty() && out.reduced.back().second == from) {
      out.reduced.back().second = out.text.size();
    } else {
      out.reduced.emplace_back(from, out.text.size());
    }
  }
  return out;
}

struct SizedFaceRun {
  FaceRun run;
  float size = 0;
};

// One-face stretches that also never mix the full and the reduced size.
std::vector<SizedFaceRun> split_sized_runs(const text::FontStore& store, std::span<const text::FontId> chain,
                                           const SizedText& sized, float size) {
  std::vector<SizedFaceRun> out;
  std::size_t at = 0;
  // Emits the text from `at` up to `end` at one size and moves `at` on; an empty piece, as before
  // a leading small capital, adds nothing.
  auto add = [&](std::size_t end, float piece_size) {
    if (end <= at) return;
    for (FaceRun run : split_runs_by_face(store, chain, std::string_view(sized.text).substr(at, end - at))) {
      // split_runs_by_face counts from the start of the piece, so its offsets are shifted back to
      // the whole text.
      run.start += at, run.end += at;
      out.push_back({run, piece_size});
    }
    at = end;
  };
  // At size 10, "aBc" gives A at 8, B at 10 and C at 8, even when one face draws all three.
  for (const auto& [from, to] : sized.reduced) {
    add(from, size);
    add(to, size * 0.8f);
  }
  add(sized.text.size(), size);
  return out;
}

}  // namespace

RasterResult charge_glyph_budget(RenderBudget& budget, std::uint64_t count) {
  budget.glyphs_painted = saturating_add(budget.glyphs_painted, count);
  if (budget.glyphs_painted > kPageGlyphBudget) {
    return std::unexpected(
        fill_message("page exceeds the {} painted glyph budget", {std::to_string(kPageGlyphBudget)}));
  }
  return {};
}

RasterResult draw_glyph_outline(const TextPaintContext& context, text::FontId font, const GlyphPlacement& glyph,
                                float size, const Paint& paint, const Transform& run) {
  const text::FontStore& store = context.fonts.store();
  GlyphCache& cache = context.glyph_cache;
  // Cache keys hold only the font and glyph ids, so outlines from two stores would be mixed up
  // under the same key.
  if (cache.bound_store() && *cache.bound_store() != store.id()) {
    return std::unexpected("glyph cache is bound to another font store");
  }
  const GlyphCacheEntry* entry = cache.find(font, glyph.id);
  if (!entry) {
    auto built = build_glyph_entry(store, font, glyph.id);
    if (!built) return std::unexpected(built.error());
    // Binding waits for the first successful build; a failed one leaves the cache unbound and
    // without an entry.
    cache.bind(store.id());
    entry = &cache.insert(font, glyph.id, std::move(*built));
  }
  if (!entry->path) return {};
  auto x = glyph_coordinate(glyph.x, "glyph x");
  if (!x) return std::unexpected(x.error());
  auto y = glyph_coordinate(glyph.y, "glyph y");
  if (!y) return std::unexpected(y.error());
  const float scale = size / entry->units_per_em;
  // Font units have y upward and run space has it downward, hence the negative y scale. At size 20
  // with 1000 units per em the scale is 0.02, and the outline point (500, 700) lands 10 right of
  // and 14 above the origin.
  const Transform placement{scale, 0, 0, -scale, *x, *y};
  // Placement applies first, then the run transform, so rotation and horizontal scale act on
  // glyphs already set in run space.
  return drawn(fill_path(context.target, *entry->path, paint, concat(run, placement), context.mask,
                         context.budget.paint),
               context.budget);
}

std::vector<FaceRun> split_runs_by_face(const text::FontStore& store, std::span<const text::FontId> chain,
                                        std::string_view text) {
  std::vector<FaceRun> runs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::int32_t decoded = next_utf8_code_point(text, at);
    // A negative result marks bytes that do not decode; they are drawn as the replacement
    // character.
    const char32_t ch = decoded < 0 ? U'\uFFFD' : static_cast<char32_t>(decoded);
    // The chain must hold at least one face, because its last one is the default here.
    const text::FontId face = store.resolve_char_face(chain, ch).value_or(chain.back());
    if (!runs.empty() && runs.back().font == face) {
      runs.back().end = at;
    } else {
      runs.push_back({start, at, face});
    }
  }
  return runs;
}

std::expected<std::vector<text::ShapedGlyph>, RasterError> shape_run(const text::FontStore& store, text::FontId font,
                                                                     std::string_view text, float size,
                                                                     text::TextDirection direction) {
  auto glyphs = store.shape(font, text, size, {}, direction, std::nullopt);
  if (!glyphs) return std::unexpected(glyphs.error().message());
  return std::move(*glyphs);
}

RasterResult draw_text_run(const TextPaintContext& context, const TextRunRequest& run, const Paint& paint,
                           const Transform& transform) {
  const FontChain* chain = context.fonts.chain_or_fallback(run.chain_key);
  if (!chain) return {};
  const text::FontStore& store = context.fonts.store();
  const SizedText sized = run.small_caps ? small_caps_text(run.text) : SizedText{std::string(run.text), {}};
  const std::string_view text = sized.text;
  std::vector<SizedFaceRun> stretches = split_sized_runs(store, *chain, sized, run.size);
  const auto direction = run.rtl ? text::TextDirection::RightToLeft : text::TextDirection::LeftToRight;
  // The pen moves on by advances from run.x, so in a right-to-left run the stretch that comes last
  // in the text has to be drawn first.
  if (run.rtl) std::reverse(stretches.begin(), stretches.end());
  float pen = run.x;
  for (std::size_t s = 0; s < stretches.size(); ++s) {
    const FaceRun& stretch = stretches[s].run;
    const float size = stretches[s].size;
    const std::string_view part = text.substr(stretch.start, stretch.end - stretch.start);
    auto shaped = store.shape(stretch.font, part, size, {}, direction, run.language);
    if (!shaped) return std::unexpected(shaped.error().message());
    // draw_text_primitive has already charged the characters themselves, so only the surplus is
    // added here.
    if (auto r = charge_shaped_extra(context.budget, shaped->size(), stretch_character_count(part), 1); !r) return r;
    const bool last_stretch = s + 1 == stretches.size();
    for (std::size_t i = 0; i < shaped->size(); ++i) {
      const text::ShapedGlyph& g = (*shaped)[i];
      const GlyphPlacement placement{g.glyph_id, double(pen + g.x_offset), double(run.baseline_y - g.y_offset),
                                     double(g.x_advance), g.cluster};
      if (auto r = draw_glyph_outline(context, stretch.font, placement, size, paint, transform); !r) return r;
      pen += g.x_advance;
      // Glyphs of one cluster, such as a base and its mark, stay together: spacing is added only
      // after the cluster's last glyph.
      if (i + 1 < shaped->size() && (*shaped)[i + 1].cluster == g.cluster) continue;
      // The cluster is used as a byte offset into this stretch, not into the whole text. For "a b"
      // in one stretch with letter spacing 1 and word spacing 4, the pen gains 1 after "a", 5
      // after the space and nothing after "b".
      if (g.cluster < part.size() && part[g.cluster] == ' ') pen += run.word_spacing;
      if (!(last_stretch && i + 1 == shaped->size())) pen += run.letter_spacing;
    }
  }
  return {};
}

}  // namespace qo::raster
