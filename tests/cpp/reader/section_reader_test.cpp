// Section properties read from w:sectPr children, and header and footer references passed down
// the sections.
#include <gtest/gtest.h>

#include "package/reader/sections/section_defaults.h"
#include "package/reader/sections/section_properties_reader.h"
#include "reader/reader_fragment.h"

namespace {

using qo::reader::testing::Fragment;
namespace model = qo::model;

// Wraps the children in a w:sectPr and reads only what lies inside it, so a case states just the
// elements it is about.
model::SectionProperties section_reader_read(const std::string& children) {
  Fragment fragment("<w:sectPr>" + children + "</w:sectPr>");
  return qo::reader::read_section_properties(fragment.children());
}

// A whole number without a unit is taken in twips, and a unit is converted to them: 8.5in is 8.5 *
// 1440 = 12240 and 10pt is 10 * 20 = 200. The result is rounded to a whole twip, as 1.5cm is about
// 850.4 and gives 850. Spaces around the number are dropped, while a fraction without a unit, the
// suffix twips or a minus sign leaves the width absent.
TEST(SectionReader, PageWidthMeasures) {
  const struct {
    const char* value;
    std::optional<double> width;
  } cases[] = {
      {"12240", 12240}, {"8.5in", 12240}, {"215.9mm", 12240}, {"1.5cm", 850},  {"10pt", 200},
      {"2pc", 480},     {" 720 ", 720},   {"12240.5", std::nullopt},           {"12240twips", std::nullopt},
      {"-720", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(section_reader_read(std::string("<w:pgSz w:w=\"") + c.value + "\"/>").page_width, c.width) << c.value;
  }
}

TEST(SectionReader, EnumerationsAndSwitches) {
  const model::SectionProperties properties = section_reader_read(
      "<w:pgSz w:orient=\"Landscape\"/><w:type w:val=\"nextpage\"/><w:vAlign w:val=\"center\"/>"
      "<w:titlePg/><w:bidi w:val=\"off\"/><w:cols w:sep=\"0\" w:equalWidth=\"0\"/>"
      "<w15:footnoteColumns w:val=\"2\"/><w:pgBorders w:offsetFrom=\"Page\"><w:bottom w:val=\"single\"/>"
      "</w:pgBorders><w:background w:color=\"auto\" w:themeColor=\"\"/><w:footnotePr/>");
  // Enumeration words are compared with case, so Landscape and nextpage leave their fields empty.
  // EXPECT_FALSE on an optional asks whether it is empty; a stored false has to be compared with
  // EXPECT_EQ.
  EXPECT_FALSE(properties.orientation);
  EXPECT_FALSE(properties.section_start);
  EXPECT_EQ(properties.vertical_align, "center");
  EXPECT_EQ(properties.title_pg, true);
  EXPECT_EQ(properties.bidi, false);
  EXPECT_FALSE(properties.separator);
  EXPECT_EQ(properties.equal_width, false);
  EXPECT_EQ(properties.footnote_columns, 2);
  ASSERT_TRUE(properties.page_borders);
  EXPECT_TRUE(properties.page_borders->bottom);
  EXPECT_FALSE(properties.page_borders->top);
  EXPECT_FALSE(properties.page_borders->offset_from);
  ASSERT_TRUE(properties.background);
  // The word auto gives no colour, yet an empty themeColor is kept as an empty string.
  EXPECT_FALSE(properties.background->color);
  EXPECT_EQ(properties.background->theme_color, "");
  EXPECT_FALSE(properties.footnote_pr);
}

TEST(SectionReader, ColumnsAndReferences) {
  const model::SectionProperties counted = section_reader_read(
      "<w:cols><w:col w:w=\"100\"/><w:col w:space=\"1in\"/><w:col/></w:cols>"
      "<w:headerReference w:type=\"first\" r:id=\"h1\"/><w:headerReference w:type=\"odd\" r:id=\"h2\"/>");
  // Without w:num the count comes from the w:col children.
  EXPECT_EQ(counted.column_count, 3);
  ASSERT_TRUE(counted.columns);
  EXPECT_EQ(counted.columns->at(1).space, 1440);
  ASSERT_TRUE(counted.header_references);
  EXPECT_EQ(counted.header_references->at(0), (model::StoryReference{"first", "h1"}));
  // The type odd is stored as default.
  EXPECT_EQ(counted.header_references->at(1), (model::StoryReference{"default", "h2"}));
  EXPECT_FALSE(counted.footer_references);

  // w:num wins over the number of w:col children, here 2 against 3.
  const model::SectionProperties numbered = section_reader_read("<w:cols w:num=\"2\"><w:col/><w:col/><w:col/></w:cols>");
  EXPECT_EQ(numbered.column_count, 2);
  EXPECT_FALSE(section_reader_read("<w:cols w:num=\"2\"/>").columns);
}

TEST(SectionReader, ReferencesPassDownTheSections) {
  std::vector<model::SectionProperties> sections(3);
  sections[0].header_references = std::vector<model::StoryReference>{{"default", "A"}};
  sections[1].header_references = std::vector<model::StoryReference>{{"first", "B"}};
  // Sections are filled front to back: the second gets A after its own B, and the third, with none
  // of its own, takes that merged list.
  qo::reader::inherit_header_footer_refs(sections);
  const std::vector<model::StoryReference> expected{{"first", "B"}, {"default", "A"}};
  EXPECT_EQ(sections[0].header_references, (std::vector<model::StoryReference>{{"default", "A"}}));
  EXPECT_EQ(sections[1].header_references, expected);
  EXPECT_EQ(sections[2].header_references, expected);
}

}  // namespace
