/*
 * Turns one placed piece of a run into display primitives. The shifted baseline, the font size and
 * one metadata record are worked out first, and the background bars, text, underline and strike
 * then derive from them. Primitives are appended back to front, so the order of the steps is the
 * paint order. Each append is charged to the budget with the size of the metadata it carries.
 */
#include "layout/display_list/builder/text_runs/run_paint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/number_text.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "layout/display_list/builder/characters.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/text_runs/glyph_runs.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "layout/display_list/builder/text_runs/run_underline.h"

namespace qo::display_builder {

namespace {

using build_input::RunFormattingIn;
using display::round_display_number;

constexpr std::size_t kFieldTextLimit = 1024;

bool piece_flag(const std::optional<bool>& flag) { return flag.value_or(false); }

// Absent and empty texts both give none, so the metadata never holds an empty field text; longer
// ones are cut to the limit.
std::optional<std::string> field_text(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return std::string(firstCharacters(*text, kFieldTextLimit));
}

// An odd embedding level means right to left and picks the bidi language, an even one the East
// Asian language. Either falls back to the Latin one when absent.
std::optional<std::string> piece_language(const build_input::RunLanguageIn& language, std::uint8_t level) {
  const std::optional<std::string>& by_direction = level % 2 == 1 ? language.bidi : language.east_asia;
  return by_direction ? by_direction : language.latin;
}

// Steps back over UTF-8 continuation bytes to the last character's lead byte, then decodes from
// there. For the three bytes E3 80 80 it moves from offset 2 to 0. Text that fails to decode
// counts as no white space.
bool last_character_is_white_space(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  std::size_t offset = start;
  const std::int32_t c = next_utf8_code_point(text, offset);
  return c >= 0 && is_white_space(static_cast<char32_t>(c));
}

// Effects that only the text primitive carries, such as caps, outline, shadow or emphasis marks,
// rule out glyph runs, as do missing fonts and empty text. Passing this test is not enough, since
// emitGlyphRuns may still decline.
bool tries_glyph_runs(const RunPiece& piece) {
  const RunFormattingIn& f = *piece.formatting;
  if (!piece.fonts || piece.text.empty()) return false;
  if (piece_flag(f.all_caps) || piece_flag(f.small_caps) || piece_flag(f.hidden) || piece_flag(f.text_shadow) ||
      piece_flag(f.emboss) || piece_flag(f.imprint) || piece_flag(f.text_outline))
    return false;
  return !f.emphasis_mark && !f.text_effect;
}

// Marks and lines share the metadata template; each is a plain coloured bar.
display::DecorationPrimitive piece_bar(display::DecorationKind kind, double x, double y, double w, double h,
                                       std::string color, const display::PrimitiveMetadata& metadata) {
  display::DecorationPrimitive bar;
  bar.deco = kind;
  bar.x = round_display_number(x);
  bar.y = round_display_number(y);
  bar.w = round_display_number(w);
  bar.h = round_display_number(h);
  bar.color = std::move(color);
  bar.metadata = metadata;
  return bar;
}

// Gives none at 100, where scaling would change nothing. The comparison is negated so that NaN,
// for which it is false, also gives none.
std::optional<display::DisplayNumber> horizontal_scale_of(const RunFormattingIn& f) {
  if (!f.horizontal_scale || !(std::abs(*f.horizontal_scale - 100) > std::numeric_limits<double>::epsilon()))
    return std::nullopt;
  return round_display_number(*f.horizontal_scale);
}

display::TextRunPrimitive piece_text_primitive(const RunPiece& piece, const RunPieceSizes& sizes,
                                               const display::PrimitiveMetadata& metadata) {
  const RunFormattingIn& f = *piece.formatting;
  display::TextRunPrimitive text;
  text.text = std::string(piece.text);
  text.x = round_display_number(piece.x);
  text.baseline_y = round_display_number(sizes.baseline);
  text.width = round_display_number(piece.width);
  // The clip bounds only the horizontal extent; top and height stay unset.
  if (piece.clip_to_extent)
    text.paint_clip = display::ClipRect{round_display_number(piece.x), std::nullopt, round_display_number(piece.width),
                                        std::nullopt};
  text.font = cssFontShorthand(f);
  text.color = runTextColor(f);
  if (f.letter_spacing) text.letter_spacing = round_display_number(*f.letter_spacing);
  if (piece.word_spacing) text.word_spacing = round_display_number(*piece.word_spacing);
  // The flag is left unset, not false, for even levels.
  if (piece.level % 2 == 1) text.rtl = true;
  text.horizontal_scale = horizontal_scale_of(f);
  text.all_caps = piece_flag(f.all_caps);
  text.small_caps = piece_flag(f.small_caps);
  text.hidden = piece_flag(f.hidden);
  text.text_outline = piece_flag(f.text_outline);
  text.text_shadow = runTextEffect(f);
  text.emphasis_mark = f.emphasis_mark;
  text.text_effect = f.text_effect;
  // The effects go into a copy, so the piece's bars do not carry them. That is why paintRunPiece
  // adds their length to the charge for text alone.
  display::PrimitiveMetadata own = metadata;
  own.modern_effects = f.modern_effects;
  text.metadata = std::move(own);
  return text;
}

}  // namespace

// A null pointer, or a value that is neither number nor string, leaves the metadata as it was.
void setBlockIdentity(display::PrimitiveMetadata& metadata, const json::Value* block_id) {
  if (!block_id) return;
  if (block_id->is_number()) metadata.block_id = block_id->as_number();
  if (block_id->is_string()) metadata.block_key = std::string(block_id->as_string());
}

RunPieceSizes runPieceSizes(const RunPiece& piece) {
  const RunFormattingIn& f = *piece.formatting;
  const double s = effectiveFontSizePx(f);
  // Y grows downward, so raising subtracts. The size is already reduced for superscript and
  // subscript: 12 points are 16 px, reduced to 12, so a superscript on baseline 100 moves to 95.2
  // and a subscript to 102.4.
  double b = piece.baseline;
  if (f.position_px) b -= *f.position_px;
  if (piece_flag(f.superscript)) b -= 0.4 * s;
  if (piece_flag(f.subscript)) b += 0.2 * s;
  return RunPieceSizes{s, b};
}

display::PrimitiveMetadata runPieceMetadata(const RunPiece& piece) {
  const RunFormattingIn& f = *piece.formatting;
  display::PrimitiveMetadata m;
  m.doc_start = piece.doc_start;
  m.doc_end = piece.doc_end;
  setBlockIdentity(m, piece.block_id);
  // An empty list is treated as no comments, which matters because paintRunPiece draws a comment
  // bar whenever the ids are present.
  if (f.comment_ids && !f.comment_ids->empty()) {
    std::vector<std::string> ids;
    ids.reserve(f.comment_ids->size());
    for (const std::int64_t id : *f.comment_ids) ids.push_back(std::to_string(id));
    m.comment_ids = std::move(ids);
  }
  // A run both inserted and deleted is recorded as an insertion, although paintRunPiece paints
  // both tints.
  const bool insertion = piece_flag(f.is_insertion);
  if (insertion || piece_flag(f.is_deletion))
    m.revision = revisionMetadata(insertion, f.change_author, f.change_date, revisionIdText(f.change_revision_id));
  if (f.hyperlink) applyHyperlinkMetadata(m, f.hyperlink.get(), std::nullopt);
  if (f.inline_sdt_widget) m.inline_sdt_widget = *f.inline_sdt_widget;
  // The line's own order wins over the one stored in the formatting.
  m.logical_order = piece.logical_order ? piece.logical_order : f.logical_order;
  // The piece's level is recorded only if it was measured; otherwise the default 0 would pass for
  // a real level, so the formatting's value is used.
  m.bidi_level = piece.measured ? std::optional<std::uint8_t>(piece.level) : f.bidi_level;
  if (f.language) m.lang = piece_language(*f.language, piece.level);
  if (piece.field) {
    display::FieldMetadata field;
    field.category = piece.field->field_type;
    field.type = field_text(piece.field->raw_type);
    field.instruction = field_text(piece.field->instruction);
    m.field = std::move(field);
  }
  // One note reference fits in the record, so a footnote id takes precedence over an endnote id.
  if (f.footnote_ref_id)
    m.note_ref = display::NoteRefMetadata{"footnote", f.footnote_ref_id};
  else if (f.endnote_ref_id)
    m.note_ref = display::NoteRefMetadata{"endnote", f.endnote_ref_id};
  return m;
}

void paintRunPiece(PrimitiveList& primitives, const RunPiece& piece) {
  // Checked before the metadata is built, so a spent budget costs no further work for the
  // remaining pieces.
  if (primitives.budget().spent()) return;
  const RunFormattingIn& f = *piece.formatting;
  const RunPieceSizes sizes = runPieceSizes(piece);
  const double s = sizes.size;
  const double b = sizes.baseline;
  const display::PrimitiveMetadata metadata = runPieceMetadata(piece);
  // Measured once and charged again for each primitive, because each one carries the record.
  const std::uint64_t metadata_bytes = metadataBytes(metadata);
  const double line_height = piece.line_bottom - piece.line_top;
  using display::DecorationKind;

  // "none", "auto" and unknown names paint no highlight, as an absent one.
  if (const std::optional<std::string> highlight = f.highlight ? display::document_color(*f.highlight) : std::nullopt) {
    // The highlight follows the font size and shifted baseline, not the line box: at 16 px it runs
    // from 12.8 above the baseline to 3.2 below. The comment and revision tints below span the
    // full line height instead.
    display::DecorationPrimitive mark =
        piece_bar(DecorationKind::Highlight, piece.x, b - 0.8 * s, piece.width, 0.8 * s + 0.2 * s, *highlight, metadata);
    display::HighlightSliceMetadata slice;
    // Without measured entries the source range would be only the zero defaults, so it is left
    // unset.
    if (piece.measured) {
      slice.source_start = piece.source_start;
      slice.source_end = piece.source_end;
    }
    slice.ascent = round_display_number(0.8 * s);
    slice.descent = round_display_number(0.2 * s);
    slice.includes_trailing_whitespace = last_character_is_white_space(piece.text);
    // Only this bar gets the slice, hence the 64 bytes charged on top of the shared metadata.
    mark.metadata.edit().highlight_slice = slice;
    appendCharged(primitives, std::move(mark), metadata_bytes + 64);
  }
  if (metadata.comment_ids)
    appendCharged(primitives,
                  piece_bar(DecorationKind::CommentRange, piece.x, piece.line_top, piece.width, line_height,
                            "rgba(255, 212, 0, 0.15)", metadata),
                  metadata_bytes);
  if (piece_flag(f.is_insertion))
    appendCharged(primitives,
                  piece_bar(DecorationKind::Highlight, piece.x, piece.line_top, piece.width, line_height,
                            "rgba(52, 168, 83, 0.08)", metadata),
                  metadata_bytes);
  if (piece_flag(f.is_deletion))
    appendCharged(primitives,
                  piece_bar(DecorationKind::Highlight, piece.x, piece.line_top, piece.width, line_height,
                            "rgba(211, 47, 47, 0.08)", metadata),
                  metadata_bytes);

  std::optional<std::vector<display::GlyphRunPrimitive>> glyph_runs;
  // An absent result, whether untried or declined, selects the text primitive below. A present
  // list is used as it is, so text is never painted both ways.
  if (tries_glyph_runs(piece)) glyph_runs = emitGlyphRuns(piece, sizes, metadata);
  if (glyph_runs) {
    for (display::GlyphRunPrimitive& run : *glyph_runs) {
      // The charge is computed before the run is moved from. It reads the fallback font without a
      // check, so emitGlyphRuns must set it on every run it returns.
      const std::uint64_t run_bytes = metadata_bytes + run.metadata->fallback_font->size() +
                                      (f.modern_effects ? json::compact_length(*f.modern_effects) : 0);
      appendCharged(primitives, std::move(run), run_bytes);
    }
  } else {
    const std::uint64_t text_bytes = metadata_bytes + (f.modern_effects ? json::compact_length(*f.modern_effects) : 0);
    appendCharged(primitives, piece_text_primitive(piece, sizes, metadata), text_bytes);
  }

  // At 16 px the offset is 3 and the thickness 1; at 48 px they are 9 and 3. The one-pixel minimum
  // keeps lines visible in small text.
  const double underline_offset = json::round_half_away(0.1875 * s);
  const double thickness = std::max(json::round_half_away(0.0625 * s), 1.0);
  // At most one underline is drawn: the run's own first, then the dashed insertion mark, then the
  // dotted hidden mark. An underline with style "none" yields no bar, so an inserted run still
  // gets its dashed one.
  if (auto underline = runUnderlineDecoration(f, metadata, piece.x, b, piece.width)) {
    appendCharged(primitives, std::move(*underline), metadata_bytes);
  } else if (piece_flag(f.is_insertion)) {
    display::DecorationPrimitive bar = piece_bar(DecorationKind::Underline, piece.x, b + underline_offset, piece.width,
                                                 thickness, "#2e7d32", metadata);
    bar.dashed = true;
    appendCharged(primitives, std::move(bar), metadata_bytes);
  } else if (piece_flag(f.hidden)) {
    display::DecorationPrimitive bar = piece_bar(DecorationKind::Underline, piece.x, b + underline_offset, piece.width,
                                                 thickness, runTextColor(f), metadata);
    bar.dotted = true;
    appendCharged(primitives, std::move(bar), metadata_bytes);
  }
  // One bar serves both deletion and strike, so a run with both is not struck twice. Its colour
  // comes from runTextColor, which puts deletion red before the run's own colour.
  if (piece_flag(f.is_deletion) || piece_flag(f.strike))
    appendCharged(primitives,
                  piece_bar(DecorationKind::Strike, piece.x, b - json::round_half_away(0.3 * s), piece.width,
                            thickness, runTextColor(f), metadata),
                  metadata_bytes);
}

}  // namespace qo::display_builder
