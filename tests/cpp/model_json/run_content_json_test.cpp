/*
 * Checks the JSON form of run content, a tagged union in which `type` selects the kind of item and
 * so the fields that follow. Text is read by a codec and written again, and the result is compared
 * with the expected text or with the error message. The same helpers then test the records nested
 * inside some items: horizontal rules, form field data, charts, images and shapes. Where repeated
 * keys or numeric tags matter, a case names the road it runs on. Other tests write records holding
 * NaN, to show what survives a second reading.
 */
#include <gtest/gtest.h>

#include <limits>

#include "content_json_support.h"
#include "model/json/pictures_shapes/payload_json.h"
#include "model/json/content/run_content_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

// Stands for any number JSON cannot express; it is used to see what the writers put in its place.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tag may stand anywhere in the input and is written first. Keys that the chosen kind does not
// have are dropped, such as text on a tab.
TEST(RunContentJson, WritesEachKindWithTypeFirst) {
  // Error messages carry no marker in these tables; the second string is whatever the helper
  // returns. Optional fields given as null vanish, but preserveSpace false is kept. In array form
  // the tag is the first element and the fields follow in order, so `["symbol","F","F020"]` sets
  // font and then char. Nested records are put in order too, and a size given as `[1,2]` comes out
  // as an object with width and height.
  expect_rewrites(kRunContentJson, {
      {R"({"type":"tab"})", R"({"type":"tab"})"},
      {R"({"type":"tab","text":"x"})", R"({"type":"tab"})"},
      {R"({"text":"a","type":"text"})", R"({"type":"text","text":"a"})"},
      {R"({"type":"text","text":"a","preserveSpace":null})", R"({"type":"text","text":"a"})"},
      {R"({"type":"text","text":"a","preserveSpace":false})",
       R"({"type":"text","text":"a","preserveSpace":false})"},
      {R"({"type":"break"})", R"({"type":"break"})"},
      {R"({"type":"break","breakType":"sideways","clear":"all"})",
       R"({"type":"break","breakType":"sideways","clear":"all"})"},
      {R"({"type":"symbol","char":"F020","font":"Wingdings"})",
       R"({"type":"symbol","font":"Wingdings","char":"F020"})"},
      {R"({"type":"footnoteRef","id":3})", R"({"type":"footnoteRef","id":3.0})"},
      {R"({"type":"endnoteRef","id":-2.5,"customMarkFollows":false})",
       R"({"type":"endnoteRef","id":-2.5,"customMarkFollows":false})"},
      {R"({"type":"commentReference"})", R"({"type":"commentReference"})"},
      {R"({"type":"commentReference","id":null})", R"({"type":"commentReference"})"},
      {R"({"type":"fieldChar","charType":"begin","formData":null})",
       R"({"type":"fieldChar","charType":"begin"})"},
      {R"({"type":"fieldChar","charType":"begin","fldLock":true,"formData":{"name":"Text1","checkboxSize":20}})",
       R"({"type":"fieldChar","charType":"begin","fldLock":true,"formData":{"name":"Text1","checkboxSize":20.0}})"},
      {R"({"type":"instrText","text":" PAGE "})", R"({"type":"instrText","text":" PAGE "})"},
      {R"({"type":"drawing","image":{"wrap":{"type":"inline"},"size":[1,2],"rId":"","type":"image"}})",
       R"({"type":"drawing","image":{"type":"image","rId":"","size":{"width":1.0,"height":2.0},"wrap":{"type":"inline"}}})"},
      {R"({"type":"shape","shape":{"size":[1,2],"shapeType":"rect","type":"shape"}})",
       R"({"type":"shape","shape":{"type":"shape","shapeType":"rect","size":{"width":1.0,"height":2.0}}})"},
      {R"({"type":"chart","chart":{"plotGroups":[],"series":[],"chartType":"bar","type":"chart","x":1}})",
       R"({"type":"chart","chart":{"type":"chart","chartType":"bar","series":[],"plotGroups":[]}})"},
      {R"({"type":"horizontalRule","rule":{"height":9525,"alignment":"left","noShade":true,"color":"red","xml":"<w:pict/>"}})",
       R"({"type":"horizontalRule","rule":{"width":null,"widthPercent":null,"height":9525.0,"alignment":"left","noShade":true,"color":"red","xml":"<w:pict/>"}})"},
      {R"({"type":"opaqueDrawing","xml":"<w:drawing/>","kind":"drawing"})",
       R"({"type":"opaqueDrawing","kind":"drawing","xml":"<w:drawing/>"})"},
      {R"(["symbol","F","F020"])", R"({"type":"symbol","font":"F","char":"F020"})"},
      {R"(["tab"])", R"({"type":"tab"})"},
  });
}

TEST(RunContentJson, RefusesBadItems) {
  // The length in an array error leaves out the tag: `["symbol","F"]` counts as 1 of 2. Optional
  // fields still need a place, which is why `["text","a"]` fails for want of preserveSpace. A
  // missing field is reported in record order, so a bare symbol names font, not char. Tags are
  // case-sensitive, and the unknown-variant message lists the accepted names in their declared
  // order, which the numeric tags also follow.
  expect_rewrites(kRunContentJson, {
      {R"({"type":"text"})", "missing field `text`"},
      {R"({"type":"text","text":5})", "invalid type: integer `5`, expected a string"},
      {R"({"type":"footnoteRef"})", "missing field `id`"},
      {R"({"type":"footnoteRef","id":null})", "invalid type: null, expected f64"},
      {R"({"type":"footnoteRef","id":"3"})", R"(invalid type: string "3", expected f64)"},
      {R"({"type":"symbol","font":"F"})", "missing field `char`"},
      {R"({"type":"symbol"})", "missing field `font`"},
      {R"({"type":"opaqueDrawing"})", "missing field `kind`"},
      {R"({"type":"Text","text":"a"})",
       "unknown variant `Text`, expected one of `text`, `tab`, `break`, `symbol`, `footnoteRef`, "
       "`endnoteRef`, `footnoteRefMark`, `endnoteRefMark`, `separator`, `continuationSeparator`, "
       "`commentReference`, `fieldChar`, `instrText`, `softHyphen`, `noBreakHyphen`, `drawing`, "
       "`shape`, `horizontalRule`, `chart`, `opaqueDrawing`"},
      {R"({"text":"a"})", "missing field `type`"},
      {R"("text")", R"(invalid type: string "text", expected internally tagged enum RunContent)"},
      {R"({"type":true})", "invalid type: boolean `true`, expected variant identifier"},
      {R"(["symbol","F"])", "invalid length 1, expected struct variant RunContent::Symbol with 2 elements"},
      {R"(["text","a"])", "invalid length 1, expected struct variant RunContent::Text with 2 elements"},
      {R"({"type":"drawing"})", "missing field `image`"},
      {R"({"type":"drawing","image":null})", "invalid type: null, expected struct Image"},
      {R"({"type":"chart","chart":"c"})", R"(invalid type: string "c", expected struct Chart)"},
      {R"({"type":"shape","shape":3})", "invalid type: integer `3`, expected struct Shape"},
  });
  // A repeated key can be noticed only while the content still holds both copies, so these two
  // checks run on buffered content.
  EXPECT_EQ(rewrite(R"({"type":"text","text":"a","text":"b"})", kRunContentJson, ContentRoad::Buffered),
            "duplicate field `text`");
  // The tag is guarded like the other fields, even when both copies agree.
  EXPECT_EQ(rewrite(R"({"type":"tab","type":"tab"})", kRunContentJson, ContentRoad::Buffered),
            "duplicate field `type`");
}

// Buffered content also accepts a number as the tag, counted from zero in the order of the variant
// names: text is 0, tab 1, break 2, symbol 3. Inserting a kind in the middle would shift the
// numbers after it.
TEST(RunContentJson, BufferedContentSelectsKindsByIndex) {
  // There are 20 kinds, so 19 is the last index and 20 is out of range. A negative number is not
  // taken as an index at all and gets the wrong-type message instead.
  expect_rewrites(kRunContentJson, {
      {R"({"type":3,"font":"F","char":"F020"})", R"({"type":"symbol","font":"F","char":"F020"})"},
      {R"({"type":1})", R"({"type":"tab"})"},
      {R"({"type":20})", "invalid value: integer `20`, expected variant index 0 <= i < 20"},
      {R"({"type":-1})", "invalid type: integer `-1`, expected variant identifier"},
  }, {ContentRoad::Buffered});
}

TEST(RunContentJson, ReadsAndWritesLists) {
  // One bad item fails the whole list, even after a good one, and the message is that of the item
  // itself, without its position. An object in place of the list is refused.
  expect_rewrites(kRunContentListJson, {
      {"[]", "[]"},
      {R"([{"type":"tab"},{"type":"text","text":"x"}])", R"([{"type":"tab"},{"type":"text","text":"x"}])"},
      {"{}", "invalid type: map, expected a sequence"},
      {R"([{"type":"tab"},{"type":"bogus"}])",
       "unknown variant `bogus`, expected one of `text`, `tab`, `break`, `symbol`, `footnoteRef`, "
       "`endnoteRef`, `footnoteRefMark`, `endnoteRefMark`, `separator`, `continuationSeparator`, "
       "`commentReference`, `fieldChar`, `instrText`, `softHyphen`, `noBreakHyphen`, `drawing`, "
       "`shape`, `horizontalRule`, `chart`, `opaqueDrawing`"},
  });
}

TEST(RunContentJson, NonFiniteNumbersAreWrittenAsNull) {
  // The id is required here, so the null written for NaN cannot be read back: this record does not
  // survive a round trip.
  const RunContent footnote = run_content::FootnoteRef{kNaN, std::nullopt};
  EXPECT_EQ(text_of(footnote, kRunContentJson), R"({"type":"footnoteRef","id":null})");
  EXPECT_EQ(rewrite(text_of(footnote, kRunContentJson), kRunContentJson, ContentRoad::Buffered),
            "invalid type: null, expected f64");

  // The id is optional here, so the same null reads as unset. The second writing then drops the
  // key, and the item changes without any error.
  const RunContent comment = run_content::CommentReference{kNaN};
  // Tree text has sorted keys, so id comes before type; the text writer always puts the tag first.
  EXPECT_EQ(tree_text_of(comment, kRunContentJson), R"({"id":null,"type":"commentReference"})");
  EXPECT_EQ(rewrite(text_of(comment, kRunContentJson), kRunContentJson, ContentRoad::Buffered),
            R"({"type":"commentReference"})");
}

// Unlike the optional fields elsewhere in these tests, width and widthPercent are written as null
// when unset, so the output has all seven keys.
TEST(HorizontalRuleJson, WritesEverySevenKeys) {
  // On reading, those two may be missing or null, while the other fields are required. When both
  // height and xml are missing, height is reported, as it comes first in the record. The array
  // form needs seven elements and refuses six.
  expect_rewrites(kHorizontalRuleJson, {
      {R"({"height":19050,"alignment":"center","noShade":false,"color":"#C0C0C0","xml":"<w:pict/>"})",
       R"({"width":null,"widthPercent":null,"height":19050.0,"alignment":"center","noShade":false,"color":"#C0C0C0","xml":"<w:pict/>"})"},
      {R"({"xml":"x","color":"c","noShade":true,"alignment":"a","height":1.5,"widthPercent":50,"width":null,"extra":1})",
       R"({"width":null,"widthPercent":50.0,"height":1.5,"alignment":"a","noShade":true,"color":"c","xml":"x"})"},
      {R"([1,2,3,"a",false,"c","x"])",
       R"({"width":1.0,"widthPercent":2.0,"height":3.0,"alignment":"a","noShade":false,"color":"c","xml":"x"})"},
      {R"({"alignment":"a","noShade":true,"color":"c"})", "missing field `height`"},
      {R"({"height":1,"alignment":"a","noShade":"no","color":"c","xml":"x"})",
       R"(invalid type: string "no", expected a boolean)"},
      {R"([1,2,3,"a",false,"c"])", "invalid length 6, expected struct HorizontalRule with 7 elements"},
      {"null", "invalid type: null, expected struct HorizontalRule"},
  });
  EXPECT_EQ(rewrite(R"({"height":1,"alignment":"a","noShade":true,"color":"c","color":"d","xml":"x"})",
                    kHorizontalRuleJson, ContentRoad::Buffered),
            "duplicate field `color`");
  // The other members keep their defaults, which shows what a fresh rule writes: null widths,
  // false and empty strings.
  HorizontalRule rule;
  rule.height = kNaN;
  EXPECT_EQ(text_of(rule, kHorizontalRuleJson),
            R"({"width":null,"widthPercent":null,"height":null,"alignment":"","noShade":false,"color":"","xml":""})");
  // Null is fine for width but not for height, so this text is refused as soon as height is read.
  EXPECT_EQ(rewrite(text_of(rule, kHorizontalRuleJson), kHorizontalRuleJson, ContentRoad::Tree),
            "invalid type: null, expected f64");
}

// All 16 fields are optional and an unset one leaves no key, so `{}` passes through unchanged.
TEST(FieldFormDataJson, WritesOnlyWhatIsSet) {
  // An array still needs all 16 places: sixteen nulls give `{}`, fifteen are an error. An empty
  // listEntries is kept as `[]`, since a list with no entries is not the same as no list. The
  // elements are checked too, so `[1]` fails on its integer.
  expect_rewrites(kFieldFormDataJson, {
      {"{}", "{}"},
      {R"({"name":"Check1","x":[1]})", R"({"name":"Check1"})"},
      {R"({"controlType":"checkbox","checkboxSize":20,"checked":null})",
       R"({"controlType":"checkbox","checkboxSize":20.0})"},
      {R"({"listEntries":["a","b","c"],"selectedIndex":1})",
       R"({"listEntries":["a","b","c"],"selectedIndex":1.0})"},
      {R"({"listEntries":[]})", R"({"listEntries":[]})"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]", "{}"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 15, expected struct FieldFormData with 16 elements"},
      {R"({"enabled":"true"})", R"(invalid type: string "true", expected a boolean)"},
      {R"({"listEntries":"a"})", R"(invalid type: string "a", expected a sequence)"},
      {R"({"listEntries":[1]})", "invalid type: integer `1`, expected a string"},
      {"true", "invalid type: boolean `true`, expected struct FieldFormData"},
  });
  // The first value was null and left the field unset, yet the second key is still a duplicate.
  EXPECT_EQ(rewrite(R"({"name":null,"name":"a"})", kFieldFormDataJson, ContentRoad::Buffered),
            "duplicate field `name`");
}

TEST(PayloadJson, RefusesWhatIsNoRecord) {
  // The chart codec does not check its own `type`: the text `c` is accepted and written back.
  // Title is optional, but series must be present even when it is empty.
  expect_rewrites(kChartJson, {
      {R"({"title":"T","plotGroups":[],"series":[],"chartType":"","type":"c"})",
       R"({"type":"c","chartType":"","title":"T","series":[],"plotGroups":[]})"},
      {R"({"type":"chart","chartType":"bar"})", "missing field `series`"},
      {"null", "invalid type: null, expected struct Chart"},
      {R"("chart")", R"(invalid type: string "chart", expected struct Chart)"},
  });
  expect_rewrites(kImageJson, {{"false", "invalid type: boolean `false`, expected struct Image"}});
  // The message separates number forms: 1.5 is a floating point, while a whole number such as 3 is
  // reported as an integer.
  expect_rewrites(kShapeJson, {{"1.5", "invalid type: floating point `1.5`, expected struct Shape"}});
}

}  // namespace
