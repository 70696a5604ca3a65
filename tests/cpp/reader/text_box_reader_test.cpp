// Text boxes read with their paragraph: recognition, body properties, content, and the run the
// shape joins.
#include "package/reader/drawing/shapes/text_box_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reader/body_reading.h"
#include "common/json/codec.h"
#include "model/json/pictures_shapes/shape_json.h"
#include "model/json/pictures_shapes/shape_text_body_json.h"
#include "package/reader/drawing/shapes/text_box_body_properties.h"
#include "xml/xml_reader.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// Builds paragraphs with text boxes in their runs, reads them and compares the resulting shapes as
// JSON text. The helpers stack up: text_box makes the drawing, body adds the namespaces it needs,
// and shapes_of reads the result with a given BodyReading and lists the shapes of the first
// paragraph. The position printed before a shape tells which run the box joined. A failed read
// comes back as text starting with "error: ", so limits can be checked the same way.
constexpr const char* kTextBoxReaderNamespaces = " xmlns:wp=\"urn:wp\" xmlns:wps=\"urn:wps\"";

// A w:drawing holding a text box with the given bodyPr and content, in a wp:inline or wp:anchor.
std::string text_box(const std::string& content, const std::string& body_pr = "",
                     const std::string& frame = "wp:inline", const std::string& extent =
                         R"(<wp:extent cx="300" cy="400"/>)") {
  return "<w:drawing><" + frame + ">" + extent +
         R"(<wp:docPr id="7" name="Box"/><a:graphic><a:graphicData><wps:wsp><wps:spPr/>)" +
         "<wps:txbx><w:txbxContent>" + content + "</w:txbxContent></wps:txbx>" + body_pr +
         "</wps:wsp></a:graphicData></a:graphic></" + frame + "></w:drawing>";
}

std::string body(const std::string& inner) {
  return std::string("<w:body") + kTextBoxReaderNamespaces + ">" + inner + "</w:body>";
}

// The shapes appended to each run of the first paragraph, as JSON, one line per shape.
std::string shapes_of(BodyReading& reading, const std::string& paragraph_inner) {
  auto blocks = reading.blocks(body(para(paragraph_inner)));
  if (!blocks) return "error: " + blocks.error().message();
  std::string out;
  const model::Paragraph& paragraph = paragraph_at(*blocks, 0);
  for (std::size_t i = 0; i < paragraph.content.size(); ++i) {
    const auto* node = std::get_if<model::InlineNode>(&paragraph.content[i]);
    const model::Run* run = node ? node->get_if<model::Run>() : nullptr;
    // Runs directly in the paragraph are the ones looked at, so a shape inside a hyperlink does
    // not show up. The index still counts the items passed over, which makes the run after a
    // bookmark number 1.
    if (run == nullptr) continue;
    for (const model::RunContent& item : run->content) {
      const auto* shape = std::get_if<model::run_content::Shape>(&item);
      if (shape == nullptr) continue;
      out += std::to_string(i) + ": ";
      model::write_shape_json(*shape->shape, out);
      out += "\n";
    }
  }
  return out;
}

TEST(TextBoxReader, AttachesToTheRunAfterABookmark) {
  BodyReading reading;
  const std::string shapes = shapes_of(
      reading, R"(<w:bookmarkStart w:id="1" w:name="b"/><w:r>)" +
                   text_box(para(text_run("inside")) + para("")) + "</w:r>");
  // Blocks are kept as JSON value trees (keys in byte order), one per paragraph of the box.
  EXPECT_TRUE(shapes.starts_with(
      R"(1: {"type":"shape","shapeType":"rect","id":"7","name":"Box",)"
      R"("size":{"width":300.0,"height":400.0},"textBody":{"content":[)"
      R"({"content":[{"content":[{"preserveSpace":true,"text":"inside","type":"text"}],"type":"run"}],)"))
      << shapes;
  EXPECT_NE(shapes.find(R"({"content":[],"textId":)"), std::string::npos) << shapes;
  EXPECT_EQ(std::count(shapes.begin(), shapes.end(), '\n'), 1) << "one shape";
}

TEST(TextBoxReader, BodyProperties) {
  struct Case {
    const char* body_pr;
    const char* expected;  // the text body; the properties are the shape reader's
  };
  // The rotation counts 60000ths of a degree, so 5400000 is 90. "ctr" becomes "middle", but
  // "center" is dropped. With two auto-fit children the later one is reported. Upright, wrap and
  // column settings do not appear in the shape, though the next test finds them in the reader's
  // own record. The last row has no bodyPr and still gets a text body; its extra brace pins that
  // body as the shape's last member.
  const Case cases[] = {
      {R"(<wps:bodyPr vert="wordArtVertRtl" rot="5400000" anchor="ctr"/>)",
       R"("textBody":{"vertical":true,"rotation":90.0,"anchor":"middle","content":[]})"},
      {R"(<wps:bodyPr vert="horz" upright="0" anchorCtr="true" anchor="center"/>)",
       R"("textBody":{"content":[]})"},
      {R"(<wps:bodyPr tIns="45720" upright="1" wrap="square" vertOverflow="clip" horzOverflow="x"/>)",
       R"("textBody":{"margins":{"top":45720.0},"content":[]})"},
      {R"(<wps:bodyPr><a:normAutofit fontScale="62500"/><a:noAutofit/></wps:bodyPr>)",
       R"("textBody":{"autoFit":"none","content":[]})"},
      {R"(<wps:bodyPr><a:spAutoFit/><a:normAutofit/><a:prstTxWarp/><a:prstTxWarp prst="x"/></wps:bodyPr>)",
       R"("textBody":{"autoFit":"normal","content":[]})"},
      {R"(<wps:bodyPr numCol="2" spcCol="2000000000000" fromWordArt="1"/>)",
       R"("textBody":{"content":[]})"},
      {R"(<wps:bodyPr anchorCtr="true" anchor="center"/>)", R"("textBody":{"content":[]})"},
      {R"(<wps:bodyPr/>)", R"("textBody":{"content":[]})"},
      {"", R"("textBody":{"content":[]}})"},
  };
  for (const Case& c : cases) {
    BodyReading reading;
    const std::string shapes = shapes_of(reading, "<w:r>" + text_box("", c.body_pr) + "</w:r>");
    EXPECT_NE(shapes.find(c.expected), std::string::npos) << c.body_pr << "\n" << shapes;
  }
}

TEST(TextBoxReader, OwnBodyPropertyRules) {
  struct Case {
    const char* body_pr;
    const char* expected;  // "" for no record
  };
  // Read directly, the same settings keep more than the shape does: the direction by name,
  // upright, wrap, columns and an unscaled fontScale. Once there is a record, margins is written
  // even when empty. In these rows a flag is set by "1" but not by "true", so the last row yields
  // no record. The huge spcCol and rot are left out without dropping the rest.
  const Case cases[] = {
      {R"(<wps:bodyPr vert="wordArtVertRtl" rot="5400000" anchor="ctr"/>)",
       R"({"vertical":"wordArtVertical","rotation":90.0,"anchor":"middle","margins":{}})"},
      {R"(<wps:bodyPr vert="horz" upright="0" anchorCtr="true" anchor="center"/>)",
       R"({"vertical":"horizontal","margins":{}})"},
      {R"(<wps:bodyPr tIns="45720" upright="1" wrap="square" vertOverflow="clip" horzOverflow="x"/>)",
       R"({"upright":true,"wrap":"square","verticalOverflow":"clip","margins":{"top":45720.0}})"},
      {R"(<wps:bodyPr><a:normAutofit fontScale="62500"/><a:noAutofit/></wps:bodyPr>)",
       R"({"margins":{},"autoFit":"none","fontScale":62500.0})"},
      {R"(<wps:bodyPr><a:spAutoFit/><a:normAutofit/><a:prstTxWarp/><a:prstTxWarp prst="x"/></wps:bodyPr>)",
       R"({"margins":{},"autoFit":"normal"})"},
      {R"(<wps:bodyPr numCol="2" spcCol="2000000000000" fromWordArt="1" rot="120000000000000000"/>)",
       R"({"columns":2.0,"margins":{},"fromWordArt":true})"},
      {R"(<wps:bodyPr upright="true" anchorCtr="0"/>)", ""},
  };
  for (const Case& c : cases) {
    // The number 11 is the length of "<wps:bodyPr", so the namespaces land right after the element
    // name. Every row has to start with that tag.
    Fragment body_pr(std::string(c.body_pr).insert(11, kTextBoxReaderNamespaces));
    const auto properties = qo::reader::read_text_box_body_properties(&body_pr.root());
    const std::string json =
        properties ? qo::json::write_text(*properties, model::kShapeTextBodyPropertiesJson) : "";
    EXPECT_EQ(json, c.expected) << c.body_pr;
  }
}

TEST(TextBoxReader, RunChoiceAndDrawingsThatAreNoTextBox) {
  struct Case {
    std::string inner;
    const char* expected_start;  // "" when no shape is expected
  };
  const std::string box = text_box(para(text_run("x")));
  // The expected starts are positions in the paragraph: in the second row the field is item 0 and
  // the run with "z" is item 1. The last two rows hold no text box: one has an empty wsp, the
  // other a wsp from another namespace.
  const Case cases[] = {
      {"<w:r>" + box + "</w:r><w:r><w:t>y</w:t></w:r>", "0: "},
      // A run taken into a field hands the text box to the paragraph's last run.
      {field_char("begin") + "<w:r>" + box + "</w:r>" + field_char("end") + text_run("z"), "1: "},
      {"<w:hyperlink><w:r>" + box + "</w:r></w:hyperlink>", ""},
      {R"(<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><wps:wsp/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)",
       ""},
      {R"(<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><x:wsp xmlns:x="urn:x"><wps:txbx/></x:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)",
       ""},
  };
  for (const Case& c : cases) {
    BodyReading reading;
    const std::string shapes = shapes_of(reading, c.inner);
    if (*c.expected_start == '\0') {
      // This looks for a text body and not for empty output, so a drawing read as a shape without
      // text would still pass.
      EXPECT_EQ(shapes.find("textBody"), std::string::npos) << c.inner << "\n" << shapes;
    } else {
      EXPECT_TRUE(shapes.starts_with(c.expected_start)) << c.inner << "\n" << shapes;
    }
  }
}

TEST(TextBoxReader, FrameValuesWhenTheShapeCannotBeRead) {
  BodyReading reading;
  // Sizes take the leading whole number: "abc" gives 0 and "1e5" gives 1, not 100000. An anchored
  // box without a wrap element is "inFront", while an inline one gets neither wrap nor position.
  const std::string shapes = shapes_of(
      reading, "<w:r>" + text_box("", "", "wp:anchor", R"(<wp:extent cx="abc" cy="1e5"/>)") + "</w:r>");
  EXPECT_NE(shapes.find(R"("size":{"width":0.0,"height":1.0},"wrap":{"type":"inFront"})"), std::string::npos) << shapes;
  BodyReading inline_reading;
  const std::string inline_shapes = shapes_of(inline_reading, "<w:r>" + text_box("") + "</w:r>");
  EXPECT_EQ(inline_shapes.find("\"position\""), std::string::npos) << inline_shapes;
  EXPECT_EQ(inline_shapes.find("\"wrap\""), std::string::npos) << inline_shapes;
}

TEST(TextBoxReader, NestedBoxesAndTheNestingLimit) {
  const std::string inner_box = text_box(para(text_run("deep")));
  const std::string outer = "<w:r>" + text_box(para("<w:r>" + inner_box + "</w:r>")) + "</w:r>";
  BodyReading reading;
  const std::string shapes = shapes_of(reading, outer);
  // The inner box sits in a value tree with sorted keys, so its id comes before shapeType, the
  // reverse of the outer shape.
  EXPECT_NE(shapes.find(R"("content":[{"content":[{"shape":{"id":"7","name":"Box","shapeType":"rect",)"),
            std::string::npos)
      << shapes;
  EXPECT_NE(shapes.find(R"("text":"deep")"), std::string::npos) << shapes;

  // Two nested boxes need a limit of 2: both 0 and 1 end in the error, and 2 gives the same text
  // as the default limits.
  for (std::uint64_t limit : {0u, 1u}) {
    qo::package::ParseLimits limits;
    limits.nestingDepth = limit;
    BodyReading limited(limits);
    EXPECT_EQ(shapes_of(limited, outer),
              "error: resource limit nestingDepth exceeded in word/document.xml")
        << limit;
  }
  qo::package::ParseLimits two;
  two.nestingDepth = 2;
  BodyReading enough(two);
  EXPECT_EQ(shapes_of(enough, outer), shapes);
}

// The body paragraph of `boxes` text boxes, each inside the previous one's content.
std::string nested_boxes(std::uint64_t boxes) {
  std::string content = para(text_run("core"));
  // Wraps from the inside out in a loop, so building the text needs no recursion; 0 boxes leave
  // the core paragraph alone.
  for (std::uint64_t i = 0; i < boxes; ++i) content = para("<w:r>" + text_box(content) + "</w:r>");
  return body(content);
}

TEST(TextBoxReader, BoxesNestedToTheCeilingDoNotCrash) {
  qo::package::ParseLimits limits;
  limits.nestingDepth = qo::package::kNestingDepthCeiling;
  // Each box adds eight nested elements from w:r to w:txbxContent, besides its paragraph, so the
  // XML depth limit is set high to let the nesting limit be the one that is reached.
  limits.xmlDepth = 100000;
  for (std::uint64_t boxes : {qo::package::kNestingDepthCeiling, qo::package::kNestingDepthCeiling + 1}) {
    qo::package::ParseBudget parse_budget(limits);
    // Parsing is a step of its own and must succeed for both depths, so the failure one past the
    // ceiling is known to come from the reader. The nodes own the tree and must outlive the read
    // below.
    auto nodes = qo::xml::parse_xml_tree(nested_boxes(boxes), "t.xml", parse_budget);
    ASSERT_TRUE(nodes) << nodes.error().message();
    BodyReading reading(limits);
    auto blocks =
        qo::reader::read_block_content(reading.context(), *nodes->front().as_element(), 0, false);
    if (boxes == qo::package::kNestingDepthCeiling) {
      ASSERT_TRUE(blocks) << blocks.error().message();
      EXPECT_EQ(blocks->size(), 1u);
    } else {
      ASSERT_FALSE(blocks);
      EXPECT_EQ(blocks.error().message(), "resource limit nestingDepth exceeded in word/document.xml");
    }
  }
}

TEST(TextBoxReader, LoneFieldBeginsInsideABoxEndAtOnce) {
  std::string content;
  // Each of the 20 paragraphs opens a field that nothing closes. Reading has to end in an error
  // under the default limits, and it is the number of blocks that runs out, not the nesting depth.
  for (int i = 0; i < 20; ++i) content += para(field_char("begin"));
  BodyReading reading;
  const std::string shapes = shapes_of(reading, "<w:r>" + text_box(content) + "</w:r>");
  EXPECT_EQ(shapes, "error: resource limit blocks exceeded in word/document.xml");
}

}  // namespace
