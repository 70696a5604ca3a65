/*
 * Exercises how paragraph ids are chosen, remembered and published, and how a content control
 * block write affects that memory. An IdAllocator derives candidates from a seed and skips ids in
 * the document's seen record, which is collected from stories and id roots, and ids found in the
 * source package. Building an allocator creates the record if needed, and observers then keep it
 * current. Transactions are scoped in blocks so that changes are committed before the next step
 * looks at them.
 */
#include "edit/core/paragraph_identities.h"

#include <gtest/gtest.h>

#include "edit/core/content_control_block.h"
#include "edit/core/raw_ops.h"
#include "editing_doc_fixture.h"
#include "zip/zip_fixture.h"

namespace {

using namespace edit_core_test;

// A read transaction is enough, because the chosen id is noted in the seen record and not in the
// document. Each call builds a new allocator, so anything remembered between calls lives in the
// EditingDoc.
std::uint32_t allocate(EditingDoc& doc, std::string_view seed) {
  auto txn = doc.doc().read();
  return IdAllocator(doc, txn).allocate(seed);
}

// Adds a pilcrow with `entries` before the final pilcrow of `name`.
crdt::MapRef add_paragraph(EditingDoc& doc, const char* name,
                           std::vector<std::pair<std::string, Any>> entries) {
  // The story must already end in a pilcrow, since the insertion point is one unit before its end.
  // Repeated calls therefore append in call order, with the final pilcrow staying last.
  auto txn = doc.doc().write(local_origin());
  auto text = story(txn, name);
  auto map = text.insert_embed_map(txn, text.len(txn) - 1);
  map.set(txn, "_kind", Any::text("pilcrow"));
  for (auto& [key, value] : entries) map.set(txn, key, value);
  return map;
}

// Candidates depend on the seed and an attempt number alone, so the expected ids are fixed. The
// second request for "abc" finds attempt 0 used and takes attempt 1.
TEST(IdAllocator, FirstHashedCandidateWhenNothingIsInUse) {
  EditingDoc doc;
  EXPECT_EQ(para_id_text(allocate(doc, "abc")), "5103BC21");
  EXPECT_EQ(para_id_text(allocate(doc, "")), "2FDDD4EB");
  EXPECT_EQ(para_id_text(allocate(doc, "abc")), "272428CE");  // attempt 0 is now taken
}

TEST(IdAllocator, AllCandidatesTakenFallsBackToTheSmallestFreeId) {
  EditingDoc doc;
  {
    auto txn = doc.doc().read();
    IdAllocator(doc, txn);  // builds the record
  }
  // The callback dereferences the optional record, so the allocator above has to be built first.
  doc.seen_identities()->with([](std::optional<SeenIdentities>& record) {
    const std::string_view seed = "abc";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    // Blocks attempts 0 to 63 for this seed, which leaves the allocator no hashed candidate and
    // forces the fallback.
    for (std::uint32_t attempt = 0; attempt < 64; ++attempt) {
      record->ids.insert(qo::reader::hashed_para_id_candidate(bytes, attempt));
    }
    // With 1 also in use, the search for the smallest free id gives 2, and the next call gives 3
    // because 2 has been recorded.
    record->ids.insert(1);
  });
  EXPECT_EQ(allocate(doc, "abc"), 2u);
  EXPECT_EQ(allocate(doc, "abc"), 3u);
}

TEST(IdAllocator, PackageIdsCountAsUsed) {
  EditingDoc doc;
  // The first part holds the attempt 0 id for "abc". The second holds the attempt 1 id in lower
  // case, in a paraIdParent attribute with another prefix and in a part with an upper case
  // extension. Both must count as used, so the allocation below lands on attempt 2.
  const std::string zip = qo::test::zip_of(
      {{"word/document.xml",
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>"
        "<w:p w14:paraId=\"5103BC21\"/></w:body></w:document>"},
       {"word/Extra.XML", "<x a:paraIdParent=\"272428ce\" b:paraIdX=\"00000001\"/>"},
       {"word/_rels/document.xml.rels", "<r w14:paraId=\"2FDDD4EB\"/>"}});
  doc.package_identities().set(
      std::make_shared<const std::vector<std::uint8_t>>(zip.begin(), zip.end()));
  EXPECT_EQ(para_id_text(allocate(doc, "abc")), para_id_text(qo::reader::hashed_para_id_candidate(
                                                     std::span<const std::uint8_t>(
                                                         reinterpret_cast<const std::uint8_t*>("abc"), 3),
                                                     2)));
  EXPECT_EQ(para_id_text(allocate(doc, "")), "2FDDD4EB");  // relationship parts are not scanned
  // The slot was given raw bytes and now holds a scan result: allocating scanned the package and
  // replaced the bytes.
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const PackageIdScan>>(doc.package_identities().get()));
}

TEST(IdAllocator, UnreadablePackageEmptiesTheSlot) {
  EditingDoc doc;
  // Three bytes cannot form a zip container. Allocation goes on as if there were no package and
  // the slot becomes empty, while a direct scan reports the error.
  doc.package_identities().set(std::make_shared<const std::vector<std::uint8_t>>(3, 'x'));
  EXPECT_EQ(para_id_text(allocate(doc, "abc")), "5103BC21");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(doc.package_identities().get()));
  auto scan = scan_paragraph_identities(std::vector<std::uint8_t>(3, 'x'));
  ASSERT_FALSE(scan);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(scan.error().message().rfind("container error: ", 0), 0u) << scan.error().message();
}

// An id counts when it is eight hex digits below 80000000, so the seven-digit text and the one
// with a G are left out. The four ids expected are A and C from paragraphs, D from a paragraphIds
// key, and 10 from a sourceParagraphIds value, all in hex.
TEST(SeenIdentities, CollectedFromStoriesAndIdRoots) {
  EditingDoc doc;
  add_stories(doc, {"b", "a"});
  const struct {
    const char* key;
    const char* value;
    bool counts;
  } ooxml_ids[] = {
      {"ooxmlParaId", "0000000a", true},  {"ooxmlParaId", "80000000", false},
      {"ooxmlParaId", "000000b", false},  {"ooxmlParaId", "0000000G", false},
      {"sourceParaId", "0000000c", true},
  };
  for (const auto& c : ooxml_ids) add_paragraph(doc, "a", {{c.key, Any::text(c.value)}});
  // The origin is compared with case, so of these two paragraphs just this one is listed as
  // synthetic.
  add_paragraph(doc, "a", {{"paraOrigin", Any::text("synthetic")}});
  add_paragraph(doc, "a", {{"paraOrigin", Any::text("Synthetic")}});
  {
    auto txn = doc.doc().write(local_origin());
    auto ids = root(txn, "paragraphIds");
    // In this root the id is the part of the key before the slash, and the value has to be a plain
    // map for the entry to count.
    ids.set(txn, "0000000D/x", Any::map({}));
    ids.set(txn, "0000000E", Any::map({}));          // no slash
    ids.set(txn, "0000000F/x", Any::text("x"));      // not a plain map
    ids.set(txn, "zz/x", Any::map({}));
    auto source = root(txn, "sourceParagraphIds");
    // Here the id is the value and the key is free. It must be text, so the number 17 below adds
    // nothing.
    source.set(txn, "any", Any::text("00000010"));
    source.set(txn, "other", Any::number(17));
  }
  auto txn = doc.doc().read();
  auto record = collect_seen_identities(txn);
  EXPECT_EQ(record.ids, (std::unordered_set<std::uint32_t>{0xA, 0xC, 0xD, 0x10}));
  ASSERT_EQ(record.synthetic.size(), 1u);
  EXPECT_EQ(record.synthetic[0].first, "a");
}

TEST(SeenIdentities, ObserversKeepAPresentRecordCurrent) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  {
    // Building the allocator puts the record in place before the edits, since the test is about
    // updating an existing record.
    auto txn = doc.doc().read();
    IdAllocator(doc, txn);
  }
  {
    auto txn = doc.doc().write(local_origin());
    root(txn, "paragraphIds").set(txn, "00000001/p", Any::map({}));
    root(txn, "sourceParagraphIds").set(txn, "s", Any::text("00000002"));
    root(txn, "sourceParagraphIds").set(txn, "t", Any::text("00000003"));
    // A whole new story is added in the same transaction as the root changes, and the id of its
    // paragraph must be picked up too.
    auto text = root(txn, "stories").set_text(txn, "new");
    auto map = text.insert_embed_map(txn, 0);
    map.set(txn, "_kind", Any::text("pilcrow"));
    map.set(txn, "ooxmlParaId", Any::text("00000004"));
  }
  {
    auto txn = doc.doc().write(local_origin());
    root(txn, "paragraphIds").set(txn, "00000005/q", Any::map({}));
  }
  {
    auto txn = doc.doc().write(local_origin());
    // Removing the entries does not release their ids: 3 and 5 stay in the expected set, so a
    // removed id is not handed out again.
    root(txn, "paragraphIds").remove(txn, "00000005/q");
    root(txn, "sourceParagraphIds").remove(txn, "t");
  }
  doc.seen_identities()->with([](std::optional<SeenIdentities>& record) {
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ids, (std::unordered_set<std::uint32_t>{1, 2, 3, 4, 5}));
  });
}

TEST(PublishSynthetic, GivesEachSyntheticParagraphOfTheStoryAnId) {
  EditingDoc doc;
  add_stories(doc, {"body", "other"});
  add_paragraph(doc, "body", {{"paraOrigin", Any::text("synthetic")}, {"paraId", Any::text("p")}});
  add_paragraph(doc, "body", {{"paraOrigin", Any::text("synthetic")}});
  add_paragraph(doc, "other", {{"paraOrigin", Any::text("synthetic")}});
  {
    auto txn = doc.doc().write(local_origin());
    // The body is three pilcrows long, so its final one is at index 2. With index 1 nothing is
    // published, and the seen record is not even built, as the check below shows.
    publish_synthetic_paragraphs(doc, txn, "body", 3, 1);  // not at the final pilcrow
  }
  EXPECT_FALSE(doc.seen_identities()->get());
  {
    auto txn = doc.doc().write(local_origin());
    publish_synthetic_paragraphs(doc, txn, "body", 3, 2);
  }
  auto txn = doc.doc().read();
  auto entries = root(txn, "paragraphIds").entries(txn);
  // The two synthetic paragraphs of the body are published; the one in the other story is not.
  ASSERT_EQ(entries.size(), 2u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : entries) {
    keys.push_back(key);
    EXPECT_EQ(std::get<Any>(value),
              Any::map({{"origin", Any::text("authored")}, {"published", Any::boolean(false)}}));
  }
  // Keys are the eight-digit id, a slash and the paragraph's paraId. Entry order is not assumed,
  // so the two are told apart by their ending. The paragraph without a paraId gives a key of nine
  // characters that ends in the slash.
  const std::string seeded = keys[0].ends_with("/p") ? keys[0] : keys[1];
  const std::string unseeded = keys[0].ends_with("/p") ? keys[1] : keys[0];
  EXPECT_EQ(unseeded.size(), 9u);
  EXPECT_EQ(unseeded.back(), '/');
  EXPECT_NE(seeded.substr(0, 8), unseeded.substr(0, 8));
  auto chunks = story(txn, "body").chunks(txn);
  const auto first = std::get<crdt::MapRef>(std::get<crdt::Out>(chunks[0].content));
  // Publishing writes the new id into the paragraph itself and removes its origin mark, so it no
  // longer counts as synthetic. The first chunk is the paragraph with paraId "p", which was added
  // first.
  EXPECT_EQ(map_string(txn, first, "ooxmlParaId"), seeded.substr(0, 8));
  EXPECT_FALSE(first.contains(txn, "paraOrigin"));
  auto other = std::get<crdt::MapRef>(std::get<crdt::Out>(story(txn, "other").chunks(txn)[0].content));
  EXPECT_EQ(map_string(txn, other, "paraOrigin"), "synthetic");
}

ChunkList one_embed(std::string kind, EmbedEntries entries) {
  ChunkList ops;
  ops.push_back({RawOp::InsertEmbed{std::move(kind), std::move(entries), {}, 0}});
  return ops;
}

TEST(ContentControlBlock, RefusesATextControlWithAValueBeforeWriting) {
  EditingDoc doc;
  add_stories(doc, {"body"});
  std::vector<std::pair<std::string, ChunkList>> stories;
  stories.emplace_back("body", one_embed("blockSdt", {{"sdtType", Any::text("richText")}, {"value", Any::text("v")}}));
  auto refused = write_content_control_block(doc, std::move(stories), EditOrigin::Local);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(),
            "a text content control holds its text as content; fill it with setContentControlText");
  // The revision is still that of the setup, so the refusal came before anything was written.
  EXPECT_EQ(doc.revision(), 1u);

  stories.clear();
  // A null value is treated as no value, so the same control is accepted and the write adds one
  // revision.
  stories.emplace_back("body", one_embed("blockSdt", {{"sdtType", Any::text("richText")}, {"value", Any()}}));
  EXPECT_TRUE(write_content_control_block(doc, std::move(stories), EditOrigin::Agent));
  EXPECT_EQ(doc.revision(), 2u);
}

TEST(ContentControlBlock, FailureCommitsEarlierListsAndKeepsTheRecord) {
  EditingDoc doc;
  add_stories(doc, {"a", "b", "c"});
  {
    auto txn = doc.doc().read();
    IdAllocator(doc, txn);
  }
  // Builds new lists on each call, because the write takes them by move and the test needs them
  // twice.
  auto lists = [] {
    std::vector<std::pair<std::string, ChunkList>> stories;
    stories.emplace_back("a", ChunkList{{RawOp::InsertText{"A", {}, 0}}});
    stories.emplace_back("b", ChunkList{{RawOp::InsertText{"B", {}, 0}}, {RawOp::Delete{5, 1}}});
    stories.emplace_back("c", ChunkList{{RawOp::InsertText{"C", {}, 0}}});
    return stories;
  };
  auto failed = write_content_control_block(doc, lists(), EditOrigin::Local);
  ASSERT_FALSE(failed);
  // Story "b" has length 2 after "B" goes in before its pilcrow, and deleting one unit at 5 would
  // end at 6. What was done before that stays: "a" is written, "b" keeps its text, and "c" is not
  // reached.
  EXPECT_EQ(failed.error().message(), "index 6 is outside the story length 2");
  {
    auto txn = doc.doc().read();
    EXPECT_EQ(story(txn, "a").len(txn), 2u);
    EXPECT_EQ(story(txn, "b").len(txn), 2u);
    EXPECT_EQ(story(txn, "c").len(txn), 1u);
  }
  EXPECT_TRUE(doc.seen_identities()->get());

  auto written = lists();
  // Dropping the delete makes the same lists valid. The write then succeeds and clears the seen
  // record, which the failed write had left in place.
  written[1].second.pop_back();
  EXPECT_TRUE(write_content_control_block(doc, std::move(written), EditOrigin::Local));
  EXPECT_FALSE(doc.seen_identities()->get());
}

}  // namespace
