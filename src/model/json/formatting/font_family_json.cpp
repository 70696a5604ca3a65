/*
 * Converts the font names and the languages of a text run to and from JSON. Both records consist
 * of optional texts, so one helper builds the fields of both tables, and each resulting codec
 * serves a reader, a value-tree writer and a text writer.
 */
#include "model/json/formatting/font_family_json.h"

#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

constinit const json::Codec<std::optional<std::string>> kFontFamilyOptionalText = json::optional_of(json::kString);

template <auto Member>
constexpr json::FieldDesc text_field(std::string_view key) {
  // The field has no leave-off argument, so in the array form it keeps its place and null marks an
  // absent text.
  return json::field<Member>(key, kFontFamilyOptionalText, Presence::Optional, OnWrite::OmitIfAbsent);
}

// Declaration order, which is also the slot order of the layout input's run fonts.
constexpr json::FieldDesc kFontFamilyFields[] = {
    text_field<&FontFamily::ascii>("ascii"),
    text_field<&FontFamily::h_ansi>("hAnsi"),
    text_field<&FontFamily::east_asia>("eastAsia"),
    text_field<&FontFamily::cs>("cs"),
    text_field<&FontFamily::ascii_theme>("asciiTheme"),
    text_field<&FontFamily::h_ansi_theme>("hAnsiTheme"),
    text_field<&FontFamily::east_asia_theme>("eastAsiaTheme"),
    text_field<&FontFamily::cs_theme>("csTheme"),
    text_field<&FontFamily::hint>("hint"),
};
// With no required field, {} reads as a record without fonts, while the array form has nine
// places.
constexpr json::RecordDesc kFontFamilyDesc{"struct FontFamily", kFontFamilyFields};

// The "eastAsia" key also occurs in the font table, but here it holds a language; the two tables
// are never mixed.
constexpr json::FieldDesc kRunLanguageFields[] = {
    text_field<&RunLanguage::latin>("latin"),
    text_field<&RunLanguage::east_asia>("eastAsia"),
    text_field<&RunLanguage::bidi>("bidi"),
};
constexpr json::RecordDesc kRunLanguageDesc{"struct RunLanguage", kRunLanguageFields};

}  // namespace

// Both codecs are constant-initialized, so they are ready before any run-time initializer can use
// them.
constinit const json::Codec<FontFamily> kFontFamilyJson = json::record_codec<FontFamily>(kFontFamilyDesc);
constinit const json::Codec<RunLanguage> kRunLanguageJson = json::record_codec<RunLanguage>(kRunLanguageDesc);

// Names are taken as given, with no check that a font exists or that a theme name is known.
json::Result<FontFamily> read_font_family_from_value(const json::Value& value) {
  return json::read_value(value, kFontFamilyJson);
}
json::Value font_family_to_value(const FontFamily& fonts) { return json::write_value(fonts, kFontFamilyJson); }
// Adds to the string without clearing it, as write_run_language_json does.
void write_font_family_json(const FontFamily& fonts, std::string& out) {
  append_record_text(out, fonts, kFontFamilyJson);
}

json::Result<RunLanguage> read_run_language_from_value(const json::Value& value) {
  return json::read_value(value, kRunLanguageJson);
}
// Absent languages leave no member behind, so a record with just latin set gives an object with
// one key.
json::Value run_language_to_value(const RunLanguage& language) {
  return json::write_value(language, kRunLanguageJson);
}
void write_run_language_json(const RunLanguage& language, std::string& out) {
  append_record_text(out, language, kRunLanguageJson);
}

}  // namespace qo::model
