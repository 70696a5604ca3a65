/*
 * Checks which kind of run content one w:drawing or w:pict turns into: a chart, a shape, a picture
 * drawing, an opaque drawing kept as XML, or no item. A test fills the tables of a DrawingReading
 * before it takes the context, because that context passes null for the relationships when none
 * were added. The read helper treats a read error as a test failure, so the test that expects an
 * error calls the reader itself. Results are checked through the variant's type or as JSON.
 */
#include "package/reader/drawing/drawing_object_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drawing_reading.h"
#include "model_json/json_roads.h"
#include "package/reader/drawing/chart_reference.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

namespace rc = model::run_content;
using testing::DrawingReading;
using testing::Fragment;

constexpr const char* kDrawingNamespaces =
    " xmlns:wp=\"urn:wp\" xmlns:wps=\"urn:wps\" xmlns:c=\"urn:c\" xmlns:dgm=\"urn:dgm\""
    " xmlns:pic=\"urn:pic\" xmlns:wpg=\"urn:wpg\"";

// A w:drawing whose wp:inline holds `graphic_data` inside a:graphic/a:graphicData.
std::string drawing_object_reader_drawing(const std::string& graphic_data, const std::string& frame = "wp:inline") {
  // Later tests edit the cx value, the docPr and the frame tag by searching for their exact text
  // and replacing a fixed number of characters, so changing the spelling here breaks those edits.
  return std::string("<w:drawing") + kDrawingNamespaces + "><" + frame +
         "><wp:extent cx=\"300\" cy=\"400\"/><wp:docPr id=\"1\" name=\"n\"/><a:graphic>"
         "<a:graphicData>" + graphic_data + "</a:graphicData></a:graphic></" + frame +
         "></w:drawing>";
}

const std::string kDrawingObjectReaderChart = R"(<c:chart r:id="rId5"/>)";
const std::string kDrawingObjectReaderTextBox = "<wps:wsp><wps:txbx/></wps:wsp>";

// There are two layers: the reader may fail, and a successful read may still give no item. A
// failure is recorded here and then also returned as no item.
std::optional<model::RunContent> drawing_object_reader_read(DrawingReading& reading, const std::string& xml) {
  Fragment element(xml);
  auto context = reading.context();
  auto item = read_drawing_object(element.root(), context);
  EXPECT_TRUE(item.has_value()) << xml;
  return item ? *item : std::nullopt;
}

// Stored XML is the element written out again, so expected text goes through the same parse and
// write instead of being compared with the source string.
std::string xml_of(const std::string& xml) { return Fragment(xml).root().to_xml_string(); }

// The record's path is word/ plus the key, which for the key word/charts/chart1.xml gives
// word/word/charts/chart1.xml. The size of 1 by 2 likewise differs from the frame's 300 by 400, so
// a test can tell which source a value came from.
void add_chart(DrawingReading& reading, const std::string& key) {
  model::Chart chart;
  chart.chart_type = "bar";
  chart.path = "word/" + key;
  chart.size = drawingml::ImageSize{1.0, 2.0};
  reading.charts.insert(key, std::make_shared<const model::Chart>(std::move(chart)));
}

TEST(DrawingObjectReader, ChartFoundUnderEitherKeyKeepsTheFullPath) {
  for (const char* key : {"word/charts/chart1.xml", "charts/chart1.xml"}) {
    DrawingReading reading;
    reading.add_relationship("rId5", std::string(kChartRelationshipType), "charts/chart1.xml");
    add_chart(reading, key);
    const std::string xml = drawing_object_reader_drawing(kDrawingObjectReaderChart);
    const auto item = drawing_object_reader_read(reading, xml);
    ASSERT_TRUE(item && std::holds_alternative<rc::Chart>(*item)) << key;
    const model::Chart& chart = *std::get<rc::Chart>(*item).chart;
    // In the first pass the stored path has word/ twice, so this value must come from the resolved
    // target and not from the record. The chart type below does come from the record.
    EXPECT_EQ(chart.path, "word/charts/chart1.xml") << key;
    EXPECT_EQ(chart.r_id, "rId5");
    EXPECT_EQ(chart.chart_type, "bar");
    EXPECT_EQ(chart.drawing_xml, xml_of(xml));
    EXPECT_EQ(chart.size, (drawingml::ImageSize{300.0, 400.0}));
    drawingml::ImageWrap inline_wrap;
    inline_wrap.type = "inline";
    EXPECT_EQ(chart.wrap, inline_wrap);
    // Records are shared as const, so the reader has to set the drawing's XML, size and wrap on a
    // copy.
    EXPECT_EQ(reading.charts.find(key)->get()->drawing_xml, std::nullopt) << "the stored chart is untouched";
  }
}

TEST(DrawingObjectReader, ChartExtentWithoutDigitsKeepsTheRecordSize) {
  DrawingReading reading;
  reading.add_relationship("rId5", std::string(kChartRelationshipType), "charts/chart1.xml");
  add_chart(reading, "word/charts/chart1.xml");
  std::string xml = drawing_object_reader_drawing(kDrawingObjectReaderChart, "wp:anchor");
  // The value no longer starts with a digit, while cy stays 400. The size then falls back to the
  // record's 1 by 2 as a whole; the valid height is not mixed in.
  xml.replace(xml.find("cx=\"300\""), 8, "cx=\"x1\"");
  const auto item = drawing_object_reader_read(reading, xml);
  ASSERT_TRUE(item && std::holds_alternative<rc::Chart>(*item));
  const model::Chart& chart = *std::get<rc::Chart>(*item).chart;
  EXPECT_EQ(chart.size, (drawingml::ImageSize{1.0, 2.0}));
  // An anchored chart has a position even though this anchor holds no positionH or positionV.
  EXPECT_TRUE(chart.position.has_value());
}

TEST(DrawingObjectReader, ChartPartNeverReadKeepsTheDrawing) {
  DrawingReading reading;
  // The target is absolute and no record is stored for it, so the reference is valid but leads to
  // no chart.
  reading.add_relationship("rId5", std::string(kChartRelationshipType), "/word/charts/chart9.xml");
  const std::string xml = drawing_object_reader_drawing(kDrawingObjectReaderChart);
  const auto item = drawing_object_reader_read(reading, xml);
  ASSERT_TRUE(item);
  std::string expected = R"({"type":"opaqueDrawing","kind":"drawing","xml":)";
  EXPECT_EQ(testing::item_json(*item), testing::item_json(rc::OpaqueDrawing{"drawing", model::Owned<std::string>(xml_of(xml))}));
  EXPECT_TRUE(testing::item_json(*item).starts_with(expected));
}

TEST(DrawingObjectReader, RelationshipsThatAreNoChartReference) {
  struct Case {
    const char* why;
    std::string type;
    std::optional<model::TargetMode> mode;
    const char* id;
  };
  const std::string chart_type(kChartRelationshipType);
  const Case cases[] = {
      {"external target", chart_type, model::TargetMode::External, "rId5"},
      {"type differs by one character", chart_type + "s", std::nullopt, "rId5"},
      {"strict type",
       "http://purl.oclc.org/ooxml/officeDocument/relationships/chart", std::nullopt, "rId5"},
      {"unknown id", chart_type, std::nullopt, "rId6"},
  };
  for (const Case& c : cases) {
    DrawingReading reading;
    reading.add_relationship(c.id, c.type, "charts/chart1.xml", c.mode);
    // The chart record is present in each case, so only the relationship can be the reason that no
    // chart comes back. In the last case rId6 is registered while the markup asks for rId5.
    add_chart(reading, "word/charts/chart1.xml");
    const auto item = drawing_object_reader_read(reading, drawing_object_reader_drawing(kDrawingObjectReaderChart));
    ASSERT_TRUE(item) << c.why;
    EXPECT_FALSE(std::holds_alternative<rc::Chart>(*item)) << c.why;
  }
}

TEST(DrawingObjectReader, EscapingChartTargetFailsTheRead) {
  DrawingReading reading;
  // Targets are resolved from word/, so the first .. reaches the package root and the second
  // leaves it. Such a target fails the whole read instead of falling back to an opaque drawing.
  reading.add_relationship("rId5", std::string(kChartRelationshipType), "../../evil.xml");
  Fragment element(drawing_object_reader_drawing(kDrawingObjectReaderChart));
  auto context = reading.context();
  const auto item = read_drawing_object(element.root(), context);
  ASSERT_FALSE(item.has_value());
  EXPECT_TRUE(item.error().message().starts_with("invalid relationship in ")) << item.error().message();
}

TEST(DrawingObjectReader, RoutesThatGiveNoItem) {
  DrawingReading with_chart;
  // The chart can be found in this reading, so a missing item is due to the text box and not to a
  // failed lookup.
  with_chart.add_relationship("rId5", std::string(kChartRelationshipType), "charts/chart1.xml");
  add_chart(with_chart, "word/charts/chart1.xml");
  EXPECT_FALSE(drawing_object_reader_read(with_chart, drawing_object_reader_drawing(kDrawingObjectReaderTextBox + kDrawingObjectReaderChart))) << "a text box wins over its chart";
  EXPECT_FALSE(drawing_object_reader_read(with_chart, drawing_object_reader_drawing(kDrawingObjectReaderTextBox, "wp:anchor")));
  DrawingReading without_relationships;
  // A SmartArt reference that cannot be drawn keeps its placeholder, so it is saved as read.
  const auto smart_art = drawing_object_reader_read(without_relationships,
                                                    drawing_object_reader_drawing(R"(<dgm:relIds r:dm="rId1"/><pic:pic/>)"));
  ASSERT_TRUE(smart_art);
  EXPECT_TRUE(is_kept_drawing_placeholder(*smart_art));
  // A w:pict with a plain rectangle also reads without error and gives no item.
  EXPECT_FALSE(drawing_object_reader_read(without_relationships, "<w:pict><v:rect xmlns:v=\"urn:v\"/></w:pict>"));
}

TEST(DrawingObjectReader, ShapesGroupsCanvasesAndPictures) {
  struct Case {
    std::string graphic_data;
    const char* expected;  // expected somewhere in the item's JSON
  };
  // The first shape has no texts or size of its own, so its id, name and size of 300 by 400 come
  // from the frame. The last case keeps rId1 although no relationship is registered for it.
  const Case cases[] = {
      {"<wps:wsp><wps:spPr/></wps:wsp>",
       R"({"type":"shape","shape":{"type":"shape","shapeType":"rect","id":"1","name":"n",)"
       R"("size":{"width":300.0,"height":400.0},"scene":{"version":1.0}}})"},
      // A shape-like child after another element is still found.
      {R"(<x:other xmlns:x="urn:x"/><x:wsp xmlns:x="urn:x"/>)", R"({"type":"shape","shape":{)"},
      // A lone sp or cxnSp is not among the names that route to the frame reader.
      {R"(<p:sp xmlns:p="urn:p"/>)", R"({"type":"drawing","image":{"type":"image","id":"1","name":"n","rId":"",)"},
      {R"(<wpg:wgp><wps:wsp/><wps:wsp/></wpg:wgp>)",
       R"("children":[{"type":"shape",)"},
      {R"(<wpc:wpc xmlns:wpc="urn:wpc"/>)", R"("scene":{"version":1.0,"root":{"kind":"canvas",)"},
      {R"(<a:grpSp/>)", R"("scene":{"version":1.0,"root":{"kind":"group",)"},
      {R"(<pic:pic><pic:blipFill><a:blip r:embed="rId1"/></pic:blipFill></pic:pic>)",
       R"({"type":"drawing","image":{"type":"image","id":"1","name":"n","rId":"rId1",)"},
  };
  for (const Case& c : cases) {
    DrawingReading reading;
    const auto item = drawing_object_reader_read(reading, drawing_object_reader_drawing(c.graphic_data));
    ASSERT_TRUE(item) << c.graphic_data;
    const std::string json = testing::item_json(*item);
    EXPECT_NE(json.find(c.expected), std::string::npos) << c.graphic_data << "\n" << json;
  }

  DrawingReading reading;
  // Only the first frame counts: a text box in a second anchor is a picture frame here.
  const std::string two_frames = std::string("<w:drawing") + kDrawingNamespaces +
                                 "><wp:anchor/><wp:anchor><a:graphic><a:graphicData>" + kDrawingObjectReaderTextBox +
                                 "</a:graphicData></a:graphic></wp:anchor></w:drawing>";
  // The first anchor is empty and the search does not go on to the second, so a picture drawing
  // comes back; had the text box been seen, there would be no item.
  const auto first = drawing_object_reader_read(reading, two_frames);
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::holds_alternative<rc::Drawing>(*first));
  // A drawing without any frame gives no item, and no error either.
  EXPECT_FALSE(drawing_object_reader_read(reading, std::string("<w:drawing") + kDrawingNamespaces + "/>"));
}

TEST(DrawingObjectReader, ShapesTakeTheirDrawingsAltTextAndPictureFillData) {
  const std::string filled =
      R"(<wps:wsp><wps:spPr><a:blipFill><a:blip r:embed="rImg"/></a:blipFill></wps:spPr></wps:wsp>)";
  std::string xml = drawing_object_reader_drawing(filled, "wp:anchor");
  // The numbers 27 and, below, 11 are the lengths of the replaced texts and must change with them,
  // or the markup is cut in the wrong place.
  xml.replace(xml.find("<wp:docPr id=\"1\" name=\"n\"/>"), 27,
              R"(<wp:docPr id="1" name="n" descr="alt" hidden="1"/>)");
  xml.replace(xml.find("<wp:anchor>"), 11, R"(<wp:anchor relativeHeight="1e3">)");

  DrawingReading reading;
  reading.add_relationship("rImg", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image",
                           "media/image1.png");
  reading.add_image("word/media/image1.png", testing::png_header(2, 2));
  const auto item = drawing_object_reader_read(reading, xml);
  ASSERT_TRUE(item && std::holds_alternative<rc::Shape>(*item));
  const model::Shape& shape = *std::get<rc::Shape>(*item).shape;
  ASSERT_TRUE(shape.fill_paint && shape.fill_paint->picture && shape.fill_paint->picture->src);
  EXPECT_TRUE(shape.fill_paint->picture->src->text().starts_with("data:image/png;base64,"));
  EXPECT_EQ(shape.description, "alt");
  EXPECT_EQ(shape.hidden, true);
  // The height is read as a floating-point number, so 1e3 becomes 1000.
  EXPECT_EQ(shape.relative_height, 1000.0);
  ASSERT_TRUE(shape.scene);
  EXPECT_EQ((*shape.scene)->description, "alt");

  // An empty relationship map counts as none: the picture fill keeps no data.
  DrawingReading without;
  const auto bare = drawing_object_reader_read(without, xml);
  ASSERT_TRUE(bare && std::holds_alternative<rc::Shape>(*bare));
  // The shape itself is still read; only the image data is absent.
  EXPECT_FALSE(std::get<rc::Shape>(*bare).shape->fill_paint->picture->src);
}

TEST(DrawingObjectReader, TextBoxNeedsTheWholeChain) {
  DrawingReading reading;
  // wps:txbx under a foreign prefix, or the shape not directly in the graphic data, is no text box.
  for (const std::string& data : {std::string("<wps:wsp><x:txbx xmlns:x=\"urn:x\"/></wps:wsp>"),
                                  std::string("<x:wsp xmlns:x=\"urn:x\"><wps:txbx/></x:wsp>")}) {
    // An item is the sign that the text box route was not taken, since that route gives none.
    const auto item = drawing_object_reader_read(reading, drawing_object_reader_drawing(data));
    EXPECT_TRUE(item) << data;
  }
}

TEST(DrawingObjectReader, NestedGroupsScalingPastEveryBoundKeepFiniteNumbers) {
  // 30 groups each scaling their members by 10^12: the composed scales overflow, and what cannot be
  // stored finite is left out (a required offset or size becomes 0), so the item reads back whole.
  std::string nested =
      R"(<wps:wsp><wps:spPr><a:xfrm><a:off x="1000000000000" y="1000000000000"/>)"
      R"(<a:ext cx="1000000000000" cy="1"/></a:xfrm></wps:spPr></wps:wsp>)";
  // One group scales by 10^12 / 1, so 25 groups give a factor of 10^300 and 26 would give 10^312,
  // above the largest double of about 1.8 * 10^308. Thirty levels therefore go well past the point
  // of overflow.
  for (int i = 0; i < 30; ++i) {
    nested = R"(<wpg:wgp><wpg:grpSpPr><a:xfrm><a:off x="1" y="1"/>)"
             R"(<a:ext cx="1000000000000" cy="1000000000000"/><a:chExt cx="1" cy="1"/></a:xfrm>)"
             "</wpg:grpSpPr>" + nested + "</wpg:wgp>";
  }
  DrawingReading reading;
  const auto item = drawing_object_reader_read(reading, drawing_object_reader_drawing(nested));
  ASSERT_TRUE(item && std::holds_alternative<rc::Shape>(*item));
  const std::string json = testing::item_json(*item);
  // JSON has no form for infinity or NaN; the search rules out a null written in their place.
  EXPECT_EQ(json.find("null"), std::string::npos) << json;
  auto back = model::testing::read_buffered(json, model::kRunContentJson);
  ASSERT_TRUE(back) << back.error().display();
  // Equality after the round trip shows that what was left out is absent from the model too, not
  // just from its text.
  EXPECT_EQ(*back, *item);
}

}  // namespace
}  // namespace qo::reader
