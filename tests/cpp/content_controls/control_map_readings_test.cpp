/*
 * Checks how control metadata is read from a map of plain values, and how an item's attrs mark it
 * as tracked. Both readings are lenient: a missing key or a value of an unusable kind gives a
 * default instead of an error.
 */
#include "edit/content_controls/control_map_readings.h"

#include <gtest/gtest.h>

namespace {

using namespace qo::structured;
using qo::crdt::Any;
using qo::crdt::AnyMap;

TEST(ControlMetadataFromMap, ReadsEveryKeyAndFallsBackOnOtherKinds) {
  const PlainValues full = {
      {"id", Any::number(42.0)},         {"sdtType", Any::text("plainText")},
      {"tag", Any::text("T")},           {"alias", Any::text("A")},
      {"lock", Any::text("sdtLocked")},  {"showingPlaceholder", Any::boolean(true)},
      {"dataBinding", Any::map(AnyMap{{"xpath", Any::text("/a")}})},
  };
  ControlMetadata expected{"c1", "42", "plainText", "T", "A", "sdtLocked", true, true};
  EXPECT_EQ(control_metadata_from_map("c1", full), expected);

  // Missing keys and values of other kinds: no texts, "richText", false, not bound.
  EXPECT_EQ(control_metadata_from_map("c2", {}), (ControlMetadata{"c2"}));
  // The text "true" is not a boolean, so the placeholder flag stays false.
  const PlainValues odd = {
      {"id", Any::boolean(true)},     {"sdtType", Any()},
      {"tag", Any::array({})},        {"showingPlaceholder", Any::text("true")},
      {"dataBinding", Any::undefined()},
  };
  EXPECT_EQ(control_metadata_from_map("c3", odd), (ControlMetadata{"c3"}));
  // Being bound depends on presence, not on truth: a default Any and an undefined one count as
  // absent, while a boolean false counts as a binding.
  EXPECT_FALSE(control_metadata_from_map("c4", {{"dataBinding", Any()}}).data_bound);
  EXPECT_TRUE(control_metadata_from_map("c5", {{"dataBinding", Any::boolean(false)}}).data_bound);

  // Numbers are written as integers when whole, shortest otherwise; big integers exactly.
  EXPECT_EQ(control_metadata_from_map("n", {{"id", Any::number(7.25)}}).ooxml_id, "7.25");
  EXPECT_EQ(control_metadata_from_map("n", {{"id", Any::integer(-9)}}).ooxml_id, "-9");
  // A number is accepted as the type here, whereas the tree walk tests expect an inline control to
  // take its type from text alone.
  EXPECT_EQ(control_metadata_from_map("n", {{"sdtType", Any::number(3.0)}}).control_type, "3");
}

TEST(ItemIsTracked, NeedsAttrsMapWithPresentInsOrDel) {
  struct Case {
    AnyMap item;
    bool tracked;
  };
  // Presence decides here too: ins set to false and del set to an empty map both count as tracked.
  const std::vector<Case> cases = {
      {AnyMap{}, false},
      {AnyMap{{"attrs", Any::text("ins")}}, false},
      {AnyMap{{"attrs", Any::map(AnyMap{})}}, false},
      {AnyMap{{"attrs", Any::map(AnyMap{{"ins", Any()}, {"del", Any::undefined()}})}}, false},
      {AnyMap{{"attrs", Any::map(AnyMap{{"ins", Any::boolean(false)}})}}, true},
      {AnyMap{{"attrs", Any::map(AnyMap{{"del", Any::map(AnyMap{})}})}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(item_is_tracked(c.item), c.tracked);
}

}  // namespace
