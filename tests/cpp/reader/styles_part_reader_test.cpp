/*
 * Feeds style markup to the styles part reader and checks the table it returns, in which each
 * style already carries what it inherits along its basedOn chain. Small sheets pin down limits,
 * cycles, repeated ids, conditional table formats and the sharing of property records. Random
 * sheets then compare two routes to the same answer: chains walked from the root against styles
 * resolved from their parent, and shared records against records read apart.
 */
#include "package/reader/styles/styles_part_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// The fragment dies when this returns, so the tests look at the table after the parsed markup is
// gone.
std::expected<StyleTable, package::DocxParseError> styles_part_reader_read(const std::string& styles,
                                                    package::ParseLimits limits = {}) {
  Fragment root("<w:styles>" + styles + "</w:styles>");
  package::ParseBudget budget(limits);
  return read_styles_part(root.children(), nullptr, "word/styles.xml", budget);
}

// Gives links + 1 styles, the last without a parent. Each parent comes after its child, so the
// reader has to resolve forward references.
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
  // The depth counts links, not styles: 64 links join 65 styles and still pass under the default
  // limits, and one more link fails.
  EXPECT_TRUE(styles_part_reader_read(styles_part_reader_chain(64)));
  const auto too_deep = styles_part_reader_read(styles_part_reader_chain(65));
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error().message(), "resource limit nestingDepth exceeded in word/styles.xml");

  package::ParseLimits flat;
  flat.nestingDepth = 0;
  EXPECT_FALSE(styles_part_reader_read(styles_part_reader_chain(1), flat));
  // A parent that does not exist is no link, so it passes even at depth 0.
  EXPECT_TRUE(styles_part_reader_read(R"(<w:style w:styleId="A"><w:basedOn w:val="Missing"/></w:style>)", flat));
}

TEST(StylesPartReader, LeafValuesCountStylesAndConditionalFormats) {
  package::ParseLimits one;
  one.leafValues = 1;
  // The second style has no id and will not reach the table, yet it is counted, which makes two
  // against a limit of one.
  const auto two = styles_part_reader_read(R"(<w:style w:styleId="A"/><w:style/>)", one);
  ASSERT_FALSE(two);
  EXPECT_EQ(two.error().message(), "resource limit leafValues exceeded in word/styles.xml");
  // One style plus one conditional format also makes two.
  EXPECT_FALSE(styles_part_reader_read(R"(<w:style w:styleId="T"><w:tblStylePr/></w:style>)", one));
  // Document defaults and latent styles are not counted here, so the single style uses up the
  // limit exactly.
  EXPECT_TRUE(styles_part_reader_read(R"(<w:style w:styleId="A"/><w:docDefaults/><w:latentStyles/>)", one));
}

TEST(StylesPartReader, CyclesResolveWithoutFailing) {
  // A and B name each other and C names itself; a cycle is cut rather than reported as an error or
  // as too deep.
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="A"><w:basedOn w:val="B"/><w:rPr><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="B"><w:basedOn w:val="A"/><w:rPr><w:i/><w:b w:val="0"/></w:rPr></w:style>)"
      R"(<w:style w:styleId="C"><w:basedOn w:val="C"/><w:rPr><w:sz w:val="20"/></w:rPr></w:style>)");
  ASSERT_TRUE(table);
  // A: root A, then B over it, then A over that.
  EXPECT_EQ(table->find("A")->r_pr->bold, true);
  // Italic is set by B alone, so it shows that the cycle was followed one step before being cut.
  // Bold is switched off by B but on again by A, which is laid on last.
  EXPECT_EQ(table->find("A")->r_pr->italic, true);
  EXPECT_EQ(table->find("C")->r_pr->font_size, 20.0);
}

TEST(StylesPartReader, DefinitionFields) {
  // Five style elements give two definitions: the one without an id and the one with an empty id
  // are dropped, and the second X replaces the first. Y keeps place 1.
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
  // A name with an empty value is kept as an empty string, while a name element without a value,
  // as on P below, leaves the name unset.
  EXPECT_EQ(y.name, "");
  EXPECT_EQ(y.is_default, true);
  EXPECT_EQ(y.ui_priority, 9.0);
  EXPECT_EQ(y.semi_hidden, true);
  EXPECT_EQ(y.q_format, false);
  // The answer points at the element inside the table, not at a copy.
  EXPECT_EQ(table->default_character_style(), &y);

  // P stands alone because the first X above is replaced, which would hide how its own fields
  // read. Here the value on does not count as a default, and a missing type becomes paragraph.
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
  // The parent's formats come first in their order and the child's new types follow: firstRow,
  // lastRow, band1Vert. The child's lastRow merges into the parent's place, and its format without
  // a type is dropped.
  ASSERT_EQ(child.tbl_style_pr->size(), 3u);
  EXPECT_EQ((*child.tbl_style_pr)[0].type, "firstRow");
  EXPECT_EQ((*child.tbl_style_pr)[1].type, "lastRow");
  EXPECT_EQ((*child.tbl_style_pr)[1].r_pr->bold, false);
  EXPECT_EQ((*child.tbl_style_pr)[1].r_pr->italic, true);
  EXPECT_EQ((*child.tbl_style_pr)[2].type, "band1Vert");
  // Child writes no table properties itself, so the indent can only come from Base.
  EXPECT_EQ(child.tbl_pr->indent, (model::TableMeasurement{10, "dxa"}));

  // Base is a table style and Char is not, so the table properties and conditional formats stop at
  // the link between them.
  const auto& character = *table->find("Char");
  EXPECT_FALSE(character.tbl_pr);
  EXPECT_FALSE(character.tbl_style_pr);
  EXPECT_EQ(character.r_pr->underline->style, "single");

  // A list that was written but lost its only entry to an empty type is present and empty; a style
  // that wrote none has no list at all.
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
  // Leaf sets its own alignment over Root's center and gets the indent from Mid. Its based_on
  // still names the direct parent after resolving.
  const auto& leaf = *table->find("Leaf");
  EXPECT_EQ(leaf.p_pr->alignment, "left");
  EXPECT_EQ(leaf.p_pr->indent_left, 10.0);
  EXPECT_EQ(leaf.based_on, "Mid");
}

// A random style sheet: chains in any table order, forward and missing parents, self references
// and cycles, paragraph, character and table styles whose properties overlap along the chains.
std::string styles_part_reader_random_sheet(std::mt19937& random, int count) {
  // Taking the remainder of the raw output avoids the standard distributions, whose results may
  // differ between libraries. The generator is passed by reference, so successive sheets continue
  // one sequence and differ.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const char* types[] = {"paragraph", "character", "table"};
  // Several entries set the same property to different values, such as bold on and off or the
  // sizes 20 and 28, so that a wrong order of inheritance changes the result.
  const char* run_props[] = {
      "<w:b/>", "<w:b w:val=\"0\"/>", "<w:i/>", "<w:sz w:val=\"20\"/>", "<w:sz w:val=\"28\"/>",
      "<w:color w:val=\"FF0000\"/>", "<w:color w:val=\"auto\"/>", "<w:color w:themeColor=\"accent1\"/>",
      "<w:u w:val=\"single\"/>", "<w:u w:val=\"double\" w:color=\"00FF00\"/>",
      "<w:rFonts w:ascii=\"A\"/>", "<w:rFonts w:hAnsi=\"B\" w:asciiTheme=\"minorHAnsi\"/>",
      "<w:shd w:fill=\"FFFF00\"/>", "<w:lang w:val=\"en-US\"/>"};
  const char* paragraph_props[] = {
      "<w:jc w:val=\"center\"/>", "<w:jc w:val=\"left\"/>", "<w:ind w:left=\"10\" w:firstLine=\"5\"/>",
      "<w:ind w:hanging=\"7\"/>", "<w:spacing w:before=\"120\"/>", "<w:pBdr><w:top w:val=\"single\"/></w:pBdr>",
      "<w:pBdr><w:left w:val=\"double\"/></w:pBdr>", "<w:numPr><w:numId w:val=\"3\"/></w:numPr>",
      "<w:keepNext/>", "<w:rPr><w:b/></w:rPr>"};
  const char* table_props[] = {
      "<w:tblPr><w:tblInd w:w=\"10\" w:type=\"dxa\"/></w:tblPr>",
      "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:color=\"FF0000\"/></w:tblBorders></w:tblPr>",
      "<w:tblPr><w:tblBorders><w:top w:val=\"double\" w:sz=\"4\"/></w:tblBorders></w:tblPr>",
      "<w:trPr><w:cantSplit/></w:trPr>", "<w:tcPr><w:shd w:fill=\"00FF00\"/></w:tcPr>",
      "<w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr>"};
  const char* conditions[] = {"firstRow", "lastRow", "band1Vert", "band2Horz"};
  std::string sheet;
  for (int i = 0; i < count; ++i) {
    sheet += std::string("<w:style w:type=\"") + types[pick(3)] + "\" w:styleId=\"S" +
             std::to_string(i) + "\">";
    // With count 4 the pick is 0 to 4, and S4 does not exist; with count 40 it is 0 to 49, and S40
    // to S49 are missing. A pick equal to i makes the style its own parent.
    const int parent = pick(count + count / 4);  // past the end: a missing parent
    // About four styles in five get a parent; the others are roots.
    if (pick(5) != 0) sheet += "<w:basedOn w:val=\"S" + std::to_string(parent) + "\"/>";
    sheet += "<w:pPr>";
    // The same entry may be picked twice, and when none is picked the properties element is still
    // written, but empty.
    for (int k = pick(3); k > 0; --k) sheet += paragraph_props[pick(std::size(paragraph_props))];
    sheet += "</w:pPr><w:rPr>";
    for (int k = pick(4); k > 0; --k) sheet += run_props[pick(std::size(run_props))];
    sheet += "</w:rPr>";
    for (int k = pick(3); k > 0; --k) sheet += table_props[pick(std::size(table_props))];
    // The type is not looked at, so paragraph and character styles get conditional formats too.
    if (pick(2) == 0) {
      const int first = pick(4);
      // The bound is drawn anew on each pass and is at most 2, so no more than two formats are
      // written. Their types are neighbours in the list and therefore differ: first 3 gives
      // band2Horz, then firstRow. A repeated type would make the reader walk the chains from the
      // root and spoil the comparison that relies on the other way.
      for (int k = 0; k < pick(3); ++k) {
        sheet += std::string("<w:tblStylePr w:type=\"") + conditions[(first + k) % 4] + "\"><w:rPr>" +
                 run_props[pick(std::size(run_props))] + "</w:rPr>" +
                 table_props[pick(std::size(table_props))] + "</w:tblStylePr>";
      }
    }
    sheet += "</w:style>";
  }
  return sheet;
}

TEST(StylesPartReader, ResolvingFromTheParentMatchesWalkingFromTheRoot) {
  // A table style naming one conditional type twice makes the reader walk every chain from its
  // root; the same style naming two types lets it resolve each style from its parent. Every
  // other style must come out the same either way.
  const std::string walked =
      R"(<w:style w:type="table" w:styleId="X"><w:tblStylePr w:type="firstRow"/>)"
      R"(<w:tblStylePr w:type="firstRow"/></w:style>)";
  const std::string memoised =
      R"(<w:style w:type="table" w:styleId="X"><w:tblStylePr w:type="firstRow"/>)"
      R"(<w:tblStylePr w:type="lastRow"/></w:style>)";
  // A fixed seed makes a failing round repeatable, and the failure message prints the whole sheet.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // Sheets have 4 to 43 styles, and both reads get the same text after their leading style X.
    const std::string sheet = styles_part_reader_random_sheet(random, 4 + round % 40);
    const auto expected = styles_part_reader_read(walked + sheet);
    const auto actual = styles_part_reader_read(memoised + sheet);
    ASSERT_TRUE(expected) << sheet;
    ASSERT_TRUE(actual) << sheet;
    ASSERT_EQ(expected->size(), actual->size());
    // Place 0 is X, whose conditional formats differ between the two inputs on purpose, so the
    // comparison starts after it.
    for (std::size_t i = 1; i < expected->size(); ++i) {
      ASSERT_EQ(expected->definitions()[i], actual->definitions()[i])
          << "style " << expected->definitions()[i].style_id << " of round " << round << ": " << sheet;
    }
  }
}

TEST(StylesPartReader, PropertiesWrittenAlikeShareOneRecord) {
  // T's own cell properties, its firstRow and its lastRow write the same shading, and the two rows
  // are alike throughout. band1Vert differs in run and cell properties, so it must get records of
  // its own.
  const auto table = styles_part_reader_read(
      R"(<w:style w:type="table" w:styleId="T"><w:tcPr><w:shd w:fill="FF0000"/></w:tcPr>)"
      R"(<w:tblStylePr w:type="firstRow"><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr>)"
      R"(<w:tblPr><w:jc w:val="right"/></w:tblPr><w:tcPr><w:shd w:fill="FF0000"/></w:tcPr></w:tblStylePr>)"
      R"(<w:tblStylePr w:type="lastRow"><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr>)"
      R"(<w:tblPr><w:jc w:val="right"/></w:tblPr><w:tcPr><w:shd w:fill="FF0000"/></w:tcPr></w:tblStylePr>)"
      R"(<w:tblStylePr w:type="band1Vert"><w:rPr><w:b/><w:i/></w:rPr><w:tcPr><w:shd w:fill="00FF00"/></w:tcPr></w:tblStylePr>)"
      R"(</w:style><w:style w:type="table" w:styleId="C"><w:basedOn w:val="T"/>)"
      R"(<w:tblStylePr w:type="lastRow"><w:rPr><w:i/></w:rPr><w:tcPr><w:vAlign w:val="center"/></w:tcPr></w:tblStylePr>)"
      R"(</w:style>)");
  ASSERT_TRUE(table);
  const auto& t = *table->find("T");
  const auto& first = (*t.tbl_style_pr)[0];
  const auto& last = (*t.tbl_style_pr)[1];
  const auto& band = (*t.tbl_style_pr)[2];
  // Sharing also crosses levels: the style's own cell properties and those of a conditional format
  // use one record.
  EXPECT_TRUE(t.tc_pr.same_record(first.tc_pr));
  EXPECT_TRUE(first.tc_pr.same_record(last.tc_pr));
  EXPECT_TRUE(first.r_pr.same_record(last.r_pr));
  EXPECT_TRUE(first.p_pr.same_record(last.p_pr));
  EXPECT_TRUE(first.tbl_pr.same_record(last.tbl_pr));
  EXPECT_EQ(first.tbl_pr->justification, "right");
  EXPECT_EQ(first.p_pr->alignment, "center");
  EXPECT_FALSE(first.tc_pr.same_record(band.tc_pr));
  EXPECT_FALSE(first.r_pr.same_record(band.r_pr));

  // The child's last row lays its own properties over the parent's, which stay as they read.
  const auto& child_last = (*table->find("C")->tbl_style_pr)[1];
  EXPECT_EQ(child_last.type, "lastRow");
  EXPECT_EQ(child_last.tc_pr->vertical_align, "center");
  EXPECT_EQ(child_last.tc_pr->shading->fill->rgb, "FF0000");
  EXPECT_EQ(child_last.r_pr->bold, true);
  EXPECT_EQ(child_last.r_pr->italic, true);
  // These guard the shared record: if the child's italic or alignment were written into it, the
  // parent's lastRow would change as well, and with it firstRow.
  EXPECT_FALSE(last.tc_pr->vertical_align);
  EXPECT_FALSE(last.r_pr->italic);
  EXPECT_TRUE(first.tc_pr.same_record(last.tc_pr));
}

TEST(StylesPartReader, StylePropertiesWrittenAlikeStayShared) {
  // A and B override the one paragraph property P sets, so nothing is left to inherit and they can
  // keep the record as read. C differs because Q sets a spacing that C lacks.
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="P"><w:pPr><w:jc w:val="left"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="Q"><w:pPr><w:spacing w:after="5"/></w:pPr></w:style>)"
      R"(<w:style w:styleId="A"><w:basedOn w:val="P"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="B"><w:basedOn w:val="P"/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="C"><w:basedOn w:val="Q"/><w:pPr><w:jc w:val="center"/></w:pPr></w:style>)"
      R"(<w:style w:styleId="D"><w:basedOn w:val="P"/></w:style>)");
  ASSERT_TRUE(table);
  const auto& p = *table->find("P");
  const auto& a = *table->find("A");
  const auto& b = *table->find("B");
  const auto& c = *table->find("C");
  EXPECT_TRUE(a.p_pr.same_record(b.p_pr)) << "their parent sets nothing they leave unset";
  EXPECT_TRUE(a.r_pr.same_record(b.r_pr));
  // Even parent and child share here, since both write plain bold and merging them changes
  // nothing.
  EXPECT_TRUE(a.r_pr.same_record(p.r_pr));
  // D writes no properties, so it takes P's record whole instead of a copy.
  EXPECT_TRUE(table->find("D")->p_pr.same_record(p.p_pr));
  EXPECT_EQ(a.p_pr->alignment, "center");

  // C takes Q's spacing into a record of its own; A and B keep theirs as they read.
  EXPECT_FALSE(c.p_pr.same_record(a.p_pr));
  EXPECT_EQ(c.p_pr->alignment, "center");
  EXPECT_EQ(c.p_pr->space_after, 5.0);
  EXPECT_FALSE(a.p_pr->space_after);
  EXPECT_EQ(p.p_pr->alignment, "left");
}

TEST(StylesPartReader, FontsWrittenAlikeShareOneRecord) {
  // Fonts are shared one level below run properties: A adds bold and T does not, so their run
  // properties differ while their font records are the same.
  const auto table = styles_part_reader_read(
      R"(<w:style w:styleId="P"><w:rPr><w:rFonts w:eastAsia="E"/></w:rPr></w:style>)"
      R"(<w:style w:styleId="A"><w:rPr><w:rFonts w:ascii="F"/><w:b/></w:rPr></w:style>)"
      R"(<w:style w:styleId="B"><w:basedOn w:val="P"/><w:rPr><w:rFonts w:ascii="F"/><w:i/></w:rPr></w:style>)"
      R"(<w:style w:styleId="C"><w:basedOn w:val="A"/><w:rPr><w:rFonts w:ascii="F"/></w:rPr></w:style>)"
      R"(<w:style w:styleId="D"><w:rPr><w:rFonts w:ascii="G"/></w:rPr></w:style>)"
      R"(<w:style w:type="table" w:styleId="T"><w:rPr><w:rFonts w:ascii="F"/></w:rPr>)"
      R"(<w:tblStylePr w:type="firstRow"><w:rPr><w:rFonts w:ascii="F"/><w:b/></w:rPr></w:tblStylePr></w:style>)");
  ASSERT_TRUE(table);
  const auto& a = table->find("A")->r_pr->font_family;
  EXPECT_EQ(a->ascii, "F");
  EXPECT_TRUE(a.same_record(table->find("C")->r_pr->font_family)) << "a parent's alike fonts add nothing";
  EXPECT_TRUE(a.same_record(table->find("T")->r_pr->font_family));
  EXPECT_TRUE(a.same_record((*table->find("T")->tbl_style_pr)[0].r_pr->font_family));
  EXPECT_FALSE(a.same_record(table->find("D")->r_pr->font_family));

  // B takes its parent's east Asian font into a record of its own; A's fonts stay as they read.
  const auto& b = table->find("B")->r_pr->font_family;
  // Once the parent's font is merged in, B's fonts are no longer what A wrote, so one record could
  // not serve both.
  EXPECT_FALSE(a.same_record(b));
  EXPECT_EQ(b->ascii, "F");
  EXPECT_EQ(b->east_asia, "E");
  EXPECT_FALSE(a->east_asia);
}

// The sheet with an attribute no reader looks at, numbered apart, on every w:pPr, w:rPr, w:tcPr
// and w:rFonts, so that no two of them are written alike.
std::string styles_part_reader_written_apart(std::string sheet) {
  // The number runs on across all four tags, so no two elements get the same one.
  int next = 0;
  for (const std::string tag : {"<w:pPr>", "<w:rPr>", "<w:tcPr>", "<w:rFonts "}) {
    // Leaves out the last character of the tag, so the attribute goes in right after the name: a
    // w:pPr tag becomes one with w:apart="0" before its closing bracket.
    const std::size_t name_size = tag.size() - 1;
    // The search must move on by one, because a w:rFonts tag still matches after the insertion,
    // which itself begins with a space; starting again at the same place would never end.
    for (std::size_t at = sheet.find(tag); at != std::string::npos; at = sheet.find(tag, at + 1)) {
      sheet.insert(at + name_size, " w:apart=\"" + std::to_string(next++) + "\"");
    }
  }
  return sheet;
}

TEST(StylesPartReader, SharedPropertiesResolveAsPropertiesReadApart) {
  // Every other sheet names one conditional type twice, so its chains are walked from the root.
  const std::string walked =
      R"(<w:style w:type="table" w:styleId="X"><w:tblStylePr w:type="firstRow"/>)"
      R"(<w:tblStylePr w:type="firstRow"/></w:style>)";
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    // Even rounds carry the repeated type and walk from the root, odd rounds resolve from the
    // parent, so sharing is tested under both.
    const std::string sheet =
        (round % 2 == 0 ? walked : "") + styles_part_reader_random_sheet(random, 4 + round % 40);
    const auto shared = styles_part_reader_read(sheet);
    // Definitions are compared by value, so a shared record altered through one style would show
    // up as a difference in another that uses it.
    const auto apart = styles_part_reader_read(styles_part_reader_written_apart(sheet));
    ASSERT_TRUE(shared) << sheet;
    ASSERT_TRUE(apart) << sheet;
    ASSERT_EQ(shared->size(), apart->size());
    // Both inputs begin with the same X when it is present, so place 0 is compared as well.
    for (std::size_t i = 0; i < shared->size(); ++i) {
      ASSERT_EQ(shared->definitions()[i], apart->definitions()[i])
          << "style " << shared->definitions()[i].style_id << " of round " << round << ": " << sheet;
    }
  }
}

}  // namespace
}  // namespace qo::reader
