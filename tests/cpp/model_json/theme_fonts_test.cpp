/*
 * Checks the insertion-ordered string map and the JSON form of theme font collections built on it.
 * The map tests cover replacement, reserving and equality. The JSON tests show that streamed text
 * keeps the order of the map while value trees sort it by key.
 */
#include "model/theme_fonts.h"
#include "model/json/parts/theme_fonts_json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/json/emit.h"
#include "common/json/value.h"

namespace qo::model {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Setting Jpan again changes its value but not its place, so it stays ahead of Arab and the size
// remains 2.
TEST(OrderedStringMap, KeepsInsertionOrderAndReplacesRepeatedKeysInPlace) {
  OrderedStringMap map;
  map.set("Jpan", "A");
  map.set("Arab", "B");
  map.set("Jpan", "C");
  EXPECT_EQ(map.entries(), (Pairs{{"Jpan", "C"}, {"Arab", "B"}}));
  EXPECT_EQ(map.size(), 2u);
}

// Room made before, between and past the adds changes neither the pairs nor later lookups.
TEST(OrderedStringMap, ReservingKeepsPairsAndLookups) {
  for (const std::size_t reserved : {0, 1, 9, 40, 200}) {
    OrderedStringMap plain, reserving;
    for (int i = 0; i < 40; ++i) {
      // Five pairs are already stored at this point, so 0 and 1 ask for less room than is in use.
      if (i == 5) reserving.reserve(reserved);
      // Keys repeat after k29: the turns from 30 to 39 replace k0 to k9, leaving 30 pairs.
      const std::string key = "k" + std::to_string(i % 30);
      plain.set(key, std::to_string(i));
      reserving.set(key, std::to_string(i));
    }
    EXPECT_EQ(reserving, plain) << reserved;
    EXPECT_EQ(reserving.size(), 30u) << reserved;
    // set returns the stored value. This runs after the comparison with plain because it changes
    // reserving alone.
    EXPECT_EQ(reserving.set("k7", "new"), "new") << reserved;
    EXPECT_EQ(reserving.entries()[7], (Pairs::value_type{"k7", "new"})) << reserved;
  }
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

TEST(ThemeFontsJson, AllMembersAlwaysWrittenAndScriptsKeepTheThemeOrderInText) {
  ThemeFonts minor;
  ThemeFonts major{"Calibri Light", "", "", {}};
  major.fonts.set("Jpan", "Yu Gothic Light");
  major.fonts.set("Arab", "Times New Roman");

  std::string text = "{";
  write_theme_font_collection_json("majorFont", major, true, text);
  // The flag is true for the first member; false puts a comma in front.
  write_theme_font_collection_json("minorFont", minor, false, text);
  text += "}";
  EXPECT_EQ(text,
            R"({"majorFont":{"latin":"Calibri Light","ea":"","cs":"","fonts":{"Jpan":"Yu Gothic Light",)"
            R"("Arab":"Times New Roman"}},"minorFont":{"latin":"","ea":"","cs":"","fonts":{}}})");

  json::Object scheme;
  // Adding minorFont first shows that the tree's order comes from its keys.
  theme_font_collection_to_value("minorFont", minor, scheme);
  theme_font_collection_to_value("majorFont", major, scheme);
  EXPECT_EQ(json::to_compact_text(json::Value(scheme)),
            R"({"majorFont":{"cs":"","ea":"","fonts":{"Arab":"Times New Roman","Jpan":"Yu Gothic Light"},)"
            R"("latin":"Calibri Light"},"minorFont":{"cs":"","ea":"","fonts":{},"latin":""}})");
}

TEST(ThemeFontsJson, StringMapValueHasOneStringMemberPerEntry) {
  OrderedStringMap map;
  EXPECT_EQ(json::to_compact_text(string_map_to_value(map)), "{}");
  map.set("bg1", "lt1");
  map.set("accent1", "accent1");
  map.set("tx1", "dk1\"");
  EXPECT_EQ(json::to_compact_text(string_map_to_value(map)), R"({"accent1":"accent1","bg1":"lt1","tx1":"dk1\""})");
}

}  // namespace
}  // namespace qo::model
