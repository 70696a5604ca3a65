/*
 * Pins down how a paragraph id is derived from a seed text and how ids already in use are
 * collected from the parts of a package. The allocator only consults the set it is given, so a
 * caller has to insert each id before asking for the next, as the tests do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/identity/para_id.h"

namespace {

using namespace qo::reader;

PackageEntry para_id_rule_entry(std::string name, std::string text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

TEST(AllocateParaId, FirstHashedCandidateForAnEmptySet) {
  ParaIdSet used;
  EXPECT_EQ(allocate_para_id("body#1", used), 0x40439427u);
  EXPECT_EQ(allocate_para_id("body#1", used), 0x40439427u);  // nothing was inserted
}

TEST(AllocateParaId, AvoidsTakenCandidatesThenScansUpwardFromOne) {
  ParaIdSet used;
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < 64; ++i) {
    const auto id = allocate_para_id("seed", used);
    ASSERT_TRUE(id);
    EXPECT_GE(*id, 1u);
    // Ids run from 1 to 0x7FFFFFFE, both included.
    EXPECT_LE(*id, 0x7FFFFFFEu);
    EXPECT_FALSE(used.contains(*id));
    used.insert(*id);
    drawn.push_back(*id);
  }
  // Every hashed candidate is taken now: the smallest free values follow, in order.
  std::uint32_t expected = 1;
  for (int i = 0; i < 3; ++i) {
    while (used.contains(expected)) ++expected;
    EXPECT_EQ(allocate_para_id("seed", used), expected);
    used.insert(expected);
  }
}

TEST(AllocateParaId, SameSeedAndSetGiveTheSameId) {
  // Both sets hold the first candidate for "body#1", so the allocator must move on to another. The
  // order of the values and the repeated 7 make no difference.
  ParaIdSet a({0x40439427u, 7});
  ParaIdSet b({7, 0x40439427u, 7});
  const auto first = allocate_para_id("body#1", a);
  EXPECT_EQ(first, allocate_para_id("body#1", b));
  EXPECT_NE(first, 0x40439427u);
}

TEST(CollectUsedParaIds, ReadsXmlPartsOfAnyCaseAndBothAttributes) {
  const std::vector<PackageEntry> entries = {
      para_id_rule_entry("word/x.XML", R"(<w:p xmlns:w14="u" w14:paraId="0000000A"/>)"),
      para_id_rule_entry("word/_rels/document.xml.rels", R"(<r paraId="0000000B"/>)"),
      para_id_rule_entry("word/media/image.png", R"(<r paraId="0000000C"/>)"),
      para_id_rule_entry("word/commentsExtended.xml",
            R"(<w15:commentEx w15:paraId="0000000D" w15:paraIdParent="0000000E"/>)"),
      para_id_rule_entry("word/escaped.xml", R"(<p paraId="&#x30;000000F" other:paraId="80000000"/>)"),
  };
  // The .rels and .png parts are not scanned. The reference &#x30; decodes to "0", which gives
  // 0xF, and 0x80000000 lies above the id range.
  auto used = collect_used_para_ids(entries);
  for (std::uint32_t id : {0xAu, 0xDu, 0xEu, 0xFu}) EXPECT_TRUE(used.contains(id)) << id;
  for (std::uint32_t id : {0xBu, 0xCu, 0x80000000u}) EXPECT_FALSE(used.contains(id)) << id;
  EXPECT_EQ(used.size(), 4u);
}

TEST(ScanParaIdAttributes, KeepsIdsFoundBeforeAReadError) {
  std::vector<std::uint32_t> ids;
  // The scan breaks at </b>, which does not match the open <c>; both ids come before it.
  scan_para_id_attributes(R"(<a paraId="00000001"/><b paraId="00000002"><c></b>)", ids);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
