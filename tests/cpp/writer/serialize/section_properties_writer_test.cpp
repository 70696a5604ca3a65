/*
 * Compares the section properties element written from the model with the exact text expected.
 * Each table row changes a few fields of a default SectionProperties, and write_section_properties
 * returns either a w:sectPr with children in a fixed order or an empty string when nothing needs
 * writing. A second test covers the two predicates that tell whether line numbering or columns are
 * present, which must be false for values that are set but say nothing.
 */
#include "package/writer/serialize/section_properties_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qo::writer {
namespace {

using model::SectionProperties;

std::string section_text(const std::function<void(SectionProperties&)>& set) {
  SectionProperties s;
  set(s);
  return write_section_properties(s);
}

TEST(SectionPropertiesWriter, Cases) {
  struct Case {
    const char* name;
    std::function<void(SectionProperties&)> set;
    std::string expected;  // the children; empty for no element at all
  };
  // Settings that match the default give no output: portrait, one column, one footnote column,
  // false flags. Some numbers are rounded to whole ones and some are not: a width of 12240.4
  // becomes 12240, a top margin of 7.5 becomes 8 and a numbering start of 3.5 becomes 4, but a
  // paper source of 7.5 stays. The odd and even header flag writes nothing here, even when it is
  // true.
  const Case cases[] = {
      {"nothing", [](auto&) {}, ""},
      {"portrait alone", [](auto& s) { s.orientation = "portrait"; }, ""},
      {"landscape alone", [](auto& s) { s.orientation = "landscape"; }, R"(<w:pgSz w:orient="landscape"/>)"},
      {"page size", [](auto& s) { s.page_width = 12240.4; s.page_height = 15840; s.orientation = "portrait"; },
       R"(<w:pgSz w:w="12240" w:h="15840"/>)"},
      {"two columns", [](auto& s) { s.column_count = 2; s.column_space = 720; },
       R"(<w:cols w:num="2" w:space="720"></w:cols>)"},
      {"one column alone", [](auto& s) { s.column_count = 1; }, ""},
      {"column entries",
       [](auto& s) {
         s.separator = true;
         // Unlike a false separator, a false equal_width is written, as w:equalWidth with 0.
         s.equal_width = false;
         // A column with nothing set still writes a bare w:col, so the number of entries is kept.
         // The width 2000.6 is rounded to 2001.
         s.columns = std::vector<model::Column>{{}, {3000, std::nullopt}, {2000.6, 360}};
       },
       R"(<w:cols w:equalWidth="0" w:sep="1"><w:col /><w:col w:w="3000"/><w:col w:w="2001" w:space="360"/></w:cols>)"},
      {"equal width alone", [](auto& s) { s.equal_width = true; }, R"(<w:cols w:equalWidth="1"></w:cols>)"},
      {"separator false alone", [](auto& s) { s.separator = false; }, ""},
      {"footnote columns 1", [](auto& s) { s.footnote_columns = 1; }, ""},
      {"footnote columns 2 after the columns", [](auto& s) { s.footnote_columns = 2; s.column_count = 3; },
       R"(<w:cols w:num="3"></w:cols><w15:footnoteColumns w:val="2"/>)"},
      {"empty page numbering", [](auto& s) { s.page_numbering = model::PageNumberingProperties{}; },
       R"(<w:pgNumType/>)"},
      {"page numbering", [](auto& s) { s.page_numbering = model::PageNumberingProperties{3.5, "lowerRoman", 1, "colon"}; },
       R"(<w:pgNumType w:fmt="lowerRoman" w:start="4" w:chapStyle="1" w:chapSep="colon"/>)"},
      {"paper source plain, margins rounded", [](auto& s) { s.paper_src_first = 7.5; s.margin_top = 7.5; },
       R"(<w:pgMar w:top="8"/><w:paperSrc w:first="7.5"/>)"},
      {"margins in order",
       [](auto& s) {
         // Zero is a value and not the same as unset, so the gutter is written. The negative top
         // margin keeps its sign.
         s.gutter = 0;
         s.footer_distance = 708;
         s.header_distance = 709;
         s.margin_left = 1800;
         s.margin_bottom = 1440;
         s.margin_right = 1800;
         s.margin_top = -1440;
       },
       R"(<w:pgMar w:top="-1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="709" w:footer="708" w:gutter="0"/>)"},
      {"page borders with only display", [](auto& s) { s.page_borders = model::PageBorders{}; s.page_borders->display = "allPages"; },
       ""},
      {"page borders",
       [](auto& s) {
         model::PageBorders borders;
         borders.z_order = "back";
         borders.offset_from = "page";
         borders.right = model::BorderSpec{"single", {}, 4, 24, {}, {}};
         // For a border of "none" the size 4 is dropped and only the value is written. Top comes
         // out ahead of right although it is set later.
         borders.top = model::BorderSpec{"none", {}, 4, {}, {}, {}};
         s.page_borders = borders;
       },
       R"(<w:pgBorders w:offsetFrom="page" w:zOrder="back"><w:top w:val="none"/><w:right w:val="single" w:sz="4" w:space="24"/></w:pgBorders>)"},
      {"line numbering", [](auto& s) { s.line_numbers = model::LineNumbering{1, 5, 360.5, "newPage"}; },
       R"(<w:lnNumType w:countBy="5" w:start="1" w:distance="361" w:restart="newPage"/>)"},
      {"line numbering with nothing set", [](auto& s) { s.line_numbers = model::LineNumbering{}; }, ""},
      {"header and footer references",
       [](auto& s) {
         // Headers are written before footers whatever the order of assignment, and a reference
         // with empty strings still gets both attributes.
         s.footer_references = std::vector<model::StoryReference>{{"default", "rId9"}};
         s.header_references = std::vector<model::StoryReference>{{"first", "rId7"}, {"", ""}};
       },
       R"(<w:headerReference w:type="first" r:id="rId7"/><w:headerReference w:type="" r:id=""/><w:footerReference w:type="default" r:id="rId9"/>)"},
      {"empty reference lists", [](auto& s) { s.header_references = std::vector<model::StoryReference>{}; }, ""},
      {"note properties",
       [](auto& s) {
         model::NoteProperties footnotes;
         footnotes.num_restart = "eachPage";
         footnotes.num_start = 2.5;
         // The custom format is an attribute of w:numFmt, so it is written only together with
         // num_fmt.
         footnotes.custom_number_format = "(%1)";
         footnotes.num_fmt = "decimal";
         footnotes.position = "beneathText";
         s.footnote_pr = footnotes;
         model::NoteProperties endnotes;
         // Neither a custom format alone nor a separator list gives any output, so the whole
         // w:endnotePr is missing from the expected text.
         endnotes.custom_number_format = "ignored without a numFmt";
         endnotes.separators = std::vector<model::NoteSeparatorReference>{{"separator", -1}};
         s.endnote_pr = endnotes;
       },
       "<w:footnotePr><w:pos w:val=\"beneathText\"/><w:numFmt w:val=\"decimal\" w:format=\"(%1)\"/>"
       "<w:numStart w:val=\"2.5\"/><w:numRestart w:val=\"eachPage\"/></w:footnotePr>"},
      {"endnote numbering format", [](auto& s) { s.endnote_pr = model::NoteProperties{}; s.endnote_pr->num_fmt = "lowerRoman"; },
       R"(<w:endnotePr><w:numFmt w:val="lowerRoman"/></w:endnotePr>)"},
      {"section start and vertical alignment", [](auto& s) { s.vertical_align = "center"; s.section_start = "nextPage"; },
       R"(<w:type w:val="nextPage"/><w:vAlign w:val="center"/>)"},
      {"title page with odd and even headers", [](auto& s) { s.even_and_odd_headers = true; s.title_pg = true; },
       R"(<w:titlePg/>)"},
      {"odd and even headers alone", [](auto& s) { s.even_and_odd_headers = true; }, ""},
      {"false flags", [](auto& s) { s.title_pg = false; s.bidi = false; }, ""},
      {"bidi and grid last",
       [](auto& s) {
         // The line pitch 360.5 is written as it is, while the same number as a line numbering
         // distance is rounded to 361.
         s.doc_grid = model::DocumentGrid{"lines", 360.5, std::nullopt};
         s.bidi = true;
         s.title_pg = true;
       },
       R"(<w:titlePg/><w:bidi/><w:docGrid w:type="lines" w:linePitch="360.5"/>)"},
      {"grid with nothing set", [](auto& s) { s.doc_grid = model::DocumentGrid{"", {}, {}}; }, ""},
      {"id and background are not written",
       [](auto& s) {
         s.section_id = "s1";
         s.background = model::SectionBackground{};
         s.background->theme_color = "accent1";
       },
       ""},
  };
  for (const Case& c : cases) {
    // An empty expectation stands for no text at all, not for a w:sectPr without children.
    EXPECT_EQ(section_text(c.set), c.expected.empty() ? "" : "<w:sectPr>" + c.expected + "</w:sectPr>")
        << c.name;
  }
}

TEST(SectionPropertiesWriter, Predicates) {
  SectionProperties s;
  EXPECT_FALSE(section_has_line_numbering(s));
  EXPECT_FALSE(section_has_columns(s));
  // Line numbering that is present but empty does not count, and neither does an empty restart. A
  // column count of 1 is no column layout either.
  s.line_numbers = model::LineNumbering{};
  s.line_numbers->restart = "";
  s.column_count = 1;
  EXPECT_FALSE(section_has_line_numbering(s));
  EXPECT_FALSE(section_has_columns(s));
  s.line_numbers->restart = "continuous";
  // One entry in the list is enough, even though it is empty and column_count is still 1.
  s.columns = std::vector<model::Column>{{}};
  EXPECT_TRUE(section_has_line_numbering(s));
  EXPECT_TRUE(section_has_columns(s));
}

}  // namespace
}  // namespace qo::writer
