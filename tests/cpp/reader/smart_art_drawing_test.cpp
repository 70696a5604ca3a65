// SmartArt diagrams in run drawings: which parts are read, the fallback boxes of the three
// layout families, the warnings and the parse errors of the diagram parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/json/pictures_shapes/shape_json.h"
#include "package/reader/drawing/drawing_object_reader.h"
#include "package/reader/drawing/smart_art/smart_art_drawing.h"
#include "drawing_reading.h"
#include "reader_fragment.h"

namespace {

using namespace qo::reader;
using qo::reader::testing::DrawingReading;
using qo::reader::testing::Fragment;

// A diagram of the given extent whose relIds name rIdD (data) and rIdL (layout).
std::string diagram(std::string extent = "cx=\"5486400\" cy=\"3200400\"") {
  // Only rIdD and rIdL get relationships in these tests. The style and colour ids rIdQ and rIdC
  // stay unresolved, and the drawn cases still expect no warning.
  return "<w:drawing><wp:inline><wp:extent " + extent +
         "/><wp:docPr id=\"1\" name=\"Diagram 1\"/><a:graphic><a:graphicData>"
         "<dgm:relIds r:dm=\"rIdD\" r:lo=\"rIdL\" r:qs=\"rIdQ\" r:cs=\"rIdC\"/>"
         "</a:graphicData></a:graphic></wp:inline></w:drawing>";
}

// The leading point of type doc carries text of its own but must not become a box: four texts are
// expected to give four boxes. With an empty list it is the only point, which makes a diagram with
// nothing to draw.
std::string data_part(const std::vector<std::string>& texts) {
  std::string data = "<dgm:dataModel xmlns:dgm=\"d\" xmlns:a=\"a\"><dgm:ptLst>"
                     "<dgm:pt modelId=\"0\" type=\"doc\"><dgm:t><a:p><a:r><a:t>doc</a:t></a:r>"
                     "</a:p></dgm:t></dgm:pt>";
  for (const std::string& text : texts) {
    data += "<dgm:pt><dgm:t><a:p><a:r><a:t>" + text + "</a:t></a:r></a:p></dgm:t></dgm:pt>";
  }
  return data + "</dgm:ptLst></dgm:dataModel>";
}

// A reading with the diagram's relationships, its data part and a layout part holding `layout`.
DrawingReading diagram_reading(const std::vector<std::string>& texts, std::string_view layout) {
  DrawingReading reading;
  reading.add_relationship("rIdD", "t", "diagrams/data1.xml");
  reading.add_relationship("rIdL", "t", "diagrams/layout1.xml");
  // Relationship targets are relative while parts are stored under their full names, so a part is
  // found only once its target has been resolved against "word/".
  reading.add_diagram_part("word/diagrams/data1.xml", data_part(texts));
  reading.add_diagram_part("word/diagrams/layout1.xml",
                           "<dgm:layoutDef xmlns:dgm=\"d\">" + std::string(layout) +
                               "</dgm:layoutDef>");
  return reading;
}

// The boxes of the diagram read through the run drawing entry, as {x, y, width, height, preset}.
struct Box {
  double x, y, width, height;
  std::string preset;
  bool operator==(const Box&) const = default;
};

// Rounded to millionths: 0.58 × 100 is 57.99999999999999 in binary floating point.
std::vector<Box> boxes_of(const qo::model::Shape& group) {
  const auto near = [](double value) { return std::round(value * 1e6) / 1e6; };
  std::vector<Box> boxes;
  // The group must have children and each child an offset, since both are dereferenced unchecked.
  for (const auto& child : *group.children) {
    boxes.push_back({near(child.offset->x), near(child.offset->y), near(child.size.width),
                     near(child.size.height), child.shape_type});
  }
  return boxes;
}

// Reads one drawing and returns its group, or nullopt if no diagram was drawn. A read error is
// recorded as a test failure here and also ends in nullopt, so tests that expect an error call
// read_drawing_object themselves. The reading is taken by reference because its warnings and memo
// are checked after the call.
std::optional<qo::model::Shape> read_diagram(DrawingReading& reading, const std::string& xml) {
  const Fragment drawing(xml);
  auto context = reading.context();
  auto read = read_drawing_object(drawing.root(), context);
  EXPECT_TRUE(read) << (read ? "" : read.error().message());
  // A diagram that is not drawn leaves the drawing's placeholder in the run.
  if (!read || !*read || is_kept_drawing_placeholder(**read)) return std::nullopt;
  // The object has to be a shape at this point: get_if yields null for any other alternative. The
  // result holds the Shape by value, because read ends with this function.
  return (*std::get_if<qo::model::run_content::Shape>(&**read)).shape.get();
}

TEST(SmartArtDrawing, ProcessFallbackRowOfChevrons) {
  DrawingReading reading = diagram_reading({"A", "B", "C", "D"}, "<dgm:title val=\"Basic Process\"/>");
  const auto group = read_diagram(reading, diagram());
  ASSERT_TRUE(group);
  // The gap is 4% of the width, at most 182880: 5486400 × 0.04 is 219456, so 182880 applies. Four
  // boxes and five gaps fill the width: (5486400 − 5 × 182880) / 4 = 1143000. The next box starts
  // 1143000 + 182880 further right, at 1508760. The height is 45% of 3200400, which is 1440180,
  // centred at (3200400 − 1440180) / 2 = 880110.
  const std::vector<Box> expected{{182880, 880110, 1143000, 1440180, "chevron"},
                                  {1508760, 880110, 1143000, 1440180, "chevron"},
                                  {2834640, 880110, 1143000, 1440180, "chevron"},
                                  {4160520, 880110, 1143000, 1440180, "chevron"}};
  EXPECT_EQ(boxes_of(*group), expected);
  // The group carries the diagram's size and the drawing's non-visual properties.
  std::string json;
  qo::model::write_shape_json(*group, json);
  // The fragment is matched as one string, so it also fixes the order of the keys and the explicit
  // "none" fill and zero outline of the group.
  EXPECT_NE(json.find("\"size\":{\"width\":5486400.0,\"height\":3200400.0},\"fill\":{\"type\":"
                      "\"none\"},\"outline\":{\"width\":0.0},\"children\":["),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"scene\":{\"version\":1.0"), std::string::npos) << json;
  EXPECT_TRUE(reading.warnings.empty());
}

TEST(SmartArtDrawing, HierarchyAndListLayouts) {
  struct Case {
    std::string layout;
    std::vector<std::string> texts;
    std::vector<Box> boxes;
  };
  // Extent 1000 × 100: gap min(40, 182880) = 40.
  const std::vector<Case> cases{
      {"<x id=\"urn:x/orgChart1\"/>", {"Top"}, {{310, 8, 380, 22, "roundRect"}}},
      {"<x name=\"hierarchy\"/>",
       {"Top", "L", "R"},
       {{310, 8, 380, 22, "roundRect"}, {40, 58, 440, 22, "roundRect"},
        {520, 58, 440, 22, "roundRect"}}},
      {"<x name=\"Basic List\"/>",
       {"a", "b"},
       {{40, 27.5, 440, 45, "roundRect"}, {520, 27.5, 440, 45, "roundRect"}}},
  };
  for (const Case& c : cases) {
    DrawingReading reading = diagram_reading(c.texts, c.layout);
    const auto group = read_diagram(reading, diagram("cx=\"1000\" cy=\"100\""));
    ASSERT_TRUE(group) << c.layout;
    EXPECT_EQ(boxes_of(*group), c.boxes) << c.layout;
  }
}

TEST(SmartArtDrawing, SkippedDiagramsAndTheirWarnings) {
  const std::string no_data(kSmartArtNoDataWarning);
  const std::string bad_layout(kSmartArtLayoutWarning);
  struct Case {
    std::string name;
    // Each case owns its reading, since reading a diagram adds warnings to it. That is why the
    // cases are moved in one by one and looped over by non-const reference.
    DrawingReading reading;
    std::vector<std::string> warnings;
  };
  std::vector<Case> cases;
  // A layout text that names both an excluded kind and a known family counts as unknown, so no
  // fallback boxes are drawn.
  cases.push_back({"cycle wins over hierarchy",
                   diagram_reading({"a"}, "<x name=\"Cycle\" id=\"hierarchy\"/>"), {bad_layout}});
  cases.push_back({"no family", diagram_reading({"a"}, "<x/>"), {bad_layout}});
  // A diagram whose data part is readable but holds no usable point is left out silently, unlike
  // one whose data part cannot be found.
  cases.push_back({"no point", diagram_reading({}, "<x name=\"process\"/>"), {}});
  {
    DrawingReading reading = diagram_reading({"a"}, "<x name=\"process\"/>");
    // The data part itself stays stored. Only the way from rIdD to it is cut, which is enough for
    // the no-data warning.
    reading.relationships = {};
    reading.add_relationship("rIdL", "t", "diagrams/layout1.xml");
    cases.push_back({"data id without relationship", std::move(reading), {no_data}});
  }
  {
    // Built by hand because diagram_reading adds a layout part as well.
    DrawingReading reading;
    reading.add_relationship("rIdD", "t", "diagrams/data1.xml");
    reading.add_diagram_part("word/diagrams/data1.xml", data_part({"a"}));
    cases.push_back({"no layout part", std::move(reading), {bad_layout}});
  }
  {
    DrawingReading reading = diagram_reading({"a"}, "<x name=\"process\"/>");
    reading.relationships = {};
    // A target with a scheme names no part of the package. The layout relationship is gone here
    // too, yet only the data warning is expected: missing data ends the diagram before its layout
    // can be reported.
    reading.add_relationship("rIdD", "t", "https://example.com/data1.xml");
    cases.push_back({"absolute data target", std::move(reading), {no_data}});
  }
  for (Case& c : cases) {
    EXPECT_FALSE(read_diagram(c.reading, diagram())) << c.name;
    // The whole list is compared, so an extra or repeated warning fails the case as well.
    EXPECT_EQ(c.reading.warnings, c.warnings) << c.name;
  }

  // A part without relationships never reads its diagrams and writes no warning.
  DrawingReading unrelated;
  EXPECT_FALSE(read_diagram(unrelated, diagram()));
  EXPECT_TRUE(unrelated.warnings.empty());
}

TEST(SmartArtDrawing, MalformedDataPartFails) {
  DrawingReading reading;
  reading.add_relationship("rIdD", "t", "diagrams/data1.xml");
  reading.add_relationship("rIdL", "t", "diagrams/layout1.xml");
  // Both elements are left open. The layout names a known family, so the data part is what makes
  // the read fail.
  reading.add_diagram_part("word/diagrams/data1.xml", "<dgm:dataModel><dgm:ptLst>");
  reading.add_diagram_part("word/diagrams/layout1.xml", "<x name=\"process\"/>");
  const Fragment drawing(diagram());
  auto context = reading.context();
  const auto read = read_drawing_object(drawing.root(), context);
  ASSERT_FALSE(read);
  // Only the start of the message is compared, which leaves the byte position free to change with
  // the parser.
  EXPECT_TRUE(read.error().message().starts_with("malformed XML in SmartArt data at byte "))
      << read.error().message();
}

// A diagram drawing part with one box of the given text and one connector.
std::string drawing_part(const std::string& text) {
  // The ellipse is a preset the fallback rows do not use, so the first child's preset tells which
  // way a diagram was drawn. The connector has an empty spPr and thus names no preset.
  return "<dsp:drawing xmlns:dsp=\"d\" xmlns:a=\"a\"><dsp:spTree><dsp:nvGrpSpPr>"
         "<dsp:cNvPr id=\"0\" name=\"\"/></dsp:nvGrpSpPr><dsp:sp modelId=\"{1}\"><dsp:nvSpPr>"
         "<dsp:cNvPr id=\"7\" name=\"\"/></dsp:nvSpPr><dsp:spPr><a:xfrm><a:off x=\"10\" y=\"20\"/>"
         "<a:ext cx=\"300\" cy=\"400\"/></a:xfrm><a:prstGeom prst=\"ellipse\"/></dsp:spPr>"
         "<dsp:txBody><a:p><a:r><a:t>" + text + "</a:t></a:r></a:p></dsp:txBody></dsp:sp>"
         "<dsp:cxnSp><dsp:nvCxnSpPr><dsp:cNvPr id=\"8\"/></dsp:nvCxnSpPr><dsp:spPr/></dsp:cxnSp>"
         "</dsp:spTree></dsp:drawing>";
}

TEST(SmartArtDrawing, DrawnFromTheDrawingPartBesideTheData) {
  struct Case {
    std::string name;
    std::string data_target;     // the data relationship's target
    std::string data_part;       // where the data part is stored
    std::string drawing_name;    // where the drawing part is stored
    std::string drawing;         // its text
    std::string first_preset;    // of the group's first child
  };
  const std::vector<Case> cases{
      // Drawn from the drawing part whatever the layout names.
      {"exact name", "diagrams/data1.xml", "word/diagrams/data1.xml", "word/diagrams/drawing1.xml",
       drawing_part("Drawn"), "ellipse"},
      {"second lookup", "diagrams/data1.xml", "word/diagrams/data1.xml",
       "word/other/Drawing1.XML", drawing_part("Drawn"), "ellipse"},
      {"upper-case data name", "diagrams/DATA12.XML", "word/diagrams/DATA12.XML",
       "word/diagrams/drawing12.xml", drawing_part("Drawn"), "ellipse"},
      // No number in the data part's name: the drawing part is never looked for.
      {"data without number", "diagrams/data.xml", "word/diagrams/data.xml",
       "word/diagrams/drawing.xml", drawing_part("Drawn"), "chevron"},
      {"another number", "diagrams/data1.xml", "word/diagrams/data1.xml",
       "word/diagrams/drawing2.xml", drawing_part("Drawn"), "chevron"},
      // A drawing part without shapes leaves the diagram to the fallback.
      {"no shapes", "diagrams/data1.xml", "word/diagrams/data1.xml", "word/diagrams/drawing1.xml",
       "<dsp:drawing xmlns:dsp=\"d\"><dsp:spTree/></dsp:drawing>", "chevron"},
      {"no root", "diagrams/data1.xml", "word/diagrams/data1.xml", "word/diagrams/drawing1.xml",
       "<!-- empty -->", "chevron"},
  };
  // The layout is a process in each case: "chevron" means the fallback was used, "ellipse" that
  // the drawing part was found. Its name takes the number of the data part, so DATA12.XML leads to
  // drawing12.xml. Failing an exact match, a part in another folder and with other letter case is
  // accepted too.
  for (const Case& c : cases) {
    DrawingReading reading;
    reading.add_relationship("rIdD", "t", c.data_target);
    reading.add_relationship("rIdL", "t", "diagrams/layout1.xml");
    reading.add_diagram_part(c.data_part, data_part({"Fallback"}));
    reading.add_diagram_part("word/diagrams/layout1.xml", "<x name=\"process\"/>");
    reading.add_diagram_part(c.drawing_name, c.drawing);
    const auto group = read_diagram(reading, diagram());
    ASSERT_TRUE(group) << c.name;
    ASSERT_FALSE(group->children->empty()) << c.name;
    EXPECT_EQ(group->children->front().shape_type, c.first_preset) << c.name;
    EXPECT_TRUE(reading.warnings.empty()) << c.name;
  }

  // The drawn group: the diagram's size, the part's shapes with their text, and the part's scene.
  DrawingReading reading = diagram_reading({"Fallback"}, "<x name=\"Cycle\"/>");
  // A Cycle layout alone gives no boxes and a layout warning. With a drawing part the layout is
  // not needed, so the group is drawn and the warnings stay empty.
  reading.add_diagram_part("word/diagrams/drawing1.xml", drawing_part("Drawn"));
  const auto group = read_diagram(reading, diagram());
  ASSERT_TRUE(group);
  EXPECT_TRUE(reading.warnings.empty());
  EXPECT_EQ(group->size.width, 5486400);
  ASSERT_EQ(group->children->size(), 2u);
  const qo::model::Shape& box = (*group->children)[0];
  // The child keeps the 300 of its own xfrm; it is not scaled to the size of the group.
  EXPECT_EQ(box.size.width, 300);
  EXPECT_EQ(box.offset->y, 20);
  std::string json;
  qo::model::write_shape_json(box, json);
  EXPECT_NE(json.find("\"text\":\"Drawn\""), std::string::npos) << json;
  EXPECT_EQ((*group->children)[1].shape_type, "straightConnector1");
  // The scene and its root are both optional, so both are asserted before the lines below
  // dereference them.
  ASSERT_TRUE(group->scene && (*group->scene)->root);
  EXPECT_EQ((*group->scene)->root->kind, "group");
  EXPECT_EQ((*group->scene)->root->children->size(), 2u);
}

TEST(SmartArtDrawing, MalformedDrawingPartFails) {
  DrawingReading reading = diagram_reading({"a"}, "<x name=\"process\"/>");
  // Data and layout would be enough for fallback boxes. A broken drawing part still fails the read
  // instead of falling back, unlike one that is absent or has no shapes.
  reading.add_diagram_part("word/diagrams/drawing1.xml", "<dsp:drawing><dsp:spTree>");
  const Fragment drawing(diagram());
  auto context = reading.context();
  const auto read = read_drawing_object(drawing.root(), context);
  ASSERT_FALSE(read);
  EXPECT_TRUE(read.error().message().starts_with("malformed XML in SmartArt drawing at byte "))
      << read.error().message();
}

TEST(SmartArtDrawing, LayoutAndDrawingPartWorkedOutOncePerOpen) {
  DrawingReading reading = diagram_reading({"a"}, "<x name=\"process\"/>");
  // Each call asks for a new context, but the memo belongs to the reading and carries the results
  // from one diagram to the next.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(read_diagram(reading, diagram()));
  ASSERT_EQ(reading.memo.layout_families.size(), 1u);
  EXPECT_EQ(reading.memo.layout_families.begin()->second, SmartArtLayoutFamily::Process);
  // The drawing part was looked for once too, and none was found.
  ASSERT_EQ(reading.memo.drawing_part_names.size(), 1u);
  // The stored nullopt means "looked for and not found". It differs from a missing entry, which
  // would start the search again.
  EXPECT_EQ(reading.memo.drawing_part_names.begin()->second, std::nullopt);
}

}  // namespace
