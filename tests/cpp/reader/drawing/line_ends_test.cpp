/*
 * Checks how the ends of a line and a simple outline are read from DrawingML. A table feeds XML
 * text through Fragment into the reader, and the result is compared as JSON text, so a missing
 * member and an empty one can be told apart. The same line end goes through two readers, because
 * the outline form and the stroke form keep different things.
 */
#include "package/reader/drawing/paint/line_ends.h"

#include <gtest/gtest.h>

#include "reader/drawing/drawing_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"
#include "model/json/pictures_shapes/shape_stroke_paint_json.h"
#include "package/reader/drawing/paint/simple_outline.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

// The outline form replaces a type it does not know with "none", and the match is case-sensitive,
// so "Arrow" fails where "arrow" passes. Width and length are copied unchecked, even "huge" or an
// empty string. The stroke form keeps the type as written and leaves absent attributes out instead
// of writing null.
TEST(LineEnds, ValidateTheTypeOnlyForTheOutline) {
  const struct {
    const char* xml;
    const char* line_end;
    const char* stroke_end;
  } cases[] = {
      {R"(<a:headEnd type="arrow" w="lg" len="sm"/>)",
       R"({"type":"arrow","width":"lg","length":"sm"})",
       R"({"type":"arrow","width":"lg","length":"sm"})"},
      {R"(<a:tailEnd type="Arrow"/>)", R"({"type":"none","width":null,"length":null})",
       R"({"type":"Arrow"})"},
      {R"(<a:tailEnd type="circle" w="huge"/>)", R"({"type":"none","width":"huge","length":null})",
       R"({"type":"circle","width":"huge"})"},
      {R"(<a:headEnd/>)", R"({"type":"none","width":null,"length":null})", "{}"},
      {R"(<a:headEnd type="triangle" len=""/>)", R"({"type":"triangle","width":null,"length":""})",
       R"({"type":"triangle","length":""})"},
  };
  for (const auto& c : cases) {
    Fragment end(c.xml);
    EXPECT_EQ(json::write_text(read_line_end(end.root()), model::kLineEndJson), c.line_end) << c.xml;
    EXPECT_EQ(json::write_text(read_stroke_end(end.root()), model::kStrokeEndJson), c.stroke_end)
        << c.xml;
  }
}

// An a:ln without readable content still gives an empty outline, while no a:ln, or one with
// noFill, gives none. Widths are cut at the first character that is not a digit, so "12.5pt" reads
// as 12 and "wide" as no width.
TEST(SimpleOutline, ReadsWidthSolidColourAndDash) {
  const struct {
    const char* label;
    const char* xml;
    const char* expected;
  } cases[] = {
      {"width, colour and dash",
       R"(<pic:spPr xmlns:pic="urn:pic"><a:ln w="12700"><a:solidFill><a:srgbClr val="FF0000"/>)"
       R"(</a:solidFill><a:prstDash val="dash"/></a:ln></pic:spPr>)",
       R"({"width":12700.0,"color":{"rgb":"FF0000"},"style":"dash"})"},
      {"no fill wins over a solid fill",
       R"(<sp><a:ln w="1"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:noFill/></a:ln></sp>)",
       "none"},
      {"empty line is an empty outline", R"(<sp><a:ln/></sp>)", "{}"},
      {"only the first line counts", R"(<sp><a:ln w="5"/><a:ln w="7"/></sp>)", R"({"width":5.0})"},
      {"leading digits of the width", R"(<sp><a:ln w="12.5pt"/></sp>)", R"({"width":12.0})"},
      {"unreadable width", R"(<sp><a:ln w="wide"/></sp>)", "{}"},
      {"gradient line fill gives no colour",
       R"(<sp><a:ln><a:gradFill><a:gsLst/></a:gradFill></a:ln></sp>)", "{}"},
      {"solid fill without usable colour", R"(<sp><a:ln><a:solidFill/></a:ln></sp>)", "{}"},
      {"no line", R"(<sp><a:solidFill/></sp>)", "none"},
      {"another prefix is not a line", R"(<sp><p:ln xmlns:p="urn:p" w="5"/></sp>)", "none"},
  };
  for (const auto& c : cases) {
    Fragment properties(c.xml);
    // Spelling an absent outline as "none" keeps it distinct from the "{}" of an empty one.
    EXPECT_EQ(json_or_none(read_simple_outline(&properties.root()), model::kShapeOutlineJson),
              c.expected)
        << c.label;
  }
  EXPECT_FALSE(read_simple_outline(nullptr));
}

}  // namespace
}  // namespace qo::reader
