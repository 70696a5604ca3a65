/*
 * Runs lists of raw operations against a story and checks the text, embeds, comments and error
 * messages that result. write_raw_block applies a list in order, and each index refers to the
 * story as the operations before it left it. There is no rollback: a failing operation stops the
 * list and earlier ones stay. Most tests start from a story that holds one pilcrow, then read it
 * back through the story index, its chunks or the comments root.
 */
#include "edit/core/raw_ops.h"

#include <gtest/gtest.h>

#include "edit/core/content_control_block.h"
#include "edit/core/paragraph_identities.h"
#include "edit/core/story_anchor.h"
#include "edit/core/story_index.h"
#include "editing_doc_fixture.h"

namespace {

using namespace edit_core_test;

const AnyMap kBold{{"bold", Any::boolean(true)}};

RawOp text_at(std::string text, std::uint32_t index, AnyMap attributes = {}) {
  return {RawOp::InsertText{std::move(text), std::move(attributes), index}};
}

RawOp embed_at(std::string kind, std::uint32_t index, EmbedEntries entries = {}) {
  return {RawOp::InsertEmbed{std::move(kind), std::move(entries), {}, index}};
}

RawOp remove(std::uint32_t index, std::uint32_t length) { return {RawOp::Delete{index, length}}; }

// Leaves the text fields empty and the last value null; the anchor test reads these back as an
// empty author and a null parentId.
RawOp comment(std::string id, std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges) {
  return {RawOp::AddComment{std::move(id), std::move(ranges), "", "", Any()}};
}

// Opens one write transaction per call and ends it on return, whether or not the block succeeded.
// Tests can therefore open a read transaction afterwards and see whatever was applied.
std::expected<void, EditOpError> write(EditingDoc& doc, ChunkList ops, const char* name = "body") {
  auto txn = doc.doc().write(local_origin());
  return write_raw_block(txn, name, std::move(ops));
}

// Comparing against "success" makes a failed check print the error message instead of a bare
// false.
std::string failure(const std::expected<void, EditOpError>& result) {
  return result ? "success" : result.error().message();
}

// The story as "text|{kind}" pieces with the bold ranges marked by *.
std::string shape(EditingDoc& doc, const char* name = "body") {
  // Embeds other than pilcrows print as {} without their kind. The star shows that a bold
  // attribute is present, whatever its value, so the test with bold set to false looks at chunks
  // instead.
  auto txn = doc.doc().read();
  std::string out;
  for (const auto& span : doc.story_index(name, story(txn, name), txn)->spans) {
    if (const auto* text = std::get_if<span_content::Text>(&span.content)) {
      out += text->text;
    } else if (std::holds_alternative<span_content::Pilcrow>(span.content)) {
      out += "|";
    } else {
      out += "{}";
    }
    if (span.attributes.contains("bold")) out += "*";
  }
  return out;
}

TEST(RawBlock, SeededStoryIsOneDeltaAndOneFormattingPass) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  ChunkList ops;
  // The delete empties the story, so the text takes 0 to 5 and the new pilcrow sits at 5. Finding
  // paraId "p1" there shows that it is the new one and not the one from the setup.
  ops.push_back(remove(0, 1));
  ops.push_back(text_at("Hello", 0, kBold));
  ops.push_back(embed_at("pilcrow", 5, {{"paraId", Any::text("p1")}}));
  ASSERT_EQ(failure(write(doc, std::move(ops))), "success");
  EXPECT_EQ(shape(doc), "Hello*|");
  auto txn = doc.doc().read();
  auto last = find_last_pilcrow(txn, story(txn, "body"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->first, 5u);
  EXPECT_EQ(map_string(txn, last->second, "paraId"), "p1");
}

TEST(RawBlock, BatchingAndRunMerging) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  // Removing the initial pilcrow leaves the story empty, so the expected shape consists of the
  // inserted text alone.
  ASSERT_EQ(failure(write(doc, {remove(0, 1)})), "success");
  ChunkList same;
  same.push_back(text_at("ab", 0, kBold));
  same.push_back(text_at("", 2));  // empty: nothing, the batch stays at 2
  // Index 2 continues right after "ab" because the empty insertion moved nothing. Equal attributes
  // join into one span: "abc*" and not "ab*c*".
  same.push_back(text_at("c", 2, kBold));
  ASSERT_EQ(failure(write(doc, std::move(same))), "success");
  EXPECT_EQ(shape(doc), "abc*");

  ChunkList other;
  // The explicit false must survive as an attribute and keep "d" apart from the bold "abc".
  other.push_back(text_at("d", 3, {{"bold", Any::boolean(false)}}));
  other.push_back(text_at("X", 0));  // not at the cursor: flush, then insert directly
  ASSERT_EQ(failure(write(doc, std::move(other))), "success");
  auto txn = doc.doc().read();
  auto chunks = story(txn, "body").chunks(txn);
  // The chunks are "X", "abc" and "d". Three of them means that "X", inserted without attributes
  // in front of bold text, did not take on the bold.
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(std::get<std::string>(chunks[0].content), "X");
  EXPECT_EQ(std::get<std::string>(chunks[2].content), "d");
  EXPECT_EQ(chunks[2].attributes, (AnyMap{{"bold", Any::boolean(false)}}));
}

// The emoji takes two UTF-16 units and the pilcrow one, so the story is 3 long. Index 1 splits the
// pair, 2 lies between emoji and pilcrow, 3 is the end and still counts as a boundary, and 4 is
// outside.
TEST(RawBlock, InsertionInsideASurrogatePairDoesNotBatch) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  ASSERT_EQ(failure(write(doc, {text_at("\xF0\x9F\x98\x80", 0)})), "success");
  auto txn = doc.doc().read();
  auto body = story(txn, "body");
  EXPECT_TRUE(is_character_boundary(txn, body, 0));
  EXPECT_FALSE(is_character_boundary(txn, body, 1));
  EXPECT_TRUE(is_character_boundary(txn, body, 2));
  EXPECT_TRUE(is_character_boundary(txn, body, 3));
  EXPECT_FALSE(is_character_boundary(txn, body, 4));
}

// Messages name the offending end of a range, so deleting one unit at 1 reports index 2. Deleting
// at 4294967295 reports the start instead, as adding the length would wrap 32 bits round to 0. The
// range 3..3 is reported as invalid even though 3 is also past the end, so the test for emptiness
// comes before the one for length.
TEST(RawBlock, Failures) {
  const struct {
    const char* name;
    std::vector<std::string> stories;
    ChunkList ops;
    const char* message;
  } cases[] = {
      {"no story", {}, {text_at("a", 0)}, "story body was not found"},
      {"insert past the end of an empty story", {"body"}, {remove(0, 1), text_at("a", 1)},
       "index 1 is outside the story length 0"},
      {"embed past the end", {"body"}, {text_at("ab", 0), embed_at("tab", 9)},
       "index 9 is outside the story length 3"},
      {"delete overflowing", {"body"}, {remove(4294967295u, 1)}, "index 4294967295 is outside the story length 1"},
      {"delete past the end", {"body"}, {remove(1, 1)}, "index 2 is outside the story length 1"},
      {"comment without ranges", {"body"}, {comment("c", {})},
       "invalid comment: at least one anchored range is required"},
      {"empty comment range", {"body"}, {comment("c", {{3, 3}})}, "invalid range 3..3"},
      {"comment past the end", {"body"}, {comment("c", {{0, 2}})}, "index 2 is outside the story length 1"},
  };
  for (const auto& c : cases) {
    // Each case needs its own document, because a failed write can leave earlier operations
    // applied.
    EditingDoc doc;
    add_stories(doc, c.stories);
    EXPECT_EQ(failure(write(doc, c.ops)), c.message) << c.name;
  }
}

TEST(RawBlock, FailureKeepsWhatCameBefore) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  ChunkList ops;
  ops.push_back(text_at("a", 0));
  // The story is "a" plus its pilcrow, length 2, so a delete up to 9 fails. The insertion of "b"
  // after it must not run.
  ops.push_back(remove(0, 9));
  ops.push_back(text_at("b", 1));
  EXPECT_EQ(failure(write(doc, std::move(ops))), "index 9 is outside the story length 2");
  EXPECT_EQ(shape(doc), "a|");
}

// paraOrigin is kept for the exact text "synthetic" alone. The two id keys need text of eight hex
// digits below 80000000, which makes 7fffffff the largest one accepted. Other keys pass unchanged,
// as the odd paraId and the numeric pStyle show.
TEST(RawBlock, PilcrowEntriesKeepOnlyValidIdentities) {
  const struct {
    const char* key;
    Any value;
    bool kept;
  } cases[] = {
      {"paraOrigin", Any::text("authored"), false},
      {"paraOrigin", Any::text("Synthetic"), false},
      {"paraOrigin", Any::text("synthetic"), true},
      {"ooxmlParaId", Any::text("80000000"), false},
      {"ooxmlParaId", Any::text("7fffffff"), true},
      {"ooxmlParaId", Any::number(1), false},
      {"sourceParaId", Any::text("0000abcd"), true},
      {"sourceParaId", Any::text("0000abc"), false},
      {"paraId", Any::text("1:2"), true},
      {"pStyle", Any::number(3), true},
  };
  for (const auto& c : cases) EXPECT_EQ(keep_pilcrow_entry(c.key, c.value), c.kept) << c.key;

  EditingDoc doc;
  add_stories(doc, {"body"});
  ASSERT_EQ(failure(write(doc, {embed_at("pilcrow", 0,
                                         {{"paraOrigin", Any::text("authored")},
                                          {"ooxmlParaId", Any::text("80000000")},
                                          {"sourceParaId", Any::text("0000abcd")},
                                          {"paraId", Any::text("1:2")}})})),
            "success");
  auto txn = doc.doc().read();
  auto chunks = story(txn, "body").chunks(txn);
  const auto& map = std::get<crdt::MapRef>(std::get<crdt::Out>(chunks[0].content));
  // The rejected entries are dropped without failing the write. The expected order is not that of
  // insertion, as sourceParaId was given before paraId.
  EXPECT_EQ(keys_except_kind(txn, map), (std::vector<std::string>{"paraId", "sourceParaId"}));
}

// An entry with the key "_kind" wins over the kind given to the operation, so callers must not use
// that key for anything else.
TEST(RawBlock, EmbedEntryNamedKindReplacesTheKind) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  ASSERT_EQ(failure(write(doc, {embed_at("tab", 0, {{"_kind", Any::text("break")}})})), "success");
  auto txn = doc.doc().read();
  const auto map = std::get<crdt::MapRef>(std::get<crdt::Out>(story(txn, "body").chunks(txn)[0].content));
  EXPECT_EQ(map_string(txn, map, "_kind"), "break");
}

TEST(RawBlock, CommentAnchorsFollowTheirText) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  ChunkList ops;
  ops.push_back(remove(0, 1));
  ops.push_back(text_at("Hello world", 0));
  ops.push_back(embed_at("pilcrow", 11));
  ops.push_back(comment("c1", {{0, 1}}));
  // The end may equal the story length, here 11 characters and a pilcrow. Two anchors read back
  // below, not three or one, show that this record replaced the first and was not merged with it.
  ops.push_back(comment("c1", {{6, 11}, {0, 12}}));  // replaces the first record
  ASSERT_EQ(failure(write(doc, std::move(ops))), "success");
  {
    auto txn = doc.doc().write(local_origin());
    story(txn, "body").insert(txn, 0, ">> ");
  }
  auto txn = doc.doc().read();
  auto record = std::get<crdt::MapRef>(*comments_root(txn)->get(txn, "c1"));
  EXPECT_EQ(plain(txn, record, "author"), Any::text(""));
  EXPECT_EQ(plain(txn, record, "parentId"), Any());
  EXPECT_EQ(plain(txn, record, "done"), Any::boolean(false));
  auto anchors = plain(txn, record, "anchors");
  ASSERT_TRUE(anchors);
  ASSERT_EQ(anchors->as_array().size(), 2u);
  auto decoded = read_anchor(anchors->as_array()[0]);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->story, "body");
  auto start = txn.resolve_sticky(decoded->start);
  auto end = txn.resolve_sticky(decoded->end);
  ASSERT_TRUE(start && end);
  // The first range was 6..11, the word "world". Three characters went in at the front, so the
  // stored anchors now resolve to 9..14.
  EXPECT_EQ(start->second, 9u);
  EXPECT_EQ(end->second, 14u);
}

}  // namespace
