// Header and footer parts regenerated from their records, with text and picture watermarks.
#include "package/writer/header_footer_part.h"

#include <gtest/gtest.h>

#include <regex>

#include "model/paragraph.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

// The header flag, not the record's own type, picks the root element: the test below writes a
// record typed "Header" as w:ftr by passing false. Each call makes its own context, so nothing
// carries over between parts.
std::string part_text(const model::HeaderFooter& record, bool header) {
  auto context = testing::make_context();
  return testing::text_or_error(write_header_footer_part(record, header, context));
}

// A match holds three items, the whole text and the two captured numbers; a failed search leaves
// none, which gives "none".
std::string shape_size(const std::string& paragraph) {
  std::smatch found;
  std::regex_search(paragraph, found, std::regex("width:([0-9.]+)pt;height:([0-9.]+)pt"));
  return found.size() == 3 ? found[1].str() + "x" + found[2].str() : "none";
}

TEST(HeaderFooterPart, RootsAndBody) {
  model::HeaderFooter record;
  record.type = "Header";
  // A record without content still gets one empty paragraph in its part.
  const std::string empty = part_text(record, true);
  EXPECT_TRUE(empty.starts_with(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)" "\n<w:hdr xmlns:wpc="))
      << empty;
  EXPECT_TRUE(empty.ends_with(R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><w:p><w:pPr/></w:p></w:hdr>)"))
      << empty;
  EXPECT_EQ(empty.find("mc:Ignorable"), std::string::npos);

  // A custom mc:Ignorable value is added to the built-in prefix list, not written in its place.
  // The record's own paragraph now takes the place of the empty filler.
  record.custom_root_bindings = {{"xmlns:q", "urn:q"}, {"mc:Ignorable", "q"}};
  record.content.push_back(model::BlockContent(model::Shared<model::Paragraph>::make()));
  const std::string footer = part_text(record, false);
  EXPECT_TRUE(footer.ends_with(
      R"( xmlns:q="urn:q" mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14 q"><w:p></w:p></w:ftr>)"))
      << footer;
}

TEST(HeaderFooterPart, TextWatermark) {
  // Twelve characters at 26pt each give the 312pt width, and the height is half of that, 156pt.
  // The diagonal layout adds the rotation.
  model::watermark::Text mark{"CONFIDENTIAL", "Calibri", "silver", true, "diagonal", std::nullopt};
  const std::string paragraph = write_watermark_paragraph(mark);
  EXPECT_NE(paragraph.find(
                R"(style="position:absolute;margin-left:0;margin-top:0;width:312pt;height:156pt;rotation:315;)"
                R"(z-index:-251658240;mso-position-horizontal:center;mso-position-horizontal-relative:margin;)"
                R"(mso-position-vertical:center;mso-position-vertical-relative:margin" o:allowincell="f" )"
                R"(fillcolor="silver" stroked="f"><v:fill opacity=".5"/><v:textpath )"
                R"(style="font-family:&quot;Calibri&quot;;font-size:1pt" string="CONFIDENTIAL"/></v:shape>)"),
            std::string::npos)
      << paragraph;
  struct Case {
    std::string text;
    std::string size;
  };
  // Width is 26pt per UTF-16 unit with a floor of 120pt: "AB" would be 52 and becomes 120. A
  // leading or trailing U+FEFF is not counted, so 5 units give 130, while U+0085 is counted, so 7
  // units give 182.
  const Case cases[] = {
      {"ABCDE", "130x65"},       {"AB", "120x60"},
      {"   ", "120x60"},         {std::string(18, 'x'), "468x234"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "156x78"},  // three characters, six units
      {"\xEF\xBB\xBF" "ABCDE" "\xEF\xBB\xBF", "130x65"},
      {"\xC2\x85" "ABCDE" "\xC2\x85", "182x91"},
  };
  for (const Case& c : cases) {
    mark.text = c.text;
    mark.layout = "horizontal";
    const std::string text = write_watermark_paragraph(mark);
    EXPECT_EQ(shape_size(text), c.size) << c.text;
    EXPECT_EQ(text.find("rotation"), std::string::npos);
  }
  // A set font size replaces the 1pt written when none is given.
  mark.font_size = 54;
  EXPECT_NE(write_watermark_paragraph(mark).find("font-size:54pt"), std::string::npos);
}

TEST(HeaderFooterPart, PictureWatermark) {
  model::watermark::Picture mark;
  EXPECT_EQ(write_watermark_paragraph(mark), "");
  mark.rel_id = "rId3";
  EXPECT_EQ(shape_size(write_watermark_paragraph(mark)), "311.4x311.4");
  // 100 * 12700 EMU is 100pt, and the scale of 0.5 halves it to 50. The height is left unset and
  // comes out equal to the width.
  mark.scale = 0.5;
  mark.width_emu = 100 * 12700;
  mark.washout = true;
  const std::string text = write_watermark_paragraph(mark);
  EXPECT_EQ(shape_size(text), "50x50");
  EXPECT_NE(text.find(R"(<v:imagedata r:id="rId3" o:title="watermark" gain="19661f" blacklevel="22938f"/>)"),
            std::string::npos)
      << text;
  // A picture without a relationship id writes nothing, so the part falls back to the empty
  // paragraph.
  model::HeaderFooter record;
  record.watermark = model::watermark::Picture{};
  EXPECT_TRUE(part_text(record, true).ends_with("><w:p><w:pPr/></w:p></w:hdr>"));
}

}  // namespace
}  // namespace qo::writer
