/*
 * Tests how comment references are found in a story of blocks and then removed. Collecting yields
 * one record of facts per paragraph, in walk order, with the ids of its references and range ends.
 * Removal walks the same blocks again and takes one flag per collected reference, so both walks
 * must visit paragraphs and references in the same order. The helpers build small stories, and
 * drop() runs the two walks together. Further tests cover the search for range ends and the rule
 * that decides which paragraphs a story mode regenerates.
 */
#include "package/writer/comment_references.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/internal_fault.h"
#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/table.h"

namespace qo::writer {
namespace {

using model::BlockContent;
using model::InlineNode;
using model::Owned;
using model::Paragraph;
using model::Shared;
namespace rc = model::run_content;

// A reference without an id is never collected, so it has no flag and removal leaves it in place.
model::RunContent comment_ref(std::optional<double> id) { return rc::CommentReference{id}; }
model::RunContent comment_references_text(std::string value) { return rc::Text{std::move(value), std::nullopt}; }

model::Run run(std::vector<model::RunContent> content) {
  model::Run r;
  r.content = std::move(content);
  return r;
}

InlineNode run_node(model::Run r) { return InlineNode(std::move(r)); }

InlineNode hyperlink(std::vector<InlineNode> children) {
  model::Hyperlink link;
  link.children = std::move(children);
  return InlineNode(Owned<model::Hyperlink>(std::move(link)));
}

model::CommentRange range_end(double id) { return {"commentRangeEnd", id, std::nullopt}; }

// The paragraph sits in a shared record, so copying a block copies the handle. The test of
// unmarked blocks depends on this.
BlockContent paragraph(std::vector<model::ParagraphContent> content, std::optional<std::string> id = {}) {
  Paragraph p;
  p.para_id = std::move(id);
  p.content = std::move(content);
  return Shared<Paragraph>(std::move(p));
}

BlockContent table(std::vector<BlockContent> cell_blocks) {
  model::TableCell cell;
  cell.content = std::move(cell_blocks);
  model::TableRow row;
  row.cells.push_back(std::move(cell));
  model::Table t;
  t.rows.push_back(std::move(row));
  return Shared<model::Table>(std::move(t));
}

// The block must hold a paragraph: the pointer from get_if is dereferenced unchecked, then the
// shared handle.
const Paragraph& paragraph_of(const BlockContent& block) { return **block.get_if<Paragraph>(); }

// Passes the position in the story as the block index, and false because these blocks are not
// inside a table.
std::vector<ParagraphCommentFacts> facts_of(const std::vector<BlockContent>& story) {
  std::vector<ParagraphCommentFacts> facts;
  for (std::size_t i = 0; i < story.size(); ++i) collect_paragraph_comment_facts(story[i], 0, i, false, facts);
  return facts;
}

// Removes every reference whose id is in `ids`.
void drop(std::vector<BlockContent>& story, const std::vector<double>& ids) {
  std::vector<std::vector<bool>> flags;
  for (const auto& facts : facts_of(story)) {
    std::vector<bool> marks;
    // One mark per collected id, in the same order. With ids {1, 2} to drop, a paragraph with
    // references 1, 3 and 2 gives {true, false, true}.
    for (double id : facts.reference_ids) marks.push_back(std::find(ids.begin(), ids.end(), id) != ids.end());
    flags.push_back(std::move(marks));
  }
  const RemovalFlags removal(std::move(flags));
  // One cursor runs through the whole story because the flags form a single list. Resetting it for
  // each block would make a second block read the flags of the first.
  std::size_t cursor = 0;
  for (auto& block : story) drop_marked_block_comment_refs(block, removal, cursor);
}

// The references are numbered in the order the walk must meet them, so the expected list is simply
// 1 to 8. Within a complex field the code comes before the result, and the reference without an id
// leaves no gap.
TEST(CommentReferences, CollectsFactsInWalkOrder) {
  model::ComplexField structured;
  structured.field_code = {run({comment_ref(3)})};
  structured.field_result = {run({comment_ref(99)})};  // not written: the structured result is
  structured.structured_result = model::StructuredFieldContent{std::vector<InlineNode>{run_node(run({comment_ref(4)}))}, std::nullopt};
  model::ComplexField plain;
  plain.field_result = {run({comment_ref(5)})};
  model::SimpleField simple;
  simple.content = {run({comment_ref(6)})};
  model::InlineSdt control;
  control.content = {hyperlink({run_node(run({comment_ref(7)}))})};
  model::TrackedInline tracked{"insertion", {}, {run_node(run({comment_ref(8)}))}};

  const std::vector<BlockContent> story = {
      paragraph({run_node(run({comment_ref(1), comment_ref(std::nullopt), comment_references_text("t")})), hyperlink({run_node(run({comment_ref(2)}))}),
                 InlineNode(Shared<model::ComplexField>(structured)), InlineNode(Shared<model::ComplexField>(plain)),
                 InlineNode(Shared<model::SimpleField>(simple)), InlineNode(Owned<model::InlineSdt>(control)),
                 tracked, range_end(1), model::TrackedInline{"deletion", {}, {}}},
                "0000000A"),
      table({paragraph({range_end(2)}), model::BlockContent(model::Shared<model::RawInlineXml>(model::RawInlineXml{"<w:p/>", std::nullopt})),
             paragraph({})}),
  };
  const auto facts = facts_of(story);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts[0].reference_ids, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(facts[0].range_end_ids, (std::vector<double>{1}));
  EXPECT_EQ(facts[0].para_id, "0000000A");
  EXPECT_FALSE(facts[0].nested);
  // Paragraphs in a table are marked nested and carry the index of the table in the story, not
  // their place in the cell. The raw block has no facts and is not counted, although its XML is a
  // paragraph: three blocks in the cell, two paragraphs.
  EXPECT_EQ(facts[1].range_end_ids, (std::vector<double>{2}));
  EXPECT_TRUE(facts[1].nested);
  EXPECT_EQ(facts[1].block_index, 1u);
  EXPECT_EQ(count_block_paragraphs(story[1]), 2u);
}

// Only an end counts: a range start or a reference alone gives false. The third case hides the end
// in a table within a table.
TEST(CommentReferences, RangeEndsAreFoundAtAnyDepth) {
  const model::CommentRange start{"commentRangeStart", 1, std::nullopt};
  const std::vector<std::pair<BlockContent, bool>> cases = {
      {paragraph({range_end(1)}), true},
      {paragraph({start, run_node(run({comment_ref(1)}))}), false},
      {table({paragraph({}), table({paragraph({range_end(2)})})}), true},
      {table({paragraph({start})}), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(holds_comment_range_end(cases[i].first), cases[i].second) << "case " << i;
  }
}

// A run goes only if the removal itself emptied it. Of the five nodes just the first disappears;
// the second loses reference 2 and keeps its text.
TEST(CommentReferences, RemovesMarkedReferences) {
  std::vector<BlockContent> story = {
      paragraph({run_node(run({comment_ref(1)})), run_node(run({comment_ref(2), comment_references_text("kept")})), hyperlink({run_node(run({comment_ref(3)}))}),
                 run_node(run({})), run_node(run({comment_ref(std::nullopt)}))}),
  };
  drop(story, {1, 2, 3});
  const auto& content = paragraph_of(story[0]).content;
  ASSERT_EQ(content.size(), 4u);  // the run holding only reference 1 is gone
  const auto& kept = *std::get<InlineNode>(content[0]).get_if<model::Run>();
  ASSERT_EQ(kept.content.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<rc::Text>(kept.content[0]));
  const auto* link = std::get<InlineNode>(content[1]).get_if<model::Hyperlink>();
  ASSERT_NE(link, nullptr);  // the emptied hyperlink stays
  EXPECT_TRUE(link->children.empty());
  EXPECT_TRUE(std::get<InlineNode>(content[2]).get_if<model::Run>()->content.empty());  // was already empty
  EXPECT_EQ(std::get<InlineNode>(content[3]).get_if<model::Run>()->content.size(), 1u);  // no id: kept
}

// Runs held directly by a field follow the same rule: the code keeps its second run, both results
// end up empty, and the two fields stay in the paragraph.
TEST(CommentReferences, FieldRunsEmptiedAreRemoved) {
  model::ComplexField field;
  field.field_code = {run({comment_ref(1)}), run({comment_references_text("code")})};
  field.field_result = {run({comment_ref(2)})};
  model::SimpleField simple;
  simple.content = {run({comment_ref(3)})};
  std::vector<BlockContent> story = {paragraph(
      {InlineNode(Shared<model::ComplexField>(field)), InlineNode(Shared<model::SimpleField>(simple))})};
  drop(story, {1, 2, 3});
  const auto& content = paragraph_of(story[0]).content;
  const auto* complex = std::get<InlineNode>(content[0]).get_if<model::ComplexField>();
  EXPECT_EQ(complex->field_code.size(), 1u);
  EXPECT_TRUE(complex->field_result.empty());
  EXPECT_TRUE(std::get<InlineNode>(content[1]).get_if<model::SimpleField>()->content.empty());
}

TEST(CommentReferences, UnmarkedBlocksAreNotCopied) {
  std::vector<BlockContent> story = {table({paragraph({run_node(run({comment_ref(1)}))})}),
                                     table({paragraph({run_node(run({comment_ref(2)}))})})};
  // Copies handles only, so both vectors share their tables until drop() changes one. Removal must
  // then replace the records along the path to the changed paragraph, or this second holder would
  // lose its run too.
  const std::vector<BlockContent> other_holder = story;
  drop(story, {2});
  EXPECT_TRUE(story[0].get_if<model::Table>()->same_record(*other_holder[0].get_if<model::Table>()));
  EXPECT_FALSE(story[1].get_if<model::Table>()->same_record(*other_holder[1].get_if<model::Table>()));
  const auto& kept_cell = (*other_holder[1].get_if<model::Table>())->rows[0].cells[0];
  EXPECT_EQ(paragraph_of(kept_cell.content[0]).content.size(), 1u);  // the other holder keeps its run
  const auto& changed_cell = (*story[1].get_if<model::Table>())->rows[0].cells[0];
  EXPECT_TRUE(paragraph_of(changed_cell.content[0]).content.empty());
}

TEST(CommentReferences, StoryModes) {
  ParagraphCommentFacts top;
  top.para_id = "0000000A";
  top.block_index = 2;
  // Same id and block index as `top`, so only the nested flag can explain a different answer.
  // Addressed blocks match top-level paragraphs alone, while a regenerated story includes nested
  // ones.
  ParagraphCommentFacts nested = top;
  nested.nested = true;
  ParagraphCommentFacts without_id;
  without_id.block_index = 2;
  const StoryMode kept{StoryMode::Kept{}};
  const StoryMode regenerated{StoryMode::Regenerated{}};
  const StoryMode changed{StoryMode::ChangedParagraphs{{"0000000A"}}};
  const StoryMode none_changed{StoryMode::ChangedParagraphs{}};
  const StoryMode addressed{StoryMode::AddressedBlocks{{2}}};
  EXPECT_FALSE(kept.regenerates(top));
  EXPECT_TRUE(regenerated.regenerates(nested));
  EXPECT_TRUE(changed.regenerates(top));
  EXPECT_FALSE(changed.regenerates(without_id));
  EXPECT_FALSE(none_changed.regenerates(top));
  EXPECT_TRUE(addressed.regenerates(top));
  EXPECT_FALSE(addressed.regenerates(nested));
}

TEST(CommentReferences, MissingFlagIsAProgrammingFault) {
  std::vector<BlockContent> story = {paragraph({run_node(run({comment_ref(1), comment_ref(2)}))})};
  // One flag for a paragraph with two references. Running out of flags must throw: treating the
  // missing one as false would hide that the flags were built from another story.
  const RemovalFlags flags(std::vector<std::vector<bool>>{{true}});
  std::size_t cursor = 0;
  EXPECT_THROW(drop_marked_block_comment_refs(story[0], flags, cursor), InternalFault);
}

}  // namespace
}  // namespace qo::writer
