/*
 * Checks the counters that cap how much one package may contain, and the error messages that
 * parsing reports. A ParseBudget is built from a ParseLimits and adds up over the parts it is used
 * for; a count or charge that would pass its limit is refused with an error naming the limit and
 * the part, and the counter keeps its value. The XML reader charges its input to the same budget.
 * The last tests fix the message forms and the conversion of XML reader errors into package
 * errors.
 */
#include "package/parse_budget.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "xml/xml_error.h"
#include "xml/xml_reader.h"

namespace qo::package {
namespace {

TEST(ParseLimits, DefaultsAndNames) {
  const ParseLimits limits;
  // Listed in the order of kParseLimitFields and read through its member pointers, so the table
  // and the struct defaults are checked together. A new limit needs its value here at the same
  // position.
  const std::uint64_t expected[] = {134217728, 4000000, 134217728, 256,    1024,   4194304,
                                    250000,    1000000, 500000,    500000, 100000, 500000,
                                    2000000,   100000,  100000,    64};
  // Must stop the test on a mismatch, because the loop indexes expected by the size of the table.
  ASSERT_EQ(kParseLimitFields.size(), std::size(expected));
  for (std::size_t i = 0; i < kParseLimitFields.size(); ++i) {
    EXPECT_EQ(limits.*kParseLimitFields[i].member, expected[i]) << kParseLimitFields[i].name;
  }
  EXPECT_EQ(kParseLimitFields.front().name, "xmlBytes");
  EXPECT_EQ(kParseLimitFields.back().name, "nestingDepth");
  EXPECT_EQ(kNestingDepthCeiling, 256u);
}

TEST(ParseBudget, ZeroLimitRefusesFirstItemAndKeepsCounter) {
  ParseLimits limits;
  // Zero means that nothing is allowed, not that there is no limit.
  limits.paragraphs = 0;
  ParseBudget budget(limits);
  const auto result = budget.count_paragraph("word/document.xml");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message(), "resource limit paragraphs exceeded in word/document.xml");
  EXPECT_EQ(budget.paragraphs, 0u);
}

TEST(ParseBudget, LimitOfNAdmitsExactlyN) {
  using Count = ParseResult (ParseBudget::*)(std::string_view);
  // Each row ties a count method to the limit it reads and the counter it raises, so a method that
  // checks one field and raises another fails its row.
  const struct {
    Count count;
    std::uint64_t ParseLimits::*limit;
    std::uint64_t ParseBudget::*counter;
    const char* name;
  } cases[] = {
      {&ParseBudget::count_block, &ParseLimits::blocks, &ParseBudget::blocks, "blocks"},
      {&ParseBudget::count_paragraph, &ParseLimits::paragraphs, &ParseBudget::paragraphs,
       "paragraphs"},
      {&ParseBudget::count_comment, &ParseLimits::comments, &ParseBudget::comments, "comments"},
      {&ParseBudget::count_leaf_value, &ParseLimits::leafValues, &ParseBudget::leafValues,
       "leafValues"},
      {&ParseBudget::count_relationship, &ParseLimits::relationships, &ParseBudget::relationships,
       "relationships"},
      {&ParseBudget::count_table, &ParseLimits::tables, &ParseBudget::tables, "tables"},
      {&ParseBudget::count_table_row, &ParseLimits::tableRows, &ParseBudget::tableRows,
       "tableRows"},
      {&ParseBudget::count_table_cell, &ParseLimits::tableCells, &ParseBudget::tableCells,
       "tableCells"},
      {&ParseBudget::count_note, &ParseLimits::notes, &ParseBudget::notes, "notes"},
  };
  for (const auto& c : cases) {
    ParseLimits limits;
    limits.*c.limit = 3;
    ParseBudget budget(limits);
    // The parentheses are needed because a call binds more tightly than the member pointer
    // operator. With a limit of 3 the first three calls pass, the fourth is refused, and the
    // counter stays at 3.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE((budget.*c.count)("p.xml")) << c.name;
    const auto refused = (budget.*c.count)("p.xml");
    ASSERT_FALSE(refused) << c.name;
    EXPECT_EQ(refused.error(), resource_limit_error(c.name, "p.xml"));
    EXPECT_EQ(budget.*c.counter, 3u) << c.name;
  }
}

TEST(ParseBudget, SaturatedCounterFailsEvenWithUnboundedLimit) {
  ParseLimits limits;
  limits.blocks = std::numeric_limits<std::uint64_t>::max();
  ParseBudget budget(limits);
  // One more would wrap the counter to 0, which is below the limit, so the overflow itself has to
  // be refused.
  budget.blocks = std::numeric_limits<std::uint64_t>::max();
  EXPECT_FALSE(budget.count_block("p.xml"));
}

TEST(ParseBudget, ByteChargesOverflowAndSumOverParts) {
  ParseLimits limits;
  limits.xmlBytes = 100;
  ParseBudget budget(limits);
  EXPECT_TRUE(budget.charge_xml_bytes(60, "a.xml"));
  // 60 and 60 make 120, over the limit of 100. The refused charge is not added, so the counter
  // still reads 60.
  const auto second = budget.charge_xml_bytes(60, "b.xml");
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().message(), "resource limit xmlBytes exceeded in b.xml");
  EXPECT_EQ(budget.xmlBytes, 60u);
  limits.xmlTextBytes = std::numeric_limits<std::uint64_t>::max();
  budget.xmlTextBytes = 10;
  // 10 plus the largest 64-bit value would wrap to 9 and look small, so comparing the plain sum
  // with the limit would let this charge through.
  EXPECT_FALSE(budget.charge_xml_text_bytes(std::numeric_limits<std::uint64_t>::max(), "a.xml"));
}

TEST(ParseBudget, TwoLargePartsExceedTheDefaultInputTotal) {
  const ParseLimits limits;
  ParseBudget budget(limits);
  // 70,000,000 bytes fit the default of 134,217,728, but two such parts make 140,000,000. The
  // error names the part that passed the limit, not the first one.
  EXPECT_TRUE(budget.charge_xml_bytes(70000000, "word/document.xml"));
  const auto second = budget.charge_xml_bytes(70000000, "word/styles.xml");
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error(), resource_limit_error("xmlBytes", "word/styles.xml"));
}

TEST(ParseBudget, XmlBytesSumOverPartsOfOneBudget) {
  ParseLimits limits;
  limits.xmlBytes = 30;
  ParseBudget budget(limits);
  const std::string part = "<w:document>x</w:document>";  // 26 bytes
  ASSERT_TRUE(xml::parse_part_xml(part, "word/document.xml", budget));
  EXPECT_EQ(budget.xmlBytes, 26u);
  // The same text would fit in a fresh budget, but 26 and 26 make 52, over 30. Parsing charges the
  // budget by itself, with no separate charge call by the caller.
  const auto second = xml::parse_part_xml(part, "word/styles.xml", budget);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.error().message(), "resource limit xmlBytes exceeded in word/styles.xml");
}

TEST(DocxParseError, MessagesOfAllSixKinds) {
  // The byte 0xFF cannot occur in UTF-8, and 0xC3 needs a continuation byte after it, which the
  // full stop is not. Each is shown as the four characters of a \x escape, while the valid text
  // around it stays as it is.
  const struct {
    DocxParseError error;
    const char* message;
  } cases[] = {
      {container_error("zip is broken"), "container error: zip is broken"},
      {unsafe_xml_error("word/document.xml", "DTD/entity declarations are forbidden"),
       "unsafe XML in word/document.xml: DTD/entity declarations are forbidden"},
      {resource_limit_error("xmlDepth", "word/styles.xml"),
       "resource limit xmlDepth exceeded in word/styles.xml"},
      {malformed_xml_error("word/document.xml", "unexpected closing element", 17),
       "malformed XML in word/document.xml at byte 17: unexpected closing element"},
      {invalid_relationship_error("word/_rels/document.xml.rels", "missing Id"),
       "invalid relationship in word/_rels/document.xml.rels: missing Id"},
      {canonical_encoding_error("S9 section content range is invalid"),
       "canonical encoding failed: S9 section content range is invalid"},
      // Quoted input that is not UTF-8 is shown escaped, in the part name and in the detail.
      {malformed_xml_error("word/document.xml", "`</w:q\xFF>` does not match", 9),
       "malformed XML in word/document.xml at byte 9: `</w:q\\xFF>` does not match"},
      {resource_limit_error("blocks", "word/\xC3.xml"), "resource limit blocks exceeded in word/\\xC3.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.message(), c.message);
}

// The XML reader's errors reach the package reader's callers with the kind, part, text, position
// and message they had; a refused fragment is a canonical encoding failure.
TEST(DocxParseError, KeepsTheXmlReadersErrors) {
  const struct {
    xml::XmlError error;
    DocxParseErrorKind kind;
  } cases[] = {
      {xml::unsafe_xml_error("word/document.xml", "DTD/entity declarations are forbidden"),
       DocxParseErrorKind::UnsafeXml},
      {xml::resource_limit_error("xmlDepth", "word/\xC3.xml"), DocxParseErrorKind::ResourceLimit},
      {xml::malformed_xml_error("word/document.xml", "`</w:q\xFF>` does not match", 9),
       DocxParseErrorKind::MalformedXml},
      {xml::refused_fragment_error("validated XML fragment has no subtree"), DocxParseErrorKind::CanonicalEncoding},
  };
  for (const auto& c : cases) {
    // Written as a copy-initialization, so the conversion has to be implicit; code that returns a
    // package error can then pass on an XML error directly.
    const DocxParseError converted = c.error;
    // The XML reader's error is a separate type, so the kind is compared with the expected value
    // of the row, while the other fields are compared with the source error.
    EXPECT_EQ(converted.kind, c.kind) << c.error.message();
    EXPECT_EQ(converted.part, c.error.part);
    EXPECT_EQ(converted.text, c.error.text);
    EXPECT_EQ(converted.position, c.error.position);
    EXPECT_EQ(converted.message(), c.error.message());
  }
}

}  // namespace
}  // namespace qo::package
