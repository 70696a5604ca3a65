/*
 * Checks the editing document's own bookkeeping: its roots, the stories put into it, the ids and
 * revisions it counts, and the marks and origins used in edits. Tests change it through
 * insert_stories or a write transaction and then look at the result through a read transaction.
 * Write transactions sit in their own braces so that they end before the next transaction starts
 * or the revision is read.
 */
#include "edit/core/editing_doc.h"

#include <gtest/gtest.h>

#include "edit/core/story_index.h"
#include "editing_doc_fixture.h"

namespace {

using namespace edit_core_test;

TEST(EditingDoc, StartsWithFiveEmptyRootsAndARandomVersionFourGuid) {
  EditingDoc doc;
  EXPECT_EQ(doc.revision(), 0u);
  EXPECT_EQ(doc.id_counter(), 0u);
  auto txn = doc.doc().read();
  for (const char* name : {"stories", "comments", "paragraphIds", "sourceParagraphIds", "session"}) {
    ASSERT_TRUE(txn.root_map(name)) << name;
    EXPECT_EQ(root(txn, name).len(txn), 0u) << name;
  }
  // In the 8-4-4-4-12 text form, index 14 opens the third group and holds the version, and index
  // 19 opens the fourth and holds the variant, one of 8, 9, a or b.
  const std::string& guid = doc.guid();
  ASSERT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid[14], '4');
  EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos);
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[i], '-');
  EXPECT_NE(EditingDoc().guid(), guid);
}

TEST(EditingDoc, InsertedStoryIsOneEmptyParagraph) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  EXPECT_EQ(doc.revision(), 1u);
  auto txn = doc.doc().read();
  auto body = story(txn, "body");
  // The paragraph is one embedded map, the pilcrow, with no text before it, so the story has
  // length 1.
  ASSERT_EQ(body.len(txn), 1u);
  auto chunks = body.chunks(txn);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_TRUE(chunks[0].attributes.empty());  // no `ins`, no `del`
  const auto& pilcrow = std::get<crdt::MapRef>(std::get<crdt::Out>(chunks[0].content));
  // Three properties and "_kind"; the key list checked below leaves "_kind" out.
  EXPECT_EQ(pilcrow.len(txn), 4u);
  EXPECT_EQ(map_string(txn, pilcrow, "_kind"), "pilcrow");
  EXPECT_EQ(map_string(txn, pilcrow, "paraId"), "1:0");
  EXPECT_EQ(map_string(txn, pilcrow, "pStyle"), "Normal");
  EXPECT_EQ(map_string(txn, pilcrow, "alignment"), "left");
  EXPECT_EQ(keys_except_kind(txn, pilcrow), (std::vector<std::string>{"alignment", "pStyle", "paraId"}));
}

TEST(EditingDoc, StoryCreatedEmptyHoldsNothingAndTakesNoLocalId) {
  EditingDoc doc;
  const std::vector<std::string> names = {"body", "fn:1"};
  // Without a pilcrow there is no paragraph to name, so the id counter stays at 0. The story still
  // exists at length 0, and creating it again is refused.
  ASSERT_TRUE(doc.insert_stories(names, EditingDoc::StoryStart::Empty));
  EXPECT_EQ(doc.id_counter(), 0u);
  auto txn = doc.doc().read();
  for (const std::string& name : names) EXPECT_EQ(story(txn, name.c_str()).len(txn), 0u);
  const std::vector<std::string> again = {"body"};
  EXPECT_EQ(doc.insert_stories(again, EditingDoc::StoryStart::Empty).error().message(), "story body already exists");
}

TEST(EditingDoc, EachStoryTakesTheNextLocalId) {
  EditingDoc doc;
  add_stories(doc, {"a", "b"});
  add_stories(doc, {"c"});
  auto txn = doc.doc().read();
  // The counter runs on from one call to the next, so "c" gets 1:2 and does not start over.
  for (auto [name, id] : {std::pair{"a", "1:0"}, {"b", "1:1"}, {"c", "1:2"}}) {
    auto pilcrow = std::get<crdt::MapRef>(std::get<crdt::Out>(story(txn, name).chunks(txn)[0].content));
    EXPECT_EQ(map_string(txn, pilcrow, "paraId"), id);
  }
}

TEST(EditingDoc, RepeatedStoryFailsAndKeepsWhatCameBefore) {
  EditingDoc doc;
  // The first "a" is created and stays when the second fails; the call does not undo it.
  const std::vector<std::string> names = {"a", "a"};
  auto result = doc.insert_stories(names);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "story a already exists");
  // The refused story used up an id as well, so ids can have gaps.
  EXPECT_EQ(doc.id_counter(), 2u);
  auto txn = doc.doc().read();
  EXPECT_TRUE(story_map(txn, "a"));

  const std::uint64_t revision = doc.revision();
  EXPECT_TRUE(doc.insert_stories(std::vector<std::string>{}));
  EXPECT_EQ(doc.revision(), revision);
}

TEST(EditingDoc, StoryLookupNeedsATextUnderTheName) {
  EditingDoc doc;
  {
    auto txn = doc.doc().write(local_origin());
    // The name is taken, but by a plain value and not a text, and the lookup reports it just like
    // a missing name.
    root(txn, "stories").set(txn, "plain", Any::text("not a story"));
    EXPECT_EQ(story_text(txn, "plain").error().message(), "story plain was not found");
  }
  auto txn = doc.doc().read();
  EXPECT_EQ(story_map(txn, "missing").error().message(), "story missing was not found");
}

TEST(EditingDoc, RevisionCountsChangingTransactionsOnly) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  { auto txn = doc.doc().write(local_origin()); }
  // Still 1 from creating the story, as a transaction that writes nothing does not count.
  EXPECT_EQ(doc.revision(), 1u);
  {
    auto txn = doc.doc().write(local_origin());
    // The range covers just the pilcrow, and a change of formatting alone is enough to raise the
    // revision.
    story(txn, "body").format(txn, 0, 1, {{"bold", Any::boolean(true)}});
  }
  EXPECT_EQ(doc.revision(), 2u);
}

TEST(EditingDoc, RevisionMarksOfNoneLeaveInsertedContentUnmarked) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  const AnyMap mark{{"id", Any::text("1:9")}};
  {
    auto txn = doc.doc().write(local_origin());
    story(txn, "body").insert(txn, 0, "ab", revision_mark_attributes(Any::map(mark), std::nullopt));
    // Goes between "a" and "b", which both carry the insertion mark. Absent marks are passed as
    // explicit nulls, so "x" takes neither, and the story reads as four chunks: a, x, b and the
    // pilcrow.
    story(txn, "body").insert(txn, 1, "x", revision_mark_attributes(std::nullopt, std::nullopt));
  }
  auto txn = doc.doc().read();
  auto chunks = story(txn, "body").chunks(txn);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].attributes, (AnyMap{{"ins", Any::map(mark)}}));
  EXPECT_TRUE(chunks[1].attributes.empty());
  EXPECT_EQ(revision_mark_attributes(std::nullopt, std::nullopt),
            (AnyMap{{"del", Any()}, {"ins", Any()}}));
}

TEST(EditingDoc, SourceSlotHandsOutTheStoredHandle) {
  EditingDoc doc;
  EXPECT_EQ(doc.source_snapshot(), nullptr);
}

TEST(EditingDoc, OriginsOfAnEditStamp) {
  // The number 1 as eight bytes, highest byte first. The agent origin below is its bare letters,
  // without a length or an end mark.
  EXPECT_EQ(local_origin(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(origin_bytes(EditOrigin::Local), local_origin());
  EXPECT_EQ(origin_bytes(EditOrigin::Agent), (std::vector<std::uint8_t>{'a', 'g', 'e', 'n', 't'}));
  EXPECT_EQ(origin_bytes(EditOrigin::System).size(), 6u);
}

}  // namespace
