/*
 * Seeds story sessions from JSON content and checks that their backing documents come from a pool
 * on the walker, one per depth, and that a seeded session can be walked into blocks. One walker
 * serves the whole test, so later steps depend on the pool and the stories that earlier ones left
 * behind.
 */
#include <gtest/gtest.h>

#include "common/json/text_reader.h"
#include "edit/export_walk/walk_session.h"
#include "story_fixture.h"

namespace {

using namespace qo::structured;

// The text goes into the source unescaped, so it must hold no quote or backslash; a failed parse
// gives a default Value.
qo::json::Value paragraph_json(std::string_view text) {
  const std::string source =
      R"({"type":"paragraph","content":[{"type":"run","content":[{"type":"text","text":")" + std::string(text) +
      R"("}]}]})";
  auto tree = qo::json::parse_value(source);
  return tree ? qo::json::Value(tree->root()) : qo::json::Value();
}

TEST(SeededSessions, SharePoolDocumentsPerDepthAndReportFailures) {
  const auto options = export_walk_test::normalized();
  ExportWalker walker = make_export_walker(options);
  const std::vector<qo::json::Value> first{paragraph_json("one")};
  const std::vector<qo::json::Value> second{paragraph_json("two")};
  auto a = seed_story_session(walker, "comment:1", first);
  ASSERT_TRUE(a.has_value()) << a.error().message();
  auto b = seed_story_session(walker, "comment:2", second);
  ASSERT_TRUE(b.has_value()) << b.error().message();
  EXPECT_EQ((*a)->session_document, (*b)->session_document);
  ASSERT_EQ(walker.session_pool.size(), 1u);

  walker.session_depth = 1;
  auto nested = seed_story_session(walker, "field:0", first);
  ASSERT_TRUE(nested.has_value());
  EXPECT_NE((*nested)->session_document, (*a)->session_document);
  EXPECT_EQ(walker.session_pool.size(), 2u);

  // Back at depth 0 the pooled document still holds comment:1, so the same key is refused.
  walker.session_depth = 0;
  auto repeated = seed_story_session(walker, "comment:1", first);
  ASSERT_FALSE(repeated.has_value());
  EXPECT_EQ(repeated.error().message(), "story comment:1 already exists");

  walker.content.stories.push_back(ExportStory{"comment:2", StoryKind::Comment});
  SessionContext session(*(*b)->session_document);
  const Anchor comment{ParagraphAnchor{"body", "C"}};
  // Blocks and inlines take the given comment anchor, not a location in the seeded story.
  walk_story(walker, session, "comment:2", *b, comment, std::string("word/comments.xml"));
  const auto& blocks = walker.content.stories[0].blocks;
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].anchor, comment);
  const auto& inlines = std::get<ParagraphBlock>(blocks[0].kind.kind).paragraph.inlines;
  ASSERT_EQ(inlines.size(), 1u);
  EXPECT_EQ(std::get<TextInline>(inlines[0].kind.kind).text, "two");
  EXPECT_EQ(inlines[0].anchor, comment);
}

}  // namespace
