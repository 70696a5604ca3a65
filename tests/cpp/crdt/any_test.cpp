/*
 * Checks how Any and AnyMap behave as values: what compares equal, how keys are ordered, what
 * copying and moving leave behind, and which accessors fault. Each test builds its own values and
 * shares only a NaN constant and a helper that wraps a value in a one-key map. The later tests aim
 * at storage, by replacing a value with a part of itself and by nesting deeper than a call stack
 * could follow.
 */
#include "edit/crdt/any.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/internal_fault.h"

namespace {

using qo::crdt::Any;
using qo::crdt::AnyArray;
using qo::crdt::AnyMap;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

Any nested_map(std::string_view key, Any inner) { return Any::map(AnyMap{{key, std::move(inner)}}); }

TEST(Any, EqualityTable) {
  const struct {
    const char* name;
    Any a;
    Any b;
    bool equal;
  } cases[] = {
      {"null", Any(), Any(), true},
      {"null vs undefined", Any(), Any::undefined(), false},
      {"integer 1 vs number 1.0", Any::integer(1), Any::number(1.0), false},
      {"numbers", Any::number(1.0), Any::number(1.0), true},
      {"zero signs", Any::number(0.0), Any::number(-0.0), true},
      {"NaN", Any::number(kNaN), Any::number(kNaN), false},
      {"integers", Any::integer(-7), Any::integer(-7), true},
      {"booleans", Any::boolean(true), Any::boolean(false), false},
      {"text vs bytes", Any::text("a"), Any::bytes({'a'}), false},
      {"bytes", Any::bytes({1, 2}), Any::bytes({1, 2}), true},
      {"arrays differ in length", Any::array({Any::integer(1)}), Any::array({}), false},
      {"nested maps", nested_map("a", nested_map("b", Any::text("x"))),
       nested_map("a", nested_map("b", Any::text("x"))), true},
      {"nested maps differ deep", nested_map("a", nested_map("b", Any::text("x"))),
       nested_map("a", nested_map("b", Any::text("y"))), false},
      {"maps differ in a key", nested_map("a", Any()), nested_map("b", Any()), false},
      {"plain map vs array", Any::map({}), Any::array({}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    // Comparing again with the sides swapped catches an operator that treats its left operand
    // differently.
    EXPECT_EQ(c.b == c.a, c.equal) << c.name;
  }
}

TEST(Any, NaNEqualsNaNOnlyWhenAskedFor) {
  const Any a = nested_map("k", Any::array({Any::number(kNaN)}));
  // Both sides are the same object, so a shortcut that calls identical addresses equal would fail
  // here. The NaN inside the array inside the map has to decide.
  EXPECT_FALSE(a == a);
  EXPECT_TRUE(qo::crdt::equal_with_nan(a, a));
  EXPECT_FALSE(qo::crdt::equal_with_nan(Any::number(kNaN), Any::number(1.0)));
}

TEST(Any, MapKeepsKeysOnceInByteOrder) {
  AnyMap map{{"b", Any::integer(1)}, {"\xC3\xA9", Any()}, {"a", Any()}, {"b", Any::integer(2)}};
  // Four entries go in but "b" comes twice, so three remain, and the lookup below shows that the
  // later value, 2, wins.
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.entries()[0].key, "a");
  EXPECT_EQ(map.entries()[1].key, "b");
  EXPECT_EQ(map.entries()[2].key, "\xC3\xA9");  // bytes above 0x7F sort after ASCII
  EXPECT_EQ(*map.find("b"), Any::integer(2));
  EXPECT_TRUE(map.erase("a"));
  EXPECT_FALSE(map.erase("a"));
  EXPECT_EQ(map.find("a"), nullptr);
}

TEST(Any, CopiesAreDeepAndIndependent) {
  Any original = nested_map("list", Any::array({Any::text("x"), nested_map("y", Any::bytes({9}))}));
  Any copy = original;
  EXPECT_EQ(copy, original);
  // Writes through the copy's nested array. If the two values shared a container at either level,
  // the original would read "changed" too.
  copy.as_map().find("list")->as_array()[0] = Any::text("changed");
  EXPECT_EQ(original.as_map().find("list")->as_array()[0], Any::text("x"));
  Any moved = std::move(copy);
  // A moved-from Any must read as null, not just be in some valid but unspecified state.
  EXPECT_TRUE(copy.is_null());
  EXPECT_FALSE(moved == original);
}

// Texts past the inline capacity live in blocks of their own; entries move by their bytes when a
// map or array grows, and a value may take the place of the container holding it.
TEST(Any, LongTextsSurviveGrowthAndSelfAssignment) {
  const std::string long_text(40, 'x');
  AnyMap map;
  // Counting from 1000 gives every key four digits, so byte order equals insertion order and entry
  // 7 is "key 1007".
  for (int i = 0; i < 100; ++i) map.set("key " + std::to_string(1000 + i), Any::text(long_text + std::to_string(i)));
  Any value = Any::map(std::move(map));
  EXPECT_EQ(value.as_map().find("key 1099")->as_text(), long_text + "99");
  Any copy = value;
  // The source lives inside the map that this assignment replaces, so its text must be taken out
  // before the old map is destroyed.
  value = std::move(*value.as_map().find("key 1042"));
  EXPECT_EQ(value, Any::text(long_text + "42"));
  // The copying form of the same case: entry 7 belongs to the map being overwritten, and its text
  // ends in "7".
  copy = copy.as_map().entries()[7].value;
  EXPECT_EQ(copy.as_text(), long_text + "7");
}

TEST(Any, AccessorOfAnotherKindIsAnInternalFault) {
  // An integer is not converted on request, even though 1 could be held exactly as a number.
  EXPECT_THROW((void)Any::integer(1).as_number(), qo::InternalFault);
  EXPECT_THROW((void)Any().as_text(), qo::InternalFault);
  EXPECT_EQ(Any::integer(1).if_text(), nullptr);
}

// A value nested far deeper than any call stack could recurse is built, copied, compared and
// destroyed without recursion.
TEST(Any, DeepNestingNeverRecurses) {
  constexpr int kDepth = 1'000'000;
  Any deep = Any::text("leaf");
  for (int i = 0; i < kDepth; ++i) {
    // Alternating the two containers makes every walk cross both kinds. The leaf is first wrapped
    // in an array, and the last i, 999999, is odd and leaves a map outermost.
    if (i % 2 == 0) {
      AnyArray items;
      items.push_back(std::move(deep));
      deep = Any::array(std::move(items));
    } else {
      AnyMap entries;
      entries.set("k", std::move(deep));
      deep = Any::map(std::move(entries));
    }
  }
  Any copy = deep;
  EXPECT_TRUE(copy == deep);
  // The assignment destroys a million levels at once; `deep` goes the same way when the test ends.
  copy = Any();
  EXPECT_TRUE(copy.is_null());
}

}  // namespace
