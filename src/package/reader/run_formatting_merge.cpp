// Run formatting layers: styles along basedOn and the effective formatting of a run.
#include "package/reader/formatting_merges.h"
#include "package/reader/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using model::TextFormatting;

// An automatic colour that says nothing else is not an overlay at all.
bool is_automatic_only(const model::ColorValue& color) {
  // A theme colour, tint, shade or rgb beside the automatic flag is enough to make the colour
  // count as an overlay.
  return color.auto_color == true && !color.rgb && !color.theme_color && !color.theme_tint &&
         !color.theme_shade;
}

// The overlay's underline replaces the held one whole, except that a colour it lacks is taken from
// the held one: a colourless overlay over a red underline ends up red, with everything else from
// the overlay.
void merge_underline(TextFormatting& result, const model::UnderlineValue& overlay) {
  model::UnderlineValue merged = overlay;
  // The held colour has to be fetched before the assignment below overwrites it.
  if (!merged.color && result.underline) merged.color = result.underline->color;
  result.underline = std::move(merged);
}

// Shading, fonts and language are laid over where they stand in `result`, a copy of the base.
void merge_run_shading(TextFormatting& result, const model::ShadingProperties& overlay) {
  model::ShadingProperties& merged = held_or_empty(result.shading);
  overlay_when_set(merged.color, overlay.color);
  overlay_when_set(merged.fill, overlay.fill);
  overlay_when_set(merged.pattern, overlay.pattern);
}

// The four slots are settled apart, so an overlay that names only ascii leaves h_ansi, east_asia
// and cs as they were. The hint belongs to no slot and is laid over by itself.
void merge_fonts(TextFormatting& result, const model::FontFamily& overlay) {
  model::FontFamily& merged = held_or_empty(result.font_family);
  merge_font_slot(merged.ascii, merged.ascii_theme, overlay.ascii, overlay.ascii_theme);
  merge_font_slot(merged.h_ansi, merged.h_ansi_theme, overlay.h_ansi, overlay.h_ansi_theme);
  merge_font_slot(merged.east_asia, merged.east_asia_theme, overlay.east_asia,
                  overlay.east_asia_theme);
  merge_font_slot(merged.cs, merged.cs_theme, overlay.cs, overlay.cs_theme);
  overlay_when_set(merged.hint, overlay.hint);
}

void merge_language(TextFormatting& result, const model::RunLanguage& overlay) {
  model::RunLanguage& merged = held_or_empty(result.language);
  overlay_when_set(merged.latin, overlay.latin);
  overlay_when_set(merged.east_asia, overlay.east_asia);
  overlay_when_set(merged.bidi, overlay.bidi);
}

// A field added to TextFormatting needs a line here or a step in settle_run, or the overlay's
// value for it never reaches the result.
void run_formatting_merge_merge_plain_fields(TextFormatting& r, const TextFormatting& o) {
  overlay_when_set(r.bold, o.bold);
  overlay_when_set(r.bold_cs, o.bold_cs);
  overlay_when_set(r.italic, o.italic);
  overlay_when_set(r.italic_cs, o.italic_cs);
  overlay_when_set(r.strike, o.strike);
  overlay_when_set(r.double_strike, o.double_strike);
  overlay_when_set(r.vert_align, o.vert_align);
  overlay_when_set(r.small_caps, o.small_caps);
  overlay_when_set(r.all_caps, o.all_caps);
  overlay_when_set(r.hidden, o.hidden);
  overlay_when_set(r.highlight, o.highlight);
  overlay_when_set(r.font_size, o.font_size);
  overlay_when_set(r.font_size_cs, o.font_size_cs);
  overlay_when_set(r.spacing, o.spacing);
  overlay_when_set(r.position, o.position);
  overlay_when_set(r.scale, o.scale);
  overlay_when_set(r.kerning, o.kerning);
  overlay_when_set(r.effect, o.effect);
  overlay_when_set(r.emphasis_mark, o.emphasis_mark);
  overlay_when_set(r.emboss, o.emboss);
  overlay_when_set(r.imprint, o.imprint);
  overlay_when_set(r.outline, o.outline);
  overlay_when_set(r.shadow, o.shadow);
  overlay_when_set(r.modern_effects, o.modern_effects);
  overlay_when_set(r.rtl, o.rtl);
  overlay_when_set(r.cs, o.cs);
  overlay_when_set(r.snap_to_grid, o.snap_to_grid);
  overlay_when_set(r.style_id, o.style_id);
}

void settle_run(TextFormatting& result, const TextFormatting& overlay) {
  run_formatting_merge_merge_plain_fields(result, overlay);
  if (overlay.underline) merge_underline(result, *overlay.underline);
  // The colour is replaced whole, so a tint or shade of the base does not linger beside a new rgb.
  // An automatic-only overlay is passed over: automatic on top of FF0000 leaves FF0000.
  if (overlay.color && !is_automatic_only(*overlay.color)) result.color = overlay.color;
  if (overlay.shading) merge_run_shading(result, *overlay.shading);
  if (overlay.font_family) merge_fonts(result, *overlay.font_family);
  if (overlay.language) merge_language(result, *overlay.language);
}

}  // namespace

// Name and theme of a slot change as a pair. With "Arial" as the held name, an overlay that sets
// only the theme "minorHAnsi" leaves the name unset and the theme "minorHAnsi".
void merge_font_slot(std::optional<std::string>& name, std::optional<std::string>& theme,
                     const std::optional<std::string>& overlay_name,
                     const std::optional<std::string>& overlay_theme) {
  if (!overlay_name && !overlay_theme) return;
  // Both are assigned even when one is unset; otherwise an old theme could stand beside a new name
  // and leave it unclear which font holds.
  name = overlay_name;
  theme = overlay_theme;
}

// The overlay is the stronger side. To stack several layers, pass each result as the base of the
// next stronger one; swapping the arguments changes the outcome.
std::optional<TextFormatting> merge_run_properties(const std::optional<TextFormatting>& base,
                                                   const std::optional<TextFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_run);
}

}  // namespace qo::reader
