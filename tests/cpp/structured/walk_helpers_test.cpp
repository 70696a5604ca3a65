// The export walk's helpers: heading levels and their sources, note order, list placeholders,
// control keys and attribute filters.
#include "edit/structured/walk/walk_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "edit/structured/walk/heading_outline.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using crdt::Any;
using crdt::AnyMap;

// An absent heading becomes "none", so one string comparison covers both outcomes in the case
// table.
std::string heading_text(const std::optional<HeadingInfo>& heading) {
  return heading ? testing::text_of(*heading) : "none";
}

// A style object whose "pPr" holds `level`.
json::Value with_level(json::Value level) {
  json::Object ppr;
  ppr.emplace("outlineLevel", std::move(level));
  json::Object style;
  style.emplace("pPr", json::Value(std::move(ppr)));
  return json::Value(std::move(style));
}

TEST(HeadingOutline, AttributesAreReadByKind) {
  // The three fields come from outlineLevel, the outlineLevel inside _originalFormatting, and
  // pStyle. The integer 2 and the number 2.0 both arrive as the double 2.0.
  const ParagraphOutline read = paragraph_outline_level(AnyMap{
      {"outlineLevel", Any::integer(2)},
      {"_originalFormatting", Any::map({{"outlineLevel", Any::number(2.0)}})},
      {"pStyle", Any::text("Heading3")}});
  EXPECT_EQ(read, (ParagraphOutline{2.0, 2.0, "Heading3"}));
  // A value of the wrong kind counts as absent and is not converted: the text "2" is not parsed as
  // a level, and the integer 1 does not become a style id.
  EXPECT_EQ(paragraph_outline_level(AnyMap{{"outlineLevel", Any::text("2")}, {"pStyle", Any::integer(1)}}),
            ParagraphOutline{});
  EXPECT_EQ(paragraph_outline_level(AnyMap{}), ParagraphOutline{});
}

// GCC 12 takes the optional texts of the case table for uninitialised when it destroys them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(HeadingOutline, LevelsAndSources) {
  // Heading1 holds an integer level and Level2 a floating one, so both number forms are read.
  // Plain has no pPr and therefore no level.
  OutlineStyleSheet sheet;
  sheet.styles.emplace("Heading1", with_level(json::Value(1)));
  sheet.styles.emplace("Level2", with_level(json::Value(2.0)));
  sheet.styles.emplace("Plain", json::Value(json::Object{}));
  sheet.default_paragraph_style = "Level2";
  // This sheet names no default paragraph style, so a level can be matched only by the paragraph's
  // own style or by the document defaults.
  OutlineStyleSheet defaults_only;
  {
    json::Object root;
    // The defaults keep pPr at their root just as a style does, so the pPr built by with_level is
    // taken over unchanged.
    root.emplace("pPr", with_level(json::Value(1)).as_object().find("pPr")->second);
    defaults_only.document_defaults = json::Value(std::move(root));
  }
  defaults_only.styles.emplace("Heading1", with_level(json::Value(1)));
  // The outline fields are own level, recorded level and style id. An own level stays the result
  // and the sheet only explains it: 1 with Heading1 gives source "style", while 3 matches nothing
  // and gives "direct". Without an own level the style supplies one. A level of 9 gives no heading
  // and does not fall back to the style's 1.
  const struct {
    const char* label;
    ParagraphOutline outline;
    const OutlineStyleSheet* sheet;
    std::string expect;
  } cases[] = {
      {"own level, equal to the style's", {1.0, std::nullopt, "Heading1"}, &sheet,
       R"({"outlineLevel":1,"source":{"kind":"style","styleId":"Heading1"}})"},
      {"recorded level wins the source", {1.0, 1.0, "Heading1"}, &sheet, R"({"outlineLevel":1,"source":{"kind":"direct"}})"},
      {"missing style falls back to the default", {std::nullopt, std::nullopt, "Gone"}, &sheet,
       R"({"outlineLevel":2,"source":{"kind":"style","styleId":"Level2"}})"},
      {"no pStyle uses the default style", {}, &sheet, R"({"outlineLevel":2,"source":{"kind":"style","styleId":"Level2"}})"},
      {"style and defaults equal", {1.0, std::nullopt, "Heading1"}, &defaults_only,
       R"({"outlineLevel":1,"source":{"kind":"style","styleId":"Heading1"}})"},
      {"only the defaults equal", {1.0, std::nullopt, "Plain"}, &defaults_only,
       R"({"outlineLevel":1,"source":{"kind":"documentDefault"}})"},
      {"nothing equal", {3.0, std::nullopt, "Heading1"}, &defaults_only, R"({"outlineLevel":3,"source":{"kind":"direct"}})"},
      {"body text", {9.0, std::nullopt, "Heading1"}, &sheet, "none"},
      {"fraction", {1.5, std::nullopt, std::nullopt}, nullptr, "none"},
      {"NaN", {std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::nullopt}, nullptr, "none"},
      {"negative", {-1.0, std::nullopt, std::nullopt}, nullptr, "none"},
      {"built-in id", {std::nullopt, std::nullopt, "heading4"}, nullptr,
       R"({"outlineLevel":3,"source":{"kind":"builtinStyleId","styleId":"heading4"}})"},
      {"built-in id, no sheet levels", {std::nullopt, std::nullopt, "Heading9"}, nullptr,
       R"({"outlineLevel":8,"source":{"kind":"builtinStyleId","styleId":"Heading9"}})"},
      {"Heading10", {std::nullopt, std::nullopt, "Heading10"}, nullptr, "none"},
      {"HEADING1", {std::nullopt, std::nullopt, "HEADING1"}, nullptr, "none"},
      {"Heading0", {std::nullopt, std::nullopt, "Heading0"}, nullptr, "none"},
      {"nothing at all", {}, nullptr, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(heading_text(style_outline_level(c.outline, c.sheet)), c.expect) << c.label;
}
#pragma GCC diagnostic pop

TEST(WalkHelpers, NoteStoriesSortByNumberThenText) {
  // Prints the ids in sorted order as "category:text". The sort is stable, so keys that compare
  // equal would stay in input order.
  auto order = [](std::vector<std::pair<std::uint8_t, std::string>> ids) {
    std::vector<StorySortKey> keys;
    for (const auto& [category, id] : ids) keys.push_back(story_sort_key(category, id));
    std::stable_sort(keys.begin(), keys.end());
    std::string out;
    for (const StorySortKey& key : keys) out += std::to_string(key.category) + ":" + key.text + " ";
    return out;
  };
  // An id without a number sorts before the numbered ones, and 2 comes before 10 because numbers
  // compare by value, not as text.
  EXPECT_EQ(order({{3, "2"}, {3, "10"}, {3, "x"}, {3, "1"}}), "3:x 3:1 3:2 3:10 ");
  // Signs and leading zeros are accepted. "007" and "7" both have the number 7, so the text
  // decides; they are given in the opposite order, which shows that the stable sort did not settle
  // it.
  EXPECT_EQ(order({{3, "7"}, {3, "007"}, {3, "0"}, {3, "-3"}, {3, "+5"}}), "3:-3 3:0 3:+5 3:007 3:7 ");
  // 9223372036854775808 is one above the largest 64-bit signed value, so it has no number and
  // sorts by text, before 5. The category is compared first, which puts 4:1 last despite its
  // smaller number.
  EXPECT_EQ(order({{4, "1"}, {3, "9223372036854775808"}, {3, "5"}, {3, ""}, {3, "-"}}),
            "3: 3:- 3:9223372036854775808 3:5 4:1 ");
  // Both ends of the 64-bit range must still parse exactly; the value one past the upper end is
  // covered above.
  EXPECT_EQ(story_sort_key(3, "-9223372036854775808").number, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(story_sort_key(3, "9223372036854775807").number, std::numeric_limits<std::int64_t>::max());
  // The whole text has to be a number, so one trailing space leaves the key without any.
  EXPECT_FALSE(story_sort_key(3, "1 ").number.has_value());
}

TEST(WalkHelpers, PlaceholderFormatsAndKeys) {
  const std::vector<std::string> formats = {"lowerRoman", ""};
  std::string found;
  // Only levels named in the template give a format. Level 1 takes the first entry, level 3 lies
  // past the two entries and takes the fallback, and level 2 gives nothing because "%2" does not
  // occur.
  for (std::uint32_t n = 1; n <= 9; ++n)
    if (auto f = placeholder_level_format(formats, std::string("decimal"), "%1.%3)", n)) found += std::to_string(n) + "=" + *f + " ";
  EXPECT_EQ(found, "1=lowerRoman 3=decimal ");
  // An empty entry is still an entry: the result is an empty string, not an absent one.
  EXPECT_EQ(placeholder_level_format(formats, std::nullopt, "%2", 2), "");
  // Level 3 is named in the template but has neither an entry nor a fallback, so the result is
  // absent.
  EXPECT_EQ(placeholder_level_format(formats, std::nullopt, "%3", 3), std::nullopt);
  EXPECT_EQ(join_key3("body", "1A2B", 3), "body|1A2B|3");
  // A key that is already joined can be the first part of another. The number is the largest
  // unsigned 64-bit value and must not be printed as negative.
  EXPECT_EQ(join_key2("body|1A2B|3", 18446744073709551615u), "body|1A2B|3|18446744073709551615");
}

TEST(WalkHelpers, AttributeFilters) {
  const crdt::Out plain = Any::text("v");
  const char* keys[] = {"_kind", "paraId", "paraOrigin", "ooxmlParaId", "sourceParaId", "pStyle"};
  std::string kept;
  for (const char* key : keys) {
    // Each key adds three digits, in the order identity, kind, kind and para id; 1 means the
    // attribute was kept.
    kept += attrs_without_identity(key, plain) ? "1" : "0";
    kept += attrs_without_kind(key, plain) ? "1" : "0";
    kept += attrs_without_kind_and_para_id(key, plain) ? "1" : "0";
    kept += " ";
  }
  // _kind is dropped by all three filters. paraId gives 010, as only the kind filter keeps it; the
  // other three paragraph keys give 011, as only the identity filter drops them.
  EXPECT_EQ(kept, "000 010 011 011 011 111 ");
  const auto copy = attrs_without_identity("pStyle", plain);
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->first, "pStyle");
  EXPECT_EQ(copy->second, Any::text("v"));
  // A shared map is dropped by all three.
  crdt::Doc doc(1, "g", {"root"});
  // pStyle passed all three filters above with a plain value, so a drop here can come only from
  // the value being a shared map.
  const crdt::Out container = *doc.read().root_map("root");
  EXPECT_FALSE(attrs_without_identity("pStyle", container));
  EXPECT_FALSE(attrs_without_kind("pStyle", container));
  EXPECT_FALSE(attrs_without_kind_and_para_id("pStyle", container));
}

}  // namespace
}  // namespace qo::structured
