/*
 * Maps note properties and their separator references to JSON. A separator record is built first,
 * then wrapped as an optional list and used as one member of the properties record. The functions
 * below either read a bare separator list or place the properties under a name in a larger object.
 */
#include "model/json/stories/note_properties_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"
#include "model/json/support/optional_member_json.h"

namespace qo::model {

namespace {

constexpr auto kNotePropertiesOptionalF64 = json::optional_of(json::kF64);
constexpr auto kNotePropertiesOptionalString = json::optional_of(json::kString);

constexpr json::FieldDesc kSeparatorFields[] = {
    optional_field<&NoteSeparatorReference::kind>("kind", kNotePropertiesOptionalString),
    optional_field<&NoteSeparatorReference::note_id>("noteId", kNotePropertiesOptionalF64),
};
constexpr json::RecordDesc kSeparatorRecord{"struct NoteSeparatorReference", kSeparatorFields};

}  // namespace

// Defined between two unnamed namespaces: it needs the field table above, and the list codec below
// needs it.
constinit const json::Codec<NoteSeparatorReference> kNoteSeparatorReferenceJson =
    json::record_codec<NoteSeparatorReference>(kSeparatorRecord);

namespace {

// Used in two ways: inside the optional for the properties record, and bare by the two separator
// readers, which have no optional layer to give null a meaning.
constexpr auto kSeparatorList = json::list_of(kNoteSeparatorReferenceJson);
constexpr auto kOptionalSeparatorList = json::optional_of(kSeparatorList);

// No member is required, so an empty object passes this table.
constexpr json::FieldDesc kNotePropertiesNoteFields[] = {
    optional_field<&NoteProperties::position>("position", kNotePropertiesOptionalString),
    optional_field<&NoteProperties::num_fmt>("numFmt", kNotePropertiesOptionalString),
    optional_field<&NoteProperties::num_start>("numStart", kNotePropertiesOptionalF64),
    optional_field<&NoteProperties::num_restart>("numRestart", kNotePropertiesOptionalString),
    optional_field<&NoteProperties::custom_number_format>("customNumberFormat", kNotePropertiesOptionalString),
    optional_field<&NoteProperties::separators>("separators", kOptionalSeparatorList),
};
constexpr json::RecordDesc kNoteRecord{"struct NoteProperties", kNotePropertiesNoteFields};

}  // namespace

constinit const json::Codec<NoteProperties> kNotePropertiesJson =
    json::record_codec<NoteProperties>(kNoteRecord);

json::Result<std::vector<NoteSeparatorReference>> note_separators_from_json_value(const json::Value& value) {
  return json::read_value(value, kSeparatorList);
}

// Takes json::Content where the function above takes a json::Value; sharing one list codec keeps
// the accepted form the same for both.
json::Result<std::vector<NoteSeparatorReference>> note_separators_from_content(const json::Content& content) {
  return json::read_content(content, kSeparatorList);
}

// Adds to the caller's object; how an absent value is treated is settled in the shared helper, not
// here.
void note_properties_to_value(json::Object& holder, std::string_view name,
                              const std::optional<NoteProperties>& note) {
  insert_optional_member(holder, name, note, kNotePropertiesJson);
}

// Writes through the caller's emitter instead of appending to a string, so the caller must already
// be inside the object that is to hold the member.
void write_note_properties_json(json::Emitter& out, std::string_view name,
                                const std::optional<NoteProperties>& note) {
  write_optional_member(out, name, note, kNotePropertiesJson);
}

}  // namespace qo::model
