/*
 * Checks the JSON forms of the records attached to a run: font slots, language slots, underline,
 * hyperlink and image position. Tables give an input and the text or "!" error expected for it,
 * and the direct calls after them cover matchers, writers and single reads. The main difference
 * between the records lies in the array form, where some accept an array that stops early and
 * others insist on a minimum number of slots. Writers put a record under a key inside an object
 * that the caller opens or owns.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/run_font_slots.h"
#include "layout/input/anchor_position_json.h"
#include "layout/input/run_link_records_json.h"
#include "layout/input/run_slots_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;

// Slots left off at the end of an array count as unset, so [] gives an empty record and
// ["A",null,"B"] fills ascii and eastAsia. More than nine elements are refused.
TEST(RunFontSlotsJson, ReadAndWritten) {
  // Elements are read before a surplus is reported: ten integers fail on the type of the first,
  // while ten strings get as far as the length error. Strings are kept as given, including the
  // spaces in " Arial " and an empty csTheme.
  const Case cases[] = {
      {R"({"eastAsia":"MS Mincho","ascii":"Arial"})", R"({"ascii":"Arial","eastAsia":"MS Mincho"})"},
      {R"({"hint":"eastAsia","ascii":"A"})", R"({"ascii":"A","hint":"eastAsia"})"},
      {R"({"ascii":null})", "{}"},
      {"{}", "{}"},
      {R"({"ASCII":"x","other":{"a":[1]},"cs":" Arial "})", R"({"cs":" Arial "})"},
      {R"({"csTheme":""})", R"({"csTheme":""})"},
      {R"({"ascii":null,"ascii":"A"})", "!duplicate field `ascii`"},
      {R"({"ascii":1})", "!invalid type: integer `1`, expected a string"},
      {R"({"ascii":["A"]})", "!invalid type: sequence, expected a string"},
      {"[]", "{}"},
      {R"(["A",null,"B"])", R"({"ascii":"A","eastAsia":"B"})"},
      {"[1,2,3,4,5,6,7,8,9,10]", "!invalid type: integer `1`, expected a string"},
      {R"(["a","b","c","d","e","f","g","h","i","j"])", "!invalid length 10, expected 9 elements in sequence"},
      {R"("Arial")", R"(!invalid type: string "Arial", expected struct RunFontSlots)"},
  };
  check_cases(cases, kRunFontSlotsJson);
}

TEST(RunFontSlotsJson, SlotOrderIsTheSharedOne) {
  // Each key written alone must stand at the index the shared slot matcher gives it.
  const char* keys[] = {"ascii", "hAnsi", "eastAsia", "cs", "asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme", "hint"};
  for (const char* key : keys) {
    const std::size_t index = run_font_slots_field(key);
    // An index at or past the count would stand for no slot, and the array built from it could not
    // be read.
    ASSERT_LT(index, kRunFontSlotCount) << key;
    std::string positional = "[";
    // Puts null in front of the slot and "x" into it, then closes the array: eastAsia at index 2
    // gives [null,null,"x"]. This works because the reader accepts arrays that stop early.
    for (std::size_t i = 0; i <= index; ++i) positional += i == index ? std::string("\"x\"]") : std::string("null,");
    auto slots = read_run_font_slots(*json::parse_content(positional));
    ASSERT_TRUE(slots) << key;
    // If the reader, the writer and the shared matcher disagreed about a slot, "x" would come out
    // under another key.
    EXPECT_EQ(json::write_text(*slots, kRunFontSlotsJson), "{\"" + std::string(key) + "\":\"x\"}");
  }
}

// The slots are latin, eastAsia, bidi, and trailing ones may be left off, so ["en"] sets latin
// alone. An empty string counts as set and is written, unlike null.
TEST(RunLanguageSlotsJson, ReadAndWritten) {
  const Case cases[] = {
      {R"({"bidi":"ar-SA","latin":"en-US"})", R"({"latin":"en-US","bidi":"ar-SA"})"},
      {R"({"latin":null,"eastAsia":""})", R"({"eastAsia":""})"},
      {R"({"latin":true})", "!invalid type: boolean `true`, expected a string"},
      {R"({"bidi":"a","bidi":"b"})", "!duplicate field `bidi`"},
      {R"(["en"])", R"({"latin":"en"})"},
      {R"(["en",null,null,null])", "!invalid length 4, expected 3 elements in sequence"},
  };
  check_cases(cases, kRunLanguageSlotsJson);
  EXPECT_EQ(match_run_language_slots_field("bidi"), 2u);
  EXPECT_EQ(match_run_language_slots_field("Latin"), 3u);

  json::Object run;
  run_language_slots_to_value(run, RunLanguageSlots{"en", std::nullopt, "he"});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(run))), R"({"language":{"bidi":"he","latin":"en"}})");
  json::Object none;
  // Without any language record the key is still written, with null. This differs from the fields
  // inside the record, which vanish when unset.
  run_language_slots_to_value(none, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(none))), R"({"language":null})");
  EXPECT_TRUE(read_run_language_slots(*json::parse_content("{}")));
}

// An underline is either a JSON boolean or an object with optional style and color. Numbers are
// not taken as booleans, and arrays are refused although the other records here accept them. A
// fault inside the object, such as a wrong type or a repeated key, is hidden behind the one
// message for the union.
TEST(UnderlineSpecJson, ReadAndWritten) {
  const Case cases[] = {
      {"true", "true"},
      {"false", "false"},
      {"{}", "{}"},
      {R"({"color":null,"style":"double"})", R"({"style":"double"})"},
      {R"({"color":"#FF0000","style":"wave","thick":true})", R"({"style":"wave","color":"#FF0000"})"},
      {R"("single")", "!data did not match any variant of untagged enum UnderlineSpec"},
      {"1", "!data did not match any variant of untagged enum UnderlineSpec"},
      {"0", "!data did not match any variant of untagged enum UnderlineSpec"},
      {"[true]", "!data did not match any variant of untagged enum UnderlineSpec"},
      {R"(["single",null])", "!data did not match any variant of untagged enum UnderlineSpec"},
      {R"({"style":5})", "!data did not match any variant of untagged enum UnderlineSpec"},
      {R"({"style":"a","style":"b"})", "!data did not match any variant of untagged enum UnderlineSpec"},
      {"null", "!data did not match any variant of untagged enum UnderlineSpec"},
  };
  check_cases(cases, kUnderlineSpecJson);
  // An empty object must stay a styled underline with nothing set and not turn into a boolean.
  EXPECT_TRUE(std::holds_alternative<StyledUnderline>(*read_underline_spec(*json::parse_content("{}"))));
}

// href is the one required field; it may be empty but not null. The others are left out when
// unset, while a history of false is set and is written.
TEST(HyperlinkInfoJson, ReadAndWritten) {
  // In the array form the first three slots, href, tooltip and noDefaultStyle, must be there, and
  // target, history and docLocation may be left off. So ["x",null,null] passes and ["x",null]
  // fails with length 2.
  const Case cases[] = {
      {R"({"href":"https://example.com/"})", R"({"href":"https://example.com/"})"},
      {R"({"docLocation":"d","history":false,"target":"_blank","noDefaultStyle":true,"tooltip":"t","href":""})",
       R"({"href":"","tooltip":"t","noDefaultStyle":true,"target":"_blank","history":false,"docLocation":"d"})"},
      {R"({"href":"x","history":null,"Href":"y"})", R"({"href":"x"})"},
      {R"({"tooltip":"t"})", "!missing field `href`"},
      {R"({"href":null})", "!invalid type: null, expected a string"},
      {R"({"href":"x","history":"yes"})", R"(!invalid type: string "yes", expected a boolean)"},
      {R"({"href":"x","tooltip":null,"tooltip":"t"})", "!duplicate field `tooltip`"},
      {R"(["x",null,null])", R"({"href":"x"})"},
      {R"(["x",null,null,"_top"])", R"({"href":"x","target":"_top"})"},
      {R"(["x",null,null,null,true,"d"])", R"({"href":"x","history":true,"docLocation":"d"})"},
      {R"(["x",null])", "!invalid length 2, expected struct HyperlinkInfo with 6 elements"},
      {R"(["x",null,null,null,null,null,null])", "!invalid length 7, expected 6 elements in sequence"},
      {R"("x")", R"(!invalid type: string "x", expected struct HyperlinkInfo)"},
  };
  check_cases(cases, kHyperlinkInfoJson);
  EXPECT_EQ(match_hyperlink_info_field("href"), 0u);
  EXPECT_EQ(match_hyperlink_info_field("docLocation"), 5u);
  EXPECT_EQ(match_hyperlink_info_field("hrefs"), 6u);

  const HyperlinkInfo link{"#a", "tip", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    // write_hyperlink_info writes the "hyperlink" key along with the record, so it needs an open
    // object around it.
    out.begin_object();
    write_hyperlink_info(out, link);
    out.end_object();
  }
  EXPECT_EQ(text, R"({"hyperlink":{"href":"#a","tooltip":"tip"}})");
  json::Object holder;
  hyperlink_info_to_value(holder, link);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))), R"({"hyperlink":{"href":"#a","tooltip":"tip"}})");
  EXPECT_EQ(read_hyperlink_info(*json::parse_content(R"(["u",null,null])"))->href, "u");
}

// simplePos carries raw JSON: an object, array or string passes through with integers unchanged,
// and just null counts as unset. relativeHeight is an unsigned 64-bit integer, not a double, so
// 18446744073709551615 comes back exactly, -1 is out of range and 1.5 is the wrong type.
TEST(ImageRunPositionJson, ReadAndWritten) {
  // An array for the whole position needs its first two slots, horizontal and vertical, and may
  // stop there. An axis needs all three of align, posOffset and relativeTo, so [null,5] is refused
  // where [null,5,null] sets posOffset to 5.0.
  const Case cases[] = {
      {"{}", "{}"},
      {R"({"horizontal":{}})", R"({"horizontal":{}})"},
      {R"({"simplePos":{"y":20,"x":10}})", R"({"simplePos":{"x":10,"y":20}})"},
      {R"({"simplePos":"auto","useSimplePos":false})", R"({"useSimplePos":false,"simplePos":"auto"})"},
      {R"({"simplePos":[1,2.5],"simplePos2":1})", R"({"simplePos":[1,2.5]})"},
      {R"({"simplePos":null,"relativeHeight":null})", "{}"},
      {R"({"behindDoc":true,"relativeHeight":251658240,"vertical":{"relativeTo":"paragraph","posOffset":-3.5},
           "horizontal":{"align":"","posOffset":12,"relativeTo":"Page"}})",
       R"({"horizontal":{"align":"","posOffset":12.0,"relativeTo":"Page"},"vertical":{"posOffset":-3.5,"relativeTo":"paragraph"},"relativeHeight":251658240,"behindDoc":true})"},
      {R"({"relativeHeight":18446744073709551615})", R"({"relativeHeight":18446744073709551615})"},
      {R"({"relativeHeight":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"({"relativeHeight":1.5})", "!invalid type: floating point `1.5`, expected u64"},
      {R"({"horizontal":{"align":"left","align":"right"}})", "!duplicate field `align`"},
      {R"({"horizontal":{"posOffset":"1"}})", R"(!invalid type: string "1", expected f64)"},
      {R"({"horizontal":5})", "!invalid type: integer `5`, expected struct AxisPosition"},
      {"[null,null]", "{}"},
      {"[null]", "!invalid length 1, expected struct ImageRunPosition with 6 elements"},
      {R"([[null,5,null],null,true])", R"({"horizontal":{"posOffset":5.0},"useSimplePos":true})"},
      {"[[null,5],null]", "!invalid length 2, expected struct AxisPosition with 3 elements"},
      {"[null,null,null,null,null,null,null]", "!invalid length 7, expected 6 elements in sequence"},
      {"true", "!invalid type: boolean `true`, expected struct ImageRunPosition"},
  };
  check_cases(cases, kImageRunPositionJson);
  EXPECT_EQ(match_image_run_position_field("behindDoc"), 5u);
  EXPECT_EQ(match_image_run_position_field("x"), 6u);
  EXPECT_EQ(match_axis_position_field("relativeTo"), 2u);
  EXPECT_EQ(match_axis_position_field("RelativeTo"), 3u);
  // Read on its own, an axis gives the same length error as when it is nested in a position.
  EXPECT_EQ(read_axis_position(*json::parse_content("[null,5]")).error().message,
            "invalid length 2, expected struct AxisPosition with 3 elements");

  ImageRunPosition position;
  position.vertical = AxisPosition{"bottom", std::nullopt, "margin"};
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    out.begin_object();
    // The position goes under the fixed key "position", while the axis writer takes its key from
    // the caller. Both need the object opened above, and an axis with nothing set still appears as
    // {}.
    write_image_run_position(out, position);
    write_axis_position(out, "horizontal", AxisPosition{});
    out.end_object();
  }
  EXPECT_EQ(text, R"({"position":{"vertical":{"align":"bottom","relativeTo":"margin"}},"horizontal":{}})");
  json::Object holder;
  image_run_position_to_value(holder, position);
  // The integer 1 is stored as a double and therefore written as 1.0. "axis" goes in second but
  // comes out first, since the object sorts its keys.
  axis_position_to_value(holder, "axis", AxisPosition{std::nullopt, 1, std::nullopt});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"axis":{"posOffset":1.0},"position":{"vertical":{"align":"bottom","relativeTo":"margin"}}})");
  EXPECT_TRUE(read_image_run_position(*json::parse_content("{}")));
}

}  // namespace
}  // namespace qo::layout
