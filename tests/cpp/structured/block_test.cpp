// Blocks and tables: written forms and counts, and reading through a story's block list (from
// JSON text) and from buffered content.
#include "edit/structured/block.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::read_buffered;
using testing::text_of;

// Must stay the written form of TableAnchor{"s", 0}, since the writing test builds its blocks with
// that anchor and compares them with text made from this constant.
constexpr std::string_view kAnchor = R"({"kind":"table","story":"s","tableIndex":0})";
// Has all eight keys in written order, so it serves both as input and as the expected output.
constexpr std::string_view kControl =
    R"({"controlId":"c1","ooxmlId":null,"controlType":"richText","tag":null,"alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false})";
// The empty paragraph in its written form, with the null styleId spelled out.
constexpr std::string_view kParagraph = R"({"styleId":null,"inlines":[]})";

// A block object with the common keys first, then `rest` (",..." keys).
std::string block(std::string_view rest) {
  // The caller supplies the leading comma, so an empty rest still gives a valid object, one with
  // no kind. The id and anchor are fixed, which leaves each case to show only what differs.
  return R"({"id":"s0.b0","anchor":)" + std::string(kAnchor) + std::string(rest) + "}";
}

// Reads `[blocks]` from text, as a story's blocks are read: the outcome of the whole list, the
// message without the position (every failure has one).
std::string block_from_text(const std::string& blocks) {
  // A named string, because the view passed to the reader must not outlive the text it points
  // into.
  const std::string text = "[" + blocks + "]";
  auto read = read_block_list(std::string_view(text));
  // Checks the position here and leaves it out of the result, so one expected message can serve
  // this path and the buffered one, which makes no such check.
  if (!read) {
    EXPECT_TRUE(read.error().position.has_value()) << text;
    return "!" + read.error().message;
  }
  // Joins the blocks with nothing between them, so a list of one gives exactly that block's text.
  std::string out;
  for (const Block& b : *read) out += text_of(b);
  return out;
}
// Same list and same form of result as block_from_text, but read from json::Content. Keeping the
// two alike is what lets one table of cases test both readers.
std::string block_from_buffered(const std::string& blocks) {
  auto read = read_buffered("[" + blocks + "]", [](const json::Content& c) { return read_block_list(c); });
  if (!read) return "!" + read.error().message;
  std::string out;
  for (const Block& b : *read) out += text_of(b);
  return out;
}

// A paragraph without a style, holding one unformatted text inline. The ids and the inline's
// anchor are fixed; the text is the part that varies, so callers use it to bring in characters
// that need escapes.
ParagraphData paragraph_with(std::string text) {
  Inline piece{"s0.b0.i0", Anchor{ParagraphAnchor{"body", "00AA"}}, std::vector<FormattingMark>{}, std::nullopt, {},
               InlineKind{TextInline{std::move(text)}}};
  return ParagraphData{std::nullopt, {piece}};
}

TEST(BlockWriting, EveryKindWritesEveryKey) {
  // The same anchor as kAnchor, which block() puts into the expected text.
  const Anchor anchor{TableAnchor{"s", 0}};
  const ControlMetadata control{"c1", std::nullopt, "richText", std::nullopt, std::nullopt, std::nullopt, false, false};
  // One case for each of the eight block kinds, giving the keys that follow the anchor. Absent
  // optional values still appear: a list item writes a null heading and a control writes a null
  // story. The name breakType serves both section breaks and plain breaks, with different sets of
  // values.
  const struct {
    Block block;
    std::string rest;
  } cases[] = {
      {{"s0.b0", anchor, {ParagraphBlock{{}}}}, R"(,"kind":"paragraph","paragraph":{"styleId":null,"inlines":[]})"},
      {{"s0.b0", anchor, {HeadingBlock{{"Heading1", {}}, {0, {StyleOutline{"Heading1"}}}}}},
       R"(,"kind":"heading","paragraph":{"styleId":"Heading1","inlines":[]},"heading":{"outlineLevel":0,"source":{"kind":"style","styleId":"Heading1"}})"},
      {{"s0.b0", anchor, {ListItemBlock{{}, ListInfo{"1", std::nullopt, 0, "bullet", std::nullopt, ListMarkerSuffix::Tab, false}, std::nullopt}}},
       R"(,"kind":"listItem","paragraph":{"styleId":null,"inlines":[]},"list":{"numId":"1","abstractNumId":null,"level":0,"format":"bullet","marker":null,"suffix":"tab","markerHidden":false},"heading":null)"},
      {{"s0.b0", anchor, {TableBlock{{0, {}}}}}, R"(,"kind":"table","table":{"gridColumns":0,"rows":[]})"},
      {{"s0.b0", anchor, {ControlBlock{control, std::nullopt, {}}}},
       R"(,"kind":"contentControl","control":)" + std::string(kControl) + R"(,"story":null,"blocks":[])"},
      {{"s0.b0", anchor, {SectionBreakBlock{1, SectionBreakKind::OddPage}}},
       R"(,"kind":"sectionBreak","sectionIndex":1,"breakType":"oddPage")"},
      {{"s0.b0", anchor, {BreakBlock{BreakKind::Column}}}, R"(,"kind":"break","breakType":"column")"},
      {{"s0.b0", anchor, {UnsupportedBlock{"w:\"x\""}}}, R"(,"kind":"unsupported","element":"w:\"x\"")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(c.block), block(c.rest));
    expect_counts_agree(c.block);
    // Written text reads back equal, from text and from buffered content.
    auto back = Block::deserialize(std::string_view(text_of(c.block)));
    // Stops the test before the result is dereferenced; an EXPECT would go on and read a value
    // that is not there.
    ASSERT_TRUE(back.has_value()) << back.error().display();
    // Compares the values themselves, so a field that the writer dropped and the reader filled
    // with a default would show up whenever the case sets it to something else.
    EXPECT_EQ(*back, c.block);
  }
  // Nested controls and tables in cells keep their ids; escapes are counted.
  Block inner{"s0.b2.b0", anchor, {ParagraphBlock{paragraph_with("a\"b\\\x01\xC3\xA9")}}};
  // A one-cell table whose cell holds the inner paragraph again. Together with the control built
  // next, this makes the count pass through control, table, row, cell and paragraph, with a
  // newline to escape in the cell's story.
  Block cell_table{"s1.b4.r0.c1.b0", anchor, {TableBlock{{1, {{false, 0, 0, {{anchor, "t\n", 0, 1, 1, VerticalMerge::None, std::nullopt, {inner}}}}}}}}};
  Block outer{"s0.b2", anchor, {ControlBlock{control, "sdt:\"1\"", {inner, cell_table}}}};
  expect_counts_agree(outer);
  // The written text is a temporary that ends with this statement, so the block compared below
  // must hold its own copies of the strings.
  auto back = Block::deserialize(std::string_view(text_of(outer)));
  ASSERT_TRUE(back.has_value()) << back.error().display();
  EXPECT_EQ(*back, outer);
}

TEST(BlockReading, Cases) {
  // Starts with a comma, as block() requires, and already has its kind, so adding a second kind
  // gives the duplicate-key case.
  const std::string paragraph = R"(,"kind":"paragraph","paragraph":)" + std::string(kParagraph);
  // Leaves out story and blocks so that cases can add or omit them: a missing story reads as null,
  // a missing blocks key is an error.
  const std::string control = R"(,"kind":"contentControl","control":)" + std::string(kControl);
  // The order of checks shows in the messages. A repeated id is reported before the missing
  // anchor, and a missing anchor before the unknown kind "bogus". A block must be an object,
  // although the paragraph and list records inside it may be arrays. Keys of other kinds are not
  // even checked: "list":7 passes in a paragraph. Kind numbers count from 0, so 3 is table and 8
  // is out of range. A sectionIndex of 4294967295, the u32 maximum, is kept, and one more fails.
  const struct {
    std::string input;
    std::string expect;
  } cases[] = {
      // "kind" anywhere among the keys; by position when a number.
      {R"({"kind":"paragraph","paragraph":)" + std::string(kParagraph) + R"(,"id":"s0.b0","anchor":)" +
           std::string(kAnchor) + "}",
       block(paragraph)},
      {block(R"(,"kind":3,"table":{"gridColumns":0,"rows":[]})"),
       block(R"(,"kind":"table","table":{"gridColumns":0,"rows":[]})")},
      {block(R"(,"kind":8)"), "!invalid value: integer `8`, expected variant index 0 <= i < 8"},
      {block(R"(,"kind":"Paragraph")"),
       "!unknown variant `Paragraph`, expected one of `paragraph`, `heading`, `listItem`, `table`, "
       "`contentControl`, `sectionBreak`, `break`, `unsupported`"},
      {block(R"(,"kind":true)"), "!invalid type: boolean `true`, expected variant identifier"},
      {block(paragraph + R"(,"kind":"heading")"), "!duplicate field `kind`"},
      {block(""), "!missing field `kind`"},
      {"{}", "!missing field `id`"},
      {R"({"id":"x","kind":"bogus"})", "!missing field `anchor`"},
      {R"({"id":"x","id":"y"})", "!duplicate field `id`"},
      {R"("block")", "!invalid type: string \"block\", expected struct Block"},
      {R"(["s0","x"])", "!invalid type: sequence, expected struct Block"},
      // Keys of other kinds and unknown keys are skipped, and lost on rewrite.
      {block(paragraph + R"(,"heading":{"outlineLevel":0,"source":{"kind":"direct"}},"list":7,"x":[{}])"),
       block(paragraph)},
      {block(R"(,"kind":"heading","paragraph":)" + std::string(kParagraph)), "!missing field `heading`"},
      {block(R"(,"kind":"heading","paragraph":)" + std::string(kParagraph) + R"(,"heading":null)"),
       "!invalid type: null, expected struct HeadingInfo"},
      {block(R"(,"kind":"listItem","list":{"numId":"1","level":0,"format":"x","suffix":"tab","markerHidden":false})"),
       "!missing field `paragraph`"},
      {block(R"(,"kind":"listItem","paragraph":["S",[]],"list":["1",null,0,"x",null,"space",true])"),
       block(R"(,"kind":"listItem","paragraph":{"styleId":"S","inlines":[]},"list":{"numId":"1","abstractNumId":null,"level":0,"format":"x","marker":null,"suffix":"space","markerHidden":true},"heading":null)")},
      {block(R"(,"kind":"paragraph","paragraph":["S"])"),
       "!invalid length 1, expected struct ParagraphData with 2 elements"},
      {block(R"(,"kind":"paragraph","paragraph":["S",[],1])"),
       "!invalid length 3, expected 2 elements in sequence"},
      {block(R"(,"kind":"paragraph","paragraph":{"inlines":[],"inlines":[]})"), "!duplicate field `inlines`"},
      {block(R"(,"kind":"paragraph","paragraph":{"styleId":"S"})"), "!missing field `inlines`"},
      {block(R"(,"kind":"paragraph","paragraph":"p")"),
       "!invalid type: string \"p\", expected struct ParagraphData"},
      {block(control + R"(,"story":null)"), "!missing field `blocks`"},
      {block(R"(,"kind":"contentControl","blocks":[])"), "!missing field `control`"},
      {block(control + R"(,"blocks":[])"), block(control + R"(,"story":null,"blocks":[])")},
      {block(control + R"(,"blocks":[1])"), "!invalid type: integer `1`, expected struct Block"},
      {block(control + R"(,"blocks":{})"), "!invalid type: map, expected a sequence"},
      {block(R"(,"kind":"sectionBreak","sectionIndex":4294967295,"breakType":{"evenPage":{}})"),
       block(R"(,"kind":"sectionBreak","sectionIndex":4294967295,"breakType":"evenPage")")},
      {block(R"(,"kind":"sectionBreak","sectionIndex":4294967296,"breakType":"evenPage")"),
       "!invalid value: integer `4294967296`, expected u32"},
      {block(R"(,"kind":"sectionBreak","sectionIndex":-1,"breakType":"evenPage")"),
       "!invalid value: integer `-1`, expected u32"},
      {block(R"(,"kind":"sectionBreak","sectionIndex":1.5,"breakType":"evenPage")"),
       "!invalid type: floating point `1.5`, expected u32"},
      {block(R"(,"kind":"sectionBreak","breakType":"line")"),
       "!unknown variant `line`, expected one of `continuous`, `nextPage`, `nextColumn`, `oddPage`, `evenPage`"},
      {block(R"(,"kind":"sectionBreak","breakType":"nextPage")"), "!missing field `sectionIndex`"},
      {block(R"(,"kind":"sectionBreak","sectionIndex":0,"breakType":{})"),
       "!invalid value: map, expected map with a single key"},
      {block(R"(,"kind":"sectionBreak","sectionIndex":0,"breakType":null)"),
       "!invalid type: null, expected string or map"},
      {block(R"(,"kind":"break","breakType":"nextPage")"),
       "!unknown variant `nextPage`, expected one of `line`, `page`, `column`"},
      {block(R"(,"kind":"unsupported","element":null)"), "!invalid type: null, expected a string"},
  };
  for (const auto& c : cases) {
    // Both readers must give the same text or the same message for each case, so a change to the
    // wording or the order of checks in one has to be made in the other.
    EXPECT_EQ(block_from_text(c.input), c.expect) << c.input;
    EXPECT_EQ(block_from_buffered(c.input), c.expect) << c.input;
  }
}

// A story's own block reads its anchor from text, where a kind must be a name; a nested block's
// anchor comes from buffered content, where a position is taken too.
TEST(BlockReading, AnchorKindPositionOnlyBelowTheStory) {
  // An anchor whose kind is the number 1; the rest of it is well formed, so the kind alone decides
  // whether it reads.
  const std::string range = R"({"kind":1,"story":"b","start":{"paraId":"p","offset":0},"end":{"paraId":"p","offset":1},"view":"accepted"})";
  const std::string own = R"({"id":"s0.b0","anchor":)" + range + R"(,"kind":"break","breakType":"page"})";
  EXPECT_EQ(block_from_text(own), "!invalid type: integer `1`, expected variant identifier");
  // Puts the very same block inside a control, whose own anchor names its kind, so the outcome
  // changes only with the depth.
  const std::string nested = block(R"(,"kind":"contentControl","control":)" + std::string(kControl) +
                                   R"(,"blocks":[)" + own + "]");
  // A block's text starts with "{" and a failure with "!", so the first character is enough to
  // tell that the read succeeded.
  EXPECT_EQ(block_from_text(nested).substr(0, 1), "{");
}

TEST(TableRecords, WritingAndCounts) {
  const Anchor anchor{TableAnchor{"body", 0}};
  // The lower part of a vertical merge: it spans 0 rows itself, has no blocks, and points to row
  // 0, column 2, where the merge starts.
  const TableCell continuation{anchor, std::nullopt, 2, 1, 0, VerticalMerge::Continue, CellPosition{0, 2}, {}};
  // Compares only the part after the anchor, and prints the whole text on failure because
  // ends_with alone would show just true or false.
  EXPECT_TRUE(text_of(continuation)
                  .ends_with(R"(,"story":null,"column":2,"gridSpan":1,"rowSpan":0,"verticalMerge":"continue","mergeOrigin":{"row":0,"column":2},"blocks":[]})"))
      << text_of(continuation);
  const TableRow empty_row{false, 0, 0, {}};
  EXPECT_EQ(text_of(empty_row), R"({"header":false,"gridBefore":0,"gridAfter":0,"cells":[]})");
  // Four keys, two one-digit numbers, false and an empty array come to 56 bytes with punctuation,
  // which gives the count a fixed value to meet as well as the writer's own length.
  EXPECT_EQ(empty_row.json_len(), 56u);
  const TableCell start{anchor, "cell\"\\\n1", 2, 1, 2, VerticalMerge::Restart, std::nullopt,
                        {Block{"s0.b0.r0.c0.b0", anchor, {ParagraphBlock{paragraph_with("x")}}}}};
  // The u32 maximum in gridAfter is there for its ten digits; it does not fit the three-column
  // table below, and counting does not depend on that.
  const TableRow row{true, 2, 4294967295u, {start}};
  expect_counts_agree(continuation);
  expect_counts_agree(start);
  expect_counts_agree(row);
  // Two rows forming one merge: the start cell spans 2 rows from column 2, and the continuation
  // sits under it.
  expect_counts_agree(TableData{3, {row, {false, 0, 0, {continuation}}}});
}

TEST(TableRecords, Reading) {
  const std::string anchor(kAnchor);
  auto table = [](std::string_view text) {
    return read_buffered(text, [](const json::Content& c) { return TableData::deserialize(c); });
  };
  // Wraps one cell in the smallest table that can hold it. Used on both sides of a case, it keeps
  // the wrapper identical, so a difference can come only from the cell.
  auto rows = [&](std::string cell) {
    return R"({"gridColumns":1,"rows":[{"header":false,"gridBefore":0,"gridAfter":0,"cells":[)" + cell + "]}]}";
  };
  // What the accepted cells are written back as: story and mergeOrigin appear as null though the
  // first input omits them, and its unknown width is gone. The positional cell gives the same
  // text.
  const std::string written_cell = R"({"anchor":)" + anchor +
                                   R"(,"story":null,"column":0,"gridSpan":1,"rowSpan":1,"verticalMerge":"restart","mergeOrigin":null,"blocks":[]})";
  // Tables, rows and cells can each be objects or arrays. An array cell needs all eight places,
  // nulls included. The merge state may be a name or a one-key map but not a number. A gridSpan of
  // 1.0 is refused as a floating point value, and a mergeOrigin, when given, needs both row and
  // column.
  const struct {
    std::string input;
    std::string expect;
  } cases[] = {
      {R"({"gridColumns":0,"rows":[]})", R"({"gridColumns":0,"rows":[]})"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1,"rowSpan":1,"verticalMerge":{"restart":null},"blocks":[],"width":100})"),
       rows(written_cell)},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1,"rowSpan":1,"verticalMerge":"restart"})"),
       "!missing field `blocks`"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1,"rowSpan":1,"verticalMerge":"Restart","blocks":[]})"),
       "!unknown variant `Restart`, expected one of `none`, `restart`, `continue`"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1,"rowSpan":1,"verticalMerge":1,"blocks":[]})"),
       "!invalid type: integer `1`, expected string or map"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1.0,"rowSpan":1,"verticalMerge":"none","blocks":[]})"),
       "!invalid type: floating point `1.0`, expected u32"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":-1,"rowSpan":1,"verticalMerge":"none","blocks":[]})"),
       "!invalid value: integer `-1`, expected u32"},
      {rows(R"({"anchor":)" + anchor + R"(,"column":0,"gridSpan":1,"rowSpan":0,"verticalMerge":"continue","mergeOrigin":{"row":0},"blocks":[]})"),
       "!missing field `column`"},
      {rows(R"([)" + anchor + R"(,null,0,1,1,"restart",null,[]])"), rows(written_cell)},
      {rows(R"([)" + anchor + R"(,null,0,1,1,"restart",null])"),
       "!invalid length 7, expected struct TableCell with 8 elements"},
      {R"({"gridColumns":1,"rows":[{"header":"true","gridBefore":0,"gridAfter":0,"cells":[]}]})",
       "!invalid type: string \"true\", expected a boolean"},
      {R"({"gridColumns":1,"rows":[[true,0,0,[]]]})",
       R"({"gridColumns":1,"rows":[{"header":true,"gridBefore":0,"gridAfter":0,"cells":[]}]})"},
      {R"({"gridColumns":1,"rows":[[true,0,0]]})", "!invalid length 3, expected struct TableRow with 4 elements"},
      {R"({"gridColumns":1,"rows":[[true,0,0,[],1]]})", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"gridColumns":1,"rows":[{"header":true,"gridBefore":0,"gridAfter":0,"cells":[],"cells":[]}]})",
       "!duplicate field `cells`"},
      {R"([1])", "!invalid length 1, expected struct TableData with 2 elements"},
      {R"({"gridColumns":1,"rows":{}})", "!invalid type: map, expected a sequence"},
      {R"(7)", "!invalid type: integer `7`, expected struct TableData"},
  };
  // Inside this namespace, testing means the project's own test helpers, not the GoogleTest
  // namespace of the same name; outcome is qualified because it has no using declaration here.
  for (const auto& c : cases) EXPECT_EQ(testing::outcome(table(c.input)), c.expect) << c.input;
}

}  // namespace
}  // namespace qo::structured
