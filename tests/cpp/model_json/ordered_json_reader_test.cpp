/*
 * Checks a JSON text reader that builds ordered content and leaves out members named
 * `sourceOrdinal`. A successful read gives a pair: the document, whose root is compared with
 * hand-built content, and the offset at which reading stopped. The tests cover member order and
 * repeated keys, the nesting limit, and the message and position of syntax errors.
 */
#include "model/json/document/ordered_json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace qo::model {
namespace {

using qo::json::Content;
using qo::json::Entries;
using qo::json::Items;

// One ordinal sits in the root object and one in an object inside an array; both go while their
// neighbours stay.
TEST(OrderedJsonReader, DropsSourceOrdinalsAtAnyDepth) {
  auto read = read_json_dropping_source_ordinals(
      R"({"a":1,"sourceOrdinal":5,"b":[{"sourceOrdinal":1,"c":2}]})");
  ASSERT_TRUE(read.has_value()) << read.error().display();
  const Content expected(Entries{{"a", Content(1)},
                                 {"b", Content(Items{Content(Entries{{"c", Content(2)}})})}});
  EXPECT_EQ(read->first.root(), expected);
}

// Nothing is sorted or merged, and only the exact spelling `sourceOrdinal` is dropped.
TEST(OrderedJsonReader, KeepsTextOrderAndRepeatedKeys) {
  struct Case {
    const char* text;
    Content expected;
  };
  const Case cases[] = {
      {R"({"b":1,"a":2})", Content(Entries{{"b", Content(1)}, {"a", Content(2)}})},
      {R"({"a":1,"a":2})", Content(Entries{{"a", Content(1)}, {"a", Content(2)}})},
      {R"({"SourceOrdinal":1})", Content(Entries{{"SourceOrdinal", Content(1)}})},
      {R"([-1, 2.5, true, null, "x"])",
       Content(Items{Content(-1), Content(2.5), Content(true), Content(), Content("x")})},
  };
  for (const auto& c : cases) {
    auto read = read_json_dropping_source_ordinals(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(read->first.root(), c.expected) << c.text;
  }
}

TEST(OrderedJsonReader, ReportsWhereReadingStopped) {
  auto read = read_json_dropping_source_ordinals(" {\"a\":1} x");
  ASSERT_TRUE(read.has_value());
  // The leading space is offset 0 and the closing brace offset 7, so reading stops at 8. The
  // trailing ` x` is no error here; a caller that wants nothing after the value has to check the
  // offset.
  EXPECT_EQ(read->second, 8u);
}

TEST(OrderedJsonReader, NestingLimitIs127) {
  EXPECT_TRUE(read_json_dropping_source_ordinals(std::string(127, '[') + std::string(127, ']')));
  auto deep = read_json_dropping_source_ordinals(std::string(128, '[') + std::string(128, ']'));
  ASSERT_FALSE(deep.has_value());
  // rfind from position 0 that returns 0 means "starts with", which leaves the column number open.
  EXPECT_EQ(deep.error().display().rfind("recursion limit exceeded at line 1 column ", 0), 0u)
      << deep.error().display();
}

// 1e400 is beyond the range of a double and is refused instead of becoming infinity. Even empty
// input reports a position.
TEST(OrderedJsonReader, SyntaxErrorsCarryPositions) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1e400", "number out of range"},
      {"x", "expected value"},
      {"[tru]", "expected ident"},
      {"", "EOF while parsing a value"},
      {R"({"a" 1})", "expected `:`"},
  };
  for (const auto& c : cases) {
    auto read = read_json_dropping_source_ordinals(c.text);
    ASSERT_FALSE(read.has_value()) << c.text;
    EXPECT_EQ(read.error().message, c.message) << c.text;
    EXPECT_TRUE(read.error().position.has_value()) << c.text;
  }
}

}  // namespace
}  // namespace qo::model
