/*
 * Checks the plain parts under the editing document: reading a comment's anchor, wording and
 * converting errors, and turning JSON into CRDT values. Most tests are tables whose rows pair an
 * input with an exact message or value, so a change of wording fails here. The JSON tests mostly
 * go through convert, which runs the owned and the arena conversion on one tree and demands the
 * same outcome from both.
 */
#include <gtest/gtest.h>

#include "common/json/text_reader.h"
#include "edit/core/edit_errors.h"
#include "edit/core/json_to_any.h"
#include "edit/core/story_anchor.h"

namespace {

using namespace qo::edit;
using qo::crdt::Any;
using qo::crdt::AnyMap;
using Bytes = std::vector<std::uint8_t>;

// A valid position: next to item (1, 0), association after.
const Bytes kItemPosition = {0x00, 0x01, 0x00, 0x00};

// An end given as nullopt is left out of the map altogether, which is how a test reaches the
// missing-key messages.
Any anchor(Any story, std::optional<Any> start, std::optional<Any> end) {
  AnyMap map{{"story", std::move(story)}};
  if (start) map.set("start", std::move(*start));
  if (end) map.set("end", std::move(*end));
  return Any::map(std::move(map));
}

TEST(StoryAnchor, ReadFailuresInCheckOrder) {
  const Any good = Any::bytes(kItemPosition);
  // Each row spoils one thing and keeps the rest good, so the message shows which check fired. In
  // the last row the name claims 10 bytes and only 4 follow; the message gives the claimed length,
  // not the 6 that are lacking.
  const struct {
    const char* name;
    Any value;
    const char* message;
  } cases[] = {
      {"text", Any::text("x"), "invalid comment: anchor must be a map"},
      {"list", Any::array({}), "invalid comment: anchor must be a map"},
      {"numeric story", anchor(Any::number(1), good, good), "invalid comment: anchor story is missing"},
      {"start as text", anchor(Any::text("body"), Any::text("x"), good),
       "invalid comment: anchor start is missing"},
      {"no end", anchor(Any::text("body"), good, std::nullopt), "invalid comment: anchor end is missing"},
      {"empty start", anchor(Any::text("body"), Any::bytes({}), good),
       "invalid comment: while trying to read more data (expected: 1 bytes), an unexpected end of "
       "buffer was reached"},
      {"scope tag 3", anchor(Any::text("body"), Any::bytes({0x03, 0x00}), good),
       "invalid comment: while reading, an unexpected value was found"},
      {"root name cut short", anchor(Any::text("body"), Any::bytes({0x01, 10, 'a', 'b', 'c', 'd'}), good),
       "invalid comment: while trying to read more data (expected: 10 bytes), an unexpected end of "
       "buffer was reached"},
  };
  for (const auto& c : cases) {
    auto result = read_anchor(c.value);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().message(), c.message) << c.name;
  }
}

TEST(StoryAnchor, ReadsStoryAndBothEnds) {
  // The first bytes read as item (1, 2). A reader going by the sign flag alone would take 0x40 for
  // a negative number. The two 0xFF bytes left over are ignored, not refused.
  Bytes trailing = {0x00, 0x01, 0x02, 0x40, 0xFF, 0xFF};  // sign flag, magnitude 0: after
  auto result = read_anchor(anchor(Any::text("body"), Any::bytes(kItemPosition), Any::bytes(trailing)));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->story, "body");
  EXPECT_EQ(result->end.association, qo::crdt::Association::After);
  EXPECT_EQ(std::get<qo::crdt::ItemId>(result->end.scope), (qo::crdt::ItemId{1, 2}));
}

TEST(StoryAnchor, SampleListKeepsTheFirstEightDistinctTexts) {
  std::vector<std::string> samples;
  // The second "a" takes no place, so "h" is the eighth text. "i" then finds the list full and is
  // dropped; it does not push out an older sample.
  for (const char* text : {"a", "b", "a", "c", "d", "e", "f", "g", "h", "i"}) push_distinct_sample(samples, text);
  EXPECT_EQ(samples, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
}

TEST(EditErrors, MessagesAndConversion) {
  // Each row holds an error, its own message and the message after conversion. Two of them change:
  // a final paragraph merge is worded anew, and an invalid state vector becomes an invalid update,
  // after which the two can no longer be told apart.
  const struct {
    EditingDocError error;
    const char* message;
    const char* converted;
  } cases[] = {
      {{doc_error::StoryNotFound{"body"}}, "story body was not found", "story body was not found"},
      {{doc_error::FinalParagraphMerge{"body", 12}}, "cannot merge the final paragraph at body:12",
       "paragraph body:12 is the final paragraph of its story"},
      {{doc_error::InvalidStateVector{"d"}}, "invalid CRDT state vector: d", "invalid CRDT update: d"},
      {{doc_error::InvalidUpdate{"d"}}, "invalid CRDT update: d", "invalid CRDT update: d"},
      {{doc_error::InvalidRange{3, 1}}, "invalid range 3..1", "invalid range 3..1"},
      {{doc_error::PilcrowExpected{"a", 4}}, "expected a pilcrow embed at a:4", "expected a pilcrow embed at a:4"},
      {{doc_error::SchemaManagedProperty{"pStyle"}}, "paragraph property pStyle is managed by the schema",
       "paragraph property pStyle is managed by the schema"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.message(), c.message);
    EXPECT_EQ(to_edit_op_error(c.error).message(), c.converted);
  }
  // The index is the alternative's place in the variant, so reordering the alternatives breaks
  // this even if every message stays the same.
  EXPECT_EQ(to_edit_op_error({doc_error::StoryExists{"a"}}).index(), 1u);
  // The largest 32-bit unsigned value must be printed as it is, not as -1.
  EXPECT_EQ((EditOpError{{op_error::IndexOutsideStory{4294967295u, 3}}}.message()),
            "index 4294967295 is outside the story length 3");
  // The search text is printed without quotes, so an empty one leaves two spaces in a row.
  EXPECT_EQ((EditOpError{{op_error::SearchTextAmbiguous{"", 2}}}.message()),
            "search text  occurs 2 times; narrow the search");
  EXPECT_EQ((EditOpError{{op_error::TableNotFound{2, "body"}}}.message()), "table 2 was not found in story body");
  // Code points are padded to four hex digits, giving U+000C, and longer ones are printed in full,
  // as U+10FFFF below.
  EXPECT_EQ((EditOpError{{op_error::UnwritableCharacter{U'\x0C'}}}.message()),
            "inserted text may not contain U+000C, which XML cannot carry");
  EXPECT_EQ((EditOpError{{op_error::UnwritableCharacter{U'\U0010FFFF'}}}.message()),
            "inserted text may not contain U+10FFFF, which XML cannot carry");
  // A new alternative fails these counts. When raising them, look at its message and, for a
  // document error, its conversion too.
  EXPECT_EQ(std::variant_size_v<EditingDocError::Variant>, 12u);
  EXPECT_EQ(std::variant_size_v<EditOpError::Variant>, 27u);
}

// The ordinary conversion, checked against the one held in a document's value arena.
qo::edit::AnyResult convert(const char* json) {
  // Text that does not parse is a mistake in the test's own data, so it throws instead of passing
  // for a refused conversion.
  auto tree = qo::json::parse_value(json);
  if (!tree) throw std::runtime_error("bad test JSON");
  auto owned = json_to_any(tree->root());
  qo::crdt::ValueArena values;
  auto held = json_to_any(tree->root(), values);
  EXPECT_EQ(held.has_value(), owned.has_value()) << json;
  if (held && owned) {
    EXPECT_EQ(*held, *owned) << json;
  } else if (!held && !owned) {
    EXPECT_EQ(held.error(), owned.error()) << json;
  }
  // Only the owned result may leave, because the arena ends with this function.
  return owned;
}

TEST(JsonToAny, IntegersStayNumbersWhileExact) {
  // 9007199254740991 is 2^53 - 1, up to which a double holds integers without two of them falling
  // together. One step further, on either side of zero, the value becomes a 64-bit integer so that
  // no digit is lost. A number written with a fraction or an exponent stays a double, even 2.0.
  const struct {
    const char* json;
    Any expected;
  } cases[] = {
      {"9007199254740991", Any::number(9007199254740991.0)},
      {"9007199254740992", Any::integer(9007199254740992)},
      {"-9007199254740991", Any::number(-9007199254740991.0)},
      {"-9007199254740992", Any::integer(-9007199254740992)},
      {"9223372036854775807", Any::integer(9223372036854775807)},
      {"2.0", Any::number(2.0)},
      {"1e300", Any::number(1e300)},
      {"null", Any()},
      {"\"x\"", Any::text("x")},
      {"\"a text too long to be held inline\"", Any::text("a text too long to be held inline")},
      {"{}", Any::map({})},
      {"[]", Any::array({})},
      {"{\"b\": [true, {\"c\": 1.5}], \"a\": null}",
       Any::map({{"a", Any()}, {"b", Any::array({Any::boolean(true), Any::map({{"c", Any::number(1.5)}})})}})},
      {"{\"a key too long to be held inline\": [\"a text too long to be held inline\"]}",
       Any::map({{"a key too long to be held inline", Any::array({Any::text("a text too long to be held inline")})}})},
  };
  for (const auto& c : cases) {
    auto result = convert(c.json);
    ASSERT_TRUE(result) << c.json;
    // One row writes "b" before "a" in the JSON and the other way round in the expected map, so
    // the order of members in the text must not matter.
    EXPECT_EQ(*result, c.expected) << c.json;
  }
}

TEST(JsonToAny, RefusesUnsignedBeyondTheSignedRange) {
  // The first number is one above the largest signed 64-bit value. In the last row both members
  // are too large, and the error names the one under "a" although "b" is written first.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {"9223372036854775808", "JSON number 9223372036854775808 exceeds the CRDT integer range"},
      {"[1, 18446744073709551615, 2]", "JSON number 18446744073709551615 exceeds the CRDT integer range"},
      {"{\"b\": 9223372036854775809, \"a\": [9223372036854775808]}",
       "JSON number 9223372036854775808 exceeds the CRDT integer range"},
  };
  for (const auto& c : cases) {
    auto result = convert(c.json);
    ASSERT_FALSE(result) << c.json;
    EXPECT_EQ(result.error().message(), c.message);
  }
}

TEST(JsonToAny, WithoutNullsDropsNullMembersAtEveryDepth) {
  // Only object members are dropped. A null in an array or at the top stays, since removing an
  // array item would shift those after it, and an object that loses all its members stays as an
  // empty one.
  const struct {
    const char* json;
    const char* without_nulls;
  } cases[] = {
      {"null", "null"},
      {R"({"a":null,"b":1})", R"({"b":1})"},
      {R"([null,{"a":null},[{"b":null,"c":"x"}]])", R"([null,{},[{"c":"x"}]])"},
      {R"({"a":{"b":null},"c":[null],"d":null})", R"({"a":{},"c":[null]})"},
  };
  for (const auto& c : cases) {
    qo::crdt::ValueArena values;
    const auto parsed = qo::json::parse_value(c.json);
    auto stripped = json_to_any_without_nulls(parsed->root(), values);
    ASSERT_TRUE(stripped) << c.json;
    EXPECT_EQ(*stripped, *convert(c.without_nulls)) << c.json;
    // The overload taking the object itself must give the same map as the one taking the whole
    // value.
    if (parsed->root().is_object()) {
      auto members = json_to_any_without_nulls(parsed->root().as_object(), values);
      ASSERT_TRUE(members) << c.json;
      EXPECT_EQ(*members, *stripped) << c.json;
    }
  }
  qo::crdt::ValueArena values;
  auto refused = json_to_any_without_nulls(qo::json::parse_value(R"({"a":null,"b":[18446744073709551615]})")->root(), values);
  ASSERT_FALSE(refused);
  // Dropping nulls must not alter how a number is refused: the error equals that of the ordinary
  // conversion, and below also that of the object overload.
  EXPECT_EQ(refused.error(), convert("18446744073709551615").error());
  const auto unholdable = qo::json::parse_value(R"({"a":null,"b":{"c":18446744073709551615}})");
  auto refused_members = json_to_any_without_nulls(unholdable->root().as_object(), values);
  ASSERT_FALSE(refused_members);
  EXPECT_EQ(refused_members.error(), refused.error());
}

TEST(JsonToAny, DeepNestingNeedsNoNativeStack) {
  qo::json::Value value;  // built by hand: the reader caps nesting
  // Each round wraps the value in one more array. Recursing once per level, in converting or in
  // destroying the value or its result, could exhaust the stack at this depth.
  for (int i = 0; i < 100000; ++i) {
    qo::json::Array outer;
    outer.push_back(std::move(value));
    value = qo::json::Value(std::move(outer));
  }
  EXPECT_TRUE(json_to_any(value));
  qo::crdt::ValueArena values;
  EXPECT_TRUE(json_to_any(value, values));
}

}  // namespace
