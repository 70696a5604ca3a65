/*
 * Checks the reading of a whole layout input, its options, the measured extent of each block and
 * typeset rows, all from JSON. An input pairs blocks with their measures and carries options that
 * may be left out; the readers check the shape of the data but not whether a block and its measure
 * belong together. Results are compared as sorted value text, or as "!" and the error message.
 * Options must also survive being written and read again. The nesting test fixes the depth at
 * which reading stops with an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/contract/block_extent_json.h"
#include "layout/contract/layout_input_json.h"
#include "layout/contract/layout_options_json.h"
#include "layout/contract/typeset_row_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;

// The envelope's outcome: "!" and the message without position, else the options' value form.
std::string envelope(std::string_view text) {
  // The options are the only part printed, so a successful row says nothing about the measured
  // items; those are looked at separately.
  auto input = read_layout_input(text);
  if (!input) return "!" + input.error().message;
  return json::to_compact_text(layout_options_to_value(input->options));
}

// A measure's value form, or "!" and the message.
std::string measure(std::string_view text) {
  auto extent = read_block_extent(text);
  if (!extent) return "!" + extent.error().message;
  return json::to_compact_text(block_extent_to_value(*extent));
}

// Absent options are written as null, with one exception: sectionPageRestarts has no entry here
// because the writer leaves it out when it is absent.
constexpr std::string_view kNullOptions =
    R"({"bodyBreakType":null,"columns":null,"contractVersion":null,"defaultLineHeight":null,"evenAndOddHeaders":null,)"
    R"("finalMargins":null,"finalPageSize":null,"footerContentHeights":null,"footnoteReservedHeights":null,)"
    R"("headerContentHeights":null,"margins":null,"pageGap":null,"pageSize":null,"sections":null,"titlePage":null})";

TEST(LayoutInputJson, Envelope) {
  // Options may be missing, as in [[]], but not null. An array with too many elements gives
  // "trailing characters", the same message as text after the document; whitespace there is
  // accepted. A measured item may be an object, or an array with the block first and the measure
  // second.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"measured": []})", kNullOptions},
      {R"({"measured": [], "options": {}, "extra": [1]})", kNullOptions},
      {"[[]]", kNullOptions},
      {"[[], {}]", kNullOptions},
      {"[]", "!invalid length 0, expected struct Input with 2 elements"},
      {"[[], {}, 1]", "!trailing characters"},
      {"7", "!invalid type: integer `7`, expected struct Input"},
      {R"({"options": {}})", "!missing field `measured`"},
      {R"({"measured": [], "options": null})", "!invalid type: null, expected struct LayoutOptions"},
      {R"({"measured": [], "measured": []})", "!duplicate field `measured`"},
      {R"({"measured": []} x)", "!trailing characters"},
      {"{\"measured\": []} \t\r\n", kNullOptions},
      {R"({"measured": [{"block": {"kind":"pageBreak","id":1}}]})", "!missing field `measure`"},
      {R"({"measured": [{"measure": {"kind":"pageBreak"}}]})", "!missing field `block`"},
      {R"({"measured": [[{"kind":"pageBreak","id":1}, {"kind":"pageBreak"}, 3]]})", "!trailing characters"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(envelope(input), expected) << input;

  // A flow read in both forms, with a paragraph paired with an image measure (pagination's
  // business, not the reader's).
  auto input = read_layout_input(R"({"measured": [
      {"measure": {"kind": "paragraph", "lines": [], "totalHeight": 0}, "block": {"kind": "paragraph", "id": 1, "runs": []}},
      [{"kind": "paragraph", "id": 2, "runs": []}, {"kind": "image", "width": 100, "height": 50.5}]]})");
  // The first item names its entries with the measure ahead of the block, and the second is the
  // array form. Both must put the block and the measure in the right member.
  ASSERT_TRUE(input) << input.error().display();
  ASSERT_EQ(input->measured.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<ParagraphBlock>(input->measured[1].block));
  EXPECT_EQ(std::get<ImageExtent>(input->measured[1].measure).height, 50.5);
  // The position falls on the 5: the brace is column 1, the quoted name takes columns 2 to 11,
  // then come the colon, the space and the value at 14.
  EXPECT_EQ(read_layout_input(R"({"measured": 5})").error().display(),
            "invalid type: integer `5`, expected a sequence at line 1 column 14");
}

TEST(LayoutInputJson, NestingLimit) {
  const auto nested = [](int depth) {
    // The envelope, "measured", one item, its block and its runs: five containers, then
    // arrays standing where a run belongs.
    std::string text = R"({"measured":[{"measure":{"kind":"pageBreak"},"block":{"kind":"paragraph","id":1,"runs":[)";
    // A depth of 7 adds two brackets inside the runs array. At 127 the added arrays are accepted
    // as JSON, and the failure is the ordinary one for an array standing where a run belongs; one
    // more level meets the limit first.
    for (int i = 5; i < depth; ++i) text += "[";
    for (int i = 5; i < depth; ++i) text += "]";
    return text + "]}}]}";
  };
  EXPECT_EQ(read_layout_input(nested(127)).error().message, "invalid type: sequence, expected variant identifier");
  EXPECT_EQ(read_layout_input(nested(128)).error().message, "recursion limit exceeded");
}

TEST(LayoutOptionsJson, ReadAndWritten) {
  // An expected string is a fragment to be found in the written options, and an empty one only
  // asks that the input reads. The comma after "contractVersion":3 keeps 30 or 3.0 from matching.
  // 4294967296 is one past the largest u32. The footnote heights are a map, where a repeated key
  // "2" keeps the last value, 30, unlike a repeated field such as pageGap. Restart entries may be
  // null but section entries may not. Trailing slots may be left off for the options and for a
  // section, so [3] reads, but a restart needs both of its elements.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"contractVersion":3})", R"("contractVersion":3,)"},
      {R"({"contractVersion":-1})", "!invalid value: integer `-1`, expected u32"},
      {R"({"contractVersion":4294967296})", "!invalid value: integer `4294967296`, expected u32"},
      {R"({"contractVersion":3.0})", "!invalid type: floating point `3.0`, expected u32"},
      {R"({"contractVersion":"3"})", R"(!invalid type: string "3", expected u32)"},
      {R"({"pageGap":12,"pageGap":24})", "!duplicate field `pageGap`"},
      {R"({"pageWidth":{},"pagesize":[1],"pageSize":null})", ""},
      {R"({"titlePage":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"titlePage":false})", R"("titlePage":false})"},
      {R"({"bodyBreakType":"NextPage"})",
       "!unknown variant `NextPage`, expected one of `continuous`, `nextPage`, `evenPage`, `oddPage`, `nextColumn`"},
      {R"({"bodyBreakType":{"nextPage":{}}})", "!invalid type: map, expected unit"},
      {R"({"footnoteReservedHeights":{"2":10,"2":30}})", R"("footnoteReservedHeights":{"2":30.0},)"},
      {R"({"footnoteReservedHeights":{"1":null}})", "!invalid type: null, expected f64"},
      {R"({"footnoteReservedHeights":[]})", "!invalid type: sequence, expected a map"},
      {R"({"footnoteReservedHeights":{}})", R"("footnoteReservedHeights":{},)"},
      {R"({"headerContentHeights":{"first":[1,2],"default":20}})", R"("headerContentHeights":{"default":20,"first":[1,2]},)"},
      {R"({"headerContentHeights":0})", R"("headerContentHeights":0,)"},
      {R"({"sectionPageRestarts":[null,{"start":5,"alignParity":false}]})",
       R"("sectionPageRestarts":[null,{"alignParity":false,"start":5}],)"},
      {R"({"sectionPageRestarts":[]})", R"("sectionPageRestarts":[],)"},
      {R"({"sectionPageRestarts":[{"start":3,"alignParity":true,"note":"x"}]})", R"("sectionPageRestarts":[{"alignParity":true,"start":3}],)"},
      {R"({"sectionPageRestarts":[{"start":1}]})", "!missing field `alignParity`"},
      {R"({"sectionPageRestarts":[{"alignParity":true}]})", "!missing field `start`"},
      {R"({"sectionPageRestarts":[{}]})", "!missing field `start`"},
      {R"({"sectionPageRestarts":[{"start":2.5,"alignParity":true}]})", "!invalid type: floating point `2.5`, expected u64"},
      {R"({"sectionPageRestarts":[[1]]})", "!invalid length 1, expected struct SectionPageRestart with 2 elements"},
      {R"({"sections":[null]})", "!invalid type: null, expected struct SectionLayoutContract"},
      {R"({"sections":[{"columns":{"count":2}}]})", "!missing field `gap`"},
      {R"({"sections":[{"sectionId":null}]})", R"("sections":[{}],)"},
      {R"({"sections":[{"sectionId":7}]})", "!invalid type: integer `7`, expected a string"},
      {R"({"sections":[{"pageSize":{"w":"wide"},"watermark":7}]})", R"("sections":[{"pageSize":{"w":"wide"},"watermark":7}],)"},
      {R"({"sections":[["s1"]]})", R"("sections":[{"sectionId":"s1"}],)"},
      {R"({"pageSize":[612,792],"margins":{"top":1,"right":2,"bottom":3,"left":4},"columns":{"count":2,"gap":10}})",
       R"("columns":{"count":2.0,"gap":10.0},)"},
      {"[3]", R"("contractVersion":3,)"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]", "!trailing characters"},
  };
  for (const auto& [options, expected] : cases) {
    auto read = read_layout_options(options);
    // The emptiness test comes first because an empty view has no character at index 0. If the
    // input is wrongly accepted, the word "read" is compared and fails the row.
    if (!expected.empty() && expected[0] == '!') {
      EXPECT_EQ(read ? "read" : "!" + read.error().message, expected) << options;
      continue;
    }
    ASSERT_TRUE(read) << options << ": " << read.error().message;
    const std::string tree = json::to_compact_text(layout_options_to_value(*read));
    EXPECT_NE(tree.find(expected), std::string::npos) << options << " gave " << tree;
    // The value form reads back as the same options.
    auto again = read_layout_options(tree);
    // The tree spells absent options as null, so this second read also proves that the reader
    // takes those nulls as absent.
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_TRUE(*again == *read) << options;
  }
}

TEST(LayoutOptionsJson, ListReadersAndEntryWriters) {
  // There are two layers here: the read succeeds, and the optional inside it is empty because the
  // text was null.
  auto restarts = read_section_page_restarts("null");
  ASSERT_TRUE(restarts);
  EXPECT_FALSE(restarts->has_value());
  auto sections = read_section_layout_contracts(R"([{"noteSettings":{"b":1,"a":null}}])");
  ASSERT_TRUE(sections);
  json::Object holder;
  section_layout_contracts_to_value(holder, *sections);
  // Called on its own, this writer gives null for an absent list, whereas the whole options value
  // leaves that entry out.
  section_page_restarts_to_value(holder, std::nullopt);
  footnote_reserved_heights_to_value(holder, std::nullopt);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"footnoteReservedHeights":null,"sectionPageRestarts":null,"sections":[{"noteSettings":{"a":null,"b":1}}]})");
}

TEST(BlockExtentJson, ReadAndWritten) {
  // An extent has no array form, and an integer tag is refused, also within a table cell. Unknown
  // tags and break kinds ignore their other entries, so a section break with width "wide" still
  // reads. A text box must have innerMeasures, while for a shape it is optional: null is dropped
  // and [] is kept. Cells hold extents in turn, so a table can sit inside a cell. In the last row
  // the height that is missing is the cell's, since the row has one.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"kind":"Paragraph","lines":[],"totalHeight":0})", R"({"kind":"unsupported"})"},
      {R"({"kind":"mystery","lines":5})", R"({"kind":"unsupported"})"},
      {R"({"kind":3})", "!invalid type: integer `3`, expected variant identifier"},
      {R"({"lines":[]})", "!missing field `kind`"},
      {R"({"kind":"pageBreak","kind":"pageBreak"})", "!duplicate field `kind`"},
      {R"(["pageBreak"])", "!invalid type: sequence, expected internally tagged enum BlockExtent"},
      {"null", "!invalid type: null, expected internally tagged enum BlockExtent"},
      {R"({"kind":"sectionBreak","width":"wide"})", R"({"kind":"sectionBreak"})"},
      {R"({"kind":"image","width":100,"height":50.5})", R"({"height":50.5,"kind":"image","width":100.0})"},
      {R"({"kind":"image","width":null,"height":1})", "!invalid type: null, expected f64"},
      {R"({"kind":"chart","width":1})", "!missing field `height`"},
      {R"({"kind":"textBox","width":1,"height":2})", "!missing field `innerMeasures`"},
      {R"({"kind":"textBox","width":1,"height":2,"innerMeasures":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"textBox","width":1,"height":2,"innerMeasures":[]})", R"({"height":2.0,"innerMeasures":[],"kind":"textBox","width":1.0})"},
      {R"({"kind":"shape","width":1,"height":2,"innerMeasures":[]})", R"({"height":2.0,"innerMeasures":[],"kind":"shape","width":1.0})"},
      {R"({"kind":"shape","width":1,"height":2,"innerMeasures":null})", R"({"height":2.0,"kind":"shape","width":1.0})"},
      {R"({"kind":"paragraph","lines":[],"totalHeight":0})", R"({"kind":"paragraph","lines":[],"totalHeight":0.0})"},
      {R"({"kind":"table","rows":[],"columnWidths":[],"totalWidth":0,"totalHeight":0})",
       R"({"columnWidths":[],"kind":"table","rows":[],"totalHeight":0.0,"totalWidth":0.0})"},
      {R"({"kind":"table","rows":[],"totalWidth":0,"totalHeight":0})", "!missing field `columnWidths`"},
      {R"({"kind":"table","rows":[],"columnWidths":["a"],"totalWidth":0,"totalHeight":0})", R"(!invalid type: string "a", expected f64)"},
      {R"({"kind":"table","rows":[],"rows":[]})", "!duplicate field `rows`"},
      {R"({"kind":"table","rows":[{"cells":[{"blocks":[{"kind":"odd"},{"kind":"table","rows":[],"columnWidths":[1],"totalWidth":1,"totalHeight":1}],
           "width":1,"height":2,"colSpan":2,"rowSpan":null}],"height":2}],"columnWidths":[1],"totalWidth":1,"totalHeight":2})",
       R"({"columnWidths":[1.0],"kind":"table","rows":[{"cells":[{"blocks":[{"kind":"unsupported"},{"columnWidths":[1.0],"kind":"table","rows":[],"totalHeight":1.0,"totalWidth":1.0}],"colSpan":2.0,"height":2.0,"width":1.0}],"height":2.0}],"totalHeight":2.0,"totalWidth":1.0})"},
      {R"({"kind":"table","rows":[{"cells":[{"blocks":[{"kind":1}],"width":1,"height":2}],"height":2}],"columnWidths":[],"totalWidth":1,"totalHeight":2})",
       "!invalid type: integer `1`, expected variant identifier"},
      {R"({"kind":"table","rows":[{"cells":[{"blocks":[],"width":1}],"height":2}],"columnWidths":[],"totalWidth":1,"totalHeight":2})",
       "!missing field `height`"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(measure(input), expected) << input;

  // A default paragraph extent has no lines and a height of zero. The struct writer adds no
  // "kind", since the tag belongs to the enclosing extent.
  ParagraphExtent empty;
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_paragraph_extent(out, empty);
  }
  EXPECT_EQ(text, R"({"lines":[],"totalHeight":0.0})");
  json::Object holder;
  text_box_inner_measures_to_value(holder, std::vector<ParagraphExtent>{empty});
  table_extent_column_widths_to_value(holder, std::vector<double>{1, 2.5});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"columnWidths":[1.0,2.5],"innerMeasures":[{"lines":[],"totalHeight":0.0}]})");
}

TEST(TypesetRowJson, ReadAndWritten) {
  // These eight fields must be present. They are spelled exactly as the writer prints them, with
  // 300.0 for doubles and bare digits for indexes, so the same text serves as input and as
  // expected output.
  constexpr std::string_view kRequired =
      R"("headRun":0,"headChar":1,"tailRun":2,"tailChar":3,"width":300.0,"ascent":1.0,"descent":2.0,"lineHeight":3.0)";
  const std::string eight = "[{" + std::string(kRequired) + "}]";
  const std::string flag = "[{" + std::string(kRequired) + R"(,"syntheticFallback":false,"segments":[],"runAdvances":[{}],"zz":1}])";
  const std::string nulls = "[{" + std::string(kRequired) + R"(,"syntheticFallback":null,"segments":null}])";
  // Each piece type has its own fields: visualOrder is dropped from a run advance and xOffset from
  // a bidi slice, while a cluster advance keeps xOffset. The cluster input is out of order on
  // purpose of comparison with pieces_out, which follows field order.
  const std::string pieces = "[{" + std::string(kRequired) +
                             R"(,"runAdvances":[{"runIndex":0,"advance":null,"logicalOrder":3,"visualOrder":1}],)"
                             R"("clusterAdvances":[{"bidiLevel":1,"runIndex":2,"xOffset":4}],"bidiSlices":[{"bidiLevel":255,"xOffset":1}]}])";
  const std::string flag_out = "[{" + std::string(kRequired) + R"(,"syntheticFallback":false,"segments":[],"runAdvances":[{}]}])";
  const std::string pieces_out = "[{" + std::string(kRequired) +
      R"(,"runAdvances":[{"runIndex":0,"logicalOrder":3}],"clusterAdvances":[{"runIndex":2,"xOffset":4.0,"bidiLevel":1}],"bidiSlices":[{"bidiLevel":255}]}])";
  // False and an empty list are values and are written back, while null is dropped, so the nulls
  // row comes out as the eight fields alone. A bidiLevel of 255 fits in a u8 and 256 does not. Bad
  // values and duplicates are reported as they are met, before the check for missing fields, so
  // the leftOffset row does not complain about headRun.
  const Case kept[] = {
      {eight, eight},
      {flag, flag_out},
      {nulls, eight},
      {pieces, pieces_out},
      {R"([{"headRun":0,"headChar":2.0}])", "!invalid type: floating point `2.0`, expected u64"},
      {R"([{"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":1,"ascent":1,"lineHeight":1}])", "!missing field `descent`"},
      {R"([{"tailRun":0}])", "!missing field `headRun`"},
      {R"([{"leftOffset":1,"leftOffset":1}])", "!duplicate field `leftOffset`"},
      {R"([{"clusterAdvances":[{"bidiLevel":256}]}])", "!invalid value: integer `256`, expected u8"},
      {R"([{"runAdvances":[{"startChar":4.0}]}])", "!invalid type: floating point `4.0`, expected u64"},
      {R"([{"segments":[{"headRun":0}]}])", "!missing field `headChar`"},
      {R"([{"segments":[null]}])", "!invalid type: null, expected struct TypesetRowSegment"},
  };
  check_cases(kept, kTypesetRowListJson);
}

}  // namespace
}  // namespace qo::layout
