// The block walker over story containers: block selection, wrappers, foreign blocks, equations,
// content controls and the nesting limit.
#include <gtest/gtest.h>

#include "reader/body_reading.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// Wraps a single empty paragraph in the given number of content controls, so the count of opening
// pairs equals the count of closing pairs. With 2 levels the paragraph sits inside two
// w:sdtContent elements, and with 0 the result is just the bare paragraph.
std::string nested_sdts(int levels) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<w:sdt><w:sdtContent>";
  xml += "<w:p/>";
  for (int i = 0; i < levels; ++i) xml += "</w:sdtContent></w:sdt>";
  return xml;
}

TEST(BlockWalker, NonBlockChildrenAreDroppedUnlessForeign) {
  BodyReading reading;
  // The root element itself is not read as a block, only its children are. Neither child here is a
  // block, and the read still succeeds with an empty list instead of an error.
  auto known = reading.blocks("<w:body><w:sectPr/><w:bookmarkStart w:id=\"1\"/></w:body>");
  ASSERT_TRUE(known);
  EXPECT_TRUE(known->empty());

  // Of the two children, w:proofErr is dropped and x:thing is kept whole as raw XML, attribute and
  // nested child included, which leaves one block.
  auto foreign = reading.blocks(
      "<w:body xmlns:x=\"urn:x\"><w:proofErr/><x:thing a=\"1\"><x:in/></x:thing></w:body>");
  ASSERT_TRUE(foreign);
  ASSERT_EQ(foreign->size(), 1u);
  const auto* raw = foreign->at(0).get_if<model::RawInlineXml>();
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ((*raw)->xml, "<x:thing a=\"1\"><x:in/></x:thing>");
}

TEST(BlockWalker, WrappersAreTransparentButControlsAreBlocks) {
  BodyReading reading;
  // In order: w:customXml and w:smartTag dissolve, so their paragraph and table become blocks 0
  // and 1. The foreign-prefixed x:p is block 2, the content control block 3 and the fallback table
  // block 4.
  auto blocks = reading.blocks(
      "<w:body xmlns:x=\"urn:x\"><w:customXml><w:smartTag><w:p/></w:smartTag><w:tbl/></w:customXml>"
      "<x:p/><w:sdt><w:sdtPr><w:tag w:val=\"t\"/></w:sdtPr><w:sdtContent><w:p/></w:sdtContent></w:sdt>"
      "<mc:AlternateContent><mc:Choice Requires=\"x\"><w:p/></mc:Choice><mc:Fallback><w:tbl/></mc:Fallback>"
      "</mc:AlternateContent></w:body>");
  ASSERT_TRUE(blocks) << blocks.error().message();
  ASSERT_EQ(blocks->size(), 5u);
  EXPECT_TRUE(blocks->at(0).get_if<model::Paragraph>());
  EXPECT_TRUE(blocks->at(1).get_if<model::Table>());
  EXPECT_TRUE(blocks->at(2).get_if<model::Paragraph>()) << "any prefix with local name p";
  const auto* control = blocks->at(3).get_if<model::BlockSdt>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ((*control)->properties.tag, "t");
  EXPECT_EQ((*control)->content.size(), 1u);
  EXPECT_TRUE(blocks->at(4).get_if<model::Table>()) << "the fallback an unmet choice leaves";
  // Five blocks at the top plus the paragraph inside the control make 6. The wrappers and the
  // paragraph in the unmet choice are not charged.
  EXPECT_EQ(reading.budget().blocks, 6u);
}

TEST(BlockWalker, BlockEquationsBecomeParagraphs) {
  // The text of the math runs is joined, "x" and "=1" giving "x=1", while a run without text
  // leaves the plain text absent instead of empty.
  const struct {
    std::string xml;
    std::string display;
    std::optional<std::string> text;
  } cases[] = {
      {"<m:oMathPara><m:oMath><m:r><m:t>x</m:t></m:r><m:r><m:t>=1</m:t></m:r></m:oMath></m:oMathPara>",
       "block", "x=1"},
      {"<m:oMath><m:r/></m:oMath>", "inline", std::nullopt},
  };
  for (const auto& c : cases) {
    // The budget adds up over all reads of one context, so each case needs its own for the counts
    // of 1 to hold.
    BodyReading reading;
    auto blocks = reading.blocks(
        "<w:body xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" + c.xml +
        "</w:body>");
    ASSERT_TRUE(blocks);
    const model::Paragraph& paragraph = paragraph_at(*blocks, 0);
    EXPECT_FALSE(paragraph.text_id) << "equation blocks get no identity";
    const auto* equation = node_at(paragraph, 0).get_if<model::MathEquation>();
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->display, c.display);
    EXPECT_EQ(equation->plain_text, c.text);
    EXPECT_EQ(reading.budget().paragraphs, 1u);
    EXPECT_EQ(reading.budget().blocks, 1u);
  }
}

// Pins the default limit on both sides: 64 nested controls read, and one more fails the whole
// read.
TEST(BlockWalker, ContentControlsNestUpToTheLimit) {
  BodyReading reading;
  EXPECT_EQ(reading.error("<w:body>" + nested_sdts(64) + "</w:body>"), "read");
  BodyReading deeper;
  EXPECT_EQ(deeper.error("<w:body>" + nested_sdts(65) + "</w:body>"),
            "resource limit nestingDepth exceeded in word/document.xml");
}

TEST(BlockWalker, BudgetLimitsEndTheWalk) {
  // Each body holds two of the counted item, so under a limit of 1 the first is accepted and the
  // second ends the read. Naming the limit by member pointer lets one loop set a different field
  // for each case.
  const struct {
    std::uint64_t qo::package::ParseLimits::*limit;
    std::string body;
    std::string error;
  } cases[] = {
      {&qo::package::ParseLimits::blocks, "<w:p/><w:p/>", "resource limit blocks exceeded in word/document.xml"},
      {&qo::package::ParseLimits::paragraphs, "<w:p/><w:p/>",
       "resource limit paragraphs exceeded in word/document.xml"},
      {&qo::package::ParseLimits::tables, "<w:tbl/><w:tbl/>",
       "resource limit tables exceeded in word/document.xml"},
      {&qo::package::ParseLimits::tableRows, "<w:tbl><w:tr/><w:tr/></w:tbl>",
       "resource limit tableRows exceeded in word/document.xml"},
      {&qo::package::ParseLimits::tableCells, "<w:tbl><w:tr><w:tc/><w:tc/></w:tr></w:tbl>",
       "resource limit tableCells exceeded in word/document.xml"},
  };
  for (const auto& c : cases) {
    qo::package::ParseLimits limits;
    limits.*c.limit = 1;
    // The context copies the limits and builds its budget from that copy, so they must be set
    // before this line.
    BodyReading reading(limits);
    EXPECT_EQ(reading.error("<w:body>" + c.body + "</w:body>"), c.error) << c.body;
  }
}

}  // namespace
