/*
 * Exercises edits of a story's text: which attributes new text takes over, how a deletion joins
 * paragraphs, which revision id an edit gets and which texts are refused. A story reads as a run
 * of text chunks and embedded pilcrow maps; a pilcrow takes one position and closes its paragraph.
 * Helpers that need just spans get hand-built lists, while the edits proper run on an EditingDoc
 * and are read back chunk by chunk. Setup writes sit in a scope of their own, so that their
 * transaction ends before the edit or the read opens another.
 */
#include "edit/core/text_edit_ops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "edit/core/story_replace.h"
#include "editing_doc_fixture.h"

namespace {

using namespace edit_core_test;

const Any kLink = Any::text("https://a");

StorySpan text_span(std::uint32_t start, const char* text, AnyMap attributes) {
  // The length is a byte count, so it matches the number of characters only while the test texts
  // stay ASCII.
  return {span_content::Text{text}, std::move(attributes), start, static_cast<std::uint32_t>(std::string(text).size())};
}

StorySpan pilcrow_span(const crdt::MapRef& map, std::uint32_t start) {
  return {span_content::Pilcrow{map}, {}, start, 1};
}

CarriedAttributes carried(AnyMap attributes) {
  CarriedAttributes out;
  // Entries follow the order in which AnyMap yields them, so an expectation with both bold and
  // hyperlink fixes their order too.
  for (const auto& [key, value] : attributes) out.emplace_back(key, value);
  return out;
}

TEST(CarriedAttributes, SpanAttributesWithoutMarksAndNulls) {
  // Four attributes go in and one comes out: del and ins are revision marks, dropped even when
  // their maps are empty, and a null italic counts as not set.
  const auto span = text_span(0, "ab", {{"bold", Any::boolean(true)}, {"del", Any::map({})},
                                        {"ins", Any::map({})}, {"italic", Any()}});
  EXPECT_EQ(text_span_attributes(span), carried({{"bold", Any::boolean(true)}}));
}

TEST(CarriedAttributes, InsertionPointAndTheLinkRule) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  auto txn = doc.doc().read();
  // A story fresh from add_stories already holds its closing pilcrow as the first chunk; that map
  // serves as the handle the hand-built pilcrow spans need.
  const auto map = std::get<crdt::MapRef>(std::get<crdt::Out>(story(txn, "body").chunks(txn)[0].content));
  const AnyMap bold_link{{"bold", Any::boolean(true)}, {"hyperlink", kLink}};
  const AnyMap other_link{{"hyperlink", Any::text("https://b")}};
  // In these lists "ab" covers 0 to 2, so position 2 lies at its end. Bold carries over from the
  // neighbouring text, but the hyperlink does so only when the spans on both sides hold an equal
  // one; at the start of a link or before a pilcrow the new text stays out of it.
  const std::vector<StorySpan> link_then_pilcrow = {text_span(0, "ab", bold_link), pilcrow_span(map, 2)};
  const std::vector<StorySpan> two_links = {text_span(0, "ab", bold_link), text_span(2, "cd", bold_link)};
  const std::vector<StorySpan> unequal = {text_span(0, "ab", bold_link), text_span(2, "cd", other_link)};
  const std::vector<StorySpan> empty_paragraph = {pilcrow_span(map, 0), pilcrow_span(map, 1)};
  const std::vector<StorySpan> after_pilcrow = {pilcrow_span(map, 0), text_span(1, "x", {{"italic", Any::boolean(true)}})};
  const struct {
    const char* name;
    const std::vector<StorySpan>& spans;
    std::uint32_t position;
    AnyMap expected;
  } cases[] = {
      {"start of a linked chunk", link_then_pilcrow, 0, {{"bold", Any::boolean(true)}}},
      {"end of a link before the pilcrow", link_then_pilcrow, 2, {{"bold", Any::boolean(true)}}},
      {"between equal links", two_links, 2, bold_link},
      {"between unequal links", unequal, 2, {{"bold", Any::boolean(true)}}},
      {"empty paragraph", empty_paragraph, 1, {}},
      {"after a pilcrow", after_pilcrow, 1, {{"italic", Any::boolean(true)}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(insertion_point_attributes(c.spans, c.position), carried(c.expected)) << c.name;
  }
}

// A story of paragraphs "ab" (pStyle A, paraId p1), "cd" (p2), "ef" (final, p3).
class StoryEdit : public ::testing::Test {
 protected:
  // Lays the story out as a 0, b 1, p1 2, c 3, d 4, p2 5, e 6, f 7, p3 8: nine positions, which
  // the ranges in the tests below rely on.
  void SetUp() override {
    add_stories(doc, {"body"});
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    // The pilcrow that came with the story becomes the final one, because the text goes in at 0
    // and pushes it to the end.
    auto last = std::get<crdt::MapRef>(std::get<crdt::Out>(body.chunks(txn)[0].content));
    last.set(txn, "paraId", Any::text("p3"));
    body.insert(txn, 0, "abcdef");
    // The pilcrow at 4 goes in before the one at 2; in the other order the first insertion would
    // shift the later offset by one.
    add_pilcrow(txn, body, 4, {{"paraId", Any::text("p2")}, {"pStyle", Any::text("B")}});
    add_pilcrow(txn, body, 2, {{"paraId", Any::text("p1")}, {"pStyle", Any::text("A")}, {"keep", Any()}});
  }

  static void add_pilcrow(crdt::WriteTxn& txn, const crdt::TextRef& body, std::uint32_t at,
                          std::vector<std::pair<std::string, Any>> entries) {
    auto map = body.insert_embed_map(txn, at);
    map.set(txn, "_kind", Any::text("pilcrow"));
    for (auto& [key, value] : entries) map.set(txn, key, value);
  }

  void remove(std::uint32_t start, std::uint32_t end) {
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    // The spans must be read before anything is deleted, and reach one position further than the
    // deletion on both sides, as 0 to 3 for remove(1, 2). The check for 0 keeps the unsigned start
    // from wrapping round. The end may lie past the story: remove(4, 9) asks for 10 where there
    // are 9 positions.
    auto spans = spans_in_range(txn, body, start == 0 ? 0 : start - 1, end + 1);
    delete_text_range(txn, body, start, end, spans);
  }

  // "ab|cd|ef|" with each pilcrow's paraId and pStyle.
  std::string shape() {
    auto txn = doc.doc().read();
    std::string out;
    for (const auto& chunk : story(txn, "body").chunks(txn)) {
      if (const auto* text = std::get_if<std::string>(&chunk.content)) {
        out += *text;
        continue;
      }
      const auto map = std::get<crdt::MapRef>(std::get<crdt::Out>(chunk.content));
      // A dash stands for a missing value. SetUp gives the final pilcrow no pStyle, so the
      // "Normal" seen there comes with the new story.
      out += "|" + map_string(txn, map, "paraId").value_or("-") + "/" + map_string(txn, map, "pStyle").value_or("-");
      // Asks for the key and not its value, since the value under "keep" is null.
      out += map.contains(txn, "keep") ? "+keep" : "";
      out += "|";
    }
    return out;
  }

  EditingDoc doc;
};

TEST_F(StoryEdit, DeletionsKeepTheFirstParagraphsIdentity) {
  EXPECT_EQ(shape(), "ab|p1/A+keep|cd|p2/B|ef|p3/Normal|");
  remove(1, 2);  // no pilcrow in the range
  EXPECT_EQ(shape(), "a|p1/A+keep|cd|p2/B|ef|p3/Normal|");
  // After the first removal a sits at 0, p1 at 1, c at 2 and d at 3, so the range takes p1 and c,
  // and "a" and "d" meet in one paragraph.
  remove(1, 3);  // across p1: p2 takes p1's identity and attributes, null ones included
  EXPECT_EQ(shape(), "ad|p1/A+keep|ef|p3/Normal|");
}

TEST_F(StoryEdit, DeletionToTheEndKeepsTheFinalPilcrow) {
  remove(4, 9);  // "d", p2's pilcrow, "ef" and the final pilcrow, which stays and takes p2's identity
  EXPECT_EQ(shape(), "ab|p1/A+keep|c|p2/B|");
}

TEST_F(StoryEdit, DeletionOfTheWholeStoryLeavesTheFinalPilcrowWithTheFirstIdentity) {
  // Three pilcrows fall in the range, and the survivor takes the identity of the first, p1, not
  // that of its nearest neighbour p2.
  remove(0, 9);
  EXPECT_EQ(shape(), "|p1/A+keep|");
}

TEST_F(StoryEdit, TrackedDeletionMarksTextAndParagraphMarks) {
  // The last field, true, asks for a tracked edit: the text stays and gains a mark. With false, as
  // in NewTextCarriesTheReplacedFormatting, the replaced text really goes.
  const EditStamp stamp{"me", "2024-01-01T00:00:00Z", EditOrigin::Local, true};
  auto record = replace_story_range(doc, "body", 1, 9, "", stamp);
  ASSERT_TRUE(record);
  // The id is 1:1 because 1:0 went to the paragraph that add_stories made, as
  // PositionsAreCountedInTheirParagraph shows.
  EXPECT_EQ(record->revision_ids, std::vector<std::string>{"1:1"});
  auto txn = doc.doc().read();
  const Any mark = build_revision_mark("1:1", stamp);
  int deleted_pilcrows = 0;
  for (const auto& chunk : story(txn, "body").chunks(txn)) {
    const auto* del = chunk.attributes.find("del");
    if (const auto* text = std::get_if<std::string>(&chunk.content)) {
      EXPECT_EQ(del != nullptr, *text != "a") << *text;
      continue;
    }
    const auto map = std::get<crdt::MapRef>(std::get<crdt::Out>(chunk.content));
    // A deleted paragraph mark shows in two places: a del attribute on the embed and the revision
    // mark under pPrDel in its map.
    if (del != nullptr) {
      ++deleted_pilcrows;
      EXPECT_EQ(plain(txn, map, "pPrDel"), mark);
    } else {
      EXPECT_EQ(map_string(txn, map, "paraId"), "p3");  // the final pilcrow is never marked
    }
  }
  EXPECT_EQ(deleted_pilcrows, 2);
}

TEST(TrackedEdits, OwnInsertionsGoOtherAuthorsStayMarked) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  const EditStamp me{"me", "t", EditOrigin::Local, true};
  {
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    // "mine" covers 0 to 4, "theirs" 4 to 10 and "gone" 10 to 14, so the range replaced below
    // stops just before the pilcrow at 14.
    body.insert(txn, 0, "mine", {{"ins", build_revision_mark("1:4", me)}});
    body.insert(txn, 4, "theirs", {{"ins", build_revision_mark("9:9", {"you", "t", EditOrigin::Local, true})}});
    body.insert(txn, 10, "gone", {{"del", build_revision_mark("8:8", me)}});
  }
  auto record = replace_story_range(doc, "body", 0, 14, "new", me);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->revision_ids, std::vector<std::string>{"1:4"});  // joins the adjacent revision
  // The new text stands in front of the text kept as deleted, so the edit ends at 3, the length of
  // "new".
  EXPECT_EQ(record->end.offset, 3u);
  auto txn = doc.doc().read();
  auto chunks = story(txn, "body").chunks(txn);
  // "new", "theirs", "gone" and the pilcrow. "mine" is missing because deleting the author's own
  // tracked insertion takes it out at once.
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(std::get<std::string>(chunks[0].content), "new");
  EXPECT_EQ(chunks[0].attributes, (AnyMap{{"ins", build_revision_mark("1:4", me)}}));
  EXPECT_EQ(std::get<std::string>(chunks[1].content), "theirs");
  EXPECT_EQ(*chunks[1].attributes.find("del"), build_revision_mark("1:4", me));
  EXPECT_EQ(std::get<std::string>(chunks[2].content), "gone");
  // Text that was already marked deleted keeps its first mark and does not move into the new
  // revision.
  EXPECT_EQ(*chunks[2].attributes.find("del"), build_revision_mark("8:8", me));
}

TEST(TrackedEdits, FreshRevisionIdsCountFromZero) {
  EditingDoc doc;
  const std::vector<StorySpan> none;
  const EditStamp stamp{"me", "t", EditOrigin::Local, true};
  // With no spans around there is no revision to join, so the call uses up the document's next
  // number; asking twice gives two ids.
  EXPECT_EQ(revision_id_for_edit(none, 0, 0, stamp, doc), "1:0");
  EXPECT_EQ(revision_id_for_edit(none, 0, 0, stamp, doc), "1:1");
}

TEST(TrackedEdits, MarkRevisionIds) {
  const struct {
    const char* name;
    Any mark;
    // Numbers become plain decimals without an exponent. Large ones show the shortest digits that
    // identify the double, filled up with zeros: 2^60 is 1152921504606846976 but reads
    // 1152921504606847000.
    std::optional<std::string> id;
  } cases[] = {
      {"integer", Any::map({{"author", Any::text("me")}, {"id", Any::integer(7)}}), "7"},
      {"negative integer", Any::map({{"author", Any::text("me")}, {"id", Any::integer(-7)}}), "-7"},
      {"whole number", Any::map({{"author", Any::text("me")}, {"id", Any::number(2.0)}}), "2"},
      {"fraction", Any::map({{"author", Any::text("me")}, {"id", Any::number(2.5)}}), "2.5"},
      {"2^60", Any::map({{"author", Any::text("me")}, {"id", Any::number(1152921504606846976.0)}}),
       "1152921504606847000"},
      {"1e21", Any::map({{"author", Any::text("me")}, {"id", Any::number(1e21)}}), "1000000000000000000000"},
      {"1e-7", Any::map({{"author", Any::text("me")}, {"id", Any::number(1.5e-7)}}), "0.00000015"},
      {"infinite", Any::map({{"author", Any::text("me")}, {"id", Any::number(INFINITY)}}), std::nullopt},
      {"seeded", Any::map({{"author", Any::text("me")}, {"revisionId", Any::text("r")}}), "r"},
      {"boolean id hides revisionId",
       Any::map({{"author", Any::text("me")}, {"id", Any::boolean(true)}, {"revisionId", Any::text("r")}}),
       std::nullopt},
      {"no author", Any::map({{"id", Any::text("x")}}), std::nullopt},
      {"other author", Any::map({{"author", Any::text("you")}, {"id", Any::text("x")}}), std::nullopt},
      {"not a map", Any::text("x"), std::nullopt},
  };
  // The author has to match before an id is given. An "id" entry wins by being present: a boolean
  // there yields no id, and revisionId is not tried.
  for (const auto& c : cases) EXPECT_EQ(mark_revision_id(c.mark, "me"), c.id) << c.name;
}

TEST(StoryReplace, RefusedTexts) {
  const struct {
    const char* text;
    // Breaks are looked for in the whole text first: the second case has U+0001 in front of U+2028
    // and still gets the break message. The last case is the three-byte form of a lone surrogate.
    const char* message;
  } cases[] = {
      {"a\nb", "inserted text may not contain paragraph or line breaks"},
      {"\x01\xE2\x80\xA8", "inserted text may not contain paragraph or line breaks"},
      {"a\x0C", "inserted text may not contain U+000C, which XML cannot carry"},
      {"\xEF\xBF\xBF", "inserted text may not contain U+FFFF, which XML cannot carry"},
      {"\xED\xBF\xBF", "inserted text may not contain U+DFFF, which XML cannot carry"},
  };
  for (const auto& c : cases) {
    auto refusal = refuse_inserted_text(c.text);
    ASSERT_TRUE(refusal) << c.text;
    EXPECT_EQ(refusal->message(), c.message);
  }
  EXPECT_FALSE(refuse_inserted_text("tab\there \xC2\x85 \xF0\x9F\x98\x80"));
  // Lengths count UTF-16 units, so the emoji's four bytes count as a surrogate pair.
  EXPECT_EQ(utf16_len("\xF0\x9F\x98\x80"), 2u);
}

TEST(StoryReplace, NewTextCarriesTheReplacedFormatting) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  {
    auto txn = doc.doc().write(local_origin());
    story(txn, "body").insert(txn, 0, "link", {{"hyperlink", kLink}, {"ins", Any::map({})}});
    story(txn, "body").insert(txn, 4, "tail", {{"italic", Any::boolean(true)}});
  }
  const EditStamp stamp{"me", "t", EditOrigin::Agent, false};
  ASSERT_TRUE(replace_story_range(doc, "body", 1, 3, "X", stamp));  // inside the link
  // The story now reads l 0, X 1, k 2, t 3, a 4, i 5, l 6. "Y" takes the link of "k" and not the
  // italics of "tai"; its attributes then equal those of "X", so the two read back as one chunk.
  ASSERT_TRUE(replace_story_range(doc, "body", 2, 6, "Y", stamp));  // "k" and "tai": the first chunk's
  auto txn = doc.doc().read();
  auto chunks = story(txn, "body").chunks(txn);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(std::get<std::string>(chunks[1].content), "XY");  // no `ins` taken over
  EXPECT_EQ(chunks[1].attributes, (AnyMap{{"hyperlink", kLink}}));
  EXPECT_EQ(std::get<std::string>(chunks[2].content), "l");
}

TEST(StoryReplace, PositionsAreCountedInTheirParagraph) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  {
    auto txn = doc.doc().write(local_origin());
    auto body = story(txn, "body");
    body.insert(txn, 0, "ab");
    auto map = body.insert_embed_map(txn, 2);
    map.set(txn, "_kind", Any::text("pilcrow"));
    map.set(txn, "paraId", Any::text("p1"));
  }
  auto txn = doc.doc().read();
  auto body = story(txn, "body");
  const struct {
    std::uint32_t offset;
    const char* para_id;
    // The pilcrow at 2 still belongs to p1, and 3 opens the next paragraph at 0. Offset 9 lies
    // past the story's four positions and is pulled back to the final pilcrow.
    std::uint32_t in_paragraph;
  } cases[] = {{0, "p1", 0}, {2, "p1", 2}, {3, "1:0", 0}, {9, "1:0", 0}};
  for (const auto& c : cases) {
    auto position = story_offset_position("body", body, txn, c.offset);
    ASSERT_TRUE(position);
    EXPECT_EQ(position->para_id, c.para_id) << c.offset;
    EXPECT_EQ(position->offset, c.in_paragraph) << c.offset;
  }
  EditingDoc empty;
  {
    auto write = empty.doc().write(local_origin());
    // A story made this way has no pilcrow and so no paragraph to name; the lookup reports it as
    // not found although it exists.
    root(write, "stories").set_text(write, "bare");
  }
  auto read = empty.doc().read();
  EXPECT_EQ(story_offset_position("bare", story(read, "bare"), read, 0).error().message(),
            "story bare was not found");
}

}  // namespace
