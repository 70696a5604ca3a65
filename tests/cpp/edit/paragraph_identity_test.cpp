/*
 * Checks how repeated paragraph ids are replaced when a body is collected and put back when it is
 * restamped, and how a paragraph is then found by its id. Collecting changes the body in place and
 * fills a map from paragraph ordinal to the fresh and the original id. Restamping walks a copy
 * with a running counter and uses that map to restore the originals. Both walks have to number
 * paragraphs alike, or an entry would land on the wrong one. Lookups through the index are held to
 * the same answers as a direct walk.
 */
#include "edit/paragraph_identity.h"

#include <gtest/gtest.h>

#include "edit/paragraph_index.h"
#include "edit/paragraph_lookup.h"
#include "model_json/block_fixtures.h"

namespace {

using namespace qo::edit;
using qo::model::BlockContent;
using qo::test::control_block;
using qo::test::paragraph_block;
using qo::test::paragraph_of;
using qo::test::raw_block;
using qo::test::table_block;

// Builds a paragraph that carries the repeated-id mark, which is what asks for a fresh id. The
// block is unshared first because records can be shared between copies of a block.
BlockContent marked(std::optional<std::string> id) {
  auto block = paragraph_block(std::move(id));
  block.unshare_if<qo::model::Paragraph>()->repeated_para_id = true;
  return block;
}

// Stands in for a package part by copying the characters of `text` into the entry's buffer.
qo::reader::PackageEntry part(std::string name, std::string text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

TEST(ParagraphIdentity, RepeatedIdGetsAFreshIdAndAMapEntry) {
  std::vector<BlockContent> body = {paragraph_block("1A2B3C4D"), marked("1A2B3C4D")};
  RestampMap map;
  collect_paragraph_identities(body, {}, map);
  EXPECT_EQ(paragraph_of(body[0]).para_id, "1A2B3C4D");
  EXPECT_EQ(paragraph_of(body[1]).para_id, "40439427");
  EXPECT_FALSE(paragraph_of(body[1]).repeated_para_id.has_value());
  // The key is the zero-based ordinal: the first paragraph is 0, so the marked one is 1. The value
  // holds the fresh id first and the original second.
  EXPECT_EQ(map, (RestampMap{{1, {"40439427", "1A2B3C4D"}}}));

  auto copy = body;
  // The counter is passed by reference and advances once for each paragraph, changed or not, so it
  // ends at 2 here.
  std::uint64_t counter = 0;
  restamp_paragraph_ids(copy, counter, map);
  EXPECT_EQ(paragraph_of(copy[1]).para_id, "1A2B3C4D");
  EXPECT_EQ(paragraph_of(copy[1]).repeated_para_id, true);
  EXPECT_EQ(paragraph_of(body[1]).para_id, "40439427");  // the document's own model is untouched
  EXPECT_EQ(counter, 2u);
}

TEST(ParagraphIdentity, FreshIdsAvoidIdsOfEveryXmlPart) {
  std::vector<BlockContent> body = {paragraph_block("1A2B3C4D"), marked("1A2B3C4D")};
  // The header already uses 40439427, the id the previous test receives for the same body. The
  // generator has to move on to its next candidate.
  const std::vector<qo::reader::PackageEntry> entries = {
      part("word/header1.xml", R"(<w:p w14:paraId="40439427"/>)")};
  RestampMap map;
  collect_paragraph_identities(body, entries, map);
  EXPECT_EQ(paragraph_of(body[1]).para_id, "166400E4");
}

TEST(ParagraphIdentity, OrdinalsRunThroughCellsAndControlsButSkipRawBlocks) {
  // The ordinals are 0 for the first paragraph, none for the raw block, 1 and 2 for the two cells
  // and 3 for the paragraph in the control.
  std::vector<BlockContent> body = {
      paragraph_block("00000001"), raw_block(),
      table_block({{paragraph_block("00000002")}, {marked("00000001")}}),
      control_block({marked(std::nullopt)})};
  RestampMap map;
  collect_paragraph_identities(body, {}, map);
  // Two paragraphs are marked, but only the one with an original id has something to restore.
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.begin()->first, 2u);  // the second cell's paragraph
  EXPECT_EQ(map.begin()->second.original_id, "00000001");
  // A marked paragraph without an id gets one, but no entry.
  const auto& control = **body[3].get_if<qo::model::BlockSdt>();
  const auto& fresh = paragraph_of(control.content[0]).para_id;
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->size(), 8u);
}

TEST(ParagraphIdentity, RestampSkipsAParagraphGivenAnotherIdSince) {
  std::vector<BlockContent> body = {paragraph_block("00000001"), paragraph_block("0000BEEF")};
  // The entry is for ordinal 1 and expects 40439427 there. The paragraph at that place now has
  // 0000BEEF, so the ordinal alone is not enough to restore the old id.
  const RestampMap map = {{1, {"40439427", "00000001"}}};
  std::uint64_t counter = 0;
  restamp_paragraph_ids(body, counter, map);
  EXPECT_EQ(paragraph_of(body[1]).para_id, "0000BEEF");
}

TEST(ParagraphIdentity, RestampCopiesOnlyTheTablesItChanges) {
  const std::vector<BlockContent> body = {table_block({{paragraph_block("00000001")}}),
                                          table_block({{paragraph_block("40439427")}}),
                                          paragraph_block("00000003")};
  // Ordinal 1 is the paragraph inside the second table, so that table is the only one to change.
  const RestampMap map = {{1, {"40439427", "00000001"}}};
  // Copying the vector leaves both bodies pointing at the same table records until one of them is
  // written to.
  auto copy = body;
  std::uint64_t counter = 0;
  restamp_paragraph_ids(copy, counter, map);
  EXPECT_EQ(counter, 3u);
  const auto table_of = [](const BlockContent& block) { return *block.get_if<qo::model::Table>(); };
  EXPECT_TRUE(table_of(copy[0]).same_record(table_of(body[0]))) << "a table without an entry stays shared";
  // The changed table must have a record of its own, as writing through the shared one would alter
  // `body` as well.
  EXPECT_FALSE(table_of(copy[1]).same_record(table_of(body[1])));
  EXPECT_EQ(paragraph_of(table_of(copy[1])->rows[0].cells[0].content[0]).para_id, "00000001");
  EXPECT_EQ(paragraph_of(table_of(body[1])->rows[0].cells[0].content[0]).para_id, "40439427");
}

TEST(FindParagraphById, FindsOneAndRefusesNoneOrSeveral) {
  // 00000002 stands once in a cell and once at the top level, so a search that stopped at the
  // first hit would miss the repeat.
  const std::vector<BlockContent> body = {
      paragraph_block("00000001"), table_block({{paragraph_block("00000002")}}),
      paragraph_block("00000002"), table_block({{paragraph_block("00000004")}})};
  const ParagraphIndex index(body);
  // The index answers every lookup as the walk of the body does.
  for (const std::string_view id : {"00000001", "00000002", "00000003", "00000004", ""}) {
    const auto walked = find_paragraph_by_id(body, id);
    const auto indexed = index.find(id);
    ASSERT_EQ(walked.has_value(), indexed.has_value()) << id;
    if (walked) {
      // Compares what the two results point to, so both must reach the same paragraph and not
      // merely an equal one.
      EXPECT_EQ(*walked, *indexed) << id;
    } else {
      EXPECT_EQ(walked.error().message(), indexed.error().message()) << id;
    }
  }
  EXPECT_EQ((*index.find("00000001"))->para_id, "00000001");
  EXPECT_EQ((*index.find("00000004"))->para_id, "00000004");
  EXPECT_EQ(index.find("00000003").error().message(), "paragraph \"00000003\" was not found");
  EXPECT_EQ(index.find("00000002").error().message(),
            "more than one paragraph has the ID \"00000002\"");
  ASSERT_EQ(index.in_order().size(), 4u);
  EXPECT_EQ(index.in_order()[1]->para_id, "00000002");  // the table's cell comes in its place
}

}  // namespace
