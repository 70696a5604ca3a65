// Paragraph identity, kept attributes, properties, mark revisions and rendered page breaks.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/content/paragraph_reader.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// Each call builds a new reading context, so generated ids start from the same state every time
// and do not depend on earlier calls. A read error is recorded as a failure and an empty paragraph
// is returned, letting the caller's checks go on.
model::Paragraph read_one(const std::string& paragraph_xml, bool in_header_footer = false) {
  BodyReading reading;
  Fragment fragment(paragraph_xml);
  auto paragraph =
      qo::reader::read_paragraph(reading.context(), fragment.root(), 0, in_header_footer);
  EXPECT_TRUE(paragraph) << paragraph.error().message();
  return paragraph ? *paragraph : model::Paragraph{};
}

// Lists the names of the attributes kept as extras, in their stored order.
std::vector<std::string> attribute_names(const model::Paragraph& paragraph) {
  std::vector<std::string> names;
  for (const auto& attribute : paragraph.extra_attributes) {
    if (attribute.name.starts_with("xmlns")) continue;  // the fragment's own declarations
    names.push_back(attribute.name);
  }
  return names;
}

TEST(ParagraphReader, AcceptsParagraphIdsBelowTheSignBit) {
  const struct {
    const char* value;
    std::optional<std::string> para_id;
  } cases[] = {
      {"1a2b3c4d", "1a2b3c4d"}, {"7FFFFFFF", "7FFFFFFF"}, {"00000000", "00000000"},
      {"80000000", std::nullopt}, {"1234567", std::nullopt}, {"0000000G", std::nullopt},
  };
  for (const auto& c : cases) {
    const model::Paragraph paragraph =
        read_one(std::string("<w:p w14:paraId=\"") + c.value + "\" w:rsidR=\"00AB\"/>");
    EXPECT_EQ(paragraph.para_id, c.para_id) << c.value;
    // An accepted id moves into para_id with its letter case unchanged and leaves the extras. A
    // refused one stays among them, ahead of w:rsidR as in the markup, so its text is not lost.
    const std::vector<std::string> expected =
        c.para_id ? std::vector<std::string>{"w:rsidR"}
                  : std::vector<std::string>{"w14:paraId", "w:rsidR"};
    EXPECT_EQ(attribute_names(paragraph), expected) << c.value;
    EXPECT_FALSE(paragraph.para_id_attribute) << c.value;
  }
}

TEST(ParagraphReader, UnusualParagraphIdPrefix) {
  // Binds x to the namespace that w14 usually stands for, so the id has to be recognised by
  // namespace and not by prefix.
  const std::string declared = " xmlns:x=\"http://schemas.microsoft.com/office/word/2010/wordml\"";
  const model::Paragraph accepted = read_one("<w:p" + declared + " x:paraId=\"0000ABCD\"/>");
  EXPECT_EQ(accepted.para_id, "0000ABCD");
  EXPECT_FALSE(accepted.para_id_attribute);
  EXPECT_EQ(attribute_names(accepted), std::vector<std::string>{});

  const model::Paragraph refused = read_one("<w:p" + declared + " x:paraId=\"FFFFFFFF\"/>");
  EXPECT_FALSE(refused.para_id);
  // A refused id under an unusual prefix also has its full attribute name recorded, whereas the
  // w14 cases above leave that field empty.
  EXPECT_EQ(refused.para_id_attribute, "x:paraId");
  EXPECT_EQ(attribute_names(refused), std::vector<std::string>{"x:paraId"});
}

TEST(ParagraphReader, TextIdsAreKeptOrGenerated) {
  EXPECT_EQ(read_one("<w:p w14:textId=\"7FFFFFFE\"/>").text_id, "7FFFFFFE");
  // 7FFFFFFF is refused as a text id; state 1 gives the first generated id.
  EXPECT_EQ(read_one("<w:p w14:textId=\"7FFFFFFF\"/>").text_id, "00042021");
  // "12" is too short for a text id. Unlike a refused paragraph id, it does not stay among the
  // extras, because a generated one takes its place.
  const model::Paragraph paragraph = read_one("<w:p w14:textId=\"12\" w:rsidRDefault=\"1\"/>");
  EXPECT_EQ(paragraph.text_id, "00042021");
  EXPECT_EQ(attribute_names(paragraph), std::vector<std::string>{"w:rsidRDefault"});

  // The state is passed by reference and advances with each call. The results fit a 32-bit
  // xorshift by 13 left, 17 right and 5 left: 1 becomes 2001 hex, the right shift adds nothing,
  // and the last step gives 42021.
  std::uint32_t state = 1;
  EXPECT_EQ(qo::reader::next_text_id(state), "00042021");
  EXPECT_EQ(qo::reader::next_text_id(state), "04080601");
}

TEST(ParagraphReader, RenderedPageBreakBefore) {
  const struct {
    std::string inner;
    std::optional<bool> expected;
  } cases[] = {
      {"<w:r><w:lastRenderedPageBreak/><w:t>a</w:t></w:r>", true},
      {"<w:r><w:t>a</w:t><w:lastRenderedPageBreak/></w:r>", std::nullopt},
      {"<w:r><w:lastRenderedPageBreak/></w:r>", std::nullopt},
      {"<w:r><w:br w:type=\"page\"/></w:r>", true},
      {"<w:r><w:br/></w:r>", std::nullopt},
      {"<w:proofErr/><w:permStart/><w:r><w:rPr><w:b/></w:rPr><w:br w:type=\"page\"/></w:r>", true},
      {"<w:del><w:r><w:delText>x</w:delText></w:r></w:del><w:r><w:br w:type=\"page\"/></w:r>", true},
      {"<w:hyperlink><w:r><w:lastRenderedPageBreak/></w:r></w:hyperlink>" + text_run("a"), true},
      {"<w:r><w:lastRenderedPageBreak/></w:r><w:hyperlink>" + text_run("a") + "</w:hyperlink>", true},
      {"<w:r><w:lastRenderedPageBreak/></w:r><w:bookmarkStart/>" + text_run("a"), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_one(para(c.inner)).rendered_page_break_before, c.expected) << c.inner;
  }
  // The same markup that gives true in the body leaves the flag unset when read as header or
  // footer content.
  EXPECT_FALSE(read_one(para(cases[0].inner), true).rendered_page_break_before);
}

TEST(ParagraphReader, PropertiesOfStoryParagraphs) {
  const model::Paragraph section_only =
      read_one("<w:p><w:pPr><w:sectPr><w:titlePg/></w:sectPr></w:pPr></w:p>");
  // A w:sectPr goes to its own field and does not by itself create a formatting record.
  EXPECT_FALSE(section_only.formatting);
  ASSERT_TRUE(section_only.section_properties);
  EXPECT_EQ(section_only.section_properties->title_pg, true);

  // An empty w:framePr keeps a formatting record here but sets no frame in it, hence the
  // comparison with a default record.
  const model::Paragraph frame = read_one("<w:p><w:pPr><w:framePr/></w:pPr></w:p>");
  EXPECT_EQ(frame.formatting, model::ParagraphFormatting{});
  // The capitalised "Page" is not accepted as an anchor and is left unset, while the position
  // beside it is still read.
  const model::Paragraph page = read_one("<w:p><w:pPr><w:framePr w:hAnchor=\"Page\" w:x=\"5\"/></w:pPr></w:p>");
  ASSERT_TRUE(page.formatting && page.formatting->frame);
  EXPECT_FALSE(page.formatting->frame->h_anchor);
  EXPECT_EQ(page.formatting->frame->x, 5);

  const struct {
    const char* spacing;
    // Zero is still an explicit value, "auto" is not a readable number and leaves no mark, and
    // w:beforeLines alone is enough to count as explicit spacing before.
    std::optional<bool> before;
  } spacings[] = {{"w:before=\"0\"", true}, {"w:before=\"auto\"", std::nullopt},
                  {"w:beforeLines=\"100\"", true}};
  for (const auto& s : spacings) {
    const model::Paragraph p =
        read_one(std::string("<w:p><w:pPr><w:spacing ") + s.spacing + "/></w:pPr></w:p>");
    // Either level may be absent, and both cases are treated as not explicit.
    const auto explicit_before = p.formatting && p.formatting->spacing_explicit
                                     ? p.formatting->spacing_explicit->before
                                     : std::nullopt;
    EXPECT_EQ(explicit_before, s.before) << s.spacing;
  }
  const model::Paragraph start = read_one("<w:p><w:pPr><w:ind w:start=\"720\"/></w:pPr></w:p>");
  EXPECT_EQ(start.formatting->indent_left, 720);
  // w:start fills the left indent when it stands alone, but w:left wins when both are present,
  // even though it is written second: 360, not 720.
  const model::Paragraph both =
      read_one("<w:p><w:pPr><w:ind w:start=\"720\" w:left=\"360\"/></w:pPr></w:p>");
  EXPECT_EQ(both.formatting->indent_left, 360);
}

TEST(ParagraphReader, PropertyChangesAndMarkRevisions) {
  // Two tracked changes must give two entries in document order. The first pairs the old
  // alignment, left, with the paragraph's present one, center; the second has no author and is
  // given "Unknown". The negative id and the spaces around the insertion's author must come
  // through unchanged.
  const model::Paragraph paragraph = read_one(
      "<w:p><w:pPr><w:jc w:val=\"center\"/><w:rPr><w:ins w:id=\"-3\" w:author=\" A \"/>"
      "<w:del w:author=\"B\"/></w:rPr>"
      "<w:pPrChange w:id=\"1\" w:author=\"x\"><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:pPrChange>"
      "<w:pPrChange w:id=\"2\"/></w:pPr></w:p>");
  ASSERT_TRUE(paragraph.property_changes);
  ASSERT_EQ(paragraph.property_changes->size(), 2u);
  const auto& first = paragraph.property_changes->at(0);
  EXPECT_EQ(first.type, "paragraphPropertyChange");
  EXPECT_EQ(first.previous_formatting->alignment, "left");
  EXPECT_EQ(first.current_formatting->alignment, "center");
  EXPECT_EQ(paragraph.property_changes->at(1).info.author, "Unknown");
  ASSERT_TRUE(paragraph.p_pr_ins);
  EXPECT_EQ(paragraph.p_pr_ins->id, -3);
  EXPECT_EQ(paragraph.p_pr_ins->author, " A ");
  EXPECT_FALSE(paragraph.p_pr_del) << "a mark revision without w:id is dropped";
}

}  // namespace
