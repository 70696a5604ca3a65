/*
 * Turns document settings into JSON through nested member tables, either as a value tree or as
 * text appended to a string. The records for theme font languages, compatibility and revision view
 * come first, because the settings table near the end refers to their codecs. Those three codecs
 * stay private to this file, and the settings codec alone is public. Unset optional members leave
 * no trace in the output, while plain ones are written whatever their value.
 */
#include "model/json/parts/settings_json.h"

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// With neither language set this record becomes {}. Whether the themeFontLang member appears at
// all is decided one level up, by the optional around the record.
constexpr json::FieldDesc kThemeFontLanguagesFields[] = {
    field<&ThemeFontLanguages::east_asia>("eastAsia", kOptString, kOptional, kOmit),
    field<&ThemeFontLanguages::bidi>("bidi", kOptString, kOptional, kOmit),
};
constexpr json::RecordDesc kThemeFontLanguagesDesc{"struct ThemeFontLanguages",
                                                   kThemeFontLanguagesFields};
constinit const json::Codec<ThemeFontLanguages> kThemeFontLanguagesJson =
    json::record_codec<ThemeFontLanguages>(kThemeFontLanguagesDesc);

// The compatibility mode is a small integer, written without a fraction.
constexpr json::FieldDesc kCompatibilityFlagsFields[] = {
    field<&CompatibilityFlags::compatibility_mode>("compatibilityMode", json::kU8),
    field<&CompatibilityFlags::no_leading>("noLeading", json::kBool),
    field<&CompatibilityFlags::do_not_expand_shift_return>("doNotExpandShiftReturn", json::kBool),
    field<&CompatibilityFlags::use_word97_line_break_rules>("useWord97LineBreakRules", json::kBool),
    field<&CompatibilityFlags::balance_single_byte_double_byte_width>(
        "balanceSingleByteDoubleByteWidth", json::kBool),
};
// No row above is marked optional, so the object has all five members each time, and a flag that
// is off is written as false rather than left out.
constexpr json::RecordDesc kCompatibilityFlagsDesc{"struct CompatibilityFlags",
                                                   kCompatibilityFlagsFields};
constinit const json::Codec<CompatibilityFlags> kCompatibilityFlagsJson =
    json::record_codec<CompatibilityFlags>(kCompatibilityFlagsDesc);

constexpr json::FieldDesc kRevisionViewFields[] = {
    field<&RevisionViewSettings::markup>("markup", kOptBool, kOptional, kOmit),
    field<&RevisionViewSettings::comments>("comments", kOptBool, kOptional, kOmit),
    field<&RevisionViewSettings::insertions_deletions>("insertionsDeletions", kOptBool, kOptional,
                                                       kOmit),
    field<&RevisionViewSettings::formatting>("formatting", kOptBool, kOptional, kOmit),
};
constexpr json::RecordDesc kRevisionViewDesc{"struct RevisionViewSettings", kRevisionViewFields};
constinit const json::Codec<RevisionViewSettings> kRevisionViewJson =
    json::record_codec<RevisionViewSettings>(kRevisionViewDesc);

// The wrappers are constant expressions that refer to the codecs above, which works because those
// codecs have static storage and so a fixed address.
constexpr auto kOptThemeFontLanguages = json::optional_of(kThemeFontLanguagesJson);
constexpr auto kOptRevisionView = json::optional_of(kRevisionViewJson);

// When no optional is set, two members remain: defaultTabStop and compatibilityFlags. The flags
// are held directly and not through an optional, so their object is present even if the document
// named none of them.
constexpr json::FieldDesc kDocumentSettingsFields[] = {
    field<&DocumentSettings::default_tab_stop>("defaultTabStop", json::kF64),
    field<&DocumentSettings::default_table_style>("defaultTableStyle", kOptString, kOptional, kOmit),
    field<&DocumentSettings::theme_font_lang>("themeFontLang", kOptThemeFontLanguages, kOptional,
                                              kOmit),
    field<&DocumentSettings::compatibility_flags>("compatibilityFlags", kCompatibilityFlagsJson),
    field<&DocumentSettings::update_fields>("updateFields", kOptBool, kOptional, kOmit),
    field<&DocumentSettings::even_and_odd_headers>("evenAndOddHeaders", kOptBool, kOptional, kOmit),
    field<&DocumentSettings::track_revisions>("trackRevisions", kOptBool, kOptional, kOmit),
    field<&DocumentSettings::do_not_track_moves>("doNotTrackMoves", kOptBool, kOptional, kOmit),
    field<&DocumentSettings::do_not_track_formatting>("doNotTrackFormatting", kOptBool, kOptional,
                                                      kOmit),
    field<&DocumentSettings::revision_view>("revisionView", kOptRevisionView, kOptional, kOmit),
    field<&DocumentSettings::footnote_pr>("footnotePr", kOptNoteProperties, kOptional, kOmit),
    field<&DocumentSettings::endnote_pr>("endnotePr", kOptNoteProperties, kOptional, kOmit),
};
constexpr json::RecordDesc kDocumentSettingsDesc{"struct DocumentSettings", kDocumentSettingsFields};

}  // namespace

// Stands outside the unnamed namespace so that it is the object the header declares as extern.
constinit const json::Codec<DocumentSettings> kDocumentSettingsJson =
    json::record_codec<DocumentSettings>(kDocumentSettingsDesc);

json::Value settings_to_json_value(const DocumentSettings& settings) {
  return json::write_value(settings, kDocumentSettingsJson);
}

// Gives the same object as the revisionView member of the settings. The settings drop that member
// when they hold no view, but here the caller passes a view, so the result is an object even when
// nothing in it is set, namely {}.
json::Value revision_view_to_json_value(const RevisionViewSettings& view) {
  return json::write_value(view, kRevisionViewJson);
}

// Does not clear out first; a caller that reuses one string for separate documents has to empty it
// between calls.
void write_settings_json(const DocumentSettings& settings, std::string& out) {
  append_record_text(out, settings, kDocumentSettingsJson);
}

}  // namespace qo::model
