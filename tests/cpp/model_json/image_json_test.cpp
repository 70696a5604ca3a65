/*
 * Checks the JSON codecs for pictures and the records nested in them, such as padding, crop,
 * effects, hyperlinks, fills and outlines. Most tests pass a table to check_reads: a row holds an
 * input and either the text expected when the parsed record is written again or, after a leading
 * "!", the error message. Other tests start from a built Image and follow it through the text
 * writer, the tree writer and the buffered reader.
 */
#include "model/json/pictures_shapes/image_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model_json/json_roads.h"
#include "model/json/pictures_shapes/image_appearance_json.h"
#include "model/json/pictures_shapes/relative_rect_json.h"
#include "model/json/pictures_shapes/shape_fill_outline_json.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Holds just the required members, spelled exactly as the text writer spells them: declaration
// order, doubles with a decimal point. It can therefore serve as input and as expected output. rId
// is required but may be empty.
constexpr std::string_view kMinimal = R"({"type":"image","rId":"","size":{"width":914400.0,"height":457200.0},)"
                                      R"("wrap":{"type":"inline"}})";

// The 27 positions of the array form, every optional one null.
std::string image_array(std::string_view size) {
  // The size argument lands in slot 10 and wrap in slot 12; fifteen nulls then fill up the 27. The
  // view is copied into a std::string because C++20 has no operator+ for a string_view.
  return R"(["image",null,null,"rId1",null,null,null,null,null,)" + std::string(size) +
         R"(,null,{"type":"inline"},null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])";
}

// Unknown keys are ignored, so RID does not count as rId and that row fails as missing. Null
// differs from missing for a required member: a null size is a type error, while a null alt just
// means absent. Booleans are strict and refuse 1 and "true", but an integer is fine for a double,
// so opacity 1 comes back as 1.0.
TEST(ImageJson, ReadsRequiredAndOptionalFields) {
  const std::string array27 = image_array("[1,2]");
  std::string array26 = array27;
  // Replaces the last six characters, ",null]", with the bracket alone, which leaves 26 slots. The
  // 28-slot variant below does the reverse. Too few and too many are worded differently, so both
  // lengths need a row.
  array26.replace(array26.rfind(",null]"), 6, "]");
  const std::string null_size = image_array("null");
  std::string array28 = array27;
  array28.replace(array28.rfind(']'), 1, ",null]");
  const ReadCase cases[] = {
      {R"({"wrap":{"type":"inline"},"size":[914400,457200],"rId":"","type":"image"})", kMinimal},
      {R"({"wrap":{"type":"inline"},"rId":"","type":"image"})", "!missing field `size`"},
      {R"({"size":null,"wrap":{"type":"inline"},"rId":"","type":"image"})",
       "!invalid type: null, expected struct ImageSize"},
      {R"({"size":[1,2],"wrap":{"type":"inline"},"rId":""})", "!missing field `type`"},
      {R"({"size":[1,2],"wrap":{"type":"inline"},"type":"image"})", "!missing field `rId`"},
      {R"({"size":[1,2],"rId":"","type":"image"})", "!missing field `wrap`"},
      {R"({"RID":"x","size":[1,2],"wrap":{"type":"inline"},"type":"image"})", "!missing field `rId`"},
      {R"({"type":"image","rId":"r","rId":"r","size":[1,2],"wrap":{"type":"inline"}})", "!duplicate field `rId`",
       Road::Buffered},
      {R"({"type":"image","rId":"r","alt":null,"size":[1,2],"wrap":{"type":"inline"}})",
       R"({"type":"image","rId":"r","size":{"width":1.0,"height":2.0},"wrap":{"type":"inline"}})"},
      {R"({"type":"image","rId":"r","size":[1,2],"wrap":{"type":"inline"},"opacity":1})",
       R"({"type":"image","rId":"r","size":{"width":1.0,"height":2.0},"wrap":{"type":"inline"},"opacity":1.0})"},
      {R"({"type":"image","rId":"r","size":[1,2],"wrap":{"type":"inline"},"decorative":"true"})",
       R"(!invalid type: string "true", expected a boolean)"},
      {R"({"type":"image","rId":"r","size":[1,2],"wrap":{"type":"inline"},"decorative":1})",
       "!invalid type: integer `1`, expected a boolean"},
      {array27, R"({"type":"image","rId":"rId1","size":{"width":1.0,"height":2.0},"wrap":{"type":"inline"}})"},
      {array26, "!invalid length 26, expected struct Image with 27 elements"},
      {array28, "!invalid length 28, expected 27 elements in sequence", Road::Buffered},
      {null_size, "!invalid type: null, expected struct ImageSize"},
      {R"(true)", "!invalid type: boolean `true`, expected struct Image"},
      // A failure deep inside a nested record fails the picture.
      {R"({"type":"image","rId":"r","size":[1,2],"wrap":{"type":"inline"},)"
       R"("effects":{"ordered":[{"colors":["a",1]}]}})", "!invalid type: integer `1`, expected a string"},
  };
  testing::check_reads(cases, kImageJson);
}

// One picture gives two key orders. Text follows declaration order, so type comes first and width
// precedes height; the tree sorts by bytes, giving rId, size, type, wrap and height before width.
// Comparing the two outputs as raw strings would fail although they hold the same data.
TEST(ImageJson, WritersKeepDeclarationOrderInTextAndByteOrderInTrees) {
  auto image = read_image_from_content(*json::parse_content(kMinimal));
  ASSERT_TRUE(image);
  std::string text;
  write_image_json(*image, text);
  EXPECT_EQ(text, kMinimal);
  const json::Value tree = image_to_value(*image);
  std::string keys;
  for (const auto& [key, value] : tree.as_object()) keys += key.str() + ",";
  EXPECT_EQ(keys, "rId,size,type,wrap,");
  EXPECT_EQ(json::to_compact_text(tree), R"({"rId":"","size":{"height":457200.0,"width":914400.0},)"
                                         R"("type":"image","wrap":{"type":"inline"}})");
}

// Size and wrap are required, so zero dimensions are written as 0.0 and not left out. The full
// picture and the NaN test build on this baseline.
TEST(ImageJson, RelationshipFactoryStartsAnInlinePictureOfZeroSize) {
  const Image image = image_from_relationship("rId7");
  std::string text;
  write_image_json(image, text);
  EXPECT_EQ(text, R"({"type":"image","rId":"rId7","size":{"width":0.0,"height":0.0},"wrap":{"type":"inline"}})");
}

ColorValue image_rgb_color(std::string rgb) {
  ColorValue color;
  color.rgb = std::move(rgb);
  return color;
}

// Nested records mix set and nullopt slots, so a codec that drops a value, invents one or moves it
// to a neighbouring slot makes the round trip fail. A new Image member needs a value here too, or
// the comparison would match two defaults and notice nothing.
Image full_image() {
  Image image = image_from_relationship("rId3");
  image.id = "4";
  image.name = "Picture 4";
  image.src = ImageData("word/media/image1.png");
  image.mime_type = "image/png";
  image.filename = "image1.png";
  image.alt = "a tree";
  image.title = "Tree";
  image.size = {914400, 685800};
  image.original_size = drawingml::ImageSize{100, 75};
  image.wrap = {"square", "bothSides", 0.0, 0.0, 114300.0, 114300.0,
                std::vector<drawingml::ImageWrapPoint>{{0.0, 0.0}, {21600.0, 21600.0}}};
  image.position = drawingml::ImagePosition{true, drawingml::OptionalPoint{1.0, std::nullopt}, 251658240.0,
                                            false, true, false, {"column", std::nullopt, 12700.0, std::nullopt},
                                            {"paragraph", "top", std::nullopt, 3.0}};
  image.transform = Transform2D{90.0, true, std::nullopt};
  image.padding = ImagePadding{1.0, 2.0, 3.0, 4.0};
  // Holds both 0.0 and nullopt: a zero must survive as a value and not turn into an absent side.
  // 0.1 has no exact binary form, so equality after the trip needs enough digits in the text.
  image.crop = ImageCrop{0.1, std::nullopt, 0.25, 0.0};
  image.shape_type = "ellipse";
  image.opacity = 0.5;
  image.decorative = true;
  image.layout_in_cell = false;
  image.allow_overlap = true;
  image.hlink_href = "https://example.com/";
  image.outline = ShapeOutline{12700.0,
                               image_rgb_color("FF0000"),
                               GradientFill{"linear", 90.0, {{0.0, image_rgb_color("4472C4")}}},
                               "dash",
                               "flat",
                               "miter",
                               LineEnd{"triangle", "med", std::nullopt},
                               LineEnd{"none", std::nullopt, std::nullopt}};
  image.effects = ImageEffects{10.0, std::nullopt, 3.0,
                               std::vector<ImageEffect>{{"blur", 5.0, std::nullopt, std::nullopt, std::nullopt},
                                                        {"unknown", std::nullopt, std::nullopt,
                                                         std::vector<std::string>{"red", "blue"}, "glowish"}}};
  image.rotation_bounds = drawingml::ImageRotationBounds{685800.0, 914400.0, 114300.0, -114300.0};
  image.hyperlink = ImageHyperlink{"https://example.com/", "tip", "_blank", false, "anchor"};
  image.effect_extent = ImagePadding{5.0, std::nullopt, std::nullopt, 6.0};
  return image;
}

// Ties three paths together: the shared round trip, the text output parsed and matched against the
// tree writer, and that tree converted to buffered content and read back. If one writer gains a
// member the other lacks, the middle comparison fails, provided full_image sets it.
TEST(ImageJson, FullPictureComesBackThroughEveryRoad) {
  const Image image = full_image();
  testing::expect_round_trip(image, kImageJson);
  // The text writer's output read as a value tree is the value writer's tree.
  std::string text;
  write_image_json(image, text);
  auto parsed = json::parse_value(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, image_to_value(image));
  auto back = read_image_from_content(json::to_content(image_to_value(image)));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image);
}

// JSON has no NaN, so the writer puts null, which the reader takes as absent. The value is lost on
// the way, so the result is compared with a fresh picture and not with the input; NaN would not
// equal itself anyway.
TEST(ImageJson, NonFiniteOpacityIsWrittenNullAndReadsBackAbsent) {
  Image image = image_from_relationship("r");
  image.opacity = std::numeric_limits<double>::quiet_NaN();
  std::string text;
  write_image_json(image, text);
  EXPECT_NE(text.find(R"("opacity":null)"), std::string::npos) << text;
  auto back = testing::read_buffered(text, kImageJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image_from_relationship("r"));
}

// Array slots follow each record's own member order, so the same [1,2,3,4] means different sides.
// For padding, 2 is bottom and 3 is left; for crop, 2 is top and 3 is right. Reordering a codec's
// members would change what existing arrays mean.
TEST(ImagePartsJson, SidesFollowEachRecordsOrder) {
  const ReadCase padding[] = {
      {R"([1,2,3,4])", R"({"top":1.0,"bottom":2.0,"left":3.0,"right":4.0})"},
      {R"({})", "{}"},
      {R"("1")", R"(!invalid type: string "1", expected struct ImagePadding)"},
      {R"([1,2,3])", "!invalid length 3, expected struct ImagePadding with 4 elements"},
  };
  testing::check_reads(padding, kImagePaddingJson);
  const ReadCase crop[] = {
      {R"([1,2,3,4])", R"({"left":1.0,"top":2.0,"right":3.0,"bottom":4.0})"},
      {R"({"bottom":0,"left":0.0})", R"({"left":0.0,"bottom":0.0})"},
      {R"([1,2,3])", "!invalid length 3, expected struct ImageCrop with 4 elements"},
  };
  testing::check_reads(crop, kImageCropJson);
  // Uses the same side order as crop. The short key l is unknown and ignored, so that object reads
  // as an empty rectangle.
  const ReadCase rect[] = {
      {R"([1,2,3,4])", R"({"left":1.0,"top":2.0,"right":3.0,"bottom":4.0})"},
      {R"({"l":0.5})", "{}"},
      {R"([1,2,3])", "!invalid length 3, expected struct RelativeRect with 4 elements"},
      {R"(null)", "!invalid type: null, expected struct RelativeRect"},
  };
  testing::check_reads(rect, kRelativeRectJson);
}

// An empty ordered list is kept as [], while null drops the key. An effect may arrive as an object
// or as a five-slot array, and both are written back as objects.
TEST(ImagePartsJson, EffectsAndHyperlink) {
  const ReadCase effects[] = {
      {R"({})", "{}"},
      {R"({"ordered":[]})", R"({"ordered":[]})"},
      {R"({"ordered":null,"saturation":1})", R"({"saturation":1.0})"},
      {R"({"ordered":[{},["x",1,2,["c"],"raw"]]})",
       R"({"ordered":[{},{"kind":"x","amount":1.0,"threshold":2.0,"colors":["c"],"rawName":"raw"}]})"},
      {R"({"ordered":[null]})", "!invalid type: null, expected struct ImageEffect"},
      {R"({"ordered":[{"colors":[1]}]})", "!invalid type: integer `1`, expected a string"},
      {R"({"ordered":[["k",1,2,null]]})", "!invalid length 4, expected struct ImageEffect with 5 elements"},
      {R"([1,2,3])", "!invalid length 3, expected struct ImageEffects with 4 elements"},
  };
  testing::check_reads(effects, kImageEffectsJson);
  // The key is doc_location here; docLocation counts as unknown and is dropped without an error,
  // so a misspelt key loses its value quietly.
  const ReadCase hyperlink[] = {
      {R"({"docLocation":"a"})", "{}"},
      {R"({"doc_location":"a","history":false})", R"({"history":false,"doc_location":"a"})"},
      {R"({"history":"0"})", R"(!invalid type: string "0", expected a boolean)"},
      {R"({"href":"a","href":"b"})", "!duplicate field `href`", Road::Buffered},
      {R"(["h","t","f",true])", "!invalid length 4, expected struct ImageHyperlink with 5 elements"},
      {R"(["h","t","f",true,null])", R"({"href":"h","tooltip":"t","target":"f","history":true})"},
  };
  testing::check_reads(hyperlink, kImageHyperlinkJson);
}

// A line end writes width and length as null when they are unset, unlike the records above, which
// leave unset members out. Reading is more lenient: both keys may be missing, though type may not.
TEST(FillOutlineJson, LineEndsAndStrokeEndsDifferInPresence) {
  const ReadCase line_end[] = {
      {R"({"type":"triangle"})", R"({"type":"triangle","width":null,"length":null})"},
      {R"({"type":"triangle","width":null,"length":"med"})", R"({"type":"triangle","width":null,"length":"med"})"},
      {R"({})", "!missing field `type`"},
      {R"(["arrow"])", "!invalid length 1, expected struct LineEnd with 3 elements"},
  };
  testing::check_reads(line_end, kLineEndJson);
  LineEnd end{"oval", std::nullopt, "lg"};
  EXPECT_EQ(testing::tree_text(end, kLineEndJson), R"({"length":"lg","type":"oval","width":null})");
}

TEST(FillOutlineJson, TransformFillGradientAndOutline) {
  const ReadCase transform[] = {
      {R"({})", "{}"},
      {R"({"rotation":90})", R"({"rotation":90.0})"},
      {R"({"flipH":"1"})", R"(!invalid type: string "1", expected a boolean)"},
      {R"({"flipH":null,"flipV":false})", R"({"flipV":false})"},
      {R"([1,true])", "!invalid length 2, expected struct Transform2D with 3 elements"},
  };
  testing::check_reads(transform, kTransform2DJson);
  // The fill's type is not checked against the other members: solid passes without a colour. The
  // nested gradient requires a type as well, so the same message can come from either level. Stops
  // may be empty but neither missing nor null, and a stop needs both position and color.
  const ReadCase fill[] = {
      {R"({"color":{}})", "!missing field `type`"},
      {R"({"type":"solid"})", R"({"type":"solid"})"},
      {R"({"type":"gradient","gradient":{}})", "!missing field `type`"},
      {R"({"type":"gradient","gradient":{"type":"linear","stops":[]}})",
       R"({"type":"gradient","gradient":{"type":"linear","stops":[]}})"},
      {R"({"type":"gradient","gradient":{"type":"linear"}})", "!missing field `stops`"},
      {R"({"type":"gradient","gradient":{"type":"linear","stops":null}})", "!invalid type: null, expected a sequence"},
      {R"({"type":"gradient","gradient":{"type":"l","stops":[{"position":0}]}})", "!missing field `color`"},
      {R"({"type":"gradient","gradient":{"type":"l","stops":[{"color":{}}]}})", "!missing field `position`"},
      {R"({"type":"gradient","gradient":{"type":"l","stops":[[50000,{"rgb":"00FF00"}]]}})",
       R"({"type":"gradient","gradient":{"type":"l","stops":[{"position":50000.0,"color":{"rgb":"00FF00"}}]}})"},
      {R"({"type":"gradient","gradient":{"type":"l","stops":[[50000]]}})",
       "!invalid length 1, expected struct GradientStop with 2 elements"},
      {R"(["none",null])", "!invalid length 2, expected struct ShapeFill with 3 elements"},
  };
  testing::check_reads(fill, kShapeFillJson);
  // A null tailEnd is dropped, but a headEnd that is present must carry its type, and its two
  // unset members are written as null.
  const ReadCase outline[] = {
      {R"({"width":9525})", R"({"width":9525.0})"},
      {R"({"headEnd":{"type":"arrow"},"tailEnd":null,"x":1})",
       R"({"headEnd":{"type":"arrow","width":null,"length":null}})"},
      {R"({"headEnd":{}})", "!missing field `type`"},
      {R"([null,null,null,null,null,null,null])", "!invalid length 7, expected struct ShapeOutline with 8 elements"},
      {R"("solid")", R"(!invalid type: string "solid", expected struct ShapeOutline)"},
  };
  testing::check_reads(outline, kShapeOutlineJson);

  // As with opacity, a NaN width is written as null and null reads as absent, so the outline that
  // comes back equals a default one.
  ShapeOutline nan_width;
  nan_width.width = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(json::write_text(nan_width, kShapeOutlineJson), R"({"width":null})");
  auto back = testing::read_buffered(R"({"width":null})", kShapeOutlineJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ShapeOutline{});
}

}  // namespace
}  // namespace qo::model
