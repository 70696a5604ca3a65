/*
 * Checks how a single border and a set of twelve border sides are read from JSON and written back.
 * Tables of cases go through expect_roads, which takes the codec and the expected text or error
 * for each input. The other tests cover key order in the text and tree writers, sizes that are not
 * finite, equality, the free reading and writing functions, and the key matchers.
 */
#include "model/json/formatting/borders_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "model_json/paragraph_json_roads.h"

namespace qo::model {
namespace {

using testing::expect_roads;
using testing::positional;
using testing::RoadCase;

BorderSpec single(std::optional<double> size = std::nullopt) {
  BorderSpec border_spec;
  border_spec.style = "single";
  border_spec.size = size;
  return border_spec;
}

TEST(BorderSpecJson, BothRoads) {
  // These arrays are one slot short and one slot long of the six fields, with a valid style first,
  // so only the length can be at fault.
  const std::string five = positional(5, {{0, R"("double")"}});
  const std::string seven = positional(7, {{0, R"("double")"}});
  // The length is right here, but style is required, so the null in slot 0 is the error.
  const std::string six_nulls = positional(6);
  // Expected text that starts with "!" is an error message. A third string is given where the two
  // roads differ: for a repeated key one takes the last value and the other reports a duplicate,
  // and an array that is too long is worded differently. Array slots follow the order style,
  // color, size, space, shadow, frame, so 8 in slot 2 is read as the size and written as 8.0.
  const RoadCase cases[] = {
      {R"({"style":"single"})", R"({"style":"single"})"},
      {"{}", "!missing field `style`"},
      {R"({"width":3,"Style":"single"})", "!missing field `style`"},
      {R"({"style":null})", "!invalid type: null, expected a string"},
      {R"({"style":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"style":"single","size":4})", R"({"style":"single","size":4.0})"},
      {R"({"size":4,"space":0.5,"style":"dotted"})", R"({"style":"dotted","size":4.0,"space":0.5})"},
      {R"({"style":"single","size":"4"})", R"(!invalid type: string "4", expected f64)"},
      {R"({"style":"single","shadow":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"style":"single","shadow":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"style":"single","shadow":false,"frame":false})", R"({"style":"single","shadow":false,"frame":false})"},
      {R"({"style":"single","color":null,"size":null,"frame":null})", R"({"style":"single"})"},
      {R"({"style":"single","color":{"rgb":"FF0000"}})", R"({"style":"single","color":{"rgb":"FF0000"}})"},
      {R"({"style":"single","color":"red"})", R"(!invalid type: string "red", expected struct ColorValue)"},
      {R"(["double",null,8,1,true,null])", R"({"style":"double","size":8.0,"space":1.0,"shadow":true})"},
      {five, "!invalid length 5, expected struct BorderSpec with 6 elements"},
      {seven, "!invalid length 7, expected fewer elements in array",
       "!invalid length 7, expected 6 elements in sequence"},
      {six_nulls, "!invalid type: null, expected a string"},
      {R"("single")", R"(!invalid type: string "single", expected struct BorderSpec)"},
      {"null", "!invalid type: null, expected struct BorderSpec"},
      {R"({"style":"single","style":"double"})", R"({"style":"double"})", "!duplicate field `style`"},
      {R"({"size":null,"style":"single","size":1})", R"({"style":"single","size":1.0})",
       "!duplicate field `size`"},
  };
  expect_roads(kBorderSpecJson, cases);
}

TEST(BordersJson, BothRoads) {
  // All twelve sides are optional, so a full row of nulls is a valid, empty set, unlike the six
  // nulls of a single border.
  const std::string twelve_nulls = positional(12);
  // Filling only the first and last slots pins both ends of the order: slot 0 is top and slot 11
  // is tr2bl.
  const std::string twelve = positional(12, {{0, R"({"style":"a"})"}, {11, R"(["b",null,null,null,null,null])"}});
  const std::string eleven = positional(11);
  const std::string thirteen = positional(13);
  // Keys are matched by exact case, so "Top" is ignored as unknown next to "top". The output
  // follows the fixed order of the sides, whatever order the input used.
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"top":null,"bar":null})", "{}"},
      {R"({"tr2bl":{"style":"a"},"Top":{"style":"x"},"top":{"style":"b"}})",
       R"({"top":{"style":"b"},"tr2bl":{"style":"a"}})"},
      {R"({"between":{"style":"single"},"bar":{"style":"single"},"left":{"style":"nil"}})",
       R"({"left":{"style":"nil"},"between":{"style":"single"},"bar":{"style":"single"}})"},
      {R"({"top":"single"})", R"(!invalid type: string "single", expected struct BorderSpec)"},
      {R"({"top":{}})", "!missing field `style`"},
      {R"({"insideH":{"style":"single","size":"4"}})", R"(!invalid type: string "4", expected f64)"},
      {twelve_nulls, "{}"},
      {twelve, R"({"top":{"style":"a"},"tr2bl":{"style":"b"}})"},
      {eleven, "!invalid length 11, expected struct Borders with 12 elements"},
      {thirteen, "!invalid length 13, expected fewer elements in array",
       "!invalid length 13, expected 12 elements in sequence"},
      {"5", "!invalid type: integer `5`, expected struct Borders"},
      {R"({"top":null,"top":{"style":"single"}})", R"({"top":{"style":"single"}})", "!duplicate field `top`"},
  };
  expect_roads(kBordersJson, cases);
}

// Sets all six fields, with shadow false on purpose: a present false must still be written, unlike
// an absent value.
BorderSpec full_spec() {
  BorderSpec border_spec = single(4);
  border_spec.color = BorderColor{};
  border_spec.color->rgb = "00FF00";
  border_spec.space = 1;
  border_spec.shadow = false;
  border_spec.frame = true;
  return border_spec;
}

TEST(BordersJson, KeyOrderPerWriter) {
  const BorderSpec border_spec = full_spec();
  // The text writer keeps the fixed field order, while the tree form checked next comes out sorted
  // by key.
  EXPECT_EQ(json::write_text(border_spec, kBorderSpecJson),
            R"({"style":"single","color":{"rgb":"00FF00"},"size":4.0,"space":1.0,"shadow":false,"frame":true})");
  EXPECT_EQ(testing::tree_text(border_spec, kBorderSpecJson),
            R"({"color":{"rgb":"00FF00"},"frame":true,"shadow":false,"size":4.0,"space":1.0,"style":"single"})");

  const BorderSpec s = single();
  // The aggregate lists one value for each of the twelve sides; a side left out would be absent
  // and its key missing from the text.
  const Borders all{s, s, s, s, s, s, s, s, s, s, s, s};
  const std::string side = R"(":{"style":"single"})";
  std::string text = "{";
  // These keys stand in the order the text writer must use. The size test sees whether anything
  // follows the opening brace, so the first key gets no comma before it.
  for (const char* key : {"top", "bottom", "left", "right", "insideH", "insideV", "between", "bar", "start",
                          "end", "tl2br", "tr2bl"})
    text += (text.size() > 1 ? ",\"" : "\"") + std::string(key) + side;
  EXPECT_EQ(json::write_text(all, kBordersJson), text + "}");
  std::string printed = "{";
  for (const char* key : {"bar", "between", "bottom", "end", "insideH", "insideV", "left", "right", "start",
                          "tl2br", "top", "tr2bl"})
    printed += (printed.size() > 1 ? ",\"" : "\"") + std::string(key) + side;
  EXPECT_EQ(testing::tree_text(all, kBordersJson), printed + "}");
}

// JSON has no infinity, so the size is written as null, and a null optional field is read as
// absent. The value does not survive the round trip, though the result still reads without error.
TEST(BordersJson, NonFiniteSizeIsWrittenNullAndReadBackAbsent) {
  const BorderSpec border_spec = single(std::numeric_limits<double>::infinity());
  const std::string text = json::write_text(border_spec, kBorderSpecJson);
  EXPECT_EQ(text, R"({"style":"single","size":null})");
  EXPECT_EQ(testing::read_via_content(text, kBorderSpecJson), R"({"style":"single"})");
  // The same loss must happen through the tree, without passing through text.
  auto back = read_border_spec_from_value(json::write_value(border_spec, kBorderSpecJson));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, single());
}

TEST(BordersJson, Equality) {
  EXPECT_EQ(full_spec(), full_spec());
  BorderSpec other_colour = full_spec();
  other_colour.color->theme_color = "accent1";
  EXPECT_NE(other_colour, full_spec());
  EXPECT_NE(single(), single(0));  // absent is not zero
  EXPECT_EQ(single(4), single(4.0));
  const BorderSpec nan = single(std::nan(""));
  // Comparing an object with itself must still go through the fields: a shortcut on equal
  // addresses would wrongly call these equal. The set of sides below inherits this from its one
  // NaN side.
  EXPECT_NE(nan, nan);  // a NaN equals nothing, itself included

  Borders empty;
  EXPECT_EQ(empty, Borders{});
  Borders with_bar;
  with_bar.bar = single();
  EXPECT_NE(with_bar, empty);
  Borders with_nan;
  with_nan.top = nan;
  EXPECT_NE(with_nan, with_nan);
}

TEST(BordersJson, EntryPoints) {
  Borders borders;
  borders.top = single(4);
  json::Object holder;
  // The set goes under the fixed key "borders", while a single border takes its key from the
  // caller.
  borders_to_value(holder, borders);
  border_spec_to_value(holder, "left", single());
  EXPECT_EQ(json::to_compact_text(json::Value(holder)),
            R"({"borders":{"top":{"size":4.0,"style":"single"}},"left":{"style":"single"}})");

  auto sides_from_value = read_borders_from_value(holder.at("borders"));
  ASSERT_TRUE(sides_from_value);
  EXPECT_EQ(*sides_from_value, borders);
  // The same values are read again through the content form, which must give results equal to
  // those from the tree.
  auto sides_from_content = read_borders_from_content(json::to_content(holder.at("borders")));
  ASSERT_TRUE(sides_from_content);
  EXPECT_EQ(*sides_from_content, borders);
  auto spec_from_content = read_border_spec_from_content(json::to_content(holder.at("left")));
  ASSERT_TRUE(spec_from_content);
  EXPECT_EQ(*spec_from_content, single());

  // The text writers continue an object the caller has opened: a comma before every entry
  // but the first.
  EXPECT_EQ(testing::members_text([&](json::Emitter& out) {
              write_border_spec_json(out, "top", single());
              write_border_spec_json(out, "bottom", single(2));
            }),
            R"({"top":{"style":"single"},"bottom":{"style":"single","size":2.0}})");
  // An empty set is still written, as "borders":{}, so a set that is present stays distinct from
  // one that is absent.
  EXPECT_EQ(testing::members_text([&](json::Emitter& out) {
              out.key("styleId");
              out.string("Table");
              write_borders_json(out, Borders{});
            }),
            R"({"styleId":"Table","borders":{}})");
}

TEST(BordersJson, FieldMatchers) {
  // A key that matches nothing gives the number of fields, 6 for a border and 12 for the sides.
  // Each key goes to both matchers, so "style" expects 0 and 12, while "top" expects 6 and 0.
  const struct {
    std::string_view key;
    std::size_t border_spec;
    std::size_t side;
  } cases[] = {
      {"style", 0, 12},  {"color", 1, 12},   {"frame", 5, 12},  {"top", 6, 0},      {"bottom", 6, 1},
      {"insideV", 6, 5}, {"between", 6, 6},  {"tr2bl", 6, 11},  {"Style", 6, 12},   {"Top", 6, 12},
      {"", 6, 12},       {"width", 6, 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_border_spec_field(c.key), c.border_spec) << c.key;
    EXPECT_EQ(match_borders_field(c.key), c.side) << c.key;
  }
}

}  // namespace
}  // namespace qo::model
