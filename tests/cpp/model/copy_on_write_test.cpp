/*
 * Checks that blocks held through shared handles stay shared when copied and are separated only
 * when changed. The helpers build a two-block story whose second block nests a paragraph inside a
 * table, a cell and a control, then reach that paragraph either read-only or by unsharing each
 * handle on the way down. The tests compare record identity and text between an original and its
 * copy, and one of them runs two readers against a writer. The last test covers a boxed optional,
 * whose copies are deep instead of shared.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/shape.h"
#include "model/table.h"

namespace {

using namespace qo::model;

Paragraph paragraph_with_text(const std::string& text) {
  Run run;
  run.content.emplace_back(run_content::Text{text, std::nullopt});
  Paragraph paragraph;
  paragraph.content.emplace_back(InlineNode(std::move(run)));
  return paragraph;
}

// The reference points into the paragraph's own record, so it is good only while that record
// lives. The first content item must be an InlineNode holding a Run whose first item is Text.
const std::string& first_text(const Paragraph& paragraph) {
  const auto& node = std::get<InlineNode>(paragraph.content.at(0));
  return std::get<run_content::Text>(node.get_if<Run>()->content.front()).text;
}

// story: [paragraph "top", table { row { cell { control { paragraph "deep" } } } }]
std::vector<BlockContent> nested_story() {
  BlockSdt control;
  control.content.emplace_back(Shared<Paragraph>(paragraph_with_text("deep")));
  TableCell cell;
  cell.content.emplace_back(Shared<BlockSdt>(std::move(control)));
  TableRow row;
  row.cells.push_back(std::move(cell));
  Table table;
  table.rows.push_back(std::move(row));
  std::vector<BlockContent> story;
  story.emplace_back(Shared<Paragraph>(paragraph_with_text("top")));
  story.emplace_back(Shared<Table>(std::move(table)));
  return story;
}

// Walks the fixed shape built by nested_story through const handles, so looking separates nothing.
// The indexes are unchecked and fit that shape alone.
const Paragraph& deep_paragraph(const std::vector<BlockContent>& story) {
  const Table& table = story[1].get_if<Table>()->get();
  const BlockSdt& control = table.rows[0].cells[0].content[0].get_if<BlockSdt>()->get();
  return control.content[0].get_if<Paragraph>()->get();
}

// Handles must be unshared from the outside in. The control's handle lives inside the table's
// record, so unsharing it while the table was still shared would change a record that the original
// also reads. Rows and cells are held by value and come along with the table.
Paragraph& unshare_deep_paragraph(std::vector<BlockContent>& story) {
  Table* table = story[1].unshare_if<Table>();
  BlockSdt* control = table->rows[0].cells[0].content[0].unshare_if<BlockSdt>();
  return *control->content[0].unshare_if<Paragraph>();
}

// The paragraph's run is owned by the paragraph, so once the paragraph is unique it is too.
std::string& text_to_change(Paragraph& paragraph) {
  auto& node = std::get<InlineNode>(paragraph.content.at(0));
  return std::get<run_content::Text>(node.get_if<Run>()->content.front()).text;
}

TEST(CopyOnWrite, CopyingAStorySharesItsBlocks) {
  const auto original = nested_story();
  const auto copy = original;
  ASSERT_EQ(copy, original);
  // The equality check above would pass for a deep copy too; same_record is what shows that both
  // handles point at one record.
  EXPECT_TRUE(copy[0].get_if<Paragraph>()->same_record(*original[0].get_if<Paragraph>()));
  EXPECT_TRUE(copy[1].get_if<Table>()->same_record(*original[1].get_if<Table>()));
}

// A text box holds typed blocks: copying its shape shares them, and changing one through the copy
// leaves the original's text as it was.
TEST(CopyOnWrite, ShapeTextBodiesShareTheirBlocks) {
  Shape original;
  original.text_body.emplace().content = nested_story();
  Shape copy = original;
  ASSERT_EQ(copy, original);
  EXPECT_TRUE(copy.text_body->content[1].get_if<Table>()->same_record(*original.text_body->content[1].get_if<Table>()));
  text_to_change(unshare_deep_paragraph(copy.text_body->content)) = "changed";
  EXPECT_EQ(first_text(deep_paragraph(original.text_body->content)), "deep");
  EXPECT_NE(copy, original);
}

TEST(CopyOnWrite, ChangingADeepParagraphLeavesTheOriginalAndSiblingsShared) {
  const auto original = nested_story();
  auto copy = original;
  text_to_change(unshare_deep_paragraph(copy)) = "changed";

  EXPECT_EQ(first_text(deep_paragraph(original)), "deep");
  EXPECT_EQ(first_text(deep_paragraph(copy)), "changed");
  // The table lies on the path to the change and had to be copied, while the top paragraph is off
  // that path and stays shared.
  EXPECT_FALSE(copy[1].get_if<Table>()->same_record(*original[1].get_if<Table>()));
  EXPECT_TRUE(copy[0].get_if<Paragraph>()->same_record(*original[0].get_if<Paragraph>()));
}

TEST(CopyOnWrite, AnUnsharedHandleIsChangedInPlace) {
  auto story = nested_story();
  // With one owner there is nothing to separate, so the address must not move; a new address would
  // mean a needless copy.
  const Paragraph* before = &deep_paragraph(story);
  EXPECT_EQ(&unshare_deep_paragraph(story), before);
}

TEST(CopyOnWrite, ReadersOfTheOriginalRaceNoWriterOfACopy) {
  const auto original = nested_story();
  // Only the writer touches this variable until the threads are joined, and the original is const.
  // What the threads have in common is the records behind the handles and their reference counts.
  auto copy = original;
  std::atomic<bool> stop{false};
  std::atomic<int> mismatches{0};
  auto reader = [&] {
    while (!stop.load()) {
      const auto snapshot = original;  // copies handles, racing the writer's reference counts
      if (first_text(deep_paragraph(snapshot)) != "deep") ++mismatches;
    }
  };
  std::thread first(reader);
  std::thread second(reader);
  std::thread writer([&] {
    for (int round = 0; round < 200; ++round) {
      // Sharing again at the start of each round forces the next line to unshare the whole path
      // anew before it writes.
      auto mine = copy;
      text_to_change(unshare_deep_paragraph(mine)) = "round " + std::to_string(round);
      copy = std::move(mine);
    }
    // This ends the readers' loops, so it comes after the last round and the readers keep
    // overlapping the writes until then.
    stop.store(true);
  });
  writer.join();
  first.join();
  second.join();
  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(first_text(deep_paragraph(original)), "deep");
  // Rounds run from 0 to 199, so the last text moved into the copy is "round 199".
  EXPECT_EQ(first_text(deep_paragraph(copy)), "round 199");
}

}  // namespace

namespace {

// A boxed optional member copies its record, and compares like std::optional.
TEST(OwnedOptional, CopiesAreDeepAndCompareLikeOptional) {
  qo::model::ParagraphFormatting first;
  EXPECT_EQ(first.borders, std::nullopt);
  first.borders.emplace().top = qo::model::BorderSpec{};
  first.borders->top->style = "single";
  qo::model::ParagraphFormatting second = first;
  EXPECT_EQ(second, first);
  // The copy owns a separate record, so this must not reach the first one's "single".
  second.borders->top->style = "double";
  EXPECT_EQ(first.borders->top->style, "single");
  EXPECT_NE(second, first);
  second.borders.reset();
  EXPECT_FALSE(second.borders);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.borders, std::optional<qo::model::Borders>());
  // Assigning a plain optional fills the box with a copy of the value, which makes the two equal
  // again after the reset.
  second.borders = std::optional<qo::model::Borders>(*first.borders);
  EXPECT_EQ(second, first);
  const std::optional<qo::model::Borders> copied = first.borders;
  EXPECT_EQ(first.borders, copied);
}

}  // namespace
