/*
 * Reads and writes the font and language slots of a run through two field tables of like-built
 * rows. A row made by `slot` takes a string or null and may be missing from the end of an array,
 * so short arrays are accepted. Both codecs serve for reading and writing.
 */
#include "layout/input/run_slots_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// A slot: a string or null, and in the positional form it may be left off.
template <auto Member>
constexpr json::FieldDesc slot(std::string_view key) {
  return optional_field<Member>(key, kOptionalString, true);
}

// Row order is the array order and has to agree with run_font_slots_field. For example, ["a",
// null, "b"] sets ascii and east_asia, leaves h_ansi empty and omits the other six.
constexpr json::FieldDesc kFontFields[] = {
    slot<&RunFontSlots::ascii>("ascii"),
    slot<&RunFontSlots::h_ansi>("hAnsi"),
    slot<&RunFontSlots::east_asia>("eastAsia"),
    slot<&RunFontSlots::cs>("cs"),
    slot<&RunFontSlots::ascii_theme>("asciiTheme"),
    slot<&RunFontSlots::h_ansi_theme>("hAnsiTheme"),
    slot<&RunFontSlots::east_asia_theme>("eastAsiaTheme"),
    slot<&RunFontSlots::cs_theme>("csTheme"),
    slot<&RunFontSlots::hint>("hint"),
};
constexpr json::RecordDesc kFontRecord{"struct RunFontSlots", kFontFields};

// An array of one string sets only latin; bidi needs the two places before it filled, with null
// where there is no value.
constexpr json::FieldDesc kLanguageFields[] = {
    slot<&RunLanguageSlots::latin>("latin"),
    slot<&RunLanguageSlots::east_asia>("eastAsia"),
    slot<&RunLanguageSlots::bidi>("bidi"),
};
constexpr json::RecordDesc kLanguageRecord{"struct RunLanguageSlots", kLanguageFields};

}  // namespace

constinit const json::Codec<RunFontSlots> kRunFontSlotsJson = json::record_codec<RunFontSlots>(kFontRecord);
constinit const json::Codec<RunLanguageSlots> kRunLanguageSlotsJson =
    json::record_codec<RunLanguageSlots>(kLanguageRecord);

json::Result<RunFontSlots> read_run_font_slots(const json::Content& content) {
  return json::read_content(content, kRunFontSlotsJson);
}
json::Result<RunLanguageSlots> read_run_language_slots(const json::Content& content) {
  return json::read_content(content, kRunLanguageSlotsJson);
}

std::size_t match_run_language_slots_field(std::string_view key) { return field_index(kLanguageFields, key); }

// Sets the entry in either case, so calling it without slots leaves a null "language" in the
// object and overwrites an earlier value.
void run_language_slots_to_value(json::Object& run, const std::optional<RunLanguageSlots>& slots) {
  run.insert_or_assign("language", slots ? json::write_value(*slots, kRunLanguageSlotsJson) : json::Value());
}

}  // namespace qo::layout
