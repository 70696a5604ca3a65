// Story selection over editing documents built by hand, without a source package: note and
// comment order, comment ranges placed in projections, and the content fingerprints of stories
// that read one part.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "edit/core/edit_origin.h"
#include "edit/crdt/sticky_position.h"
#include "edit/export_walk/comment_stories.h"
#include "edit/export_walk/duplicate_parts.h"
#include "edit/export_walk/export_pass.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;
using namespace export_walk_test;
using qo::edit::EditingDoc;

// A comment map with `values`, and an anchor over [start, end) of `story` when `story` is given.
void add_comment(EditingDoc& doc, const std::string& id, AnyMap values, const std::string& story = "",
                 std::uint32_t start = 0, std::uint32_t end = 0) {
  // Writes the record straight into the `comments` root map and creates no story for it, so
  // selection has to derive keys such as comment:2 from that map.
  auto txn = doc.doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
  auto record = txn.root_map("comments")->set_map(txn, id);
  for (const auto& entry : values) record.set(txn, entry.key.str(), entry.value);
  if (story.empty()) return;
  auto text = *qo::edit::story_text(txn, story);
  // The start holds to the character after it and the end to the one before it, so the range stays
  // tied to the text it covers. Positions are story units, in which a pilcrow counts as one.
  auto from = *text.sticky_at(txn, start, qo::crdt::Association::After);
  auto to = *text.sticky_at(txn, end, qo::crdt::Association::Before);
  record.set(txn, "anchors",
             Any::array({Any::map(AnyMap{{"story", Any::text(story)},
                                         {"start", Any::bytes(qo::crdt::encode_sticky_v1(from))},
                                         {"end", Any::bytes(qo::crdt::encode_sticky_v1(to))}})}));
}

std::vector<std::string> keys_of(const std::vector<ExportStory>& stories) {
  std::vector<std::string> keys;
  for (const auto& story : stories) keys.push_back(story.story);
  return keys;
}

std::vector<std::string> keys_of(const std::vector<StoryItem>& items) {
  std::vector<std::string> keys;
  for (const auto& item : items) keys.push_back(item.story.story);
  return keys;
}

std::vector<std::string> messages_of(const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> messages;
  for (const auto& diagnostic : diagnostics) messages.push_back(diagnostic.message);
  return messages;
}

// Matches a whole message, not a part of one. A negative check therefore proves something only
// while its text is kept in step with the real wording.
bool contains(const std::vector<std::string>& list, const std::string& text) {
  return std::ranges::find(list, text) != list.end();
}

// A walker set up as a pass sets it up, for calling story selection directly.
struct Selection {
  // The walker is built from the `options` member because `wanted` has been moved from by then. It
  // is filled in the body, once `session` exists, since the story keys are read through the
  // session's transaction.
  explicit Selection(EditingDoc& doc, ExportOptions wanted) : options(normalized(std::move(wanted))), session(doc) {
    walker = make_export_walker(options);
    // 170 is the JSON length of an empty result with body as its one included category, as
    // story_walk_test.cpp checks, so the count starts as if that envelope were already written.
    walker.bytes_used = 170;
    for (auto& [key, value] : session.txn.root_map("stories")->entries(session.txn)) walker.document_story_keys.insert(key);
    walker.sections.push_back(SectionEntry{});
  }
  ExportOptions options;
  ExportWalker walker;
  SessionContext session;
};

const ExportOptions kEverything{.stories = std::vector{StoryCategory::Body, StoryCategory::Headers,
                                                       StoryCategory::Footers, StoryCategory::Footnotes,
                                                       StoryCategory::Endnotes, StoryCategory::Comments}};

// Ids sort by number, not as text: 2 comes before 10, though the text "10" sorts before "2", and
// the non-numeric x comes ahead of both. Notes and comments follow the same rule.
TEST(StorySelection, WithoutASourceViewNotesAndCommentsComeInIdOrder) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("P1", "body")});
  // The keys are written out of order so that the result cannot pass by echoing insertion order.
  // fn:2:t0 is a story nested in note 2 and must not appear as a note of its own.
  for (const char* key : {"fn:10", "fn:2", "fn:x", "fn:2:t0", "en:1", "hf:rId1", "hf:rId2"})
    write_story(doc, key, {plain_paragraph("N", "note")});
  add_comment(doc, "2", {{"body", Any::array({})}});
  add_comment(doc, "10", {{"author", Any::text("")}});
  add_comment(doc, "x", {{"body", Any::text("plain")}, {"author", Any::integer(7)}, {"done", Any::boolean(true)}});

  const auto content = build_structured_content(doc, normalized(kEverything), PassMode::Plain);
  EXPECT_EQ(keys_of(content.stories), (std::vector<std::string>{"body", "fn:x", "fn:2", "fn:10", "en:1", "comment:x",
                                                               "comment:2", "comment:10"}));
  for (const auto& story : content.stories) {
    EXPECT_EQ(story.part, std::nullopt) << story.story;
    if (story.kind == StoryKind::Footnote) {
      EXPECT_EQ("fn:" + *story.note_id, story.story);
    }
  }
  // Index 5 is comment:x, after the body, three footnotes and one endnote. Its integer author 7 is
  // read as the text "7", and `done` becomes `resolved`.
  const auto& x = content.stories[5].comment;
  EXPECT_EQ(x->author, "7");
  EXPECT_TRUE(x->resolved);
  EXPECT_EQ(content.stories[7].comment->author, std::nullopt);  // an empty text is no author
  EXPECT_TRUE(content.stories[5].blocks.empty());
  const auto messages = messages_of(content.diagnostics);
  EXPECT_TRUE(contains(messages, "2 header or footer stories cannot be classified without the source package and "
                                 "are not exported."));
  EXPECT_TRUE(contains(messages, "The document was not opened from DOCX bytes, so styles, numbering definitions, "
                                 "header and footer roles, comment metadata, source grids and omitted source "
                                 "content are unavailable."));
  // A text body without any anchor is not walked; an empty list body raises nothing.
  EXPECT_TRUE(contains(messages, "Comment story comment:x has no source element and annotates no remaining text, so "
                                 "its body is not exported."));
  EXPECT_FALSE(contains(messages, "Comment story comment:2 has no source element and annotates no remaining text, "
                                  "so its body is not exported."));

  // Comments not asked for are still gathered and counted.
  Selection selection(doc, {.stories = std::vector{StoryCategory::Body}});
  EXPECT_EQ(keys_of(collect_export_stories(selection.walker, selection.session)), std::vector<std::string>{"body"});
  EXPECT_EQ(selection.walker.comment_story_ids, (std::set<std::string>{"2", "10", "x"}));
  EXPECT_TRUE(contains(messages_of(selection.walker.pending_diagnostics),
                       "3 comments stories are not included; select \"comments\" to include them."));
  // The header and footer notice belongs to a request for those stories, so asking for the body
  // alone does not raise it.
  EXPECT_FALSE(contains(messages_of(selection.walker.pending_diagnostics),
                        "2 header or footer stories cannot be classified without the source package and are not "
                        "exported."));
}

TEST(StorySelection, CommentRangesArePlacedInTheViewsProjection) {
  EditingDoc doc;
  const AnyMap inserted{{"ins", Any::map(AnyMap{{"id", Any::integer(1)}})}};
  // Story positions: ab is 0 to 1, XY 2 to 3, cd 4 to 5 and the mark of P1 is 6; ef is 7 to 8 with
  // its mark at 9; gh is 10 to 11 with its mark at 12. The comment ranges below are half-open over
  // these positions.
  write_story(doc, "body", {Para{{text("ab"), text("XY", inserted), text("cd")}, "P1", {}, {}},
                            plain_paragraph("P2", "ef"), plain_paragraph("P3", "gh"), plain_paragraph("P2", "ij")});
  // 1,100,000 characters exceed what may be read with max_bytes at 1024, so a range in this story
  // cannot be placed.
  write_story(doc, "fn:1", {plain_paragraph("N1", std::string(1100000, 'n'))});
  add_comment(doc, "1", {}, "body", 4, 6);    // "cd" after the insertion
  add_comment(doc, "2", {}, "body", 7, 8);    // in the second paragraph whose id P2 repeats
  add_comment(doc, "3", {}, "fn:1", 0, 1);    // in a story too large to read
  add_comment(doc, "4", {}, "body", 8, 12);   // from a repeated id to the mark of P3

  Selection accepted(doc, {.stories = std::vector{StoryCategory::Comments}, .max_bytes = 1024});
  const auto items = collect_export_stories(accepted.walker, accepted.session);
  ASSERT_EQ(keys_of(items), (std::vector<std::string>{"comment:1", "comment:2", "comment:3", "comment:4"}));
  // The accepted text of P1 is abXYcd, so story positions 4 to 6 give offsets 4 to 6.
  const Anchor cd{TextRange{"body", {"P1", 4}, {"P1", 6}, RangeView::Accepted}};
  EXPECT_EQ(items[0].story.comment->anchors, std::vector<Anchor>{cd});
  const Anchor duplicate{UnlocatedAnchor{"body", UnlocatedReason::DuplicateParagraphId}};
  const Anchor too_large{UnlocatedAnchor{"fn:1", UnlocatedReason::StoryTooLarge}};
  EXPECT_EQ(items[1].story.comment->anchors, std::vector<Anchor>{duplicate});
  EXPECT_EQ(items[2].story.comment->anchors, std::vector<Anchor>{too_large});
  // One end in a paragraph with a shared id is enough to leave the whole range unlocated, though
  // P3 at the other end is unique.
  EXPECT_EQ(items[3].story.comment->anchors, std::vector<Anchor>{duplicate});

  // The story-too-large warning comes at once, the repeated-id warnings after every comment.
  std::vector<Diagnostic> ranges;
  for (const auto& diagnostic : accepted.walker.pending_diagnostics)
    if (diagnostic.anchor) ranges.push_back(diagnostic);
  const std::string shared = " lies in a paragraph whose id another paragraph shares, so it has no location of its own.";
  EXPECT_EQ(ranges, (std::vector<Diagnostic>{
                        {DiagnosticCode::ProvenanceUnavailable, Severity::Warning, too_large,
                         "A range of comment 3 lies in story fn:1, which is too large to read within maxBytes, so it "
                         "has no location."},
                        {DiagnosticCode::AmbiguousIdentity, Severity::Warning, duplicate, "A range of comment 2" + shared},
                        {DiagnosticCode::AmbiguousIdentity, Severity::Warning, duplicate, "A range of comment 4" + shared}}));

  Selection original(doc, {.revision_view = RevisionView::Original,
                           .stories = std::vector{StoryCategory::Comments},
                           .max_bytes = 1024});
  const auto originals = collect_export_stories(original.walker, original.session);
  // The original text is abcd, so the same range moves back by the two inserted characters to
  // offsets 2 to 4. The offsets mean nothing without the view stored beside them.
  const Anchor original_cd{TextRange{"body", {"P1", 2}, {"P1", 4}, RangeView::Original}};
  EXPECT_EQ(originals[0].story.comment->anchors, std::vector<Anchor>{original_cd});
  Selection markup(doc, {.revision_view = RevisionView::Markup,
                         .stories = std::vector{StoryCategory::Comments},
                         .max_bytes = 1024});
  // Markup has no coordinates of its own here; its range is given in the accepted text.
  EXPECT_EQ(std::get<TextRange>(collect_export_stories(markup.walker, markup.session)[0].story.comment->anchors[0].place)
                .view,
            RangeView::Accepted);

  // Unrequested comments resolve nothing and raise no range diagnostics.
  Selection unrequested(doc, {.stories = std::vector{StoryCategory::Body}, .max_bytes = 1024});
  collect_export_stories(unrequested.walker, unrequested.session);
  EXPECT_TRUE(std::ranges::none_of(unrequested.walker.pending_diagnostics,
                                   [](const Diagnostic& d) { return d.anchor.has_value(); }));
  EXPECT_EQ(unrequested.walker.comment_story_ids.size(), 4u);
}

TEST(StorySelection, PositionsInAProjection) {
  EditingDoc doc;
  write_story(doc, "body", {plain_paragraph("A", "ab"), plain_paragraph("B", "cd")});
  SessionContext session(doc);
  // The returned pointer is a temporary, so this reference relies on the session's cache to keep
  // the projection. `session` has to live as long as `paragraphs` is used.
  const auto& paragraphs = cached_story_projection(session, "body", ProjectionMode::Accepted)->paragraphs;
  struct Case {
    std::uint32_t position;
    TextPosition expected;
  };
  // Paragraph A takes positions 0 to 2, with its mark at 2, and B takes 3 to 5. A position on a
  // mark gives the end of that paragraph's text, so 2 is offset 2 in A, while 100, past the end of
  // the story, is held to the end of B.
  for (const Case& c : {Case{0, {"A", 0}}, Case{2, {"A", 2}}, Case{3, {"B", 0}}, Case{4, {"B", 1}},
                        Case{5, {"B", 2}}, Case{100, {"B", 2}}}) {
    EXPECT_EQ(position_in_projection(paragraphs, c.position), c.expected) << c.position;
  }
  EXPECT_EQ(position_in_projection({}, 0), std::nullopt);
}

// Dereferences the parse result unchecked, so the input must be valid JSON.
qo::json::Value parsed(std::string_view text) { return qo::json::Value((*qo::json::parse_value(text)).root()); }

TEST(StorySelection, FingerprintNormalization) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // `paraId` is removed from nested objects too, and entries of a `fieldResultBlocks` array become
  // null, while a plain string under that name stays. The story key is cut from the front of
  // `story` and `blockId` but not from other fields, and the match has to end at a colon:
  // hf:rId70:t0 is kept although it begins with hf:rId7.
  const Case cases[] = {
      {R"({"paraId":"X","a":[{"paraId":"Y","b":1}]})", R"({"a":[{"b":1}]})"},
      {R"({"fieldResultBlocks":["P1",{"paraId":"Q"}]})", R"({"fieldResultBlocks":[null,null]})"},
      {R"({"fieldResultBlocks":"P1"})", R"({"fieldResultBlocks":"P1"})"},
      {R"({"story":"hf:rId7:t0:r0c0","blockId":"hf:rId7:sdt1","other":"hf:rId7:t0"})",
       R"({"story":":t0:r0c0","blockId":":sdt1","other":"hf:rId7:t0"})"},
      {R"({"story":"hf:rId70:t0","rows":[{"cells":[{"story":"hf:rId7:t1:r0c0"}]}]})",
       R"({"story":"hf:rId70:t0","rows":[{"cells":[{"story":":t1:r0c0"}]}]})"},
  };
  for (const Case& c : cases) {
    auto value = parsed(c.input);
    normalize_fingerprint(value, "hf:rId7");
    EXPECT_EQ(value, parsed(c.expected)) << c.input;
  }
}

TEST(StorySelection, FingerprintsOfStoryFamilies) {
  EditingDoc doc;
  // One row with one cell that names its content story, so a fingerprint has to follow the
  // reference to cover the cell's text.
  const auto table = [](const std::string& story) {
    return embed("table", AnyMap{{"rows", Any::array({Any::map(AnyMap{
                                              {"cells", Any::array({Any::map(AnyMap{{"story", Any::text(story)}})})}})})}});
  };
  write_story(doc, "hf:a", {Para{{table("hf:a:t0:r0c0")}, "A1", {}, {}}});
  write_story(doc, "hf:a:t0:r0c0", {plain_paragraph("C1", "cell")});
  write_story(doc, "hf:b", {Para{{table("hf:b:t0:r0c0")}, "B1", {}, {}}});
  write_story(doc, "hf:b:t0:r0c0", {plain_paragraph("C2", "cell")});
  // hf:c repeats the paragraph id of hf:a, but the cell story its table names is not written to
  // the document.
  write_story(doc, "hf:c", {Para{{table("hf:c:t0:r0c0")}, "A1", {}, {}}});
  SessionContext session(doc);
  // The cell key of hf:c is listed although the document lacks that story, so its absence has to
  // be noticed when the story is read, not by looking in this set.
  std::set<std::string> keys{"hf:a", "hf:a:t0:r0c0", "hf:b", "hf:b:t0:r0c0", "hf:c", "hf:c:t0:r0c0"};
  const auto a = story_fingerprint(session, keys, 1u << 20, "hf:a");
  const auto b = story_fingerprint(session, keys, 1u << 20, "hf:b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);  // only the paragraph ids and the story-key prefixes differ
  EXPECT_EQ(story_fingerprint(session, keys, 1u << 20, "hf:c"), std::nullopt);  // its cell story is missing
  EXPECT_EQ(story_fingerprint(session, keys, 3, "hf:a"), std::nullopt);          // longer than the budget

  // The same content merges the later story's uses into the earlier one's, sorted and once each.
  ExportOptions options = normalized(kEverything);
  ExportWalker walker = make_export_walker(options);
  // check_duplicate_part takes no key set of its own, so the walker has to carry the one passed to
  // story_fingerprint above.
  walker.document_story_keys = keys;
  PartTable parts;
  std::vector<ExportStory> candidates;
  ExportStory first{.story = "hf:a", .kind = StoryKind::Header, .part = "word/header1.xml"};
  first.uses = {{2, StoryUseVariant::Even}, {0, StoryUseVariant::First}};
  // True means the story is to be kept, and adding it to `candidates` is left to the caller. That
  // has to happen before the next call, which merges into the entry.
  ASSERT_TRUE(check_duplicate_part(walker, session, parts, candidates, first));
  candidates.push_back(first);
  ExportStory second{.story = "hf:b", .kind = StoryKind::Header, .part = "word/header1.xml"};
  second.uses = {{0, StoryUseVariant::First}, {0, StoryUseVariant::Default}};
  EXPECT_FALSE(check_duplicate_part(walker, session, parts, candidates, second));
  // The two lists hold four uses, one of them in both, so three remain. They are ordered by number
  // and then by variant, with Default before First.
  EXPECT_EQ(candidates[0].uses, (std::vector<StoryUse>{{0, StoryUseVariant::Default},
                                                       {0, StoryUseVariant::First},
                                                       {2, StoryUseVariant::Even}}));
  ExportStory third{.story = "hf:c", .kind = StoryKind::Header, .part = "word/header1.xml"};
  // hf:c has no fingerprint, and a story that cannot be compared counts as different, so it is
  // kept and a diagnostic is raised. The message names hf:a because hf:b was merged into it and is
  // not a candidate.
  EXPECT_TRUE(check_duplicate_part(walker, session, parts, candidates, third));
  EXPECT_EQ(walker.pending_diagnostics.back().message,
            "Stories hf:a and hf:c both read part word/header1.xml but now hold different content, so both are "
            "exported.");
}

}  // namespace
