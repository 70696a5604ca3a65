// Paragraph formatting layers along a style's basedOn chain.
#include "package/reader/styles/formatting_merges.h"
#include "package/reader/styles/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using merge_detail::underlay_when_unset;
using model::ParagraphFormatting;

// Paragraph border sides are replaced whole, unlike table borders; they are laid over where they
// stand in `result`, a copy of the base.
void merge_paragraph_borders(ParagraphFormatting& result, const model::Borders& overlay) {
  // held_or_empty gives a base without borders an empty record to lay onto. An overlay with just a
  // top side replaces the top and leaves the base's other eleven as they were.
  merge_detail::lay_border_sides(held_or_empty(result.borders), overlay, merge_detail::kOverlay);
}

// The two fields merge separately, so an overlay can change the level and keep the list: num_id 5,
// ilvl 0 under an overlay with just ilvl 2 gives num_id 5, ilvl 2.
void merge_numbering(ParagraphFormatting& result, const model::NumberingProperties& overlay) {
  model::NumberingProperties merged = result.num_pr.value_or(model::NumberingProperties{});
  overlay_when_set(merged.num_id, overlay.num_id);
  overlay_when_set(merged.ilvl, overlay.ilvl);
  result.num_pr = merged;
}

// A first-line indent and its hanging flag travel together.
void merge_first_line(ParagraphFormatting& r, const ParagraphFormatting& o) {
  // The indent alone decides for the pair. The overlay's flag is copied as it stands, so a base
  // hanging indent of 360 under a plain 200 does not become a hanging 200; a flag without an
  // indent is ignored.
  if (o.indent_first_line) {
    r.indent_first_line = o.indent_first_line;
    r.hanging_indent = o.hanging_indent;
  }
  if (o.indent_first_line_chars) {
    r.indent_first_line_chars = o.indent_first_line_chars;
    r.hanging_indent_chars = o.hanging_indent_chars;
  }
}

// Every field one record takes whole from the other, each laid by `lay` (kOverlay or kUnderlay).
template <typename Lay>
void lay_plain_fields(ParagraphFormatting& r, const ParagraphFormatting& o, Lay lay) {
  // Both merge directions use this list, so a whole-value field added here is handled in each.
  // Fields with rules of their own stay out and need a step in both settle_paragraph and
  // underlay_nested.
  lay(r.alignment, o.alignment);
  lay(r.bidi, o.bidi);
  lay(r.space_before, o.space_before);
  lay(r.space_after, o.space_after);
  lay(r.space_before_lines, o.space_before_lines);
  lay(r.space_after_lines, o.space_after_lines);
  lay(r.line_spacing, o.line_spacing);
  lay(r.line_spacing_rule, o.line_spacing_rule);
  lay(r.before_autospacing, o.before_autospacing);
  lay(r.after_autospacing, o.after_autospacing);
  lay(r.spacing_explicit, o.spacing_explicit);
  lay(r.indent_left, o.indent_left);
  lay(r.indent_right, o.indent_right);
  lay(r.indent_left_chars, o.indent_left_chars);
  lay(r.indent_right_chars, o.indent_right_chars);
  lay(r.shading, o.shading);
  lay(r.tabs, o.tabs);
  lay(r.keep_next, o.keep_next);
  lay(r.keep_lines, o.keep_lines);
  lay(r.widow_control, o.widow_control);
  lay(r.page_break_before, o.page_break_before);
  lay(r.contextual_spacing, o.contextual_spacing);
  lay(r.num_pr_from_style, o.num_pr_from_style);
  lay(r.outline_level, o.outline_level);
  lay(r.style_id, o.style_id);
  lay(r.frame, o.frame);
  lay(r.suppress_line_numbers, o.suppress_line_numbers);
  lay(r.suppress_auto_hyphens, o.suppress_auto_hyphens);
  lay(r.snap_to_grid, o.snap_to_grid);
  lay(r.auto_space_de, o.auto_space_de);
  lay(r.auto_space_dn, o.auto_space_dn);
}

void settle_paragraph(ParagraphFormatting& result, const ParagraphFormatting& overlay) {
  lay_plain_fields(result, overlay, merge_detail::kOverlay);
  merge_first_line(result, overlay);
  if (overlay.borders) merge_paragraph_borders(result, *overlay.borders);
  if (overlay.num_pr) merge_numbering(result, *overlay.num_pr);
  // Needs no guard, since merge_run_properties returns the other side when one is absent.
  result.run_properties = merge_run_properties(result.run_properties, overlay.run_properties);
}

// The mirror of settle_paragraph: here the record is the stronger side and the base fills its
// gaps. The two must agree on every field, or the result would depend on which way a caller
// merges.
void underlay_nested(ParagraphFormatting& record, const ParagraphFormatting& base) {
  // The record's own flag is overwritten when it has no indent, which matches merge_first_line
  // ignoring an overlay flag without an indent.
  if (!record.indent_first_line) {
    record.indent_first_line = base.indent_first_line;
    record.hanging_indent = base.hanging_indent;
  }
  if (!record.indent_first_line_chars) {
    record.indent_first_line_chars = base.indent_first_line_chars;
    record.hanging_indent_chars = base.hanging_indent_chars;
  }
  if (!record.borders) {
    record.borders = base.borders;
  } else if (base.borders) {
    // Sides the record has stay; a record with a top over a base with top and bottom keeps its top
    // and gains the bottom.
    merge_detail::lay_border_sides(*record.borders, *base.borders, merge_detail::kUnderlay);
  }
  if (!record.num_pr) {
    record.num_pr = base.num_pr;
  } else if (base.num_pr) {
    underlay_when_unset(record.num_pr->num_id, base.num_pr->num_id);
    underlay_when_unset(record.num_pr->ilvl, base.num_pr->ilvl);
  }
  if (!record.run_properties) {
    record.run_properties = base.run_properties;
  } else if (base.run_properties) {
    underlay_run_properties(*record.run_properties, *base.run_properties);
  }
}

}  // namespace

// To lay a whole chain under one record, start with the nearest base: a field it fills is then set
// and holds against those further away.
void underlay_paragraph_properties(ParagraphFormatting& record, const ParagraphFormatting& base) {
  lay_plain_fields(record, base, merge_detail::kUnderlay);
  underlay_nested(record, base);
}

std::optional<ParagraphFormatting> merge_paragraph_properties(
    const std::optional<ParagraphFormatting>& base,
    const std::optional<ParagraphFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_paragraph);
}

}  // namespace qo::reader
