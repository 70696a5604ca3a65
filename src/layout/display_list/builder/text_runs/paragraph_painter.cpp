/*
 * Turns one placed fragment into primitives appended back to front: what lies behind the text
 * first, then the lines from top to bottom, then the paragraph mark. A single FragmentPaint
 * carries what the lines share. For each line, paint_line cuts the runs into pieces, has them made
 * into segments, aligns those and moves a pen across them, each segment starting where the one
 * before ended. The list's size is noted before anything is drawn, because the closing stamp
 * covers everything appended from that index on.
 */
#include "layout/display_list/builder/text_runs/paragraph_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>
#include <vector>

#include "common/json/number_text.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/color_text.h"
#include "layout/display_list/builder/text_runs/border_lines.h"
#include "layout/display_list/builder/text_runs/line_objects.h"
#include "layout/display_list/builder/text_runs/line_segments.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/paragraph_text_cache.h"
#include "layout/display_list/builder/text_runs/run_paint.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "layout/display_list/builder/text_runs/structural_revision.h"

namespace qo::display_builder {

namespace {

using build_input::RunIn;
using display::round_display_number;

// Absent, negative and NaN indents all become 0, as NaN > 0 is false; the comparisons in line_box
// rely on that.
double indent_at_least_zero(const std::optional<double>& value) { return value && *value > 0 ? *value : 0; }

display::PrimitiveMetadata& painted_metadata(display::Primitive& primitive) {
  return std::visit([](auto& p) -> display::PrimitiveMetadata& { return p.metadata.edit(); }, primitive);
}

// Line primitives are kept out of the line index and out of the fragment's positions, paragraph id
// and line range.
bool is_line(const display::Primitive& primitive) { return std::holds_alternative<display::LinePrimitive>(primitive); }

struct Indents {
  double left = 0;
  double right = 0;
  double first_line = 0;
  double hanging = 0;
};

Indents paragraph_indents(const build_input::ParaAttrsIn* attrs, bool right_to_left) {
  Indents indents;
  if (attrs && attrs->indent) {
    indents.left = indent_at_least_zero(attrs->indent->left);
    indents.right = indent_at_least_zero(attrs->indent->right);
    indents.first_line = indent_at_least_zero(attrs->indent->first_line);
    indents.hanging = indent_at_least_zero(attrs->indent->hanging);
  }
  // From here on, left means the side at the fragment's x. A right-to-left paragraph with left 40
  // and right 10 gets left 10 and right 40; first_line and hanging stay as they are.
  if (right_to_left) std::swap(indents.left, indents.right);
  return indents;
}

// The runs' shares of one line, in logical order.
void collect_line_pieces(std::vector<LinePiece>& pieces, const build_input::ParagraphBlockIn& block,
                         const build_input::LineIn& line, ParagraphTextCache::Paragraph& texts) {
  pieces.clear();
  // Without this return, size() - 1 below would wrap round to a huge index for a paragraph without
  // runs.
  if (block.runs.empty()) return;
  const std::uint64_t last = std::min<std::uint64_t>(line.tail_run, block.runs.size() - 1);
  for (std::uint64_t r = line.head_run; r <= last; ++r) {
    const RunIn& run = block.runs[r];
    LinePiece piece;
    piece.run = r;
    if (const auto* text = std::get_if<build_input::TextRunIn>(&run)) {
      const Utf16Checkpoints& units = ParagraphTextCache::run_text(texts, r, text->text);
      const std::uint64_t length = units.length();
      // Offsets count UTF-16 units. Both ends are clamped to the run and end is never below start,
      // so a range that no longer fits the text gives an empty piece instead of a reversed slice.
      // For a run of 10 units with head_char 4 and tail_char 7 on the same line, the slice is 4 to
      // 7.
      const std::uint64_t start = std::min(r == line.head_run ? line.head_char : 0, length);
      const std::uint64_t end = std::max(std::min(r == line.tail_run ? line.tail_char : length, length), start);
      piece.text = start == 0 && end == length ? text->text : units.slice(start, end);
      if (start == 0 && end == length) {
        piece.doc_start = text->pm_start;
        // A whole run keeps its stored end, or gets start plus length when only the start is
        // known: 100 with 5 units ends at 105. A cut run is counted from pm_start alone, so units
        // 4 to 7 of a run at 100 cover 104 to 107; with no pm_start it has no positions.
        piece.doc_end = text->pm_end ? text->pm_end
                                     : text->pm_start ? std::optional(saturatingAdd(*text->pm_start, length))
                                                      : std::nullopt;
      } else if (text->pm_start) {
        piece.doc_start = saturatingAdd(*text->pm_start, start);
        piece.doc_end = saturatingAdd(*text->pm_start, end);
      }
    } else if (const auto* tab = std::get_if<build_input::TabRunIn>(&run)) {
      piece.doc_start = tab->pm_start, piece.doc_end = tab->pm_end;
    } else if (const auto* image = std::get_if<build_input::ImageRunIn>(&run)) {
      piece.doc_start = image->pm_start, piece.doc_end = image->pm_end;
    } else if (const auto* field = std::get_if<build_input::FieldRunIn>(&run)) {
      piece.doc_start = field->pm_start, piece.doc_end = field->pm_end;
    } else if (const auto* line_break = std::get_if<build_input::LineBreakRunIn>(&run)) {
      // A break takes up no range: both ends are its start, which paint_line can later use as the
      // caret position.
      piece.doc_start = line_break->pm_start, piece.doc_end = line_break->pm_start;
    } else {
      // Other run kinds leave no piece, so piece indexes and run indexes can differ; piece.run
      // leads back to the run.
      continue;
    }
    pieces.push_back(std::move(piece));
  }
}

// Pieces other than empty or hidden text: a rule alone among them is centred in the text width.
std::size_t visible_piece_count(const std::vector<LinePiece>& pieces, const build_input::ParagraphBlockIn& block) {
  std::size_t count = 0;
  for (const LinePiece& piece : pieces) {
    const auto* text = std::get_if<build_input::TextRunIn>(&block.runs[piece.run]);
    // Only text runs can be left out; a tab, picture, field or line break counts although its
    // piece has no text.
    if (text && (piece.text.empty() || text->formatting.hidden.value_or(false))) continue;
    ++count;
  }
  return count;
}

// What stays the same for every line of one fragment.
struct FragmentPaint {
  PrimitiveList& primitives;
  const build_input::ParagraphFragmentIn& fragment;
  const build_input::ParagraphBlockIn& block;
  const build_input::ParagraphExtentIn& measure;
  const PageContext& context;
  const build_input::ParaAttrsIn* attrs;
  ParagraphTextCache::Paragraph& texts;
  double x;
  bool right_to_left;
  Indents indents;
  // Points at the rules held in attrs, keyed by their start and end positions; paint_text_segment
  // looks a segment up by the same pair.
  RuleIndex rules;
  std::vector<LeaderStop> stops;
  const json::Value* block_id;
  bool auto_space_latin;
  bool auto_space_digits;
  // True when the paragraph's last run is a line break; its last line is then justified like the
  // others.
  bool ends_with_line_break;
  std::vector<LinePiece> pieces;  // reused line by line
};

// Where a line ended, kept so that the paragraph mark can follow the last one.
struct PaintedLine {
  double pen = 0;
  double baseline = 0;
};

// Where a line's text starts and how wide it may run, after the indents and the line's offsets.
struct LineBox {
  double start = 0;
  double available = 0;
};

LineBox line_box(const FragmentPaint& paint, const build_input::LineIn& line, bool first_line) {
  const Indents& in = paint.indents;
  const double width = paint.fragment.width;
  const bool marker_visible = visibleListMarker(paint.attrs) != nullptr;

  double base = in.left;
  double base_width = width - in.left;
  double shift = 0;
  // With a hanging indent but no left indent, the later lines carry the hanging part themselves.
  // With hanging 20, they start at x + 20 while an unmarked first line without a first-line indent
  // starts at x.
  if (!first_line && in.left == 0 && in.hanging > 0) {
    base = in.hanging;
    base_width = width - in.hanging;
  }
  if (first_line) {
    // A hanging indent wins over a first-line indent here. With left 40, hanging 20 and width 500,
    // a first line without marker shifts by -20: it starts at x + 20 and has 480 to fill. With a
    // visible marker the shift is max(0, 20 - 40) = 0, so the text starts at x + 40 like the lines
    // below it.
    if (in.left > 0) {
      if (in.first_line > 0 && in.hanging == 0)
        shift = in.first_line;
      else if (in.hanging > 0)
        shift = marker_visible ? std::max(0.0, in.hanging - in.left) : -in.hanging;
    } else if (in.first_line > 0) {
      shift = in.first_line;
    } else if (marker_visible && in.hanging > 0) {
      // A marked first line starts its text at the hanging distance, level with the later lines,
      // which got the same value as their base above.
      shift = in.hanging;
    }
  }
  const double line_left = line.left_offset.value_or(0);
  const double line_right = line.right_offset.value_or(0);
  // Subtracting a negative shift widens the line. The result stops at 0 when indents and offsets
  // use up the whole width.
  const double available = std::max(0.0, base_width - shift - in.right - line_left - line_right);
  return LineBox{paint.x + base + shift + line_left, available};
}

// A line's segments, their spaces widened when the line is justified, with the width of their
// content, the offset the alignment gives them and the word spacing the widening adds.
struct AlignedSegments {
  std::vector<LineSegment> segments;
  double content = 0;
  double offset = 0;
  std::optional<double> word_spacing;
};

AlignedSegments aligned_segments(const FragmentPaint& paint, const LineSegmentInput& input, std::size_t index,
                                 double available) {
  // Measured segments are used when there are any; otherwise widths are estimated first and the
  // segments built at the end, once the extra per space is known.
  std::optional<std::vector<LineSegment>> measured = measuredLineSegments(input);
  std::optional<FallbackWidths> fallback;
  AlignedSegments aligned;
  double& content = aligned.content;
  std::size_t spaces = 0;
  if (measured) {
    for (const LineSegment& segment : *measured) {
      // A line break's width is left out, or it would push centred and right-aligned text off its
      // place.
      if (segment.kind != LineSegmentKind::LineBreak) content += segment.width;
      // Only a segment that is exactly one space counts. The loop that widens spaces below uses
      // the same test, and the two must stay alike or the widened line would miss its edge.
      if (segment.kind == LineSegmentKind::Text && segment.text == " ") ++spaces;
    }
  } else {
    fallback = fallbackWidths(input);
    content = fallback->content(input.line->width);
    spaces = fallback->spaces;
  }

  // Both branches are views: a "" branch would turn the stored string into a temporary copy.
  const std::string_view alignment =
      paint.attrs && paint.attrs->alignment ? std::string_view(*paint.attrs->alignment) : std::string_view();
  // A right-to-left paragraph without an alignment goes to the right. Content wider than the line
  // gets offset 0, so it starts at the line's start and runs over at the end.
  if (alignment == "right" || (alignment.empty() && paint.right_to_left))
    aligned.offset = std::max(0.0, available - content);
  else if (alignment == "center")
    aligned.offset = std::max(0.0, (available - content) * 0.5);

  double per_space = 0;
  const double extra = std::max(0.0, available - content);
  // This is the last line of the whole paragraph, not of the fragment, so a line that ends a page
  // in mid-paragraph is still justified.
  const bool last_line = index + 1 == paint.measure.lines.size();
  // Spreads the free width over the spaces: 400 available, 370 of content and 6 spaces give 30 / 6
  // = 5 each. The spaces > 0 test also guards the division, and estimated widths with nothing
  // stretchable are left alone.
  if (alignment == "justify" && extra > 0 && (!last_line || paint.ends_with_line_break) &&
      !(fallback && fallback->stretchable == 0) && spaces > 0)
    per_space = extra / static_cast<double>(spaces);

  if (measured) {
    aligned.segments = std::move(*measured);
    if (per_space > 0)
      for (LineSegment& segment : aligned.segments)
        if (segment.kind == LineSegmentKind::Text && segment.text == " ") segment.width += per_space;
  } else {
    aligned.segments = fallbackLineSegments(input, *fallback, per_space);
  }
  // Rounded to three decimals for output, while the segments are widened by the exact value: 10
  // over 3 spaces is written as 3.333. It stays unset on lines that are not stretched.
  if (per_space > 0) aligned.word_spacing = json::round_half_away(per_space * 1000) / 1000;
  return aligned;
}

// What the segments of one line share as they are painted.
struct LinePaint {
  const build_input::LineIn& line;
  double top;
  double baseline;
  // The fragment's width less both indents, without first-line shift or line offsets; horizontal
  // rules are sized and placed by it.
  double text_width;
  std::size_t visible;  // the visible pieces, counted only when the paragraph has rules
  std::optional<double> word_spacing;
};

// Paints a text or field segment at `pen`, after the horizontal rule a text segment stands for; a
// rule alone on its line moves the pen. The pen after the segment comes back.
double paint_text_segment(FragmentPaint& paint, const LinePaint& at, const LineSegment& segment, double pen) {
  PrimitiveList& out = paint.primitives;
  // Fields are never looked up as rules, and a hidden segment draws no rule.
  if (segment.kind == LineSegmentKind::Text)
    if (const auto* rule = ruleOfPiece(paint.rules, segment.doc_start, segment.doc_end);
        rule && !segment.formatting->hidden.value_or(false)) {
      const double rule_width = ruleWidth(*rule, at.text_width);
      // Takes this segment out of the count to see whether anything else is on the line. Empty
      // text was not counted in the first place, so nothing is taken off for it, and the min keeps
      // the unsigned subtraction from wrapping.
      const std::size_t others = at.visible - std::min<std::size_t>(at.visible, segment.text.empty() ? 0 : 1);
      if (others == 0) {
        const double free = at.text_width - rule_width;
        // Anything but "right" or "left" centres the rule. In a text width of 600, a rule of 450
        // leaves 150 free and moves by 150, 0 or 75.
        const double aligned = rule->alignment == "right" ? free : rule->alignment == "left" ? 0 : free * 0.5;
        pen = paint.x + paint.indents.left + aligned;
      }
      paintHorizontalRule(out, *rule, pen, at.baseline, rule_width, paint.block_id);
    }
  RunPiece piece;
  piece.text = segment.text;
  piece.formatting = segment.formatting;
  piece.doc_start = segment.doc_start;
  piece.doc_end = segment.doc_end;
  piece.x = pen;
  piece.baseline = at.baseline;
  piece.width = segment.width;
  // Goes with the width above, which already includes the extra when the segment is a widened
  // space.
  piece.word_spacing = at.word_spacing;
  piece.level = segment.level;
  piece.measured = segment.measured;
  piece.logical_order = segment.logical_order;
  piece.source_start = segment.first_char;
  piece.source_end = segment.end_char;
  piece.clip_to_extent = at.line.synthetic_fallback;
  piece.line_top = at.top;
  piece.line_bottom = at.top + at.line.line_height;
  piece.block_id = paint.block_id;
  piece.fonts = paint.context.text_shaping;
  piece.auto_space_latin = paint.auto_space_latin;
  piece.auto_space_digits = paint.auto_space_digits;
  piece.field = segment.field;
  paintRunPiece(out, piece);
  // The pen advances by the segment's width, not the rule's, even when a rule was drawn.
  return pen + segment.width;
}

// A line with no segment that has a document position still gets a caret: an empty text run at
// its start, at the line break's position or else just inside the fragment.
void paint_caret(FragmentPaint& paint, std::optional<std::int64_t> line_break_position, double start,
                 double baseline) {
  std::optional<std::int64_t> anchor = line_break_position;
  // Without a break, the anchor is one past the fragment's start: a fragment at 20 gets its caret
  // at 21. With neither position there is no caret.
  if (!anchor && paint.fragment.pm_start) anchor = saturatingAdd(*paint.fragment.pm_start, 1);
  if (!anchor) return;
  display::TextRunPrimitive caret;
  caret.x = round_display_number(start);
  caret.baseline_y = round_display_number(baseline);
  caret.width = round_display_number(0);
  caret.font = cssFontShorthand({});
  caret.color = "#000000";
  display::PrimitiveMetadata& m = caret.metadata.edit();
  m.doc_start = anchor;
  m.doc_end = anchor;
  setBlockIdentity(m, paint.block_id);
  appendCharged(paint.primitives, std::move(caret));
}

PaintedLine paint_line(FragmentPaint& paint, std::size_t index, double top) {
  const build_input::LineIn& line = paint.measure.lines[index];
  const build_input::ParagraphBlockIn& block = paint.block;
  const Indents& in = paint.indents;
  // Text hangs from the baseline, while pictures get both the line's top and its baseline.
  const double baseline = top + line.ascent;
  // A fragment carried over from the page before has no first line, so it gets neither first-line
  // indent nor list marker, even if it starts at index 0.
  const bool first_line = index == 0 && !paint.fragment.carried_from_prev.value_or(false);
  const LineBox box = line_box(paint, line, first_line);

  collect_line_pieces(paint.pieces, block, line, paint.texts);
  LineSegmentInput input;
  input.block = &block;
  input.line = &line;
  input.pieces = paint.pieces;
  // Bidirectional embedding levels: even runs left to right, odd right to left.
  input.base_level = paint.right_to_left ? 1 : 0;
  input.context = &paint.context;
  input.rules = &paint.rules;
  input.text_width = std::max(0.0, paint.fragment.width - in.left - in.right);
  input.texts = &paint.texts;
  const AlignedSegments aligned = aligned_segments(paint, input, index, box.available);

  PrimitiveList& out = paint.primitives;
  double pen = box.start + aligned.offset;
  // Drawn at the aligned pen, not at the line's start, so the marker moves along with centred or
  // right-aligned text.
  if (first_line && paint.attrs)
    paintListMarker(out, *paint.attrs, pen, aligned.content, baseline, paint.right_to_left, in.hanging,
                    paint.block_id);

  // The count is read only where a rule is painted, so it is skipped and left at 0 for paragraphs
  // without rules.
  const LinePaint at{line, top, baseline, input.text_width,
                     paint.rules.empty() ? 0 : visible_piece_count(paint.pieces, block), aligned.word_spacing};
  bool anchored = false;
  std::optional<std::int64_t> line_break_position;
  for (const LineSegment& segment : aligned.segments) {
    switch (segment.kind) {
      case LineSegmentKind::Text:
      case LineSegmentKind::Field:
        // Once a text, field or tab with a position is on the line, no caret is needed. Pictures
        // do not set this, so a line holding just a picture gets one too.
        if (segment.doc_start) anchored = true;
        pen = paint_text_segment(paint, at, segment, pen);
        break;
      case LineSegmentKind::Tab:
        if (segment.doc_start) anchored = true;
        paintTabSegment(out, segment, TabPaint{pen, baseline, paint.x, paint.block_id}, paint.stops);
        pen += segment.width;
        break;
      case LineSegmentKind::Image:
        pen += paintInlineImage(out, segment, ImagePaint{pen, top, line.line_height, baseline, paint.block_id},
                                paint.context);
        break;
      case LineSegmentKind::LineBreak:
        // The first break with a position wins; it is used only if nothing else anchors the line.
        if (!line_break_position && segment.doc_start) line_break_position = segment.doc_start;
        break;
    }
  }
  if (!anchored) paint_caret(paint, line_break_position, box.start, baseline);
  return PaintedLine{pen, baseline};
}

void paint_paragraph_mark(PrimitiveList& out, const display::StructuralRevision& revision, const PaintedLine& last,
                          const json::Value* block_id) {
  const bool deleted = revision.kind == display::StructuralRevisionKind::Del;
  display::PrimitiveMetadata m;
  m.structural_revision = revision;
  setBlockIdentity(m, block_id);
  display::TextRunPrimitive mark;
  // The pilcrow sign in UTF-8, placed 2 past the end of the last line's content.
  mark.text = "\xC2\xB6";
  mark.x = round_display_number(last.pen + 2);
  mark.baseline_y = round_display_number(last.baseline);
  mark.width = round_display_number(8);
  mark.font = cssFontShorthand({});
  mark.color = deleted ? "#c62828" : "#2e7d32";
  mark.metadata = m;
  appendCharged(out, std::move(mark));
  // A deleted mark is also struck through, with the same x and width as the sign so that the
  // stroke covers it. Both primitives share the metadata in m.
  if (!deleted) return;
  display::DecorationPrimitive strike;
  strike.deco = display::DecorationKind::Strike;
  strike.x = round_display_number(last.pen + 2);
  strike.y = round_display_number(last.baseline - 4);
  strike.w = round_display_number(8);
  strike.h = round_display_number(1);
  strike.color = "#c62828";
  strike.metadata = m;
  appendCharged(out, std::move(strike));
}

void stamp_fragment(PrimitiveList& out, std::size_t first, const build_input::ParagraphFragmentIn& fragment,
                    const build_input::ParagraphBlockIn& block, bool stamp_line_range) {
  // With nothing to write, the metadata of the drawn primitives is left untouched.
  if (!block.para_id && !stamp_line_range && block.sdt_groups.empty() && !fragment.pm_start && !fragment.pm_end)
    return;
  for (display::Primitive& drawn : out.from(first)) {
    if (is_line(drawn)) continue;
    display::PrimitiveMetadata& m = painted_metadata(drawn);
    m.fragment_doc_start = fragment.pm_start;
    m.fragment_doc_end = fragment.pm_end;
    if (block.para_id) m.para_id = block.para_id;
    if (stamp_line_range) {
      m.from_line = fragment.from_line;
      m.to_line = fragment.to_line;
    }
  }
  // Receives the whole range, including the line primitives passed over above.
  stampSdtAttrs(out.from(first), block.sdt_groups);
}

}  // namespace

void paintParagraphFragment(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                            const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn& measure,
                            const PageContext& context, double x, double y,
                            const build_input::ParaBordersIn* previous_borders,
                            const build_input::ParaBordersIn* next_borders, bool stamp_line_range) {
  if (primitives.budget().spent()) return;
  // Must be read before the first append: whatever is added from here on belongs to this fragment
  // when it is stamped.
  const std::size_t first = primitives.size();
  // Paragraphs decoded for this call only get a cache of their own.
  std::unique_ptr<ParagraphTextCache> own_cache;
  ParagraphTextCache* cache = context.paragraph_text;
  if (!cache) {
    own_cache = std::make_unique<ParagraphTextCache>();
    cache = own_cache.get();
  }
  const build_input::ParaAttrsIn* attrs = block.attrs ? &*block.attrs : nullptr;
  ParagraphTextCache::Paragraph& texts = cache->paragraph(block);
  const bool right_to_left = texts.right_to_left;
  const json::Value* block_id = &fragment.block_id;

  // The values follow the member order of FragmentPaint and must change with it. The first empty
  // braces are the rule index, filled just below; the last are the pieces, filled line by line.
  auto paint = std::make_unique<FragmentPaint>(FragmentPaint{
      primitives, fragment, block, measure, context, attrs, texts, x, right_to_left,
      paragraph_indents(attrs, right_to_left), {}, leaderStops(attrs), block_id,
      !attrs || attrs->auto_space_de.value_or(true), !attrs || attrs->auto_space_dn.value_or(true),
      !block.runs.empty() && std::holds_alternative<build_input::LineBreakRunIn>(block.runs.back()), {}});
  if (attrs)
    for (const build_input::HorizontalRule& rule : attrs->horizontal_rules)
      paint->rules.try_emplace({json::trunc_sat_i64(rule.pm_start), json::trunc_sat_i64(rule.pm_end)}, &rule);

  std::optional<display::StructuralRevision> revision;
  // When the paragraph mark is recorded as both inserted and deleted, the insertion is the one
  // shown.
  if (attrs && attrs->p_pr_ins)
    revision = structuralRevisionMeta(*attrs->p_pr_ins, display::StructuralRevisionScope::Pmark,
                                      display::StructuralRevisionKind::Ins);
  else if (attrs && attrs->p_pr_del)
    revision = structuralRevisionMeta(*attrs->p_pr_del, display::StructuralRevisionScope::Pmark,
                                      display::StructuralRevisionKind::Del);
  if (revision) {
    display::RectPrimitive bar;
    // The bar sits outside the text, from x - 10 to x - 8, over the fragment's full height. A
    // revised paragraph split over pages gets one beside each fragment, but its mark only once.
    bar.x = round_display_number(x - 10);
    bar.y = round_display_number(y);
    bar.w = round_display_number(2);
    bar.h = round_display_number(fragment.height);
    bar.fill = revision->kind == display::StructuralRevisionKind::Ins ? "#2e7d32" : "#c62828";
    display::PrimitiveMetadata& m = bar.metadata.edit();
    m.structural_revision = revision;
    setBlockIdentity(m, block_id);
    appendCharged(primitives, std::move(bar));
  }
  // An "auto" or unreadable shading is no fill, as in the document.
  if (auto fill = attrs && attrs->shading ? display::document_color(*attrs->shading) : std::nullopt) {
    // Appended before borders and text, so painting in list order keeps it behind them.
    display::RectPrimitive shading;
    shading.x = round_display_number(x);
    shading.y = round_display_number(y);
    shading.w = round_display_number(fragment.width);
    shading.h = round_display_number(fragment.height);
    shading.fill = *std::move(fill);
    display::PrimitiveMetadata& m = shading.metadata.edit();
    m.doc_start = fragment.pm_start;
    m.doc_end = fragment.pm_end;
    setBlockIdentity(m, block_id);
    appendCharged(primitives, std::move(shading));
  }
  if (attrs && attrs->borders)
    paintParagraphBorders(primitives, *attrs, ParagraphBox{x, y, fragment.width, fragment.height}, right_to_left,
                          previous_borders, next_borders);

  // to_line is exclusive and may exceed the measured lines. If no line is left to paint, last
  // stays empty and no paragraph mark is drawn.
  const std::size_t end_line = std::min<std::uint64_t>(fragment.to_line, measure.lines.size());
  double cursor = y;
  std::optional<PaintedLine> last;
  for (std::size_t index = fragment.from_line; index < end_line && !primitives.budget().spent(); ++index) {
    const build_input::LineIn& line = measure.lines[index];
    // Space skipped beside a float comes before the line's own height: from y 100, a skip of 12
    // and a height of 20 put this line at 112 and the next at 132.
    cursor += line.float_skip_before.value_or(0);
    const std::size_t line_first = primitives.size();
    last = paint_line(*paint, index, cursor);
    // The index counts from the paragraph's first line, not the fragment's, so it runs on across
    // pages. Setting it here reaches the marker, pictures and caret as well as the text.
    for (display::Primitive& drawn : primitives.from(line_first))
      if (!is_line(drawn)) painted_metadata(drawn).line_index = index;
    cursor += line.line_height;
  }
  // Only the fragment where the paragraph really ends shows the mark, and it needs a painted line
  // to stand behind.
  if (revision && last && !fragment.carried_to_next.value_or(false))
    paint_paragraph_mark(primitives, *revision, *last, block_id);
  // Comes after the mark, so that the mark is stamped too.
  stamp_fragment(primitives, first, fragment, block, stamp_line_range);
  // Dropped before the cache entry is released, because it holds a reference to those texts. A
  // cache made for this call needs no release; it ends with the function.
  paint.reset();
  // Its last fragment drawn, a paragraph of the build needs its texts no more.
  if (cache == context.paragraph_text && fragment.to_line >= measure.lines.size()) cache->release(block);
}

}  // namespace qo::display_builder
