// The drawing objects of a run take the places the run-content reader kept for them.
#include "package/reader/drawing/run_drawings.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing_reading.h"
#include "package/reader/drawing/chart_reference.h"
#include "package/reader/content/run_content_reader.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

namespace rc = model::run_content;
using testing::DrawingReading;
using testing::Fragment;

// A drawing whose chart part was never read: kept as XML, tagged with `tag` in its docPr.
std::string chart_drawing(const std::string& tag) {
  return R"(<w:drawing xmlns:wp="urn:wp" xmlns:c="urn:c"><wp:inline><wp:docPr name=")" + tag +
         R"("/><a:graphic><a:graphicData><c:chart r:id="rId1"/></a:graphicData></a:graphic>)"
         "</wp:inline></w:drawing>";
}

const std::string kTextBox =
    R"(<w:drawing xmlns:wp="urn:wp" xmlns:wps="urn:wps"><wp:inline><a:graphic><a:graphicData>)"
    R"(<wps:wsp><wps:txbx/></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>)";

// Each item of the run as its kind, a kept drawing as the name in its docPr.
std::string kinds(const std::string& run_inner) {
  // The run is read in two steps: read_run_content lists the items in document order, then
  // read_run_drawings works on that same list, with the run's XML beside it, to settle what each
  // drawing becomes. The second step needs the list of the first, so the order is fixed. An error
  // is returned as its message, which then shows up in the caller's failed comparison.
  DrawingReading reading;
  reading.add_relationship("rId1", std::string(kChartRelationshipType), "charts/missing.xml");
  Fragment run("<w:r>" + run_inner + "</w:r>");
  model::Run read;
  read.content = read_run_content(run.children());
  auto context = reading.context();
  if (auto done = read_run_drawings(read, run.root(), context); !done) return done.error().message();
  std::string out;
  for (const model::RunContent& item : read.content) {
    if (const auto* text = std::get_if<rc::Text>(&item)) out += "t:" + text->text + " ";
    if (std::holds_alternative<rc::HorizontalRule>(item)) out += "hr ";
    if (const auto* kept = std::get_if<rc::OpaqueDrawing>(&item)) {
      const std::string& xml = *kept->xml;
      // The search skips the six characters of the attribute name, equals sign and opening quote,
      // so the name runs from there to the next quote. A kept drawing without a name attribute
      // would break this, since the offset is added to whatever find returns.
      const std::size_t at = xml.find("name=\"") + 6;
      out += "d:" + xml.substr(at, xml.find('"', at) - at) + " ";
    }
  }
  return out;
}

TEST(RunDrawings, ReplaceTheirPlaceholdersInOrder) {
  struct Case {
    std::string inner;
    const char* expected;
  };
  // In the first case the text box between b and two yields no item, yet the drawing after it
  // still lands in its own place. In the third, one AlternateContent yields two drawings, so a
  // single place grows to two items and z still follows them; the later Choice is not used once an
  // earlier one has given drawings.
  const Case cases[] = {
      {"<w:t>a</w:t>" + chart_drawing("one") + "<w:t>b</w:t>" + kTextBox + chart_drawing("two"),
       "t:a d:one t:b d:two "},
      {"<mc:AlternateContent><mc:Choice Requires=\"wps\">" + kTextBox +
           "</mc:Choice><mc:Fallback>" + chart_drawing("fallback") + "</mc:Fallback></mc:AlternateContent>",
       "d:fallback "},
      {"<mc:AlternateContent><mc:Choice Requires=\"x\">" + chart_drawing("c1") + chart_drawing("c2") +
           "</mc:Choice><mc:Choice>" + chart_drawing("later") + "</mc:Choice></mc:AlternateContent><w:t>z</w:t>",
       "d:c1 d:c2 t:z "},
      {"<mc:AlternateContent><mc:Choice>" + kTextBox + "</mc:Choice><mc:Fallback><w:pict/></mc:Fallback>"
           "</mc:AlternateContent><w:t>only</w:t>",
       "t:only "},
      // The text box of the Choice gives nothing, so the Fallback's VML decides.
      {"<mc:AlternateContent><mc:Choice>" + kTextBox + "</mc:Choice><mc:Fallback><w:pict>"
           "<v:rect o:hr=\"t\" o:hrstd=\"t\"/></w:pict></mc:Fallback></mc:AlternateContent>",
       "hr "},
  };
  for (const Case& c : cases) EXPECT_EQ(kinds(c.inner), c.expected) << c.inner;
}

TEST(RunDrawings, FailureOfOneDrawingFailsTheRun) {
  DrawingReading reading;
  // The target climbs three directories up, so rId1 cannot be resolved. That is an error for the
  // whole run, unlike the absent part in the cases above, which only leaves the drawing as XML.
  reading.add_relationship("rId1", std::string(kChartRelationshipType), "../../../outside.xml");
  Fragment run("<w:r>" + chart_drawing("x") + "</w:r>");
  model::Run read;
  read.content = read_run_content(run.children());
  auto context = reading.context();
  EXPECT_FALSE(read_run_drawings(read, run.root(), context));
}

}  // namespace
}  // namespace qo::reader
