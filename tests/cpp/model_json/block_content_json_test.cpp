/*
 * Checks how a JSON value with no reliable tag is resolved to a paragraph, table, control or raw
 * XML block, and what is written back. Most tests are tables of cases run through expect_blocks,
 * which reads each input by two roads and compares the variant index and the written text, or the
 * error. The later tests cover lists, reading straight from text, and the free functions that must
 * agree with the codec.
 */
#include <gtest/gtest.h>

#include "content_json_support.h"
#include "model/json/content/block_content_json.h"
#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

// A block that fits no kind gives this one message, whatever the inner fault was, so the cases
// cannot tell faults apart by it.
constexpr const char* kNoBlock = "data did not match any variant of untagged enum BlockContent";

// The values from 0 up are compared with the block variant's index(), so they must follow the
// order of its alternatives. kFails is -1, which no held alternative has.
enum Kind { kParagraph = 0, kTable = 1, kControl = 2, kRawXml = 3, kFails = -1 };

struct BlockCase {
  const char* input;
  int kind;
  const char* written;  // text writer output, or the error
};

// Both roads must give the same result for each input. A failing case is settled by its error text
// and skips the rest, since there is no block to look into; the ASSERT guards the dereferences
// after it.
void expect_blocks(std::initializer_list<BlockCase> cases) {
  for (const BlockCase& c : cases) {
    for (ContentRoad road : {ContentRoad::Tree, ContentRoad::Buffered}) {
      auto block = read_as(c.input, kBlockContentJson, road);
      const std::string where = std::string(c.input) + " (" + road_name(road) + ")";
      if (c.kind == kFails) {
        EXPECT_EQ(error_of(block), c.written) << where;
        continue;
      }
      ASSERT_TRUE(block) << where << ": " << error_of(block);
      EXPECT_EQ(static_cast<int>(block->index()), c.kind) << where;
      EXPECT_EQ(text_of(*block, kBlockContentJson), c.written) << where;
    }
  }
}

// The shape decides, not the "type" string. A "blockSdt" without properties reads as a paragraph
// and keeps its type, and a "table" that has both rows and content also becomes a paragraph,
// losing its rows. Raw XML is stricter: the type "raw" is refused.
TEST(BlockContentJson, TriesParagraphTableControlAndRawXmlInOrder) {
  expect_blocks({
      {R"({"type":"rawXml","xml":"<x/>"})", kRawXml, R"({"type":"rawXml","xml":"<x/>"})"},
      {R"({"type":"rawXml","xml":"<x/>","sourceOrdinal":3})", kRawXml,
       R"({"type":"rawXml","xml":"<x/>","sourceOrdinal":3})"},
      {R"({"type":{"rawXml":null},"xml":"<x/>"})", kRawXml, R"({"type":"rawXml","xml":"<x/>"})"},
      {R"({"type":"raw","xml":"<x/>"})", kFails, kNoBlock},
      {R"({"type":0,"xml":"<x/>"})", kFails, kNoBlock},
      {R"({"type":"blockSdt","properties":{"sdtType":"richText"},"content":[]})", kControl,
       R"({"type":"blockSdt","properties":{"sdtType":"richText"},"content":[]})"},
      {R"({"type":"blockSdt","content":[]})", kParagraph, R"({"type":"blockSdt","content":[]})"},
      {R"({"type":"p","properties":null,"content":[]})", kParagraph, R"({"type":"p","content":[]})"},
      {R"({"type":"table","rows":[]})", kTable, R"({"type":"table","rows":[]})"},
      {R"({"type":"table","rows":[],"content":[]})", kParagraph, R"({"type":"table","content":[]})"},
      {R"("paragraph")", kFails, kNoBlock},
      {"5", kFails, kNoBlock},
      {"true", kFails, kNoBlock},
      {"null", kFails, kNoBlock},
      {"{}", kFails, kNoBlock},
  });
}

// An object with a type and content satisfies the paragraph reader as well, so usable properties
// must tip the choice to a control. In the last case sdtType is 5, not a string, and there is no
// content, which leaves rows to make it a table.
TEST(BlockContentJson, AControlThatAlsoReadsAsAParagraphStaysAControl) {
  expect_blocks({
      {R"({"type":"blockSdt","properties":{"sdtType":"text"},"content":[{"type":"rawXml","xml":"<a:b/>"}]})",
       kControl,
       R"({"type":"blockSdt","properties":{"sdtType":"text"},"content":[{"type":"rawXml","xml":"<a:b/>"}]})"},
      // A control holding a table: the paragraph reader refuses the table as inline content.
      {R"({"type":"sdt","properties":{"sdtType":"x"},"content":[{"type":"table","rows":[]}]})",
       kControl, R"({"type":"sdt","properties":{"sdtType":"x"},"content":[{"type":"table","rows":[]}]})"},
      // Without usable properties it is no control, and a table is no inline content either.
      {R"({"type":"sdt","properties":null,"content":[{"type":"table","rows":[]}]})", kFails, kNoBlock},
      {R"({"type":"sdt","properties":{"sdtType":"x"},"content":[],"rows":[]})", kControl,
       R"({"type":"sdt","properties":{"sdtType":"x"},"content":[]})"},
      {R"({"type":"sdt","properties":{"sdtType":5},"rows":[]})", kTable, R"({"type":"sdt","rows":[]})"},
  });
}

// Arrays give the fields by position, and the result is written back as an object with keys. A
// control needs all three slots, so the two-slot form fails, while null slots for optional fields
// simply vanish from the output.
TEST(BlockContentJson, ReadsThePositionalFormsInTheSameOrder) {
  expect_blocks({
      {R"(["blockSdt",{"sdtType":"date"},[]])", kControl,
       R"({"type":"blockSdt","properties":{"sdtType":"date"},"content":[]})"},
      {R"(["blockSdt",{"sdtType":"date"}])", kFails, kNoBlock},
      {R"(["rawXml","<x/>",null])", kRawXml, R"({"type":"rawXml","xml":"<x/>"})"},
      {R"(["table",null,null,null,[]])", kTable, R"({"type":"table","rows":[]})"},
      {R"(["paragraph",null,null,null,null,null,[],null,null,null,null,[],null,null,null])",
       kParagraph, R"({"type":"paragraph","content":[]})"},
      {"[]", kFails, kNoBlock},
  });
}

// The three faults sit at growing depth: a second row without cells, a cell without content, and a
// block of unknown type within a cell. None of them may yield a partly read table.
TEST(BlockContentJson, AFaultAnywhereInsideATableFailsTheWholeBlock) {
  expect_blocks({
      {R"({"type":"table","rows":[{"type":"tableRow","cells":[]},{"type":"tableRow"}]})", kFails,
       kNoBlock},
      {R"({"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell"}]}]})", kFails,
       kNoBlock},
      {R"({"type":"table","rows":[{"type":"tableRow","cells":[{"type":"tableCell","content":[{"type":"raw"}]}]}]})",
       kFails, kNoBlock},
  });
}

TEST(BlockContentJson, ReadsAndWritesBlockLists) {
  for (ContentRoad road : {ContentRoad::Tree, ContentRoad::Buffered}) {
    auto empty = read_as("[]", kBlockListJson, road);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(text_of(*empty, kBlockListJson), "[]");

    // Three good blocks come before the bad one, so this shows that a list fails as a whole and
    // does not return the blocks read so far.
    const char* one_bad =
        R"([{"type":"paragraph","content":[]},{"type":"table","rows":[]},{"type":"rawXml","xml":"<x/>"},{"type":"oops"}])";
    EXPECT_EQ(error_of(read_as(one_bad, kBlockListJson, road)), kNoBlock);
    // A value that is not an array fails before any block is tried, so the error names the type
    // found instead of kNoBlock.
    EXPECT_EQ(error_of(read_as("{}", kBlockListJson, road)), "invalid type: map, expected a sequence");
    EXPECT_EQ(error_of(read_as("null", kBlockListJson, road)), "invalid type: null, expected a sequence");
  }
}

TEST(BlockContentJson, ReadsFromJsonTextToo) {
  auto blocks = json::read_text(R"([{"type":"rawXml","xml":"<x/>"}, {"type":"p","content":[]}])",
                                kBlockListJson);
  ASSERT_TRUE(blocks) << blocks.error().display();
  EXPECT_EQ(text_of(*blocks, kBlockListJson),
            R"([{"type":"rawXml","xml":"<x/>"},{"type":"p","content":[]}])");
  auto bad = json::read_text(R"([{"type":"raw","xml":"<x/>"}])", kBlockListJson);
  ASSERT_FALSE(bad);
  // The message is compared alone because an error from the text reader can also be displayed, as
  // the check on the good list does.
  EXPECT_EQ(bad.error().message, kNoBlock);
}

TEST(BlockContentJson, EntryPointsAgreeWithTheCodec) {
  const json::Value list = tree_of(R"([{"type":"paragraph","content":[]},{"type":"rawXml","xml":"<x/>"}])");
  auto blocks = block_contents_from_json_value(list);
  ASSERT_TRUE(blocks);
  EXPECT_EQ(block_contents_to_json_value(*blocks), list);
  EXPECT_EQ(block_contents_to_value(*blocks), list);

  json::Object object;
  // The tree form prints its keys in sorted order, so "content" comes before "type" here, whereas
  // the emitter below writes "type" first.
  block_list_field_to_value(object, "content", *blocks);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(object))),
            R"({"content":[{"content":[],"type":"paragraph"},{"type":"rawXml","xml":"<x/>"}]})");

  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter emitter(sink);
  // The field writer adds a key and its list to an object that is already open, so the caller must
  // begin and end that object. Writing "type" first also checks that the comma between the two
  // entries is put in.
  emitter.begin_object();
  emitter.key("type");
  emitter.string("body");
  write_block_list_field_json(emitter, "content", *blocks);
  emitter.end_object();
  EXPECT_EQ(text, R"({"type":"body","content":[{"type":"paragraph","content":[]},{"type":"rawXml","xml":"<x/>"}]})");

  std::string one;
  write_block_content_json((*blocks)[1], one);
  EXPECT_EQ(one, R"({"type":"rawXml","xml":"<x/>"})");
  auto single = block_content_from_json(tree_of(R"({"type":"rawXml","xml":"<x/>"})"));
  ASSERT_TRUE(single);
  EXPECT_EQ(block_content_to_json_value(*single), tree_of(R"({"type":"rawXml","xml":"<x/>"})"));
}

}  // namespace
