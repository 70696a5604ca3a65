/*
 * Checks how paragraph ids and the determinism seed are parsed from hex text, and how paragraphs
 * that repeat an earlier id are marked. Ids are compared as numbers, so letter case does not
 * matter, and text that parse_para_id refuses never counts as a repeat. Marking walks the stories
 * in a fixed order and goes down into tables and content controls, with one set of seen ids shared
 * by them all. Blocks sit behind shared records, so marking has to copy what it changes and leave
 * other holders as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_json/block_fixtures.h"
#include "package/reader/identity/determinism_seed.h"
#include "package/reader/identity/para_id.h"
#include "package/reader/identity/repeated_para_ids.h"

namespace {

using namespace qo::reader;
using qo::model::BlockContent;
using qo::test::control_block;
using qo::test::paragraph_block;
using qo::test::paragraph_of;
using qo::test::raw_block;
using qo::test::table_block;

// Exactly eight hex digits in either case are accepted, up to 7FFFFFFF, and zero is a valid id.
// "+1234567" has the right length but is refused, because a sign is not a digit.
TEST(ParseParaId, AcceptsEightHexDigitsBelowTheSignBit) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> id;
  } cases[] = {
      {"1A2B3C4D", 0x1A2B3C4D}, {"0000abcd", 0xABCD},   {"00000000", 0},
      {"7FFFFFFF", 0x7FFFFFFF}, {"80000000", std::nullopt}, {"FFFFFFFF", std::nullopt},
      {"1234567", std::nullopt}, {"123456789", std::nullopt}, {"+1234567", std::nullopt},
      {"1234567G", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_para_id(c.text), c.id) << c.text;
}

TEST(ParseDeterminismSeed, FoldsTheDigestIntoOneWord) {
  const std::string ones = "00000001" + std::string(56, '0');
  EXPECT_EQ(parse_determinism_seed(ones), 1u);
  EXPECT_EQ(parse_determinism_seed(std::string(64, '0')), 0x6D2B79F5u);
  // The same 16 digits stand four times, so under XOR the 32-bit words cancel in pairs and the
  // fold is zero. The expected result is then the fixed nonzero constant.
  const std::string twice = std::string("0123456789abcdef0123456789abcdef") +
                            "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(parse_determinism_seed(twice), 0x6D2B79F5u);
  EXPECT_EQ(parse_determinism_seed("ABCDEF01" + std::string(56, '0')),
            parse_determinism_seed("abcdef01" + std::string(56, '0')));
  // One digit short, one too many, a non-hex last character and empty text all give the same
  // error.
  for (const std::string& bad :
       {std::string(63, 'a'), std::string(65, 'a'), std::string(63, 'a') + "g", std::string()}) {
    auto seed = parse_determinism_seed(bad);
    ASSERT_FALSE(seed) << bad;
    EXPECT_EQ(seed.error().message(),
              "canonical encoding failed: canonical determinism seed must be a SHA-256 hex digest");
  }
}

// An unset flag and a false one both count as unmarked.
bool marked(const BlockContent& block) { return paragraph_of(block).repeated_para_id == true; }

// The first holder of an id stays unmarked and later ones are marked. For example, 00000006 first
// occurs in a control inside a table cell, so the footnote that uses it again is the repeat.
TEST(MarkRepeatedParaIds, MarksEveryLaterOccurrenceAcrossStories) {
  std::vector<BlockContent> body = {
      paragraph_block("1A2B3C4D"), paragraph_block("1a2b3c4d"), paragraph_block("80000000"),
      paragraph_block("80000000"), paragraph_block("1234567"),  paragraph_block("1234567"),
      paragraph_block(),           paragraph_block("00000005"),
      table_block({{paragraph_block("00000005")}, {control_block({paragraph_block("00000006")})}}),
      control_block({paragraph_block("00000007"), raw_block()})};
  std::optional<std::vector<qo::model::HeaderFooterEntry>> headers(1);
  (*headers)[0].record.content = {paragraph_block("00000007"), paragraph_block("00000009")};
  std::optional<std::vector<qo::model::HeaderFooterEntry>> footers;
  std::optional<std::vector<qo::model::Note>> footnotes(1);
  (*footnotes)[0].content = {paragraph_block("00000006"), paragraph_block("0000000A")};
  std::optional<std::vector<qo::model::Note>> endnotes(1);
  (*endnotes)[0].content = {paragraph_block("0000000A")};
  std::optional<std::vector<qo::model::Note>> none;
  // The argument order decides which occurrence is first: body, headers, footers, footnotes,
  // endnotes. With footnotes ahead of endnotes, 0000000A is marked in the endnote.
  mark_repeated_para_ids(body, headers, footers, footnotes, endnotes, none, none);

  // 1a2b3c4d repeats 1A2B3C4D as a number. The pairs of 80000000 and 1234567 stay unmarked since
  // neither text is a valid id.
  const bool expected_body[] = {false, true, false, false, false, false, false, false};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(marked(body[i]), expected_body[i]) << i;
  const auto& table = **body[8].get_if<qo::model::Table>();
  EXPECT_TRUE(marked(table.rows[0].cells[0].content[0]));
  const auto& nested = **table.rows[0].cells[1].content[0].get_if<qo::model::BlockSdt>();
  EXPECT_FALSE(marked(nested.content[0]));
  EXPECT_TRUE(marked((*headers)[0].record.content[0]));
  EXPECT_FALSE(marked((*headers)[0].record.content[1]));
  EXPECT_TRUE(marked((*footnotes)[0].content[0]));
  EXPECT_FALSE(marked((*footnotes)[0].content[1]));
  EXPECT_TRUE(marked((*endnotes)[0].content[0]));
}

// A paragraph shared with another holder is copied when marked; unmarked blocks stay shared.
TEST(MarkRepeatedParaIds, CopiesOnlyWhatItMarks) {
  std::vector<BlockContent> story = {
      paragraph_block("00000001"),
      table_block({{paragraph_block("00000002")}, {paragraph_block("00000001")}}),
      paragraph_block("00000003")};
  // Copying the vector shares the records, so a mark written in place would show up here too.
  const std::vector<BlockContent> other_holder = story;
  SeenParaIds seen;
  mark_repeated_para_ids_in_blocks(story, seen);

  const auto& table = **story[1].get_if<qo::model::Table>();
  EXPECT_TRUE(marked(table.rows[0].cells[1].content[0]));
  const auto& original = **other_holder[1].get_if<qo::model::Table>();
  EXPECT_FALSE(marked(original.rows[0].cells[1].content[0]));
  EXPECT_TRUE(story[0].get_if<qo::model::Paragraph>()->same_record(
      *other_holder[0].get_if<qo::model::Paragraph>()));
  EXPECT_TRUE(story[2].get_if<qo::model::Paragraph>()->same_record(
      *other_holder[2].get_if<qo::model::Paragraph>()));
  // The table itself had to be copied to mark its second cell, yet the unmarked paragraph in its
  // first cell is still the shared record.
  EXPECT_TRUE(table.rows[0].cells[0].content[0].get_if<qo::model::Paragraph>()->same_record(
      *original.rows[0].cells[0].content[0].get_if<qo::model::Paragraph>()));
}

}  // namespace
