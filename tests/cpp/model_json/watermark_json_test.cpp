/*
 * Checks the JSON form of watermarks, a variant of text and picture told apart by a kind member.
 * The helper read_back parses input to a value tree, reads a watermark from it and writes it as
 * text, so a single string comparison covers both directions. A table runs accepted and refused
 * inputs through it, and further tests send records built in code through the available roads and
 * try a scale that is not finite.
 */
#include "model/json/pictures_shapes/watermark_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/json/emit.h"
#include "model_json/json_roads.h"

namespace qo::model {
namespace {

// Reads the text as a value tree, the road the package writer takes.
std::string read_back(std::string_view text) {
  auto tree = json::parse_value(text);
  // Parse errors and read errors both come back as the message after a "!", so refusals fit the
  // same table as accepted input.
  if (!tree) return "!" + tree.error().message;
  auto watermark = watermark_from_json(*tree);
  if (!watermark) return "!" + watermark.error().message;
  std::string out;
  write_watermark_json(*watermark, out);
  return out;
}

// The kind may stand anywhere in an object but must come first in an array. Array lengths in the
// errors leave the kind out: ["text","T","F","silver",true,"diagonal"] has six elements and is
// reported as length 5 against 6. The missing one is fontSize, which an object may omit but an
// array has to fill, if only with null. Kind names are case-sensitive, so Text is an unknown
// variant.
TEST(WatermarkJson, ReadsBothKindsFromValueTrees) {
  struct Case {
    std::string_view input;
    std::string_view expect;
  };
  const Case cases[] = {
      {R"({"kind":"picture","scale":1,"washout":false})", R"({"kind":"picture","scale":1.0,"washout":false})"},
      {R"({"layout":"diagonal","semitransparent":true,"color":"silver","font":"Calibri","text":"DRAFT","kind":"text"})",
       R"({"kind":"text","text":"DRAFT","font":"Calibri","color":"silver","semitransparent":true,"layout":"diagonal"})"},
      {R"({"kind":"text","text":"T","font":"F","color":"c","semitransparent":false,"layout":"h","fontSize":54,"x":[]})",
       R"({"kind":"text","text":"T","font":"F","color":"c","semitransparent":false,"layout":"h","fontSize":54.0})"},
      {R"({"kind":"picture","relId":"rId1","mediaPath":"word/media/image1.png","contentType":"image/png",)"
       R"("dataUrl":null,"scale":0,"washout":true,"widthEmu":914400,"heightEmu":null})",
       R"({"kind":"picture","relId":"rId1","mediaPath":"word/media/image1.png","contentType":"image/png",)"
       R"("scale":0.0,"washout":true,"widthEmu":914400.0})"},
      {R"(["text","T","F","silver",true,"diagonal",null])",
       R"({"kind":"text","text":"T","font":"F","color":"silver","semitransparent":true,"layout":"diagonal"})"},
      {R"(["picture",null,null,null,null,2,false,null,null])", R"({"kind":"picture","scale":2.0,"washout":false})"},
      // Refusals.
      {R"({"kind":"Text","text":"T"})", "!unknown variant `Text`, expected `text` or `picture`"},
      {R"({"text":"T"})", "!missing field `kind`"},
      {R"([])", "!missing field `kind`"},
      {R"({"kind":0,"scale":1,"washout":false})", "!invalid type: integer `0`, expected variant identifier"},
      {R"([1,1,false])", "!invalid type: integer `1`, expected variant identifier"},
      {R"(["text","T","F","silver",true,"diagonal"])",
       "!invalid length 5, expected struct variant Watermark::Text with 6 elements"},
      {R"(["picture",null,null,null,null,1,false,null])",
       "!invalid length 7, expected struct variant Watermark::Picture with 8 elements"},
      {R"({"kind":"picture","washout":false})", "!missing field `scale`"},
      {R"({"kind":"picture"})", "!missing field `scale`"},
      {R"({"kind":"picture","scale":null,"washout":false})", "!invalid type: null, expected f64"},
      {R"({"kind":"text","font":"F","color":"c","semitransparent":true})", "!missing field `text`"},
      {R"({"kind":"text","text":"T","font":"F","color":"c","semitransparent":true})", "!missing field `layout`"},
      {R"({"kind":"text","text":"T","font":"F","color":"c","semitransparent":"true","layout":"h"})",
       R"(!invalid type: string "true", expected a boolean)"},
      {R"("text")", R"(!invalid type: string "text", expected internally tagged enum Watermark)"},
      {R"(null)", "!invalid type: null, expected internally tagged enum Watermark"},
  };
  // The input is added to the failure message, since the loop gives no other hint of which case
  // failed.
  for (const Case& c : cases) EXPECT_EQ(read_back(c.input), c.expect) << c.input;
}

TEST(WatermarkJson, BothKindsComeBackThroughEveryRoad) {
  // Both records are declared as Watermark, not with auto, so that the braced list in the loop
  // below has one element type.
  const Watermark text = watermark::Text{"CONFIDENTIAL", "Arial", "#C0C0C0", true, "horizontal", 54.0};
  const Watermark picture =
      watermark::Picture{"rId9", "word/media/image2.jpeg", "image/jpeg",
                         ImageData("data:image/jpeg;base64,AAAA"), 0.5, true, 914400.0, 457200.0};
  for (const Watermark& watermark : {text, picture}) {
    testing::expect_round_trip(watermark, kWatermarkJson);
    auto from_tree = watermark_from_json(watermark_to_value(watermark));
    ASSERT_TRUE(from_tree);
    EXPECT_EQ(*from_tree, watermark);
    std::string out;
    write_watermark_json(watermark, out);
    auto parsed = json::parse_value(out);
    ASSERT_TRUE(parsed);
    // Parsing the streamed text must give the tree that is built directly. This holds although the
    // text starts with kind, and it needs 54.0 to be written with its decimal part so that it
    // stays a float.
    EXPECT_EQ(*parsed, watermark_to_value(watermark));
  }
  // In the tree the kind gets no special place and sorts between heightEmu and mediaPath.
  EXPECT_EQ(json::to_compact_text(watermark_to_value(picture)),
            R"({"contentType":"image/jpeg","dataUrl":"data:image/jpeg;base64,AAAA","heightEmu":457200.0,)"
            R"("kind":"picture","mediaPath":"word/media/image2.jpeg","relId":"rId9","scale":0.5,"washout":true,)"
            R"("widthEmu":914400.0})");
}

// Unlike the optional measures, scale is required. NaN is therefore written as null but cannot be
// read back, and the whole watermark is refused instead of losing one member.
TEST(WatermarkJson, NonFiniteScaleIsWrittenNullAndRefusedOnReadingBack) {
  watermark::Picture picture;
  picture.scale = std::numeric_limits<double>::quiet_NaN();
  std::string out;
  write_watermark_json(picture, out);
  EXPECT_EQ(out, R"({"kind":"picture","scale":null,"washout":false})");
  // The error message is compared, not a record, as there is no watermark to compare after the
  // refusal.
  EXPECT_EQ(read_back(out), "!invalid type: null, expected f64");
}

}  // namespace
}  // namespace qo::model
