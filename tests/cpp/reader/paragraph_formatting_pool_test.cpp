// Paragraphs whose w:pPr is written alike share one formatting record within an open, and read
// exactly as each would alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/paragraph.h"
#include "reader/story_packages.h"

namespace {

using qo::test::word_part;

// Defines list 1 with a decimal level 0, so the w:numId 1 in the numbered cases below refers to a
// definition that exists.
const std::string kNumbering = word_part(
    "w:numbering",
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");

// Puts the paragraphs into a single document and opens it once, so they can share records. The run
// text is the same throughout, which leaves w:pPr as the one difference. A failed open records a
// test failure and returns an empty list, which the callers' size checks then stop on.
std::vector<qo::model::Paragraph> read_paragraphs(const std::vector<std::string>& properties) {
  std::string body;
  for (const std::string& ppr : properties) body += "<w:p>" + ppr + "<w:r><w:t>x</w:t></w:r></w:p>";
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", word_part("w:document", "<w:body>" + body + "</w:body>")},
       {"word/numbering.xml", kNumbering}});
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
  EXPECT_TRUE(parsed) << parsed.error().message();
  std::vector<qo::model::Paragraph> paragraphs;
  if (!parsed) return paragraphs;
  for (const auto& block : parsed->document.package.document.content) {
    if (const auto* paragraph = block.get_if<qo::model::Paragraph>()) paragraphs.push_back(paragraph->get());
  }
  return paragraphs;
}

TEST(ParagraphFormattingPool, EqualMarkupSharesAndReadsAsAlone) {
  const std::string style_a = "<w:pPr><w:pStyle w:val=\"A\"/></w:pPr>";
  const std::string numbered =
      "<w:pPr><w:pStyle w:val=\"A\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";
  // Repeats identical markup with a tracked change inside; the table expects two separate records,
  // although the values still have to match.
  const std::string changed =
      "<w:pPr><w:jc w:val=\"center\"/><w:pPrChange w:id=\"1\" w:author=\"Ann\"><w:pPr>"
      "<w:jc w:val=\"left\"/></w:pPr></w:pPrChange></w:pPr>";
  // Nests unknown elements under w:rFonts, five levels counted from w:pPr.
  const std::string deep =
      "<w:pPr><w:rPr><w:rFonts w:ascii=\"F\"><w:x><w:y/></w:x></w:rFonts></w:rPr></w:pPr>";
  struct Case {
    const char* label;
    std::string first;
    std::string second;
    bool shared;
  };
  // The attribute order case shows that sharing follows the markup as written: both spell left 1
  // and right 2, yet they are expected to hold separate records.
  const std::vector<Case> cases = {
      {"same style", style_a, style_a, true},
      {"other style", style_a, "<w:pPr><w:pStyle w:val=\"B\"/></w:pPr>", false},
      {"other attribute order", "<w:pPr><w:ind w:left=\"1\" w:right=\"2\"/></w:pPr>",
       "<w:pPr><w:ind w:right=\"2\" w:left=\"1\"/></w:pPr>", false},
      {"numbered", numbered, numbered, true},
      {"numbered and not", numbered, style_a, false},
      {"tracked change", changed, changed, false},
      {"markup too deep to keep", deep, deep, false},
  };
  for (const Case& c : cases) {
    // Another paragraph between the two: the pool keeps more than the last one.
    const auto paragraphs = read_paragraphs({c.first, "<w:pPr><w:jc w:val=\"right\"/></w:pPr>", c.second});
    ASSERT_EQ(paragraphs.size(), 3u) << c.label;
    ASSERT_TRUE(paragraphs[0].formatting && paragraphs[2].formatting) << c.label;
    // same_record asks whether both handles point at one record, while the == checks below compare
    // values.
    EXPECT_EQ(paragraphs[0].formatting.same_record(paragraphs[2].formatting), c.shared) << c.label;
    // Reads paragraphs 0 and 2 again, each in an open of its own where there is no other paragraph
    // to share with, so a record wrongly reused from a neighbour shows up as a difference.
    for (const auto& [index, ppr] : {std::pair{0u, c.first}, std::pair{2u, c.second}}) {
      const auto alone = read_paragraphs({ppr});
      ASSERT_EQ(alone.size(), 1u) << c.label;
      EXPECT_EQ(paragraphs[index].formatting, alone[0].formatting) << c.label;
      EXPECT_EQ(paragraphs[index].list_rendering, alone[0].list_rendering) << c.label;
      EXPECT_EQ(paragraphs[index].property_changes, alone[0].property_changes) << c.label;
    }
  }
}

}  // namespace
