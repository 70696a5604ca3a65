/*
 * Pins down how a paragraph block, its id and its attributes are read from JSON and written back.
 * The table tests hand check_cases a list of rows and the codec of one record: a row holds the
 * input, then the text expected in the writer's own key order or, after "!", the error message,
 * and in some rows a third string with the keys sorted, as the tree form gives them. The remaining
 * tests call the readers, field matchers and writers directly. Typed numbers are held as doubles,
 * which is why 3 comes back as 3.0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/block_id_json.h"
#include "layout/input/paragraph_attrs_json.h"
#include "layout/input/paragraph_block_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;
using testing::positional;

// The JSON type alone decides whether an id is a number or a string, so "12" in quotes stays a
// string, and an empty string is accepted. Numbers go through a double: 18446744073709551615 comes
// back rounded as 1.8446744073709552e19. A boolean, null, array or object gets one message for the
// union as a whole, which does not tell what was wrong with the value.
TEST(BlockIdJson, NumberElseString) {
  const Case cases[] = {
      {"3", "3.0", "3.0"},
      {"-2.5", "-2.5"},
      {"18446744073709551615", "1.8446744073709552e19"},
      {R"("12")", R"("12")"},
      {R"("")", R"("")"},
      {"true", "!data did not match any variant of untagged enum BlockId"},
      {"null", "!data did not match any variant of untagged enum BlockId"},
      {"[1]", "!data did not match any variant of untagged enum BlockId"},
      {R"({"id":1})", "!data did not match any variant of untagged enum BlockId"},
  };
  check_cases(cases, kBlockIdJson);
  auto id = read_block_id(*json::parse_content("7"));
  ASSERT_TRUE(id);
  // std::get throws if the variant holds the string alternative, so this also proves that 7 was
  // read as a number.
  EXPECT_EQ(std::get<double>(*id), 7.0);
}

// For the optional keys null means unset, and the writer leaves them out. horizontalRules is a
// plain list instead: it may be missing, may not be null, and is left out when empty, whereas an
// empty tabs list is set and stays. Unknown keys are skipped whatever their value, so "KeepNext":1
// passes where "keepNext":1 fails. A repeated key is an error even if its first value was null.
TEST(ParagraphAttrsJson, ReadAndWritten) {
  // The array form gives values by slot; positional builds an array of the given length that is
  // null except in the slots listed. Slot 0 is horizontalRules, which refuses null, so it needs
  // "[]" before the later slots can be tested.
  const std::string all_null = positional(38, {{0, "[]"}});
  // Counted from zero, slots 18, 22 and 37 are listMarker, listMarkerFontSize and pPrDel.
  const std::string marker = positional(38, {{0, "[]"}, {18, R"("1.")"}, {22, "10"}, {37, "{}"}});
  const std::string five = positional(5, {{0, "[]"}});
  const std::string thirty_seven = positional(37, {{0, "[]"}});
  const std::string thirty_nine = positional(39, {{0, "[]"}});
  // The length is right here, but the null in slot 0 fails before any other slot matters.
  const std::string first_null = positional(38);
  // A short array is reported with the index of the first slot that could not be filled: [] gives
  // length 1, not 0, because slot 0 falls back to an empty list and slot 1 has no fallback. A long
  // one is reported with its full length, 39. The x in the R"x(...)x" literals is needed because
  // the list marker a) is followed by a quote, which would end a plain raw string.
  const Case cases[] = {
      {"{}", "{}", "{}"},
      {R"({"keepNext":null,"tabs":null,"borders":null,"pPrIns":null,"listMarkerFontSize":null,"horizontalRules":[]})", "{}"},
      {R"({"listMarkerFontSize":10})", R"({"listMarkerFontSize":10.0})"},
      {R"({"keepNext":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"keepNext":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"alignment":3})", "!invalid type: integer `3`, expected a string"},
      {R"({"defaultFontSize":"11"})", R"(!invalid type: string "11", expected f64)"},
      {R"({"spacing":5})", "!invalid type: integer `5`, expected struct ParagraphSpacing"},
      {R"({"pPrIns":false})", R"({"pPrIns":false})", R"({"pPrIns":false})"},
      {R"({"pPrIns":{"b":1,"a":2},"pPrDel":[{"z":null,"y":0}]})", R"({"pPrIns":{"a":2,"b":1},"pPrDel":[{"y":0,"z":null}]})"},
      {R"({"horizontalRules":null})", "!invalid type: null, expected a sequence"},
      {R"({"horizontalRules":{}})", "!invalid type: map, expected a sequence"},
      {R"({"tabs":[]})", R"({"tabs":[]})", R"({"tabs":[]})"},
      {R"x({"widowControl":false,"keepLines":true,"pageBreakBefore":true,"pageBreakBeforeRun":true,"listMarker":"a)"})x",
       R"x({"keepLines":true,"widowControl":false,"pageBreakBefore":true,"pageBreakBeforeRun":true,"listMarker":"a)"})x"},
      {R"({"KeepNext":1,"autoSpaceD":1,"autoSpaceDx":1,"autoSpaceDEN":1,"autoSpaceDN":true})", R"({"autoSpaceDN":true})"},
      {R"({"bidi":true,"bidi":true})", "!duplicate field `bidi`"},
      {R"({"tabs":null,"tabs":[]})", "!duplicate field `tabs`"},
      {R"({"numPr":{"numId":3,"ilvl":0},"indent":{"hanging":-18.5,"left":36},"spacing":{"line":1,"color":"red"},"spacingExplicit":{"after":true},"borders":{"left":{},"top":{"width":1}},"shading":"#EEEEEE"})",
       R"({"spacing":{"line":1.0},"spacingExplicit":{"after":true},"indent":{"left":36.0,"hanging":-18.5},"borders":{"top":{"width":1.0},"left":{}},"shading":"#EEEEEE","numPr":{"numId":3.0,"ilvl":0.0}})",
       R"({"borders":{"left":{},"top":{"width":1.0}},"indent":{"hanging":-18.5,"left":36.0},"numPr":{"ilvl":0.0,"numId":3.0},"shading":"#EEEEEE","spacing":{"line":1.0},"spacingExplicit":{"after":true}})"},
      {R"({"spacing":{"before":6,"before":8}})", "!duplicate field `before`"},
      {R"({"spacingExplicit":{"before":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"horizontalRules":[{"height":2,"alignment":"left","noShade":true,"color":"c","pmStart":1,"pmEnd":1}]})",
       R"({"horizontalRules":[{"width":null,"widthPercent":null,"height":2.0,"alignment":"left","noShade":true,"color":"c","pmStart":1.0,"pmEnd":1.0}]})"},
      {all_null, "{}"},
      {marker, R"({"listMarker":"1.","listMarkerFontSize":10.0,"pPrDel":{}})"},
      {"[]", "!invalid length 1, expected struct ParagraphAttrs with 38 elements"},
      {five, "!invalid length 5, expected struct ParagraphAttrs with 38 elements"},
      {thirty_seven, "!invalid length 37, expected struct ParagraphAttrs with 38 elements"},
      {thirty_nine, "!invalid length 39, expected 38 elements in sequence"},
      {first_null, "!invalid type: null, expected a sequence"},
      {"true", "!invalid type: boolean `true`, expected struct ParagraphAttrs"},
  };
  // pPrIns and pPrDel carry raw JSON, so integers and inner nulls stay as they are. Their object
  // keys come out sorted even in the text form: {"b":1,"a":2} is written as {"a":2,"b":1}.
  check_cases(cases, kParagraphAttrsJson);
}

TEST(ParagraphAttrsJson, EmptyObjectHasEveryKeyNone) {
  auto attrs = read_paragraph_attrs(*json::parse_content("{}"));
  ASSERT_TRUE(attrs);
  EXPECT_TRUE(*attrs == ParagraphAttrs{});
  // The field is an optional, so this checks that it is unset, not that it holds false.
  EXPECT_FALSE(attrs->widow_control);
  EXPECT_TRUE(attrs->horizontal_rules.empty());
}

// JSON has no NaN. The field is set, so its key is written with null instead of being left out;
// reading that text back gives an unset field, so the value does not survive a round trip.
TEST(ParagraphAttrsJson, NonFiniteNumberWrittenAsNull) {
  ParagraphAttrs attrs;
  attrs.list_marker_font_size = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::write_text(attrs, kParagraphAttrsJson), R"({"listMarkerFontSize":null})");
  EXPECT_EQ(testing::tree_text(attrs, kParagraphAttrsJson), R"({"listMarkerFontSize":null})");
}

TEST(ParagraphAttrsJson, Matcher) {
  // The position in this list is also the slot in the array form, so moving a key would change
  // what existing arrays mean.
  const std::vector<std::string> keys = {
      "horizontalRules", "alignment", "spacing", "spacingExplicit", "indent", "keepNext", "keepLines",
      "widowControl", "pageBreakBefore", "pageBreakBeforeRun", "styleId", "effectiveStyleId",
      "contextualSpacing", "bidi", "borders", "shading", "tabs", "numPr", "listMarker", "listIsBullet",
      "listMarkerHidden", "listMarkerFontFamily", "listMarkerFontSize", "listMarkerBold",
      "listMarkerItalic", "listMarkerColor", "listMarkerSuffix", "listMarkerRevision",
      "defaultTabStopTwips", "defaultFontSize", "defaultFontFamily", "suppressEmptyParagraphHeight",
      "snapToGrid", "autoSpaceDE", "autoSpaceDN", "docGridPitchPx", "pPrIns", "pPrDel"};
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(match_paragraph_attrs_field(keys[i]), i) << keys[i];
  // 38, one past the last slot, stands for no match. Spelling and case must agree in full: a
  // prefix such as autoSpaceD or a changed capital as in pprIns is not enough.
  EXPECT_EQ(match_paragraph_attrs_field("autoSpaceD"), 38u);
  EXPECT_EQ(match_paragraph_attrs_field("pprIns"), 38u);
  EXPECT_EQ(match_paragraph_attrs_field(""), 38u);
}

// Only id and runs are required, and id is reported first when both are missing. The other fields
// may be null or absent and are then not written, but an empty sdtGroups or attrs is set and stays
// as [] or {}. Unknown keys are dropped both on the block and inside a run.
TEST(ParagraphBlockJson, ReadAndWritten) {
  // The slots are sdtGroups, id, paraId, runs, attrs, pmStart, pmEnd. Optional ones still need an
  // explicit null here, so an array that stops after runs is refused although both required values
  // are present.
  const std::string seven = R"([null,7,null,[],null,null,null])";
  const Case cases[] = {
      {R"({"id":3,"runs":[]})", R"({"id":3.0,"runs":[]})", R"({"id":3.0,"runs":[]})"},
      {R"({"runs":[],"id":"p-1","attrs":null,"paraId":null,"pmStart":null,"sdtGroups":null})", R"({"id":"p-1","runs":[]})"},
      {R"({"id":1,"runs":[],"pmStart":12,"pmEnd":20.5,"paraId":"1A2B3C4D","sdtGroups":[],"attrs":{}})",
       R"({"sdtGroups":[],"id":1.0,"paraId":"1A2B3C4D","runs":[],"attrs":{},"pmStart":12.0,"pmEnd":20.5})",
       R"({"attrs":{},"id":1.0,"paraId":"1A2B3C4D","pmEnd":20.5,"pmStart":12.0,"runs":[],"sdtGroups":[]})"},
      {R"({"id":1,"runs":[{"kind":"text","text":"a","z":1,"b":[true]}],"kind":"paragraph","other":{"x":[]}})",
       R"({"id":1.0,"runs":[{"kind":"text","text":"a"}]})"},
      {"{}", "!missing field `id`"},
      {R"({"id":1})", "!missing field `runs`"},
      {R"({"runs":[]})", "!missing field `id`"},
      {R"({"id":1,"id":1,"runs":[]})", "!duplicate field `id`"},
      {R"({"pmStart":null,"pmStart":null,"id":1,"runs":[]})", "!duplicate field `pmStart`"},
      {R"({"id":1,"runs":null})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"runs":{}})", "!invalid type: map, expected a sequence"},
      {R"({"id":1,"runs":"abc"})", R"(!invalid type: string "abc", expected a sequence)"},
      {R"({"id":null,"runs":[]})", "!data did not match any variant of untagged enum BlockId"},
      {R"({"id":1,"runs":[],"pmStart":"12"})", R"(!invalid type: string "12", expected f64)"},
      {R"({"id":1,"runs":[],"paraId":12})", "!invalid type: integer `12`, expected a string"},
      {R"({"id":1,"runs":[],"attrs":{"keepNext":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"id":1,"runs":[],"sdtGroups":{}})", "!invalid type: map, expected a sequence"},
      {R"({"ID":1,"Runs":5,"id":2,"runs":[]})", R"({"id":2.0,"runs":[]})"},
      {seven, R"({"id":7.0,"runs":[]})"},
      {R"([null,7,null,[]])", "!invalid length 4, expected struct ParagraphBlock with 7 elements"},
      {R"([null,7,null,[],null,null,null,null])", "!invalid length 8, expected 7 elements in sequence"},
      {"[]", "!invalid length 0, expected struct ParagraphBlock with 7 elements"},
      {R"("paragraph")", R"(!invalid type: string "paragraph", expected struct ParagraphBlock)"},
      {"null", "!invalid type: null, expected struct ParagraphBlock"},
  };
  check_cases(cases, kParagraphBlockJson);

  // Compares the records themselves, so a difference that the written text might hide would still
  // show.
  auto positional_block = read_paragraph_block(*json::parse_content(seven));
  auto object_block = read_paragraph_block(*json::parse_content(R"({"id": 7, "runs": []})"));
  ASSERT_TRUE(positional_block && object_block);
  EXPECT_TRUE(*positional_block == *object_block);
}

TEST(ParagraphBlockJson, Matcher) {
  const char* keys[] = {"sdtGroups", "id", "paraId", "runs", "attrs", "pmStart", "pmEnd"};
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(match_paragraph_block_field(keys[i]), i);
  // With seven fields, 7 means no match. A block may carry a "kind" key, but it is skipped like
  // any unknown one.
  EXPECT_EQ(match_paragraph_block_field("kind"), 7u);
  EXPECT_EQ(match_paragraph_block_field("Id"), 7u);
}

// The set of keys of every object at every depth, with its path.
void collect_keys(const json::Value& value, const std::string& path, std::set<std::string>& out) {
  // An array adds its index to the path but no entry of its own, and scalars end the walk. A
  // rule's height is thus found as /attrs/horizontalRules/0/height, while the 1 inside pPrIns
  // leaves no trace. Values are not compared.
  if (value.is_object()) {
    for (const auto& [key, member] : value.as_object()) {
      const std::string here = path + "/" + std::string(key.view());
      out.insert(here);
      collect_keys(member, here, out);
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.as_array().size(); ++i)
      collect_keys(value.as_array()[i], path + "/" + std::to_string(i), out);
  }
}

// Text and tree come from different functions, so a field added to one could be missed in the
// other. Comparing key paths shows that without depending on key order.
TEST(ParagraphBlockJson, BothWritersCarryTheSameKeys) {
  const std::string input = R"({"sdtGroups":[{"id":"g","sdtType":"t","pos":1}],"id":"b","paraId":"p",
    "runs":[{"kind":"tab"}],"pmEnd":3,"attrs":{"tabs":[],"keepNext":false,"spacing":{},
    "horizontalRules":[{"height":1,"alignment":"a","noShade":false,"color":"c","pmStart":0,"pmEnd":1}],
    "borders":{"between":{"space":1}},"numPr":{},"pPrDel":null,"pPrIns":[1]}})";
  auto block = read_paragraph_block(*json::parse_content(input));
  ASSERT_TRUE(block) << block.error().message;

  std::string text;
  {
    // The inner scope ends the emitter and the sink before the text they wrote is read.
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_paragraph_block(out, *block);
  }
  EXPECT_EQ(text, json::write_text(*block, kParagraphBlockJson));
  // The default block comes second and shows what untouched required fields turn into: the number
  // 0.0 for id and an empty list for runs.
  const std::vector<ParagraphBlock> blocks = {*block, ParagraphBlock{}};
  const json::Value array = paragraph_block_to_value(blocks);
  ASSERT_TRUE(array.is_array());
  ASSERT_EQ(array.as_array().size(), 2u);
  EXPECT_EQ(json::to_compact_text(array.as_array()[1]), R"({"id":0.0,"runs":[]})");

  std::set<std::string> from_text;
  std::set<std::string> from_tree;
  // The parsed document is a temporary that lives until the end of this statement. The walk
  // finishes within it and leaves only copied path strings in the set.
  collect_keys(json::parse_value(text)->root(), "", from_text);
  collect_keys(array.as_array()[0], "", from_tree);
  EXPECT_EQ(from_text, from_tree);
  // Two equal sets could both lack a key, so three are checked by name: widthPercent is written as
  // null though the input omits it, the empty tabs list is kept, and the null pPrDel is dropped.
  EXPECT_TRUE(from_text.count("/attrs/horizontalRules/0/widthPercent"));
  EXPECT_TRUE(from_text.count("/attrs/tabs"));
  EXPECT_FALSE(from_text.count("/attrs/pPrDel"));

  EXPECT_EQ(json::to_compact_text(paragraph_block_to_value({})), "[]");
}

TEST(ParagraphBlockJson, EntryWriters) {
  auto block = read_paragraph_block(*json::parse_content(
      R"({"id":1,"runs":[{"kind":"text","text":"x"},{"kind":"tab"}],"attrs":{"spacing":{"after":4}}})"));
  ASSERT_TRUE(block);
  json::Object holder;
  // These two writers add an entry under a fixed key of their own to an object the caller owns.
  // Runs go in first, yet attrs leads in the expected text because the object gives its keys in
  // sorted order.
  paragraph_runs_to_value(holder, block->runs);
  paragraph_attrs_to_value(holder, *block->attrs);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"attrs":{"spacing":{"after":4.0}},"runs":[{"kind":"text","text":"x"},{"kind":"tab"}]})");
  json::Object empty;
  // Even an empty run list adds its key, which a block needs to be readable again.
  paragraph_runs_to_value(empty, {});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(empty))), R"({"runs":[]})");
}

TEST(ParagraphBlockJson, ValuesMayBeChangedInPlace) {
  auto block = read_paragraph_block(*json::parse_content(R"({"id":1,"runs":[],"attrs":{"spacing":{"before":6,"after":6}}})"));
  ASSERT_TRUE(block);
  // The copy must have nested records of its own: if spacing were shared, the last check would
  // find 0 in the original instead of 6.0. Setting before to 0 keeps it in the text as 0.0,
  // whereas reset takes after out.
  ParagraphBlock copy = *block;
  copy.attrs->spacing->before = 0;
  copy.attrs->spacing->after.reset();
  EXPECT_EQ(json::write_text(copy, kParagraphBlockJson), R"({"id":1.0,"runs":[],"attrs":{"spacing":{"before":0.0}}})");
  EXPECT_EQ(block->attrs->spacing->before, 6.0);
}

}  // namespace
}  // namespace qo::layout
