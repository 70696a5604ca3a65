/*
 * Checks helpers that work on parsed JSON values: turning whole doubles into integers, testing
 * truth, reading a count, following a pointer, and reading text while dropping one key. Most cases
 * parse a short text, apply one helper and compare the result as a value or as compact text. The
 * helpers differ at the edges of the integer range and in what they do with values of the wrong
 * type, so the tables concentrate there.
 */
#include "common/json/value_ops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace {

using qo::json::Number;
using qo::json::Value;

// Whole doubles within the signed 64-bit range become integers, and -0.0 becomes 0; fractions and
// 1e300 stay doubles. The upper edge is inclusive: 2^63 is one more than INT64_MAX but is the
// nearest double to it, and it turns into INT64_MAX.
TEST(JsonValueOps, NormalizeIntegralNumbers) {
  const struct {
    Value input;
    Value expected;
  } cases[] = {
      {Value(3.0), Value(3)},
      {Value(-7.0), Value(-7)},
      {Value(-0.0), Value(0)},
      {Value(2.5), Value(2.5)},
      {Value(1e300), Value(1e300)},
      {Value(1e15), Value(1000000000000000)},
      {Value(9223372036854775808.0), Value(INT64_MAX)},
      {Value(-9223372036854775808.0), Value(INT64_MIN)},
      {Value(18446744073709551615ull), Value(18446744073709551615ull)},
  };
  for (const auto& c : cases) {
    // Works on a copy, because normalizing changes the value in place and the failure message
    // prints the input.
    Value v = c.input;
    qo::json::normalize_integral_numbers(v);
    EXPECT_TRUE(v == c.expected) << qo::json::to_compact_text(c.input);
  }
  // The change reaches into nested arrays and objects, but a string that looks like a number is
  // left alone.
  Value tree = qo::json::parse_value(R"({"a":[1.0,{"b":-2.0}],"c":"3.0"})").value();
  qo::json::normalize_integral_numbers(tree);
  EXPECT_EQ(qo::json::to_compact_text(tree), R"({"a":[1,{"b":-2}],"c":"3.0"})");
}

// Unlike normalize_integral_numbers, this keeps 2^63 as a double instead of turning it into
// INT64_MAX. NaN has no JSON form and becomes null.
TEST(JsonValueOps, NumberValueFromDouble) {
  EXPECT_TRUE(qo::json::number_value_from_double(3.0) == Value(3));
  EXPECT_TRUE(qo::json::number_value_from_double(-0.0) == Value(0));
  EXPECT_TRUE(qo::json::number_value_from_double(2.5) == Value(2.5));
  EXPECT_TRUE(qo::json::number_value_from_double(9223372036854775808.0) ==
              Value(9223372036854775808.0));
  EXPECT_TRUE(qo::json::number_value_from_double(-9223372036854775808.0) == Value(INT64_MIN));
  EXPECT_TRUE(qo::json::number_value_from_double(std::nan("")).is_null());
}

// Zero, the empty string, null and false are not true, but empty arrays and objects are, and so is
// the string "0". A count falls back to the given 9 for anything but a number; numbers lose their
// fraction and are held within the unsigned range, so -1.5 gives 0 and 1e30 gives UINT64_MAX.
TEST(JsonValueOps, TruthAndCount) {
  const struct {
    const char* json;
    bool truthy;
    std::uint64_t count;
  } cases[] = {
      {"null", false, 9}, {"false", false, 9}, {"true", true, 9}, {"0", false, 0},
      {"0.0", false, 0},  {"-1.5", true, 0},   {"\"\"", false, 9}, {"\"0\"", true, 9},
      {"[]", true, 9},    {"{}", true, 9},     {"3.9", true, 3},   {"1e30", true, UINT64_MAX},
  };
  for (const auto& c : cases) {
    const Value v = qo::json::parse_value(c.json).value();
    EXPECT_EQ(qo::json::json_truthy(v), c.truthy) << c.json;
    EXPECT_EQ(qo::json::json_count(v, 9), c.count) << c.json;
  }
}

// The empty pointer is the whole document, while "/" asks for the key "". In a key, ~1 stands for
// a slash and ~0 for a tilde. Array indices must be plain digits without a leading zero or sign,
// and a miss is a null pointer, not an error.
TEST(JsonValueOps, Pointer) {
  const Value doc =
      qo::json::parse_value(R"({"textBody":{"content":[1,{"x":2}]},"a/b":3,"m~n":4,"":5})").value();
  const struct {
    const char* pointer;
    const char* found;  // compact text, or null for none
  } cases[] = {
      {"", R"({"":5,"a/b":3,"m~n":4,"textBody":{"content":[1,{"x":2}]}})"},
      {"/textBody/content", R"([1,{"x":2}])"},
      {"/textBody/content/1/x", "2"},
      {"/a~1b", "3"},
      {"/m~0n", "4"},
      {"/", "5"},
      {"/textBody/content/01", nullptr},
      {"/textBody/content/2", nullptr},
      {"/textBody/content/-", nullptr},
      {"/textBody/content/+1", nullptr},
      {"textBody", nullptr},
      {"/missing/x", nullptr},
  };
  for (const auto& c : cases) {
    const Value* at = qo::json::json_pointer(doc, c.pointer);
    if (c.found == nullptr) {
      EXPECT_EQ(at, nullptr) << c.pointer;
    } else {
      ASSERT_NE(at, nullptr) << c.pointer;
      EXPECT_EQ(qo::json::to_compact_text(*at), c.found) << c.pointer;
    }
  }
}

TEST(JsonReadDroppingSourceOrdinals, DropsAtAnyDepthAndKeepsOrder) {
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {
      {R"({"a":1,"sourceOrdinal":5,"b":[{"sourceOrdinal":1,"c":2}]})", R"({"a":1,"b":[{"c":2}]})"},
      {R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
      {R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
      {R"({"source\u004frdinal":[[1]],"SourceOrdinal":0})", R"({"SourceOrdinal":0})"},
      {R"([{"sourceOrdinal":1},{"x":{"sourceOrdinal":{"a":[]}},"sourceOrdinal":2}])", R"([{},{"x":{}}])"},
  };
  for (const auto& c : cases) {
    auto read = qo::json::read_ordered_dropping_source_ordinals(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(qo::json::to_compact_text(read->first), c.kept);
    EXPECT_EQ(read->second, std::string_view(c.text).size());
  }
  // Reading stops after the first complete value and reports how much it used: 3 characters for
  // "[1]". What follows is left to the caller.
  auto stopped = qo::json::read_ordered_dropping_source_ordinals("[1] x");
  EXPECT_EQ(stopped->second, 3u);
  EXPECT_EQ(qo::json::read_ordered_dropping_source_ordinals("1e400").error().display(),
            "number out of range at line 1 column 5");
  EXPECT_EQ(qo::json::read_ordered_dropping_source_ordinals(std::string(128, '[')).error().message,
            "recursion limit exceeded");
}

}  // namespace
