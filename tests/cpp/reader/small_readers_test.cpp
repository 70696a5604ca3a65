// Field instructions, note properties and the drawing iteration steps.
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "model/json/content/block_content_json.h"
#include "package/reader/drawing/shapes/drawing_iteration.h"
#include "package/reader/fields/field_instruction.h"
#include "package/reader/stories/note_properties_reader.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

TEST(FieldInstruction, LeadingKeyword) {
  struct Case {
    std::string instruction;
    const char* type;
  };
  // The cases fix how the keyword is cut out. White space, the no-break space included, and one
  // backslash may stand in front. An underscore, a quote or a non-ASCII letter ends the word, so
  // PAGEREF_Toc1 gives PAGEREF, but a digit does not, so REF2 stays UNKNOWN. The whole word has to
  // match, without regard to case.
  const Case cases[] = {
      {"PAGE \\* MERGEFORMAT", "PAGE"},   {"   mergefield Name", "MERGEFIELD"},
      {"PAGEREF_Toc1", "PAGEREF"},        {"\\PAGE", "PAGE"},
      {"= 1+1", "UNKNOWN"},               {"REF2", "UNKNOWN"},
      {"\\\\PAGE", "UNKNOWN"},            {"", "UNKNOWN"},
      {" \t\n", "UNKNOWN"},               {"\\", "UNKNOWN"},
      {"\u00a0toc \\o", "TOC"},           {"HYPERLINK\"x\"", "HYPERLINK"},
      {"SEQé", "SEQ"},                    {"Pagex", "UNKNOWN"},
      {"includepicture", "INCLUDEPICTURE"}, {"1PAGE", "UNKNOWN"},
  };
  for (const Case& c : cases) EXPECT_EQ(classify_field_instruction(c.instruction), c.type) << c.instruction;
}

// The wrapper element is footnotePr in both modes, so the flag alone selects footnote or endnote
// rules.
model::NoteProperties notes(const std::string& children, bool footnotes = true) {
  Fragment f("<w:footnotePr>" + children + "</w:footnotePr>");
  return read_note_properties(f.children(), footnotes);
}

TEST(NoteProperties, FieldsAndLists) {
  EXPECT_EQ(notes(""), model::NoteProperties{});
  EXPECT_EQ(notes(R"(<w:pos w:val="pageBottom"/>)").position, "pageBottom");
  // pageBottom is a position for footnotes only, whereas docEnd is accepted with the flag off.
  EXPECT_FALSE(notes(R"(<w:pos w:val="pageBottom"/>)", false).position);
  EXPECT_EQ(notes(R"(<w:pos w:val="docEnd"/>)", false).position, "docEnd");
  EXPECT_FALSE(notes(R"(<w:pos w:val="bottom"/><w:pos w:val="docEnd"/>)").position);

  // A w:format takes the place of w:val, so decimalZero is dropped and num_fmt stays unset. The
  // start value is read from its leading number: "12ab" gives 12.
  const auto format = notes(R"(<w:numFmt w:val="decimalZero" w:format="%1."/><w:numStart w:val="12ab"/>)"
                            R"(<w:numRestart w:val="eachPage"/>)");
  EXPECT_FALSE(format.num_fmt);
  EXPECT_EQ(format.custom_number_format, "%1.");
  EXPECT_EQ(format.num_start, 12.0);
  EXPECT_EQ(format.num_restart, "eachPage");
  EXPECT_EQ(notes(R"(<w:numFmt w:val="upperRoman" w:format=""/><w:numStart w:val="-3"/>)").num_start, -3.0);
  EXPECT_FALSE(notes(R"(<w:numRestart w:val="EachPage"/>)").num_restart);
}

TEST(NoteProperties, CustomFormatCountsUtf16Units) {
  const std::string bmp(300, 'x');
  EXPECT_EQ(notes(R"(<w:numFmt w:format=")" + bmp + R"("/>)").custom_number_format, bmp.substr(0, 255));
  std::string astral;
  for (int i = 0; i < 128; ++i) astral += "\xF0\x9F\x98\x80";  // U+1F600
  const auto cut = notes(R"(<w:numFmt w:format=")" + astral + R"("/>)").custom_number_format;
  // Each character takes two UTF-16 units and four UTF-8 bytes. All 128 would need 256 units, one
  // over the limit of 255, and a pair is not split: 127 characters stay, which are 254 units or
  // 508 bytes.
  EXPECT_EQ(cut, astral.substr(0, 127 * 4));
}

TEST(NoteProperties, SeparatorReferences) {
  // Kinds come out in document order. The unreadable id "x" and the endnote element add no entry,
  // so five elements leave three references.
  const auto p = notes(R"(<w:footnote w:id="-1"/><w:footnote w:id="0"/><w:footnote w:id="5"/>)"
                       R"(<w:footnote w:id="x"/><w:endnote w:id="3"/>)");
  ASSERT_TRUE(p.separators);
  ASSERT_EQ(p.separators->size(), 3u);
  EXPECT_EQ((*p.separators)[0], (model::NoteSeparatorReference{"separator", -1.0}));
  EXPECT_EQ((*p.separators)[1], (model::NoteSeparatorReference{"continuationSeparator", 0.0}));
  EXPECT_EQ((*p.separators)[2], (model::NoteSeparatorReference{"continuationNotice", 5.0}));

  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "<w:footnote w:id=\"" + std::to_string(i) + "\"/>";
  EXPECT_EQ(notes(forty).separators->size(), 32u);
  // In endnote mode footnote elements are ignored, and the result is an unset list, not an empty
  // one.
  EXPECT_EQ(notes(forty, false).separators, std::nullopt);
  // Unreadable ids still count against the 32.
  std::string skipped;
  for (int i = 0; i < 32; ++i) skipped += R"(<w:footnote w:id="x"/>)";
  EXPECT_FALSE(notes(skipped + R"(<w:footnote w:id="2"/>)").separators);
}

// Colour callback for GradientStops. An srgbClr without a val does not end the search; nullopt
// tells the iteration that the stop has no colour.
std::optional<std::string> srgb_of_children(std::span<const xml::XmlNode> children) {
  for (const xml::XmlNode& child : children) {
    const xml::XmlElement* element = child.as_element();
    if (element && xml::local_name(element->name) == "srgbClr") {
      if (const auto value = element->attr(std::nullopt, "val")) return std::string(*value);
    }
  }
  return std::nullopt;
}

TEST(DrawingIteration, GradientStops) {
  // The second stop has no colour and is skipped. The last one has no pos and reads as 0.0, yet
  // stays last: stops keep document order and are not sorted by position.
  Fragment list(R"(<a:gsLst><a:gs pos="0"><a:srgbClr val="FF0000"/></a:gs><a:gs pos="50000"/>)"
                R"(<a:gs pos="50000"><a:srgbClr val="00FF00"/></a:gs><a:gs><a:srgbClr val="0000FF"/></a:gs>)"
                R"(<a:other/></a:gsLst>)");
  GradientStops stops(&list.root(), srgb_of_children);
  std::vector<std::pair<std::string, double>> read;
  while (auto stop = next_gradient_stop(stops)) read.push_back(*stop);
  EXPECT_EQ(read, (std::vector<std::pair<std::string, double>>{
                      {"FF0000", 0.0}, {"00FF00", 50000.0}, {"0000FF", 0.0}}));
  GradientStops none(nullptr, srgb_of_children);
  EXPECT_FALSE(none.next());
}

TEST(DrawingIteration, TextBodyPlaceholders) {
  Fragment body(R"(<a:txBody><a:bodyPr/><a:p><a:r/></a:p><a:p/></a:txBody>)");
  TextBodyParagraphs placeholders(body.root(), "p");
  int count = 0;
  // Both a:p elements give the same empty paragraph; the run inside the first one is not read.
  while (auto paragraph = next_text_body_paragraph(placeholders)) {
    ++count;
    EXPECT_EQ(json::to_compact_text(model::block_content_to_json_value(*paragraph)),
              R"({"content":[],"formatting":{},"type":"paragraph"})");
  }
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace qo::reader
