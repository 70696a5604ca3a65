/*
 * Converts notes and lists of notes between the model and JSON. Value trees use the plain list
 * codec, while the text writer adds an optional layer, so an absent list (null) stays distinct
 * from an empty one ([]).
 */
#include "model/json/stories/note_json.h"

#include "common/json/emit.h"
#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// The id is read as a double, while the source ordinal must fit an unsigned 32-bit integer.
// Verbatim XML is held as text and is not parsed here.
constexpr json::FieldDesc kNoteFields[] = {
    field<&Note::type>("type", json::kString),
    field<&Note::id>("id", json::kF64),
    field<&Note::note_type>("noteType", json::kString),
    field<&Note::content>("content", kBlockList),
    field<&Note::custom_root_bindings>("customRootBindings", kRawAttributeList, kDefaulted, kOmit),
    field<&Note::verbatim_xml>("verbatimXml", kOptString, kOptional, kOmit),
    field<&Note::source_ordinal>("sourceOrdinal", kOptU32, kOptional, kOmit),
};
constexpr json::RecordDesc kNoteDesc{"struct Note", kNoteFields};

}  // namespace

constinit const json::Codec<Note> kNoteJson = json::record_codec<Note>(kNoteDesc);

namespace {
constexpr auto kNoteList = json::list_of(kNoteJson);
constexpr auto kOptNoteList = json::optional_of(kNoteList);
}  // namespace

json::Value notes_to_json_value(const std::vector<Note>& notes) {
  return json::write_value(notes, kNoteList);
}

json::Result<std::vector<Note>> notes_from_json_value(const json::Value& value) {
  return json::read_value(value, kNoteList);
}

void write_notes_json(std::string_view key, const std::optional<std::vector<Note>>& notes,
                      std::string& out) {
  // Appends one object member, key then value, into the caller's string; the caller supplies the
  // braces and any comma before it.
  auto sink = json::Sink::text(out);
  json::Emitter emitter(sink);
  emitter.string(key);
  out.push_back(':');
  append_record_text(out, notes, kOptNoteList);
}

}  // namespace qo::model
