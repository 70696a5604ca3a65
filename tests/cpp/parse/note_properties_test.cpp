// Footnote and endnote properties with their separator references.
#include <gtest/gtest.h>

#include <vector>

#include "json_road_cases.h"
#include "parse/model/note_properties_json.h"

namespace qo::model {
namespace {

using testing::nulls;
using testing::RoadCase;
using testing::Roads;

// The text writer writes a member, so each outcome is wrapped in an object under "n".
void write_wrapped(json::Emitter& out, const NoteProperties& note) {
  out.begin_object();
  write_note_properties_json(out, "n", note);
  out.end_object();
}
// On failure, outcome returns "error: " plus the reader's message and never calls the writer, so
// write_wrapped can rely on a complete record.
std::string read_tree(const json::Value& value) {
  return testing::outcome(read_note_properties_from_value(value), write_wrapped);
}
// Shares outcome and write_wrapped with the tree road, so when the two roads give different texts
// for one input, the difference comes from the readers.
std::string read_buffered(const json::Content& content) {
  return testing::outcome(read_note_properties_from_content(content), write_wrapped);
}

// Each row pins both acceptance and the exact written form. Members that are null or absent are
// left out on writing, while an empty list or an empty string is kept: "separators":[] and
// "customNumberFormat":"" both come back. Numbers are read as f64, so 2 is written as 2.0. Unknown
// keys such as "foo" are skipped whatever their value.
TEST(NotePropertiesJson, ReadAndWrittenBack) {
  // Records may also arrive as positional arrays, which need exactly six elements for the
  // properties and two for a separator reference. Too few elements give the same message on both
  // roads, but too many give a different one on each, so nulls(7) and ["a",1,2] each take two
  // rows. The duplicate-key rows name the buffered road only.
  const std::vector<RoadCase> cases = {
      {"{}", R"({"n":{}})"},
      {R"({"position":null,"numStart":null,"separators":null})", R"({"n":{}})"},
      {R"({"numStart":2})", R"({"n":{"numStart":2.0}})"},
      {R"({"numStart":"2"})", R"(error: invalid type: string "2", expected f64)"},
      {R"({"position":5})", "error: invalid type: integer `5`, expected a string"},
      {R"({"separators":[]})", R"({"n":{"separators":[]}})"},
      {R"({"separators":[{"kind":"separator","noteId":-1},{"kind":"continuationSeparator","noteId":0}]})",
       R"({"n":{"separators":[{"kind":"separator","noteId":-1.0},{"kind":"continuationSeparator","noteId":0.0}]}})"},
      {R"({"separators":[{}]})", R"({"n":{"separators":[{}]}})"},
      {R"({"separators":[["separator",-1]]})", R"({"n":{"separators":[{"kind":"separator","noteId":-1.0}]}})"},
      {R"({"separators":[["separator"]]})",
       "error: invalid length 1, expected struct NoteSeparatorReference with 2 elements"},
      {R"({"separators":[["a",1,2]]})", "error: invalid length 3, expected fewer elements in array", Roads::TreeOnly},
      {R"({"separators":[["a",1,2]]})", "error: invalid length 3, expected 2 elements in sequence",
       Roads::BufferedOnly},
      {R"({"separators":["x"]})", R"(error: invalid type: string "x", expected struct NoteSeparatorReference)"},
      {R"({"separators":{}})", "error: invalid type: map, expected a sequence"},
      {R"({"separators":[{"noteId":"1"}]})", R"(error: invalid type: string "1", expected f64)"},
      {R"({"separators":[{"kind":"a","kind":"b"}]})", "error: duplicate field `kind`", Roads::BufferedOnly},
      {R"({"foo":[1,{}],"numFmt":"x","customNumberFormat":""})", R"({"n":{"numFmt":"x","customNumberFormat":""}})"},
      {R"({"numFmt":"a","numFmt":"b"})", "error: duplicate field `numFmt`", Roads::BufferedOnly},
      {R"({"position":"pageBottom","numRestart":"eachPage"})",
       R"({"n":{"position":"pageBottom","numRestart":"eachPage"}})"},
      {R"(["docEnd","decimal",1,"continuous",null,null])",
       R"({"n":{"position":"docEnd","numFmt":"decimal","numStart":1.0,"numRestart":"continuous"}})"},
      {nulls(5), "error: invalid length 5, expected struct NoteProperties with 6 elements"},
      {nulls(7), "error: invalid length 7, expected fewer elements in array", Roads::TreeOnly},
      {nulls(7), "error: invalid length 7, expected 6 elements in sequence", Roads::BufferedOnly},
      {"null", "error: invalid type: null, expected struct NoteProperties"},
      {R"("pageBottom")", R"(error: invalid type: string "pageBottom", expected struct NoteProperties)"},
  };
  testing::check_cases(cases, read_tree, read_buffered);
}

// An absent record still gets its key, with null as the value. This differs from absent fields
// inside a record, which leave no trace in the text.
TEST(NotePropertiesJson, MemberWritersWriteNullOnlyForAnAbsentRecord) {
  NoteProperties note;
  note.position = "pageBottom";
  note.num_start = 1.0;
  const std::string text = testing::emitted([&](json::Emitter& out) {
    out.begin_object();
    write_note_properties_json(out, "footnotePr", note);
    write_note_properties_json(out, "endnotePr", std::nullopt);
    out.end_object();
  });
  EXPECT_EQ(text, R"({"footnotePr":{"position":"pageBottom","numStart":1.0},"endnotePr":null})");

  // The same two entries now go through the value tree, footnotePr first, to compare its output
  // with the emitter's.
  json::Object holder;
  note_properties_to_value(holder, "footnotePr", note);
  note_properties_to_value(holder, "endnotePr", std::nullopt);
  // The tree prints keys in byte order, so endnotePr comes before footnotePr and numStart before
  // position, whatever order they were added in. The emitter text above keeps the writing order
  // instead.
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"endnotePr":null,"footnotePr":{"numStart":1.0,"position":"pageBottom"}})");
}

// The list readers can also be called on their own, without a surrounding properties record.
TEST(NotePropertiesJson, SeparatorListReaders) {
  auto from_value = note_separators_from_json_value(testing::tree_of(R"([{"noteId":3}])"));
  ASSERT_TRUE(from_value.has_value());
  // The missing kind becomes nullopt, not an empty string, and the integer 3 becomes 3.0.
  EXPECT_EQ(*from_value, (std::vector<NoteSeparatorReference>{{std::nullopt, 3.0}}));
  // A bare null is refused here, although "separators":null inside a record counts as an absent
  // list.
  auto from_content = note_separators_from_content(testing::content_of("null"));
  ASSERT_FALSE(from_content.has_value());
  EXPECT_EQ(from_content.error().message, "invalid type: null, expected a sequence");
}

}  // namespace
}  // namespace qo::model
