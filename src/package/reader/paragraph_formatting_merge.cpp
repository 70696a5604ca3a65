// Paragraph formatting layers along a style's basedOn chain.
#include "package/reader/formatting_merges.h"
#include "package/reader/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using model::ParagraphFormatting;

// Paragraph border sides are replaced whole, unlike table borders; they are laid over where they
// stand in `result`, a copy of the base.
void merge_paragraph_borders(ParagraphFormatting& result, const model::Borders& overlay) {
  // A reference into `result`, so the sides are written in place. A side the overlay leaves unset
  // keeps the base's: a base with top and bottom under an overlay with only top ends with the
  // overlay's top and the base's bottom.
  model::Borders& merged = held_or_empty(result.borders);
  overlay_when_set(merged.top, overlay.top);
  overlay_when_set(merged.bottom, overlay.bottom);
  overlay_when_set(merged.left, overlay.left);
  overlay_when_set(merged.right, overlay.right);
  overlay_when_set(merged.inside_h, overlay.inside_h);
  overlay_when_set(merged.inside_v, overlay.inside_v);
  overlay_when_set(merged.between, overlay.between);
  overlay_when_set(merged.bar, overlay.bar);
  // start and end are sides of their own here, not other names for left and right. An overlay's
  // start does not replace a base's left; both are then kept.
  overlay_when_set(merged.start, overlay.start);
  overlay_when_set(merged.end, overlay.end);
  overlay_when_set(merged.tl2br, overlay.tl2br);
  overlay_when_set(merged.tr2bl, overlay.tr2bl);
}

// Merges id and level one by one, so a style may change only one of them: base num_id 5 with ilvl
// 0 under an overlay with only ilvl 1 gives num_id 5 with ilvl 1.
void merge_numbering(ParagraphFormatting& result, const model::NumberingProperties& overlay) {
  model::NumberingProperties merged = result.num_pr.value_or(model::NumberingProperties{});
  overlay_when_set(merged.num_id, overlay.num_id);
  overlay_when_set(merged.ilvl, overlay.ilvl);
  result.num_pr = merged;
}

// A first-line indent and its hanging flag travel together.
void merge_first_line(ParagraphFormatting& r, const ParagraphFormatting& o) {
  // The flag is copied even when the overlay leaves it unset. Over a hanging base of 360, an
  // overlay of 720 without the flag gives a plain 720 indent; keeping the old flag would turn it
  // into a hanging one. A flag without an indent changes nothing.
  if (o.indent_first_line) {
    r.indent_first_line = o.indent_first_line;
    r.hanging_indent = o.hanging_indent;
  }
  // The character-based pair is tied in the same way but apart from the pair above, so setting one
  // leaves the other as the base had it.
  if (o.indent_first_line_chars) {
    r.indent_first_line_chars = o.indent_first_line_chars;
    r.hanging_indent_chars = o.hanging_indent_chars;
  }
}

// Holds the fields that depend on no other field. First-line indents, borders, numbering and run
// properties are left out because they need the merges of their own.
void merge_plain_fields(ParagraphFormatting& r, const ParagraphFormatting& o) {
  overlay_when_set(r.alignment, o.alignment);
  overlay_when_set(r.bidi, o.bidi);
  overlay_when_set(r.space_before, o.space_before);
  overlay_when_set(r.space_after, o.space_after);
  overlay_when_set(r.space_before_lines, o.space_before_lines);
  overlay_when_set(r.space_after_lines, o.space_after_lines);
  overlay_when_set(r.line_spacing, o.line_spacing);
  overlay_when_set(r.line_spacing_rule, o.line_spacing_rule);
  overlay_when_set(r.before_autospacing, o.before_autospacing);
  overlay_when_set(r.after_autospacing, o.after_autospacing);
  overlay_when_set(r.spacing_explicit, o.spacing_explicit);
  overlay_when_set(r.indent_left, o.indent_left);
  overlay_when_set(r.indent_right, o.indent_right);
  overlay_when_set(r.indent_left_chars, o.indent_left_chars);
  overlay_when_set(r.indent_right_chars, o.indent_right_chars);
  overlay_when_set(r.shading, o.shading);
  // Passed as one value, so an overlay's tabs take the place of the base's list and are not joined
  // with it stop by stop.
  overlay_when_set(r.tabs, o.tabs);
  overlay_when_set(r.keep_next, o.keep_next);
  overlay_when_set(r.keep_lines, o.keep_lines);
  overlay_when_set(r.widow_control, o.widow_control);
  overlay_when_set(r.page_break_before, o.page_break_before);
  overlay_when_set(r.contextual_spacing, o.contextual_spacing);
  overlay_when_set(r.num_pr_from_style, o.num_pr_from_style);
  overlay_when_set(r.outline_level, o.outline_level);
  overlay_when_set(r.style_id, o.style_id);
  overlay_when_set(r.frame, o.frame);
  overlay_when_set(r.suppress_line_numbers, o.suppress_line_numbers);
  overlay_when_set(r.suppress_auto_hyphens, o.suppress_auto_hyphens);
  overlay_when_set(r.snap_to_grid, o.snap_to_grid);
  overlay_when_set(r.auto_space_de, o.auto_space_de);
  overlay_when_set(r.auto_space_dn, o.auto_space_dn);
}

// `result` starts as a copy of the base. The steps touch separate fields, so their order does not
// matter. Without the two guards there would be no overlay value to dereference.
void settle_paragraph(ParagraphFormatting& result, const ParagraphFormatting& overlay) {
  merge_plain_fields(result, overlay);
  merge_first_line(result, overlay);
  if (overlay.borders) merge_paragraph_borders(result, *overlay.borders);
  if (overlay.num_pr) merge_numbering(result, *overlay.num_pr);
  result.run_properties = merge_run_properties(result.run_properties, overlay.run_properties);
}

}  // namespace

// settle_paragraph takes plain references, so the cases where the base or the overlay is absent
// are left to merge_frame.
std::optional<ParagraphFormatting> merge_paragraph_properties(
    const std::optional<ParagraphFormatting>& base,
    const std::optional<ParagraphFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_paragraph);
}

}  // namespace qo::reader
