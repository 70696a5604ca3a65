// Table, row and cell formatting layers of table styles, with the nested border, shading and
// colour merges that settle down to single colour fields.
#include "package/reader/formatting_merges.h"
#include "package/reader/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using merge_detail::underlay_when_unset;

// Lays five colour fields one by one, so a base that sets rgb under an overlay that sets only
// theme_color gives a colour holding both. The modifiers are not touched: what `merged` held for
// luminance, saturation and alpha stays, even when the overlay sets its own. underlay_color has to
// keep to the same split.
void overlay_color(model::ColorValue& merged, const model::ColorValue& overlay) {
  overlay_when_set(merged.rgb, overlay.rgb);
  overlay_when_set(merged.theme_color, overlay.theme_color);
  overlay_when_set(merged.theme_tint, overlay.theme_tint);
  overlay_when_set(merged.theme_shade, overlay.theme_shade);
  overlay_when_set(merged.auto_color, overlay.auto_color);
}

// Field by field except for the style: a base of style single, size 4 and a red colour under an
// overlay of style double with nothing else set gives double, size 4, red.
void overlay_border_spec(model::BorderSpec& merged, const model::BorderSpec& overlay) {
  // Taken without a test, so a border laid over another decides the style whatever the base had.
  // underlay_border_spec matches this by leaving its record's style alone.
  merged.style = overlay.style;
  // The guard comes first because held_or_empty would otherwise give `merged` an empty colour
  // where neither record has one.
  if (overlay.color) overlay_color(held_or_empty(merged.color), *overlay.color);
  overlay_when_set(merged.size, overlay.size);
  overlay_when_set(merged.space, overlay.space);
  overlay_when_set(merged.shadow, overlay.shadow);
  overlay_when_set(merged.frame, overlay.frame);
}

// One side of a border set; an overlay without this side leaves the base's side whole, style
// included.
void merge_side(std::optional<model::BorderSpec>& side, const std::optional<model::BorderSpec>& overlay) {
  if (!overlay) return;
  if (side) {
    overlay_border_spec(*side, *overlay);
  } else {
    // With no base side the overlay's is copied as it stands, so its colour keeps its modifiers
    // here, unlike a colour laid field by field over an empty one.
    side = *overlay;
  }
}

// Sides are matched by name only: start and end are not mapped to left and right, so a base's left
// and an overlay's start both remain in the result. A side added to model::Borders needs a line
// here and in underlay_borders.
void overlay_borders(model::Borders& merged, const model::Borders& overlay) {
  merge_side(merged.top, overlay.top);
  merge_side(merged.bottom, overlay.bottom);
  merge_side(merged.left, overlay.left);
  merge_side(merged.right, overlay.right);
  merge_side(merged.inside_h, overlay.inside_h);
  merge_side(merged.inside_v, overlay.inside_v);
  merge_side(merged.between, overlay.between);
  merge_side(merged.bar, overlay.bar);
  merge_side(merged.start, overlay.start);
  merge_side(merged.end, overlay.end);
  merge_side(merged.tl2br, overlay.tl2br);
  merge_side(merged.tr2bl, overlay.tr2bl);
}

// Colour and fill go through overlay_color even when `merged` has none, so a colour laid over an
// empty one brings its five fields and not its modifiers. The pattern is replaced on its own, so
// an overlay with just a fill keeps the base's pattern.
void overlay_shading(model::ShadingProperties& merged, const model::ShadingProperties& overlay) {
  if (overlay.color) overlay_color(held_or_empty(merged.color), *overlay.color);
  if (overlay.fill) overlay_color(held_or_empty(merged.fill), *overlay.fill);
  overlay_when_set(merged.pattern, overlay.pattern);
}

// Each edge is inherited separately: an overlay that sets only the top margin keeps the base's
// other five. As with borders, start and end stay apart from left and right.
void overlay_margins(model::CellMargins& merged, const model::CellMargins& overlay) {
  overlay_when_set(merged.top, overlay.top);
  overlay_when_set(merged.bottom, overlay.bottom);
  overlay_when_set(merged.left, overlay.left);
  overlay_when_set(merged.right, overlay.right);
  overlay_when_set(merged.start, overlay.start);
  overlay_when_set(merged.end, overlay.end);
}

// `value` is one more field beside the flags and is not recomputed from them, so an overlay that
// sets a single flag keeps the base's value.
void overlay_look(model::TableLook& merged, const model::TableLook& overlay) {
  overlay_when_set(merged.first_column, overlay.first_column);
  overlay_when_set(merged.first_row, overlay.first_row);
  overlay_when_set(merged.last_column, overlay.last_column);
  overlay_when_set(merged.last_row, overlay.last_row);
  overlay_when_set(merged.no_h_band, overlay.no_h_band);
  overlay_when_set(merged.no_v_band, overlay.no_v_band);
  overlay_when_set(merged.value, overlay.value);
}

// The nested records are laid over where they stand in `r`, a copy of the base.
void settle_table(model::TableFormatting& r, const model::TableFormatting& o) {
  // As `r` starts out as the base, a field left out of this list would keep the base's value
  // whatever the overlay says. In the underlay the same omission loses the base's value instead,
  // so a new field belongs in both.
  overlay_when_set(r.width, o.width);
  overlay_when_set(r.justification, o.justification);
  overlay_when_set(r.cell_spacing, o.cell_spacing);
  overlay_when_set(r.indent, o.indent);
  // Nested records are entered only when the overlay has them; otherwise the base's record, or its
  // absence, stays as it was.
  if (o.borders) overlay_borders(held_or_empty(r.borders), *o.borders);
  if (o.cell_margins) overlay_margins(held_or_empty(r.cell_margins), *o.cell_margins);
  overlay_when_set(r.layout, o.layout);
  overlay_when_set(r.style_id, o.style_id);
  if (o.look) overlay_look(held_or_empty(r.look), *o.look);
  if (o.shading) overlay_shading(held_or_empty(r.shading), *o.shading);
  overlay_when_set(r.overlap, o.overlap);
  // Replaced as one value: unlike borders, margins, look and shading, nothing inside it is merged
  // here.
  overlay_when_set(r.floating, o.floating);
  overlay_when_set(r.bidi, o.bidi);
  overlay_when_set(r.style_row_band_size, o.style_row_band_size);
  overlay_when_set(r.style_col_band_size, o.style_col_band_size);
}

void settle_row(model::TableRowFormatting& r, const model::TableRowFormatting& o) {
  // A row has no nested records to merge, so each field is simply the overlay's when set and the
  // base's otherwise.
  overlay_when_set(r.height, o.height);
  overlay_when_set(r.height_rule, o.height_rule);
  overlay_when_set(r.header, o.header);
  overlay_when_set(r.cant_split, o.cant_split);
  overlay_when_set(r.justification, o.justification);
  overlay_when_set(r.hidden, o.hidden);
  overlay_when_set(r.conditional_format, o.conditional_format);
  overlay_when_set(r.grid_before, o.grid_before);
  overlay_when_set(r.grid_after, o.grid_after);
  overlay_when_set(r.width_before, o.width_before);
  overlay_when_set(r.width_after, o.width_after);
}

void settle_cell(model::TableCellFormatting& r, const model::TableCellFormatting& o) {
  // Width and the other plain fields do not depend on the nested records, so the order of the
  // lines in this function does not matter.
  overlay_when_set(r.width, o.width);
  if (o.borders) overlay_borders(held_or_empty(r.borders), *o.borders);
  if (o.margins) overlay_margins(held_or_empty(r.margins), *o.margins);
  if (o.shading) overlay_shading(held_or_empty(r.shading), *o.shading);
  overlay_when_set(r.vertical_align, o.vertical_align);
  overlay_when_set(r.text_direction, o.text_direction);
  overlay_when_set(r.grid_span, o.grid_span);
  overlay_when_set(r.v_merge, o.v_merge);
  overlay_when_set(r.fit_text, o.fit_text);
  overlay_when_set(r.no_wrap, o.no_wrap);
  overlay_when_set(r.hide_mark, o.hide_mark);
  overlay_when_set(r.conditional_format, o.conditional_format);
}

// The underlay twins of the settles above: `base` laid under `r` where it stands, giving what
// the settle of `r` over a copy of `base` gives.

// The colour fields the overlay does not set (the DrawingML modifiers) always come from the base,
// or are unset when the base has no colour.
void underlay_color(model::ColorValue& r, const model::ColorValue* base) {
  // A named local, so that the reference below has something to bind to for as long as the
  // function runs when there is no base.
  const model::ColorValue empty;
  const model::ColorValue& b = base ? *base : empty;
  // These five give way to what `r` already sets; only the gaps are filled.
  underlay_when_unset(r.rgb, b.rgb);
  underlay_when_unset(r.theme_color, b.theme_color);
  underlay_when_unset(r.theme_tint, b.theme_tint);
  underlay_when_unset(r.theme_shade, b.theme_shade);
  underlay_when_unset(r.auto_color, b.auto_color);
  // Assigned rather than filled, as overlay_color never carries these across: with 80 in `r` and
  // 50 in the base the result is 50, and with no base it is unset. Using underlay_when_unset here
  // would let the record's own modifiers through and part the two directions.
  r.luminance_modulation = b.luminance_modulation;
  r.luminance_offset = b.luminance_offset;
  r.saturation_modulation = b.saturation_modulation;
  r.alpha = b.alpha;
}

// A nested colour of the record over the base's: kept over it when set, the base's otherwise.
template <typename Optional>
void underlay_nested_color(Optional& r, const Optional& base) {
  // A set colour is passed on even without a base, since its modifiers still have to be cleared
  // then.
  if (r) {
    underlay_color(*r, base ? &*base : nullptr);
  } else {
    // The base's colour is copied whole, modifiers included; when the base has none either, `r`
    // stays unset.
    r = base;
  }
}

// The style is not mentioned because `r` is the upper record and its style stands, just as
// overlay_border_spec takes the overlay's.
void underlay_border_spec(model::BorderSpec& r, const model::BorderSpec& b) {
  underlay_nested_color(r.color, b.color);
  underlay_when_unset(r.size, b.size);
  underlay_when_unset(r.space, b.space);
  underlay_when_unset(r.shadow, b.shadow);
  underlay_when_unset(r.frame, b.frame);
}

// The counterpart of merge_side with the roles turned round: `side` is the upper record and is
// changed in place.
void underlay_side(std::optional<model::BorderSpec>& side, const std::optional<model::BorderSpec>& base) {
  if (!side) {
    side = base;
  } else if (base) {
    // Reached only when both sides exist. A side without one under it is left untouched, colour
    // modifiers included, as merge_side copies such a side whole.
    underlay_border_spec(*side, *base);
  }
}

// Has to list the same sides as overlay_borders; one missing here would not be inherited.
void underlay_borders(model::Borders& r, const model::Borders& b) {
  underlay_side(r.top, b.top);
  underlay_side(r.bottom, b.bottom);
  underlay_side(r.left, b.left);
  underlay_side(r.right, b.right);
  underlay_side(r.inside_h, b.inside_h);
  underlay_side(r.inside_v, b.inside_v);
  underlay_side(r.between, b.between);
  underlay_side(r.bar, b.bar);
  underlay_side(r.start, b.start);
  underlay_side(r.end, b.end);
  underlay_side(r.tl2br, b.tl2br);
  underlay_side(r.tr2bl, b.tr2bl);
}

// Both colours go through underlay_nested_color, so a base shading that lacks a colour clears the
// modifiers of the one in `r`.
void underlay_shading(model::ShadingProperties& r, const model::ShadingProperties& b) {
  underlay_nested_color(r.color, b.color);
  underlay_nested_color(r.fill, b.fill);
  underlay_when_unset(r.pattern, b.pattern);
}

void underlay_margins(model::CellMargins& r, const model::CellMargins& b) {
  underlay_when_unset(r.top, b.top);
  underlay_when_unset(r.bottom, b.bottom);
  underlay_when_unset(r.left, b.left);
  underlay_when_unset(r.right, b.right);
  underlay_when_unset(r.start, b.start);
  underlay_when_unset(r.end, b.end);
}

void underlay_look(model::TableLook& r, const model::TableLook& b) {
  underlay_when_unset(r.first_column, b.first_column);
  underlay_when_unset(r.first_row, b.first_row);
  underlay_when_unset(r.last_column, b.last_column);
  underlay_when_unset(r.last_row, b.last_row);
  underlay_when_unset(r.no_h_band, b.no_h_band);
  underlay_when_unset(r.no_v_band, b.no_v_band);
  underlay_when_unset(r.value, b.value);
}

// A nested record of the record over the base's, by `underlay` when both have one.
template <typename Optional, typename Underlay>
void underlay_nested(Optional& r, const Optional& base, Underlay underlay) {
  // Three cases: nothing in `r` takes the base's record whole, two records are merged by
  // `underlay`, and a missing base leaves `r` as it is.
  if (!r) {
    r = base;
  } else if (base) {
    underlay(*r, *base);
  }
}

}  // namespace

// Changes `r` in place and only reads `b`, which spares the copy of the base that
// merge_table_properties settles over. The argument order is the reverse of the merge functions:
// the winning record comes first.
void underlay_table_properties(model::TableFormatting& r, const model::TableFormatting& b) {
  underlay_when_unset(r.width, b.width);
  underlay_when_unset(r.justification, b.justification);
  underlay_when_unset(r.cell_spacing, b.cell_spacing);
  underlay_when_unset(r.indent, b.indent);
  underlay_nested(r.borders, b.borders, underlay_borders);
  underlay_nested(r.cell_margins, b.cell_margins, underlay_margins);
  underlay_when_unset(r.layout, b.layout);
  underlay_when_unset(r.style_id, b.style_id);
  underlay_nested(r.look, b.look, underlay_look);
  underlay_nested(r.shading, b.shading, underlay_shading);
  underlay_when_unset(r.overlap, b.overlap);
  underlay_when_unset(r.floating, b.floating);
  underlay_when_unset(r.bidi, b.bidi);
  underlay_when_unset(r.style_row_band_size, b.style_row_band_size);
  underlay_when_unset(r.style_col_band_size, b.style_col_band_size);
}

// Keeps the same eleven fields as settle_row; a field in just one of the two would be inherited in
// one direction only.
void underlay_table_row_formatting(model::TableRowFormatting& r, const model::TableRowFormatting& b) {
  underlay_when_unset(r.height, b.height);
  underlay_when_unset(r.height_rule, b.height_rule);
  underlay_when_unset(r.header, b.header);
  underlay_when_unset(r.cant_split, b.cant_split);
  underlay_when_unset(r.justification, b.justification);
  underlay_when_unset(r.hidden, b.hidden);
  underlay_when_unset(r.conditional_format, b.conditional_format);
  underlay_when_unset(r.grid_before, b.grid_before);
  underlay_when_unset(r.grid_after, b.grid_after);
  underlay_when_unset(r.width_before, b.width_before);
  underlay_when_unset(r.width_after, b.width_after);
}

// grid_span and v_merge are inherited like any other plain field; nothing here treats them as
// belonging to one particular cell.
void underlay_cell_properties(model::TableCellFormatting& r, const model::TableCellFormatting& b) {
  underlay_when_unset(r.width, b.width);
  underlay_nested(r.borders, b.borders, underlay_borders);
  underlay_nested(r.margins, b.margins, underlay_margins);
  underlay_nested(r.shading, b.shading, underlay_shading);
  underlay_when_unset(r.vertical_align, b.vertical_align);
  underlay_when_unset(r.text_direction, b.text_direction);
  underlay_when_unset(r.grid_span, b.grid_span);
  underlay_when_unset(r.v_merge, b.v_merge);
  underlay_when_unset(r.fit_text, b.fit_text);
  underlay_when_unset(r.no_wrap, b.no_wrap);
  underlay_when_unset(r.hide_mark, b.hide_mark);
  underlay_when_unset(r.conditional_format, b.conditional_format);
}

model::Borders merge_borders(const std::optional<model::Borders>& base,
                             const model::Borders& overlay) {
  // A copy, so the caller's base is unchanged. With no base it starts with no sides, and
  // merge_side then copies each side the overlay has.
  model::Borders merged = base.value_or(model::Borders{});
  overlay_borders(merged, overlay);
  return merged;
}

// Both borders must exist, so the result's style is always the overlay's; an absent side is
// handled by merge_side instead.
model::BorderSpec merge_border_spec(const model::BorderSpec& base, const model::BorderSpec& overlay) {
  model::BorderSpec merged = base;
  overlay_border_spec(merged, overlay);
  return merged;
}

model::ShadingProperties merge_shading(const std::optional<model::ShadingProperties>& base,
                                       const model::ShadingProperties& overlay) {
  // Without a base the overlay is laid over an empty shading rather than returned as it is, so its
  // colours come out without their modifiers.
  model::ShadingProperties merged = base.value_or(model::ShadingProperties{});
  overlay_shading(merged, overlay);
  return merged;
}

model::ColorValue merge_color(const std::optional<model::ColorValue>& base,
                              const model::ColorValue& overlay) {
  // The modifiers of the result can come only from this copy of the base: with no base the result
  // has at most the five fields that overlay_color lays.
  model::ColorValue merged = base.value_or(model::ColorValue{});
  overlay_color(merged, overlay);
  return merged;
}

// settle_table needs two records to work on, so the cases where `base` or `overlay` is empty are
// left to merge_frame.
std::optional<model::TableFormatting> merge_table_properties(
    const std::optional<model::TableFormatting>& base,
    const std::optional<model::TableFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_table);
}

std::optional<model::TableRowFormatting> merge_table_row_formatting(
    const std::optional<model::TableRowFormatting>& base,
    const std::optional<model::TableRowFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_row);
}

std::optional<model::TableCellFormatting> merge_cell_properties(
    const std::optional<model::TableCellFormatting>& base,
    const std::optional<model::TableCellFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_cell);
}

}  // namespace qo::reader
