#include "package/reader/styles_part_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

std::expected<StyleTable, package::DocxParseError> styles_part_reader_read(const std::string& styles,
                                                    package::ParseLimits limits = {}) {
  Fragment root("<w:styles>" + styles + "</w:styles>");
  package::ParseBudget budget(limits);
  return read_styles_part(root.children(), nullptr, "word/styles.xml", budget);
}

std::string styles_part_reader_chain(int links) {
  // S0 based on S1 ... S{links-1} based on S{links}.
  std::string styles;
  for (int i = 0; i <= links; ++i) {
    styles += "<w:style w:styleId=\"S" + std::to_string(i) + "\">";
    if (i < links) styles += "<w:basedOn w:val=\"S" + std::to_string(i + 1) + "\"/>";
    styles += "</w:style>";
  }
  return styles;
}

TEST(StylesPartReader, BasedOnChainDepth) {
  EXPECT_TRUE(styles_part_reader_read(styles_part_reader_chain(64)));
  const auto too_deep = styles_part_reader_read(styles_part_reader_chain(65));
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error().message(), "resource limit nestingDepth exceeded in word/styles.xml");

  package::ParseLimits flat;
  flat.nestingDepth = 0;
  EXPECT_FALSE(styles_part_reader_read(styles_part_reader_chain(1), flat));
  EXPECT_TRUE(styles_part_reader_read(R"(<w:style w:styleId="A"><w:basedOn w:val="Missing"/></w:style>)", flat));
}

TEST(StylesPartReader, LeafValuesCountStylesAndConditionalFormats) {
  package::ParseLimits one;
  one.leafValues = 1;
  const auto two = styles_part_reader_read(R"(<w:style w:styleId="A"/><w:style/>)", one);
  ASSERT_FALSE(two);
  EXPECT_EQ(two.error().message(), "resource limit leafValues exceeded in word/styles.xml");
  EXPECT_FALSE(styles_part_reader_read(R"(<w:style w:styleId="T"><w:tblStylePr/></w:style>)", one));
  EXPECT_TRUE(styles_part_reader_read(R"(<w:style w:styleId="A"/><w:docDefaults/><w:latentStyles/>)", one));
}

TEST(StylesPartReader, CyclesResolveWithoutFailing) {
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="A"><w:basedOn w:val="B"/><w:rPr><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="B"><w:basedOn w:val="A"/><w:rPr><w:i/><w:b w:val="0"/></w:rPr></w:style>)"
      R"(<w:style w:styleId="C"><w:basedOn w:val="C"/><w:rPr><w:sz w:val="20"/></w:rPr></w:style>)");
  ASSERT_TRUE(table);
  // A: root A, then B over it, then A over that.
  EXPECT_EQ(table->find("A")->r_pr->bold, true);
  EXPECT_EQ(table->find("A")->r_pr->italic, true);
  EXPECT_EQ(table->find("C")->r_pr->font_size, 20.0);
}

TEST(StylesPartReader, DefinitionFields) {
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="X" w:default="on"><w:name/></w:style>)"
      R"(<w:style w:type="character" w:styleId="Y" w:default="1"><w:name w:val=""/>)"
      R"(<w:uiPriority w:val="9"/><w:semiHidden/><w:qFormat w:val="false"/></w:style>)"
      R"(<w:style w:type="paragraph"/><w:style w:styleId=""/>)"
      R"(<w:style w:styleId="X" w:type="table"><w:next w:val="Y"/></w:style>)");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 2u);
  const auto& x = table->definitions()[0];
  EXPECT_EQ(x.style_id, "X");
  EXPECT_EQ(x.type, "table");  // the later definition of an id wins at the first one's place
  EXPECT_EQ(x.next, "Y");
  EXPECT_FALSE(x.is_default);
  const auto& y = table->definitions()[1];
  EXPECT_EQ(y.name, "");
  EXPECT_EQ(y.is_default, true);
  EXPECT_EQ(y.ui_priority, 9.0);
  EXPECT_EQ(y.semi_hidden, true);
  EXPECT_EQ(y.q_format, false);
  EXPECT_EQ(table->default_character_style(), &y);

  const auto defaults = styles_part_reader_read(R"(<w:style w:styleId="P" w:default="on"><w:name/></w:style>)");
  EXPECT_EQ(defaults->definitions()[0].is_default, false);
  EXPECT_EQ(defaults->definitions()[0].type, "paragraph");
  EXPECT_FALSE(defaults->definitions()[0].name);
}

TEST(StylesPartReader, OnlyTableStylesInheritTableFormatting) {
  const auto table = styles_part_reader_read(
      R"(<w:style w:type="table" w:styleId="Base"><w:tblPr><w:tblInd w:w="10" w:type="dxa"/></w:tblPr>)"
      R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:b/><w:i/></w:rPr></w:tblStylePr>)"
      R"(<w:tblStylePr w:type="lastRow"><w:rPr><w:b/></w:rPr></w:tblStylePr></w:style>)"
      R"(<w:style w:type="table" w:styleId="Child"><w:basedOn w:val="Base"/>)"
      R"(<w:tblStylePr w:type="lastRow"><w:rPr><w:b w:val="0"/><w:i/></w:rPr></w:tblStylePr>)"
      R"(<w:tblStylePr w:type="band1Vert"/><w:tblStylePr/></w:style>)"
      R"(<w:style w:type="character" w:styleId="Char"><w:basedOn w:val="Base"/>)"
      R"(<w:rPr><w:u w:val="single"/></w:rPr></w:style>)");
  ASSERT_TRUE(table);
  const auto& child = *table->find("Child");
  ASSERT_TRUE(child.tbl_style_pr);
  ASSERT_EQ(child.tbl_style_pr->size(), 3u);
  EXPECT_EQ((*child.tbl_style_pr)[0].type, "firstRow");
  EXPECT_EQ((*child.tbl_style_pr)[1].type, "lastRow");
  EXPECT_EQ((*child.tbl_style_pr)[1].r_pr->bold, false);
  EXPECT_EQ((*child.tbl_style_pr)[1].r_pr->italic, true);
  EXPECT_EQ((*child.tbl_style_pr)[2].type, "band1Vert");
  EXPECT_EQ(child.tbl_pr->indent, (model::TableMeasurement{10, "dxa"}));

  const auto& character = *table->find("Char");
  EXPECT_FALSE(character.tbl_pr);
  EXPECT_FALSE(character.tbl_style_pr);
  EXPECT_EQ(character.r_pr->underline->style, "single");

  const auto skipped = styles_part_reader_read(R"(<w:style w:styleId="T"><w:tblStylePr w:type=""/></w:style>)");
  ASSERT_TRUE(skipped->find("T")->tbl_style_pr);
  EXPECT_TRUE(skipped->find("T")->tbl_style_pr->empty());
  EXPECT_FALSE(styles_part_reader_read(R"(<w:style w:styleId="T"/>)")->find("T")->tbl_style_pr);
}

TEST(StylesPartReader, ChildrenOfAnyPrefixAndEarlierResolvedAncestors) {
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="Root"><w:pPr><w:jc w:val="center"/></w:pPr></w:style>)"
      R"(<w:style w:styleId="Mid"><w:basedOn w:val="Root"/><w:pPr><w:ind w:left="10"/></w:pPr></w:style>)"
      R"(<w:style w:styleId="Leaf"><w:basedOn w:val="Mid"/><w:pPr><w:jc w:val="left"/></w:pPr></w:style>)");
  const auto& leaf = *table->find("Leaf");
  EXPECT_EQ(leaf.p_pr->alignment, "left");
  EXPECT_EQ(leaf.p_pr->indent_left, 10.0);
  EXPECT_EQ(leaf.based_on, "Mid");
}

}  // namespace
}  // namespace qo::reader
