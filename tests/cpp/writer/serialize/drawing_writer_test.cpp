/*
 * Checks the DrawingML generated for pictures and shapes that are described only by their model
 * records. One complete drawing of each kind is compared in full to fix the overall structure.
 * After that, tables of cases apply one change to a fresh copy of the base record and look for the
 * fragment it should produce. Picture writing returns plain text, while shape writing can fail
 * because a text box contains blocks, so shape_text goes through text_or_error.
 */
#include "package/writer/serialize/drawing_writer.h"

#include <gtest/gtest.h>

#include "common/json/value.h"
#include "model/json/content/block_content_json.h"
#include "model/paragraph.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

using testing::make_context;
using testing::text_or_error;

// The base picture has a fixed ID, so no ID has to be allocated and the expected text stays
// constant. The width carries a fraction to show rounding: 914400.4 is written as 914400, which is
// one inch in EMU.
model::Image picture() {
  model::Image image = model::image_from_relationship("rId7");
  image.id = "5";
  image.size = {914400.4, 457200};
  return image;
}

std::string picture_text(const model::Image& image) {
  auto context = make_context();
  return write_picture_drawing(image, context);
}

std::string shape_text(const model::Shape& shape) {
  auto context = make_context();
  return text_or_error(write_shape_drawing(shape, context));
}

// The size is written twice, as wp:extent and as a:ext, and the two must agree. The ID also
// appears twice and provides the fallback names "Picture 5" and "image5". With no wrap set, the
// picture is inline.
TEST(DrawingWriter, InlinePicture) {
  EXPECT_EQ(picture_text(picture()),
            R"(<w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="914400" cy="457200"/>)"
            R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:docPr id="5" name="Picture 5"/><wp:cNvGraphicFramePr>)"
            R"(<a:graphicFrameLocks xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" noChangeAspect="1"/>)"
            R"(</wp:cNvGraphicFramePr><a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
            R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
            R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><pic:nvPicPr>)"
            R"(<pic:cNvPr id="5" name="image5"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed="rId7"/>)"
            R"(<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/>)"
            R"(<a:ext cx="914400" cy="457200"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr>)"
            R"(</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>)");
}

TEST(DrawingWriter, PictureParts) {
  // Holds a label for failure messages, a change to the base picture, and a fragment that must
  // appear somewhere in the output.
  struct Case {
    const char* name;
    std::function<void(model::Image&)> set;
    std::string expected;
  };
  // Model values are scaled to DrawingML units: 45 degrees times 60000 is 2700000, a crop of 0.25
  // times 100000 is 25000, and an opacity of 0.5 becomes 50000. Negative opacity is held at 0.
  // Zero rotation, zero crop sides and false flips write no attribute. A title is used as the
  // drawing's name in preference to the generated one, while a file name goes to the inner picture
  // element.
  const Case cases[] = {
      {"rotation", [](auto& i) { i.transform = model::Transform2D{45, true, false}; },
       R"(<a:xfrm rot="2700000" flipH="1">)"},
      {"zero rotation", [](auto& i) { i.transform = model::Transform2D{0, {}, {}}; }, R"(<a:xfrm><a:off)"},
      {"crop of one side", [](auto& i) { i.crop = model::ImageCrop{0, {}, 0.25, 0}; }, R"(<a:srcRect r="25000"/>)"},
      {"negative opacity", [](auto& i) { i.opacity = -0.2; }, R"(<a:alphaModFix amt="0"/>)"},
      {"opacity", [](auto& i) { i.opacity = 0.5; }, R"(<a:blip r:embed="rId7"><a:alphaModFix amt="50000"/></a:blip>)"},
      {"no relationship", [](auto& i) { i.r_id.clear(); }, "<a:blip/>"},
      {"names from the record", [](auto& i) { i.title = "T"; i.filename = "f.png"; },
       R"(<wp:docPr id="5" name="T" title="T"/>)"},
      {"file name on the picture", [](auto& i) { i.filename = "f.png"; }, R"(<pic:cNvPr id="5" name="f.png"/>)"},
      {"description, hidden, title",
       [](auto& i) {
         // The ampersand must come out escaped, since the description ends up in an attribute.
         i.alt = "A&B";
         i.title = "T";
         i.wrap.type = "square";
         i.position = drawingml::ImagePosition{};
         // The hidden flag is kept in the position record but is written on wp:docPr.
         i.position->hidden = true;
       },
       R"(<wp:docPr id="5" name="T" descr="A&amp;B" hidden="1" title="T"/>)"},
      {"decorative",
       [](auto& i) { i.decorative = true; },
       R"(<wp:docPr id="5" name="Picture 5"><a:extLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
       R"(<a:ext uri="{C183D7F6-B498-43B3-948B-1728B52AA6E4}"><adec:decorative )"
       R"(xmlns:adec="http://schemas.microsoft.com/office/drawing/2017/decorative" val="1"/></a:ext></a:extLst></wp:docPr>)"},
      {"anchored without position",
       [](auto& i) { i.wrap.type = "square"; },
       R"(<wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" relativeHeight="251658240" behindDoc="0" )"
       R"(locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/><wp:positionH relativeFrom="column">)"
       R"(<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset>)"
       R"(</wp:positionV><wp:extent cx="914400" cy="457200"/><wp:effectExtent l="0" t="0" r="0" b="0"/>)"
       R"(<wp:wrapSquare wrapText="bothSides"/>)"},
      {"anchor flags from the position",
       [](auto& i) {
         // Taken alone, this wrap type writes behindDoc="1", as a later case shows. Here the
         // explicit false in the position overrides it.
         i.wrap.type = "behind";
         i.layout_in_cell = false;
         i.position = drawingml::ImagePosition{};
         i.position->use_simple_pos = true;
         // 20.6 rounds to 21. Without use_simple_pos the anchor writes simplePos="0" and a point
         // of 0, 0.
         i.position->simple_pos = drawingml::OptionalPoint{10, 20.6};
         i.position->behind_doc = false;
         i.position->locked = true;
         // Replaces the default of 251658240 seen in the case without a position.
         i.position->relative_height = 3;
         // Both an alignment and an offset of 5 are given. The alignment wins and the offset is
         // not written.
         i.position->horizontal = {"page", "center", 5, {}};
         // There is no alignment here, so the offset is used, and 12.5 rounds to 13.
         i.position->vertical = {"margin", {}, 12.5, {}};
       },
       R"(simplePos="1" relativeHeight="3" behindDoc="0" locked="1" layoutInCell="0" allowOverlap="1">)"
       R"(<wp:simplePos x="10" y="21"/><wp:positionH relativeFrom="page"><wp:align>center</wp:align></wp:positionH>)"
       R"(<wp:positionV relativeFrom="margin"><wp:posOffset>13</wp:posOffset></wp:positionV>)"},
      {"behind wrap", [](auto& i) { i.wrap.type = "behind"; }, R"(behindDoc="1")"},
      {"tight wrap with the fixed polygon",
       [](auto& i) {
         i.wrap.type = "tight";
         // These points do not reach the output. A tight wrap gets the fixed square from 0 to
         // 21600, whatever polygon the record has.
         i.wrap.polygon = std::vector<drawingml::ImageWrapPoint>{{1, 2}, {3, 4}};
       },
       R"(<wp:wrapTight wrapText="bothSides"><wp:wrapPolygon edited="0"><wp:start x="0" y="0"/><wp:lineTo x="0" y="21600"/>)"
       R"(<wp:lineTo x="21600" y="21600"/><wp:lineTo x="21600" y="0"/><wp:lineTo x="0" y="0"/></wp:wrapPolygon></wp:wrapTight>)"},
      {"through wrap with the kept polygon",
       [](auto& i) {
         i.wrap.type = "through";
         i.wrap.wrap_text = "left";
         // In contrast to the tight wrap, these points are kept. The first becomes wp:start and
         // the others wp:lineTo; 3.5 rounds to 4, and a missing coordinate is written as 0.
         i.wrap.polygon = std::vector<drawingml::ImageWrapPoint>{{1, 2}, {3.5, 4}, {std::nullopt, 6}};
       },
       R"(<wp:wrapThrough wrapText="left"><wp:wrapPolygon edited="0"><wp:start x="1" y="2"/><wp:lineTo x="4" y="4"/>)"
       R"(<wp:lineTo x="0" y="6"/></wp:wrapPolygon></wp:wrapThrough>)"},
      {"top and bottom", [](auto& i) { i.wrap.type = "topAndBottom"; }, "<wp:wrapTopAndBottom/>"},
      {"outline",
       [](auto& i) {
         // The leading "#" is removed from the colour, and the empty last text of the line end
         // leaves out its attribute. An outline with only the style "solid" writes no a:ln, as the
         // last case shows.
         model::ShapeOutline outline;
         outline.color = model::ColorValue{};
         outline.color->rgb = "#FF0000";
         outline.style = "dash";
         outline.tail_end = model::LineEnd{"triangle", "sm", ""};
         i.outline = outline;
       },
       R"(<a:ln><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:prstDash val="dash"/><a:tailEnd type="triangle" w="sm"/></a:ln>)"},
      {"solid outline without width or colour", [](auto& i) { i.outline = model::ShapeOutline{}; i.outline->style = "solid"; },
       R"(</a:prstGeom></pic:spPr>)"},
  };
  for (const Case& c : cases) {
    // Every case begins with a new picture, so changes do not add up from one case to the next.
    model::Image image = picture();
    c.set(image);
    const std::string text = picture_text(image);
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
  }
}

TEST(DrawingWriter, AllocatedIdsAndNames) {
  // Neither an ID nor a relationship is set, so the writer has to take an ID from the context.
  model::Image image = model::image_from_relationship("");
  auto context = make_context();
  const std::string text = write_picture_drawing(image, context);
  // A second new context yields the same first ID, which lets the test predict the value without
  // hard-coding it. The writer must take this ID before any other.
  auto reference = make_context();
  const std::string id = reference.next_decimal_id();
  // The drawing and the picture inside it share one allocated ID, and both fallback names are
  // built from it.
  EXPECT_NE(text.find(R"(<wp:docPr id=")" + id + R"(" name="Picture )" + id + R"("/>)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(<pic:cNvPr id=")" + id + R"(" name="image)" + id + R"("/>)"), std::string::npos) << text;
  // An empty relationship must not be filled with an invented one.
  EXPECT_EQ(text.find("rId1"), std::string::npos);
}

TEST(DrawingWriter, Shapes) {
  // The base for the cases below is an empty text box. "textBox" is no preset geometry, so it is
  // written as a rect with txBox="1". A shape without a fill states a:noFill explicitly.
  model::Shape shape;
  shape.shape_type = "textBox";
  shape.id = "9";
  shape.size = {100, 200};
  shape.text_body = model::ShapeTextBody{};
  EXPECT_EQ(shape_text(shape),
            R"(<w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="100" cy="200"/>)"
            R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:docPr id="9" name="TextBox 9"/><wp:cNvGraphicFramePr/>)"
            R"(<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
            R"(<a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp>)"
            R"(<wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="200"/></a:xfrm>)"
            R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr>)"
            R"(<wps:txbx><w:txbxContent></w:txbxContent></wps:txbx><wps:bodyPr rot="0" vert="horz"/>)"
            R"(</wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>)");

  struct Case {
    const char* name;
    std::function<void(model::Shape&)> set;
    std::string expected;
  };
  // Removing the text body drops the txBox mark, the content and the body properties together. A
  // pattern fill writes no fill element, not even a:noFill. An "inFront" wrap turns the inline
  // drawing into an anchored one.
  const Case cases[] = {
      {"plain shape", [](auto& s) { s.shape_type = "ellipse"; s.text_body.reset(); s.name = "Oval"; },
       R"(<wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="200"/></a:xfrm><a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr></wps:wsp>)"},
      {"solid fill",
       [](auto& s) {
         s.fill_paint = model::ShapeFillPaint{};
         s.fill_paint->kind = "solid";
         s.fill_paint->color = model::ColorValue{};
         s.fill_paint->color->theme_color = "accent1";
         // The shade becomes a child element of the theme colour, with its text passed on as
         // stored.
         s.fill_paint->color->theme_shade = "BF";
       },
       R"(<a:solidFill><a:schemeClr val="accent1"><a:shade val="BF"/></a:schemeClr></a:solidFill>)"},
      {"linear gradient",
       [](auto& s) {
         s.fill_paint = model::ShapeFillPaint{};
         s.fill_paint->kind = "gradient";
         s.fill_paint->gradient_type = "linear";
         // Angles are written in 60000ths of a degree, so 90 becomes 5400000.
         s.fill_paint->angle = 90;
         model::ColorValue red;
         red.rgb = "FF0000";
         // Stop positions are written as given, without scaling. A stop without a colour still
         // keeps its place as an empty a:gs.
         s.fill_paint->stops = std::vector<model::PaintStop>{{0, red}, {100000, std::nullopt}};
       },
       R"(<a:gradFill><a:gsLst><a:gs pos="0"><a:srgbClr val="FF0000"/></a:gs><a:gs pos="100000"/></a:gsLst><a:lin ang="5400000" scaled="1"/></a:gradFill>)"},
      {"pattern fill writes nothing", [](auto& s) { s.fill_paint = model::ShapeFillPaint{}; s.fill_paint->kind = "pattern"; },
       R"(</a:prstGeom></wps:spPr>)"},
      {"body properties",
       [](auto& s) {
         s.text_body->rotation = 90;
         // The flag alone gives vert="vert". The next case sets a word in the body properties,
         // which is translated to "eaVert".
         s.text_body->vertical = true;
         // The model's "middle" is translated to "ctr".
         s.text_body->anchor = "middle";
         s.text_body->anchor_center = true;
         s.text_body->auto_fit = "normal";
         // The sides run left, top, right, bottom. The unset top is left out, the zero on the
         // right is written, and 45720.5 rounds to 45721.
         s.text_body->margins = model::RelativeRect{91440, std::nullopt, 0, 45720.5};
         s.text_body_properties = model::ShapeTextBodyProperties{};
         s.text_body_properties->wrap = "square";
         // The font scale comes from the separate properties record but is written on the
         // a:normAutofit element that auto_fit selects, so both records contribute to one element.
         s.text_body_properties->font_scale = 92500;
       },
       R"(<wps:bodyPr rot="5400000" vert="vert" wrap="square" anchor="ctr" anchorCtr="1" lIns="91440" rIns="0" bIns="45721"><a:normAutofit fontScale="92500"/></wps:bodyPr>)"},
      {"vertical word wins",
       [](auto& s) {
         s.text_body->auto_fit = "shape";
         s.text_body_properties = model::ShapeTextBodyProperties{};
         s.text_body_properties->vertical = "eastAsianVertical";
       },
       R"(<wps:bodyPr rot="0" vert="eaVert"><a:spAutoFit/></wps:bodyPr>)"},
      {"anchored shape", [](auto& s) { s.wrap = drawingml::ImageWrap{}; s.wrap->type = "inFront"; },
       R"(layoutInCell="1" allowOverlap="1">)"},
      {"text box content",
       [](auto& s) { s.text_body->content.emplace_back(model::Shared<model::Paragraph>::make()); },
       "<wps:txbx><w:txbxContent><w:p></w:p></w:txbxContent></wps:txbx>"},
  };
  for (const Case& c : cases) {
    // Cases work on a copy because several of them replace or remove the text body that the others
    // rely on.
    model::Shape copy = shape;
    c.set(copy);
    const std::string text = shape_text(copy);
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
  }
}

}  // namespace
}  // namespace qo::writer
