/*
 * Checks how the metadata of a primitive is read from JSON and written back, using a plain rect as
 * the carrier. `metadata_of` adds members to that rect, sends it through the reader and writer,
 * and strips the rect's own fields, leaving just the metadata or "!" and the error. The table
 * tests group cases by kind of record and go through `check_metadata`, which also feeds the result
 * back in. The later tests call the metadata, clip rect, line style and key matching functions
 * directly, without a rect around them.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "display_list/display_cases.h"
#include "layout/display_list/inline_sdt_widget_json.h"

namespace qo::display {
namespace {

using testing::Case;
using testing::check_primitives;
using testing::rect_with;

// The rect's own fields exactly as the writer emits them, without the closing brace. It must match
// the rect that `rect_with` builds byte for byte, because `metadata_of` cuts the output by this
// length.
constexpr std::string_view kRectStart = R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000")";

// The metadata members a rect with `members` writes back, or "!" and the message.
std::string metadata_of(std::string_view members) {
  const std::string got = testing::primitive_message(rect_with(members));
  if (got.starts_with("!")) return got;
  // A non-fatal check, as gtest's ASSERT macros cannot be used in a function that returns a value.
  // The failure is recorded and the cut below still runs.
  EXPECT_TRUE(got.starts_with(kRectStart)) << got;
  // The extra 1 leaves out the closing brace. With `,"href":"h"}` after the prefix, `rest` becomes
  // `,"href":"h"`.
  const std::string rest = got.substr(kRectStart.size(), got.size() - kRectStart.size() - 1);
  // Drops the comma that joined the metadata to the rect's fields. A rect without metadata leaves
  // nothing, and `substr(1)` on an empty string would throw, hence the test.
  return rest.empty() ? rest : rest.substr(1);
}

struct MetadataCase {
  // Members are given without braces or a leading comma, the same form `metadata_of` returns. That
  // is what lets a result be used as input again.
  std::string_view members;
  std::string_view written;  // the metadata members written back, or "!" and the message
};

// Compares each result and then reads accepted output once more, which must come back unchanged.
// Errors are excluded from the second pass because their text is not JSON.
void check_metadata(std::span<const MetadataCase> cases) {
  for (const MetadataCase& c : cases) {
    const std::string got = metadata_of(c.members);
    EXPECT_EQ(got, c.written) << c.members;
    if (!got.starts_with("!")) {
      EXPECT_EQ(metadata_of(got), got) << c.members;
    }
  }
}

// Single-valued keys treat null as absent, but a null still counts as the key's one appearance, so
// `docStart` after a null `docStart` is a duplicate. Key names are case-sensitive: `Href` and
// `docstart` are ignored as unknown. Unlike the page borders' `zOrder`, the map form of an enum
// here accepts an empty object, as `{"ins":{}}` shows.
TEST(DisplayMetadata, ScalarKeys) {
  // The error wording depends on how the number was parsed. 9223372036854775808 still fits an
  // unsigned 64-bit integer, so it is an integer out of range for i64. 18446744073709551616 fits
  // no 64-bit integer, becomes floating point and is refused as the wrong type. `1e3` is floating
  // point as well, although its value is whole. `blockId` takes any JSON number and keeps its
  // spelling, so `12.0` does not turn into `12`.
  const MetadataCase cases[] = {
      {"", ""},
      {R"("docStart":null,"blockId":null)", ""},
      {R"("docStart":12,"docEnd":-5)", R"("docStart":12,"docEnd":-5)"},
      {R"("docStart":12.0)", "!invalid type: floating point `12.0`, expected i64"},
      {R"("docStart":1e3)", "!invalid type: floating point `1000.0`, expected i64"},
      {R"("docStart":9223372036854775808)", "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"("docStart":-9223372036854775808)", R"("docStart":-9223372036854775808)"},
      {R"("fromLine":-1)", "!invalid value: integer `-1`, expected u64"},
      {R"("toLine":18446744073709551616)", "!invalid type: floating point `1.8446744073709552e19`, expected u64"},
      {R"("bidiLevel":256)", "!invalid value: integer `256`, expected u8"},
      {R"("bidiLevel":255,"logicalOrder":0)", R"("logicalOrder":0,"bidiLevel":255)"},
      {R"("blockId":12.0)", R"("blockId":12.0)"},
      {R"("blockId":12)", R"("blockId":12)"},
      {R"("blockId":"12")", "!invalid type: string \"12\", expected a JSON number"},
      {R"("href":5)", "!invalid type: integer `5`, expected a string"},
      {R"("listMarker":1)", "!invalid type: integer `1`, expected a boolean"},
      {R"("linkHistory":false,"listMarker":true)", R"("listMarker":true,"linkHistory":false)"},
      {R"("listMarkerRevision":"del")", R"("listMarkerRevision":"del")"},
      {R"("listMarkerRevision":{"ins":{}})", R"("listMarkerRevision":"ins")"},
      {R"("listMarkerRevision":null)", ""},
      {R"("listMarkerRevision":"merge")", "!unknown variant `merge`, expected `ins` or `del`"},
      {R"("style":"dashDot")", R"("style":"dashDot")"},
      {R"("style":"DashDot")",
       "!unknown variant `DashDot`, expected one of `solid`, `double`, `dotted`, `dashed`, `dashDot`, `dashDotDot`, "
       "`triple`, `thinThick`, `thickThin`, `wave`, `doubleWave`, `groove`, `ridge`, `inset`, `outset`"},
      {R"("docStart":null,"docStart":1)", "!duplicate field `docStart`"},
      {R"("Href":"a","docstart":1)", ""},
  };
  check_metadata(cases);
}

// The lists differ on empty and null, and the difference has to survive a change. `commentIds` is
// optional: null means absent, while an empty list is kept and written. `sdtPath` and `effects`
// are plain lists: null is an error and an empty list is not written.
TEST(DisplayMetadata, ListsAndRawValues) {
  // Values without a fixed shape are kept, but not verbatim. Object keys come out sorted, also
  // inside nested arrays, and a repeated key keeps its last value, so `{"k":1,"k":2.5}` gives
  // `{"k":2.5}`. Integers beyond 64 bits turn into floating point. An empty object is still a
  // value: `border` writes `{}`, whereas null removes the key.
  const MetadataCase cases[] = {
      {R"("fillPaint":{"b":1,"a":2},"commentIds":[],"sdtPath":[],"docStart":null)",
       R"("commentIds":[],"fillPaint":{"a":2,"b":1})"},
      {R"("commentIds":null)", ""},
      {R"("commentIds":["c2","c1"])", R"("commentIds":["c2","c1"])"},
      {R"("commentIds":[1])", "!invalid type: integer `1`, expected a string"},
      {R"("sdtPath":null)", "!invalid type: null, expected a sequence"},
      {R"("effects":null)", "!invalid type: null, expected a sequence"},
      {R"("effects":[])", ""},
      {R"("effects":[null,{"z":1,"a":[2.0,-1]},"s"])", R"("effects":[null,{"a":[2.0,-1],"z":1},"s"])"},
      {R"("border":null)", ""},
      {R"("border":{})", R"("border":{})"},
      {R"("drawingScene":{"k":1,"k":2.5})", R"("drawingScene":{"k":2.5})"},
      {R"("modernEffects":[true,"x",18446744073709551616])", R"("modernEffects":[true,"x",1.8446744073709552e19])"},
      {R"("sdtPath":[{"groupId":"g","sdtType":"text","depth":1},["h","list",2]])",
       R"("sdtPath":[{"groupId":"g","sdtType":"text","depth":1},{"groupId":"h","sdtType":"list","depth":2}])"},
      {R"("sdtPath":[null])", "!invalid type: null, expected struct SdtAttrs"},
  };
  check_metadata(cases);
}

// The two records have separate sets of kinds: `merge` is valid for `structuralRevision` and an
// unknown variant for `revision`. They also differ on `date`, which `revision` requires as a
// string and `structuralRevision` may leave out or set to null. Values are checked as they are
// read and missing fields only at the end, so `{"kind":"zzz"}` reports the variant and not the
// absent `author`.
TEST(DisplayMetadata, RevisionRecords) {
  // `["row","a"]` reports length 3: slot 2 is the optional `date`, so the first gap is
  // `revisionId` in slot 3. `["row","a","d","7"]` fills that slot and stops at `kind`, slot 4.
  // Surplus elements give the real element count together with the number of slots, as in "invalid
  // length 8, expected 7 elements in sequence".
  const MetadataCase cases[] = {
      {R"("revision":{"kind":{"del":null},"revisionId":"7","date":"d","author":"a"})",
       R"("revision":{"author":"a","date":"d","revisionId":"7","kind":"del"})"},
      {R"("revision":{"kind":"merge","revisionId":"7","date":"d","author":"a"})",
       "!unknown variant `merge`, expected `ins` or `del`"},
      {R"("revision":{"kind":{"del":1},"revisionId":"7","date":"d","author":"a"})",
       "!invalid type: integer `1`, expected unit"},
      {R"("revision":{"kind":{},"revisionId":"7","date":"d","author":"a"})",
       "!invalid value: map, expected map with a single key"},
      {R"("revision":{"kind":"zzz"})", "!unknown variant `zzz`, expected `ins` or `del`"},
      {R"("revision":{"author":"a","revisionId":"7","kind":"ins"})", "!missing field `date`"},
      {R"("revision":{})", "!missing field `author`"},
      {R"("revision":{"author":"a","date":null,"revisionId":"7","kind":"ins"})",
       "!invalid type: null, expected a string"},
      {R"("revision":{"author":"","date":"","revisionId":7,"kind":"ins"})",
       "!invalid type: integer `7`, expected a string"},
      {R"("revision":["a","d","7","ins"])", R"("revision":{"author":"a","date":"d","revisionId":"7","kind":"ins"})"},
      {R"("revision":["a","d","7"])", "!invalid length 3, expected struct Revision with 4 elements"},
      {R"("revision":["a","d","7","ins",null])", "!invalid length 5, expected 4 elements in sequence"},
      {R"("revision":5)", "!invalid type: integer `5`, expected struct Revision"},
      {R"("revision":{"kind":5,"revisionId":"7","date":"d","author":"a"})",
       "!invalid type: integer `5`, expected string or map"},
      {R"("structuralRevision":{})", "!missing field `scope`"},
      {R"("structuralRevision":{"kind":"merge","scope":"pmark","author":"a","revisionId":"1","rowIndex":0,"date":null})",
       R"("structuralRevision":{"scope":"pmark","author":"a","revisionId":"1","kind":"merge","rowIndex":0})"},
      {R"("structuralRevision":["cell","a",null,"7","merge"])",
       R"("structuralRevision":{"scope":"cell","author":"a","revisionId":"7","kind":"merge"})"},
      {R"("structuralRevision":["row","a"])", "!invalid length 3, expected struct StructuralRevision with 7 elements"},
      {R"("structuralRevision":["row","a","d","7"])",
       "!invalid length 4, expected struct StructuralRevision with 7 elements"},
      {R"("structuralRevision":[])", "!invalid length 0, expected struct StructuralRevision with 7 elements"},
      {R"("structuralRevision":["row","a","d","7","ins",1,2,3])", "!invalid length 8, expected 7 elements in sequence"},
      {R"("structuralRevision":{"scope":"paragraph"})",
       "!unknown variant `paragraph`, expected one of `pmark`, `table`, `row`, `cell`"},
      {R"("structuralRevision":["row","a","d","7","Ins"])",
       "!unknown variant `Ins`, expected one of `ins`, `del`, `merge`"},
      {R"("structuralRevision":["row","a","d","7","ins",-1])", "!invalid value: integer `-1`, expected u64"},
      {R"("structuralRevision":["row","a","d","7","ins",2.5])", "!invalid type: floating point `2.5`, expected u64"},
  };
  check_metadata(cases);
}

// Values are checked one by one and not against each other: a table whose `rowStart` is 5 and
// `rowEnd` is 2 is accepted and written back. `headerIds` is a plain list, so an empty one
// disappears and null is an error. A misspelt `rowspan` is skipped as unknown and shows up as
// `rowSpan` missing.
TEST(DisplayMetadata, TableRecords) {
  // The first four of the cell's 14 slots are required, which makes `[2,3,1,1]` the shortest valid
  // array; `[2,3]` stops at slot 2. The array with every slot filled fixes the slot order, since
  // each value must come out under its own key. False flags are written, because only an absent
  // flag is left out.
  const MetadataCase cases[] = {
      {R"("cell":{"colSpan":1,"rowSpan":1,"col":0,"row":0,"headerIds":[],"cellId":null,"continuation":null})",
       R"("cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1})"},
      {R"("cell":[2,3,1,1])", R"("cell":{"row":2,"col":3,"rowSpan":1,"colSpan":1})"},
      {R"("cell":[2,3])", "!invalid length 2, expected struct TableCellRef with 14 elements"},
      {R"("cell":[0,0,1,1,null,null,null,null,null,[],null,null,null,null,null])",
       "!invalid length 15, expected 14 elements in sequence"},
      {R"("cell":[0,0,1,1,true,"c",false,false,true,["h1","h2"],true,false,true,false])",
       R"("cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1,"continuation":true,"cellId":"c","isHeader":false,)"
       R"("repeatedHeader":false,"noWrap":true,"headerIds":["h1","h2"],"ownsTopBorder":true,)"
       R"("ownsRightBorder":false,"ownsBottomBorder":true,"ownsLeftBorder":false})"},
      {R"("cell":{"row":0,"col":0,"rowspan":1,"colSpan":1})", "!missing field `rowSpan`"},
      {R"("cell":{"row":0,"row":0})", "!duplicate field `row`"},
      {R"("cell":{"row":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"("cell":{"row":1.5})", "!invalid type: floating point `1.5`, expected u64"},
      {R"("cell":{"row":18446744073709551615,"col":0,"rowSpan":1,"colSpan":1})",
       R"("cell":{"row":18446744073709551615,"col":0,"rowSpan":1,"colSpan":1})"},
      {R"("cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1,"headerIds":null})",
       "!invalid type: null, expected a sequence"},
      {R"("cell":"c")", "!invalid type: string \"c\", expected struct TableCellRef"},
      {R"("table":{"rowStart":5,"tableId":"t","rowEnd":2,"rowCount":9,"columnCount":3,"caption":"c"})",
       R"("table":{"tableId":"t","rowStart":5,"rowEnd":2,"rowCount":9,"columnCount":3,"caption":"c"})"},
      {R"("table":{"rowCount":1})", "!missing field `tableId`"},
      {R"("table":["t",0,1,2])", "!invalid length 4, expected struct TableMetadata with 9 elements"},
      {R"("table":["t",0,1,2,3,null,null,null,"p",null])", "!invalid length 10, expected 9 elements in sequence"},
  };
  check_metadata(cases);
}

// Covers the nested control records, where positions, ids and indexes of the widget are signed:
// `pos` of -5 and `selectedIndex` of -1 are kept. The `depth` of an `sdt` is unsigned and refuses
// -1.
TEST(DisplayMetadata, ContentControlRecords) {
  // The widget's slots 0, 2 and 3 (`kind`, `groupId`, `pos`) are required and slot 1 is optional.
  // `["k"]` therefore passes slot 1 and reports length 2, and `["k",null,"g"]` reports length 3.
  // List items may be objects or arrays, with `["A"]` filling `displayText` first, and an item
  // without any field stays in the list as `{}` so the indexes of its neighbours do not move. A
  // null item is an error.
  const MetadataCase cases[] = {
      {R"("sdt":{"sdtType":"text","groupId":"g"})", R"("sdt":{"groupId":"g","sdtType":"text"})"},
      {R"("sdt":{"sdtType":"text"})", "!missing field `groupId`"},
      {R"("sdt":{})", "!missing field `groupId`"},
      {R"("sdt":["g"])", "!invalid length 1, expected struct SdtAttrs with 9 elements"},
      {R"("sdt":["g","t",null,null,null,null,null,null,null,null])",
       "!invalid length 10, expected 9 elements in sequence"},
      {R"("sdt":{"groupId":"g","sdtType":"t","depth":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"("sdt":{"groupId":"g","sdtType":"t","depth":0,"Tag":"x","checked":false})",
       R"("sdt":{"groupId":"g","sdtType":"t","depth":0,"checked":false})"},
      {R"("inlineSdtWidget":["k",null,"g"])", "!invalid length 3, expected struct InlineSdtWidgetAttrs with 14 elements"},
      {R"("inlineSdtWidget":["k"])", "!invalid length 2, expected struct InlineSdtWidgetAttrs with 14 elements"},
      {R"("inlineSdtWidget":["k",null,"g",-5])", R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":-5})"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g"})", "!missing field `pos`"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":2.0})",
       "!invalid type: floating point `2.0`, expected i64"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":9223372036854775808})",
       "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"("inlineSdtWidget":{"kind":"check","groupId":"g","pos":1,"selectedIndex":-1,"controlId":-1,"listItems":[{},["A"],{"value":"v","displayText":"D"}]})",
       R"("inlineSdtWidget":{"kind":"check","groupId":"g","pos":1,"controlId":-1,"selectedIndex":-1,)"
       R"("listItems":[{},{"displayText":"A"},{"displayText":"D","value":"v"}]})"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":1,"listItems":[]})",
       R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":1})"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":1,"listItems":[null]})",
       "!invalid type: null, expected struct InlineSdtListItemAttrs"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":1,"listItems":[["a","b","c"]]})",
       "!invalid length 3, expected 2 elements in sequence"},
      {R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":1,"listItems":null})",
       "!invalid type: null, expected a sequence"},
  };
  check_metadata(cases);
}

// No field of a comment is required, so `{}` and short arrays such as `["open","a1"]` are complete
// records, and only surplus elements can make the length wrong. An empty comment is still written
// as `{}`. `replyCount` is kept as given, even when it says 5 next to a single reply.
TEST(DisplayMetadata, CommentRecords) {
  const MetadataCase cases[] = {
      {R"("comment":{})", R"("comment":{})"},
      {R"("comment":{"replies":[{"text":"t","authorName":"n"}],"text":"x","status":"resolved","paletteIndex":3})",
       R"("comment":{"status":"resolved","paletteIndex":3,"text":"x","replies":[{"authorName":"n","text":"t"}]})"},
      {R"("comment":{"replies":[{}],"replyCount":5,"selected":false,"status":null})",
       R"("comment":{"selected":false,"replyCount":5,"replies":[{}]})"},
      {R"("comment":{"replies":null})", "!invalid type: null, expected a sequence"},
      {R"("comment":{"replies":[null]})", "!invalid type: null, expected struct CommentReplyMetadata"},
      {R"("comment":{"paletteIndex":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"("comment":{"selected":"true"})", "!invalid type: string \"true\", expected a boolean"},
      {R"("comment":{"status":null,"status":"a"})", "!duplicate field `status`"},
      {R"("comment":["open","a1"])", R"("comment":{"status":"open","authorId":"a1"})"},
      {R"("comment":[null,null,null,null,null,null,null,null,null,[],null])",
       "!invalid length 11, expected 10 elements in sequence"},
      {R"("comment":{"replies":[["n","d","t",null]]})", "!invalid length 4, expected 3 elements in sequence"},
  };
  check_metadata(cases);
}

// Three outcomes need to stay apart: `"clipGroup":null` removes the key, `"clip":null` removes
// only the clip and leaves `{}`, and `"clip":{}` is kept as an empty clip.
TEST(DisplayMetadata, FrameAndClipRecords) {
  // Frame coordinates accept any JSON number and keep its form, so `1.0` stays `1.0` and both ends
  // of the 64-bit integer range come back exactly. One past the unsigned end becomes floating
  // point. A null array slot leaves that coordinate unset: `[null,2,null,4]` gives just `y` and
  // `h`. Unknown names such as `left` are ignored, which leaves an empty frame.
  const MetadataCase cases[] = {
      {R"("clipGroup":["g",[0,0,10,10],0.5])",
       R"("clipGroup":{"id":"g","clip":{"x":0,"y":0,"w":10,"h":10},"opacity":0.5})"},
      {R"("clipGroup":["g",null,null,null])", "!invalid length 4, expected 3 elements in sequence"},
      {R"("clipGroup":{"opacity":1.5,"id":"g1"})", R"("clipGroup":{"id":"g1","opacity":1.5})"},
      {R"("clipGroup":{"clip":{}})", R"("clipGroup":{"clip":{}})"},
      {R"("clipGroup":{"clip":null})", R"("clipGroup":{})"},
      {R"("clipGroup":null)", ""},
      {R"("clipGroup":{"clip":[1,2,3,4,5]})", "!invalid length 5, expected 4 elements in sequence"},
      {R"("contentFrame":{"x":18446744073709551616})", R"("contentFrame":{"x":1.8446744073709552e19})"},
      {R"("contentFrame":{"h":1.0,"x":10,"w":0,"y":20.5})", R"("contentFrame":{"x":10,"y":20.5,"w":0,"h":1.0})"},
      {R"("contentFrame":[null,2,null,4])", R"("contentFrame":{"y":2,"h":4})"},
      {R"("contentFrame":[])", R"("contentFrame":{})"},
      {R"("contentFrame":{"left":1,"top":2})", R"("contentFrame":{})"},
      {R"("contentFrame":{"x":null,"x":1})", "!duplicate field `x`"},
      {R"("contentFrame":{"x":true})", "!invalid type: boolean `true`, expected a JSON number"},
      {R"("contentFrame":7)", "!invalid type: integer `7`, expected struct ContentFrame"},
      {R"("contentFrame":{"x":-9223372036854775808,"y":18446744073709551615})",
       R"("contentFrame":{"x":-9223372036854775808,"y":18446744073709551615})"},
  };
  check_metadata(cases);
}

// Apart from `chart`, whose `label` is required and must not be null, these records have no
// required field. Source offsets in `highlightSlice` are not compared with each other, so a start
// of 9 with an end of 2 is kept.
TEST(DisplayMetadata, FieldNoteLeaderHighlightAndChartRecords) {
  // `[{}]` for `leaderGlyphs` is the array form, so the object lands in the first slot, `glyph`,
  // and fails as a non-string. Each count has its own range: `fontId` accepts 4294967295 and
  // refuses the next integer, while `count` goes by u64. The wrong type of `title` in `chart` does
  // no harm because unknown keys are skipped without looking at their value. The length messages
  // say "element" when one slot is expected and "elements" otherwise.
  const MetadataCase cases[] = {
      {R"("noteRef":{"id":3,"kind":"footnote"})", R"("noteRef":{"kind":"footnote","id":3})"},
      {R"("noteRef":{"id":-2})", R"("noteRef":{"id":-2})"},
      {R"("noteRef":{})", R"("noteRef":{})"},
      {R"("noteRef":{"id":9223372036854775808})", "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"("noteRef":{"kind":"a","kind":"b"})", "!duplicate field `kind`"},
      {R"("field":{"instruction":"PAGE","type":"PAGE"})", R"("field":{"type":"PAGE","instruction":"PAGE"})"},
      {R"("field":[null,null,null,null])", "!invalid length 4, expected 3 elements in sequence"},
      {R"("leaderGlyphs":{"rtl":false,"advance":4.5,"x":100,"count":12,"glyph":"."})",
       R"("leaderGlyphs":{"glyph":".","count":12,"x":100,"advance":4.5,"rtl":false})"},
      {R"("leaderGlyphs":[{}])", "!invalid type: map, expected a string"},
      {R"("leaderGlyphs":[".",3])", R"("leaderGlyphs":{"glyph":".","count":3})"},
      {R"("leaderGlyphs":{"count":3.0})", "!invalid type: floating point `3.0`, expected u64"},
      {R"("leaderGlyphs":{"count":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"("leaderGlyphs":{"fontId":4294967296})", "!invalid value: integer `4294967296`, expected u32"},
      {R"("leaderGlyphs":{"fontId":4294967295})", R"("leaderGlyphs":{"fontId":4294967295})"},
      {R"("highlightSlice":{"sourceStart":9,"sourceEnd":2,"ascent":12,"descent":3.25})",
       R"("highlightSlice":{"sourceStart":9,"sourceEnd":2,"ascent":12,"descent":3.25})"},
      {R"("highlightSlice":{"includesTrailingWhitespace":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"("highlightSlice":[1,2,3,4,true,6])", "!invalid length 6, expected 5 elements in sequence"},
      {R"("chart":{})", "!missing field `label`"},
      {R"("chart":{"label":null})", "!invalid type: null, expected a string"},
      {R"("chart":{"label":"Q1","title":5})", R"("chart":{"label":"Q1"})"},
      {R"("chart":[])", "!invalid length 0, expected struct ChartA11yAttrs with 1 element"},
      {R"("chart":["a","b"])", "!invalid length 2, expected 1 element in sequence"},
  };
  check_metadata(cases);
}

// Every key set, given in reverse order, comes back in declaration order.
TEST(DisplayMetadata, EveryKeyInDeclarationOrder) {
  // The order of this table is the expected output order, so a new key belongs at the place where
  // the writer emits it. Each value is already in written form, with nested keys in declaration
  // order and no null or empty list that would be dropped; otherwise the joined text could not
  // match the output.
  const std::string_view keys[] = {
      R"("docStart":1)", R"("docEnd":2)", R"("blockId":3.5)", R"("blockKey":"b")", R"("fragmentDocStart":4)",
      R"("fragmentDocEnd":5)", R"("paraId":"p")", R"("fromLine":6)", R"("toLine":7)", R"("lineIndex":8)",
      R"("cell":{"row":0,"col":0,"rowSpan":1,"colSpan":1})", R"("commentIds":["c"])",
      R"("field":{"type":"PAGE"})", R"("noteRef":{"kind":"endnote","id":1})",
      R"("revision":{"author":"a","date":"d","revisionId":"1","kind":"ins"})", R"("listMarker":true)",
      R"("listMarkerRevision":"del")",
      R"("structuralRevision":{"scope":"row","author":"a","revisionId":"2","kind":"del"})", R"("href":"h")",
      R"("tooltip":"t")", R"("linkTitle":"lt")", R"("linkTarget":"_blank")", R"("linkHistory":true)",
      R"("linkDocLocation":"loc")", R"("sdt":{"groupId":"g","sdtType":"text","depth":1})",
      R"("sdtPath":[{"groupId":"g","sdtType":"text","depth":1}])",
      R"("inlineSdtWidget":{"kind":"k","groupId":"g","pos":0})", R"("chart":{"label":"l"})",
      R"("logicalOrder":9)", R"("bidiLevel":1)", R"("lang":"fr")", R"("decorative":true)",
      R"("ariaLabel":"al")", R"("ariaDescription":"ad")", R"("hiddenObject":false)", R"("groupId":"gr")",
      R"("comment":{"status":"active"})", R"("clipGroup":{"id":"c"})", R"("leaderGlyphs":{"glyph":"."})",
      R"("highlightSlice":{"sourceStart":0})", R"("style":"wave")", R"("opacity":0.25)", R"("flipH":true)",
      R"("flipV":false)", R"("shapeType":"rect")", R"("contentFrame":{"x":1})", R"("effects":[{"glow":1}])",
      R"("border":{"w":1})", R"("fillPaint":{"kind":"solid"})", R"("strokePaint":{"kind":"none"})",
      R"("effectExtent":[1,2])", R"("drawingScene":"s")", R"("textBodyProperties":{"wrap":true})",
      R"("fallbackFont":"f")", R"("modernEffects":{"shadow":null})",
      R"("table":{"tableId":"t","rowStart":0,"rowEnd":1,"rowCount":2,"columnCount":3})",
      R"("inlineShapeAtom":true)",
  };
  // An entry lost or added by accident stops the build here; the number has to change together
  // with the table.
  static_assert(std::size(keys) == 57);
  std::string forward;
  std::string backward;
  // Builds both texts in one pass, with a comma before every entry but the first. At `i` = 0
  // `backward` takes the entry at index 56, and at `i` = 56 the one at index 0.
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    if (i != 0) forward += ',';
    forward += keys[i];
    if (i != 0) backward += ',';
    backward += keys[std::size(keys) - 1 - i];
  }
  EXPECT_EQ(metadata_of(backward), forward);
  // The metadata's own reader and writer give the same members.
  auto entries = json::parse_content("{" + backward + "}");
  // Fatal checks, because the next statements dereference the results and a failed read holds no
  // value.
  ASSERT_TRUE(entries);
  auto metadata = read_primitive_metadata(*entries);
  ASSERT_TRUE(metadata) << metadata.error().message;
  std::string text;
  // The emitter writes through the sink into `text`, so `text` has to be declared first and
  // outlive both. It is compared only after `finish()`.
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  // `write_primitive_metadata` emits members only, which lets a primitive place them after its own
  // fields. The caller has to open and close the object around them.
  out.begin_object();
  write_primitive_metadata(out, *metadata);
  out.end_object();
  out.finish();
  EXPECT_EQ(text, "{" + forward + "}");
}

// Exercises the clip rect and line style functions on their own, where the conventions differ from
// the metadata members: the write functions take the key as an argument and write null for an
// absent value.
TEST(DisplayMetadata, ClipRectAndLineStyleHelpers) {
  auto clip = read_clip_rect(*json::parse_content("[1,2]"));
  ASSERT_TRUE(clip);
  // A short array fills slots from the front, so `[1,2]` sets `x` and `y` and leaves `w` and `h`
  // unset. Too many elements are an error, as the next read shows.
  EXPECT_EQ(clip->x, DisplayNumber::from_u64(1));
  EXPECT_FALSE(clip->w);
  EXPECT_EQ(read_clip_rect(*json::parse_content("[1,2,3,4,5]")).error().message,
            "invalid length 5, expected 4 elements in sequence");
  // Uses the one-key map form of the enum; an empty object is accepted as its content.
  auto style = read_border_line_style(*json::parse_content(R"({"groove":{}})"));
  ASSERT_TRUE(style);
  EXPECT_EQ(*style, BorderLineStyle::Groove);

  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  out.begin_object();
  // The clip still lacks `w` and `h`, so only `x` and `y` appear inside it. Unset coordinates are
  // left out, while a clip that is absent as a whole, as in the next call, is written as
  // `"none":null`.
  write_clip_rect(out, "paintClip", *clip);
  write_clip_rect(out, "none", std::nullopt);
  write_border_line_style(out, "style", BorderLineStyle::ThinThick);
  write_border_line_style(out, "unset", std::nullopt);
  out.end_object();
  out.finish();
  EXPECT_EQ(text, R"({"paintClip":{"x":1,"y":2},"none":null,"style":"thinThick","unset":null})");
}

}  // namespace
}  // namespace qo::display

namespace qo::display {
namespace {

// The matchers return a key's index in declaration order, the same index as its slot in the array
// form: `pos` is 3, as in `["k",null,"g",-5]`. An unknown key gives the number of fields, 14 for
// the widget and 2 for a list item, so a caller must test for that value before using the result
// as a slot. `Kind` and `lockedd` show that case and full length both matter, and an empty key is
// simply unknown.
TEST(DisplayMetadata, WidgetKeyMatchers) {
  EXPECT_EQ(match_inline_sdt_widget_field("kind"), 0u);
  EXPECT_EQ(match_inline_sdt_widget_field("pos"), 3u);
  EXPECT_EQ(match_inline_sdt_widget_field("locked"), 13u);
  EXPECT_EQ(match_inline_sdt_widget_field("Kind"), 14u);
  EXPECT_EQ(match_inline_sdt_widget_field("lockedd"), 14u);
  EXPECT_EQ(match_inline_sdt_list_item_field("value"), 1u);
  EXPECT_EQ(match_inline_sdt_list_item_field(""), 2u);
}

}  // namespace
}  // namespace qo::display
