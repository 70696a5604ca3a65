/*
 * Pins down the exact text that JSON values are written as, since such texts serve as table keys
 * and must match byte for byte. One group of functions writes values, trees and single members in
 * canonical form; interning stores a tree's canonical text under a compact key, and a later lookup
 * by an equal value finds it. The remaining cases cover the display forms of values and numbers,
 * which treat whole floats and negative zero differently from the canonical form.
 */
#include "edit/seed/text_forms.h"

#include <gtest/gtest.h>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Number;
using qo::json::Value;
using seed_test::J;

TEST(TextForms, CanonicalValueTexts) {
  // Members are sorted and integers go through a double, so the largest 64-bit value prints
  // rounded, ending in 2000. Negative zero loses its sign, and exponents begin at 1e21 and at
  // 1e-7. Control characters are escaped, while byte 7F and UTF-8 bytes pass through unchanged.
  const struct {
    Value value;
    const char* expected;
  } cases[] = {
      {Value(std::uint64_t{0}), "0"},
      {Value(-0.0), "0"},
      {Value(0.0), "0"},
      {Value(5), "5"},
      {Value(5.0), "5"},
      {Value(0.1), "0.1"},
      {Value(100), "100"},
      {Value(1e21), "1e+21"},
      {Value(1e20), "100000000000000000000"},
      {Value(0.000001), "0.000001"},
      {Value(1e-7), "1e-7"},
      {Value(1.5e300), "1.5e+300"},
      {Value(123e-20), "1.23e-18"},
      {Value(18446744073709551615ull), "18446744073709552000"},
      {Value("q\"b\\t\t\x01\xC3\xA9\x7F/"), "\"q\\\"b\\\\t\\t\\u0001\xC3\xA9\x7F/\""},
      {J(R"({"b":1,"a":[true,null]})"), R"({"a":[true,null],"b":1})"},
      {J("[]"), "[]"},
      {J("{}"), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_value_text(c.value), c.expected);
}

TEST(TextForms, TreeEntriesAndMembers) {
  auto tree = qo::json::parse_content(R"({"b":1,"a":[true,null]})");
  ASSERT_TRUE(tree);
  // A tree keeps the member order of its source, so b stays ahead of a here, while the value form
  // above sorts the same object.
  EXPECT_EQ(canonical_tree_text(tree->root()), R"({"b":1,"a":[true,null]})");
  EXPECT_EQ(canonical_entries_text({}), "{}");
  EXPECT_EQ(canonical_member_text("a\"b\n", Value(1.0)), R"("a\"b\n":1)");
  EXPECT_EQ(canonical_member_text("\x1F", Value()), R"("\u001f":null)");
}

TEST(TextForms, StripSourceOrdinals) {
  // Only the exact member name is removed, at any depth: the longer name and the string with that
  // content both have to survive.
  Value value = J(R"({"x":[{"sourceOrdinal":3,"k":{"sourceOrdinal":1}}],"sourceOrdinalX":1,"s":"sourceOrdinal"})");
  strip_source_ordinals(value);
  EXPECT_EQ(seed_test::text_of(value), R"({"s":"sourceOrdinal","sourceOrdinalX":1,"x":[{"k":{}}]})");
}

TEST(TextForms, InternedCanonicalText) {
  const CanonicalTexts empty;
  // With nothing interned, the text is made from the value itself, and ordinals are left out, so
  // objects that differ only there agree.
  EXPECT_EQ(interned_canonical_text(Value(), empty), "null");
  EXPECT_EQ(interned_canonical_text(J(R"({"a":1,"sourceOrdinal":1})"), empty),
            interned_canonical_text(J(R"({"a":1,"sourceOrdinal":2})"), empty));

  // The source view interns the tree in its own member order; the seeding finds it by value.
  CanonicalTexts table;
  auto tree = qo::json::parse_content(R"({"z":1e16,"a":"x","z":2})");
  ASSERT_TRUE(tree);
  intern_json_value(tree->root(), table);
  ASSERT_EQ(table.size(), 1u);
  // The key holds the last value of the repeated z, as a parsed value would, while the stored text
  // keeps both occurrences in source order.
  EXPECT_EQ(table.begin()->first, R"({"a":"x","z":2})");
  EXPECT_EQ(table.begin()->second, R"({"z":10000000000000000,"a":"x","z":2})");
  EXPECT_EQ(interned_canonical_text(J(R"({"z":2,"a":"x"})"), table), R"({"z":10000000000000000,"a":"x","z":2})");
  // A key already held keeps its text.
  auto reordered = qo::json::parse_content(R"({"a":"x","z":2})");
  intern_json_value(reordered->root(), table);
  EXPECT_EQ(table.begin()->second, R"({"z":10000000000000000,"a":"x","z":2})");
  // Floats key the table in the JSON number display.
  EXPECT_EQ(seed_compact_text(J(R"({"b":[1e16,2.5e-7,0.5],"a":"\n"})")), R"({"a":"\n","b":[1e+16,2.5e-7,0.5]})");
}

TEST(TextForms, AttributeAndNumberTexts) {
  // A string on its own prints without quotes, but inside an array it is quoted. Whole floats drop
  // their fraction up to 9007199254740991; one above that prints with .0.
  const struct {
    Value value;
    const char* expected;
  } value_texts[] = {
      {Value(7), "7"},
      {Value(7.5), "7.5"},
      {Value(-3.0), "-3"},
      {Value(-0.0), "-0"},
      {Value(9007199254740991.0), "9007199254740991"},
      {Value(9007199254740992.0), "9007199254740992.0"},
      {Value(1e300), "1e+300"},
      {Value("a\"b"), "a\"b"},
      {Value(""), ""},
      {Value(), "null"},
      {Value(false), "false"},
      {J(R"([1,"a"])"), R"([1,"a"])"},
      {J(R"({"b":1e16,"a":null})"), R"({"a":null,"b":1e+16})"},
  };
  for (const auto& c : value_texts) EXPECT_EQ(qo::json::json_value_text(c.value), c.expected);

  // Here whole floats lose their .0 only below 1e15, and from 1e16 they use an exponent. Integers
  // always print every digit, even 9007199254740993, which a double cannot hold.
  const struct {
    Number number;
    const char* expected;
  } number_texts[] = {
      {Number::from_u64(42), "42"},
      {Number::from_f64(999999999999999.0), "999999999999999"},
      {Number::from_f64(1e15), "1000000000000000.0"},
      {Number::from_u64(1000000000000000), "1000000000000000"},
      {Number::from_f64(0.25), "0.25"},
      {Number::from_f64(1e16), "1e+16"},
      {Number::from_f64(2.5e-7), "2.5e-7"},
      {Number::from_f64(0.00001), "0.00001"},
      {Number::from_f64(123.25), "123.25"},
      {Number::from_f64(9007199254740992.0), "9007199254740992.0"},
      {Number::from_u64(9007199254740993), "9007199254740993"},
      {Number::from_i64(-5), "-5"},
  };
  for (const auto& c : number_texts) EXPECT_EQ(qo::json::json_number_text(c.number), c.expected);
}

}  // namespace
