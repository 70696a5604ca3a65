/*
 * Checks how modern text effects pass between JSON and their C++ records: glow, shadow,
 * reflection, fill and outline, plus the record that holds all five. Tables of ReadCase pair an
 * input with the text expected once the record is written again, or with an error message after a
 * leading "!". check_reads runs a table against one descriptor, and a case that names a Road
 * states the result for that road alone. Other tests build records in code and compare streamed
 * text, which keeps declaration order, with value trees, which sort their keys.
 */
#include "model/json/formatting/text_effects_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Null and absent both leave an effect unset, while {} gives a present but empty glow that is
// written back. Unknown keys such as softEdge are skipped. The array form is positional and needs
// all five places, so in the accepted array the fourth element fills textFill and the fifth
// textOutline. A repeated glow is refused even though its first value was null.
TEST(TextModernEffectsJson, ReadsFiveOptionalEffects) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"glow":{"radius":5}})", R"({"glow":{"radius":5.0}})"},
      {R"({"glow":null})", "{}"},
      {R"({"softEdge":{"rad":1},"glow":{}})", R"({"glow":{}})"},
      {R"({"textOutline":{"dash":"sysDash"},"textFill":{"kind":"none"}})",
       R"({"textFill":{"kind":"none"},"textOutline":{"dash":"sysDash"}})"},
      {R"([null,null,null,{"kind":"solid"},{"noFill":true}])", R"({"textFill":{"kind":"solid"},"textOutline":{"noFill":true}})"},
      {R"([null,null,null,null])", "!invalid length 4, expected struct TextModernEffects with 5 elements"},
      {R"({"glow":"x"})", R"(!invalid type: string "x", expected struct TextGlow)"},
      {R"({"reflection":{"startOpacity":1.5}})", R"({"reflection":{"startOpacity":1.5}})"},
      {R"(5)", "!invalid type: integer `5`, expected struct TextModernEffects"},
      {R"({"glow":null,"glow":{"radius":1}})", "!duplicate field `glow`", Road::Buffered},
  };
  testing::check_reads(cases, kTextModernEffectsJson);
}

// Array elements are matched by position, not by type: [4,"ff0000"] fails on the 4 because the
// colour comes first. Integers are accepted for f64 members and come back with a decimal point, 50
// as 50.0, but strings and booleans are not converted.
TEST(TextGlowShadowReflectionJson, ReadsColourTextAndFloatMembers) {
  const ReadCase glow[] = {
      {R"(["ff0000",4])", R"({"color":"ff0000","radius":4.0})"},
      {R"([4,"ff0000"])", "!invalid type: integer `4`, expected a string"},
      {R"({"radius":50})", R"({"radius":50.0})"},
      {R"({"radius":"5"})", R"(!invalid type: string "5", expected f64)"},
      {R"({"radius":true})", "!invalid type: boolean `true`, expected f64"},
      {R"({"color":1})", "!invalid type: integer `1`, expected a string"},
      {R"(["ff0000"])", "!invalid length 1, expected struct TextGlow with 2 elements"},
      {R"("ff0000")", R"(!invalid type: string "ff0000", expected struct TextGlow)"},
  };
  testing::check_reads(glow, kTextGlowJson);

  const ReadCase shadow[] = {
      {R"({"direction":45,"distance":3,"color":"000000"})", R"({"color":"000000","distance":3.0,"direction":45.0})"},
      {R"(["000000",null,null])", "!invalid length 3, expected struct TextShadow with 4 elements"},
      {R"(null)", "!invalid type: null, expected struct TextShadow"},
  };
  testing::check_reads(shadow, kTextShadowJson);

  // The places are blurRadius, startOpacity, endOpacity, distance and direction, so 90 lands in
  // direction. Both roads refuse six elements but word the error differently, hence two cases for
  // one input.
  const ReadCase reflection[] = {
      {R"([null,0.5,0,null,90])", R"({"startOpacity":0.5,"endOpacity":0.0,"direction":90.0})"},
      {R"([null,0.5,0,null])", "!invalid length 4, expected struct TextReflection with 5 elements"},
      {R"([null,0.5,0,null,90,1])", "!invalid length 6, expected 5 elements in sequence", Road::Buffered},
      {R"([null,0.5,0,null,90,1])", "!invalid length 6, expected fewer elements in array", Road::Tree},
      {R"(false)", "!invalid type: boolean `false`, expected struct TextReflection"},
  };
  testing::check_reads(reflection, kTextReflectionJson);
}

TEST(TextGlowShadowReflectionJson, TreesSortKeys) {
  const TextShadow shadow{"000000", 2.0, 3.0, 45.0};
  EXPECT_EQ(testing::tree_text(shadow, kTextShadowJson),
            R"({"blurRadius":2.0,"color":"000000","direction":45.0,"distance":3.0})");
  const TextReflection reflection{1.0, 0.5, 0.0, 2.0, 90.0};
  EXPECT_EQ(testing::tree_text(reflection, kTextReflectionJson),
            R"({"blurRadius":1.0,"direction":90.0,"distance":2.0,"endOpacity":0.0,"startOpacity":0.5})");
  // These effects are present but empty, not unset, so all five keys appear with {}. Shadow
  // precedes reflection in streamed text and follows it in the sorted tree, which is why the two
  // expectations differ.
  TextModernEffects effects{TextGlow{}, TextShadow{}, TextReflection{}, TextFill{}, TextOutline{}};
  EXPECT_EQ(testing::tree_text(effects, kTextModernEffectsJson),
            R"({"glow":{},"reflection":{},"shadow":{},"textFill":{},"textOutline":{}})");
  EXPECT_EQ(json::write_text(effects, kTextModernEffectsJson),
            R"({"glow":{},"shadow":{},"reflection":{},"textFill":{},"textOutline":{}})");
}

TEST(TextModernEffectsJson, InfiniteRadiusIsWrittenNullAndReadsBackAbsent) {
  TextModernEffects effects;
  // JSON has no number for infinity, so the radius goes out as null.
  effects.glow = TextGlow{std::nullopt, std::numeric_limits<double>::infinity()};
  std::string text;
  write_text_modern_effects_json(effects, text);
  EXPECT_EQ(text, R"({"glow":{"radius":null}})");
  EXPECT_EQ(json::to_compact_text(text_modern_effects_to_value(effects)), text);
  auto back = testing::read_buffered(text, kTextModernEffectsJson);
  ASSERT_TRUE(back);
  // Only the radius is lost. Its null reads as unset while the glow around it stays present, so
  // the expected record holds an empty TextGlow, not nullopt.
  TextModernEffects expected;
  expected.glow = TextGlow{};
  EXPECT_EQ(*back, expected);
}

// The kind is kept as free text, so "pattern" passes unchanged. Null may stand for a member but
// not for an element of stops, which has to be a record. In array form a stop needs both places,
// so [0.5] is refused, although an object may give the position alone.
TEST(TextFillJson, ReadsKindColourAngleAndStops) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"kind":"gradient","angle":90,"stops":[{"position":0,"color":"ff0000"},{"position":1,"color":"0000ff"}]})",
       R"({"kind":"gradient","angle":90.0,"stops":[{"position":0.0,"color":"ff0000"},{"position":1.0,"color":"0000ff"}]})"},
      {R"(["solid","00ff00",null,null])", R"({"kind":"solid","color":"00ff00"})"},
      {R"(["solid","00ff00"])", "!invalid length 2, expected struct TextFill with 4 elements"},
      {R"(["solid","00ff00",null,null,null])", "!invalid length 5, expected 4 elements in sequence", Road::Buffered},
      {R"({"stops":[[0.5,"abcdef"]]})", R"({"stops":[{"position":0.5,"color":"abcdef"}]})"},
      {R"({"stops":[]})", R"({"stops":[]})"},
      {R"({"kind":"pattern"})", R"({"kind":"pattern"})"},
      {R"({"stops":[null]})", "!invalid type: null, expected struct TextGradientStop"},
      {R"({"stops":[{"position":0},null]})", "!invalid type: null, expected struct TextGradientStop"},
      {R"({"stops":{"position":0}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":1})", "!invalid type: integer `1`, expected a string"},
      {R"({"angle":"90"})", R"(!invalid type: string "90", expected f64)"},
      {R"({"stops":[[0.5]]})", "!invalid length 1, expected struct TextGradientStop with 2 elements"},
      {R"({"stops":[{"position":null,"position":0.5}]})", "!duplicate field `position`", Road::Buffered},
  };
  testing::check_reads(cases, kTextFillJson);
}

TEST(TextFillJson, WritersAndStopListPresence) {
  TextFill fill{"gradient", std::nullopt, 90.0,
                std::vector<TextGradientStop>{{0.0, "ff0000"}, {1.0, "0000ff"}}};
  EXPECT_EQ(json::to_compact_text(text_fill_to_value(fill)),
            R"({"angle":90.0,"kind":"gradient","stops":[{"color":"ff0000","position":0.0},{"color":"0000ff","position":1.0}]})");
  auto back = read_text_fill_from_value(text_fill_to_value(fill));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, fill);

  // A list taken from JSON keeps every stop; the cap of sixteen belongs to the document reader.
  std::string twenty = R"({"stops":[)";
  // The comma goes before a stop unless it is the first. The text already has the writer's own
  // form, without spaces and with 0.5 printed as such, so the rewritten text can be compared with
  // it directly.
  for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + R"({"position":0.5})";
  twenty += "]}";
  auto many = testing::read_buffered(twenty, kTextFillJson);
  ASSERT_TRUE(many);
  ASSERT_TRUE(many->stops);
  EXPECT_EQ(many->stops->size(), 20u);
  std::string written;
  write_text_fill_json(*many, written);
  EXPECT_EQ(written, twenty);

  // A present list without stops differs from no list at all, and a round trip has to keep that
  // difference: [] must not turn into an omitted member.
  const TextFill empty_list{std::nullopt, std::nullopt, std::nullopt, std::vector<TextGradientStop>{}};
  EXPECT_NE(empty_list, TextFill{});
  testing::expect_round_trip(empty_list, kTextFillJson);
}

// An explicit noFill of false is kept and written back, distinct from unset, and the number 1 does
// not count as true. An unknown member is skipped whole, however deeply it nests.
TEST(TextOutlineJson, ReadsColourWidthDashAndNoFill) {
  const ReadCase cases[] = {
      {R"({"color":null,"width":12700})", R"({"width":12700.0})"},
      {R"({"noFill":false})", R"({"noFill":false})"},
      {R"({"noFill":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"dash":"sysDash","extra":{"nested":{"deep":[1,2]}}})", R"({"dash":"sysDash"})"},
      {R"(["00ff00",2,"lgDash",true])", R"({"color":"00ff00","width":2.0,"dash":"lgDash","noFill":true})"},
      {R"(["00ff00",2,"lgDash"])", "!invalid length 3, expected struct TextOutline with 4 elements"},
      {R"("sysDash")", R"(!invalid type: string "sysDash", expected struct TextOutline)"},
  };
  testing::check_reads(cases, kTextOutlineJson);

  const TextOutline outline{"00ff00", 2.0, "lgDash", true};
  EXPECT_EQ(json::to_compact_text(text_outline_to_value(outline)),
            R"({"color":"00ff00","dash":"lgDash","noFill":true,"width":2.0})");
  // Streamed text keeps width ahead of dash, while the sorted tree above moves it to the end.
  std::string text;
  write_text_outline_json(outline, text);
  EXPECT_EQ(text, R"({"color":"00ff00","width":2.0,"dash":"lgDash","noFill":true})");
  auto back = read_text_outline_from_value(text_outline_to_value(outline));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, outline);
}

}  // namespace
}  // namespace qo::model
