// Drawings read from a document are written back from the markup they were read from, so an
// unedited save keeps groups, canvases, custom geometry, extensions and text boxes whole.
#include <gtest/gtest.h>

#include <string>

#include "model/paragraph.h"
#include "package/writer/serialize/paragraph_writer.h"
#include "package/writer/serialize/run_writer.h"
#include "reader/body_reading.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

namespace rc = model::run_content;

// Leaves wp:inline open; drawing() closes it. The extent of 100 also matters: it differs from the
// 555 used later to recognise regenerated markup.
const char* const kFrame = R"(<wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="100" cy="100"/><wp:docPr id="3" name="D"/>)";

std::string drawing(const std::string& graphic_data) {
  return std::string("<w:drawing>") + kFrame + R"(<a:graphic><a:graphicData uri="u">)" + graphic_data +
         "</a:graphicData></a:graphic></wp:inline></w:drawing>";
}

// Puts the given markup into the only run of the only paragraph, so the tests can look it up at
// block 0, item 0.
std::string body(const std::string& run_inner) {
  return R"(<w:body xmlns:wp="urn:wp" xmlns:wps="urn:wps" xmlns:wpg="urn:wpg" )"
         R"(xmlns:wpc="urn:wpc" xmlns:pic="urn:pic"><w:p><w:r>)" +
         run_inner + "</w:r></w:p></w:body>";
}

TEST(DrawingReplay, KeptMarkupIsWrittenByteForByte) {
  // wps:spPr is left open on purpose. Each fixture that uses this text adds its own geometry and
  // then the closing tag.
  const std::string shape_properties =
      R"(<wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="100" cy="100"/></a:xfrm>)";
  const std::string fixtures[] = {
      drawing(R"(<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr/><wps:wsp><wps:cNvSpPr/>)" + shape_properties +
              R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:bodyPr/></wps:wsp></wpg:wgp>)"),
      drawing(R"(<wpc:wpc><wpc:bg/><wpc:whole/><wps:wsp><wps:cNvSpPr/>)" + shape_properties +
              R"(<a:prstGeom prst="ellipse"><a:avLst/></a:prstGeom></wps:spPr><wps:bodyPr/></wps:wsp></wpc:wpc>)"),
      drawing(R"(<wps:wsp><wps:cNvSpPr/>)" + shape_properties +
              R"(<a:custGeom><a:avLst/><a:gdLst/><a:pathLst><a:path w="10" h="10"><a:moveTo><a:pt x="0" y="0"/></a:moveTo>)"
              R"(<a:lnTo><a:pt x="10" y="10"/></a:lnTo></a:path></a:pathLst></a:custGeom></wps:spPr><wps:bodyPr/></wps:wsp>)"),
      drawing(R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="1" name="p"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>)"
              R"(<a:blip r:embed="rId9"><a:extLst><a:ext uri="{X}"><q:thing xmlns:q="urn:q"/></a:ext></a:extLst></a:blip>)"
              R"(<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr/></pic:pic>)"),
      drawing(R"(<wps:wsp><wps:cNvSpPr txBox="1"/>)" + shape_properties +
              R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx><w:txbxContent><w:p><w:r><w:t>in box</w:t></w:r></w:p>)"
              R"(</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>)"),
  };
  for (const std::string& fixture : fixtures) {
    reader::testing::BodyReading reading;
    auto blocks = reading.blocks(body(fixture));
    ASSERT_TRUE(blocks) << blocks.error().message();
    // This is a reference into blocks, which has to stay alive and unchanged while the paragraph
    // is in use.
    const model::Paragraph& paragraph = reader::testing::paragraph_at(*blocks, 0);
    auto context = testing::make_context();
    auto written = write_paragraph(paragraph, context);
    ASSERT_TRUE(written) << written.error().message();
    // Only the end is compared, because the paragraph's start tag may carry attributes of its own.
    // The leading ">" makes sure that the run follows that tag directly, with nothing written in
    // between.
    EXPECT_TRUE(written->ends_with("><w:r>" + fixture + "</w:r></w:p>")) << *written;

    // Any change to the record drops the kept markup: the drawing is regenerated.
    model::Paragraph edited = paragraph;
    auto* run = std::get<model::InlineNode>(edited.content.at(0)).get_if<model::Run>();
    ASSERT_NE(run, nullptr);
    // A fixture is read either as a shape or as a picture, so both kinds are tried. The width is
    // the only thing changed; the kept markup is not cleared by hand, and the writer has to notice
    // the difference itself.
    for (model::RunContent& item : run->content) {
      if (auto* shape = std::get_if<rc::Shape>(&item)) shape->shape->size.width = 555;
      if (auto* picture = std::get_if<rc::Drawing>(&item)) picture->image->size.width = 555;
    }
    auto regenerated = write_paragraph(edited, context);
    ASSERT_TRUE(regenerated) << regenerated.error().message();
    // No fixture contains 555, so finding it proves that the drawing was built from the changed
    // record and not copied from the kept markup.
    EXPECT_NE(regenerated->find(R"(cx="555")"), std::string::npos) << *regenerated;
  }
}

// This image is built in code and was not read from a document, so there is no markup to replay.
// The flag has to survive through the generated XML and the reader.
TEST(DrawingReplay, DecorativePicturesReadBack) {
  model::Image image = model::image_from_relationship("rId9");
  image.id = "4";
  image.decorative = true;
  auto context = testing::make_context();
  model::Run run;
  run.content.push_back(rc::Drawing{model::Owned<model::Image>(image)});
  auto written = write_run(run, context);
  ASSERT_TRUE(written);
  reader::testing::BodyReading reading;
  // body() supplies its own run, so the written one is unwrapped first: 5 characters for the
  // opening tag and 6 for the closing tag, 11 in all. This works only while the run is written
  // without attributes.
  auto blocks = reading.blocks(body(written->substr(5, written->size() - 11)));
  ASSERT_TRUE(blocks) << blocks.error().message();
  const auto* read_run = std::get<model::InlineNode>(reader::testing::paragraph_at(*blocks, 0).content.at(0)).get_if<model::Run>();
  ASSERT_NE(read_run, nullptr);
  // The picture must be the run's first item; a null here means it was read as some other kind of
  // content.
  const auto* picture = std::get_if<rc::Drawing>(&read_run->content.front());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image->decorative, true);
}

}  // namespace
}  // namespace qo::writer
