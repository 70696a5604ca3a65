/*
 * Checks the readers for the records around the blocks: header and footer variants, comments,
 * watermarks, page borders and sdt groups. Most tables normalize the JSON text, read it, write the
 * result back and compare it with the expected text, where "!" introduces an error message.
 * Absent, null and wrongly typed values are kept apart throughout, because the records differ in
 * which of these they accept. The sdt group test also repeats its rows from buffered content.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_input_cases.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "layout/build_input/comment_in_json.h"
#include "layout/build_input/hf_variant_in_json.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/page_borders_in_json.h"
#include "layout/build_input/sdt_group_in_json.h"
#include "layout/build_input/watermark_in_json.h"

namespace qo::build_input {
namespace {

using testing::Case;
using testing::normalized;
using testing::outcome;
using testing::tree;

// The same JSON entry serves two readers: the first takes nine fields including type and
// sectionIndex, the second takes six. An entry that is fine for one can therefore be an error for
// the other.
TEST(HfVariantIn, ReadsBothReadingsOfOneEntry) {
  // The kind may be a plain string or a map with one key whose value is null, so {"header":null}
  // reads as header while {"header":1} and {} fail. An absent type becomes "default", but null is
  // refused. A measured entry may be a two-element array: [["image",[],2],["image",2,3]] gives a
  // block with id 2 and a measure of width 2.0 and height 3.0. Rows using the kind "x" expect the
  // error about the pair itself, not one about "x".
  const Case cases[] = {
      {R"([{"rId":"r1","kind":"footer"}])",
       R"([{"rId":"r1","kind":"footer","type":"default","measured":[],"fieldWidths":[]}])"},
      {R"([{"rId":"r1","kind":{"header":null},"type":"first","sectionIndex":2.0,"height":10,"flowHeight":null,)"
       R"("visualTop":3,"measured":[{"block":{"kind":"paragraph","id":1},"measure":{"kind":"paragraph"}},[["image",[],2],["image",2,3]]],)"
       R"("fieldWidths":[{"pmStart":12.0,"fallbackWidth":7},[4,5,[1,2.5]]]}])",
       R"([{"rId":"r1","kind":"header","type":"first","sectionIndex":2,)"
       R"("measured":[{"block":{"kind":"paragraph","sdtGroups":[],"id":1,"runs":[]},)"
       R"("measure":{"kind":"paragraph","lines":[],"totalHeight":0.0}},)"
       R"({"block":{"kind":"image","sdtGroups":[],"id":2,"src":"","width":0.0,"height":0.0,"effects":[]},)"
       R"("measure":{"kind":"image","width":2.0,"height":3.0}}],)"
       R"("height":10.0,"visualTop":3.0,"fieldWidths":[{"pmStart":12,"fallbackWidth":7.0,"perPage":[]},)"
       R"({"pmStart":4,"fallbackWidth":5.0,"perPage":[1.0,2.5]}]}])"},
      {R"([["r1","header"]])", R"([{"rId":"r1","kind":"header","type":"default","measured":[],"fieldWidths":[]}])"},
      {"[]", "[]"},
      {R"([["r1"]])", "!invalid length 1, expected struct HfVariantIn with 9 elements"},
      {R"([["r1","header",null]])", "!invalid type: null, expected string or map"},
      {R"([["r1","header","default",null,[],null,null,null,[],1]])",
       "!invalid length 10, expected fewer elements in array"},
      {R"([{"rId":"r1","kind":"Header"}])", "!unknown variant `Header`, expected `header` or `footer`"},
      {R"([{"rId":"r1","kind":{"header":1}}])", "!invalid type: integer `1`, expected unit"},
      {R"([{"rId":"r1","kind":{}}])", "!invalid value: map, expected map with a single key"},
      {R"([{"rId":"r1","kind":"header","type":null}])", "!invalid type: null, expected string or map"},
      {R"([{"rId":"r1","kind":"header","type":"odd"}])",
       "!unknown variant `odd`, expected one of `default`, `first`, `even`"},
      {R"([{"rId":"r1","kind":"header","sectionIndex":-1}])", "!invalid value: integer `-1`, expected usize"},
      {R"([{"rId":"r1","kind":"header","sectionIndex":1.5}])", "!invalid type: floating point `1.5`, expected usize"},
      // "kind" comes before "rId" in byte order.
      {R"([{"rId":5,"kind":"side"}])", "!unknown variant `side`, expected `header` or `footer`"},
      {R"([{"kind":"header"}])", "!missing field `rId`"},
      {R"([{"rId":"r"}])", "!missing field `kind`"},
      {R"([{"rId":"r","kind":"header","measured":null}])", "!invalid type: null, expected a sequence"},
      {R"([{"rId":"r","kind":"header","measured":[5]}])", "!invalid type: integer `5`, expected struct MeasuredBlockIn"},
      {R"([{"rId":"r","kind":"header","measured":[[{"kind":"x"}]]}])",
       "!invalid length 1, expected struct MeasuredBlockIn with 2 elements"},
      {R"([{"rId":"r","kind":"header","measured":[{"block":{"kind":"x"}}]}])", "!missing field `measure`"},
      {R"([{"rId":"r","kind":"header","measured":[{}]}])", "!missing field `block`"},
      {R"([{"rId":"r","kind":"header","measured":[[{"kind":"x"},{"kind":"x"},{}]]}])",
       "!invalid length 3, expected fewer elements in array"},
      {R"([{"rId":"r","kind":"header","fieldWidths":[{"fallbackWidth":7}]}])", "!missing field `pmStart`"},
      {R"([{"rId":"r","kind":"header","fieldWidths":[{"pmStart":12.5,"fallbackWidth":7}]}])",
       "!invalid type: floating point `12.5`, expected i64"},
      {R"([{"rId":"r","kind":"header","fieldWidths":[{"pmStart":1,"fallbackWidth":7,"perPage":[1,"2"]}]}])",
       R"(!invalid type: string "2", expected f64)"},
      {R"([{"rId":"r","kind":"header","fieldWidths":[[1]]}])",
       "!invalid length 1, expected struct FieldWidthsIn with 3 elements"},
      {"[7]", "!invalid type: integer `7`, expected struct HfVariantIn"},
      {"null", "!invalid type: null, expected a sequence"},
  };
  // Normalizing comes first, which is why a sectionIndex of 2.0 and a pmStart of 12.0 are accepted
  // as 2 and 12, while 1.5 and 12.5 remain floats and are refused.
  for (const Case& c : cases)
    EXPECT_EQ(outcome(read_hf_variant_in(normalized(c.input)), kHfVariantInListJson), c.expected) << c.input;

  // The content reading takes only its own keys: type, sectionIndex and visualTop are skipped.
  const Case content_cases[] = {
      {R"([{"rId":"r1","kind":"footer","type":null,"sectionIndex":"x","visualTop":[],"flowHeight":4}])",
       R"([{"rId":"r1","kind":"footer","measured":[],"flowHeight":4.0,"fieldWidths":[]}])"},
      {R"([["r1"]])", "!invalid length 1, expected struct HfVariantContentIn with 6 elements"},
      {R"([{"rId":"r","kind":"header","fieldWidths":[[1]]}])",
       "!invalid length 1, expected struct HfFieldWidthContentIn with 3 elements"},
      {"[true]", "!invalid type: boolean `true`, expected struct HfVariantContentIn"},
  };
  // The first row would be refused by the fuller reading, for which a null type is an error; here
  // it passes because that key is not looked at. The messages name other records and lengths, six
  // elements instead of nine, which shows which reader produced them.
  for (const Case& c : content_cases)
    EXPECT_EQ(outcome(read_hf_variant_content_in(normalized(c.input)), kHfVariantContentInListJson), c.expected)
        << c.input;

  // Calls the nested readers directly. Despite its singular name, this one takes a whole list, so
  // 5 is reported as a bad element.
  EXPECT_EQ(read_field_widths_in(tree("[5]")).error().message, "invalid type: integer `5`, expected struct FieldWidthsIn");
  // An object that might pass for a single record is refused, since the outer value has to be an
  // array. The next check holds the measured block reader to the same rule.
  EXPECT_EQ(read_hf_field_width_content_in(tree("{}")).error().message, "invalid type: map, expected a sequence");
  EXPECT_EQ(read_measured_block_in(tree("{}")).error().message, "invalid type: map, expected a sequence");
}

// Comment records have no required fields, so {} and [] are valid entries, and the errors here
// come from wrong types or over-long arrays.
TEST(CommentIn, AuthorsThreadsAndReplies) {
  // Unknown keys such as initials are dropped. ["b",null,3.0] sets id, skips name and sets
  // paletteIndex to 3, the float having been folded beforehand. An author has four positions, so
  // four nulls fit and a fifth value fails on length.
  const Case authors[] = {
      {R"([{},{"id":"a","name":"Ann","paletteIndex":11,"color":"#123456","initials":"A"},["b",null,3.0]])",
       R"([{},{"id":"a","name":"Ann","paletteIndex":11,"color":"#123456"},{"id":"b","paletteIndex":3}])"},
      {R"([{"paletteIndex":-1}])", "!invalid value: integer `-1`, expected u64"},
      {R"([{"paletteIndex":1.5}])", "!invalid type: floating point `1.5`, expected u64"},
      {R"([{"name":5}])", "!invalid type: integer `5`, expected a string"},
      {R"([[null,null,null,null,5]])", "!invalid length 5, expected fewer elements in array"},
      {R"(["a"])", R"(!invalid type: string "a", expected struct CommentAuthorIn)"},
      {"null", "!invalid type: null, expected a sequence"},
  };
  for (const Case& c : authors)
    EXPECT_EQ(outcome(read_comment_author_in(normalized(c.input)), kCommentAuthorInListJson), c.expected) << c.input;

  // A thread writes its replies list even when empty, unlike its other fields. An id must be a
  // number: 5.0 is folded to 5, but the string "5" is not converted, and 9223372036854775808 is
  // one past the i64 range. A reply given as [] becomes an empty record. Replies stand in the
  // sixth position, which needs a list, so the over-long row puts [] there and adds a seventh
  // value.
  const Case threads[] = {
      {R"([{"id":5.0,"authorId":"a","authorName":"Ann","date":"2024-01-01","text":" hi ",)"
       R"("replies":[[],{"authorName":"Bo","text":"ok"}]},[7,"b"]])",
       R"([{"id":5,"authorId":"a","authorName":"Ann","date":"2024-01-01","text":" hi ",)"
       R"("replies":[{},{"authorName":"Bo","text":"ok"}]},{"id":7,"authorId":"b","replies":[]}])"},
      {R"([{"id":"5"}])", R"(!invalid type: string "5", expected i64)"},
      {R"([{"id":9223372036854775808}])", "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"([{"replies":null}])", "!invalid type: null, expected a sequence"},
      {R"([{"replies":[1]}])", "!invalid type: integer `1`, expected struct CommentReplyIn"},
      {R"([[1,null,null,null,null,[],null]])", "!invalid length 7, expected fewer elements in array"},
  };
  for (const Case& c : threads)
    EXPECT_EQ(outcome(read_comment_thread_in(normalized(c.input)), kCommentThreadInListJson), c.expected) << c.input;
  // The outer array is the list and the inner one a reply read by position, so the error is about
  // the reply's first field, a string.
  EXPECT_EQ(read_comment_reply_in(tree("[[1]]")).error().message, "invalid type: integer `1`, expected a string");
}

// The kind picks one of two records, and the remaining keys are then read by that record alone.
TEST(WatermarkIn, TextAndPicture) {
  // Keys belonging to the other kind are skipped even when badly typed: a text watermark passes
  // with dataUrl 5, and a picture with fontSize "x". The kind is settled first, so
  // {"text":5,"font":"x"} reports the absent kind and not the bad text. Text falls back to "" when
  // absent but refuses null. In arrays the tag is not counted: nine elements starting with "text"
  // are reported as length 8 against seven fields.
  const Case cases[] = {
      {R"({"kind":"text"})", R"({"kind":"text","text":""})"},
      {R"({"kind":"picture"})", R"({"kind":"picture"})"},
      {R"({"kind":"text","text":"DRAFT","font":null,"color":"#f00","semitransparent":true,"layout":"diagonal",)"
       R"("fontSize":54,"decorative":false,"dataUrl":5,"widthEmu":"x"})",
       R"({"kind":"text","text":"DRAFT","color":"#f00","semitransparent":true,"layout":"diagonal",)"
       R"("fontSize":54.0,"decorative":false})"},
      {R"({"kind":"picture","relId":"rId7","widthEmu":914400,"scale":0.5,"washout":true,"text":1,"fontSize":"x"})",
       R"({"kind":"picture","relId":"rId7","scale":0.5,"washout":true,"widthEmu":914400.0})"},
      {R"(["text","HELLO","Arial"])", R"({"kind":"text","text":"HELLO","font":"Arial"})"},
      {R"(["picture",null,"rId3"])", R"({"kind":"picture","relId":"rId3"})"},
      {R"(["text"])", R"({"kind":"text","text":""})"},
      {R"({"kind":"Text"})", "!unknown variant `Text`, expected `text` or `picture`"},
      {R"({"kind":1,"fontSize":"x"})", "!invalid type: integer `1`, expected variant identifier"},
      {R"({"text":5,"font":"x"})", "!missing field `kind`"},
      {"[]", "!missing field `kind`"},
      {"5", "!invalid type: integer `5`, expected internally tagged enum WatermarkIn"},
      {"null", "!invalid type: null, expected internally tagged enum WatermarkIn"},
      {R"(["text","a",null,null,null,null,null,null,5])", "!invalid length 8, expected 7 elements in sequence"},
      {R"({"kind":"text","text":null})", "!invalid type: null, expected a string"},
      {R"({"kind":"picture","washout":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"kind":"picture","scale":"1"})", R"(!invalid type: string "1", expected f64)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outcome(read_watermark_in(normalized(c.input)), kWatermarkInJson), c.expected) << c.input;
}

// Page borders may be null as a whole, and null is kept apart from an empty object: each is
// written back as it came.
TEST(PageBordersIn, SidesAndWords) {
  // A color is carried through as whatever JSON it was, be it a number, boolean, list or map. The
  // display word must be a string, but its value is not checked, so "AllPages" passes. Keys match
  // by case, so "Top" is ignored. Elements are read before the length is judged: [1,2,3,4,5] fails
  // because style must be a string, while ["a",2,3,4,5] fits style, color, size and space and then
  // fails on the fifth value.
  const Case cases[] = {
      {"null", "null"},
      {"{}", "{}"},
      {R"({"top":{"style":"single","size":4,"space":24,"color":"#ff0000"}})",
       R"({"top":{"style":"single","color":"#ff0000","size":4.0,"space":24.0}})"},
      {R"({"top":null,"left":["double","00FF00"],"display":"AllPages","Top":5})",
       R"({"left":{"style":"double","color":"00FF00"},"display":"AllPages"})"},
      {R"({"right":{"color":5},"bottom":{"color":[1,{"auto":true}]},"left":{"color":{"rgb":"abc"}},"top":{"color":true}})",
       R"({"top":{"color":true},"right":{"color":5},"bottom":{"color":[1,{"auto":true}]},"left":{"color":{"rgb":"abc"}}})"},
      {R"([{"style":"single"},null,null,null,"firstPage"])",
       R"({"top":{"style":"single"},"display":"firstPage"})"},
      {R"({"display":3})", "!invalid type: integer `3`, expected a string"},
      {R"({"top":"single"})", R"(!invalid type: string "single", expected struct PageBorderSpecIn)"},
      {R"({"top":{"size":"4"}})", R"(!invalid type: string "4", expected f64)"},
      {"[null,null,null,null,null,null,null,null]", "!invalid length 8, expected fewer elements in array"},
      {R"({"top":[1,2,3,4,5]})", "!invalid type: integer `1`, expected a string"},
      {R"({"top":["a",2,3,4,5]})", "!invalid length 5, expected fewer elements in array"},
      {"true", "!invalid type: boolean `true`, expected struct PageBordersIn"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(outcome(read_page_borders_in(normalized(c.input)), kOptionalPageBordersInJson), c.expected) << c.input;
  // Null is a successful read holding no border, not an error, so value() must be available before
  // has_value() is asked.
  EXPECT_FALSE(read_page_border_spec_in(tree("null")).value().has_value());
  EXPECT_EQ(read_page_border_spec_in(tree("1")).error().message, "invalid type: integer `1`, expected struct PageBorderSpecIn");
}

// Both roads must give the same groups; they differ just in how an over-long array is worded.
TEST(SdtGroupIn, SameListFromTheValueTreeAndFromBufferedContent) {
  // Adds a second expected text to the usual pair, for rows where the buffered road words its
  // error differently.
  struct SdtCase {
    std::string_view input;
    std::string_view expected;
    std::string_view buffered = {};  // empty: as from the value tree
  };
  // An absent id or sdtType becomes "", so an empty array yields a group with two empty strings,
  // yet an explicit null id is refused. Optional fields such as checked accept null and are then
  // left out. Keys outside the record's eight fields, like controlId and properties, are skipped.
  // In the last row eight values fit and the ninth is too many; it is the one row with a separate
  // buffered text.
  const SdtCase cases[] = {
      {"[]", "[]"},
      {R"([{"id":"7"}])", R"([{"id":"7","sdtType":""}])"},
      {R"([{"id":"1","sdtType":"richText","tag":"t","alias":"A","lock":"sdtLocked","checked":null,"bound":true,)"
       R"("repeatingItem":false,"controlId":5,"pos":1,"controlState":{},"properties":[]},[],["2","checkBox","u"]])",
       R"([{"id":"1","sdtType":"richText","tag":"t","alias":"A","lock":"sdtLocked","bound":true,)"
       R"("repeatingItem":false},{"id":"","sdtType":""},{"id":"2","sdtType":"checkBox","tag":"u"}])"},
      {"null", "!invalid type: null, expected a sequence"},
      {R"([{"id":7}])", "!invalid type: integer `7`, expected a string"},
      {R"([{"id":null}])", "!invalid type: null, expected a string"},
      {R"([{"checked":"true"}])", R"(!invalid type: string "true", expected a boolean)"},
      {R"([{},2,{}])", "!invalid type: integer `2`, expected struct SdtGroupIn"},
      {R"([["a","b",null,null,null,null,null,null,1]])", "!invalid length 9, expected fewer elements in array",
       "!invalid length 9, expected 8 elements in sequence"},
  };
  for (const SdtCase& c : cases) {
    EXPECT_EQ(outcome(read_sdt_group_in(tree(c.input)), kSdtGroupInListJson), c.expected) << c.input;
    auto content = json::parse_content(c.input);
    // Ends the test on a row whose text does not parse, since the result is dereferenced just
    // below.
    ASSERT_TRUE(content);
    // An empty buffered text means that the row's common expectation applies, so a row cannot use
    // that field to ask for empty output.
    EXPECT_EQ(outcome(read_sdt_group_in_from_content(*content), kSdtGroupInListJson),
              c.buffered.empty() ? c.expected : c.buffered)
        << c.input;
  }
}

}  // namespace
}  // namespace qo::build_input
