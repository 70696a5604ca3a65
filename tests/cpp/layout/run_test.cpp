/*
 * Reads runs from JSON and checks what the writers give back, for runs alone, in lists and inside
 * a paragraph block. Input text is first parsed into generic content, then turned into typed runs,
 * and written either as a stream through an emitter over a string sink or as a value tree. Both
 * outputs carry the same fields but differ in key order: the stream keeps the writer's own order,
 * while the tree prints its keys sorted. A failed read gives an error whose message is compared
 * word for word, so a changed wording in a reader breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/paragraph_block_json.h"
#include "layout/input/run_formatting_json.h"
#include "layout/input/run_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;

// The order of the reading steps shows in which error wins. A text run with no `text` and a string
// for `bold` reports the missing `text`, so a run's own fields are settled before its formatting
// entries are converted. A null counts as absent for optional fields but is an error for `text`,
// and a repeated known key fails even when its first value was null. Unknown keys, including
// `Bold` with a capital, are skipped, so a tab loses its `text` and a line break its `bold`.
TEST(RunJson, ReadAndWritten) {
  // A case holds the input, the expected streamed text or "!" with the error message, and at times
  // a third string with the same object in sorted key order. Integer tags are positions in the
  // list of kinds: 1 gives a tab, while 5 and 7 both give an unsupported run. A negative,
  // fractional, boolean or null tag is a type error instead. Whole numbers in f64 fields come back
  // with a fraction, so 11 is written as 11.0, but the u8 field `bidiLevel` refuses both 256 and
  // 1.0.
  const Case cases[] = {
      {R"({"kind":"text","text":"abc"})", R"({"kind":"text","text":"abc"})"},
      {R"({"text":"abc","kind":"text"})", R"({"kind":"text","text":"abc"})"},
      {R"({"kind":"text","text":""})", R"({"kind":"text","text":""})"},
      {R"({"kind":"text","text":"abc","modernEffects":{"b":1,"a":2},"fontSize":11,"bold":false})",
       R"({"kind":"text","bold":false,"fontSize":11.0,"modernEffects":{"a":2,"b":1},"text":"abc"})",
       R"({"bold":false,"fontSize":11.0,"kind":"text","modernEffects":{"a":2,"b":1},"text":"abc"})"},
      {R"({"kind":"text","text":5,"bold":"x"})", "!invalid type: integer `5`, expected a string"},
      {R"({"kind":"text","bold":"x"})", "!missing field `text`"},
      {R"({"kind":"text","text":null})", "!invalid type: null, expected a string"},
      {R"({"kind":"text","text":"a","kind":"tab"})", "!duplicate field `kind`"},
      {R"({"kind":"text","text":"a","text":"b"})", "!duplicate field `text`"},
      {R"({"kind":"text","text":"a","bold":null,"bold":true})", "!duplicate field `bold`"},
      {R"({"kind":"text","text":"a","bold":true,"mystery":{"x":[1]},"Bold":"x"})", R"({"kind":"text","bold":true,"text":"a"})"},
      {R"({"kind":"text","text":"a","bidiLevel":256})", "!invalid value: integer `256`, expected u8"},
      {R"({"kind":"text","text":"a","bidiLevel":-1})", "!invalid value: integer `-1`, expected u8"},
      {R"({"kind":"text","text":"a","bidiLevel":1.0})", "!invalid type: floating point `1.0`, expected u8"},
      {R"({"kind":"text","text":"a","bidiLevel":1,"logicalOrder":0})", R"({"kind":"text","logicalOrder":0,"bidiLevel":1,"text":"a"})"},
      {R"({"kind":"text","text":"a","logicalOrder":-2})", "!invalid value: integer `-2`, expected u64"},
      {R"({"kind":"text","text":"a","commentIds":[3,4.5]})", R"({"kind":"text","commentIds":[3.0,4.5],"text":"a"})"},
      {R"({"kind":"text","text":"a","commentIds":[]})", R"({"kind":"text","commentIds":[],"text":"a"})"},
      {R"({"kind":"text","text":"a","commentIds":["3"]})", R"(!invalid type: string "3", expected f64)"},
      {R"({"kind":"text","text":"a","fontSize":"11"})", R"(!invalid type: string "11", expected f64)"},
      {R"({"kind":"text","text":"a","modernEffects":null,"underline":null})", R"({"kind":"text","text":"a"})"},
      {R"({"kind":"text","text":"a","superscript":true,"subscript":true,"isInsertion":true,"isDeletion":false})",
       R"({"kind":"text","superscript":true,"subscript":true,"isInsertion":true,"isDeletion":false,"text":"a"})"},
      {R"({"kind":"text","text":"a","fontSlots":{},"underline":false})", R"({"kind":"text","underline":false,"fontSlots":{},"text":"a"})"},
      {R"({"kind":"text","text":"a","underline":"single"})", "!data did not match any variant of untagged enum UnderlineSpec"},
      {R"({"kind":"text","text":"a","hyperlink":{"tooltip":"t"}})", "!missing field `href`"},
      {R"({"kind":"text","text":"a","hyperlink":{"href":"#x","rel":"y"}})", R"({"kind":"text","hyperlink":{"href":"#x"},"text":"a"})"},
      {R"({"kind":"text","text":"a","pmEnd":4,"pmStart":1,"inlineSdtWidget":{"z":[1,{"b":2,"a":1.5}]}})",
       R"({"kind":"text","text":"a","pmStart":1.0,"pmEnd":4.0,"inlineSdtWidget":{"z":[1,{"a":1.5,"b":2}]}})"},
      {R"({"kind":"text","text":"a","inlineSdtWidget":null})", R"({"kind":"text","text":"a"})"},
      {R"(["text"])", "!invalid type: sequence, expected struct TextRun"},
      {R"(["text","a"])", "!invalid type: sequence, expected struct TextRun"},
      {R"(["field","date"])", "!invalid type: sequence, expected struct FieldRun"},
      {R"(["tab"])", "!invalid type: sequence, expected struct TabRun"},
      {R"({"kind":"tab","width":48,"text":"x","leaderGlyphs":["."],"color":"red"})",
       R"({"kind":"tab","color":"red","width":48.0,"leaderGlyphs":["."]})"},
      {R"({"kind":"tab","width":"48"})", R"(!invalid type: string "48", expected f64)"},
      {R"({"kind":1})", R"({"kind":"tab"})"},
      {R"({"kind":"field","fieldType":"","fallback":null,"inlineSdtWidget":1,"italic":true})",
       R"({"kind":"field","italic":true,"fieldType":""})"},
      {R"({"kind":"field","rawType":"PAGE"})", "!missing field `fieldType`"},
      {R"({"kind":"field","fieldType":"page","rawType":"PAGE","instruction":" PAGE ","fallback":"1","pmStart":1,"pmEnd":2})",
       R"({"kind":"field","fieldType":"page","rawType":"PAGE","instruction":" PAGE ","fallback":"1","pmStart":1.0,"pmEnd":2.0})"},
      {R"({"kind":"lineBreak","bold":true,"pmStart":4})", R"({"kind":"lineBreak","pmStart":4.0})"},
      {R"({"kind":"lineBreak","pmStart":4,"pmStart":5})", "!duplicate field `pmStart`"},
      {R"(["lineBreak",3,4])", R"({"kind":"lineBreak","pmStart":3.0,"pmEnd":4.0})"},
      {R"(["lineBreak",null,null])", R"({"kind":"lineBreak"})"},
      {R"(["lineBreak",3])", "!invalid length 1, expected struct LineBreakRun with 2 elements"},
      {R"(["lineBreak"])", "!invalid length 0, expected struct LineBreakRun with 2 elements"},
      {R"(["lineBreak",3,4,5])", "!invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"footnote","text":5})", R"({"kind":"unsupported"})"},
      {R"({"kind":"Text","text":"a"})", R"({"kind":"unsupported"})"},
      {R"({"kind":""})", R"({"kind":"unsupported"})"},
      {R"({"kind":"unsupported"})", R"({"kind":"unsupported"})"},
      {R"(["footnote"])", R"({"kind":"unsupported"})"},
      {R"(["footnote",1])", "!invalid length 1, expected 0 elements in sequence"},
      {R"({"kind":5})", R"({"kind":"unsupported"})"},
      {R"({"kind":7})", R"({"kind":"unsupported"})"},
      {R"({"kind":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind":1.0})", "!invalid type: floating point `1.0`, expected variant identifier"},
      {R"({"kind":true})", "!invalid type: boolean `true`, expected variant identifier"},
      {R"({"kind":null})", "!invalid type: null, expected variant identifier"},
      {R"({"text":"a"})", "!missing field `kind`"},
      {"[]", "!missing field `kind`"},
      {R"("text")", R"(!invalid type: string "text", expected internally tagged enum Run)"},
      {"null", "!invalid type: null, expected internally tagged enum Run"},
      {R"({"kind":"image","src":"a.png","width":96,"height":48,"position":{"y":1}})",
       R"({"kind":"image","src":"a.png","width":96.0,"height":48.0,"position":{}})",
       R"({"height":48.0,"kind":"image","position":{},"src":"a.png","width":96.0})"},
  };
  // In the array form the tag comes first and is not counted in the lengths of the messages.
  // `["lineBreak",3,4]` therefore has two elements and is accepted, `["lineBreak",3]` fails with
  // length 1, and a position without a value must be spelled as null. Text, field and tab runs
  // refuse the array form whatever its length, and an unknown kind accepts it just when nothing
  // follows the tag.
  check_cases(cases, kRunJson);
}

TEST(RunJson, ListAndParagraph) {
  // Three ways to name a kind are mixed in one list: by name, by index and in array form. Index 1
  // must come out as a tab, and the null in the last entry leaves the start unset while 2 lands in
  // `pm_end`.
  auto runs = read_layout_runs(*json::parse_content(R"([{"kind":"text","text":"a"},{"kind":1},["lineBreak",null,2]])"));
  // The test has to stop here on failure, because the lines below dereference the result.
  ASSERT_TRUE(runs) << runs.error().message;
  ASSERT_EQ(runs->size(), 3u);
  EXPECT_TRUE(std::holds_alternative<TabRun>((*runs)[1]));
  EXPECT_EQ(std::get<LineBreakRun>((*runs)[2]).pm_end, 2.0);
  EXPECT_TRUE(read_layout_runs(*json::parse_content("[]"))->empty());
  EXPECT_EQ(read_layout_runs(*json::parse_content("{}")).error().message, "invalid type: map, expected a sequence");
  // One bad run fails the whole list. The message is that of the run itself and does not say which
  // entry it came from.
  EXPECT_EQ(read_layout_runs(*json::parse_content(R"([{"kind":"text","text":"a"},{"kind":"text"}])")).error().message,
            "missing field `text`");

  auto block = read_paragraph_block(
      *json::parse_content(R"({"id":1,"runs":[{"kind":"text","text":"x","italic":true},{"kind":"tab","width":4}]})"));
  ASSERT_TRUE(block) << block.error().message;
  std::string text;
  {
    // The inner scope ends the emitter and the sink before `text` is compared, so the check does
    // not depend on when they pass on their output.
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_paragraph_block(out, *block);
  }
  EXPECT_EQ(text, R"({"id":1.0,"runs":[{"kind":"text","italic":true,"text":"x"},{"kind":"tab","width":4.0}]})");
  json::Object holder;
  // This writer adds its own `runs` key to an object the caller already holds, so a block can put
  // its other entries beside it. The tree sorts keys, which is why `italic` now comes before
  // `kind`, unlike in the streamed text above.
  paragraph_runs_to_value(holder, block->runs);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"runs":[{"italic":true,"kind":"text","text":"x"},{"kind":"tab","width":4.0}]})");
}

TEST(RunJson, KindAndWriters) {
  const char* names[] = {"text", "tab", "image", "lineBreak", "field"};
  // The position in `names` is the expected index, so the array must keep the order of the
  // reader's kinds. The name matcher and the tag reader are checked against the same number
  // because integer tags rely on it too.
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(match_run_kind(names[i]), i);
    EXPECT_EQ(read_layout_run_kind(json::Content(names[i])).value(), i);
  }
  // Five is the answer for whatever is not one of the five names. Matching is exact, so
  // `linebreak` and `Text` fall through to it, and `unsupported` itself gets it as well.
  for (std::string_view other : {"", "unsupported", "Text", "linebreak", "footnote"}) EXPECT_EQ(match_run_kind(other), 5u);
  // An index past the end is not an error: 9 is brought down to 5. A fractional number is refused
  // even when its value is whole, as the next check shows with 1.0.
  EXPECT_EQ(read_layout_run_kind(json::Content(9)).value(), 5u);
  EXPECT_EQ(read_layout_run_kind(json::Content(1.0)).error().message,
            "invalid type: floating point `1.0`, expected variant identifier");

  const auto write = [](const layout::Run& run) {
    std::string text;
    json::Sink sink = json::Sink::text(text);
    {
      json::Emitter out(sink);
      write_layout_run(out, run);
    }
    return text;
  };
  EXPECT_EQ(write(LineBreakRun{5.0, std::nullopt}), R"({"kind":"lineBreak","pmStart":5.0})");
  // A required field is written even when empty, while unset optional fields leave no key behind.
  // That is why a default field run still shows `fieldType`.
  EXPECT_EQ(write(FieldRun{}), R"({"kind":"field","fieldType":""})");
  EXPECT_EQ(write(UnsupportedRun{}), R"({"kind":"unsupported"})");
  EXPECT_EQ(json::to_compact_text(to_json_value(layout::Run{LineBreakRun{}})), R"({"kind":"lineBreak"})");
  TextRun run;
  run.text = "t";
  run.formatting.color = "#FF0000";
  // The `false` is a set value, not an absent one, so `noDefaultStyle` must appear in both
  // outputs, while the three empty optionals must not.
  run.formatting.hyperlink = HyperlinkInfo{"https://example.com/", std::nullopt, false, std::nullopt, std::nullopt, "top"};
  EXPECT_EQ(write(run), R"({"kind":"text","color":"#FF0000","hyperlink":{"href":"https://example.com/","noDefaultStyle":false,"docLocation":"top"},"text":"t"})");
  EXPECT_EQ(json::to_compact_text(to_json_value(layout::Run{run})),
            R"({"color":"#FF0000","hyperlink":{"docLocation":"top","href":"https://example.com/","noDefaultStyle":false},"kind":"text","text":"t"})");
}

TEST(RunFormattingJson, ReadFromSetAsideEntries) {
  // The formatting reader is handed entries that belong to the run itself, here `text` and `kind`,
  // and must pass over them without an error.
  auto formatting = read_run_formatting(*json::parse_content(R"({"text":"x","bold":true,"rtl":false,"kind":"text"})"));
  ASSERT_TRUE(formatting);
  EXPECT_EQ(formatting->bold, true);
  // A flag has three states: `rtl` was given as false and must keep that value, while `italic` was
  // never given and must stay empty.
  EXPECT_EQ(formatting->rtl, false);
  EXPECT_FALSE(formatting->italic);
  EXPECT_TRUE(*read_run_formatting(*json::parse_content("{}")) == RunFormatting{});
  EXPECT_EQ(read_run_formatting(*json::parse_content(R"({"bold":1})")).error().message,
            "invalid type: integer `1`, expected a boolean");
  // The matcher gives the field's position, from 0 for `bold` to 42 for `bidiLevel`. The answer 43
  // means no formatting field, which is what `text` must get because it belongs to the run.
  EXPECT_EQ(match_run_formatting_field("bold"), 0u);
  EXPECT_EQ(match_run_formatting_field("modernEffects"), 31u);
  EXPECT_EQ(match_run_formatting_field("bidiLevel"), 42u);
  EXPECT_EQ(match_run_formatting_field("text"), 43u);
}

}  // namespace
}  // namespace qo::layout
