/*
 * Pins the exact JSON of formatting marks, revisions and links, the byte counts that go with it,
 * and how the same records and the break and note kinds are read. Writing tests compare literal
 * text and lengths. Reading tests pass JSON through small wrappers that buffer it and call one
 * reader, then compare the rewritten record or the error message with a table. Since messages are
 * compared word for word, a change of wording in a reader shows up here as a failure.
 */
#include "edit/structured/inline_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::outcome;
using testing::read_buffered;
using testing::text_of;

// Literal lengths stand beside the literal texts so that a counter and a writer that went wrong in
// the same way would still be caught; expect_counts_agree alone compares the two only with each
// other.
TEST(InlineMarksWriting, ExamplesAndCounts) {
  const FormattingMark bold{BoldMark{}};
  EXPECT_EQ(text_of(bold), R"({"kind":"bold"})");
  EXPECT_EQ(bold.json_len(), 15u);
  const FormattingMark single{UnderlineMark{"single"}};
  EXPECT_EQ(text_of(single), R"({"kind":"underline","style":"single"})");
  EXPECT_EQ(single.json_len(), 37u);
  const FormattingMark escaped{UnderlineMark{"a\"b\n\x01"}};
  EXPECT_EQ(text_of(escaped), R"({"kind":"underline","style":"a\"b\n\u0001"})");
  EXPECT_EQ(escaped.json_len(), 43u);
  const Revision insertion{RevisionKind::Insertion, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(text_of(insertion), R"({"kind":"insertion","id":null,"author":null,"date":null})");
  EXPECT_EQ(insertion.json_len(), 56u);
  const Link link{"https://example.com/a?b=1", std::nullopt};
  EXPECT_EQ(text_of(link), R"({"href":"https://example.com/a?b=1","title":null})");
  for (const auto& mark : {bold, single, escaped, FormattingMark{HiddenMark{}}})
    expect_counts_agree(mark);
  expect_counts_agree(insertion);
  expect_counts_agree(Revision{RevisionKind::MoveTo, "12", "A \"B\"", "2024-01-01T00:00:00Z"});
  expect_counts_agree(link);
}

// The wrappers from here to note_kind turn text into a result in one call. Text that is not valid
// JSON comes back as an error through the same result, so a typing slip in a case shows up as an
// unexpected message.
json::Result<FormattingMark> mark(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return FormattingMark::deserialize(c); });
}
json::Result<std::vector<FormattingMark>> marks(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return FormattingMark::deserialize_list(c); });
}
json::Result<Revision> revision(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return Revision::deserialize(c); });
}
json::Result<Link> link(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return Link::deserialize(c); });
}
json::Result<BreakKind> break_kind(std::string_view text) {
  return read_buffered(text, read_break_kind);
}
json::Result<NoteKind> note_kind(std::string_view text) {
  return read_buffered(text, read_note_kind);
}

// A case expects either the record's text as written again, in the writer's key order and with
// absent optional values as null, or "!" followed by the error message.
struct InlineMarksReadCase {
  std::string_view input;
  std::string_view expect;
};

TEST(InlineMarksReading, Marks) {
  // A kind may be a name or an index: 2 selects underline, 7 is just past the seven names, and -1
  // is refused as a type rather than a value. Keys may come in any order, and a key the kind does
  // not use is skipped. In the array form the first element is the kind and lengths count what
  // follows it, so one lone "underline" is reported as length 0.
  const InlineMarksReadCase cases[] = {
      {R"({"kind":"bold","style":"x"})", R"({"kind":"bold"})"},
      {R"({"style":"double","kind":2})", R"({"kind":"underline","style":"double"})"},
      {R"({"kind":"underline"})", "!missing field `style`"},
      {R"({"kind":"underline","style":null})", "!invalid type: null, expected a string"},
      {R"({"kind":"underline","style":"a","style":"b"})", "!duplicate field `style`"},
      {R"({"kind":"Bold"})",
       "!unknown variant `Bold`, expected one of `bold`, `italic`, `underline`, `strike`, `subscript`, "
       "`superscript`, `hidden`"},
      {R"({"kind":7})", "!invalid value: integer `7`, expected variant index 0 <= i < 7"},
      {R"({"kind":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind":2.0})", "!invalid type: floating point `2.0`, expected variant identifier"},
      {R"({"kind":"bold","kind":"bold"})", "!duplicate field `kind`"},
      {R"({})", "!missing field `kind`"},
      {R"(["underline","wave"])", R"({"kind":"underline","style":"wave"})"},
      {R"(["underline"])", "!invalid length 0, expected struct variant FormattingMark::Underline with 1 element"},
      {R"(["underline","a","b"])", "!invalid length 2, expected 1 element in sequence"},
      {R"(["italic"])", R"({"kind":"italic"})"},
      {R"(["italic",1])", "!invalid length 1, expected 0 elements in sequence"},
      {R"([])", "!missing field `kind`"},
      {R"("bold")", "!invalid type: string \"bold\", expected internally tagged enum FormattingMark"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(mark(c.input)), c.expect) << c.input;

  auto empty = marks("[]");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
  // The elements of one list may mix the object form and the array form.
  auto two = marks(R"([{"kind":"bold"},["strike"]])");
  ASSERT_TRUE(two.has_value());
  // The extra parentheses keep the commas inside the braces from being taken as separators between
  // macro arguments.
  EXPECT_EQ(*two, (std::vector<FormattingMark>{{BoldMark{}}, {StrikeMark{}}}));
  EXPECT_EQ(marks(R"({"kind":"bold"})").error().message, "invalid type: map, expected a sequence");
  // Searching backwards from position 0 can match only at the start, so this checks a prefix
  // without repeating the list of names. The bad second element fails the whole list.
  EXPECT_EQ(marks(R"([{"kind":"bold"},{"kind":"Bold"}])").error().message.rfind("unknown variant `Bold`", 0), 0u);
}

TEST(InlineMarksReading, RevisionsAndLinks) {
  // Object keys other than the kind may be absent, yet the array form needs all four elements,
  // even a trailing null. Here the kind is an ordinary element, so lengths include it: three
  // values give length 3. A repeated key is an error even when both values are null.
  const InlineMarksReadCase revisions[] = {
      {R"({"kind":"deletion"})", R"({"kind":"deletion","id":null,"author":null,"date":null})"},
      {R"({"kind":"moveFrom","id":"3","author":"A","date":"d","x":[1]})",
       R"({"kind":"moveFrom","id":"3","author":"A","date":"d"})"},
      {R"({"id":"3"})", "!missing field `kind`"},
      {R"({"kind":"insertion","id":3})", "!invalid type: integer `3`, expected a string"},
      {R"({"kind":"insertion","author":true})", "!invalid type: boolean `true`, expected a string"},
      {R"({"kind":"insertion","date":{}})", "!invalid type: map, expected a string"},
      {R"({"kind":"insertion","id":null,"id":null})", "!duplicate field `id`"},
      {R"({"kind":"Insertion"})",
       "!unknown variant `Insertion`, expected one of `insertion`, `deletion`, `moveFrom`, `moveTo`"},
      {R"({"kind":{"moveTo":{}}})", R"({"kind":"moveTo","id":null,"author":null,"date":null})"},
      {R"(["moveTo",null,"A",null])", R"({"kind":"moveTo","id":null,"author":"A","date":null})"},
      {R"(["moveTo",null,"A"])", "!invalid length 3, expected struct Revision with 4 elements"},
      {R"(["moveTo",null,"A",null,null])", "!invalid length 5, expected 4 elements in sequence"},
      {"1", "!invalid type: integer `1`, expected struct Revision"},
  };
  for (const auto& c : revisions) EXPECT_EQ(outcome(revision(c.input)), c.expect) << c.input;

  // The title may be absent or null, while the href must be a string. As with revisions, leaving
  // out the title is allowed in an object but not in an array.
  const InlineMarksReadCase links[] = {
      {R"({"href":"h"})", R"({"href":"h","title":null})"},
      {R"({"title":"t"})", "!missing field `href`"},
      {R"({"href":null})", "!invalid type: null, expected a string"},
      {R"({"href":"h","title":1})", "!invalid type: integer `1`, expected a string"},
      {R"(["h","t"])", R"({"href":"h","title":"t"})"},
      {R"(["h"])", "!invalid length 1, expected struct Link with 2 elements"},
      {R"(["h",null,null])", "!invalid length 3, expected 2 elements in sequence"},
      {"null", "!invalid type: null, expected struct Link"},
  };
  for (const auto& c : links) EXPECT_EQ(outcome(link(c.input)), c.expect) << c.input;
}

TEST(InlineMarksReading, BreakAndNoteKinds) {
  // These kinds are read as bare values, either a string or a map with one key whose value is null
  // or an empty object. Unlike a mark's kind, a number is refused.
  const struct {
    std::string_view input;
    std::string_view expect;  // the kind's position, or "!" and the message
  } breaks[] = {
      {R"("page")", "1"},
      {R"({"page":null})", "1"},
      {R"({"column":{}})", "2"},
      {R"("Page")", "!unknown variant `Page`, expected one of `line`, `page`, `column`"},
      {"1", "!invalid type: integer `1`, expected string or map"},
      {"null", "!invalid type: null, expected string or map"},
      {"[]", "!invalid type: sequence, expected string or map"},
      {R"({})", "!invalid value: map, expected map with a single key"},
      {R"({"line":null,"page":null})", "!invalid value: map, expected map with a single key"},
      {R"({"line":"x"})", "!invalid type: string \"x\", expected unit"},
  };
  for (const auto& c : breaks) {
    auto read = break_kind(c.input);
    // Comparing the enumerator's number ties the cases to declaration order: "page" must be 1 and
    // "column" 2, so reordering BreakKind breaks them.
    EXPECT_EQ(read ? std::to_string(static_cast<int>(*read)) : "!" + read.error().message, c.expect)
        << c.input;
  }
  EXPECT_EQ(note_kind(R"("endnote")").value(), NoteKind::Endnote);
  // With just two names the message joins them with "or" in place of "one of".
  EXPECT_EQ(note_kind(R"("footnotes")").error().message,
            "unknown variant `footnotes`, expected `footnote` or `endnote`");
}

}  // namespace
}  // namespace qo::structured
