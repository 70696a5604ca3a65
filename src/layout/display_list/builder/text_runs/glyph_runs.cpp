/*
 * Turns one run piece into glyph runs, or into nothing so that a caller can tell that no glyphs
 * were produced. The text is cut into stretches that share a font face, each stretch is shaped on
 * its own, and its glyphs are placed from one running advance that carries on from stretch to
 * stretch. Automatic spacing is worked out for all stretches before shaping, as a pair can
 * straddle two of them. Byte offsets tie glyphs to text, while UTF-16 offsets kept beside them
 * give the document positions.
 */
#include "layout/display_list/builder/text_runs/glyph_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/json/number_text.h"
#include "common/utf8.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "text/font_chain_key.h"

namespace qo::display_builder {

namespace {

using text::FontId;

// One stretch of the piece's text that one face shows.
struct FacePiece {
  std::size_t byte_start = 0;
  std::size_t byte_end = 0;
  std::uint64_t utf16_start = 0;
  std::uint64_t utf16_end = 0;
  FontId face = 0;
};

// Extra advance at a byte offset of a face piece's text.
struct SpacingEntry {
  // Counted from the start of the face piece, not of the whole text, so that it compares directly
  // with the cluster of a shaped glyph.
  std::uint32_t offset = 0;
  double amount = 0;
};

// Adding 0.0 turns a negative zero into plain zero: -0.0004 would otherwise end up as -0.
double thousandths(double value) { return json::round_half_away(value * 1000) / 1000 + 0.0; }

// The negated test sends NaN to 0 along with zero and negative values. The upper clamp must come
// before the cast, which is undefined for a value out of range.
std::uint32_t half_points_clamped(double value) {
  const double rounded = json::round_half_away(value);
  if (!(rounded > 0)) return 0;
  if (rounded >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(rounded);
}

// Compares in half points: a minimum of 14 gives 28, so size 16 (24) is not kerned and size 20
// (30) is. A minimum that rounds to 0 half points turns kerning off instead of on for every size.
bool kerning_applies(const build_input::RunFormattingIn& formatting, double size) {
  if (!formatting.kerning_min_pt) return false;
  const std::uint32_t threshold = half_points_clamped(*formatting.kerning_min_pt * 2);
  return threshold != 0 && half_points_clamped(1.5 * size) >= threshold;
}

// Advances `offset` past the character read. A negative result from the decoder becomes U+FFFD, so
// bad bytes still get a face and a script class.
char32_t character_at(std::string_view text, std::size_t& offset) {
  const std::int32_t c = next_utf8_code_point(text, offset);
  return c < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(c);
}

// A character that none of the known faces resolves goes to the chain's last face, so every
// character has one and no text is dropped.
FontId face_of(const text::FontStore& store, const ResolvedFontChain& chain, char32_t ch) {
  return store.resolve_char_face(chain.known_faces, ch).value_or(chain.last_face);
}

// The pieces cover the text without gaps, in logical order, and neighbours differ in face. Empty
// text gives no pieces.
std::vector<FacePiece> face_pieces(std::string_view text, const text::FontStore& store,
                                   const ResolvedFontChain& chain) {
  std::vector<FacePiece> pieces;
  std::size_t offset = 0;
  std::uint64_t utf16 = 0;
  while (offset < text.size()) {
    const std::size_t start = offset;
    const char32_t ch = character_at(text, offset);
    const FontId face = face_of(store, chain, ch);
    // Characters above U+FFFF take two UTF-16 units, which keeps document positions right after
    // them.
    const std::uint64_t units = ch > 0xFFFF ? 2 : 1;
    if (pieces.empty() || pieces.back().face != face)
      pieces.push_back(FacePiece{start, start, utf16, utf16, face});
    pieces.back().byte_end = offset;
    utf16 += units;
    pieces.back().utf16_end = utf16;
  }
  return pieces;
}

// Order does not matter, but exactly one side must be East Asian: two East Asian characters fall
// into the first test and fail it.
bool spaced_pair(text::AutoSpaceClass a, text::AutoSpaceClass c, bool latin, bool digits) {
  using text::AutoSpaceClass;
  if (a == AutoSpaceClass::EastAsian) return (c == AutoSpaceClass::Letter && latin) || (c == AutoSpaceClass::Digit && digits);
  if (c == AutoSpaceClass::EastAsian) return (a == AutoSpaceClass::Letter && latin) || (a == AutoSpaceClass::Digit && digits);
  return false;
}

// The automatic spacing of every face piece: an entry at a character followed (within the
// piece, or by the next piece's first character) by one of the other script class.
std::vector<std::vector<SpacingEntry>> auto_spacing(std::string_view text, const std::vector<FacePiece>& pieces,
                                                    double amount, bool latin, bool digits) {
  // Stays parallel to `pieces`, with an empty list where nothing is added, so callers can index it
  // by piece even when the amount is 0.
  std::vector<std::vector<SpacingEntry>> spacing(pieces.size());
  if (!(amount > 0)) return spacing;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const FacePiece& piece = pieces[p];
    std::size_t offset = piece.byte_start;
    while (offset < piece.byte_end) {
      const std::size_t at = offset;
      const char32_t a = character_at(text, offset);
      std::optional<char32_t> follower;
      if (offset < piece.byte_end) {
        // Peeks with a copy of the offset, so the follower is read again as the first of the next
        // pair.
        std::size_t next = offset;
        follower = character_at(text, next);
      } else if (p + 1 < pieces.size()) {
        std::size_t next = pieces[p + 1].byte_start;
        follower = character_at(text, next);
      }
      // Only the very last character of the text has no follower.
      if (!follower) continue;
      if (spaced_pair(text::auto_space_class(a), text::auto_space_class(*follower), latin, digits))
        spacing[p].push_back(SpacingEntry{static_cast<std::uint32_t>(at - piece.byte_start), amount});
    }
  }
  return spacing;
}

// Sums the entries in [from, to). The binary search relies on auto_spacing appending them in
// rising offset order.
double spacing_in(const std::vector<SpacingEntry>& entries, std::uint32_t from, std::uint64_t to) {
  auto it = std::ranges::lower_bound(entries, from, {}, &SpacingEntry::offset);
  double total = 0;
  for (; it != entries.end() && it->offset < to; ++it) total += it->amount;
  return total;
}

}  // namespace

std::optional<std::vector<display::GlyphRunPrimitive>> emitGlyphRuns(const RunPiece& piece,
                                                                     const RunPieceSizes& sizes,
                                                                     const display::PrimitiveMetadata& metadata) {
  if (!piece.fonts) return std::nullopt;
  const build_input::RunFormattingIn& f = *piece.formatting;
  const std::string key = text::font_chain_key(f.font_family ? std::string_view(*f.font_family) : "Calibri",
                                               f.bold.value_or(false), f.italic.value_or(false));
  const ResolvedFontChain* chain = piece.fonts->resolved_chain(key);
  if (!chain) return std::nullopt;
  const text::FontStore& store = piece.fonts->fonts;
  const std::string_view text = piece.text;
  const std::vector<FacePiece> pieces = face_pieces(text, store, *chain);

  const double s = sizes.size;
  const std::vector<text::FontFeature> features = text::kern_features(kerning_applies(f, s));
  // Odd embedding levels run right to left, as in the Unicode bidirectional algorithm.
  const bool right_to_left = piece.level % 2 == 1;
  const auto direction = right_to_left ? text::TextDirection::RightToLeft : text::TextDirection::LeftToRight;
  std::vector<std::vector<SpacingEntry>> spacing(pieces.size());
  // Right-to-left pieces keep empty spacing lists, so they get word spacing but no automatic
  // spacing. The amount is a quarter of the size: 4 at size 16.
  if (!right_to_left && !pieces.empty() && (piece.auto_space_latin || piece.auto_space_digits))
    spacing = auto_spacing(text, pieces, static_cast<double>(0.25f * static_cast<float>(s)), piece.auto_space_latin,
                           piece.auto_space_digits);

  const double word_spacing = piece.word_spacing.value_or(0);
  const std::string fallback_font = cssFontShorthand(f);
  const std::string color = runTextColor(f);
  std::optional<display::DisplayNumber> horizontal_scale;
  // Doubles near 100 lie further apart than this epsilon, so in effect only exactly 100 counts as
  // unscaled.
  if (f.horizontal_scale && std::abs(*f.horizontal_scale - 100) > std::numeric_limits<double>::epsilon())
    horizontal_scale = display::round_display_number(*f.horizontal_scale);

  std::vector<display::GlyphRunPrimitive> runs;
  runs.reserve(pieces.size());
  double advance_sum = 0;
  for (std::size_t visit = 0; visit < pieces.size(); ++visit) {
    // Right-to-left pieces are visited from last to first, because the pen moves in rising x while
    // `pieces` is in logical order.
    const std::size_t index = right_to_left ? pieces.size() - 1 - visit : visit;
    const FacePiece& face_piece = pieces[index];
    const std::string_view piece_text = text.substr(face_piece.byte_start, face_piece.byte_end - face_piece.byte_start);
    auto shaped = store.shape(face_piece.face, piece_text, static_cast<float>(s), features, direction, std::nullopt);
    // One failed stretch discards the runs built so far, so the caller gets the whole piece or
    // nothing.
    if (!shaped) return std::nullopt;

    display::GlyphRunPrimitive run;
    run.font_id = face_piece.face;
    run.size = thousandths(s);
    run.color = color;
    run.text = std::string(piece_text);
    run.glyphs.reserve(shaped->size());
    for (std::size_t g = 0; g < shaped->size(); ++g) {
      const text::ShapedGlyph& glyph = (*shaped)[g];
      // The bytes up to the next glyph's cluster belong to this glyph, so a glyph that covers
      // several characters collects all their spacing. Where glyphs share a cluster, the range is
      // empty for all but the last, and the spacing is added once.
      const std::uint64_t next = g + 1 < shaped->size() ? (*shaped)[g + 1].cluster : piece_text.size();
      double advance = glyph.x_advance;
      if (word_spacing != 0 && glyph.cluster < piece_text.size() && piece_text[glyph.cluster] == ' ')
        advance += word_spacing;
      if (!spacing[index].empty()) advance += spacing_in(spacing[index], glyph.cluster, next);
      display::PlacedGlyph placed;
      placed.id = glyph.glyph_id;
      // Rounds the position but keeps the sum exact. With advances of 5.0004 from x 10 the third
      // glyph lands at 20.001; summing rounded advances would give 20 and drift further with each
      // glyph.
      placed.x = thousandths(static_cast<double>(glyph.x_offset) + (piece.x + advance_sum));
      placed.y = thousandths(sizes.baseline - static_cast<double>(glyph.y_offset));
      placed.cluster = glyph.cluster;
      placed.advance = thousandths(advance);
      placed.logical_order = piece.logical_order;
      if (piece.measured) placed.bidi_level = piece.level;
      run.glyphs.push_back(placed);
      advance_sum += advance;
    }
    if (piece.clip_to_extent)
      run.paint_clip = display::ClipRect{display::round_display_number(piece.x), std::nullopt,
                                         display::round_display_number(piece.width), std::nullopt};
    if (piece.word_spacing) run.word_spacing = display::round_display_number(*piece.word_spacing);
    if (right_to_left) run.rtl = true;
    run.horizontal_scale = horizontal_scale;

    display::PrimitiveMetadata own = metadata;
    own.doc_start = piece.doc_start ? std::optional(saturatingAdd(*piece.doc_start, face_piece.utf16_start))
                                    : std::nullopt;
    // Tests the logical index, not the visit order, so the piece's own end goes to the end of the
    // text in both directions. With start 10, end 15 and stretches of 3 and 2 units, the runs
    // cover 10 to 13 and 13 to 15.
    if (index + 1 == pieces.size())
      own.doc_end = piece.doc_end;
    else
      own.doc_end = piece.doc_start ? std::optional(saturatingAdd(*piece.doc_start, face_piece.utf16_end))
                                    : std::nullopt;
    own.fallback_font = fallback_font;
    own.modern_effects = f.modern_effects;
    run.metadata = std::move(own);
    runs.push_back(std::move(run));
  }
  // The last glyph placed absorbs the gap between shaped and measured width, so the advances add
  // up to the piece's width apart from rounding. With width 50, sum 48.5 and a last advance of 6,
  // it becomes 7.5; no glyph moves.
  if (piece.measured && !runs.empty() && !runs.back().glyphs.empty()) {
    display::PlacedGlyph& last = runs.back().glyphs.back();
    last.advance = thousandths(last.advance + piece.width - advance_sum);
  }
  return runs;
}

}  // namespace qo::display_builder
