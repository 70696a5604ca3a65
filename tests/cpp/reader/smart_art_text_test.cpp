// SmartArt drawing shapes: the text of their bodies as paragraphs, the shape index and the
// completion of the scene's shapes from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "model/drawing/preset_geometry.h"
#include "model/json/content/block_content_json.h"
#include "package/reader/drawing/anchors/drawing_frame.h"
#include "package/reader/drawing/smart_art/smart_art_shapes.h"
#include "package/reader/drawing/smart_art/smart_art_text.h"
#include "reader_fragment.h"
#include "xml/xml_names.h"

namespace {

using namespace qo::reader;
using qo::reader::testing::Fragment;

std::string compact(const qo::model::BlockContent& block) {
  return qo::json::to_compact_text(qo::model::block_content_to_json_value(block));
}

// Takes the a:p element as text and hands over its children only. "none" stands for a paragraph
// that yields no block, which keeps the expected values of the table plain strings.
std::string paragraph_json(const std::string& paragraph) {
  const Fragment fragment(paragraph);
  const auto block = smart_art_paragraph_block(fragment.children());
  return block ? compact(*block) : "none";
}

TEST(SmartArtText, ParagraphValues) {
  struct Case {
    std::string paragraph;
    std::string json;
  };
  // An empty formatting argument leaves the key out, while "{}" writes an empty object. The cases
  // need both: a run whose rPr sets nothing has no formatting at all, but one with a colourless
  // solid fill has an empty one.
  const auto run = [](std::string text, std::string formatting = "") {
    return "{\"content\":[{\"text\":\"" + text + "\",\"type\":\"text\"}]," +
           (formatting.empty() ? "" : "\"formatting\":" + formatting + ",") + "\"type\":\"run\"}";
  };
  const auto paragraph = [](std::string alignment, std::string runs) {
    return "{\"content\":[" + runs + "],\"formatting\":{\"alignment\":\"" + alignment +
           "\"},\"type\":\"paragraph\"}";
  };
  // Font sizes are given in hundredths of a point and come out in half-points: 1800 / 50 = 36, and
  // "9000pt" is read as 9000, giving 180. An alignment without a counterpart, such as dist, falls
  // back to left, as does a missing one. The latin typeface fills both ascii and hAnsi.
  const std::vector<Case> cases{
      {"<a:p><a:br/></a:p>", paragraph("left", run("\\n"))},
      {"<a:p><a:pPr algn=\"ctr\"/><a:r><a:rPr sz=\"1800\" b=\"1\" i=\"1\"/><a:t>x</a:t></a:r></a:p>",
       paragraph("center", run("x", "{\"bold\":true,\"fontSize\":36.0,\"italic\":true}"))},
      // "true" is not "1"; an rPr that sets nothing gives no formatting.
      {"<a:p><a:pPr algn=\"dist\"/><a:r><a:rPr b=\"true\"/><a:t>x</a:t></a:r></a:p>",
       paragraph("left", run("x"))},
      {"<a:p><a:r><a:rPr><a:ea typeface=\"MS Mincho\"/></a:rPr><a:t>x</a:t></a:r></a:p>",
       paragraph("left", run("x", "{\"fontFamily\":{\"eastAsia\":\"MS Mincho\"}}"))},
      {"<a:p><a:pPr algn=\"r\"/><a:r><a:rPr lang=\"de-DE\"><a:latin typeface=\"Arial\"/>"
       "<a:cs typeface=\"Nazli\"/></a:rPr><a:t>x</a:t></a:r></a:p>",
       paragraph("right",
                 run("x", "{\"fontFamily\":{\"ascii\":\"Arial\",\"cs\":\"Nazli\",\"hAnsi\":"
                          "\"Arial\"},\"language\":{\"latin\":\"de-DE\"}}"))},
      // A solid fill counts even without a readable colour.
      {"<a:p><a:pPr algn=\"just\"/><a:r><a:rPr><a:solidFill><a:srgbClr val=\"FF0000\"/>"
       "</a:solidFill></a:rPr><a:t>x</a:t></a:r><a:fld><a:rPr><a:solidFill/></a:rPr>"
       "<a:t>2</a:t></a:fld></a:p>",
       paragraph("both", run("x", "{\"color\":{\"rgb\":\"FF0000\"}}") + "," + run("2", "{}"))},
      // A size past the bound is left out; runs without text and other children give nothing.
      {"<a:p><a:r><a:rPr sz=\"9000pt\" b=\"0\"/><a:t>x</a:t></a:r><a:r><a:t/></a:r><a:endParaRPr/></a:p>",
       paragraph("left", run("x", "{\"fontSize\":180.0}"))},
      {"<a:p><a:r><a:rPr sz=\"-10000000000000\"/><a:t>x</a:t></a:r></a:p>",
       paragraph("left", run("x"))},
      {"<a:p><a:r><a:t/></a:r><a:endParaRPr/></a:p>", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(paragraph_json(c.paragraph), c.json) << c.paragraph;

  // The empty a:p in the middle gives no block, so three paragraphs leave two. A null body is
  // allowed and counts as empty.
  const Fragment body("<a:txBody><a:bodyPr/><a:p><a:r><a:t>one</a:t></a:r></a:p><a:p/>"
                      "<a:p><a:r><a:t>two</a:t></a:r></a:p></a:txBody>");
  EXPECT_EQ(read_smart_art_text_body(&body.root()).size(), 2u);
  EXPECT_TRUE(read_smart_art_text_body(nullptr).empty());
}

qo::xml::XmlElement smart_art_text_element(std::string name) { return qo::xml::XmlElement(std::move(name)); }

void add_child(qo::xml::XmlElement& parent, qo::xml::XmlNode child) {
  parent.children.push_back(std::move(child));
}

qo::xml::XmlNode text(std::string value) { return qo::xml::XmlNode{qo::xml::XmlText{std::move(value)}}; }

// `levels` elements nested inside each other, the innermost holding `inner`.
qo::xml::XmlElement nested(std::size_t levels, std::string name, qo::xml::XmlElement inner) {
  // Each round moves the tree built so far into a new parent, so the outermost element is made
  // last. A loop does this without recursion, however many levels are asked for; with 0 levels
  // inner comes back unchanged.
  for (std::size_t i = 0; i < levels; ++i) {
    qo::xml::XmlElement outer = smart_art_text_element(name);
    add_child(outer, qo::xml::XmlNode{std::move(inner)});
    inner = std::move(outer);
  }
  return inner;
}

TEST(SmartArtText, RunTextTakesWholeTElementsWithinTheirDepth) {
  // A t element whose own content nests far deeper than any stack could follow.
  qo::xml::XmlElement leaf = smart_art_text_element("x");
  add_child(leaf, text("deep"));
  qo::xml::XmlElement t = smart_art_text_element("a:t");
  add_child(t, text("a"));
  // This depth lies inside a t element and is not subject to the limit tested below, so "deep"
  // must still be collected. The CDATA after it shows that the text keeps document order.
  add_child(t, qo::xml::XmlNode{nested(200000, "x", std::move(leaf))});
  add_child(t, qo::xml::XmlNode{qo::xml::XmlCData{"b"}});
  qo::xml::XmlElement run = smart_art_text_element("a:r");
  add_child(run, qo::xml::XmlNode{std::move(t)});

  // t elements 33 levels below the run count, 34 levels below do not.
  qo::xml::XmlElement reached = smart_art_text_element("a:t");
  add_child(reached, text("c"));
  // 32 wrappers put the t element itself at level 33, the last one searched. The 33 wrappers below
  // put the other at level 34.
  add_child(run, qo::xml::XmlNode{nested(32, "y", std::move(reached))});
  qo::xml::XmlElement too_deep = smart_art_text_element("a:t");
  add_child(too_deep, text("d"));
  add_child(run, qo::xml::XmlNode{nested(33, "y", std::move(too_deep))});

  // "a", "deep" and "b" come from the first t element and "c" from the one at level 33; the "d" at
  // level 34 is absent.
  EXPECT_EQ(collect_run_text(run), "adeepbc");
}

TEST(SmartArtShapes, IndexAndShapeCompletion) {
  // The four shapes cover the cases of the completion: a box with preset and text, a connector
  // without a preset, a connector with one, and a shape inside a group whose only run is empty.
  const Fragment part(
      "<dsp:spTree xmlns:dsp=\"d\"><dsp:nvGrpSpPr><dsp:cNvPr id=\"0\" name=\"\"/></dsp:nvGrpSpPr>"
      "<dsp:sp><dsp:nvSpPr><dsp:cNvPr id=\"1\" name=\"box\"/></dsp:nvSpPr><dsp:spPr>"
      "<a:prstGeom prst=\"roundRect\"/></dsp:spPr><dsp:txBody><a:p><a:r><a:t>Box</a:t></a:r>"
      "</a:p></dsp:txBody></dsp:sp>"
      "<dsp:cxnSp><dsp:nvCxnSpPr><dsp:cNvPr id=\"2\"/></dsp:nvCxnSpPr><dsp:spPr/></dsp:cxnSp>"
      "<dsp:cxnSp><dsp:nvCxnSpPr><dsp:cNvPr id=\"3\"/></dsp:nvCxnSpPr><dsp:spPr>"
      "<a:prstGeom prst=\"bentConnector3\"/></dsp:spPr></dsp:cxnSp>"
      "<dsp:grpSp><dsp:sp><dsp:nvSpPr><dsp:cNvPr id=\"4\"/></dsp:nvSpPr><dsp:spPr/>"
      "<dsp:txBody><a:p><a:r><a:t></a:t></a:r></a:p></dsp:txBody></dsp:sp></dsp:grpSp>"
      "</dsp:spTree>");
  const SmartArtShapeIndex index = index_smart_art_shapes(part.root());
  // The ids 1 to 4 are indexed, the last from within the nested group. The id 0 belongs to the
  // tree's own properties and is not a shape.
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(qo::xml::local_name(index.at("2").front()->name), "cxnSp");

  qo::model::DrawingScene scene = build_drawing_scene(part.root());
  // Collecting the shapes also changes the scene through the root pointer, so the copy has to be
  // taken before that call to have the earlier text body to compare with.
  const qo::model::DrawingScene before = scene;
  ASSERT_TRUE(scene.root);
  const std::vector<qo::model::Shape> shapes = collect_smart_art_shapes(&*scene.root, index);
  // The result is a flat list in document order: the shape inside the group follows the three
  // top-level ones.
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].shape_type, "roundRect");
  ASSERT_TRUE(shapes[0].text_body);
  ASSERT_EQ(shapes[0].text_body->content.size(), 1u);
  EXPECT_NE(compact(shapes[0].text_body->content[0]).find("\"text\":\"Box\""), std::string::npos);
  // A connector without a preset becomes a straight connector with that preset's outline.
  EXPECT_EQ(shapes[1].shape_type, "straightConnector1");
  // The outline is compared twice: with what the preset builder returns, and with the literal line
  // from (0, 0) to (1, 1), so that a change in the builder shows up here too.
  EXPECT_EQ(shapes[1].geometry_path,
            qo::drawingml::build_preset_geometry("straightConnector1", {}, 1.0));
  EXPECT_EQ(shapes[1].geometry_path,
            (qo::drawingml::GeometryPath{qo::drawingml::geometry_path::Move{0, 0},
                                         qo::drawingml::geometry_path::Line{1, 1}}));
  EXPECT_EQ(shapes[2].shape_type, "bentConnector3");
  // Only empty runs: the shape keeps the text body the scene gave it.
  const auto& kept = *(*before.root->children)[3].children->at(0).shape;
  EXPECT_EQ(shapes[3].text_body, kept->text_body);
  // The scene's own shapes carry the same changes.
  EXPECT_EQ(**(*scene.root->children)[1].shape, shapes[1]);
  // A scene without a root may be passed as null and gives no shapes.
  EXPECT_TRUE(collect_smart_art_shapes(nullptr, index).empty());

  // At most 4096 elements are kept; past that a repeated id takes the later element.
  std::string many = "<dsp:spTree xmlns:dsp=\"d\">";
  for (int i = 0; i < 4100; ++i) {
    many += "<dsp:sp><dsp:nvSpPr><dsp:cNvPr id=\"" + std::to_string(i) +
            "\"/></dsp:nvSpPr></dsp:sp>";
  }
  many += "<dsp:cxnSp><dsp:nvCxnSpPr><dsp:cNvPr id=\"1\"/></dsp:nvCxnSpPr></dsp:cxnSp>";
  const Fragment many_shapes(many + "</dsp:spTree>");
  const SmartArtShapeIndex full = index_smart_art_shapes(many_shapes.root());
  // The size counts distinct ids. The connector comes after the limit was reached but repeats id
  // 1, so it is added under that id without a new entry.
  EXPECT_EQ(full.size(), 4096u);
  EXPECT_EQ(qo::xml::local_name(full.at("1").back()->name), "cxnSp");
}

TEST(SmartArtShapes, ShapesSharingAnIdKeepTheirOwnText) {
  // Diagram drawing parts give every shape the id 0: each shape still takes its own element.
  std::string tree = "<dsp:spTree xmlns:dsp=\"d\">";
  for (const char* text : {"top", "middle", "bottom"}) {
    tree += std::string("<dsp:sp><dsp:nvSpPr><dsp:cNvPr id=\"0\" name=\"\"/></dsp:nvSpPr><dsp:spPr/>"
                        "<dsp:txBody><a:p><a:r><a:t>") + text + "</a:t></a:r></a:p></dsp:txBody></dsp:sp>";
  }
  tree += "<dsp:cxnSp><dsp:nvCxnSpPr><dsp:cNvPr id=\"0\"/></dsp:nvCxnSpPr><dsp:spPr/></dsp:cxnSp>";
  const Fragment part(tree + "</dsp:spTree>");
  const SmartArtShapeIndex index = index_smart_art_shapes(part.root());
  // One id holds a list of elements. Its document order matters, because shapes with the same id
  // are matched to the elements by their turn.
  ASSERT_EQ(index.at("0").size(), 4u);
  qo::model::DrawingScene scene = build_drawing_scene(part.root());
  const std::vector<qo::model::Shape> shapes = collect_smart_art_shapes(&*scene.root, index);
  ASSERT_EQ(shapes.size(), 4u);
  const std::vector<std::string> texts{"top", "middle", "bottom"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(shapes[i].text_body) << i;
    EXPECT_NE(compact(shapes[i].text_body->content.at(0)).find("\"text\":\"" + texts[i] + "\""),
              std::string::npos)
        << i;
    // Had a box been completed from the connector, which shares its id and comes last, it would
    // carry the connector's preset.
    EXPECT_NE(shapes[i].shape_type, "straightConnector1") << i;
  }
  EXPECT_EQ(shapes[3].shape_type, "straightConnector1");
}

}  // namespace
