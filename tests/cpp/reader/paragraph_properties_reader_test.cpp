/*
 * Checks how the children of w:pPr become a formatting record, and when there is no record at all.
 * Small XML fragments are parsed and read directly, without a package or a surrounding paragraph.
 * The cases concentrate on odd input: missing, empty, unreadable or repeated values, and
 * attributes that compete with one another. Many tests dereference the result straight away, so
 * their markup has to set something or hold a child that keeps the record.
 */
#include "package/reader/properties/paragraph_properties_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "package/reader/properties/property_lookup.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// The fragment is destroyed on return, so the tests rely on the record holding its own values.
std::optional<model::ParagraphFormatting> paragraph_properties_reader_read(std::string_view xml) {
  Fragment ppr(xml);
  return read_paragraph_properties(&ppr.root(), nullptr);
}

TEST(ParagraphPropertiesReader, EmptinessRule) {
  EXPECT_FALSE(read_paragraph_properties(nullptr, nullptr));
  EXPECT_FALSE(paragraph_properties_reader_read("<w:pPr/>"));
  EXPECT_FALSE(paragraph_properties_reader_read("<w:pPr><w:framePr w:w=\"10\"/><w:cnfStyle w:val=\"1\"/></w:pPr>"));
  // These three children keep a record even when they set nothing.
  for (const char* xml : {"<w:pPr><w:tabs/></w:pPr>", "<w:pPr><w:rPr/></w:pPr>",
                          "<w:pPr><w:shd/></w:pPr>"}) {
    // Comparing with a default record also proves presence, since an absent result would not be
    // equal to it.
    EXPECT_EQ(paragraph_properties_reader_read(xml), model::ParagraphFormatting{}) << xml;
  }
}

TEST(ParagraphPropertiesReader, HangingIndentReplacesFirstLine) {
  // Both indents share one field: hanging 360 wins over firstLine 720 and is stored as -360, with
  // the flag telling it apart from a negative first line.
  const auto f = paragraph_properties_reader_read(R"(<w:pPr><w:ind w:firstLine="720" w:hanging="360"/></w:pPr>)");
  EXPECT_EQ(f->indent_first_line, -360.0);
  EXPECT_EQ(f->hanging_indent, true);

  const auto zero = paragraph_properties_reader_read(R"(<w:pPr><w:ind w:hanging="0" w:hangingChars="0"/></w:pPr>)");
  ASSERT_TRUE(zero->indent_first_line);
  // A hanging indent of zero is stored as negative zero. Since -0.0 equals 0.0, an ordinary
  // comparison would miss a lost sign, hence signbit.
  EXPECT_TRUE(std::signbit(*zero->indent_first_line));
  EXPECT_TRUE(std::signbit(*zero->indent_first_line_chars));
  EXPECT_EQ(zero->hanging_indent_chars, true);

  // A hanging value that is not a number does not displace firstLine, and the flag stays unset.
  const auto unreadable = paragraph_properties_reader_read(R"(<w:pPr><w:ind w:firstLine="720" w:hanging="x"/></w:pPr>)");
  EXPECT_EQ(unreadable->indent_first_line, 720.0);
  EXPECT_FALSE(unreadable->hanging_indent);
}

// Spacing, indents and borders read their numbers through as_number, which must read every text
// as the general leading-integer rule does.
TEST(ParagraphPropertiesReader, NumbersReadAsLeadingIntegers) {
  // The list crosses from nine digits to ten and goes past 64 bits, then tries spaces, signs and
  // trailing text. The last literal is split so that the 7 does not become part of the hex escape;
  // its first two bytes are a UTF-8 no-break space.
  for (const std::string_view text :
       {"0", "08", "240", "999999999", "1000000000", "12345678901234567890", "", " 8", "8 ", "+8",
        "-8", "8x", "x8", "1.5", "\xC2\xA0" "7"}) {
    EXPECT_EQ(as_number(text), xml::parse_leading_int(text)) << text;
  }
}

TEST(ParagraphPropertiesReader, TogglesAndAutospacing) {
  struct Case {
    const char* xml;
    // A pointer to member lets one table check different fields.
    std::optional<bool> model::ParagraphFormatting::*field;
    std::optional<bool> expected;
  };
  using F = model::ParagraphFormatting;
  // The two kinds of flag read text differently. For keepNext, "off" is false but "no" is true,
  // while for autospacing "on" is false and empty text leaves the field unset. The w:before in
  // that last case gives the record something to hold, as the loop dereferences the result
  // unchecked.
  const Case cases[] = {
      {"<w:pPr><w:keepNext/></w:pPr>", &F::keep_next, true},
      {"<w:pPr><w:keepNext w:val=\"off\"/></w:pPr>", &F::keep_next, false},
      {"<w:pPr><w:keepNext w:val=\"no\"/></w:pPr>", &F::keep_next, true},
      {"<w:pPr><w:spacing w:beforeAutospacing=\"on\"/></w:pPr>", &F::before_autospacing, false},
      {"<w:pPr><w:spacing w:beforeAutospacing=\"1\"/></w:pPr>", &F::before_autospacing, true},
      {"<w:pPr><w:spacing w:beforeAutospacing=\"\" w:before=\"1\"/></w:pPr>", &F::before_autospacing,
       std::nullopt},
      {"<w:pPr><w:spacing w:afterAutospacing=\"true\"/></w:pPr>", &F::after_autospacing, true},
  };
  for (const Case& c : cases) EXPECT_EQ((*paragraph_properties_reader_read(c.xml)).*c.field, c.expected) << c.xml;
}

TEST(ParagraphPropertiesReader, FirstChildOfANameCounts) {
  // The first w:jc has no value and still hides the second, and w:b is not a paragraph property
  // here, so nothing is set.
  EXPECT_FALSE(paragraph_properties_reader_read(R"(<w:pPr><w:jc/><w:jc w:val="center"/><w:b/></w:pPr>)"));
  // 240.7 is cut to 240 rather than rounded, and a line rule is kept even without a line value.
  const auto f = paragraph_properties_reader_read(R"(<w:pPr><w:spacing w:before="240.7" w:after="-20" w:lineRule="auto"/></w:pPr>)");
  EXPECT_EQ(f->space_before, 240.0);
  EXPECT_EQ(f->space_after, -20.0);
  EXPECT_EQ(f->line_spacing_rule, "auto");
  EXPECT_FALSE(f->line_spacing);
}

TEST(ParagraphPropertiesReader, Borders) {
  // A border without w:val gets the style "none", shadow="false" leaves that field at its default,
  // and insideH is not taken as a paragraph border.
  const auto f = paragraph_properties_reader_read(R"(<w:pPr><w:pBdr><w:between w:shadow="false" w:frame="1" w:sz="4"/>)"
                      R"(<w:insideH w:val="single"/></w:pBdr></w:pPr>)");
  ASSERT_TRUE(f->borders);
  model::BorderSpec between;
  between.style = "none";
  between.frame = true;
  between.size = 4;
  model::Borders expected;
  expected.between = between;
  EXPECT_EQ(*f->borders, expected);
  EXPECT_FALSE(paragraph_properties_reader_read(R"(<w:pPr><w:pBdr/><w:b/></w:pPr>)"));

  // Empty w:val stays an empty style, unlike a missing one. Empty w:color gives no rgb, but the
  // theme shade is enough to create a color; without it, as in the next fragment, there is none.
  Fragment themed(R"(<w:top w:val="" w:color="" w:themeShade="BF"/>)");
  const auto border_spec = read_border_spec(&themed.root());
  EXPECT_EQ(border_spec->style, "");
  ASSERT_TRUE(border_spec->color);
  EXPECT_EQ(border_spec->color->theme_shade, "BF");
  EXPECT_FALSE(border_spec->color->rgb);
  Fragment plain(R"(<w:top w:val="single" w:color=""/>)");
  EXPECT_FALSE(read_border_spec(&plain.root())->color);

  // A w: attribute wins over a bare one wherever each stands; another prefix never counts.
  const struct {
    const char* xml;
    const char* style;
    std::optional<double> size;
  } cases[] = {
      {R"(<w:top val="double" w:val="single" sz="8"/>)", "single", 8},
      {R"(<w:top w:val="single" val="double" w:sz="4" sz="8"/>)", "single", 4},
      {R"(<w:top x:val="double" x:sz="4" xmlns:x="urn:x"/>)", "none", std::nullopt},
  };
  for (const auto& c : cases) {
    Fragment fragment(c.xml);
    const auto border = read_border_spec(&fragment.root());
    ASSERT_TRUE(border) << c.xml;
    EXPECT_EQ(border->style, c.style) << c.xml;
    EXPECT_EQ(border->size, c.size) << c.xml;
  }
}

TEST(ParagraphPropertiesReader, TabsKeepOrderAndDuplicates) {
  // Five tabs go in and three come out: the one without w:pos and the one at "x" are dropped. Both
  // stops at 720 remain, in document order, and an empty leader reads as unset.
  const auto f = paragraph_properties_reader_read(R"(<w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/><w:tab w:val="right"/>)"
                      R"(<w:tab w:val="clear" w:pos="x"/><w:tab w:val="" w:pos="100" w:leader=""/>)"
                      R"(<w:tab w:val="left" w:pos="720" w:leader="dot"/></w:tabs></w:pPr>)");
  ASSERT_TRUE(f->tabs);
  ASSERT_EQ(f->tabs->size(), 3u);
  EXPECT_EQ((*f->tabs)[0], (model::TabStop{720, "left", std::nullopt}));
  EXPECT_EQ((*f->tabs)[1], (model::TabStop{100, "", std::nullopt}));
  EXPECT_EQ((*f->tabs)[2], (model::TabStop{720, "left", "dot"}));
  // A tab without w:val is dropped, which leaves no list. The record is still there to dereference
  // because a w:tabs child keeps it.
  EXPECT_FALSE(paragraph_properties_reader_read(R"(<w:pPr><w:tabs><w:tab w:pos="1"/></w:tabs></w:pPr>)")->tabs);
}

TEST(ParagraphPropertiesReader, NumberingStyleAndMarkRunProperties) {
  const auto f = paragraph_properties_reader_read(R"(<w:pPr><w:pStyle w:val="Heading1"/><w:numPr><w:ilvl w:val="2"/></w:numPr>)"
                      R"(<w:outlineLvl w:val="1"/><w:rPr><w:b/></w:rPr></w:pPr>)");
  EXPECT_EQ(f->style_id, "Heading1");
  // The level is kept without a list id, so the first member stays unset.
  EXPECT_EQ(f->num_pr, (model::NumberingProperties{std::nullopt, 2.0}));
  EXPECT_EQ(f->outline_level, 1.0);
  ASSERT_TRUE(f->run_properties);
  EXPECT_EQ(f->run_properties->bold, true);
  // An empty w:numPr gives nothing, but a w:numId without a value still yields a numbering entry
  // with both members unset.
  EXPECT_FALSE(paragraph_properties_reader_read(R"(<w:pPr><w:numPr/></w:pPr>)"));
  EXPECT_EQ(paragraph_properties_reader_read(R"(<w:pPr><w:numPr><w:numId/></w:numPr></w:pPr>)")->num_pr,
            model::NumberingProperties{});
}

}  // namespace
}  // namespace qo::reader
