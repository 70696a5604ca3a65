/*
 * Checks that projecting a story's paragraphs in steps gives the same result as projecting it
 * whole, in both the accepted and the original view. Each test writes a story, opens a
 * SessionContext and reads through that session's transaction, so the stepwise and the cached
 * whole projections see the same content. The last test runs the real walk with a tiny block limit
 * and then inspects the session's cache.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/growing_projection.h"
#include "edit/export_walk/story_outline.h"
#include "edit/export_walk/story_projection.h"
#include "edit/export_walk/walk_session.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;
using namespace export_walk_test;
using qo::edit::EditingDoc;

// Text with this mark belongs to the accepted view but not to the original one, which makes the
// two projections differ.
const AnyMap kInsertedText{{"ins", Any::map(AnyMap{{"id", Any::integer(7)}})}};
// The instruction is a number between blanks; with other text, result blocks are not taken as the
// field's result, as the WalkField cases show.
const AnyMap kFieldHoldingResultBlocks{{"instruction", Any::text(" 3 ")},
                            {"fieldResultBlocks", Any::array({Any::text("R1")})}};

// Paragraphs of text, a table opening one, a numbered field holding result blocks, an inserted
// run and a repeated id.
std::vector<Para> story_of_every_kind() {
  std::vector<Para> paragraphs;
  for (int i = 0; i < 40; ++i) paragraphs.push_back(plain_paragraph("P" + std::to_string(i), "text " + std::to_string(i)));
  paragraphs[5].pieces.insert(paragraphs[5].pieces.begin(), embed("table"));
  paragraphs[9].pieces.push_back(embed("field", kFieldHoldingResultBlocks));
  paragraphs[20].pieces.push_back(text("new", kInsertedText));
  // Paragraph 3 already has the id P3, so the id now occurs twice in the story.
  paragraphs[30].para_id = "P3";
  return paragraphs;
}

void expect_paragraphs_alike(const StoryProjection& grown, const StoryProjection& whole) {
  // A size mismatch has to end the helper here, or the loop would index past the shorter list.
  ASSERT_EQ(grown.paragraphs.size(), whole.paragraphs.size());
  for (std::size_t i = 0; i < whole.paragraphs.size(); ++i) {
    const auto& a = grown.paragraphs[i];
    const auto& b = whole.paragraphs[i];
    EXPECT_EQ(a.para_id, b.para_id);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.revised_ranges, b.revised_ranges);
    // Objects are compared by number alone, not by content.
    EXPECT_EQ(a.objects.size(), b.objects.size());
    EXPECT_EQ(std::make_tuple(a.range_start, a.content_start, a.mark_position, a.text_length),
              std::make_tuple(b.range_start, b.content_start, b.mark_position, b.text_length));
  }
}

TEST(GrowingProjections, ProjectTheFirstStepThenTheRestAsTheWholeStoryWould) {
  EditingDoc doc;
  write_story(doc, "body", story_of_every_kind());
  SessionContext session(doc);
  const auto& entry = session_story(session, "body");
  GrowingProjections growing(doc, session.txn, "body", *entry.text, {40, false}, 3, true);
  // The first call projects the first step of 3 paragraphs. Asking for paragraph 3, one past it,
  // brings in the other 37 at once, and 40 lies past the end, so it fails.
  EXPECT_TRUE(growing.reach(0));
  EXPECT_EQ(growing.accepted()->paragraphs.size(), 3u);
  EXPECT_EQ(growing.original()->paragraphs.size(), 3u);
  EXPECT_TRUE(growing.reach(3));
  EXPECT_EQ(growing.accepted()->paragraphs.size(), 40u);
  EXPECT_FALSE(growing.reach(40));
  expect_paragraphs_alike(*growing.accepted(), *cached_story_projection(session, "body", ProjectionMode::Accepted));
  expect_paragraphs_alike(*growing.original(), *cached_story_projection(session, "body", ProjectionMode::Original));
  // The inserted run "new" is missing from the original view of paragraph 20.
  EXPECT_EQ(growing.original()->paragraphs[20].text, "text 20");
}

TEST(StoryOutline, ReadsWhatTheWholeProjectionWouldSay) {
  EditingDoc doc;
  write_story(doc, "body", story_of_every_kind());
  SessionContext session(doc);
  const auto& entry = session_story(session, "body");
  const auto index = doc.story_index("body", *entry.text, session.txn);
  const StoryOutline outline = outline_story(session.txn, *index);
  const auto whole = cached_story_projection(session, "body", ProjectionMode::Accepted);
  ASSERT_EQ(outline.para_ids.size(), whole->paragraphs.size());
  for (std::size_t i = 0; i < outline.para_ids.size(); ++i) EXPECT_EQ(outline.para_ids[i], whole->paragraphs[i].para_id);
  EXPECT_EQ(outline.revision_free, whole->revision_free);
  // One inserted run, in paragraph 20, is enough to make the whole story count as revised.
  EXPECT_FALSE(outline.revision_free);
  ASSERT_EQ(outline.fields.size(), 1u);
  // The first member is the index of the paragraph that holds the field.
  EXPECT_EQ(outline.fields[0].first, 9u);
  EXPECT_EQ(outline.expected_blocks, 41u);  // the forty paragraphs and the table opening one
}

// A walk that its block limit stops projects only the paragraphs it reached, yet what it says of
// them depends on the whole story: an id repeated far below, a revision far below.
TEST(GrowingProjections, AWalkStoppedByItsBlockLimitProjectsNoWholeStory) {
  EditingDoc doc;
  std::vector<Para> paragraphs;
  for (int i = 0; i < 2000; ++i) paragraphs.push_back(plain_paragraph("P" + std::to_string(i), "text"));
  paragraphs[1500].para_id = "P0";
  paragraphs[1800].pieces.push_back(text("new", kInsertedText));
  write_story(doc, "body", paragraphs);
  ExportOptions given;
  given.revision_view = RevisionView::Markup;
  given.max_blocks = 1;
  const ExportOptions options = normalized(given);
  ExportWalker walker = make_export_walker(options);
  walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(walker, session, "body", nullptr, std::nullopt, std::nullopt);

  EXPECT_TRUE(walker.content.truncated);
  const auto& blocks = walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 1u);
  // Paragraph 0 shares its id with paragraph 1500, far beyond the single block allowed, and its
  // anchor still reports the duplicate.
  EXPECT_EQ(blocks[0].anchor, (Anchor{UnlocatedAnchor{"body", UnlocatedReason::DuplicateParagraphId}}));
  const auto& story = session.stories.at("body");
  // Empty slots mean that the walk filled neither cached whole-story projection.
  EXPECT_EQ(story.projections[0], nullptr);
  EXPECT_EQ(story.projections[1], nullptr);
}

}  // namespace
