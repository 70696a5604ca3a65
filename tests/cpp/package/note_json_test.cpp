/*
 * Checks how a list of notes is written as a named JSON member and read back from an array, along
 * with restamping an empty list. Members without a value are left out on writing, and the reader
 * turns their absence back into an unset optional or an empty list.
 */
#include "model/json/stories/note_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_json/package_json_test_util.h"
#include "package/paragraph_id_restamp.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

std::string notes_text(const std::vector<Note>& notes) {
  std::string out;
  write_notes_json("n", notes, out);
  return out;
}

// The reader takes a list, so the single note is wrapped in brackets.
json::Result<std::vector<Note>> read_one(const std::string& note) {
  return notes_from_json_value(tree("[" + note + "]"));
}

TEST(NoteJson, WritesOnlyPresentMembers) {
  Note note;
  note.type = "footnote";
  note.id = 2;
  note.note_type = "normal";
  // The id is a floating-point field, so 2 is written as 2.0; sourceOrdinal below is an integer
  // and has no decimal point.
  EXPECT_EQ(notes_text({note}), R"("n":[{"type":"footnote","id":2.0,"noteType":"normal","content":[]}])");
  EXPECT_EQ(notes_to_json_value({note}),
            tree(R"([{"type":"footnote","id":2.0,"noteType":"normal","content":[]}])"));

  note.id = -1;
  note.custom_root_bindings = {{"xmlns:v", "urn:v"}};
  note.verbatim_xml = "<w:footnote/>";
  note.source_ordinal = 4;
  EXPECT_EQ(notes_text({note}),
            R"("n":[{"type":"footnote","id":-1.0,"noteType":"normal","content":[],"customRootBindings":[{"name":"xmlns:v","value":"urn:v"}],"verbatimXml":"<w:footnote/>","sourceOrdinal":4}])");

  // Unlike a member of a note, an absent list still writes its name, with null as the value.
  std::string absent;
  write_notes_json("endnotes", std::nullopt, absent);
  EXPECT_EQ(absent, R"("endnotes":null)");
}

TEST(NoteJson, ReadCases) {
  struct Case {
    const char* input;
    const char* message;  // "ok" when the note reads
  };
  // 4294967295 is the largest u32: one more, or -1, is refused for its value, while 1.5 is refused
  // for its type. Null is accepted for verbatimXml and sourceOrdinal but not for
  // customRootBindings. The note lacking both type and id reports type, the earlier field. In
  // array form exactly seven elements are needed.
  const Case cases[] = {
      {R"({"type":"footnote","id":7,"noteType":"normal","content":[],"foo":1})", "ok"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"verbatimXml":null,"sourceOrdinal":null})", "ok"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"sourceOrdinal":4294967295})", "ok"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"sourceOrdinal":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"sourceOrdinal":-1})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"sourceOrdinal":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {R"({"type":"f","id":1,"noteType":"n","content":[],"customRootBindings":null})",
       "invalid type: null, expected a sequence"},
      {R"({"type":"f","id":1,"noteType":"n"})", "missing field `content`"},
      {R"({"noteType":"n","content":[]})", "missing field `type`"},
      {R"({"type":"f","id":"1","noteType":"n","content":[]})",
       "invalid type: string \"1\", expected f64"},
      {R"(["f",1,"n",[],[],null,null])", "ok"},
      {R"(["f",1,"n",[],[],null])", "invalid length 6, expected struct Note with 7 elements"},
      {R"(["f",1,"n",[],[],null,null,null])", "invalid length 8, expected fewer elements in array"},
      {R"(true)", "invalid type: boolean `true`, expected struct Note"},
  };
  for (const auto& c : cases) EXPECT_EQ(message_of(read_one(c.input)), c.message) << c.input;
}

TEST(NoteJson, IntegerIdReadsAsFloat) {
  auto notes = read_one(R"({"type":"endnote","id":7,"noteType":"normal","content":[]})");
  ASSERT_TRUE(notes.has_value());
  EXPECT_EQ((*notes)[0].id, 7.0);
  // Absent bindings read as an empty list, because that field is a plain vector; absent verbatim
  // XML stays unset.
  EXPECT_TRUE((*notes)[0].custom_root_bindings.empty());
  EXPECT_FALSE((*notes)[0].verbatim_xml.has_value());
}

TEST(NoteJson, RestampEmptyListSucceeds) {
  std::vector<Note> notes;
  // An index entry that matches no paragraph is not an error.
  ASSERT_TRUE(restamp_note_paragraph_ids(notes, {{0, "00000001"}}).has_value());
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace qo::model
