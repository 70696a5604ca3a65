/*
 * Checks how the text settings of a shape are read from its bodyPr and its text box content. One
 * call yields two results: properties, the fuller set of attributes, and body, a smaller form that
 * also carries the content. Both are compared as JSON for each case, since the same attribute may
 * appear in one and not in the other.
 */
#include "package/reader/drawing/shapes/shape_body_properties.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/shape_text_body_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

struct BodyCase {
  std::string body_pr;  // empty: no bodyPr
  const char* properties;
  const char* body;
};

// Either element may be missing, and the reader then gets a null pointer for it. bodyPr is looked
// up by local name, so its prefix is free, while the text box content must be written as
// w:txbxContent.
ShapeText shape_body_properties_read(const std::string& body_pr, const std::string& content) {
  Fragment holder("<holder>" + body_pr + content + "</holder>");
  const xml::XmlElement* properties = xml::find_child_by_local_name(holder.root(), "bodyPr");
  const xml::XmlElement* box = xml::find_child_by_qname(holder.root(), "w:txbxContent");
  return read_body_properties(properties, box);
}

// Words outside the known set, such as "vertical" or "Square", are dropped without affecting the
// other attributes. The rotation -5400000 divided by 60000 gives -90. Empty margins are written in
// the properties but left out of the body, and upright, wrap and columns appear in the properties
// alone. With both autofit children, the mode is "none" yet the scales of normAutofit are kept.
TEST(ShapeBodyProperties, AttributesAndChildren) {
  const BodyCase cases[] = {
      {R"(<a:bodyPr lIns="91440"/>)", R"({"margins":{"left":91440.0}})",
       R"({"margins":{"left":91440.0},"content":[]})"},
      {"<a:bodyPr/>", R"({"margins":{}})", R"({"content":[]})"},
      {R"(<a:bodyPr vert="eaVert"/>)", R"({"vertical":"eastAsianVertical","margins":{}})",
       R"({"vertical":true,"content":[]})"},
      {R"(<a:bodyPr vert="horz"/>)", R"({"vertical":"horizontal","margins":{}})", R"({"content":[]})"},
      {R"(<a:bodyPr vert="vertical" anchor="middle" wrap="Square" horzOverflow="ellipsis"/>)",
       R"({"margins":{}})", R"({"content":[]})"},
      {R"(<a:bodyPr anchor="ctr" anchorCtr="true" upright="off" rot="-5400000"/>)",
       R"({"rotation":-90.0,"upright":false,"anchor":"middle","anchorCenter":true,"margins":{}})",
       R"({"rotation":-90.0,"anchor":"middle","anchorCenter":true,"content":[]})"},
      {R"(<a:bodyPr rot="" upright="True" fromWordArt="1" numCol="2" spcCol="99999999999999"/>)",
       R"({"columns":2.0,"margins":{},"fromWordArt":true})", R"({"content":[]})"},
      {R"(<a:bodyPr wrap="none" horzOverflow="clip" vertOverflow="ellipsis"/>)",
       R"({"wrap":"none","horizontalOverflow":"clip","verticalOverflow":"ellipsis","margins":{}})",
       R"({"content":[]})"},
      {R"(<a:bodyPr><a:normAutofit fontScale="62500" lnSpcReduction="20000"/><a:noAutofit/></a:bodyPr>)",
       R"({"margins":{},"autoFit":"none","fontScale":62500.0,"lineSpacingReduction":20000.0})",
       R"({"autoFit":"none","content":[]})"},
      {R"(<a:bodyPr><a:spAutoFit/></a:bodyPr>)", R"({"margins":{},"autoFit":"shape"})",
       R"({"autoFit":"shape","content":[]})"},
      {R"(<a:bodyPr><x:prstTxWarp xmlns:x="urn:x" prst=""/></a:bodyPr>)",
       R"({"margins":{},"presetTextWarp":""})", R"({"content":[]})"},
  };
  for (const BodyCase& c : cases) {
    const ShapeText text = shape_body_properties_read(c.body_pr, "");
    EXPECT_EQ(json_or_none(text.properties, model::kShapeTextBodyPropertiesJson), c.properties) << c.body_pr;
    EXPECT_EQ(json_or_none(text.body, model::kShapeTextBodyJson), c.body) << c.body_pr;
  }
}

// The content has four w:p elements, but the one inside the table cell is not a direct child, so
// three placeholders come out. They are empty, as the paragraphs' own content is not read here.
TEST(ShapeBodyProperties, OnePlaceholderPerDirectParagraph) {
  const std::string content =
      "<w:txbxContent><w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/><w:p/></w:txbxContent>";
  const char* three = R"({"content":[)"
                      R"({"content":[],"formatting":{},"type":"paragraph"},)"
                      R"({"content":[],"formatting":{},"type":"paragraph"},)"
                      R"({"content":[],"formatting":{},"type":"paragraph"}]})";
  const ShapeText without_body_pr = shape_body_properties_read("", content);
  // Content alone is enough for a body, whereas the properties need a bodyPr.
  EXPECT_FALSE(without_body_pr.properties);
  EXPECT_EQ(json_or_none(without_body_pr.body, model::kShapeTextBodyJson), three);

  const ShapeText neither = shape_body_properties_read("", "");
  EXPECT_FALSE(neither.properties);
  EXPECT_FALSE(neither.body);
}

}  // namespace
}  // namespace qo::reader
