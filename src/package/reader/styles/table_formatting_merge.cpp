// Table, row and cell formatting layers of table styles, with the nested border, shading and
// colour merges that settle down to single colour fields.
#include "package/reader/styles/formatting_merges.h"
#include "package/reader/styles/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using merge_detail::underlay_nested;
using merge_detail::underlay_when_unset;

using merge_detail::kOverlay;
using merge_detail::kUnderlay;

// Each field list below is written once and laid either way: by kOverlay, the other record's
// fields win where it sets them; by kUnderlay, they fill only the fields left unset.

// Either colour record: a border's colour holds the same five fields, without the modifiers.
template <typename Color, typename Lay>
void lay_color_fields(Color& r, const Color& o, Lay lay) {
  lay(r.rgb, o.rgb);
  lay(r.theme_color, o.theme_color);
  lay(r.theme_tint, o.theme_tint);
  lay(r.theme_shade, o.theme_shade);
  lay(r.auto_color, o.auto_color);
}

template <typename Color>
void overlay_color(Color& merged, const Color& overlay) {
  lay_color_fields(merged, overlay, kOverlay);
}

// The colour fields the overlay does not set (the DrawingML modifiers) always come from the base,
// or are unset when the base has no colour.
void underlay_color(model::ColorValue& r, const model::ColorValue* base) {
  const model::ColorValue empty;
  const model::ColorValue& b = base ? *base : empty;
  lay_color_fields(r, b, kUnderlay);
  r.luminance_modulation = b.luminance_modulation;
  r.luminance_offset = b.luminance_offset;
  r.saturation_modulation = b.saturation_modulation;
  r.alpha = b.alpha;
}

void underlay_color(model::BorderColor& r, const model::BorderColor* base) {
  if (base) lay_color_fields(r, *base, kUnderlay);
}

// A nested colour of the record over the base's: kept over it when set, the base's otherwise.
template <typename Optional>
void underlay_nested_color(Optional& r, const Optional& base) {
  if (r) {
    underlay_color(*r, base ? &*base : nullptr);
  } else {
    r = base;
  }
}

template <typename Lay>
void lay_border_fields(model::BorderSpec& r, const model::BorderSpec& o, Lay lay) {
  lay(r.size, o.size);
  lay(r.space, o.space);
  lay(r.shadow, o.shadow);
  lay(r.frame, o.frame);
}

void overlay_border_spec(model::BorderSpec& merged, const model::BorderSpec& overlay) {
  merged.style = overlay.style;
  if (overlay.color) overlay_color(held_or_empty(merged.color), *overlay.color);
  lay_border_fields(merged, overlay, kOverlay);
}

void underlay_border_spec(model::BorderSpec& r, const model::BorderSpec& b) {
  underlay_nested_color(r.color, b.color);
  lay_border_fields(r, b, kUnderlay);
}

void merge_side(model::OwnedOptional<model::BorderSpec>& side,
                const model::OwnedOptional<model::BorderSpec>& overlay) {
  if (!overlay) return;
  if (side) {
    overlay_border_spec(*side, *overlay);
  } else {
    side = *overlay;
  }
}

void underlay_side(model::OwnedOptional<model::BorderSpec>& side,
                   const model::OwnedOptional<model::BorderSpec>& base) {
  if (!side) {
    side = base;
  } else if (base) {
    underlay_border_spec(*side, *base);
  }
}

void overlay_borders(model::Borders& merged, const model::Borders& overlay) {
  merge_detail::lay_border_sides(merged, overlay, merge_side);
}

void underlay_borders(model::Borders& r, const model::Borders& b) {
  merge_detail::lay_border_sides(r, b, underlay_side);
}

void overlay_shading(model::ShadingProperties& merged, const model::ShadingProperties& overlay) {
  if (overlay.color) overlay_color(held_or_empty(merged.color), *overlay.color);
  if (overlay.fill) overlay_color(held_or_empty(merged.fill), *overlay.fill);
  overlay_when_set(merged.pattern, overlay.pattern);
}

void underlay_shading(model::ShadingProperties& r, const model::ShadingProperties& b) {
  underlay_nested_color(r.color, b.color);
  underlay_nested_color(r.fill, b.fill);
  underlay_when_unset(r.pattern, b.pattern);
}

template <typename Lay>
void lay_margins(model::CellMargins& r, const model::CellMargins& o, Lay lay) {
  lay(r.top, o.top);
  lay(r.bottom, o.bottom);
  lay(r.left, o.left);
  lay(r.right, o.right);
  lay(r.start, o.start);
  lay(r.end, o.end);
}

template <typename Lay>
void lay_look(model::TableLook& r, const model::TableLook& o, Lay lay) {
  lay(r.first_column, o.first_column);
  lay(r.first_row, o.first_row);
  lay(r.last_column, o.last_column);
  lay(r.last_row, o.last_row);
  lay(r.no_h_band, o.no_h_band);
  lay(r.no_v_band, o.no_v_band);
  lay(r.value, o.value);
}

// A nested record laid over where it stands in `r`, a copy of the base: over an empty one when
// the base has none.
template <typename Optional, typename Lay>
void overlay_nested(Optional& r, const Optional& o, Lay lay) {
  if (o) lay(held_or_empty(r), *o, kOverlay);
}


template <typename Lay>
void lay_plain_table_fields(model::TableFormatting& r, const model::TableFormatting& o, Lay lay) {
  lay(r.width, o.width);
  lay(r.justification, o.justification);
  lay(r.cell_spacing, o.cell_spacing);
  lay(r.indent, o.indent);
  lay(r.layout, o.layout);
  lay(r.style_id, o.style_id);
  lay(r.overlap, o.overlap);
  lay(r.floating, o.floating);
  lay(r.bidi, o.bidi);
  lay(r.style_row_band_size, o.style_row_band_size);
  lay(r.style_col_band_size, o.style_col_band_size);
}

template <typename Lay>
void lay_row_fields(model::TableRowFormatting& r, const model::TableRowFormatting& o, Lay lay) {
  lay(r.height, o.height);
  lay(r.height_rule, o.height_rule);
  lay(r.header, o.header);
  lay(r.cant_split, o.cant_split);
  lay(r.justification, o.justification);
  lay(r.hidden, o.hidden);
  lay(r.conditional_format, o.conditional_format);
  lay(r.grid_before, o.grid_before);
  lay(r.grid_after, o.grid_after);
  lay(r.width_before, o.width_before);
  lay(r.width_after, o.width_after);
}

template <typename Lay>
void lay_plain_cell_fields(model::TableCellFormatting& r, const model::TableCellFormatting& o, Lay lay) {
  lay(r.width, o.width);
  lay(r.vertical_align, o.vertical_align);
  lay(r.text_direction, o.text_direction);
  lay(r.grid_span, o.grid_span);
  lay(r.v_merge, o.v_merge);
  lay(r.fit_text, o.fit_text);
  lay(r.no_wrap, o.no_wrap);
  lay(r.hide_mark, o.hide_mark);
  lay(r.conditional_format, o.conditional_format);
}

// The field lists as the nested helpers take them.
constexpr auto kMarginFields = [](auto& r, const auto& o, auto lay) { lay_margins(r, o, lay); };
constexpr auto kLookFields = [](auto& r, const auto& o, auto lay) { lay_look(r, o, lay); };
constexpr auto kOverlayBorders = [](auto& r, const auto& o, auto) { overlay_borders(r, o); };
constexpr auto kUnderlayBorders = [](auto& r, const auto& o, auto) { underlay_borders(r, o); };
constexpr auto kOverlayShading = [](auto& r, const auto& o, auto) { overlay_shading(r, o); };

// A shading laid over an empty one loses its colours' modifiers, so the underlay lays an empty
// base under it when the base has none.
void underlay_shading_box(model::OwnedOptional<model::ShadingProperties>& r,
                          const model::OwnedOptional<model::ShadingProperties>& b) {
  if (!r) {
    r = b;
  } else {
    underlay_shading(*r, b ? *b : model::ShadingProperties{});
  }
}

// The nested records are laid over where they stand in `r`, a copy of the base.
void settle_table(model::TableFormatting& r, const model::TableFormatting& o) {
  lay_plain_table_fields(r, o, kOverlay);
  overlay_nested(r.borders, o.borders, kOverlayBorders);
  overlay_nested(r.cell_margins, o.cell_margins, kMarginFields);
  overlay_nested(r.look, o.look, kLookFields);
  overlay_nested(r.shading, o.shading, kOverlayShading);
}

void settle_row(model::TableRowFormatting& r, const model::TableRowFormatting& o) {
  lay_row_fields(r, o, kOverlay);
}

void settle_cell(model::TableCellFormatting& r, const model::TableCellFormatting& o) {
  lay_plain_cell_fields(r, o, kOverlay);
  overlay_nested(r.borders, o.borders, kOverlayBorders);
  overlay_nested(r.margins, o.margins, kMarginFields);
  overlay_nested(r.shading, o.shading, kOverlayShading);
}

}  // namespace

void underlay_table_properties(model::TableFormatting& r, const model::TableFormatting& b) {
  lay_plain_table_fields(r, b, kUnderlay);
  underlay_nested(r.borders, b.borders, kUnderlayBorders);
  underlay_nested(r.cell_margins, b.cell_margins, kMarginFields);
  underlay_nested(r.look, b.look, kLookFields);
  underlay_shading_box(r.shading, b.shading);
}

void underlay_table_row_formatting(model::TableRowFormatting& r, const model::TableRowFormatting& b) {
  lay_row_fields(r, b, kUnderlay);
}

void underlay_cell_properties(model::TableCellFormatting& r, const model::TableCellFormatting& b) {
  lay_plain_cell_fields(r, b, kUnderlay);
  underlay_nested(r.borders, b.borders, kUnderlayBorders);
  underlay_nested(r.margins, b.margins, kMarginFields);
  underlay_shading_box(r.shading, b.shading);
}

model::ColorValue merge_color(const std::optional<model::ColorValue>& base,
                              const model::ColorValue& overlay) {
  model::ColorValue merged = base.value_or(model::ColorValue{});
  overlay_color(merged, overlay);
  return merged;
}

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
