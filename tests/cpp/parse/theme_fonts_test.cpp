/*
 * Checks that a string map keeps insertion order, that setting an existing key replaces its value
 * in place, and that equality depends on order.
 */
#include "parse/model/theme_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qo::model {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(OrderedStringMap, KeepsInsertionOrderAndReplacesRepeatedKeysInPlace) {
  OrderedStringMap map;
  map.set("Jpan", "A");
  map.set("Arab", "B");
  // Jpan keeps position 0; only its value changes, from A to C.
  map.set("Jpan", "C");
  EXPECT_EQ(map.entries(), (Pairs{{"Jpan", "C"}, {"Arab", "B"}}));
  EXPECT_EQ(map.size(), 2u);
}

TEST(OrderedStringMap, EqualityDependsOnOrder) {
  OrderedStringMap a, b;
  a.set("x", "1");
  a.set("y", "2");
  b.set("y", "2");
  b.set("x", "1");
  EXPECT_NE(a, b);
  OrderedStringMap c = a;
  EXPECT_EQ(a, c);
}

}  // namespace
}  // namespace qo::model
