#pragma once
// JSON form of NoteProperties (six optional members) and of its separator references (two
// optional members each); arrays of exactly six and two elements.
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/note_properties.h"

namespace qo::model {

extern const json::Codec<NoteSeparatorReference> kNoteSeparatorReferenceJson;
extern const json::Codec<NoteProperties> kNotePropertiesJson;

json::Result<std::vector<NoteSeparatorReference>> note_separators_from_json_value(const json::Value& value);
json::Result<std::vector<NoteSeparatorReference>> note_separators_from_content(const json::Content& content);

// Adds `name` to `holder`: the record's object, or null when it is absent.
void note_properties_to_value(json::Object& holder, std::string_view name,
                              const std::optional<NoteProperties>& note);
// Writes the member `name` and the record's object (null when absent) into an open object.
void write_note_properties_json(json::Emitter& out, std::string_view name,
                                const std::optional<NoteProperties>& note);

}  // namespace qo::model
