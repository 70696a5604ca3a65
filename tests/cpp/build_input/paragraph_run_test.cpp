/*
 * Reads paragraph blocks with their attributes and runs along two roads, from a value tree and
 * from buffered content, and expects the same printed result or error unless a case says
 * otherwise. expect_paragraphs sends the text of each case through paragraph_from_value and
 * paragraph_from_entries. Attributes and runs are tested inside a whole paragraph, so the way
 * through the block reader is covered with them. Repeated keys are checked outside the tables, on
 * buffered content alone, and the last test pins the numbers of keys and kinds.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_input_cases.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/paragraph_block_in_json.h"
#include "layout/build_input/run_in_json.h"

namespace qo::build_input {
namespace {

using testing::normalized;
using testing::outcome;

// What a paragraph block gives on each road: the value tree (as a painter reads an inline
// shape's paragraphs) and buffered content (as the block union hands it over).
std::string paragraph_from_value(std::string_view text) {
  // The numbers are normalized on this road only. The tables therefore write whole numbers without
  // a decimal point wherever an integer key is meant, so that both roads see the same thing.
  return outcome(read_paragraph_block_in_from_value(normalized(text)), kParagraphBlockInJson);
}
// The parsed content goes to the reader as it is, with entries in text order and repeated keys
// kept. Text that does not parse gives its message in the same `!` form, so it can be compared
// like a reader's error.
std::string paragraph_from_entries(std::string_view text) {
  auto content = json::parse_content(text);
  if (!content) return "!" + content.error().message;
  return outcome(read_paragraph_block_in_from_entries(*content), kParagraphBlockInJson);
}

struct ParagraphRunRoadCase {
  // The views point at string literals, which outlive the tables.
  std::string_view input;
  std::string_view value;
  std::string_view buffered = {};  // empty: as from the value tree
};

void expect_paragraphs(std::span<const ParagraphRunRoadCase> cases) {
  for (const ParagraphRunRoadCase& c : cases) {
    EXPECT_EQ(paragraph_from_value(c.input), c.value) << c.input;
    // An empty buffered text stands for the value road's text, so a case cannot ask for an empty
    // string here. The suffix in the message tells which road failed, since both print the same
    // input.
    EXPECT_EQ(paragraph_from_entries(c.input), c.buffered.empty() ? c.value : c.buffered) << c.input << " (buffered)";
  }
}

TEST(ParagraphBlockIn, KeysPositionsAndErrors) {
  // A paragraph needs an id and nothing else, and null is a valid id. sdtGroups and runs default
  // to empty lists but refuse null, whereas a null pmStart or attrs is simply absent. For an array
  // that is too short, the length in the message is the position of the first missing required
  // element: id stands at 1, so `[]` and `[[]]` both report 1. An array that is too long reports
  // its real length, here 8 against 7 keys, and the two roads word that error differently.
  const ParagraphRunRoadCase cases[] = {
      {R"({"id":3})", R"({"sdtGroups":[],"id":3,"runs":[]})"},
      {R"({"id":"p","runs":[],"attrs":null,"pmStart":null,"paraId":"1A2B3C4D","Runs":5})",
       R"({"sdtGroups":[],"id":"p","paraId":"1A2B3C4D","runs":[]})"},
      {R"({"id":null,"pmStart":-4})", R"({"sdtGroups":[],"id":null,"runs":[],"pmStart":-4})"},
      {"[[],5]", R"({"sdtGroups":[],"id":5,"runs":[]})"},
      {"[]", "!invalid length 1, expected struct ParagraphBlockIn with 7 elements"},
      {"[[]]", "!invalid length 1, expected struct ParagraphBlockIn with 7 elements"},
      {"[[],1,null,[],null,null,null,1]", "!invalid length 8, expected fewer elements in array",
       "!invalid length 8, expected 7 elements in sequence"},
      {"{}", "!missing field `id`"},
      // The first fault in key order on the value road; in text order from buffered content.
      {R"({"runs":null,"paraId":5,"id":1})", "!invalid type: integer `5`, expected a string",
       "!invalid type: null, expected a sequence"},
      {R"({"id":1,"pmStart":4.5})", "!invalid type: floating point `4.5`, expected i64"},
      {R"({"id":1,"pmEnd":9223372036854775808})", "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":1,"sdtGroups":null})", "!invalid type: null, expected a sequence"},
      {"5", "!invalid type: integer `5`, expected struct ParagraphBlockIn"},
  };
  expect_paragraphs(std::span(cases));
  // Buffered content keeps both id entries, so the reader meets the second one and refuses it. The
  // expectation stands outside the table because it is for this road alone.
  EXPECT_EQ(paragraph_from_entries(R"({"id":1,"id":2})"), "!duplicate field `id`");
}

// Keys that the attribute table lacks, such as styleId and keepNext, are skipped, and so are line
// and lineRule inside spacing. Absent and empty stay distinct: a false autoSpaceDE and an empty
// tabs list are printed, and an empty attrs object still gives a record with an empty
// horizontalRules list, while null attrs give none.
TEST(ParagraphBlockIn, Attributes) {
  // listMarkerRevision takes a string or an object with a single key that holds null, so `"ins"`
  // and `{"del":null}` both read, and case counts. A horizontal rule has its own habits: width and
  // widthPercent print as null when missing, alignment must be given, and its pmStart may have a
  // fraction, unlike that of the block. Its array of seven elements reports 7, the position of the
  // missing pmEnd. Elsewhere arrays may be short, so `[null,null,"d"]` sets only the date, the
  // third element.
  const ParagraphRunRoadCase cases[] = {
      {R"({"id":1,"attrs":{}})", R"({"sdtGroups":[],"id":1,"runs":[],"attrs":{"horizontalRules":[]}})"},
      {R"({"id":1,"attrs":{"tabs":[],"styleId":"x","keepNext":true,"listMarkerFontSize":12,"listMarkerRevision":"ins",)"
       R"("spacing":{"before":12,"line":240,"lineRule":"auto"},"indent":[1,2,3,4],"pPrDel":[null,null,"d"],)"
       R"("borders":{"top":[null,"double",2],"bar":{}},"autoSpaceDE":false}})",
       R"({"sdtGroups":[],"id":1,"runs":[],"attrs":{"horizontalRules":[],"spacing":{"before":12.0},)"
       R"("indent":{"left":1.0,"right":2.0,"firstLine":3.0,"hanging":4.0},"borders":{"top":{"style":"double",)"
       R"("width":2.0},"bar":{}},"listMarkerFontSize":12.0,"listMarkerRevision":"ins","tabs":[],"pPrDel":{"date":"d"},)"
       R"("autoSpaceDE":false}})"},
      {R"({"id":1,"attrs":{"listMarkerRevision":{"del":null},"tabs":[["left",36],{}]}})",
       R"({"sdtGroups":[],"id":1,"runs":[],"attrs":{"horizontalRules":[],"listMarkerRevision":"del",)"
       R"("tabs":[{"val":"left","pos":36.0},{}]}})"},
      {R"({"id":1,"attrs":[[],"center",[]]})",
       R"({"sdtGroups":[],"id":1,"runs":[],"attrs":{"horizontalRules":[],"alignment":"center","spacing":{}}})"},
      {R"({"id":1,"attrs":{"horizontalRules":[{"height":1,"alignment":"center","noShade":false,"color":"#000",)"
       R"("pmStart":1.5,"pmEnd":2}]}})",
       R"({"sdtGroups":[],"id":1,"runs":[],"attrs":{"horizontalRules":[{"width":null,"widthPercent":null,"height":1.0,)"
       R"("alignment":"center","noShade":false,"color":"#000","pmStart":1.5,"pmEnd":2.0}]}})"},
      {R"({"id":1,"attrs":{"listMarkerRevision":"INS"}})", "!unknown variant `INS`, expected `ins` or `del`"},
      {R"({"id":1,"attrs":{"listMarkerRevision":{}}})", "!invalid value: map, expected map with a single key"},
      {R"({"id":1,"attrs":{"listMarkerRevision":1}})", "!invalid type: integer `1`, expected string or map"},
      // A one-key object must hold null on both roads.
      {R"({"id":1,"attrs":{"listMarkerRevision":{"ins":{}}}})", "!invalid type: map, expected unit"},
      {R"({"id":1,"attrs":{"horizontalRules":null}})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"attrs":{"horizontalRules":[[null,null,1,"c",false,"#000",1]]}})",
       "!invalid length 7, expected struct HorizontalRule with 8 elements"},
      {R"({"id":1,"attrs":{"horizontalRules":[{"height":1,"noShade":false,"pmStart":1,"pmEnd":2}]}})",
       "!missing field `alignment`"},
      {R"({"id":1,"attrs":{"listMarkerBold":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"id":1,"attrs":{"listMarkerFontSize":"12"}})", R"(!invalid type: string "12", expected f64)"},
      {R"({"id":1,"attrs":{"tabs":{}}})", "!invalid type: map, expected a sequence"},
      {R"({"id":1,"attrs":{"tabs":[[1]]}})", "!invalid type: integer `1`, expected a string"},
      {R"({"id":1,"attrs":{"tabs":[["l",1,"dot",4]]}})", "!invalid length 4, expected fewer elements in array",
       "!invalid length 4, expected 3 elements in sequence"},
      {R"({"id":1,"attrs":{"spacing":[1,2,3]}})", "!invalid length 3, expected fewer elements in array",
       "!invalid length 3, expected 2 elements in sequence"},
      {R"({"id":1,"attrs":{"borders":[null,null,null,null,null,null,null]}})",
       "!invalid length 7, expected fewer elements in array", "!invalid length 7, expected 6 elements in sequence"},
      {R"({"id":1,"attrs":{"borders":{"left":[null,null,null,null,null]}}})",
       "!invalid length 5, expected fewer elements in array", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"id":1,"attrs":{"borders":{"top":{"width":"1"}}}})", R"(!invalid type: string "1", expected f64)"},
      {R"({"id":1,"attrs":{"pPrIns":{"revisionId":9223372036854775808}}})",
       "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":1,"attrs":{"pPrIns":[1,"a","d",4]}})", "!invalid length 4, expected fewer elements in array",
       "!invalid length 4, expected 3 elements in sequence"},
      {R"({"id":1,"attrs":{"pPrIns":true}})", "!invalid type: boolean `true`, expected struct RevisionInfoIn"},
      {R"({"id":1,"attrs":[[],null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null,null,null,null]})",
       "!invalid length 23, expected fewer elements in array", "!invalid length 23, expected 22 elements in sequence"},
  };
  expect_paragraphs(std::span(cases));
}

// An unknown kind gives an unsupported run whose values are not looked at, as with the kind `Text`
// whose text is the number 5. A kind that is missing or not a string is an error instead. A
// missing text reads as the empty string, but a null one fails; a null hyperlink or leaderGlyphs
// counts as absent.
TEST(RunIn, KindsAndRunRecords) {
  // In the array form the kind comes first: `["lineBreak",5,9]` sets pmStart to 5 and pmEnd to 9,
  // and a third value is one too many. Text and tab runs refuse this form and must be objects.
  // bidiLevel has to fit in 8 bits, so 255 reads and 256 fails. Arrays that are too long inside a
  // run get the same wording on both roads, so these cases need no second expectation, unlike the
  // attributes. The widget array of three elements reports 3, the position of the first element it
  // lacks.
  const ParagraphRunRoadCase cases[] = {
      {R"({"id":1,"runs":[{"kind":"text"}]})", R"({"sdtGroups":[],"id":1,"runs":[{"kind":"text","text":""}]})"},
      {R"({"id":1,"runs":[{"kind":"text","text":"a","pmStart":-3,"width":40,"bold":true,"Bold":1,"fontSlots":{},)"
       R"("boldCs":5,"underline":{"style":"double"},"commentIds":[3,-1],"hyperlink":null,"language":{"latin":"en"},)"
       R"("inlineSdtWidget":{"kind":"checkBox","groupId":"g","pos":-1,"listItems":[]},"bidiLevel":255}]})",
       R"({"sdtGroups":[],"id":1,"runs":[{"kind":"text","text":"a","pmStart":-3,"bold":true,)"
       R"("underline":{"style":"double"},"commentIds":[3,-1],)"
       R"("inlineSdtWidget":{"kind":"checkBox","groupId":"g","pos":-1},"language":{"latin":"en"},"bidiLevel":255}]})"},
      {R"({"id":1,"runs":[{"kind":"tab","width":36,"leaderGlyphs":{"glyph":".","count":12,"advance":7}},)"
       R"({"kind":"tab","leaderGlyphs":null}]})",
       R"({"sdtGroups":[],"id":1,"runs":[{"kind":"tab","width":36.0,"leaderGlyphs":{"glyph":".","count":12,)"
       R"("advance":7.0}},{"kind":"tab"}]})"},
      {R"({"id":1,"runs":[{"kind":"field","fieldType":"PAGE"},["lineBreak",5,9],["lineBreak"],["image"],)"
       R"(["unsupported"],{"kind":"Text","text":5},{"kind":"unsupported","x":[]}]})",
       R"({"sdtGroups":[],"id":1,"runs":[{"kind":"field","fieldType":"PAGE"},{"kind":"lineBreak","pmStart":5,)"
       R"("pmEnd":9},{"kind":"lineBreak"},{"kind":"image","src":"","width":0.0,"height":0.0,"effects":[]},)"
       R"({"kind":"unsupported"},{"kind":"unsupported"},{"kind":"unsupported"}]})"},
      {R"({"id":1,"runs":[{"kind":2}]})", "!invalid type: integer `2`, expected variant identifier"},
      {R"({"id":1,"runs":[{"kind":null}]})", "!invalid type: null, expected variant identifier"},
      // The tag is judged before any other value, wherever it stands.
      {R"({"id":1,"runs":[{"bold":"x","kind":3}]})", "!invalid type: integer `3`, expected variant identifier"},
      // A run's own keys are read before its formatting.
      {R"({"id":1,"runs":[{"bold":"x","kind":"text","pmStart":"y"}]})", R"(!invalid type: string "y", expected i64)"},
      {R"({"id":1,"runs":[{"bold":"x","kind":"text"}]})", R"(!invalid type: string "x", expected a boolean)"},
      {R"({"id":1,"runs":[{"kind":"text","text":null}]})", "!invalid type: null, expected a string"},
      {R"({"id":1,"runs":[["tab"]]})", "!invalid type: sequence, expected struct TabRunIn"},
      {R"({"id":1,"runs":[["text"]]})", "!invalid type: sequence, expected struct TextRunIn"},
      {R"({"id":1,"runs":[["unsupported",1]]})", "!invalid length 1, expected 0 elements in sequence"},
      {R"({"id":1,"runs":[["lineBreak",1,2,3]]})", "!invalid length 3, expected 2 elements in sequence"},
      {R"({"id":1,"runs":[[]]})", "!missing field `kind`"},
      {R"({"id":1,"runs":[{"text":"a"}]})", "!missing field `kind`"},
      {R"({"id":1,"runs":["text"]})", R"(!invalid type: string "text", expected internally tagged enum RunIn)"},
      {R"({"id":1,"runs":{}})", "!invalid type: map, expected a sequence"},
      {R"({"id":1,"runs":[{"kind":"text","pmStart":12.5}]})", "!invalid type: floating point `12.5`, expected i64"},
      {R"({"id":1,"runs":[{"kind":"tab","leaderGlyphs":"."}]})", R"(!invalid type: string ".", expected struct LeaderGlyphIn)"},
      {R"({"id":1,"runs":[{"kind":"tab","leaderGlyphs":{"count":-1}}]})", "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"runs":[{"kind":"tab","leaderGlyphs":{"count":2.5}}]})",
       "!invalid type: floating point `2.5`, expected u64"},
      {R"({"id":1,"runs":[{"kind":"tab","leaderGlyphs":[1,2,3,4,5,6,7]}]})",
       "!invalid type: integer `1`, expected a string"},
      {R"({"id":1,"runs":[{"kind":"tab","leaderGlyphs":[".",2,3,"f",5,"c",7]}]})",
       "!invalid length 7, expected 6 elements in sequence"},
      {R"({"id":1,"runs":[{"kind":"field","commentIds":[1.5]}]})", "!invalid type: floating point `1.5`, expected i64"},
      {R"({"id":1,"runs":[{"kind":"field","commentIds":3}]})", "!invalid type: integer `3`, expected a sequence"},
      {R"({"id":1,"runs":[{"kind":"text","bidiLevel":256}]})", "!invalid value: integer `256`, expected u8"},
      {R"({"id":1,"runs":[{"kind":"text","logicalOrder":-1}]})", "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"runs":[{"kind":"text","hyperlink":"x"}]})", R"(!invalid type: string "x", expected struct HyperlinkIn)"},
      {R"({"id":1,"runs":[{"kind":"text","hyperlink":{"history":"yes"}}]})",
       R"(!invalid type: string "yes", expected a boolean)"},
      {R"({"id":1,"runs":[{"kind":"text","language":"en"}]})", R"(!invalid type: string "en", expected struct RunLanguageIn)"},
      {R"({"id":1,"runs":[{"kind":"text","language":["a","b","c","d","e"]}]})",
       "!invalid length 5, expected 3 elements in sequence"},
      {R"({"id":1,"runs":[{"kind":"text","inlineSdtWidget":["k",null,"g"]}]})",
       "!invalid length 3, expected struct InlineSdtWidgetAttrs with 14 elements"},
      {R"({"id":1,"runs":[{"kind":"text","inlineSdtWidget":{"groupId":"g"}}]})", "!missing field `kind`"},
  };
  expect_paragraphs(std::span(cases));
  // A repeated formatting key is refused just as a repeated id is, even though formatting is read
  // after the run's own keys.
  auto duplicate = json::parse_content(R"({"id":1,"runs":[{"kind":"text","bold":true,"bold":false}]})");
  // Parsing accepts the repeated key, and it is left to the paragraph reader to refuse it. The
  // parse has to succeed before `*duplicate` is used.
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(read_paragraph_block_in_from_entries(*duplicate).error().message, "duplicate field `bold`");
}

// Image runs can be arrays as well as objects, with src, width and height in front. When missing,
// these three become an empty string and 0.0, but null is refused for them, and for effects too.
// Null opacity is absent. distTop, wrapText and, within position, behindDoc and simplePos are
// skipped.
TEST(RunIn, ImageRuns) {
  // Some parts are kept as they came: effects holds on to its null and its object, and inlineShape
  // keeps `{"kind":5}` although a run's own kind must be a string. rotationBounds reads by
  // position as width, height, offsetX and offsetY. changeRevisionId is a float, so 12 prints as
  // 12.0, while pmStart must be whole. The longest array has 33 values after the kind, one more
  // than the 32 keys, and carries `[]` among its nulls because effects does not take null.
  const ParagraphRunRoadCase cases[] = {
      {R"({"id":1,"runs":[["image","a.png",10,20]]})",
       R"({"sdtGroups":[],"id":1,"runs":[{"kind":"image","src":"a.png","width":10.0,"height":20.0,"effects":[]}]})"},
      {R"({"id":1,"runs":[{"kind":"image","width":120,"height":80.5,"opacity":null,"effects":[null,{"a":1}],)"
       R"("outline":"thin","changeRevisionId":12,"distTop":4,"wrapText":"both","inlineShape":{"kind":5},)"
       R"("position":{"behindDoc":true,"simplePos":{},"horizontal":["page",12,"left"],"relativeHeight":3},)"
       R"("rotationBounds":[1,2,3,4],"pmStart":7}]})",
       R"({"sdtGroups":[],"id":1,"runs":[{"kind":"image","src":"","width":120.0,"height":80.5,)"
       R"("position":{"horizontal":{"relativeTo":"page","posOffset":12.0,"align":"left"},"relativeHeight":3},)"
       R"("rotationBounds":{"width":1.0,"height":2.0,"offsetX":3.0,"offsetY":4.0},"effects":[null,{"a":1}],)"
       R"("outline":"thin","inlineShape":{"kind":5},"changeRevisionId":12.0,"pmStart":7}]})"},
      {R"({"id":1,"runs":[{"kind":"image","width":null}]})", "!invalid type: null, expected f64"},
      {R"({"id":1,"runs":[{"kind":"image","src":null}]})", "!invalid type: null, expected a string"},
      {R"({"id":1,"runs":[{"kind":"image","effects":null}]})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"runs":[{"kind":"image","pmStart":7.5}]})", "!invalid type: floating point `7.5`, expected i64"},
      {R"({"id":1,"runs":[{"kind":"image","flipH":1}]})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"id":1,"runs":[{"kind":"image","position":{"relativeHeight":-1}}]})",
       "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"runs":[{"kind":"image","position":"page"}]})", R"(!invalid type: string "page", expected struct AnchorPosIn)"},
      {R"({"id":1,"runs":[{"kind":"image","position":{"vertical":[1]}}]})", "!invalid type: integer `1`, expected a string"},
      {R"({"id":1,"runs":[{"kind":"image","rotationBounds":[1,2,3,4,5]}]})",
       "!invalid length 5, expected 4 elements in sequence"},
      {R"({"id":1,"runs":[["image",null]]})", "!invalid type: null, expected a string"},
      {R"({"id":1,"runs":[["image","",0,0,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,[],)"
       R"(null,null,null,null,null,null,null,null,null,null,null,null,1]]})",
       "!invalid length 33, expected 32 elements in sequence"},
  };
  expect_paragraphs(std::span(cases));
}

TEST(ParagraphMatchers, KeysMapToTheirDeclarationIndex) {
  // The numbers follow the order of the key table, and an unknown key gives the number of keys.
  // For the block that means 0 for the first key, 6 for the last and 7 for `PmEnd`, in line with
  // the seven elements named in its length error. Inserting or moving a key shifts the numbers
  // after it.
  EXPECT_EQ(match_paragraph_block_field("sdtGroups"), 0u);
  EXPECT_EQ(match_paragraph_block_field("pmEnd"), 6u);
  EXPECT_EQ(match_paragraph_block_field("PmEnd"), 7u);
  EXPECT_EQ(match_para_attrs_field("horizontalRules"), 0u);
  // The last of 22 attribute keys is 21, so the skipped styleId gives 22, the same count that the
  // length error for attrs names.
  EXPECT_EQ(match_para_attrs_field("autoSpaceDN"), 21u);
  EXPECT_EQ(match_para_attrs_field("styleId"), 22u);
  EXPECT_EQ(match_paragraph_borders_field("bar"), 5u);
  // Differs from the key above by its capital alone and so falls through to 6.
  EXPECT_EQ(match_paragraph_borders_field("Bar"), 6u);
  EXPECT_EQ(match_horizontal_rule_field("pmEnd"), 7u);
  EXPECT_EQ(match_horizontal_rule_field("x"), 8u);
  EXPECT_EQ(match_run_formatting_field("bold"), 0u);
  EXPECT_EQ(match_run_formatting_field("bidiLevel"), 37u);
  // Text runs may carry fontSlots, but the reader skips it, so it gives 38, one past bidiLevel.
  EXPECT_EQ(match_run_formatting_field("fontSlots"), 38u);
  EXPECT_EQ(match_image_run_field("src"), 0u);
  // The last of the 32 image keys that the length error counts; distTop below is skipped by the
  // reader and gives 32.
  EXPECT_EQ(match_image_run_field("pmEnd"), 31u);
  EXPECT_EQ(match_image_run_field("distTop"), 32u);
  // The last of the widget's 14 keys. Its kind is an ordinary key and is counted among them,
  // whereas the kind of a run is taken out before the run's keys are numbered.
  EXPECT_EQ(match_inline_sdt_widget_field("locked"), 13u);
  // The order is that of the matcher's numbering. `Text` matches none of the five kinds and gives
  // 5, which is why such a run reads as unsupported in the tests above.
  const char* kinds[] = {"text", "tab", "image", "lineBreak", "field", "Text"};
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(match_run_kind(kinds[i]), i);
  // Each road has its own reader for the kind of a run. Both have to word the error alike, because
  // the run cases give one expectation for the two.
  EXPECT_EQ(read_run_kind_from_value(json::Value(2)).error().message,
            "invalid type: integer `2`, expected variant identifier");
  // The same check on buffered content, with the number built directly instead of parsed from
  // text.
  EXPECT_EQ(read_run_kind_from_entries(json::Content(json::Number::from_u64(2))).error().message,
            "invalid type: integer `2`, expected variant identifier");
  // Only the two exact spellings are taken, and the message for anything else repeats the input
  // and names both.
  EXPECT_EQ(revision_kind_from_str("del").value(), ListMarkerRevisionIn::Del);
  EXPECT_EQ(revision_kind_from_str("x").error().message, "unknown variant `x`, expected `ins` or `del`");
}

}  // namespace
}  // namespace qo::build_input
