/*
 * Checks the exact text that write_paragraph_properties gives for formatting, paragraph mark
 * revisions, recorded changes and a section, alone and together. Formatting cases go through
 * formatting_text, which fills a fresh ParagraphFormatting; the other tests name just the inputs
 * they need and leave the rest at their defaults. Whole strings are compared, so element order,
 * attribute order and left-out values are checked at once. The last test calls write_tracked_mark
 * directly on an XmlWriter.
 */
#include "package/writer/serialize/paragraph_properties_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qo::writer {
namespace {

using model::ParagraphFormatting;

std::string formatting_text(const std::function<void(ParagraphFormatting&)>& set) {
  ParagraphFormatting f;
  set(f);
  // The writer gets a pointer to the local f, which lives until the returned string has been
  // built.
  return write_paragraph_properties({.formatting = &f});
}

TEST(ParagraphPropertiesWriter, NothingToWriteGivesEmptyText) {
  // With nothing inside, the w:pPr wrapper is left out as well, so the result is empty text and
  // not an empty element.
  EXPECT_EQ(write_paragraph_properties({}), "");
  EXPECT_EQ(formatting_text([](auto&) {}), "");
  // Portrait is the default page orientation, so a section that says only this has nothing to
  // write and does not bring in the wrapper.
  model::SectionProperties portrait;
  portrait.orientation = "portrait";
  EXPECT_EQ(write_paragraph_properties({.section = &portrait}), "");
}

TEST(ParagraphPropertiesWriter, Formatting) {
  // The expected text is only what stands inside w:pPr. An empty one means that the wrapper must
  // be missing too.
  struct Case {
    const char* name;
    std::function<void(ParagraphFormatting&)> set;
    std::string expected;
  };
  // Toggles have three states: unset writes nothing, true writes the bare element and false writes
  // w:val="0". For indents, -360 becomes w:hanging="360" only with the flag set and otherwise
  // stays w:firstLine="-360". Character counts differ: -100 hangs without a flag, and with the
  // flag off it is written as firstLineChars="100", without its sign. Values made by default write
  // nothing for numbering, frame and run properties, but shading still gives w:val="clear".
  const Case cases[] = {
      {"keepNext off", [](auto& f) { f.keep_next = false; }, R"(<w:keepNext w:val="0"/>)"},
      {"keepNext on", [](auto& f) { f.keep_next = true; }, R"(<w:keepNext/>)"},
      {"hanging indent", [](auto& f) { f.indent_first_line = -360; f.hanging_indent = true; },
       R"(<w:ind w:hanging="360"/>)"},
      {"negative first line stays negative", [](auto& f) { f.indent_first_line = -360; },
       R"(<w:ind w:firstLine="-360"/>)"},
      {"negative chars without flag hang", [](auto& f) { f.indent_first_line_chars = -100; },
       R"(<w:ind w:hangingChars="100"/>)"},
      {"chars with the flag off", [](auto& f) { f.indent_first_line_chars = -100; f.hanging_indent_chars = false; },
       R"(<w:ind w:firstLineChars="100"/>)"},
      {"positive chars without flag", [](auto& f) { f.indent_first_line_chars = 50; },
       R"(<w:ind w:firstLineChars="50"/>)"},
      {"indent attribute order",
       [](auto& f) {
         // The fields are set in another order than the expected attributes, which shows that the
         // output order does not come from the setter.
         f.indent_first_line = 10;
         f.indent_right_chars = 3;
         // Halves round up and not to the even neighbour: 2.5 is written as 3. The outline level
         // in the next case is not rounded and stays 2.5.
         f.indent_right = 2.5;
         f.indent_left_chars = 1;
         f.indent_left = 720;
       },
       R"(<w:ind w:left="720" w:leftChars="1" w:right="3" w:rightChars="3" w:firstLine="10"/>)"},
      {"outline level plain, spacing rounded", [](auto& f) { f.outline_level = 2.5; f.space_before = 2.5; },
       R"(<w:spacing w:before="3"/><w:outlineLvl w:val="2.5"/>)"},
      {"line rule alone", [](auto& f) { f.line_spacing_rule = "auto"; }, R"(<w:spacing w:lineRule="auto"/>)"},
      {"spacing attributes",
       [](auto& f) {
         // As attributes these two need a value in both states: true is written as 1 and false as
         // 0.
         f.after_autospacing = false;
         f.before_autospacing = true;
         f.line_spacing = 276;
         f.space_after_lines = 100;
         f.space_before_lines = 50;
         f.space_after = 200;
       },
       R"(<w:spacing w:after="200" w:beforeLines="50" w:afterLines="100" w:line="276" w:beforeAutospacing="1" w:afterAutospacing="0"/>)"},
      {"numbering from the style is inherited",
       [](auto& f) {
         // Numbering equal to the style's is left out, since writing it would turn an inherited
         // value into direct formatting.
         f.num_pr = model::NumberingProperties{3, 0};
         f.num_pr_from_style = model::NumberingProperties{3, 0};
       },
       ""},
      {"numbering differing from the style",
       [](auto& f) {
         // Only the level differs, 1 against 0, but the level and the number id are both written.
         f.num_pr = model::NumberingProperties{3, 1};
         f.num_pr_from_style = model::NumberingProperties{3, 0};
       },
       R"(<w:numPr><w:ilvl w:val="1"/><w:numId w:val="3"/></w:numPr>)"},
      {"numbering with nothing set", [](auto& f) { f.num_pr = model::NumberingProperties{}; }, ""},
      {"tabs",
       [](auto& f) {
         // The position 720.4 rounds to 720. A leader of "none" is left out, while an empty
         // alignment is still written as w:val="".
         f.tabs = std::vector<model::TabStop>{{720.4, "left", "none"}, {1440, "", "dot"}};
       },
       R"(<w:tabs><w:tab w:val="left" w:pos="720"/><w:tab w:val="" w:pos="1440" w:leader="dot"/></w:tabs>)"},
      {"empty tab list", [](auto& f) { f.tabs = std::vector<model::TabStop>{}; }, ""},
      {"frame",
       [](auto& f) {
         model::ParagraphFrame frame;
         frame.wrap = "around";
         // 10.5 is written as 11, by the same rounding as for indents.
         frame.y = 10.5;
         frame.h_anchor = "page";
         frame.width = 2000;
         f.frame = frame;
       },
       R"(<w:framePr w:w="2000" w:hAnchor="page" w:y="11" w:wrap="around"/>)"},
      {"frame with nothing set", [](auto& f) { f.frame = model::ParagraphFrame{}; }, ""},
      {"paragraph borders",
       [](auto& f) {
         model::Borders borders;
         // The bar is set before the top border but written after it. inside_h leaves no trace,
         // because paragraph borders have no such element. A border without a size gets only its
         // w:val.
         borders.bar = model::BorderSpec{"single", {}, {}, {}, {}, {}};
         borders.top = model::BorderSpec{"double", {}, 6, {}, {}, {}};
         borders.inside_h = model::BorderSpec{"single", {}, {}, {}, {}, {}};
         f.borders = borders;
       },
       R"(<w:pBdr><w:top w:val="double" w:sz="6"/><w:bar w:val="single"/></w:pBdr>)"},
      {"schema order",
       [](auto& f) {
         // Set in reverse, these must come out in the sequence the schema lays down for the
         // children of w:pPr.
         f.contextual_spacing = true;
         f.page_break_before = true;
         f.bidi = true;
       },
       R"(<w:pageBreakBefore/><w:bidi/><w:contextualSpacing/>)"},
      {"every toggle",
       [](auto& f) {
         // The style has to come first and the alignment last, with the toggles between them,
         // whatever the order of setting.
         f.snap_to_grid = false;
         f.auto_space_dn = true;
         f.auto_space_de = false;
         f.suppress_auto_hyphens = true;
         f.suppress_line_numbers = true;
         f.widow_control = false;
         f.keep_lines = true;
         f.style_id = "Heading1";
         f.alignment = "both";
       },
       "<w:pStyle w:val=\"Heading1\"/><w:keepLines/><w:widowControl w:val=\"0\"/>"
       "<w:suppressLineNumbers/><w:suppressAutoHyphens/><w:autoSpaceDE w:val=\"0\"/>"
       "<w:autoSpaceDN/><w:snapToGrid w:val=\"0\"/><w:jc w:val=\"both\"/>"},
      {"shading", [](auto& f) { f.shading = model::ShadingProperties{}; }, R"(<w:shd w:val="clear"/>)"},
      {"mark run properties", [](auto& f) { model::TextFormatting r; r.bold = true; f.run_properties = r; },
       R"(<w:rPr><w:b/></w:rPr>)"},
      {"empty mark run properties", [](auto& f) { f.run_properties = model::TextFormatting{}; }, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatting_text(c.set), c.expected.empty() ? "" : "<w:pPr>" + c.expected + "</w:pPr>")
        << c.name;
  }
}

TEST(ParagraphPropertiesWriter, ParagraphMarkRevisions) {
  // An id of -1 is written as 0 and an empty author as "Unknown". The date of two spaces is kept
  // as it stands.
  const model::TrackedChangeInfo deleted{-1, "", "  "};
  EXPECT_EQ(write_paragraph_properties({.mark_deletion = &deleted}),
            R"(<w:pPr><w:rPr><w:del w:id="0" w:author="Unknown" w:date="  "/></w:rPr></w:pPr>)");

  // Mark revisions and the mark's run properties share one w:rPr: insertion first, then deletion,
  // then the formatting.
  ParagraphFormatting f;
  model::TextFormatting run;
  run.italic = false;
  f.run_properties = run;
  // The blanks around the name stay for a mark, and a missing date leaves out the attribute.
  const model::TrackedChangeInfo inserted{4, "  Ann ", std::nullopt};
  EXPECT_EQ(write_paragraph_properties({.formatting = &f, .mark_insertion = &inserted, .mark_deletion = &deleted}),
            "<w:pPr><w:rPr><w:ins w:id=\"4\" w:author=\"  Ann \"/>"
            "<w:del w:id=\"0\" w:author=\"Unknown\" w:date=\"  \"/><w:i w:val=\"0\"/></w:rPr></w:pPr>");
}

TEST(ParagraphPropertiesWriter, EveryPropertyChangeIsWritten) {
  std::vector<model::ParagraphPropertyChange> changes(2);
  // Here the author and date are trimmed, unlike those of a paragraph mark: " Bo " becomes "Bo".
  changes[0].info = {1, " Bo ", " 2024-01-01T00:00:00Z "};
  ParagraphFormatting previous;
  previous.alignment = "center";
  // The bold of the previous mark is absent from the expected text: the w:pPr inside a change has
  // no place for run properties.
  previous.run_properties = model::TextFormatting{};
  previous.run_properties->bold = true;
  changes[0].previous_formatting = previous;
  // 2.5 is not a whole number, so the id becomes 0, and an author of blanks only becomes
  // "Unknown". There is no previous formatting, yet an empty w:pPr is written, because the change
  // element requires that child.
  changes[1].info = {2.5, "   ", std::nullopt};
  EXPECT_EQ(write_paragraph_properties({.changes = changes}),
            "<w:pPr><w:pPrChange w:id=\"1\" w:author=\"Bo\" w:date=\"2024-01-01T00:00:00Z\">"
            "<w:pPr><w:jc w:val=\"center\"/></w:pPr></w:pPrChange>"
            "<w:pPrChange w:id=\"0\" w:author=\"Unknown\"><w:pPr/></w:pPrChange></w:pPr>");
}

TEST(ParagraphPropertiesWriter, SectionBreakComesBeforeTheChanges) {
  ParagraphFormatting f;
  f.alignment = "right";
  model::TextFormatting run;
  run.bold = true;
  f.run_properties = run;
  // With all parts present the order is fixed: alignment, the mark's w:rPr, w:sectPr and then
  // w:pPrChange.
  model::SectionProperties section;
  section.title_pg = true;
  // A change with nothing filled in still gives an element, with id 0 and author "Unknown".
  std::vector<model::ParagraphPropertyChange> changes(1);
  EXPECT_EQ(write_paragraph_properties({.formatting = &f, .changes = changes, .section = &section}),
            "<w:pPr><w:jc w:val=\"right\"/><w:rPr><w:b/></w:rPr><w:sectPr><w:titlePg/></w:sectPr>"
            "<w:pPrChange w:id=\"0\" w:author=\"Unknown\"><w:pPr/></w:pPrChange></w:pPr>");
}

TEST(ParagraphPropertiesWriter, TrackedMarkKeepsTheAuthorAsStored) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(64);
  write_tracked_mark(writer, "w:ins", {7, " x ", "d"});
  // A fractional id is written as 0, and an empty date is left out, whereas a date of blanks is
  // kept.
  write_tracked_mark(writer, "w:del", {3.5, "", ""});
  // finish is called on the moved writer, so it has to come after both marks.
  EXPECT_EQ(std::move(writer).finish(),
            R"(<w:ins w:id="7" w:author=" x " w:date="d"/><w:del w:id="0" w:author="Unknown"/>)");
}

}  // namespace
}  // namespace qo::writer
