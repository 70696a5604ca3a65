// Footnote and endnote properties with their separator references.
#include <gtest/gtest.h>

#include <vector>

#include "model_json/paragraph_json_roads.h"
#include "model/json/stories/note_properties_json.h"

namespace qo::model {
namespace {

using testing::positional;
using testing::ReadCase;
using testing::Road;

// No field is required, so `{}` is a valid record and null members vanish when written back. An
// empty separators list is different from an absent one and stays `[]`. Separator entries take the
// object form or a two-value array, so `["separator",-1]` gives kind and noteId, while one or
// three values fail. Rows with a repeated key run on buffered content only, because a value tree
// cannot hold the same key twice.
TEST(NotePropertiesJson, ReadAndWrittenBack) {
  // ReadCase holds string views, so these strings need names that outlive the table. One is a
  // value short of the six fields and the other a value too long.
  const std::string five = positional(5), seven = positional(7);
  const ReadCase cases[] = {
      {"{}", R"({})"},
      {R"({"position":null,"numStart":null,"separators":null})", R"({})"},
      {R"({"numStart":2})", R"({"numStart":2.0})"},
      {R"({"numStart":"2"})", R"(!invalid type: string "2", expected f64)"},
      {R"({"position":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"separators":[]})", R"({"separators":[]})"},
      {R"({"separators":[{"kind":"separator","noteId":-1},{"kind":"continuationSeparator","noteId":0}]})",
       R"({"separators":[{"kind":"separator","noteId":-1.0},{"kind":"continuationSeparator","noteId":0.0}]})"},
      {R"({"separators":[{}]})", R"({"separators":[{}]})"},
      {R"({"separators":[["separator",-1]]})", R"({"separators":[{"kind":"separator","noteId":-1.0}]})"},
      {R"({"separators":[["separator"]]})",
       "!invalid length 1, expected struct NoteSeparatorReference with 2 elements"},
      {R"({"separators":[["a",1,2]]})", "!invalid length 3, expected fewer elements in array", Road::Tree},
      {R"({"separators":[["a",1,2]]})", "!invalid length 3, expected 2 elements in sequence",
       Road::Buffered},
      {R"({"separators":["x"]})", R"(!invalid type: string "x", expected struct NoteSeparatorReference)"},
      {R"({"separators":{}})", "!invalid type: map, expected a sequence"},
      {R"({"separators":[{"noteId":"1"}]})", R"(!invalid type: string "1", expected f64)"},
      {R"({"separators":[{"kind":"a","kind":"b"}]})", "!duplicate field `kind`", Road::Buffered},
      {R"({"foo":[1,{}],"numFmt":"x","customNumberFormat":""})", R"({"numFmt":"x","customNumberFormat":""})"},
      {R"({"numFmt":"a","numFmt":"b"})", "!duplicate field `numFmt`", Road::Buffered},
      {R"({"position":"pageBottom","numRestart":"eachPage"})",
       R"({"position":"pageBottom","numRestart":"eachPage"})"},
      {R"(["docEnd","decimal",1,"continuous",null,null])",
       R"({"position":"docEnd","numFmt":"decimal","numStart":1.0,"numRestart":"continuous"})"},
      {five, "!invalid length 5, expected struct NoteProperties with 6 elements"},
      {seven, "!invalid length 7, expected fewer elements in array", Road::Tree},
      {seven, "!invalid length 7, expected 6 elements in sequence", Road::Buffered},
      {"null", "!invalid type: null, expected struct NoteProperties"},
      {R"("pageBottom")", R"(!invalid type: string "pageBottom", expected struct NoteProperties)"},
  };
  // A row that reads successfully is compared through the text writer, so it checks the writer as
  // well: `{"numStart":2}` must come out as `{"numStart":2.0}`.
  testing::check_reads(cases, kNotePropertiesJson);
}

// The two levels treat absence differently. An absent record still gets its key, with null as the
// value, while absent fields inside a present record are left out.
TEST(NotePropertiesJson, MemberWritersWriteNullOnlyForAnAbsentRecord) {
  NoteProperties note;
  note.position = "pageBottom";
  note.num_start = 1.0;
  // The direct writer keeps call order, so footnotePr comes before endnotePr in the text.
  const std::string text = testing::members_text([&](json::Emitter& out) {
    write_note_properties_json(out, "footnotePr", note);
    write_note_properties_json(out, "endnotePr", std::nullopt);
  });
  EXPECT_EQ(text, R"({"footnotePr":{"position":"pageBottom","numStart":1.0},"endnotePr":null})");

  // The object sorts its members by key, so endnotePr prints first although it was added second,
  // and numStart precedes position inside the note.
  json::Object holder;
  note_properties_to_value(holder, "footnotePr", note);
  note_properties_to_value(holder, "endnotePr", std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"endnotePr":null,"footnotePr":{"numStart":1.0,"position":"pageBottom"}})");
}

TEST(NotePropertiesJson, SeparatorListReaders) {
  // The entry has no kind, which reads as an absent optional and not as an empty string.
  auto from_value = note_separators_from_json_value(*json::parse_value(R"([{"noteId":3}])"));
  ASSERT_TRUE(from_value.has_value());
  EXPECT_EQ(*from_value, (std::vector<NoteSeparatorReference>{{std::nullopt, 3.0}}));
  // A default Content is null. The list reader itself refuses null; only the optional `separators`
  // member of the record turns null into absent.
  auto from_content = note_separators_from_content(json::Content());
  ASSERT_FALSE(from_content.has_value());
  EXPECT_EQ(from_content.error().message, "invalid type: null, expected a sequence");
}

}  // namespace
}  // namespace qo::model
