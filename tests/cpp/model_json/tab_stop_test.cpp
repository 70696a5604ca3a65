/*
 * Tests how lists of tab stops are read from and written to JSON along two roads: buffered content
 * and a value tree. A table of texts runs through both, then single tests cover non-finite
 * positions and the entry functions that holders of a "tabs" member call. The roads agree except
 * on repeated keys and on the wording for overlong arrays. Text output keeps a fixed field order,
 * while a tree sorts its keys.
 */
#include "model/json/formatting/tab_stop_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "model_json/paragraph_json_roads.h"

namespace qo::model {
namespace {

using testing::expect_roads;
using testing::RoadCase;

TEST(TabStopsJson, ListOnBothRoads) {
  // An expectation starting with "!" is an error message; otherwise it is the list written back. A
  // third text gives the buffered road's result where it differs from the tree's. For example,
  // position 1 then 2 in one object reads as 2.0 from a tree, which keeps the last, but is a
  // duplicate field when buffered. The array form needs all three elements, so [720,"right"] fails
  // although an object may leave leader out.
  const RoadCase cases[] = {
      {"[]", "[]"},
      {R"([{"position":720,"alignment":"center"}])", R"([{"position":720.0,"alignment":"center"}])"},
      {R"([{"leader":"dot","alignment":"start","position":-360}])",
       R"([{"position":-360.0,"alignment":"start","leader":"dot"}])"},
      {R"([{"position":720,"alignment":"left","leader":null}])", R"([{"position":720.0,"alignment":"left"}])"},
      {R"([{"position":720,"alignment":"left","x":1}])", R"([{"position":720.0,"alignment":"left"}])"},
      {R"([{"alignment":"left"}])", "!missing field `position`"},
      {"[{}]", "!missing field `position`"},
      {R"([{"position":720}])", "!missing field `alignment`"},
      {R"([{"Position":720,"alignment":"left"}])", "!missing field `position`"},
      {R"([{"position":"720","alignment":"left"}])", R"(!invalid type: string "720", expected f64)"},
      {R"([{"position":null,"alignment":"left"}])", "!invalid type: null, expected f64"},
      {R"([{"position":720,"alignment":null}])", "!invalid type: null, expected a string"},
      {R"([{"position":720,"alignment":"left","leader":1}])", "!invalid type: integer `1`, expected a string"},
      {R"([[720,"right",null]])", R"([{"position":720.0,"alignment":"right"}])"},
      {R"([[720,"right"]])", "!invalid length 2, expected struct TabStop with 3 elements"},
      {R"([[720,"right",null,1]])", "!invalid length 4, expected fewer elements in array",
       "!invalid length 4, expected 3 elements in sequence"},
      {R"(["left"])", R"(!invalid type: string "left", expected struct TabStop)"},
      {"[null]", "!invalid type: null, expected struct TabStop"},
      {R"({"position":720,"alignment":"left"})", "!invalid type: map, expected a sequence"},
      {"null", "!invalid type: null, expected a sequence"},
      // The first failing element fails the whole list.
      {R"([{"position":1,"alignment":"a"},{"position":2},{"position":3}])", "!missing field `alignment`"},
      {R"([{"position":1,"alignment":"a","position":2}])", R"([{"position":2.0,"alignment":"a"}])",
       "!duplicate field `position`"},
  };
  expect_roads(kTabStopsJson, cases);
}

// JSON has no spelling for NaN, so the writer puts null. Position is required and must be a
// number, so such a list can be written but not read back, on either road.
TEST(TabStopsJson, NonFinitePositionIsWrittenNullAndRefusedOnRead) {
  const std::vector<TabStop> tabs{{std::nan(""), "left", std::nullopt}};
  const std::string text = json::write_text(tabs, kTabStopsJson);
  EXPECT_EQ(text, R"([{"position":null,"alignment":"left"}])");
  EXPECT_EQ(testing::read_via_content(text, kTabStopsJson), "!invalid type: null, expected f64");

  // The same check through the tree, where the error arrives without the "!" that the test helper
  // adds.
  auto from_tree = read_tab_stops_from_value(json::write_value(tabs, kTabStopsJson));
  ASSERT_FALSE(from_tree);
  EXPECT_EQ(from_tree.error().message, "invalid type: null, expected f64");
}

TEST(TabStopsJson, EntryPoints) {
  const std::vector<TabStop> tabs{{720, "center", std::nullopt}, {1440, "decimal", "dot"}};
  json::Object holder;
  tab_stops_to_value(holder, tabs);
  // The tree puts alignment before position because its keys are sorted; the emitter check at the
  // end of this test shows the fixed order instead.
  EXPECT_EQ(json::to_compact_text(json::Value(holder)),
            R"({"tabs":[{"alignment":"center","position":720.0},)"
            R"({"alignment":"decimal","leader":"dot","position":1440.0}]})");
  auto from_value = read_tab_stops_from_value(holder.at("tabs"));
  ASSERT_TRUE(from_value);
  EXPECT_EQ(*from_value, tabs);
  auto from_content = read_tab_stops_from_content(json::to_content(holder.at("tabs")));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, tabs);

  // An empty list and an absent one stay distinct: the first is written as [], the second as null.
  json::Object empty_holder;
  tab_stops_to_value(empty_holder, std::vector<TabStop>{});
  // Replaces the list already stored under "tabs", so this has to come after the reads from holder
  // above.
  tab_stops_to_value(holder, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(empty_holder)), R"({"tabs":[]})");
  EXPECT_TRUE(holder.at("tabs").is_null());

  // write_tab_stop_json emits just the object, so the caller has to emit the key first.
  EXPECT_EQ(testing::members_text([&](json::Emitter& out) {
              out.key("tab");
              write_tab_stop_json(out, tabs[1]);
            }),
            R"({"tab":{"position":1440.0,"alignment":"decimal","leader":"dot"}})");
}

}  // namespace
}  // namespace qo::model
