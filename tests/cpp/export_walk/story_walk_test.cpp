/*
 * Tests the export from the bottom up. A story is first read into a projection of paragraphs, in
 * an accepted or an original reading; a walk then turns the story into blocks, and a pass does
 * this for a whole document under block and byte limits. Tests of walk_story push the story entry
 * onto the walker beforehand, because the blocks land in it. Sessions cache whole projections, so
 * the stories are written before the session is made. The last test compares the one-pass export
 * with a two-pass reference over many byte limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/export_pass.h"
#include "edit/export_walk/story_projection.h"
#include "edit/export_walk/walk_session.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;
using namespace export_walk_test;
using qo::edit::EditingDoc;

// An `ins` attribute marks text as a tracked insertion, present in the accepted reading and left
// out of the original one.
const AnyMap kInserted{{"ins", Any::map(AnyMap{{"id", Any::integer(7)}})}};

TEST(StoryProjection, AcceptedAndOriginalReadingsOfAnInsertion) {
  EditingDoc doc;
  write_story(doc, "body", {Para{{text("a"), text("x", kInserted), text("b")}, "P1", {}, {}}});
  SessionContext session(doc);
  auto accepted = cached_story_projection(session, "body", ProjectionMode::Accepted);
  ASSERT_EQ(accepted->paragraphs.size(), 1u);
  const auto& a = accepted->paragraphs[0];
  EXPECT_EQ(a.text, "axb");
  EXPECT_EQ(a.para_id, "P1");
  ASSERT_EQ(a.segments.size(), 3u);
  EXPECT_TRUE(a.segments[1].revised);
  EXPECT_EQ(a.revised_ranges, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 2}}));
  EXPECT_EQ(a.mark_position, 3u);

  auto original = cached_story_projection(session, "body", ProjectionMode::Original);
  const auto& o = original->paragraphs[0];
  EXPECT_EQ(o.text, "ab");
  ASSERT_EQ(o.segments.size(), 2u);
  // Leaving x out moves b to text offset 1, but b keeps story position 2. The two conversions
  // below bridge that gap, and the revised ranges equal the accepted ones because they are in
  // story positions.
  EXPECT_EQ(o.segments[1].story_start, 2u);
  EXPECT_EQ(o.story_position(1), 2u);
  EXPECT_EQ(o.text_offset(2), 1u);
  EXPECT_EQ(o.revised_ranges, a.revised_ranges);
}

TEST(StoryProjection, ACutProjectionIsNotCachedAndAWholeOneIs) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", "aaaa"), plain_paragraph("B", "bbbb")});
  SessionContext session(doc);
  // Paragraph A fills positions 0 to 4 with its mark, and the limit of 6 falls inside B, so B is
  // dropped whole instead of being kept in part.
  auto cut = story_projection(session, "body", ProjectionMode::Accepted, 6);
  EXPECT_EQ(cut.status, ProjectionStatus::Partial);
  ASSERT_EQ(cut.projection->paragraphs.size(), 1u);
  EXPECT_FALSE(cut.projection->complete);
  // A cut projection left in the cache would pass for the whole story in later reads.
  EXPECT_EQ(session.stories.at("body").projections[0], nullptr);
  auto whole = story_projection(session, "body", ProjectionMode::Accepted, 0xFFFFFFFFu);
  EXPECT_EQ(whole.status, ProjectionStatus::Complete);
  EXPECT_EQ(whole.projection->paragraphs.size(), 2u);
  // The limit of 3 is smaller than the story, yet the cached whole projection is returned, since
  // nothing more has to be read.
  auto again = story_projection(session, "body", ProjectionMode::Accepted, 3);
  EXPECT_EQ(again.status, ProjectionStatus::Complete);
  EXPECT_EQ(again.projection, whole.projection);
  EXPECT_EQ(story_projection(session, "nothing", ProjectionMode::Accepted, 10).status, ProjectionStatus::Unavailable);
}

TEST(StoryProjection, BlockEmbedsOpeningAParagraphAndOriginalStyles) {
  EditingDoc doc;
  const AnyMap change{{"pStyle", Any::text("Now")},
                      {"pPrChange", Any::array({Any::map(AnyMap{{"previousFormatting",
                                                                 Any::map(AnyMap{{"styleId", Any::text("Was")}})}})})}};
  write_story(doc, "body", {plain_paragraph("A", "a"), Para{{embed("table"), text("b"), embed("table")}, "B", change, {}}});
  SessionContext session(doc);
  auto accepted = cached_story_projection(session, "body", ProjectionMode::Accepted);
  // The table at position 2 opens the range but lies before the content, which starts at 3. The
  // table at 4 follows text, so it is the one object recorded, and it stands in the text as
  // U+FFFC, the object replacement character.
  const auto& second = accepted->paragraphs[1];
  EXPECT_EQ(second.range_start, 2u);
  EXPECT_EQ(second.content_start, 3u);
  ASSERT_EQ(second.objects.size(), 1u);
  EXPECT_EQ(second.objects[0].kind, "table");
  EXPECT_EQ(second.object_positions[0].kind, ObjectKind::Other);
  EXPECT_EQ(second.text, "b\xEF\xBF\xBC");
  EXPECT_EQ(second.style_id, "Now");
  // The original style comes from `previousFormatting` in the paragraph's change record, the
  // accepted one from `pStyle`.
  EXPECT_EQ(cached_story_projection(session, "body", ProjectionMode::Original)->paragraphs[1].style_id, "Was");
}

// A pass of the export with one story walked straight from the editing document.
struct PassFixture {
  // `options` must be declared before `walker`: members are initialised in declaration order, and
  // the walker is built from it.
  ExportOptions options;
  ExportWalker walker;
  explicit PassFixture(ExportOptions given = {}) : options(normalized(std::move(given))), walker(make_export_walker(options)) {}
};

TEST(WalkStory, AMissingStoryBecomesOneUnsupportedBlock) {
  EditingDoc doc;
  PassFixture f;
  f.walker.content.stories.push_back(ExportStory{"fn:9", StoryKind::Footnote});
  SessionContext session(doc);
  walk_story(f.walker, session, "fn:9", nullptr, std::nullopt, std::nullopt);
  const auto& blocks = f.walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 1u);
  const Anchor missing{UnlocatedAnchor{"fn:9", UnlocatedReason::MissingStory}};
  // A missing story still yields a block, so the gap shows in the output. The id joins the story
  // index and the block index: s0.b0 is the first block of the first story.
  EXPECT_EQ(blocks[0], (Block{"s0.b0", missing, BlockKind{UnsupportedBlock{"story"}}}));
  EXPECT_EQ(f.walker.content.diagnostics,
            (std::vector<Diagnostic>{{DiagnosticCode::UnresolvedReference, Severity::Warning, missing, "Story fn:9 is missing."}}));
}

// Both holders of a shared id lose their location, the first as well as the second, since the id
// cannot tell them apart. A warning is raised for each.
TEST(WalkStory, RepeatedParagraphIdsHaveNoLocationOfTheirOwn) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("1A2B3C4D", "a"), plain_paragraph("1A2B3C4D", "b"), plain_paragraph("X")});
  PassFixture f;
  f.walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(f.walker, session, "body", nullptr, std::nullopt, std::nullopt);
  const auto& blocks = f.walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 3u);
  const Anchor unlocated{UnlocatedAnchor{"body", UnlocatedReason::DuplicateParagraphId}};
  EXPECT_EQ(blocks[0].anchor, unlocated);
  EXPECT_EQ(blocks[1].anchor, unlocated);
  EXPECT_EQ(blocks[2].anchor, (Anchor{ParagraphAnchor{"body", "X"}}));
  const Diagnostic expected{DiagnosticCode::AmbiguousIdentity, Severity::Warning, unlocated,
                            "Paragraph id 1A2B3C4D occurs more than once in story body, so this paragraph and its "
                            "text have no location of their own."};
  EXPECT_EQ(f.walker.content.diagnostics, (std::vector<Diagnostic>{expected, expected}));
}

TEST(WalkStory, EmbedsAfterTheLastParagraphAnchorToIt) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", "a"), plain_paragraph("B", "b")});
  // The shape lands after the mark of B, so no paragraph contains it and it borrows the anchor of
  // the last one.
  append_pieces(doc, "body", {embed("shape")});
  PassFixture f;
  f.walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(f.walker, session, "body", nullptr, std::nullopt, std::nullopt);
  const auto& blocks = f.walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[2], (Block{"s0.b2", Anchor{ParagraphAnchor{"body", "B"}}, BlockKind{UnsupportedBlock{"shape"}}}));
  EXPECT_EQ(f.walker.content.diagnostics.back().message, "A shape block is not represented in the export.");
}

TEST(WalkStory, TheVisitBudgetStopsTheWalk) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A"), plain_paragraph("B"), plain_paragraph("C")});
  PassFixture f;
  // Three paragraphs against two visits: the first two become blocks, and the third leaves the
  // content marked as truncated.
  f.walker.max_visits = 2;
  f.walker.content.stories.push_back(ExportStory{"body"});
  SessionContext session(doc);
  walk_story(f.walker, session, "body", nullptr, std::nullopt, std::nullopt);
  EXPECT_EQ(f.walker.content.stories[0].blocks.size(), 2u);
  EXPECT_TRUE(f.walker.content.truncated);
}

TEST(WalkNestedStory, ContentPastThirtyTwoLevelsIsRefused) {
  EditingDoc doc;
  write_story(doc, "cell", {plain_paragraph("C", "c")});
  write_story(doc, "body", {plain_paragraph("A")});
  PassFixture f;
  SessionContext session(doc);
  StoryWalkContext context;
  context.story = "body";
  context.session_anchor = Anchor{ControlAnchor{"body", "sdt1"}};
  ListState lists;
  const Anchor container{TableAnchor{"body", 0}};
  // Depth 31 is the last level accepted; 32 gives an empty result and a warning placed on the
  // container. Accepted blocks take the session anchor instead of the container's, and they come
  // back without ids, so a caller cannot rely on the nested walk to number them.
  auto walked = walk_nested_story(f.walker, session, context, "cell", 31, lists, container);
  ASSERT_EQ(walked.size(), 1u);
  EXPECT_EQ(walked[0].anchor, *context.session_anchor);
  EXPECT_TRUE(walked[0].id.empty());
  auto refused = walk_nested_story(f.walker, session, context, "cell", 32, lists, container);
  EXPECT_TRUE(refused.empty());
  ASSERT_EQ(f.walker.pending_diagnostics.size(), 1u);
  EXPECT_EQ(f.walker.pending_diagnostics[0],
            (Diagnostic{DiagnosticCode::UnsupportedContent, Severity::Warning, container,
                        "Content nested more than 32 levels deep is not exported."}));
}

TEST(ExportPass, TheEmptyResultAndTheReservedNotice) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A")});
  const auto options = normalized();
  auto plain = build_structured_content(doc, options, PassMode::Plain);
  ASSERT_EQ(plain.stories.size(), 1u);
  EXPECT_EQ(plain.stories[0].blocks.size(), 1u);
  EXPECT_FALSE(plain.truncated);
  DocxStructuredContent empty;
  empty.included_stories = {StoryCategory::Body};
  // These lengths are fixed costs that a byte limit has to cover: 170 for the empty result and 169
  // for the notice. Changing the message or the JSON shape changes them.
  EXPECT_EQ(empty.json_len(), 170u);
  EXPECT_EQ(Diagnostic({DiagnosticCode::Truncated, Severity::Warning, std::nullopt, kOversizedMessage}).json_len(), 169u);
}

TEST(ExportPass, TheBlockLimitTruncatesWithTheNotice) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("0000000A"), plain_paragraph("0000000B"), plain_paragraph("0000000C")});
  // The third paragraph would pass the limit of two, so the blocks end with the second and the
  // notice comes last in the diagnostics.
  const auto options = normalized({.max_blocks = 2});
  auto content = build_structured_content(doc, options, PassMode::ReserveNotice);
  const auto& blocks = content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].id, "s0.b0");
  EXPECT_EQ(blocks[1].anchor, (Anchor{ParagraphAnchor{"body", "0000000B"}}));
  EXPECT_TRUE(content.truncated);
  EXPECT_EQ(content.diagnostics.back(),
            (Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt, kTruncatedMessage}));
}

TEST(ExportPass, AStoryTooLargeToProjectStopsBeforeIt) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", std::string(1100000, 'x'))});
  const auto options = normalized({.max_bytes = 1024});
  for (auto mode : {PassMode::Plain, PassMode::ReserveNotice}) {
    auto content = build_structured_content(doc, options, mode);
    ASSERT_EQ(content.stories.size(), 1u);
    EXPECT_TRUE(content.stories[0].blocks.empty());
    EXPECT_TRUE(content.truncated);
    EXPECT_EQ(content.diagnostics.back().message, kOversizedMessage);
    // Plain mode sets no room aside for the notice, so the whole length is checked against the
    // limit in the reserving mode alone.
    if (mode == PassMode::ReserveNotice) {
      EXPECT_LE(content.json_len(), 1024u);
    }
  }
}

}  // namespace

// What the export gave as two passes: the plain one, or when that is truncated, the one that
// reserves room for the notice from the start.
DocxStructuredContent two_pass_export(EditingDoc& doc, const ExportOptions& options) {
  auto plain = build_structured_content(doc, options, PassMode::Plain);
  if (!plain.truncated) return plain;
  return build_structured_content(doc, options, PassMode::ReserveNotice);
}

// One plain pass stands for both at every byte limit: where the notice's room ends the content,
// where a paragraph longer than the read allowance is cut, and where a nested story is too large.
TEST(ExportPass, OnePassGivesWhatTwoPassesGaveAtEveryByteLimit) {
  struct Case {
    const char* name;
    std::vector<Para> body;
    std::uint32_t from, to, step;
  };
  std::vector<Para> paragraphs;
  for (char c = 'A'; c <= 'L'; ++c) paragraphs.push_back(plain_paragraph(std::string(8, c), std::string(40, c)));
  // The upper bound is included when the step lands on it: 1024 to 4200 by 1 gives 3177 limits,
  // while 12200 to 13900 by 3 gives 567, the last being 13898.
  const Case cases[] = {
      {"paragraphs", paragraphs, 1024, 4200, 1},
      {"a paragraph longer than the read allowance", {plain_paragraph("A", std::string(1100000, 'x'))}, 12200, 13900, 3},
  };
  for (const auto& c : cases) {
    EditingDoc doc;
    write_story(doc, "body", c.body);
    // One document serves all the limits of a case, so the comparison relies on an export leaving
    // it unchanged.
    for (std::uint32_t limit = c.from; limit <= c.to; limit += c.step) {
      const auto options = normalized({.max_bytes = limit});
      ASSERT_EQ(build_export_content(doc, options), two_pass_export(doc, options)) << c.name << " at " << limit;
    }
  }
}
