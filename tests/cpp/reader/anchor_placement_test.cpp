// Placement of anchored shapes and text boxes: position axes, flags, wrap kinds, distances,
// polygons and effect extents, compared as model JSON.
#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "model/json/drawing/image_placement_json.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "model/json/drawing/chart_json.h"
#include "package/reader/drawing/anchors/anchor_placement.h"
#include "package/reader/drawing/pictures/picture_placement.h"
#include "package/reader/drawing/anchors/chart_anchor.h"
#include "package/reader/drawing/anchors/text_wrap.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Starts with a space so that it can follow an element name directly.
constexpr const char* kWp = " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";

std::string anchor(const std::string& attributes, const std::string& children = "") {
  return std::string("<wp:anchor") + kWp + " " + attributes + ">" + children + "</wp:anchor>";
}

// Returns "none" when the anchor gives no position at all, which the cases keep apart from a
// position holding only default axes. Comparing JSON text also shows whether a field is absent or
// merely zero.
std::string position_json(const std::string& xml) {
  Fragment element(xml);
  const auto position = read_anchor_position(element.root());
  return position ? json::write_text(*position, drawingml::kImagePositionJson) : "none";
}

// Needs no "none" case, since the reader returns a wrap for every anchor, even one without a wrap
// element.
std::string wrap_json(const std::string& xml) {
  Fragment element(xml);
  return json::write_text(read_anchor_wrap(element.root()), drawingml::kImageWrapJson);
}

// Has no outer braces, so that an expected value can put flags in front of the axes.
constexpr const char* kDefaultAxes =
    R"("horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"paragraph"})";

TEST(AnchorPlacement, ShapePosition) {
  // A zero behindDoc or simplePos, or a distance, does not create a position by itself, but a
  // wp:simplePos child does, even when its values are not used. Alignment text is joined across
  // CDATA and keeps its leading space. In the simple position an unreadable y is left out while x
  // stays.
  const struct {
    std::string xml;
    std::string expected;
  } cases[] = {
      {anchor(""), "none"},
      {anchor("behindDoc=\"0\" simplePos=\"0\" distL=\"5\""), "none"},
      // Alignment wins over an offset in either order; offsets read a leading integer or 0.
      {anchor("", "<wp:positionH relativeFrom=\"page\"><wp:posOffset>5</wp:posOffset><wp:align>left</wp:align>"
                  "</wp:positionH><wp:positionV><wp:align> c<![CDATA[enter]]></wp:align><wp:posOffset>5</wp:posOffset>"
                  "</wp:positionV>"),
       R"({"horizontal":{"relativeTo":"page","alignment":"left"},"vertical":{"relativeTo":"paragraph",)"
       R"("alignment":" center"}})"},
      {anchor("", "<wp:positionV relativeFrom=\"line\"><wp:posOffset>12.5</wp:posOffset></wp:positionV>"),
       R"({"horizontal":{"relativeTo":"column"},"vertical":{"relativeTo":"line","posOffset":12.0}})"},
      {anchor("", "<wp:positionH relativeFrom=\"\"><wp:posOffset>abc</wp:posOffset></wp:positionH>"),
       R"({"horizontal":{"relativeTo":"","posOffset":0.0},"vertical":{"relativeTo":"paragraph"}})"},
      // Any hidden or locked attribute places the anchor; only "1" and "true" set the flags.
      {anchor("behindDoc=\"0\" hidden=\"0\""), std::string("{") + kDefaultAxes + "}"},
      {anchor("hidden=\"true\" locked=\"1\" behindDoc=\"true\""),
       std::string(R"({"hidden":true,"locked":true,)") + kDefaultAxes + "}"},
      {anchor("hidden=\"True\" locked=\"on\" behindDoc=\"1\""), std::string(R"({"behindDoc":true,)") + kDefaultAxes + "}"},
      // The simple position is read only when simplePos is "1".
      {anchor("simplePos=\"1\""), std::string(R"({"useSimplePos":true,)") + kDefaultAxes + "}"},
      {anchor("simplePos=\"1\"", "<wp:simplePos x=\"10\" y=\"z\"/>"),
       std::string(R"({"useSimplePos":true,"simplePos":{"x":10.0},)") + kDefaultAxes + "}"},
      {anchor("simplePos=\"0\"", "<wp:simplePos x=\"10\" y=\"20\"/>"), std::string("{") + kDefaultAxes + "}"},
      // relativeHeight reads a leading integer.
      {anchor("relativeHeight=\"2.5e2\""), std::string(R"({"relativeHeight":2.0,)") + kDefaultAxes + "}"},
      {anchor("relativeHeight=\"0x10\""), std::string(R"({"relativeHeight":0.0,)") + kDefaultAxes + "}"},
      {anchor("relativeHeight=\"\""), "none"},
      // Elements with another prefix are not position elements.
      {anchor("", "<x:positionH xmlns:x=\"urn:x\" relativeFrom=\"page\"/>"), "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(position_json(c.xml), c.expected) << c.xml;
}

TEST(AnchorPlacement, ShapeWrap) {
  // Only "1" puts an anchor behind the text: behindDoc="true" gives inFront here and no behindDoc
  // flag in the position, although hidden accepts "true". A distance of 0 on the wrap element is a
  // real value and beats the anchor's 9, whereas "x" cannot be read and gives way to the anchor's
  // 635. In polygons 1000000001 is one past the limit and dropped, and 1.9 is cut to 1.
  const struct {
    std::string xml;
    std::string expected;
  } cases[] = {
      {anchor("behindDoc=\"1\""), R"({"type":"behind"})"},
      {anchor("behindDoc=\"true\" distT=\"1\""), R"({"type":"inFront","distT":1.0})"},
      {anchor("behindDoc=\"1\"", "<wp:wrapNone/>"), R"({"type":"behind"})"},
      {anchor("behindDoc=\"true\"", "<wp:wrapNone/>"), R"({"type":"inFront"})"},
      // The anchor's distances fill the ones the wrap element lacks or cannot read.
      {anchor("distL=\"635\" distT=\"9\"", "<wp:wrapSquare wrapText=\"bothSides\" distT=\"0\"/>"),
       R"({"type":"square","wrapText":"bothSides","distT":0.0,"distL":635.0})"},
      {anchor("distL=\"635\"", "<wp:wrapSquare distL=\"x\" wrapText=\"\"/>"),
       R"({"type":"square","wrapText":"","distL":635.0})"},
      // The first wrap element counts; one with another prefix is skipped.
      {anchor("", "<x:wrapTight xmlns:x=\"urn:x\"/><wp:wrapThrough/><wp:wrapTight/>"), R"({"type":"through"})"},
      // Polygons: starts before lineTos, two points at least, coordinates within ±1e9.
      {anchor("", "<wp:wrapTight><wp:wrapPolygon><wp:lineTo x=\"3\" y=\"4\"/><wp:start x=\"1\" y=\"2\"/>"
                  "<wp:lineTo x=\"1000000001\" y=\"0\"/></wp:wrapPolygon></wp:wrapTight>"),
       R"({"type":"tight","polygon":[{"x":1.0,"y":2.0},{"x":3.0,"y":4.0}]})"},
      {anchor("", "<wp:wrapTight><wp:wrapPolygon><wp:start x=\"1\" y=\"2\"/></wp:wrapPolygon></wp:wrapTight>"),
       R"({"type":"tight"})"},
      {anchor("", "<wp:wrapTopAndBottom><wp:wrapPolygon><wp:start x=\"-1000000000\" y=\"0\"/><wp:lineTo x=\"1\" "
                  "y=\"1.9\"/></wp:wrapPolygon></wp:wrapTopAndBottom>"),
       R"({"type":"topAndBottom","polygon":[{"x":-1000000000.0,"y":0.0},{"x":1.0,"y":1.0}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(wrap_json(c.xml), c.expected) << c.xml;
}

TEST(AnchorPlacement, PolygonExaminesAtMost2048Candidates) {
  std::string line_tos;
  for (int i = 0; i < 2100; ++i) line_tos += "<wp:lineTo x=\"" + std::to_string(i) + "\" y=\"0\"/>";
  Fragment polygon(std::string("<wp:wrapPolygon") + kWp + "><wp:start x=\"-1\" y=\"0\"/>" + line_tos +
                   "</wp:wrapPolygon>");
  const auto points = read_wrap_polygon(polygon.root());
  ASSERT_TRUE(points);
  // The start point and the lineTos 0..2046 make up the 2048, so the last x is 2046 and the other
  // 53 lineTos are left out.
  ASSERT_EQ(points->size(), 2048u);
  EXPECT_EQ(points->front().x, -1.0);
  EXPECT_EQ(points->back().x, 2046.0);

  // Dropped candidates count as examined.
  std::string bad;
  // The start point and these 2047 unreadable points use up the limit. The valid lineTo after them
  // is candidate 2049 and is not reached, which leaves one point, too few for a polygon.
  for (int i = 0; i < 2047; ++i) bad += "<wp:lineTo x=\"q\" y=\"0\"/>";
  Fragment spent(std::string("<wp:wrapPolygon") + kWp + "><wp:start x=\"1\" y=\"0\"/>" + bad +
                 "<wp:lineTo x=\"2\" y=\"0\"/></wp:wrapPolygon>");
  EXPECT_FALSE(read_wrap_polygon(spent.root()));
}

TEST(AnchorPlacement, EffectExtent) {
  // Four zeros count as no padding. As soon as one side differs from zero all four are written,
  // with 0 for a missing or unreadable one. Fractions are cut off, so 1.5 becomes 1, and negative
  // values are kept.
  const struct {
    std::string attributes;
    std::string expected;
  } cases[] = {
      {"l=\"0\" t=\"0\" r=\"0\" b=\"0\"", "none"},
      {"", "none"},
      {"l=\"500\"", R"({"top":0.0,"bottom":0.0,"left":500.0,"right":0.0})"},
      {"l=\"x\" t=\"-3\" r=\"1.5\" b=\"7\"", R"({"top":-3.0,"bottom":7.0,"left":0.0,"right":1.0})"},
  };
  for (const auto& c : cases) {
    Fragment element(std::string("<wp:effectExtent") + kWp + " " + c.attributes + "/>");
    const auto padding = read_effect_extent(&element.root());
    EXPECT_EQ(padding ? json::write_text(*padding, model::kImagePaddingJson) : "none", c.expected) << c.attributes;
  }
  // A missing element is passed as null and gives no padding.
  EXPECT_FALSE(read_effect_extent(nullptr));
}

// The chart fields that placement touches, as JSON.
std::string chart_placement_json(const std::string& drawing_inner, drawingml::Chart chart = {}) {
  Fragment drawing(std::string("<w:drawing") + kWp + ">" + drawing_inner + "</w:drawing>");
  // Changes the chart in place. The chart came in by value, so each case starts from an unchanged
  // copy of the preset.
  apply_chart_anchor(chart, drawing.children());
  std::string out;
  // Only fields that hold a value are printed, each but the last followed by a space. Expected
  // strings must match that spacing, and a cleared field shows by its absence.
  if (chart.description) out += "description=" + *chart.description + " ";
  if (chart.decorative) out += "decorative ";
  if (chart.relative_height) out += "relativeHeight=" + json::write_text(*chart.relative_height, json::kF64) + " ";
  if (chart.wrap) out += "wrap=" + json::write_text(*chart.wrap, drawingml::kImageWrapJson) + " ";
  if (chart.position) out += "position=" + json::write_text(*chart.position, drawingml::kImagePositionJson);
  return out;
}

TEST(AnchorPlacement, ChartPlacement) {
  // Without an inline or anchor the chart stays as it was, even if the drawing has a docPr of its
  // own. An anchor rewrites the placement: a missing relativeHeight clears the old 7, an empty
  // descr replaces the description, and a missing descr removes it. Its simplePos is ignored as
  // well, and the hidden flag comes from docPr, not from the anchor.
  const struct {
    std::string drawing_inner;
    std::string expected;
  } cases[] = {
      {"<wp:docPr descr=\"\"/>",
       R"(description=old relativeHeight=7.0 position=)"
       R"({"relativeHeight":7.0,"horizontal":{"relativeTo":"page"},"vertical":{"relativeTo":"page"}})"},
      // An inline keeps the position and relative height the chart already has.
      {"<x:anchor xmlns:x=\"urn:x\"/><wp:inline distL=\"5\"><wp:docPr descr=\"Sales\" decorative=\"1\"/></wp:inline>",
       R"(description=Sales decorative relativeHeight=7.0 wrap={"type":"inline"} position=)"
       R"({"relativeHeight":7.0,"horizontal":{"relativeTo":"page"},"vertical":{"relativeTo":"page"}})"},
      // An anchor always has a position; its own distances, hidden and locked flags do not count.
      {"<wp:anchor distL=\"635\" hidden=\"1\" locked=\"1\" simplePos=\"1\"><wp:simplePos x=\"1\" y=\"2\"/>"
       "<wp:docPr descr=\"\" decorative=\"true\"/><wp:wrapSquare distR=\"3\"/></wp:anchor>",
       std::string(R"(description= wrap={"type":"square","distR":3.0} position={)") + kDefaultAxes + "}"},
      {"<wp:anchor behindDoc=\"1\"><wp:docPr hidden=\"1\"/><wp:positionV relativeFrom=\"margin\"><wp:posOffset>9"
       "</wp:posOffset></wp:positionV></wp:anchor>",
       R"(wrap={"type":"behind"} position={"behindDoc":true,"hidden":true,"horizontal":{"relativeTo":"column"},)"
       R"("vertical":{"relativeTo":"margin","posOffset":9.0}})"},
  };
  // Every preset value differs from what the cases write, so the output tells kept fields from
  // replaced ones. The height 7 is set both on the chart and in its position, as the reader itself
  // stores it.
  drawingml::Chart placed;
  placed.description = "old";
  placed.relative_height = 7;
  placed.position = drawingml::ImagePosition{};
  placed.position->relative_height = 7;
  placed.position->horizontal.relative_to = "page";
  placed.position->vertical.relative_to = "page";
  for (const auto& c : cases) EXPECT_EQ(chart_placement_json(c.drawing_inner, placed), c.expected) << c.drawing_inner;
}

TEST(AnchorPlacement, RelativeHeightByFlavour) {
  // One attribute is read in three ways. Shapes take the leading integer, so "2.5e2" is 2 and
  // "0x10" is 0. Pictures and charts read the whole number, 250, but part on two inputs: hex is
  // nothing for a picture and 16 for a chart, while an empty value is 0 for a picture and nothing
  // for a chart.
  const struct {
    std::string written;
    std::string shape;
    std::string picture;
    std::string chart;
  } cases[] = {
      {"2.5e2", "2.0", "250.0", "250.0"},
      {"0x10", "0.0", "none", "16.0"},
      {" 12 ", "12.0", "12.0", "12.0"},
      {"", "none", "0.0", "none"},
      {"-3.5", "-3.0", "-3.5", "-3.5"},
  };
  for (const auto& c : cases) {
    // The hidden attribute is there to make the shape reader return a position even when
    // relativeHeight is empty; otherwise the assertion below would fail for that case.
    const std::string xml = anchor("relativeHeight=\"" + c.written + "\" hidden=\"0\"");
    Fragment shape_anchor(xml);
    const auto position = read_anchor_position(shape_anchor.root());
    ASSERT_TRUE(position);
    EXPECT_EQ(position->relative_height ? json::write_text(*position->relative_height, json::kF64) : "none", c.shape)
        << c.written;

    const PicturePlacement picture = read_picture_placement(shape_anchor.root(), false);
    // A picture without a position and one whose position lacks a height both end up as "none".
    const auto picture_height = picture.position ? picture.position->relative_height : std::nullopt;
    EXPECT_EQ(picture_height ? json::write_text(*picture_height, json::kF64) : "none", c.picture) << c.written;

    drawingml::Chart chart;
    // The anchor text declares the wp prefix itself, so the drawing element does not need kWp
    // here.
    Fragment drawing(std::string("<w:drawing>") + xml + "</w:drawing>");
    apply_chart_anchor(chart, drawing.children());
    ASSERT_TRUE(chart.position);
    EXPECT_EQ(chart.relative_height ? json::write_text(*chart.relative_height, json::kF64) : "none", c.chart)
        << c.written;
    // The height is kept in two places that must agree, also when both are empty.
    EXPECT_EQ(chart.position->relative_height, chart.relative_height);
  }
}

TEST(AnchorPlacement, ChartExtentNeedsBothValues) {
  // Both sizes must be readable, and fractions are cut off: 457200.9 becomes 457200. Only the
  // first inline or anchor counts, so an empty inline hides the extent of the anchor after it. An
  // extent placed directly under the drawing is not used.
  const struct {
    std::string drawing_inner;
    std::optional<drawingml::ImageSize> expected;
  } cases[] = {
      {"<wp:anchor><wp:extent cx=\"914400\" cy=\"457200.9\"/></wp:anchor>", drawingml::ImageSize{914400, 457200}},
      {"<wp:inline><wp:extent cx=\"914400\"/></wp:inline>", std::nullopt},
      {"<wp:inline><wp:extent cx=\"914400\" cy=\"x\"/></wp:inline>", std::nullopt},
      {"<wp:inline/><wp:anchor><wp:extent cx=\"1\" cy=\"1\"/></wp:anchor>", std::nullopt},
      {"<wp:extent cx=\"1\" cy=\"1\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    Fragment drawing(std::string("<w:drawing") + kWp + ">" + c.drawing_inner + "</w:drawing>");
    EXPECT_EQ(read_chart_extent(drawing.children()), c.expected) << c.drawing_inner;
  }
}

}  // namespace
}  // namespace qo::reader
