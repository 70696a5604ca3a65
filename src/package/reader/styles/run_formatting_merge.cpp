// Run formatting layers: styles along basedOn and the effective formatting of a run.
#include "package/reader/styles/formatting_merges.h"
#include "package/reader/styles/merge_support.h"

namespace qo::reader {
namespace {

using merge_detail::held_or_empty;
using merge_detail::overlay_when_set;
using merge_detail::underlay_nested;
using merge_detail::underlay_when_unset;
using model::TextFormatting;

// An automatic colour that says nothing else is not an overlay at all.
bool is_automatic_only(const model::ColorValue& color) {
  return color.auto_color == true && !color.rgb && !color.theme_color && !color.theme_tint &&
         !color.theme_shade;
}

void merge_underline(TextFormatting& result, const model::UnderlineValue& overlay) {
  model::UnderlineValue merged = overlay;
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

// Every field one record takes whole from the other, each laid by `lay` (kOverlay or kUnderlay).
template <typename Lay>
void lay_plain_fields(TextFormatting& r, const TextFormatting& o, Lay lay) {
  lay(r.bold, o.bold);
  lay(r.bold_cs, o.bold_cs);
  lay(r.italic, o.italic);
  lay(r.italic_cs, o.italic_cs);
  lay(r.strike, o.strike);
  lay(r.double_strike, o.double_strike);
  lay(r.vert_align, o.vert_align);
  lay(r.small_caps, o.small_caps);
  lay(r.all_caps, o.all_caps);
  lay(r.hidden, o.hidden);
  lay(r.highlight, o.highlight);
  lay(r.font_size, o.font_size);
  lay(r.font_size_cs, o.font_size_cs);
  lay(r.spacing, o.spacing);
  lay(r.position, o.position);
  lay(r.scale, o.scale);
  lay(r.kerning, o.kerning);
  lay(r.effect, o.effect);
  lay(r.emphasis_mark, o.emphasis_mark);
  lay(r.emboss, o.emboss);
  lay(r.imprint, o.imprint);
  lay(r.outline, o.outline);
  lay(r.shadow, o.shadow);
  lay(r.modern_effects, o.modern_effects);
  lay(r.rtl, o.rtl);
  lay(r.cs, o.cs);
  lay(r.snap_to_grid, o.snap_to_grid);
  lay(r.style_id, o.style_id);
}

void settle_run(TextFormatting& result, const TextFormatting& overlay) {
  lay_plain_fields(result, overlay, merge_detail::kOverlay);
  if (overlay.underline) merge_underline(result, *overlay.underline);
  if (overlay.color && !is_automatic_only(*overlay.color)) result.color = overlay.color;
  if (overlay.shading) merge_run_shading(result, *overlay.shading);
  if (overlay.font_family) merge_fonts(result, *overlay.font_family);
  if (overlay.language) merge_language(result, *overlay.language);
}

// The base's font pair when the record's pair is unset, as merge_font_slot keeps the base's.
void underlay_font_slot(std::optional<std::string>& name, std::optional<std::string>& theme,
                        const std::optional<std::string>& base_name,
                        const std::optional<std::string>& base_theme) {
  if (name || theme) return;
  name = base_name;
  theme = base_theme;
}

// Whether one font slot pair of `base` shows through the record's, which sets neither.
bool fills_font_slot(const std::optional<std::string>& name, const std::optional<std::string>& theme,
                     const std::optional<std::string>& base_name,
                     const std::optional<std::string>& base_theme) {
  return !name && !theme && (base_name || base_theme);
}

bool fills_fonts(const model::FontFamily& fonts, const model::FontFamily& under) {
  return fills_font_slot(fonts.ascii, fonts.ascii_theme, under.ascii, under.ascii_theme) ||
         fills_font_slot(fonts.h_ansi, fonts.h_ansi_theme, under.h_ansi, under.h_ansi_theme) ||
         fills_font_slot(fonts.east_asia, fonts.east_asia_theme, under.east_asia,
                         under.east_asia_theme) ||
         fills_font_slot(fonts.cs, fonts.cs_theme, under.cs, under.cs_theme) ||
         (!fonts.hint && under.hint);
}

// The base's fonts under the record's. Fonts are shared among the styles that name them alike,
// so they are copied only when the base fills a slot the record leaves unset.
void underlay_fonts(model::SharedOptional<model::FontFamily>& fonts,
                    const model::SharedOptional<model::FontFamily>& base) {
  if (!fonts) {
    fonts = base;
    return;
  }
  if (!base || fonts.same_record(base) || !fills_fonts(*fonts, *base)) return;
  model::FontFamily& laid = fonts.unshare();
  const model::FontFamily& under = *base;
  underlay_font_slot(laid.ascii, laid.ascii_theme, under.ascii, under.ascii_theme);
  underlay_font_slot(laid.h_ansi, laid.h_ansi_theme, under.h_ansi, under.h_ansi_theme);
  underlay_font_slot(laid.east_asia, laid.east_asia_theme, under.east_asia, under.east_asia_theme);
  underlay_font_slot(laid.cs, laid.cs_theme, under.cs, under.cs_theme);
  underlay_when_unset(laid.hint, under.hint);
}

// The nested records of `record` over those of `base`, where they stand in `record`.
void underlay_nested(TextFormatting& record, const TextFormatting& base) {
  if (!record.underline) {
    record.underline = base.underline;
  } else if (!record.underline->color && base.underline) {
    record.underline->color = base.underline->color;
  }
  if (!record.color || is_automatic_only(*record.color)) record.color = base.color;
  underlay_nested(record.shading, base.shading, [](auto& shading, const auto& under, auto lay) {
    lay(shading.color, under.color);
    lay(shading.fill, under.fill);
    lay(shading.pattern, under.pattern);
  });
  underlay_fonts(record.font_family, base.font_family);
  underlay_nested(record.language, base.language, [](auto& language, const auto& under, auto lay) {
    lay(language.latin, under.latin);
    lay(language.east_asia, under.east_asia);
    lay(language.bidi, under.bidi);
  });
}

}  // namespace

void underlay_run_properties(TextFormatting& record, const TextFormatting& base) {
  lay_plain_fields(record, base, merge_detail::kUnderlay);
  underlay_nested(record, base);
}

void merge_font_slot(std::optional<std::string>& name, std::optional<std::string>& theme,
                     const std::optional<std::string>& overlay_name,
                     const std::optional<std::string>& overlay_theme) {
  if (!overlay_name && !overlay_theme) return;
  name = overlay_name;
  theme = overlay_theme;
}

std::optional<TextFormatting> merge_run_properties(const std::optional<TextFormatting>& base,
                                                   const std::optional<TextFormatting>& overlay) {
  return merge_detail::merge_frame(base, overlay, settle_run);
}

}  // namespace qo::reader
