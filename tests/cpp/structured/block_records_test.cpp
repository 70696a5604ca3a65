// Headings, list information and content-control metadata.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "edit/structured/control_metadata.h"
#include "edit/structured/heading_info.h"
#include "edit/structured/list_info.h"
#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::outcome;
using testing::read_buffered;
using testing::text_of;

// One reading case: the JSON given to a reader and the outcome to expect. Both views point at
// string literals, so a case owns no text; a string built at run time would have to outlive the
// table.
struct ReadCase {
  std::string_view input;
  // Either the record as it is written back, or "!" followed by the error message. Comparing
  // rewritten text shows at once which fields were kept, dropped or filled in with null.
  std::string_view expect;
};

// Goes through buffered content, where a source kind may be given by its number as well as its
// name; the number cases in the Reading test depend on that.
json::Result<HeadingInfo> heading(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return HeadingInfo::deserialize(c); });
}
json::Result<ListInfo> list(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return ListInfo::deserialize(c); });
}
json::Result<ControlMetadata> control(std::string_view text) {
  return read_buffered(text, [](const json::Content& c) { return ControlMetadata::deserialize(c); });
}

TEST(HeadingInfo, WritingAndCounts) {
  const HeadingInfo style{0, OutlineSource{StyleOutline{"Heading1"}}};
  EXPECT_EQ(text_of(style), R"({"outlineLevel":0,"source":{"kind":"style","styleId":"Heading1"}})");
  // The count must match the text compared above: 18 bytes up to the comma after the level, 9 for
  // the quoted source key and its colon, 37 for the source object and 1 for the closing brace. A
  // key added to the writer must be added to the count too.
  EXPECT_EQ(style.json_len(), 65u);
  EXPECT_EQ(text_of(HeadingInfo{8, OutlineSource{DocumentDefaultOutline{}}}),
            R"({"outlineLevel":8,"source":{"kind":"documentDefault"}})");
  // Level 255 is the u8 maximum and takes three digits, so a count that assumes a single digit
  // fails here. The sources differ in whether they add a styleId.
  for (const HeadingInfo& h : {style, HeadingInfo{255, {DirectOutline{}}},
                               HeadingInfo{2, {BuiltinStyleIdOutline{"Heading3"}}}})
    expect_counts_agree(h);
}

TEST(HeadingInfo, Reading) {
  // A number picks the source kind by its place in the list the error message gives, so 1 is style
  // and 4 is the first out of range. The level is bounded only by u8: 9 is accepted, 256 and -1
  // are not, and 2.0 is refused for its type although it is whole. A styleId beside
  // documentDefault is dropped. In array form the tag comes first and is not counted, which is why
  // a lone "builtinStyleId" reports length 0.
  const ReadCase cases[] = {
      {R"({"outlineLevel":2,"source":{"kind":"direct"}})", R"({"outlineLevel":2,"source":{"kind":"direct"}})"},
      {R"({"outlineLevel":0,"source":{"styleId":"Heading1","kind":"builtinStyleId"}})",
       R"({"outlineLevel":0,"source":{"kind":"builtinStyleId","styleId":"Heading1"}})"},
      {R"({"outlineLevel":0,"source":{"kind":"documentDefault","styleId":"Normal"}})",
       R"({"outlineLevel":0,"source":{"kind":"documentDefault"}})"},
      {R"({"outlineLevel":0,"source":{"kind":1,"styleId":"Title"}})",
       R"({"outlineLevel":0,"source":{"kind":"style","styleId":"Title"}})"},
      {R"({"outlineLevel":0,"source":{"kind":"Style","styleId":"Title"}})",
       "!unknown variant `Style`, expected one of `direct`, `style`, `documentDefault`, `builtinStyleId`"},
      {R"({"outlineLevel":0,"source":{"kind":"style"}})", "!missing field `styleId`"},
      {R"({"outlineLevel":0,"source":{"kind":"style","styleId":1}})", "!invalid type: integer `1`, expected a string"},
      {R"({"outlineLevel":0,"source":{"kind":4}})", "!invalid value: integer `4`, expected variant index 0 <= i < 4"},
      {R"({"outlineLevel":0,"source":{"kind":true}})", "!invalid type: boolean `true`, expected variant identifier"},
      {R"({"outlineLevel":0,"source":{"styleId":"x"}})", "!missing field `kind`"},
      {R"({"outlineLevel":0,"source":{"kind":"direct","kind":"direct"}})", "!duplicate field `kind`"},
      {R"({"outlineLevel":256,"source":{"kind":"direct"}})", "!invalid value: integer `256`, expected u8"},
      {R"({"outlineLevel":-1,"source":{"kind":"direct"}})", "!invalid value: integer `-1`, expected u8"},
      {R"({"outlineLevel":2.0,"source":{"kind":"direct"}})", "!invalid type: floating point `2.0`, expected u8"},
      {R"({"outlineLevel":null,"source":{"kind":"direct"}})", "!invalid type: null, expected u8"},
      {R"({"outlineLevel":9,"source":{"kind":"direct"},"x":1})", R"({"outlineLevel":9,"source":{"kind":"direct"}})"},
      {R"({})", "!missing field `outlineLevel`"},
      {R"({"outlineLevel":1})", "!missing field `source`"},
      {R"({"outlineLevel":1,"outlineLevel":1})", "!duplicate field `outlineLevel`"},
      {R"([1,["style","Heading1"]])", R"({"outlineLevel":1,"source":{"kind":"style","styleId":"Heading1"}})"},
      {R"([1])", "!invalid length 1, expected struct HeadingInfo with 2 elements"},
      {R"([1,["builtinStyleId"]])",
       "!invalid length 0, expected struct variant OutlineSource::BuiltinStyleId with 1 element"},
      {R"([1,[]])", "!missing field `kind`"},
      {R"([1,"direct"])", "!invalid type: string \"direct\", expected internally tagged enum OutlineSource"},
      {"null", "!invalid type: null, expected struct HeadingInfo"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(heading(c.input)), c.expect) << c.input;
}

// Base for the count checks below: each copy changes one field, so the expected length is this
// one's plus a small difference. Both optional fields are empty and are written as null, not left
// out.
const ListInfo kExampleList{"1", std::nullopt, 0, "decimal", std::nullopt, ListMarkerSuffix::Tab, false};

TEST(ListInfo, WritingAndCounts) {
  // Unlike the other records here, a ListInfo writes itself as an object member, key included. The
  // text is therefore not a JSON document on its own, and the reader takes only the object after
  // the colon.
  EXPECT_EQ(text_of(kExampleList),
            R"("list":{"numId":"1","abstractNumId":null,"level":0,"format":"decimal","marker":null,"suffix":"tab","markerHidden":false})");
  // The object is 113 bytes; the member adds the quoted key and its colon.
  EXPECT_EQ(kExampleList.json_len(), 113u + 7u);
  ListInfo deep = kExampleList;
  deep.level = 100;
  // Level 100 has three digits where 0 has one, hence two bytes more.
  EXPECT_EQ(deep.json_len(), kExampleList.json_len() + 2);
  ListInfo nothing = kExampleList;
  nothing.suffix = ListMarkerSuffix::Nothing;
  // "nothing" is four letters longer than "tab"; the quotes are the same for both.
  EXPECT_EQ(nothing.json_len(), kExampleList.json_len() + 4);
  ListInfo hidden = kExampleList;
  hidden.marker_hidden = true;
  // true is one byte shorter than false.
  EXPECT_EQ(hidden.json_len(), kExampleList.json_len() - 1);
  ListInfo quoted = kExampleList;
  quoted.marker = "\"";
  // null gives up four bytes, and the marker takes four: two quotes around a backslash and a
  // quote. A count that ignored the escape would come out one byte short.
  EXPECT_EQ(quoted.json_len(), kExampleList.json_len() - 4 + 4);
  for (const ListInfo& l : {kExampleList, deep, nothing, hidden, quoted,
                            ListInfo{"7", "3", 255, "bullet", "\xE2\x80\xA2", ListMarkerSuffix::Space, true}})
    expect_counts_agree(l);
}

TEST(ListInfo, Reading) {
  constexpr std::string_view kExample =
      R"({"numId":"1","abstractNumId":null,"level":0,"format":"decimal","marker":null,"suffix":"tab","markerHidden":false})";
  // Left out by name, abstractNumId and marker read as null, but the array form needs all seven
  // places, so six elements fail. Too few and too many elements give different messages. A suffix
  // may be a name or a map with that name as its one key, holding null or an empty map; unlike a
  // heading's source kind, it may not be a number.
  const ReadCase cases[] = {
      {R"({"numId":"1","level":0,"format":"decimal","suffix":"tab","markerHidden":false})", kExample},
      {R"(["1",null,0,"decimal",null,"tab",false])", kExample},
      {R"(["1",null,0,"decimal",null,"tab"])", "!invalid length 6, expected struct ListInfo with 7 elements"},
      {R"(["1",null,0,"decimal",null,"tab",false,1])", "!invalid length 8, expected 7 elements in sequence"},
      {R"({"numId":1,"level":0,"format":"d","suffix":"tab","markerHidden":false})",
       "!invalid type: integer `1`, expected a string"},
      {R"({"numId":"1","level":255,"format":"d","suffix":{"nothing":null},"markerHidden":true})",
       R"({"numId":"1","abstractNumId":null,"level":255,"format":"d","marker":null,"suffix":"nothing","markerHidden":true})"},
      {R"({"numId":"1","level":256,"format":"d","suffix":"tab","markerHidden":false})",
       "!invalid value: integer `256`, expected u8"},
      {R"({"numId":"1","level":-1,"format":"d","suffix":"tab","markerHidden":false})",
       "!invalid value: integer `-1`, expected u8"},
      {R"({"numId":"1","level":2.0,"format":"d","suffix":"tab","markerHidden":false})",
       "!invalid type: floating point `2.0`, expected u8"},
      {R"({"numId":"1","level":0,"format":"d","suffix":"Tab","markerHidden":false})",
       "!unknown variant `Tab`, expected one of `tab`, `space`, `nothing`"},
      {R"({"numId":"1","level":0,"format":"d","suffix":{"space":{}},"markerHidden":false})",
       R"({"numId":"1","abstractNumId":null,"level":0,"format":"d","marker":null,"suffix":"space","markerHidden":false})"},
      {R"({"numId":"1","level":0,"format":"d","suffix":1,"markerHidden":false})",
       "!invalid type: integer `1`, expected string or map"},
      {R"({"numId":"1","level":0,"format":"d","markerHidden":false})", "!missing field `suffix`"},
      {R"({"numId":"1","suffix":"tab","markerHidden":false})", "!missing field `level`"},
      {R"({"numId":"1","level":0,"format":"d","suffix":"tab","markerHidden":null})",
       "!invalid type: null, expected a boolean"},
      {R"({"numId":"1","level":0,"format":"d","suffix":"tab","markerHidden":false,"marker":"x","marker":"y"})",
       "!duplicate field `marker`"},
      {R"({"numId":"1","level":0,"format":"d","suffix":"tab","markerHidden":false,"extra":[{}]})",
       R"({"numId":"1","abstractNumId":null,"level":0,"format":"d","marker":null,"suffix":"tab","markerHidden":false})"},
      {R"("1")", "!invalid type: string \"1\", expected struct ListInfo"},
  };
  // The written text is the whole "list" member.
  for (const auto& c : cases) {
    std::string got = outcome(list(c.input));
    // Cut the seven bytes of key and colon only from a successful outcome; on a failure the same
    // cut would eat the start of the message.
    if (!got.starts_with("!")) got = got.substr(std::string_view(R"("list":)").size());
    EXPECT_EQ(got, c.expect) << c.input;
  }
}

TEST(ControlMetadata, WritingAndCounts) {
  // Only the id is set below, so the expected text also pins the defaults: richText, both flags
  // false and the rest null.
  ControlMetadata x;
  x.control_id = "x";
  std::string entry;
  {
    json::Sink sink = json::Sink::text(entry);
    json::Emitter out(sink);
    out.begin_object();
    out.key("kind");
    out.string("contentControl");
    // Adds the "control" key and its object to an object the caller has already opened, and leaves
    // closing it to the caller. The comma after "kind" must come out right across that call.
    write_control_entry(out, x);
    out.end_object();
  }
  constexpr std::string_view kExample =
      R"({"controlId":"x","ooxmlId":null,"controlType":"richText","tag":null,"alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false})";
  EXPECT_EQ(text_of(x), kExample);
  EXPECT_EQ(x.json_len(), 138u);
  EXPECT_EQ(entry, R"({"kind":"contentControl","control":)" + std::string(kExample) + "}");
  ControlMetadata tagged = x;
  tagged.tag = "";
  // An empty tag is present and is written as "", which keeps it distinct from an absent tag,
  // written as null.
  EXPECT_EQ(text_of(tagged).find(R"("tag":"",)") != std::string::npos, true);
  expect_counts_agree(x);
  // Fills each field and puts a quote, a backslash and a newline in three of them, so the count
  // has to allow for escapes in more than one place.
  expect_counts_agree(ControlMetadata{"c\"1", "12", "plainText", "t\\", "a\n", "sdtLocked", true, true});
}

TEST(ControlMetadata, Reading) {
  constexpr std::string_view kExample =
      R"({"controlId":"x","ooxmlId":null,"controlType":"richText","tag":null,"alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false})";
  // The four nullable fields may be left out by name, while the two flags must be there and may
  // not be null. By position nothing may be left out, so seven elements fail although the first
  // seven are valid.
  const ReadCase cases[] = {
      {R"({"controlId":"x","controlType":"richText","showingPlaceholder":false,"dataBound":false,"color":"red"})",
       kExample},
      {R"({"controlId":"x","controlType":"richText","showingPlaceholder":false})", "!missing field `dataBound`"},
      {R"({"controlId":"x","controlType":"richText","showingPlaceholder":null,"dataBound":false})",
       "!invalid type: null, expected a boolean"},
      {R"({"showingPlaceholder":false,"dataBound":false})", "!missing field `controlId`"},
      {R"({"controlId":"x","controlType":"richText","showingPlaceholder":false,"dataBound":false,"tag":3})",
       "!invalid type: integer `3`, expected a string"},
      {R"(["x",null,"richText",null,null,null,false,false])", kExample},
      {R"(["x",null,"richText",null,null,null,false])",
       "!invalid length 7, expected struct ControlMetadata with 8 elements"},
      {"[]", "!invalid length 0, expected struct ControlMetadata with 8 elements"},
      {"true", "!invalid type: boolean `true`, expected struct ControlMetadata"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(control(c.input)), c.expect) << c.input;
}

}  // namespace
}  // namespace qo::structured
