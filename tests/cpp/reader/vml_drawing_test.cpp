// VML drawings in runs: horizontal rules, pictures with their box, placement, crop and outline,
// and the pixel size read from image headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/base64.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "model/json/content/run_content_json.h"
#include "package/reader/drawing/drawing_object_reader.h"
#include "package/reader/drawing/pictures/image_pixel_size.h"
#include "package/reader/drawing/vml/vml_drawing.h"
#include "package/reader/drawing/vml/vml_namespaces.h"
#include "drawing_reading.h"
#include "reader_fragment.h"

namespace {

using namespace qo::reader;
using qo::reader::testing::DrawingReading;
using qo::reader::testing::Fragment;
using qo::reader::testing::png_header;

std::string quoted(const std::string& text) {
  return qo::json::to_compact_text(qo::json::Value(text));
}

// Reads one VML drawing and gives its first item as JSON. An empty result becomes the word none,
// which is not JSON, so the case tables can use it as a marker. A second item is reported by a
// non-fatal check, and the first is still written.
std::string read_json(const std::string& pict, DrawingReading& reading) {
  const Fragment fragment(pict);
  const auto items = read_vml_drawing(fragment.root(), reading.context());
  if (items.empty()) return "none";
  EXPECT_EQ(items.size(), 1u);
  return qo::model::write_run_content_json(items[0]);
}

std::string read_json(const std::string& pict) {
  DrawingReading reading;
  return read_json(pict, reading);
}

TEST(VmlDrawing, HorizontalRules) {
  const std::string standard =
      "<w:pict><v:rect o:hr=\"t\" o:hrstd=\"t\" o:hrpct=\"1000\" style=\"width:0;height:1.5pt\"/>"
      "</w:pict>";
  const Fragment fragment(standard);
  // A height of 1.5pt is 1.5 * 12700 = 19050 EMU, and o:hrpct counts tenths of a percent, so 1000
  // becomes 100.0. The zero width gives null beside that percentage.
  EXPECT_EQ(read_json(standard),
            "{\"type\":\"horizontalRule\",\"rule\":{\"width\":null,\"widthPercent\":100.0,"
            "\"height\":19050.0,\"alignment\":\"left\",\"noShade\":false,\"color\":\"#C0C0C0\","
            "\"xml\":" +
                quoted(fragment.root().to_xml_string()) + "}}");

  struct Case {
    std::string pict;
    std::string expect;  // a fragment of the JSON, or "none"
  };
  // Pixels convert at 9525 EMU each, so 2px gives 19050 and 4px gives 38100. Without a usable
  // o:hralign a standard rule is expected on the left and another in the center; Right with a
  // capital is not matched and falls to center.
  const std::vector<Case> cases{
      // Not standard, with a width: an ordinary rectangle, and without imagedata no picture.
      {"<w:pict><v:rect o:hr=\"t\" style=\"width:100pt\"/></w:pict>", "none"},
      // Not standard with a percentage declines too.
      {"<w:pict><v:rect o:hr=\"t\" o:hrpct=\"500\"/></w:pict>", "none"},
      {"<w:pict><v:rect o:hr=\"true\" o:hralign=\"right\" o:hrnoshade=\"1\" fillcolor=\"red\""
       " style=\"height:2px\"/></w:pict>",
       "\"height\":19050.0,\"alignment\":\"right\",\"noShade\":true,\"color\":\"red\""},
      {"<w:pict><v:rect o:hr=\"t\" o:hralign=\"Right\" style=\"height:4px\"/></w:pict>",
       "\"height\":38100.0,\"alignment\":\"center\""},
      // A percentage out of range leaves widthPercent absent.
      {"<w:pict><v:rect o:hr=\"t\" o:hrstd=\"t\" o:hrpct=\"1001\"/></w:pict>",
       "\"widthPercent\":null,\"height\":19050.0,\"alignment\":\"left\""},
      // Two candidates, or hr not true: no rule.
      {"<w:pict><v:rect o:hr=\"t\"/><v:oval/></w:pict>", "none"},
      {"<w:pict><v:rect o:hr=\"yes\"/></w:pict>", "none"},
      // Office attributes found through their own binding; a rebound "o" is not Office.
      {"<w:pict xmlns:x=\"urn:schemas-microsoft-com:office:office\"><v:rect x:hr=\"t\"/></w:pict>",
       "\"alignment\":\"center\""},
      {"<w:pict><v:rect xmlns:o=\"urn:other\" o:hr=\"t\"/></w:pict>", "none"},
      // A rect whose prefix is bound elsewhere is no VML candidate.
      {"<w:pict><q:rect xmlns:q=\"urn:other\" o:hr=\"t\"/></w:pict>", "none"},
      {"<w:pict><q:rect xmlns:q=\"urn:schemas-microsoft-com:vml\" o:hr=\"t\"/></w:pict>",
       "\"horizontalRule\""},
  };
  for (const Case& c : cases) {
    const std::string json = read_json(c.pict);
    if (c.expect == "none") {
      EXPECT_EQ(json, "none") << c.pict;
    } else {
      EXPECT_NE(json.find(c.expect), std::string::npos) << c.pict << "\n" << json;
    }
  }
}

std::string data_url(const std::vector<std::uint8_t>& bytes) {
  return "data:image/png;base64," + qo::base64_encode(bytes);
}

// The crop {left, top 1, right 0} as the model writes it.
std::string quoted_crop(double left) {
  qo::model::ImageCrop crop;
  crop.left = left;
  crop.top = 1.0;
  crop.right = 0.0;
  qo::model::Image image;
  image.crop = crop;
  const std::string json = qo::model::write_run_content_json(
      qo::model::run_content::Drawing{qo::model::Owned(image)});
  // The key with its quotes and colon is 7 characters, so the position lands on the opening brace.
  // The cut below ends at the first closing brace, which is right only while a crop holds no
  // nested object.
  const std::size_t at = json.find("\"crop\":") + 7;
  return json.substr(at, json.find('}', at) + 1 - at);
}

TEST(VmlDrawing, PicturesSizeFromImageHeader) {
  DrawingReading reading;
  reading.add_relationship("rId5", "t", "media/image1.png");
  reading.add_image("word/media/image1.png", png_header(200, 100));
  const std::string json = read_json(
      "<w:pict><v:shape style=\"width:100px\" strokeweight=\"2pt\"><v:imagedata r:id=\"rId5\""
      " cropleft=\"6554f\" croptop=\"1.5\" cropright=\"-2\" cropbottom=\"x\"/></v:shape></w:pict>",
      reading);
  // The width of 100px is 952500 EMU, and the 200 by 100 header halves it to 476250 for the
  // missing height. A crop of 6554f is 6554 / 65536, 1.5 is held to 1, -2 is held to 0, and x does
  // not read and leaves no bottom. A stroke of 2pt is 2 * 12700 = 25400.
  EXPECT_EQ(json,
            "{\"type\":\"drawing\",\"image\":{\"type\":\"image\",\"rId\":\"rId5\",\"src\":" +
                quoted(data_url(png_header(200, 100))) +
                ",\"mimeType\":\"image/png\",\"filename\":\"image1.png\","
                "\"size\":{\"width\":952500.0,\"height\":476250.0},\"wrap\":{\"type\":\"inline\"},"
                "\"crop\":" + quoted_crop(6554.0 / 65536) +
                ",\"outline\":{\"width\":25400.0}}}");
  EXPECT_EQ(reading.memo.pixel_sizes.size(), 1u);

  // Every picture of the image holds the image's own data URL, not a copy of it.
  const Fragment pict("<w:pict><v:shape><v:imagedata r:id=\"rId5\"/></v:shape></w:pict>");
  const auto first = read_vml_drawing(pict.root(), reading.context());
  const auto second = read_vml_drawing(pict.root(), reading.context());
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  const auto& first_src = std::get<qo::model::run_content::Drawing>(first[0]).image->src;
  const auto& second_src = std::get<qo::model::run_content::Drawing>(second[0]).image->src;
  ASSERT_TRUE(first_src && second_src);
  // Equal text would not be enough here: both pictures must share one record, or a document that
  // repeats an image would hold its base64 text once for each use.
  EXPECT_TRUE(first_src->same_record(*second_src));
}

TEST(VmlDrawing, PictureChoiceAndAttributes) {
  struct Case {
    std::string pict;
    std::string expect;  // a fragment of the JSON, or "none"
  };
  // Lengths again take 9525 EMU a pixel: margin-left:10px is 95250 and top:2px is 19050. An empty
  // r:id hides a filled r:embed, so that case yields nothing. An absolute shape without a wrap
  // element is square, while wrap type none puts it in front. A stroked value of f drops the
  // outline in spite of the stroke weight, and both leading hash signs are taken off the outline
  // colour.
  const std::vector<Case> cases{
      // A rule-marked rect holding a picture is a picture.
      {"<w:pict><v:rect o:hr=\"t\"><v:imagedata r:id=\"rId1\"/></v:rect></w:pict>",
       "\"rId\":\"rId1\""},
      // Watermarks are skipped: by id in any case, and by gain; the next shape is taken.
      {"<w:pict><v:shape id=\"PowerPlusWaterMarkObject1\"><v:imagedata r:id=\"rId1\"/></v:shape>"
       "<v:shape><v:imagedata gain=\"1\" r:id=\"rId2\"/></v:shape>"
       "<v:shape><v:imagedata r:embed=\"rId3\"/></v:shape></w:pict>",
       "\"rId\":\"rId3\""},
      {"<w:pict><v:shape><v:imagedata r:id=\"\" r:embed=\"rId2\"/></v:shape></w:pict>", "none"},
      // Placement needs position:absolute.
      {"<w:pict><v:shape style=\"margin-left:10px\"><v:imagedata r:id=\"r\"/></v:shape></w:pict>",
       "\"wrap\":{\"type\":\"inline\"}}"},
      {"<w:pict><v:shape style=\"position:absolute;margin-left:10px;top:2px;z-index:-5;"
       "mso-position-horizontal-relative:text;mso-position-vertical-relative:page;"
       "visibility:hidden\"><v:imagedata r:id=\"r\"/></v:shape></w:pict>",
       "\"wrap\":{\"type\":\"square\"},\"position\":{\"relativeHeight\":-5.0,\"hidden\":true,"
       "\"horizontal\":{\"relativeTo\":\"character\",\"posOffset\":95250.0,\"offset\":95250.0},"
       "\"vertical\":{\"relativeTo\":\"page\",\"offset\":19050.0}}"},
      {"<w:pict><v:shape style=\"position:absolute\"><w10:wrap type=\"none\"/>"
       "<v:imagedata r:id=\"r\"/></v:shape></w:pict>",
       "\"wrap\":{\"type\":\"inFront\"},\"position\":{\"horizontal\":{\"relativeTo\":\"column\"},"
       "\"vertical\":{\"relativeTo\":\"paragraph\"}}"},
      {"<w:pict><v:shape style=\"rotation:45;flip:X\" alt=\"a\" stroked=\"f\" strokeweight=\"1px\">"
       "<v:imagedata r:id=\"r\" o:title=\"t\"/></v:shape></w:pict>",
       "\"alt\":\"a\",\"title\":\"t\",\"size\":{\"width\":0.0,\"height\":0.0},"
       "\"wrap\":{\"type\":\"inline\"},\"transform\":{\"rotation\":45.0,\"flipH\":true}}"},
      {"<w:pict><v:shape strokecolor=\"##ff0000\" o:alt=\"b\"><v:imagedata r:id=\"r\" title=\"\"/>"
       "</v:shape></w:pict>",
       "\"alt\":\"b\",\"size\":{\"width\":0.0,\"height\":0.0},\"wrap\":{\"type\":\"inline\"},"
       "\"outline\":{\"color\":{\"rgb\":\"ff0000\"}}}"},
  };
  for (const Case& c : cases) {
    // No image is registered, so no header can fill in a size, and shapes without width and height
    // expect 0 by 0 while their rId is still written.
    DrawingReading reading;
    const std::string json = read_json(c.pict, reading);
    if (c.expect == "none") {
      EXPECT_EQ(json, "none") << c.pict;
    } else {
      // An expected text that closes one brace more than it opens also checks the end of the
      // image: the inline wrap with a doubled brace matches only when no position follows it.
      EXPECT_NE(json.find(c.expect), std::string::npos) << c.pict << "\n" << json;
    }
  }
}

// Puts the start-of-image marker FF D8 before the segments and fills up with zeros to at least 40
// bytes. The max keeps longer input whole, since a plain resize to 40 would cut it.
std::vector<std::uint8_t> jpeg(std::vector<std::uint8_t> segments) {
  segments.insert(segments.begin(), {0xFF, 0xD8});
  segments.resize(std::max<std::size_t>(segments.size(), 40), 0);
  return segments;
}

TEST(VmlDrawing, PixelSizeOfImageHeaders) {
  // GIF keeps its size little-endian from byte 6: 2C 01 is 300 and 96 00 is 150.
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x96, 0x00};
  gif.resize(24);
  // BMP keeps its width at byte 18 and its height at byte 22, both little-endian and signed. F6 FF
  // FF FF is -10, and the size expected for it is the magnitude 10.
  std::vector<std::uint8_t> bmp(26, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 10, bmp[22] = 0xF6, bmp[23] = 0xFF, bmp[24] = 0xFF,
  bmp[25] = 0xFF;  // height -10: a top-down bitmap
  std::vector<std::uint8_t> short_bmp = bmp;
  short_bmp.resize(25);
  // An APP0 segment of length 4, then a baseline frame: height 0x0102, width 0x0304.
  const auto jfif = jpeg({0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                          0x01, 0x02, 0x03, 0x04});
  // A DHT marker is no frame; a length below 2 ends the walk; a walk running off the end too.
  const auto huffman_only = jpeg({0xFF, 0xC4, 0x00, 0x02});
  // A segment length counts its own two bytes, so 1 cannot be stepped over. A frame marker follows
  // directly, and the case checks that the walk does not go on to it.
  const auto bad_length = jpeg({0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0, 0, 0, 0, 1, 0, 1});
  // The length field sits at byte 4, so 0x20 leads to 4 + 32 = 36 in a buffer of 40, where only
  // four zero bytes are left and no marker begins.
  const auto runs_out = jpeg({0xFF, 0xE0, 0x00, 0x20});
  std::vector<std::uint8_t> short_png = png_header(1, 1);
  short_png.pop_back();
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::optional<PixelSize> size;
  };
  // PixelSize takes the width first, while a JPEG frame stores the height first, so 0x0102 and
  // 0x0304 come out swapped.
  const std::vector<Case> cases{
      {"png", png_header(200, 100), PixelSize{200, 100}},
      {"short png", short_png, std::nullopt},
      {"gif", gif, PixelSize{300, 150}},
      {"bmp", bmp, PixelSize{10, 10}},
      {"bmp under 26 bytes", short_bmp, std::nullopt},
      {"jpeg", jfif, PixelSize{0x0304, 0x0102}},
      {"jpeg tables only", huffman_only, std::nullopt},
      {"jpeg length below 2", bad_length, std::nullopt},
      {"jpeg walk runs out", runs_out, std::nullopt},
      {"other", std::vector<std::uint8_t>(30, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(sniff_image_pixel_size(c.bytes), c.size) << c.name;

  const std::string png = qo::base64_encode(png_header(4, 2));
  EXPECT_EQ(intrinsic_pixel_size("data:image/png;base64," + png), (PixelSize{4, 2}));
  EXPECT_EQ(intrinsic_pixel_size(png), (PixelSize{4, 2}));
  EXPECT_EQ(intrinsic_pixel_size("blob:" + png), std::nullopt);
  EXPECT_EQ(intrinsic_pixel_size("=" + png), std::nullopt);
  // 24 bytes encode without padding; drop a symbol and pad: non-canonical, refused.
  std::string non_canonical = png.substr(0, png.size() - 1) + "=";
  EXPECT_EQ(intrinsic_pixel_size(non_canonical), std::nullopt);
}

TEST(VmlDrawing, SizeCompletedFromEitherSide) {
  struct Case {
    std::string style;
    std::string size;
  };
  // The header gives 200 by 100 pixels, two to one. So height:50px gives a width of 100 * 9525 =
  // 952500, and an empty style gives the header's own size. For 200000000px the width would be
  // 1.905e12 EMU and is written as 0, but half of its pixels still make a height of 952500000000.
  const std::vector<Case> cases{
      {"height:50px", "{\"width\":952500.0,\"height\":476250.0}"},
      {"", "{\"width\":1905000.0,\"height\":952500.0}"},
      {"width:10px;height:10px", "{\"width\":95250.0,\"height\":95250.0}"},
      // A width whose EMU value is too large is 0, yet still sets the height's proportion.
      {"width:200000000px", "{\"width\":0.0,\"height\":952500000000.0}"},
      // A width that does not read counts as missing.
      {"width:1e13px", "{\"width\":1905000.0,\"height\":952500.0}"},
  };
  for (const Case& c : cases) {
    DrawingReading reading;
    reading.add_relationship("r", "t", "/media/image1.png");
    reading.add_image("word/media/image1.png", png_header(200, 100));
    const std::string json = read_json("<w:pict><v:shape style=\"" + c.style +
                                           "\"><v:imagedata r:id=\"r\"/></v:shape></w:pict>",
                                       reading);
    EXPECT_NE(json.find("\"size\":" + c.size), std::string::npos) << c.style << "\n" << json;
  }
}

TEST(VmlDrawing, RunDrawingsTakeTheVmlRoute) {
  DrawingReading reading;
  auto context = reading.context();
  const Fragment rule("<w:pict><v:rect o:hr=\"t\" o:hrstd=\"t\"/></w:pict>");
  const auto read = read_drawing_object(rule.root(), context);
  ASSERT_TRUE(read && *read);
  EXPECT_TRUE(std::holds_alternative<qo::model::run_content::HorizontalRule>(**read));
  // An oval without a picture gives no content, yet the outer layer of the result still holds:
  // reading nothing is a result here and not a refusal.
  const Fragment empty("<w:object><v:oval/></w:object>");
  const auto nothing = read_drawing_object(empty.root(), context);
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(*nothing);
}

TEST(VmlDrawing, OfficeAttributeLookup) {
  const Fragment fragment("<v:rect xmlns:p=\"urn:schemas-microsoft-com:office:office\""
                          " q:hr=\"1\" p:hr=\"2\" hr=\"3\"/>");
  // Three attributes share the local name hr, and q:hr stands first, so the value 2 shows that the
  // binding of the prefix decides, not the order or the bare name.
  NamespaceBindings bindings{{"p", "urn:schemas-microsoft-com:office:office"}};
  EXPECT_EQ(office_attr(fragment.root(), "hr", bindings), "2");
  EXPECT_EQ(office_attr(fragment.root(), "hrstd", bindings), std::nullopt);
}

}  // namespace
