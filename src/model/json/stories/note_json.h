#pragma once
// JSON form of footnotes and endnotes and of note lists.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "model/note.h"

namespace qo::model {

extern const json::Codec<Note> kNoteJson;

json::Value notes_to_json_value(const std::vector<Note>& notes);
json::Result<std::vector<Note>> notes_from_json_value(const json::Value& value);
// Appends "key": followed by null for an absent list, else the array of notes.
void write_notes_json(std::string_view key, const std::optional<std::vector<Note>>& notes,
                      std::string& out);

}  // namespace qo::model
