#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

#include "content_generator.h"
#include "content_json_support.h"
#include "model/json/content/block_content_json.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/json/content/inline_node_json.h"
#include "model/inline_sdt.h"
#include "model/run.h"

namespace {

using namespace qo::model;
using namespace qo::model::testing;
using namespace qo::model::content_testing;

// Both writers to both readers: value tree written and read back; text written, parsed and read
// as buffered content and as a value tree.
void expect_round_trip(const std::vector<BlockContent>& story, const std::string& label) {
  const json::Value tree = block_contents_to_json_value(story);
  auto from_tree = block_contents_from_json_value(tree);
  ASSERT_TRUE(from_tree) << label << ": " << from_tree.error().display();
  EXPECT_TRUE(*from_tree == story) << label << " (value tree)";

  const std::string text = json::write_text(story, kBlockListJson);
  EXPECT_EQ(json::to_compact_text(tree).size(), text.size()) << label;
  auto from_text = block_contents_from_content(buffered_of(text));
  ASSERT_TRUE(from_text) << label << ": " << from_text.error().display();
  EXPECT_TRUE(*from_text == story) << label << " (text)";
  auto from_text_tree = block_contents_from_json_value(tree_of(text));
  ASSERT_TRUE(from_text_tree) << label;
  EXPECT_TRUE(*from_text_tree == story) << label << " (text as value tree)";
}

TEST(ContentRoundTrip, GeneratedStoriesReadBackEqual) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    ContentGenerator generator(seed);
    expect_round_trip(generator.story(), "seed " + std::to_string(seed));
    if (HasFailure()) return;
  }
}

SdtProperties control_properties(const char* tag) {
  SdtProperties properties;
  properties.tag = tag;
  return properties;
}

Paragraph paragraph_of(std::vector<InlineNode> nodes) {
  Paragraph paragraph;
  for (InlineNode& node : nodes) paragraph.content.emplace_back(std::move(node));
  return paragraph;
}

TEST(ContentRoundTrip, NestedControlsTablesFieldsAndLinksReadBackEqual) {
  // A control in a cell of a table in a control.
  BlockSdt inner_control;
  inner_control.properties = control_properties("inner");
  inner_control.content.emplace_back(Shared<Paragraph>(Paragraph{}));
  TableCell cell;
  cell.content.emplace_back(Shared<BlockSdt>(std::move(inner_control)));
  TableRow row;
  row.cells.push_back(std::move(cell));
  Table table;
  table.rows.push_back(std::move(row));
  BlockSdt outer_control;
  outer_control.properties = control_properties("outer");
  outer_control.content.emplace_back(Shared<Table>(std::move(table)));

  // A hyperlink in a field result in an inline control.
  Hyperlink link;
  link.anchor = "here";
  link.children.emplace_back(qo::model::Run{});
  ComplexField field;
  field.instruction = "REF here";
  field.field_type = "REF";
  field.structured_result = StructuredFieldContent{};
  field.structured_result->inline_nodes.emplace().emplace_back(Owned<Hyperlink>(std::move(link)));
  InlineSdt inline_control;
  inline_control.properties = control_properties("inline");
  inline_control.content.emplace_back(Shared<ComplexField>(std::move(field)));
  std::vector<InlineNode> nodes;
  nodes.emplace_back(Owned<InlineSdt>(std::move(inline_control)));

  std::vector<BlockContent> story;
  story.emplace_back(Shared<BlockSdt>(std::move(outer_control)));
  story.emplace_back(Shared<Paragraph>(paragraph_of(std::move(nodes))));
  expect_round_trip(story, "nested");
}

// A chain of complex fields, each holding the next in its structured result.
InlineNode field_chain(int length) {
  InlineNode node(qo::model::Run{});
  for (int i = 0; i < length; ++i) {
    ComplexField field;
    field.instruction = "IF";
    field.field_type = "IF";
    field.structured_result.emplace().inline_nodes.emplace().push_back(std::move(node));
    node = InlineNode(Shared<ComplexField>(std::move(field)));
  }
  return node;
}

TEST(ContentRoundTrip, NestedFieldsReadInLinearTime) {
  // Tried kind by kind in key order, each level would read the next twice.
  const InlineNode chain = field_chain(32);
  auto read = read_inline_node_from_value(inline_node_to_value(chain));
  ASSERT_TRUE(read) << read.error().display();
  EXPECT_TRUE(*read == chain);
}

// Runs `work` on a thread with a 4 MiB stack.
void on_small_stack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 4u << 20);
  pthread_t thread;
  auto body = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Four times the nesting ceiling of the readers (256). Sanitizers multiply every frame, so there
// the readers' ceiling itself is checked.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDeep = 256;
#else
constexpr int kDeep = 1024;
#endif

std::vector<BlockContent> deep_blocks() {
  std::vector<BlockContent> content;
  content.emplace_back(Shared<Paragraph>(Paragraph{}));
  for (int level = 0; level < kDeep; ++level) {
    auto control = Shared<BlockSdt>::make();
    if (level % 2 == 0) {
      control.unshare().content = std::move(content);
      content = {};
      content.emplace_back(std::move(control));
    } else {
      auto table = Shared<Table>::make();
      TableCell cell;
      cell.content = std::move(content);
      table.unshare().rows.emplace_back().cells.push_back(std::move(cell));
      content = {};
      content.emplace_back(std::move(table));
    }
  }
  return content;
}

std::vector<BlockContent> deep_inline_story() {
  InlineNode node(qo::model::Run{});
  for (int level = 0; level < kDeep; ++level) {
    switch (level % 3) {
      case 0: {
        auto control = Owned<InlineSdt>();
        control->content.push_back(std::move(node));
        node = InlineNode(std::move(control));
        break;
      }
      case 1: {
        auto link = Owned<Hyperlink>();
        link->children.push_back(std::move(node));
        node = InlineNode(std::move(link));
        break;
      }
      default: {
        SimpleField field;
        field.structured_result.emplace().inline_nodes.emplace().push_back(std::move(node));
        node = InlineNode(Shared<SimpleField>(std::move(field)));
      }
    }
  }
  std::vector<InlineNode> nodes;
  nodes.push_back(std::move(node));
  std::vector<BlockContent> story;
  story.emplace_back(Shared<Paragraph>(paragraph_of(std::move(nodes))));
  return story;
}

// The innermost paragraph, made unique for changing through every handle on the way down.
Paragraph& unshare_innermost(std::vector<BlockContent>& story) {
  BlockContent* block = &story.front();
  for (;;) {
    if (Paragraph* paragraph = block->unshare_if<Paragraph>()) return *paragraph;
    if (BlockSdt* control = block->unshare_if<BlockSdt>()) {
      block = &control->content.front();
    } else {
      block = &block->unshare_if<Table>()->rows.front().cells.front().content.front();
    }
  }
}

void read_write_copy_and_drop(const std::vector<BlockContent>& story) {
  const json::Value tree = block_contents_to_json_value(story);
  auto read = block_contents_from_json_value(tree);
  ASSERT_TRUE(read) << read.error().display();
  EXPECT_TRUE(*read == story);
  EXPECT_EQ(json::write_text(*read, kBlockListJson).size(), json::compact_length(tree));

  std::vector<BlockContent> copy = *read;
  Paragraph& innermost = unshare_innermost(copy);
  const Paragraph deep_copy = innermost;
  innermost.para_id = "changed";
  EXPECT_FALSE(copy == *read);
  EXPECT_TRUE(*read == story);
  EXPECT_FALSE(deep_copy == innermost);
}

TEST(ContentRoundTrip, DeepBlockNestingStaysWithinTheStack) {
  on_small_stack([] { read_write_copy_and_drop(deep_blocks()); });
}

TEST(ContentRoundTrip, DeepInlineNestingStaysWithinTheStack) {
  on_small_stack([] { read_write_copy_and_drop(deep_inline_story()); });
}

}  // namespace

namespace {

// A block that is read as a control and fails on its "properties" only after its content, so
// that it is read again as a paragraph: its content is an inline control holding a complex field
// whose structured result holds the next such block. Tried literally, every level reads the
// next one twice as often as the level before.
std::string doubling_blocks(int levels) {
  std::string text = R"({"type":"p","content":[]})";
  for (int level = 0; level < levels; ++level) {
    text = R"({"type":"p","content":[{"type":"inlineSdt","properties":{"sdtType":"a"},"content":[)"
           R"({"type":"complexField","instruction":"","fieldType":"","fieldCode":[],"fieldResult":[],)"
           R"("structuredResult":{"blocks":[)" + text + R"(]}}]}],"properties":5})";
  }
  return "[" + text + "]";
}

TEST(ContentRoundTrip, BlocksReachedByTwoTrialsAreReadOnce) {
  const std::string text = doubling_blocks(17);
  for (ContentRoad road : {ContentRoad::Tree, ContentRoad::Buffered}) {
    auto blocks = read_as(text, kBlockListJson, road);
    ASSERT_TRUE(blocks) << blocks.error().display();
    EXPECT_EQ(blocks->front().index(), 0u) << road_name(road);  // a paragraph
  }
}

}  // namespace
