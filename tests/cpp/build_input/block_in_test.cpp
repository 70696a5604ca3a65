/*
 * Checks how JSON text becomes blocks, measures and pairs of the two by comparing printed
 * outcomes: the record written back as JSON, or "!" and the error message. Each RoadCase goes
 * through expect_roads, which reads the same input from a normalized value tree and from buffered
 * content, and expects one text for both unless the case gives a second. Writing the record back
 * shows filled-in defaults, dropped keys and number types in one string. Pairs and bare paragraph
 * extents are read from the value tree only, and repeated keys from buffered content only.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_input_cases.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/build_input/paragraph_block_in_json.h"
#include "layout/build_input/run_in_json.h"
#include "layout/build_input/table_block_in_json.h"

namespace qo::build_input {
namespace {

using testing::Case;
using testing::normalized;
using testing::outcome;

// A block, measure or run read as the bridge reads it (value tree, whole floats made integers)
// and from buffered content parsed from the same text.
template <class T>
std::string from_value(std::string_view text, const json::Codec<T>& codec) {
  return outcome(json::read_value(normalized(text), codec), codec);
}
template <class T>
std::string from_entries(std::string_view text, const json::Codec<T>& codec) {
  // Text that does not parse comes back here as "!" and the parser's message, while on the value
  // road the helper itself records a test failure and goes on with a default value.
  auto content = json::parse_content(text);
  if (!content) return "!" + content.error().message;
  return outcome(json::read_content(*content, codec), codec);
}

// Expected outcomes on the two roads; `buffered` empty means the same as from the value tree.
struct RoadCase {
  std::string_view input;
  std::string_view value;
  // An empty view can mean "not given" because no outcome is empty: an error starts with "!" and a
  // record prints as JSON text.
  std::string_view buffered = {};
};

// The checks are EXPECT, so one failing case does not hide the later ones; the input printed with
// a failure tells which case it was, and the suffix tells which road.
template <class T>
void expect_roads(std::span<const RoadCase> cases, const json::Codec<T>& codec) {
  for (const RoadCase& c : cases) {
    EXPECT_EQ(from_value(c.input, codec), c.value) << c.input;
    EXPECT_EQ(from_entries(c.input, codec), c.buffered.empty() ? c.value : c.buffered) << c.input << " (buffered)";
  }
}

// A measure may be an object, or an array with the kind first and the fields after it in order:
// ["shape",12.5,40] is width 12.5 and height 40.0. Fields left off the end take defaults, so
// ["shape",10] has height 0.0. The length in an error does not count the kind, which is why
// ["shape",1,2,3] is reported as 3 against 2.
TEST(MeasureIn, UnionAndExtents) {
  // A number as the kind splits the roads. The value tree refuses it, while buffered content takes
  // it as a variant position: 2 reads as image and 9 as unsupported. A kind of -1 fails on both
  // with the same message, so that case needs no second text. As an array sectionBreak admits no
  // further elements, but in an object an extra key such as "lines" on columnBreak is ignored.
  const RoadCase cases[] = {
      {R"(["shape",12.5,40])", R"({"kind":"shape","width":12.5,"height":40.0})"},
      {R"({"kind":"chart","height":2,"width":1})", R"({"kind":"chart","width":1.0,"height":2.0})"},
      {R"(["shape",10])", R"({"kind":"shape","width":10.0,"height":0.0})"},
      {R"(["shape",1,2,3])", "!invalid length 3, expected 2 elements in sequence"},
      {R"(["sectionBreak",1,2])", "!invalid length 2, expected 0 elements in sequence"},
      {R"(["sectionBreak"])", R"({"kind":"unsupported"})"},
      {R"({"kind":"columnBreak","lines":"anything"})", R"({"kind":"unsupported"})"},
      {R"({"kind":2,"width":3})", "!invalid type: integer `2`, expected variant identifier",
       R"({"kind":"image","width":3.0,"height":0.0})"},
      {R"({"kind":9})", "!invalid type: integer `9`, expected variant identifier", R"({"kind":"unsupported"})"},
      {R"({"kind":-1})", "!invalid type: integer `-1`, expected variant identifier"},
      {"[]", "!missing field `kind`"},
      {R"("paragraph")", R"(!invalid type: string "paragraph", expected internally tagged enum MeasureIn)"},
      {R"({"kind":"table"})", R"({"kind":"table","rows":[],"columnWidths":[],"totalWidth":0.0,"totalHeight":0.0})"},
      {R"({"kind":"table","rows":[{"cells":[{"blocks":[{"kind":"table","rows":[[[[[["paragraph",[],12]]]]]]}],)"
       R"("width":5}],"height":9}],"columnWidths":[1,2.5]})",
       R"({"kind":"table","rows":[{"cells":[{"blocks":[{"kind":"table","rows":[{"cells":[{"blocks":[)"
       R"({"kind":"paragraph","lines":[],"totalHeight":12.0}],"width":0.0,"height":0.0}],"height":0.0}],)"
       R"("columnWidths":[],"totalWidth":0.0,"totalHeight":0.0}],"width":5.0,"height":0.0}],"height":9.0}],)"
       R"("columnWidths":[1.0,2.5],"totalWidth":0.0,"totalHeight":0.0})"},
      {R"({"kind":"table","columnWidths":[1,"2"]})", R"(!invalid type: string "2", expected f64)"},
      {R"({"kind":"table","rows":{}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":"table","rows":[{"cells":[5]}]})", "!invalid type: integer `5`, expected struct TableCellExtentIn"},
      {R"({"kind":"table","rows":[7]})", "!invalid type: integer `7`, expected struct TableRowExtentIn"},
      {R"({"kind":"image","width":"1"})", R"(!invalid type: string "1", expected f64)"},
      {R"({"kind":"image","height":null})", "!invalid type: null, expected f64"},
      {R"({"kind":"textBox","width":3})", R"({"kind":"textBox","width":3.0,"height":0.0,"innerMeasures":[]})"},
      {R"({"kind":"textBox","innerMeasures":[5]})", "!invalid type: integer `5`, expected struct ParagraphExtentIn"},
      {R"({"kind":"table","rows":[[[],1,2]]})", "!invalid length 3, expected 2 elements in sequence"},
  };
  // In the nested case the six brackets after the inner "rows" open the row list, a row, its
  // cells, a cell, its blocks and the paragraph. The 12 is therefore the paragraph's totalHeight,
  // and the inner row and cell sizes, which were not given, print as 0.0.
  expect_roads(std::span(cases), kMeasureInJson);
}

// An empty line object is valid and prints with zeros, false and empty lists, whereas an empty run
// advance prints as {} because its fields are written only when present. By position a line starts
// with headRun, headChar, tailRun, tailChar and width, so [3,0,5,12,410.5] runs from run 3, char 0
// to run 5, char 12.
TEST(MeasureIn, ParagraphLinesAndTypesetPieces) {
  // Keys the record does not keep are skipped whatever they hold, as visualOrder shows with "x"
  // and with null. Null is accepted for an optional field such as leftOffset, but it does not
  // stand for a default: width and lines refuse it.
  const RoadCase cases[] = {
      {R"({"kind":"paragraph"})", R"({"kind":"paragraph","lines":[],"totalHeight":0.0})"},
      {R"({"kind":"paragraph","lines":[{}]})",
       R"({"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":0.0,)"
       R"("ascent":0.0,"lineHeight":0.0,"syntheticFallback":false,"runAdvances":[],"clusterAdvances":[],)"
       R"("bidiSlices":[]}],"totalHeight":0.0})"},
      {R"(["paragraph",[[3,0,5,12,410.5]],20])",
       R"({"kind":"paragraph","lines":[{"headRun":3,"headChar":0,"tailRun":5,"tailChar":12,"width":410.5,)"
       R"("ascent":0.0,"lineHeight":0.0,"syntheticFallback":false,"runAdvances":[],"clusterAdvances":[],)"
       R"("bidiSlices":[]}],"totalHeight":20.0})"},
      {R"(["paragraph",[{"leftOffset":null,"descent":4,"segments":[1],"floatSkipBefore":3,)"
       R"("runAdvances":[[2,0,7,31.25,0],{}],"clusterAdvances":[{"xOffset":-1,"bidiLevel":255,"visualOrder":"x"}],)"
       R"("bidiSlices":[{"visualOrder":null,"bidiLevel":1}]}]])",
       R"({"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":0.0,)"
       R"("ascent":0.0,"lineHeight":0.0,"syntheticFallback":false,"floatSkipBefore":3.0,)"
       R"("runAdvances":[{"runIndex":2,"startChar":0,"endChar":7,"advance":31.25,"logicalOrder":0},{}],)"
       R"("clusterAdvances":[{"xOffset":-1.0,"bidiLevel":255}],"bidiSlices":[{"bidiLevel":1}]}],)"
       R"("totalHeight":0.0})"},
      {R"({"kind":"paragraph","lines":[{"headRun":-1}]})", "!invalid value: integer `-1`, expected u64"},
      {R"({"kind":"paragraph","lines":[{"headRun":1.5}]})", "!invalid type: floating point `1.5`, expected u64"},
      {R"({"kind":"paragraph","lines":[{"width":null}]})", "!invalid type: null, expected f64"},
      {R"({"kind":"paragraph","lines":[{"syntheticFallback":1}]})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"kind":"paragraph","lines":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"paragraph","lines":[7]})", "!invalid type: integer `7`, expected struct LineIn"},
      {R"({"kind":"paragraph","lines":[{"runAdvances":[[2,0,7,31.25,0,1]]}]})",
       "!invalid length 6, expected 5 elements in sequence"},
      {R"({"kind":"paragraph","lines":[{"bidiSlices":[{"bidiLevel":256}]}]})",
       "!invalid value: integer `256`, expected u8"},
      {R"({"kind":"paragraph","lines":[{"clusterAdvances":[5]}]})",
       "!invalid type: integer `5`, expected struct TypesetClusterAdvanceIn"},
      {R"({"kind":"paragraph","lines":[[0,0,0,0,0,0,0,false,null,null,null,[],[],[],1]]})",
       "!invalid length 15, expected 14 elements in sequence"},
  };
  // The wording depends on what is wrong with a number. -1 is an integer outside u64, so it is an
  // invalid value; 1.5 is no integer, so it is an invalid type. A u8 ends at 255, hence bidiLevel
  // 255 passes and 256 fails. Arrays are strict about extra elements, 14 being the most for a line
  // and 5 for a run advance, although objects ignore extra keys.
  expect_roads(std::span(cases), kMeasureInJson);
  // These extents carry no kind, so the array form starts with the lines: [[],3] is no lines and
  // totalHeight 3.0.
  EXPECT_EQ(outcome(read_paragraph_extent_in(normalized(R"([[[],3],{}])")), kParagraphExtentInListJson),
            R"([{"lines":[],"totalHeight":3.0},{"lines":[],"totalHeight":0.0}])");
  // One element too many is worded differently here than inside a measure, where the message gives
  // the allowed count. The expected texts cannot be swapped between the two.
  EXPECT_EQ(read_paragraph_extent_in(normalized("[[[],3,4]]")).error().message,
            "invalid length 3, expected fewer elements in array");
  // Null is an error, not an empty list.
  EXPECT_EQ(read_paragraph_extent_in(normalized("null")).error().message, "invalid type: null, expected a sequence");
}

// Each half is read by its own kind and the two are not compared, so a table block may stand
// beside a shape measure. An object may name the halves in either order and carry extra keys; an
// array must hold the block, then the measure, and nothing more.
TEST(MeasuredBlockIn, PairsAreReadWithoutMatchingKinds) {
  // Both halves are required, and {} is reported by its missing block. An unknown block kind such
  // as "x" is no error, so that case gets as far as the missing measure. When both halves are bad,
  // as with kind 1 beside an empty measure, the block's error is the one returned.
  const Case cases[] = {
      {R"([{"measure":["shape",1,2],"block":{"kind":"table","id":1},"extra":5}])",
       R"([{"block":{"kind":"table","sdtGroups":[],"id":1,"rows":[]},"measure":{"kind":"shape","width":1.0,"height":2.0}}])"},
      {R"([[{"kind":"sectionBreak","x":[]},{"kind":"columnBreak"}]])",
       R"([{"block":{"kind":"unsupported"},"measure":{"kind":"unsupported"}}])"},
      {"[]", "[]"},
      {"{}", "!invalid type: map, expected a sequence"},
      {"[{}]", "!missing field `block`"},
      {R"([{"block":{"kind":"x"}}])", "!missing field `measure`"},
      {R"([[{"kind":"paragraph","id":1}]])", "!invalid length 1, expected struct MeasuredBlockIn with 2 elements"},
      {"[[]]", "!invalid length 0, expected struct MeasuredBlockIn with 2 elements"},
      {R"([[{"kind":"x"},{"kind":"image"},{}]])", "!invalid length 3, expected fewer elements in array"},
      {"[5]", "!invalid type: integer `5`, expected struct MeasuredBlockIn"},
      {R"([{"block":{"kind":1,"id":1},"measure":{}}])", "!invalid type: integer `1`, expected variant identifier"},
      {R"([{"block":"paragraph","measure":{}}])",
       R"(!invalid type: string "paragraph", expected internally tagged enum BlockIn)"},
      {R"([{"block":[],"measure":{}}])", "!missing field `kind`"},
  };
  // Only the value tree is read here, so one expected text per case is enough.
  for (const Case& c : cases)
    EXPECT_EQ(outcome(read_measured_block_in(normalized(c.input)), kMeasuredBlockInListJson), c.expected) << c.input;
}

// The id must be present but may be null: without the key the read fails, while a null id is kept
// and written back. Null for floating, bidi, justification or compatibilityMode counts as absent,
// yet rows refuses it. Keys are case-sensitive, so "Rows":5 is an unknown key and rows stays
// empty.
TEST(TableBlockIn, RowsCellsAndNestedBlocks) {
  // As an array a table holds sdtGroups, then id. ["table"] and ["table",[]] both report length 1,
  // because sdtGroups may be left off and id, at index 1, is the first element that may not. Rows
  // and cells also have array forms: [[],true] is cells and isHeader, ["btLr"] is a textDirection,
  // and [5,"a"] in trackedIns is revisionId and author.
  const RoadCase cases[] = {
      {R"({"kind":"table","id":7})", R"({"kind":"table","sdtGroups":[],"id":7,"rows":[]})"},
      {R"(["table",[],5])", R"({"kind":"table","sdtGroups":[],"id":5,"rows":[]})"},
      {R"(["table",[]])", "!invalid length 1, expected struct TableBlockIn with 11 elements"},
      {R"(["table"])", "!invalid length 1, expected struct TableBlockIn with 11 elements"},
      {R"(["table",[],1,[],null,null,null,null,null,null,null,null,1])",
       "!invalid length 12, expected 11 elements in sequence"},
      {R"({"kind":"table","id":null,"floating":null,"bidi":null,"justification":null,"compatibilityMode":null,)"
       R"("Rows":5,"columnWidths":[1]})",
       R"({"kind":"table","sdtGroups":[],"id":null,"rows":[]})"},
      {R"({"kind":"table","id":1,"compatibilityMode":15,"indent":-3,"cellMarginLeft":7.5,"caption":"c",)"
       R"("description":"d","bidi":true,"justification":"center","sdtGroups":[{"id":"g"}]})",
       R"({"kind":"table","sdtGroups":[{"id":"g","sdtType":""}],"id":1,"rows":[],"bidi":true,)"
       R"("justification":"center","indent":-3.0,"compatibilityMode":15,"cellMarginLeft":7.5,"caption":"c",)"
       R"("description":"d"})"},
      {R"({"kind":"table","id":1,"rows":[{},[[],true],{"cells":[{},["btLr"]],"trackedIns":[5,"a"]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[]},{"cells":[],"isHeader":true},)"
       R"({"cells":[{"blocks":[]},{"textDirection":"btLr","blocks":[]}],"trackedIns":{"revisionId":5,"author":"a"}}]})"},
      // A cell holds blocks of any kind, nested tables included, read through the block union.
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"blocks":[{"kind":"table","id":2,"rows":[{"cells":)"
       R"([{"blocks":[["paragraph",[],3],{"kind":"sectionBreak"}],"colSpan":0}]}]}]}]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[{"blocks":[{"kind":"table","sdtGroups":[],)"
       R"("id":2,"rows":[{"cells":[{"blocks":[{"kind":"paragraph","sdtGroups":[],"id":3,"runs":[]},)"
       R"({"kind":"unsupported"}],"colSpan":0}]}]}]}]}]})"},
      // Inside a cell the blocks are buffered, so a variant position stands for its kind.
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"blocks":[{"kind":1,"id":2},{"kind":9}]}]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[{"blocks":[{"kind":"table","sdtGroups":[],)"
       R"("id":2,"rows":[]},{"kind":"unsupported"}]}]}]})"},
      {R"({"kind":"table"})", "!missing field `id`"},
      {R"({"kind":"table","id":1,"rows":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"table","id":1,"compatibilityMode":14.5})", "!invalid type: floating point `14.5`, expected u8"},
      {R"({"kind":"table","id":1,"compatibilityMode":256})", "!invalid value: integer `256`, expected u8"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"colSpan":4294967296}]}]})",
       "!invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"rowSpan":2.5}]}]})",
       "!invalid type: floating point `2.5`, expected u32"},
      {R"({"kind":"table","id":1,"rows":[[[],null,null,null,1]]})", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[[null,[],null,null,null,null,null,null,null,null,1]]}]})",
       "!invalid length 11, expected 10 elements in sequence"},
      {R"({"kind":"table","id":1,"rows":[{},{},{"cells":[{"blocks":[{"kind":"table","id":2,"rows":[{},{},)"
       R"({"cells":[{"noWrap":"yes"}]}]}]}]}]})",
       R"(!invalid type: string "yes", expected a boolean)"},
      {R"({"kind":"table","id":1,"rows":[5]})", "!invalid type: integer `5`, expected struct TableRowIn"},
  };
  // 4294967296 is 2 to the power 32, one more than a u32 holds, while a colSpan of 0 is in range
  // and kept as given. An error deep inside, such as noWrap "yes" in the third row of an inner
  // table, comes out with its plain message and no path to the row or cell.
  expect_roads(std::span(cases), kBlockInJson);
}

// Unlike a row or a cell, a floating position given as an array needs all 10 elements, though each
// may be null. Too few and too many are worded differently: 9 gives "expected struct
// FloatingTablePosition with 10 elements", 11 gives "expected 10 elements in sequence". As an
// object it may leave fields out, and "tblpx" is ignored because only "tblpX" matches.
TEST(TableBlockIn, FloatingPositionAndCellRecords) {
  // Edges go by position and a null leaves its edge unset, so borders [null,{"style":"double"}]
  // sets only the right one. Padding [4,8,4] gives top 4.0, right 8.0 and bottom 4.0, and the edge
  // that was not given is not printed.
  const RoadCase cases[] = {
      {R"({"kind":"table","id":1,"floating":{"horzAnchor":"margin","tblpXSpec":"center","tblpY":12,"tblpx":3}})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[],"floating":{"horzAnchor":"margin","tblpXSpec":"center",)"
       R"("tblpY":12.0}})"},
      {R"({"kind":"table","id":1,"floating":[null,null,null,null,null,null,null,null,null,null]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[],"floating":{}})"},
      {R"({"kind":"table","id":1,"floating":[null,null,null,null,null,null,null,null,null]})",
       "!invalid length 9, expected struct FloatingTablePosition with 10 elements"},
      {R"({"kind":"table","id":1,"floating":[]})",
       "!invalid length 0, expected struct FloatingTablePosition with 10 elements"},
      {R"({"kind":"table","id":1,"floating":[null,null,null,null,null,null,null,null,null,null,null]})",
       "!invalid length 11, expected 10 elements in sequence"},
      {R"({"kind":"table","id":1,"floating":{"tblpX":"3"}})", R"(!invalid type: string "3", expected f64)"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"borders":[null,{"style":"double"}],"padding":[4,8,4],)"
       R"("trackedMarker":{"kind":"merge","info":{}}}]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[{"blocks":[],"borders":{"right":{"style":"double"}},)"
       R"("padding":{"top":4.0,"right":8.0,"bottom":4.0},"trackedMarker":{"kind":"merge","info":{}}}]}]})"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":[{"del":{}},[5]]}]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[{"blocks":[],)"
       R"("trackedMarker":{"kind":"del","info":{"revisionId":5}}}]}]})"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":{"del":null},"info":[]}}]}]})",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[{"cells":[{"blocks":[],)"
       R"("trackedMarker":{"kind":"del","info":{}}}]}]})"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":"INS","info":{}}}]}]})",
       "!unknown variant `INS`, expected one of `ins`, `del`, `merge`"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":{"del":1},"info":{}}}]}]})",
       "!invalid type: integer `1`, expected unit"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":{},"info":{}}}]}]})",
       "!invalid value: map, expected map with a single key"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":null,"info":{}}}]}]})",
       "!invalid type: null, expected string or map"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":"ins"}}]}]})", "!missing field `info`"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{}}]}]})", "!missing field `kind`"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":{"kind":"ins","info":null}}]}]})",
       "!invalid type: null, expected struct RevisionInfoIn"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":["ins"]}]}]})",
       "!invalid length 1, expected struct CellMarkerIn with 2 elements"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"trackedMarker":["ins",{},1]}]}]})",
       "!invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"padding":{"top":"4"}}]}]})", R"(!invalid type: string "4", expected f64)"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"borders":[null,null,null,null,null]}]}]})",
       "!invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"table","id":1,"rows":[{"cells":[{"borders":{"top":"single"}}]}]})",
       R"(!invalid type: string "single", expected struct BorderEdgeIn)"},
  };
  // A tracked marker needs both kind and info. The kind is a string or a map with a single key
  // whose value is empty: {"del":null} and {"del":{}} both read as del, while {"del":1} and {}
  // fail. The info may be {} or [], which leave its fields unset, but not null.
  expect_roads(std::span(cases), kBlockInJson);
}

// A block kind that is not recognised reads as unsupported instead of failing, and matching is
// case-sensitive, so "Paragraph" is unsupported too. The marker kind inside a cell is stricter and
// rejects "INS" as an unknown variant.
TEST(BlockIn, UnionOnBothRoads) {
  // The same number gives two outcomes: kind 1 is refused from the value tree and is a table from
  // buffered content. The kind need not come first in an object, as the case with id before it
  // shows.
  const RoadCase cases[] = {
      {R"({"kind":1,"id":1})", "!invalid type: integer `1`, expected variant identifier",
       R"({"kind":"table","sdtGroups":[],"id":1,"rows":[]})"},
      {R"({"id":1,"kind":"Paragraph"})", R"({"kind":"unsupported"})"},
      {R"({"kind":"pageBreak","kind2":1})", R"({"kind":"unsupported"})"},
      {R"("paragraph")", R"(!invalid type: string "paragraph", expected internally tagged enum BlockIn)"},
      {"[]", "!missing field `kind`"},
      {R"({"id":1})", "!missing field `kind`"},
  };
  expect_roads(std::span(cases), kBlockInJson);
  // Repeated keys are checked on the buffered road alone. The repeat is an error even when both
  // values agree, as with kind here.
  EXPECT_EQ(from_entries(R"({"kind":"table","id":1,"kind":"table"})", kBlockInJson), "!duplicate field `kind`");
  EXPECT_EQ(from_entries(R"({"kind":"table","id":1,"id":2})", kBlockInJson), "!duplicate field `id`");
}

// Tables nested as deep as JSON text admits (six levels per table) read on both roads.
TEST(BlockIn, DeeplyNestedTables) {
  std::string text;
  // Each table opens an object and an array three times over, so 20 tables and the paragraph
  // inside them reach 20 * 6 + 1 = 121 levels.
  constexpr int kDepth = 20;
  for (int i = 0; i < kDepth; ++i) text += R"({"kind":"table","id":1,"rows":[{"cells":[{"blocks":[)";
  text += R"({"kind":"paragraph","id":2})";
  // Closes in reverse what one pass of the first loop opened: blocks, cell, cells, row, rows,
  // table.
  for (int i = 0; i < kDepth; ++i) text += "]}]}]}";
  auto block = read_block_in(normalized(text));
  // ASSERT leaves the test on failure, so the dereference below is reached only when a block was
  // read.
  ASSERT_TRUE(block) << block.error().message;
  // Points into the block above and moves inward without copying, so that block must outlive the
  // walk.
  const BlockIn* level = &*block;
  int tables = 0;
  // Ends at the first level that is not a table, which should be the innermost paragraph.
  while (const auto* table = std::get_if<TableBlockIn>(level)) {
    ++tables;
    // at() throws if a row, cell or block was lost on the way, which fails the test instead of
    // reading past the end.
    level = &table->rows.at(0).cells.at(0).blocks.at(0);
  }
  // The count proves that no level was dropped, and the next check that the walk ended at the
  // paragraph and not at an unsupported block.
  EXPECT_EQ(tables, kDepth);
  EXPECT_TRUE(std::holds_alternative<ParagraphBlockIn>(*level));
  // This compares the two roads only with each other; that the nested text reads correctly is
  // shown by the walk above.
  EXPECT_EQ(from_entries(text, kBlockInJson), from_value(text, kBlockInJson));
}

}  // namespace
}  // namespace qo::build_input
