/*
 * Covers the index that splits a story into spans of text, pilcrows and other embeds, each with
 * its start, length and attributes. Positions count UTF-16 units, and an embed takes one. The
 * index is fetched through the EditingDoc, which caches it per story until the document changes,
 * so several tests compare pointers as well as content. The last tests deal with documents of very
 * many stories and with finding the final pilcrow.
 */
#include "edit/core/story_index.h"
#include "support/growth.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing_doc_fixture.h"

namespace {

using namespace edit_core_test;

// Gives null for pilcrows and other embeds, so callers dereference it just where the test has
// fixed the span as text.
const std::string* span_text(const StorySpan& span) {
  const auto* text = std::get_if<span_content::Text>(&span.content);
  return text != nullptr ? &text->text : nullptr;
}

bool is_pilcrow(const StorySpan& span) { return std::holds_alternative<span_content::Pilcrow>(span.content); }

// "ab" bold, "c", then the story's pilcrow.
void write_bold_ab_c(EditingDoc& doc) {
  add_stories(doc, {"body"});
  auto txn = doc.doc().write(local_origin());
  // The bold is given on the insertion itself. "c" follows without attributes and must not pick it
  // up, which yields two text spans, 0 to 2 and 2 to 3, ahead of the pilcrow at 3.
  story(txn, "body").insert(txn, 0, "ab", {{"bold", Any::boolean(true)}});
  story(txn, "body").insert(txn, 2, "c");
}

TEST(StoryIndex, SpansCoverTheStoryInOrder) {
  EditingDoc doc;
  write_bold_ab_c(doc);
  auto txn = doc.doc().read();
  auto index = doc.story_index("body", story(txn, "body"), txn);
  ASSERT_EQ(index->spans.size(), 3u);
  EXPECT_EQ(*span_text(index->spans[0]), "ab");
  EXPECT_EQ(index->spans[0].attributes, (AnyMap{{"bold", Any::boolean(true)}}));
  EXPECT_EQ(std::pair(index->spans[0].start, index->spans[0].len), std::pair(0u, 2u));
  EXPECT_EQ(*span_text(index->spans[1]), "c");
  EXPECT_EQ(std::pair(index->spans[1].start, index->spans[1].len), std::pair(2u, 1u));
  EXPECT_TRUE(is_pilcrow(index->spans[2]));
  EXPECT_EQ(std::pair(index->spans[2].start, index->spans[2].len), std::pair(3u, 1u));

  // The arguments are a start and an exclusive end: read as a length, 2 would also reach "c". The
  // span that overlaps the range comes back whole, as "ab" and not cut down to "b".
  auto window = spans_in_range(txn, story(txn, "body"), 1, 2);
  ASSERT_EQ(window.size(), 1u);
  EXPECT_EQ(*span_text(window[0]), "ab");
  EXPECT_TRUE(spans_in_range(txn, story(txn, "body"), 0, 0).empty());
}

TEST(StoryIndex, EmbedsAndCharactersBeyondTheBasicPlane) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  {
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    body.insert(txn, 0, "\xF0\x9F\x98\x80");  // U+1F600
    body.insert_embed_map(txn, 2).set(txn, "_kind", Any::text("tab"));
    // A map without a kind and, below, a plain integer are both legal embeds. The first still
    // exposes its map, while the second has none, so code that reads an embed must test for the
    // map first.
    body.insert_embed_map(txn, 3);
    body.insert_embed(txn, 4, Any::integer(7));
  }
  auto txn = doc.doc().read();
  auto index = doc.story_index("body", story(txn, "body"), txn);
  ASSERT_EQ(index->spans.size(), 5u);
  EXPECT_EQ(index->spans[0].len, 2u);
  const auto& tab = std::get<span_content::Embed>(index->spans[1].content);
  EXPECT_TRUE(tab.map.has_value());
  EXPECT_TRUE(std::get<span_content::Embed>(index->spans[2].content).map.has_value());
  EXPECT_FALSE(std::get<span_content::Embed>(index->spans[3].content).map.has_value());
  EXPECT_TRUE(is_pilcrow(index->spans[4]));
  // Two units for the emoji and one for each of the three embeds put the pilcrow at 5.
  EXPECT_EQ(index->spans[4].start, 5u);
}

TEST(StoryIndex, CacheHoldsUntilTheDocumentChanges) {
  EditingDoc doc;
  write_bold_ab_c(doc);
  std::shared_ptr<const StoryIndex> first;
  {
    auto txn = doc.doc().read();
    first = doc.story_index("body", story(txn, "body"), txn);
    // Pointer equality shows that the second request was served from the cache and not rebuilt
    // with equal content.
    EXPECT_EQ(doc.story_index("body", story(txn, "body"), txn), first);
  }
  {
    auto txn = doc.doc().write(local_origin());
    // Formatting alone, with no change of text or length, must be enough to make the cached index
    // stale.
    story(txn, "body").format(txn, 2, 1, {{"italic", Any::boolean(true)}});
  }
  auto txn = doc.doc().read();
  auto second = doc.story_index("body", story(txn, "body"), txn);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->spans.size(), 3u);  // a held index keeps its revision's content
  EXPECT_EQ(second->spans[1].attributes, (AnyMap{{"italic", Any::boolean(true)}}));
}

// Tables export one story per cell: indexing every story of a document with many stories stays
// near linear, and each index is still served from the cache until the document changes.
std::vector<std::string> cell_story_names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i) names.push_back("cell:" + std::to_string(i));
  return names;
}

TEST(StoryIndex, ManyStoriesIndexInLinearTime) {
  const auto indexing = [](std::size_t count) {
    // The names are made when the closure is created, so running it covers building the document
    // and indexing its stories, not making the strings.
    return [names = cell_story_names(count)] {
      EditingDoc doc;
      add_stories(doc, names);
      auto txn = doc.doc().read();
      for (const auto& name : names) doc.story_index(name, story(txn, name.c_str()), txn);
    };
  };
  // The larger run has ten times the stories. Work that grew with the square of the count would
  // take about a hundred times as long.
  EXPECT_TRUE(qo::test_support::grows_at_most(indexing, 3000, 30000, 30));

  constexpr int kStories = 30000;
  EditingDoc doc;
  const std::vector<std::string> names = cell_story_names(kStories);
  add_stories(doc, names);
  auto txn = doc.doc().read();
  std::vector<std::shared_ptr<const StoryIndex>> indexes;
  // Holding the pointers keeps every index alive, so an equal pointer later means the same object
  // and not a reused address.
  for (const auto& name : names) indexes.push_back(doc.story_index(name, story(txn, name.c_str()), txn));
  // A step of 997 samples 31 stories across the whole range, the earliest among them, so a cache
  // that dropped old entries as new ones came in would be noticed.
  for (int i = 0; i < kStories; i += 997) {
    EXPECT_EQ(doc.story_index(names[i], story(txn, names[i].c_str()), txn), indexes[i]) << names[i];
    EXPECT_EQ(indexes[i]->spans.size(), 1u);
  }
}

TEST(StoryIndex, LastPilcrowEndsTheStory) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  {
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    // The story becomes "a", a pilcrow, "b" and the original pilcrow at 3. The inserted pilcrow
    // has no paraId, so reading "1:0" confirms that the search returned the last one and not the
    // first.
    body.insert(txn, 0, "a");
    body.insert_embed_map(txn, 1).set(txn, "_kind", Any::text("pilcrow"));
    body.insert(txn, 2, "b");
  }
  auto txn = doc.doc().read();
  auto last = find_last_pilcrow(txn, story(txn, "body"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->first, 3u);
  EXPECT_EQ(map_string(txn, last->second, "paraId"), "1:0");
}

}  // namespace
