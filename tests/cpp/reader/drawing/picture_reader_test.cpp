/*
 * Checks the reading of a whole picture from the children of a w:drawing: blip, crop, effects,
 * transform, outline, hyperlink and image data. Helpers build the XML as text, and
 * picture_reader_read passes it to read_picture together with the relationships and the image part
 * table. Those two are optional: without them the picture is still read, but its data and its
 * hyperlink stay unresolved. Most results are compared as JSON, either whole or one member at a
 * time.
 */
#include "package/reader/drawing/pictures/picture_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "model/json/drawing/image_placement_json.h"
#include "reader/drawing/drawing_json.h"
#include "model_json/json_roads.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "model/json/pictures_shapes/image_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

// Prefixes matter beyond their URIs here, because the reader matches frames and the picture chain
// by the written name.
constexpr const char* kPictureReaderDrawingNamespaces =
    R"( xmlns:wp="urn:wp" xmlns:pic="urn:pic" xmlns:wps="urn:wps" xmlns:adec="urn:adec")";

// A w:drawing holding the given frames.
Fragment drawing(const std::string& frames) {
  return Fragment(std::string("<w:drawing") + kPictureReaderDrawingNamespaces + ">" + frames + "</w:drawing>");
}

// An inline frame of 100 by 50 with the given docPr children and attributes, shape properties
// and blip fill content of its picture.
std::string inline_picture(const std::string& blip_fill, const std::string& shape_properties = "",
                           const std::string& doc_pr = R"(<wp:docPr id="1" name="Picture 1"/>)") {
  // The default docPr has an id and a name but no alt text, title or link, so a test that sets one
  // of these passes its own element.
  return R"(<wp:inline><wp:extent cx="100" cy="50"/>)" + doc_pr +
         R"(<a:graphic><a:graphicData><pic:pic><pic:blipFill>)" + blip_fill +
         "</pic:blipFill><pic:spPr>" + shape_properties +
         "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:inline>";
}

// The fragment is often a temporary that ends with the calling expression, so the result is
// returned by value. By default the relationships are null and the image table is empty.
std::optional<model::Image> picture_reader_read(const Fragment& fragment, const RelationshipMap* relationships = nullptr,
                                 const ImagePartTable& images = ImagePartTable{}) {
  return read_picture(fragment.children(), relationships, images);
}

// A wps:txbx in the first frame makes read_picture return nothing and has_text_box return true, so
// a drawing is handled as one or the other. A shape without a text box still comes back as a
// picture, with an empty rId.
TEST(PictureReader, ReadsTheFirstFrameUnlessItIsATextBox) {
  const std::string text_box =
      R"(<wp:inline><a:graphic><a:graphicData><wps:wsp><wps:txbx/></wps:wsp></a:graphicData>)"
      R"(</a:graphic></wp:inline>)";
  EXPECT_FALSE(picture_reader_read(drawing(text_box)));
  EXPECT_TRUE(has_text_box(drawing(text_box).children()));

  const std::string plain_shape =
      R"(<wp:anchor><a:graphic><a:graphicData><wps:wsp><wps:spPr/></wps:wsp></a:graphicData>)"
      R"(</a:graphic></wp:anchor>)";
  EXPECT_FALSE(has_text_box(drawing(plain_shape).children()));
  const auto shape_picture = picture_reader_read(drawing(plain_shape));
  ASSERT_TRUE(shape_picture);
  EXPECT_EQ(shape_picture->r_id, "");

  EXPECT_FALSE(picture_reader_read(drawing("<wp:other/>")));
  // Frames and the picture chain are matched by their names as written, prefix included.
  EXPECT_FALSE(picture_reader_read(drawing(R"(<wpd:inline xmlns:wpd="urn:wp"><wp:extent cx="1" cy="1"/></wpd:inline>)")));
  // The frame is found, but p:pic does not match pic:pic even though both prefixes map to the same
  // URI. The result is a picture whose blip was never reached.
  const auto foreign_blip = picture_reader_read(drawing(
      R"(<wp:inline><a:graphic><a:graphicData><p:pic xmlns:p="urn:pic"><p:blipFill>)"
      R"(<a:blip r:embed="rId1"/></p:blipFill></p:pic></a:graphicData></a:graphic></wp:inline>)"));
  ASSERT_TRUE(foreign_blip);
  EXPECT_EQ(foreign_blip->r_id, "");
  // With two frames in one drawing the second is ignored, not merged.
  const auto first = picture_reader_read(drawing(inline_picture(R"(<a:blip r:embed="rId1"/>)") +
                                  inline_picture(R"(<a:blip r:embed="rId2"/>)")));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->r_id, "rId1");
}

// Units are converted on the way: rot 5400000 in 60000ths of a degree is 90, a crop of 25000 out
// of 100000 is 0.25, and amt 50000 is an opacity of 0.5. Brightness, contrast and outline width
// keep their raw numbers. The empty descr yields no alt member, and alphaModFix shows up as
// opacity, not among the effects.
TEST(PictureReader, ReadsAWholePicture) {
  auto image = picture_reader_read(drawing(inline_picture(
      R"(<a:blip r:embed="rId7"><a:alphaModFix amt="50000"/><a:lum bright="20000" contrast="-10000"/>)"
      R"(</a:blip><a:srcRect l="25000" b="-5000"/><a:stretch/>)",
      R"(<a:xfrm rot="5400000" flipV="1"/><a:prstGeom prst="roundRect"/>)"
      R"(<a:ln w="9525"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln>)",
      R"(<wp:docPr id="3" name="Logo" descr="" title="Our logo"/>)")));
  ASSERT_TRUE(image && image->rotation_bounds);
  // The box of the quarter-turned 100 by 50 picture, up to rounding.
  const drawingml::ImageRotationBounds bounds = *image->rotation_bounds;
  // A quarter turn swaps the sides to 50 by 100. The offsets keep the centre in place: (100 - 50)
  // / 2 = 25 across and (50 - 100) / 2 = -25 down.
  EXPECT_NEAR(*bounds.width, 50.0, 1e-9);
  EXPECT_NEAR(*bounds.height, 100.0, 1e-9);
  EXPECT_NEAR(*bounds.offset_x, 25.0, 1e-9);
  EXPECT_NEAR(*bounds.offset_y, -25.0, 1e-9);
  // The rounded values would print with stray digits, so exact ones are put in before the text
  // comparison; the real values were checked just above.
  image->rotation_bounds = drawingml::ImageRotationBounds{50.0, 100.0, 25.0, -25.0};
  EXPECT_EQ(json::write_text(*image, model::kImageJson),
            R"({"type":"image","id":"3","name":"Logo","rId":"rId7","title":"Our logo",)"
            R"("size":{"width":100.0,"height":50.0},"wrap":{"type":"inline"},)"
            R"("transform":{"rotation":90.0,"flipV":true},"crop":{"left":0.25,"bottom":-0.05},)"
            R"("shapeType":"roundRect","opacity":0.5,"outline":{"width":9525.0,"color":{"rgb":"000000"}},)"
            R"("effects":{"ordered":[{"kind":"brightnessContrast","amount":20000.0,"threshold":-10000.0}]},)"
            R"("rotationBounds":{"width":50.0,"height":100.0,"offsetX":25.0,"offsetY":-25.0}})");
}

// Values equal to the default are left out: an all-zero crop, the rect geometry and full opacity.
// A negative opacity is clamped to 0. A rotation of 0 is still kept, but flipH="true" beside it is
// not taken as a flip, unlike "1". An embed attribute that is present but empty still beats the
// link.
TEST(PictureReader, ReadsBlipDocPrAndTransformDetails) {
  struct Case {
    const char* label;
    std::string frame;
    const char* field;  // the member compared, in its value-tree form (keys sorted)
    const char* expected;
  };
  const Case cases[] = {
      {"empty embed is not replaced by the link",
       inline_picture(R"(<a:blip r:embed="" r:link="rId9"/>)"), "rId", R"("")"},
      {"link alone", inline_picture(R"(<a:blip r:link="rId9"/>)"), "rId", R"("rId9")"},
      {"no blip", inline_picture(""), "rId", R"("")"},
      {"empty descr is no alt",
       inline_picture("", "", R"(<wp:docPr descr="" title="T"/>)"), "alt", "none"},
      {"decorative child wins over the attribute 0",
       inline_picture("", "", R"(<wp:docPr decorative="0"><adec:decorative val="0"/></wp:docPr>)"),
       "decorative", "true"},
      {"crop all zero", inline_picture(R"(<a:srcRect l="0" t="0" r="0" b="0"/>)"), "crop", "none"},
      {"rect geometry", inline_picture("", R"(<a:prstGeom prst="rect"/>)"), "shapeType", "none"},
      {"full opacity", inline_picture(R"(<a:blip><a:alphaModFix amt="100000"/></a:blip>)"),
       "opacity", "none"},
      {"negative opacity", inline_picture(R"(<a:blip><a:alphaModFix amt="-20"/></a:blip>)"),
       "opacity", "0.0"},
      {"extension list is an unknown effect",
       inline_picture(R"(<a:blip><a:extLst><a:ext uri="x"/></a:extLst></a:blip>)"), "effects",
       R"({"ordered":[{"kind":"unknown","rawName":"extLst"}]})"},
      {"alpha names",
       inline_picture(R"(<a:blip><a:alphaInv amt="5"/><a:AlphaModFix amt="7"/><a:duotone/>)"
                      R"(<a:clrChange/><a:grayscl/><a:biLevel thresh="50000"/><a:satOff val="x"/></a:blip>)"),
       "effects",
       R"({"ordered":[{"amount":5.0,"kind":"alpha"},{"amount":7.0,"kind":"alpha"},)"
       R"({"kind":"duotone","rawName":"duotone"},{"kind":"colorChange","rawName":"clrChange"},)"
       R"({"kind":"grayscale"},{"kind":"biLevel","threshold":50000.0},{"kind":"saturation"}]})"},
      {"rotation 0 keeps the transform, no bounds",
       inline_picture("", R"(<a:xfrm rot="0" flipH="true"/>)"), "transform", R"({"rotation":0.0})"},
      {"flips alone", inline_picture("", R"(<a:xfrm flipH="1"/>)"), "transform", R"({"flipH":true})"},
      {"no outline without the line", inline_picture("", "<a:noFill/>"), "outline", "none"},
  };
  for (const Case& c : cases) {
    const auto image = picture_reader_read(drawing(c.frame));
    ASSERT_TRUE(image) << c.label;
    // Going through the value tree lets a case name one member and ignore the rest of the image.
    const json::Value value = model::image_to_value(*image);
    const auto& members = value.as_object();
    const auto member = members.find(c.field);
    // A missing member reads as "none", so it cannot be confused with a member that holds an empty
    // string or a zero.
    EXPECT_EQ(member != members.end() ? json::to_compact_text(member->second) : std::string("none"),
              c.expected)
        << c.label;
  }
}

// The blip has 301 children, of which 256 are looked at. The first is alphaModFix, which becomes
// the opacity and adds no effect, so 255 grayscale effects remain.
TEST(PictureReader, LooksAtNoMoreThan256BlipChildren) {
  std::string blip = "<a:blip><a:alphaModFix amt=\"1\"/>";
  for (int i = 0; i < 300; ++i) blip += "<a:grayscl/>";
  const auto image = picture_reader_read(drawing(inline_picture(blip + "</a:blip>")));
  ASSERT_TRUE(image && image->effects && image->effects->ordered);
  EXPECT_EQ(image->effects->ordered->size(), 255u);

  const auto long_name = picture_reader_read(drawing(inline_picture("<a:blip><a:" + std::string(100, 'z') + "/></a:blip>")));
  ASSERT_TRUE(long_name && long_name->effects);
  // An unknown effect keeps its element name as the raw name, cut here from 100 characters to 64.
  EXPECT_EQ(long_name->effects->ordered->at(0).raw_name, std::string(64, 'z'));
}

// Copies the bytes into the entry's own buffer, so the string passed in may be a temporary.
PackageEntry media(std::string name, const std::string& bytes) {
  return {std::move(name), qo::ByteBuffer(bytes.begin(), bytes.end())};
}

// The relationship target is relative to the word folder, so media/image1.png finds the part
// word/media/image1.png. The three bytes "abc" become "YWJj" in Base64, and the MIME type goes
// with the png extension.
TEST(PictureReader, ResolvesThePictureAndSharesItsData) {
  std::vector<PackageEntry> entries = {media("word/media/image1.png", "abc")};
  const ImagePartTable images = collect_image_parts(entries);
  RelationshipMap relationships;
  relationships.insert({"rId1", "image", "media/image1.png", std::nullopt});
  const Fragment fragment = drawing(inline_picture(R"(<a:blip r:embed="rId1"/>)"));

  const auto first = picture_reader_read(fragment, &relationships, images);
  const auto second = picture_reader_read(fragment, &relationships, images);
  ASSERT_TRUE(first && first->src && second && second->src);
  EXPECT_EQ(first->src->text(), "data:image/png;base64,YWJj");
  EXPECT_EQ(first->mime_type, "image/png");
  EXPECT_EQ(first->filename, "image1.png");
  // Equal text would not be enough here: both reads must point at the same record, so a picture
  // used many times holds its encoded data once.
  EXPECT_TRUE(first->src->same_record(*second->src));
  // That record is the one owned by the image table, which shows that reading a picture makes no
  // copy of its own.
  EXPECT_TRUE(first->src->same_record((*images.find_ignoring_case("word/media/image1.png"))->data_url));

  // Without relationships the rId cannot be followed. The picture is still returned, but with no
  // source, MIME type or file name.
  const auto unresolved = picture_reader_read(fragment, nullptr, images);
  ASSERT_TRUE(unresolved);
  EXPECT_FALSE(unresolved->src || unresolved->mime_type || unresolved->filename);
}

// A target without a scheme is kept. "1x:whatever" counts as one because a scheme has to start
// with a letter, and "/a:b" because a slash comes before the colon. Leading blanks and control
// characters, as well as tabs and line breaks inside the word, do not hide a scheme from the
// check. A blank target is dropped.
TEST(PictureReader, KeepsOnlySafeHyperlinkTargets) {
  const struct {
    const char* target;
    bool kept;
  } cases[] = {
      {"media/page.html", true},
      {"HTTPS://Example.com/A", true},
      {"mailto:someone@example.com", true},
      {"1x:whatever", true},
      {"/a:b", true},
      {"data:text/html,hi", false},
      {"file:///etc/passwd", false},
      {"  \x01javascript:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"ja\r\nvascript:x", false},
      {" \t ", false},
  };
  RelationshipMap relationships;
  // Ids run h0, h1 and so on in table order, and the loop below rebuilds the same ids to find each
  // target again.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string id = "h";
    id += std::to_string(i);
    relationships.insert({id, "hyperlink", cases[i].target, std::nullopt});
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The literal stops inside the r:id attribute so that the index completes it, giving r:id="h0"
    // for the first case.
    std::string doc_pr = R"(<wp:docPr id="1"><a:hlinkClick r:id="h)";
    doc_pr += std::to_string(i);
    // The empty tooltip is kept as an empty string, and history="false" still reads as true;
    // further down, "0" turns it off.
    doc_pr += R"(" tooltip="" history="false"/></wp:docPr>)";
    const auto image = picture_reader_read(drawing(inline_picture("", "", doc_pr)), &relationships);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->hlink_href.has_value(), cases[i].kept) << cases[i].target;
    EXPECT_EQ(image->hyperlink.has_value(), cases[i].kept) << cases[i].target;
    // Dropped targets have nothing more to compare. The second condition protects the dereference
    // below, since a failed EXPECT does not stop the test.
    if (!cases[i].kept || !image->hyperlink) continue;
    EXPECT_EQ(image->hlink_href, cases[i].target);
    // Plain concatenation gives valid JSON because none of the kept targets contains a quote, a
    // backslash or a control character. The target comes back as written, capitals included.
    EXPECT_EQ(json::write_text(*image->hyperlink, model::kImageHyperlinkJson),
              std::string(R"({"href":")") + cases[i].target + R"(","tooltip":"","history":true})");
  }
  const std::string without_history = R"(<wp:docPr><a:hlinkClick r:id="h0" tgtFrame="_blank"/></wp:docPr>)";
  const std::string history_off = R"(<wp:docPr><a:hlinkClick r:id="h0" history="0"/></wp:docPr>)";
  // With no history attribute the flag is true, and attributes that are not there stay nullopt
  // instead of becoming empty strings.
  EXPECT_EQ(picture_reader_read(drawing(inline_picture("", "", without_history)), &relationships)->hyperlink,
            (model::ImageHyperlink{"media/page.html", std::nullopt, "_blank", true, std::nullopt}));
  EXPECT_EQ(picture_reader_read(drawing(inline_picture("", "", history_off)), &relationships)->hyperlink->history,
            false);
  // The same XML without relationships has no target for h0, so the whole hyperlink is missing,
  // target frame included.
  EXPECT_FALSE(picture_reader_read(drawing(inline_picture("", "", without_history)))->hyperlink);
}

// At 45 degrees the box side is (1.7e308 + 1.7e308) * 0.7071, about 2.4e308, which is beyond the
// largest double of about 1.8e308.
TEST(PictureReader, HugeRotatedPicturesKeepOnlyFiniteNumbers) {
  // 1.7e308 on both sides: the rotated box overflows, the picture itself does not.
  std::string huge = "17";
  // "17" followed by 307 zeros is 1.7e308, written out in digits because sizes are not read with
  // an exponent part.
  huge.append(307, '0');
  const auto image = picture_reader_read(drawing(
      R"(<wp:inline><wp:extent cx=")" + huge + R"(" cy=")" + huge + R"("/>)"
      R"(<a:graphic><a:graphicData><pic:pic><pic:spPr><a:xfrm rot="2700000"/></pic:spPr></pic:pic>)"
      R"(</a:graphicData></a:graphic></wp:inline>)"));
  ASSERT_TRUE(image && image->rotation_bounds);
  EXPECT_EQ(image->size.width, 1.7e308);
  // The bounds object exists but has no members set: numbers that are not finite are left out, not
  // stored.
  EXPECT_EQ(*image->rotation_bounds, drawingml::ImageRotationBounds{});
  const std::string text = json::write_text(*image, model::kImageJson);
  // JSON has no form for infinity, so a "null" in the text would reveal one that slipped through.
  // Reading the text back then has to give an equal image.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  auto back = model::testing::read_buffered(text, model::kImageJson);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(*back, *image);

  // With a height of 1 the width of the box is about 1.7e308 * 0.7071, which still fits, so it has
  // to be kept.
  const auto narrow = picture_reader_read(drawing(
      R"(<wp:inline><wp:extent cx=")" + huge + R"(" cy="1"/>)"
      R"(<a:graphic><a:graphicData><pic:pic><pic:spPr><a:xfrm rot="2700000"/></pic:spPr></pic:pic>)"
      R"(</a:graphicData></a:graphic></wp:inline>)"));
  ASSERT_TRUE(narrow && narrow->rotation_bounds && narrow->rotation_bounds->width);
  // Dividing first turns the check into a ratio near 1, where the tolerance of 1e-4 has a meaning.
  EXPECT_NEAR(*narrow->rotation_bounds->width / 1.7e308, 0.7071, 1e-4);
}

// A new image has only the given rId, a zero size and inline wrap; it has no id or name until a
// caller sets them.
TEST(PictureReader, NewInlineImageIsBare) {
  EXPECT_EQ(json::write_text(new_inline_image("rId4"), model::kImageJson),
            R"({"type":"image","rId":"rId4","size":{"width":0.0,"height":0.0},"wrap":{"type":"inline"}})");
}

}  // namespace
}  // namespace qo::reader
