/*
 * Measures and converts editing values to JSON, and checks that the measured length always equals
 * the length of the converted value's compact text. A table pins the text and length of single
 * values, and further tests look at the number kind chosen, at a mixed tree, at allocations while
 * counting, and at very deep nesting. Counting and converting are separate walks over the same
 * value, so a change in how one of them treats a value must be made in the other too.
 */
#include "edit/structured/editing_value_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "allocation_counter.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "edit/structured/byte_sinks.h"

namespace qo::structured {
namespace {

using crdt::Any;
using crdt::AnyArray;
using crdt::AnyMap;

// The counter receives the bytes and keeps only their number, so a value can be measured without
// its text being built.
std::uint64_t length_of(const Any& value) {
  JsonByteCounter counter;
  any_json_len(value, counter);
  return counter.count();
}

// Undefined, NaN and the infinities have no JSON form and become `null`. Whole doubles lose their
// fraction, so 3.0 gives `3`, and negative zero loses its sign. A buffer becomes an array of its
// byte values, so three bytes can take ten characters: `[0,10,255]`.
TEST(EditingValueJson, LengthsAndConversions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* label;
    Any value;
    const char* text;  // the converted value's compact text
    std::uint64_t length;
  };
  // Lengths are in bytes, not characters: U+001F takes six as an escape plus two quotes, while a
  // two-byte character is written as it is, giving four. Map keys come out in byte order whatever
  // the insertion order, and a slash is not escaped.
  const Case cases[] = {
      {"true", Any::boolean(true), "true", 4},
      {"false", Any::boolean(false), "false", 5},
      {"null", Any(), "null", 4},
      {"undefined", Any::undefined(), "null", 4},
      {"zero", Any::number(0.0), "0", 1},
      {"negative zero", Any::number(-0.0), "0", 1},
      {"big integer zero", Any::integer(0), "0", 1},
      {"-7", Any::number(-7.0), "-7", 2},
      {"1.5", Any::number(1.5), "1.5", 3},
      {"3.0 is whole", Any::number(3.0), "3", 1},
      {"2.5", Any::number(2.5), "2.5", 3},
      {"smallest big integer", Any::integer(std::numeric_limits<std::int64_t>::min()),
       "-9223372036854775808", 20},
      {"NaN", Any::number(nan), "null", 4},
      {"infinity", Any::number(-inf), "null", 4},
      {"empty text", Any::text(""), R"("")", 2},
      {"quote", Any::text("\""), R"("\"")", 4},
      {"unit separator", Any::text("\x1F"), R"("\u001f")", 8},
      {"two-byte character", Any::text("\xC3\xA9"), "\"\xC3\xA9\"", 4},
      {"buffer", Any::bytes({0, 10, 255}), "[0,10,255]", 10},
      {"empty buffer", Any::bytes({}), "[]", 2},
      {"empty array", Any::array({}), "[]", 2},
      {"empty map", Any::map({}), "{}", 2},
      {"map of an array", Any::map({{"a", Any::array({Any::number(1), Any::number(2)})}}), R"({"a":[1,2]})",
       11},
      {"keys in byte order", Any::map({{"b", Any::integer(1)}, {"a", Any::text("/")}}),
       R"({"a":"/","b":1})", 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(length_of(c.value), c.length) << c.label;
    const json::Value converted = any_to_json_value(c.value);
    EXPECT_EQ(json::to_compact_text(converted), c.text) << c.label;
  }
}

// Equal text would not tell an integer from a float, so these comparisons look at the stored
// number. Whole doubles that are not negative become unsigned, and negative ones signed.
TEST(EditingValueJson, NumbersKeepTheirKind) {
  EXPECT_EQ(any_to_json_value(Any::number(3.0)), json::Value(json::Number::from_u64(3)));
  EXPECT_EQ(any_to_json_value(Any::number(-0.0)), json::Value(json::Number::from_u64(0)));
  EXPECT_EQ(any_to_json_value(Any::number(-7.0)), json::Value(json::Number::from_i64(-7)));
  // 2^63 lies outside the signed range: a float, written and counted alike.
  const Any two_to_63 = Any::number(9223372036854775808.0);
  const json::Value big = any_to_json_value(two_to_63);
  // The kind is read from the number next, so anything else has to end the test here.
  ASSERT_TRUE(big.is_number());
  EXPECT_EQ(big.as_number().kind, json::Number::Kind::F64);
  EXPECT_EQ(json::to_compact_text(big).size(), length_of(two_to_63));
  EXPECT_EQ(any_to_json_value(Any::number(1e300)).as_number().kind, json::Number::Kind::F64);
}

// A mixed tree: the converted value's text is exactly as long as the count, and converting does
// not change the input.
TEST(EditingValueJson, TreeCountEqualsConvertedText) {
  // Collects what could make the two walks disagree: escapes, the unescaped byte 7F, a buffer, a
  // fraction, undefined inside an array, an empty nested array, and both an empty key and a
  // non-ASCII one.
  AnyArray items{Any::text("a\\b\n\x7F"), Any::bytes({1, 200}), Any::number(0.1), Any::undefined(),
                 Any::map({{"z", Any::boolean(false)}, {"\xE2\x82\xAC", Any::array({})}})};
  const Any tree = Any::map({{"list", Any::array(items)}, {"n", Any::integer(-12)}, {"", Any()}});
  // Taken before the conversion, so that the final comparison has a reference.
  const Any before = tree;
  const std::string text = json::to_compact_text(any_to_json_value(tree));
  EXPECT_EQ(length_of(tree), text.size()) << text;
  EXPECT_EQ(tree, before);
}

TEST(EditingValueJson, CountingShallowValuesAllocatesNothing) {
  // The tree is built before the allocation count starts; otherwise its own map, array and text
  // storage would be counted.
  const Any tree = Any::map({{"k", Any::array({Any::text(std::string(100, 'x')), Any::bytes({1, 2})})}});
  testing::AllocationCount allocations;
  const std::uint64_t length = length_of(tree);
  // Read before the expectations run, so that nothing they allocate can be included.
  const std::uint64_t allocated = allocations.count();
  // The text is `{"k":` with 5 bytes, an opening bracket, 102 for the quoted text, a comma, 5 for
  // `[1,2]`, and two closing characters: 116.
  EXPECT_EQ(length, 116u);
  EXPECT_EQ(allocated, 0u);
}

// Values nested far deeper than any reader allows are measured and converted without recursion.
TEST(EditingValueJson, DeepNestingIsWalkedWithoutRecursion) {
  // The depth is even, so there are 50000 arrays and 50000 maps. With 3 bytes for `"x"` the total
  // is 3 + 100000 + 300000 = 400003.
  constexpr std::size_t kDepth = 100000;
  Any value = Any::text("x");
  for (std::size_t i = 0; i < kDepth; ++i) {
    if (i % 2 == 0) {
      AnyArray one;
      // Each level moves the previous one in, so the growing tree is not copied at every step.
      one.push_back(std::move(value));
      value = Any::array(std::move(one));
    } else {
      AnyMap one;
      one.set("k", std::move(value));
      value = Any::map(std::move(one));
    }
  }
  // Each array adds "[]", each map "{}" and the key "k" with its colon.
  const std::uint64_t expected = 3 + kDepth / 2 * 2 + kDepth / 2 * 6;
  EXPECT_EQ(length_of(value), expected);
  // Both trees are also destroyed at the end of this test, so their destructors meet the same
  // depth as the two walks.
  const json::Value converted = any_to_json_value(value);
  EXPECT_EQ(json::compact_length(converted), expected);
}

}  // namespace
}  // namespace qo::structured
