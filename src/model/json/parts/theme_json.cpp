/*
 * Writes a theme as JSON, as a value tree or as text appended to a string. The theme's table joins
 * its name, the color scheme, the font scheme and the color map; the first scheme is described
 * here, while the font collections and the string map use codecs defined in theme_fonts_json.cpp.
 */
#include "model/json/parts/theme_json.h"

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// All twelve colors are plain strings without kOmit, so a color that was never filled in is
// written as "" and its key stays.
constexpr json::FieldDesc kColorSchemeFields[] = {
    field<&ThemeColorScheme::dk1>("dk1", json::kString),
    field<&ThemeColorScheme::lt1>("lt1", json::kString),
    field<&ThemeColorScheme::dk2>("dk2", json::kString),
    field<&ThemeColorScheme::lt2>("lt2", json::kString),
    field<&ThemeColorScheme::accent1>("accent1", json::kString),
    field<&ThemeColorScheme::accent2>("accent2", json::kString),
    field<&ThemeColorScheme::accent3>("accent3", json::kString),
    field<&ThemeColorScheme::accent4>("accent4", json::kString),
    field<&ThemeColorScheme::accent5>("accent5", json::kString),
    field<&ThemeColorScheme::accent6>("accent6", json::kString),
    field<&ThemeColorScheme::hlink>("hlink", json::kString),
    field<&ThemeColorScheme::fol_hlink>("folHlink", json::kString),
};
constexpr json::RecordDesc kColorSchemeDesc{"struct ThemeColorScheme", kColorSchemeFields};
constinit const json::Codec<ThemeColorScheme> kColorSchemeJson =
    json::record_codec<ThemeColorScheme>(kColorSchemeDesc);

// theme_font_collection_to_value and write_theme_font_collection_json build these same two members
// one at a time, so a renamed key has to be changed for their callers too.
constexpr json::FieldDesc kFontSchemeFields[] = {
    field<&ThemeFontScheme::major_font>("majorFont", kThemeFontsJson),
    field<&ThemeFontScheme::minor_font>("minorFont", kThemeFontsJson),
};
constexpr json::RecordDesc kFontSchemeDesc{"struct ThemeFontScheme", kFontSchemeFields};
constinit const json::Codec<ThemeFontScheme> kFontSchemeJson =
    json::record_codec<ThemeFontScheme>(kFontSchemeDesc);

// An empty color map is left out, because kOmit asks the map codec's own emptiness test. The same
// codec writes an empty "fonts" map in a font collection as {}, since that row has no kOmit.
constexpr json::FieldDesc kThemeFields[] = {
    field<&Theme::name>("name", json::kString),
    field<&Theme::color_scheme>("colorScheme", kColorSchemeJson),
    field<&Theme::font_scheme>("fontScheme", kFontSchemeJson),
    field<&Theme::color_map>("colorMap", kOrderedStringMapJson, kDefaulted, kOmit),
};
constexpr json::RecordDesc kThemeDesc{"struct Theme", kThemeFields};

}  // namespace

constinit const json::Codec<Theme> kThemeJson = json::record_codec<Theme>(kThemeDesc);

// In the tree the color map's keys are sorted by their bytes; write_theme_json keeps their
// insertion order.
json::Value theme_to_json_value(const Theme& theme) { return json::write_value(theme, kThemeJson); }

void write_theme_json(const Theme& theme, std::string& out) {
  append_record_text(out, theme, kThemeJson);
}

}  // namespace qo::model
