// Fill and stroke paints, effects and text bodies of shapes.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/paragraph.h"
#include "model_json/json_roads.h"
#include "model/json/pictures_shapes/shape_effect_json.h"
#include "model/json/pictures_shapes/shape_fill_paint_json.h"
#include "model/json/pictures_shapes/shape_stroke_paint_json.h"
#include "model/json/pictures_shapes/shape_text_body_json.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Builds a colour from its rgb text alone, so that is the one member written for it unless a test
// sets more.
ColorValue rgb_color(std::string rgb) {
  ColorValue color;
  color.rgb = std::move(rgb);
  return color;
}

// No member is required, and kind is free text: even "unknown" is carried through. Unknown members
// are dropped but the object around them stays, so a focusRect holding only l is written as {}. An
// empty stops list is likewise kept, while null for color or picture leaves the member out.
TEST(ShapeFillPaintJson, CarriesEveryFieldAsRead) {
  // A stop may be an object or an array of 2 elements, and [] fails on its length. A picture is
  // read as an image, so it brings that type's own rules, such as the required size. In array form
  // the paint needs 19 elements; 18 nulls are refused. The tile row gets past its text value in
  // fifth place and fails only because the sixth is missing.
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"kind":"solid","color":null})", R"({"kind":"solid"})"},
      {R"({"kind":"gradient","gradientType":"linear","stops":[]})", R"({"kind":"gradient","gradientType":"linear","stops":[]})"},
      {R"({"angle":45})", R"({"angle":45.0})"},
      {R"({"kind":"unknown","fillMode":"none"})", R"({"kind":"unknown","fillMode":"none"})"},
      {R"({"focusRect":{"l":0.5}})", R"({"focusRect":{}})"},
      {R"({"tile":{"flip":"none","scaleX":2}})", R"({"tile":{"scaleX":2.0,"flip":"none"}})"},
      {R"({"stops":[{"position":50000}]})", R"({"stops":[{"position":50000.0}]})"},
      {R"({"stops":[[0,{"rgb":"FF0000"}],[]]})", "!invalid length 0, expected struct PaintStop with 2 elements"},
      {R"({"picture":{"type":"image","rId":"rId5","size":[0,0],"wrap":{"type":"inline"}},"kind":"picture"})",
       R"({"kind":"picture","picture":{"type":"image","rId":"rId5","size":{"width":0.0,"height":0.0},)"
       R"("wrap":{"type":"inline"}}})"},
      {R"({"picture":{"type":"image","rId":"rId5"}})", "!missing field `size`"},
      {R"({"picture":null})", "{}"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 18, expected struct ShapeFillPaint with 19 elements"},
      {R"({"stops":{}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":"solid","kind":"none"})", "!duplicate field `kind`", Road::Buffered},
      {R"({"angle":"90"})", R"(!invalid type: string "90", expected f64)"},
      {R"({"rotateWithShape":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"tile":[1,2,3,4,"a"]})", "!invalid length 5, expected struct PictureTile with 6 elements"},
      {R"("solid")", R"(!invalid type: string "solid", expected struct ShapeFillPaint)"},
  };
  testing::check_reads(cases, kShapeFillPaintJson);
}

TEST(ShapeFillPaintJson, WritersAgreeAndNonFiniteAngleReadsBackAbsent) {
  ShapeFillPaint paint;
  paint.kind = "gradient";
  paint.gradient_type = "linear";
  paint.angle = 90.0;
  // Stops keep their list order in both outputs; only the members inside each stop are rearranged
  // by the tree.
  paint.stops = std::vector<PaintStop>{{0.0, rgb_color("FF0000")}, {100000.0, rgb_color("0000FF")}};
  paint.tile = PictureTile{1.0, 2.0, 0.5, 0.5, "tl", "xy"};
  paint.picture_opacity = 0.25;
  // The text writer uses the fixed field order: kind comes first, and position precedes color.
  EXPECT_EQ(json::write_text(paint, kShapeFillPaintJson),
            R"({"kind":"gradient","gradientType":"linear","angle":90.0,"stops":[{"position":0.0,"color":{"rgb":"FF0000"}},)"
            R"({"position":100000.0,"color":{"rgb":"0000FF"}}],"tile":{"offsetX":1.0,"offsetY":2.0,"scaleX":0.5,)"
            R"("scaleY":0.5,"alignment":"tl","flip":"xy"},"pictureOpacity":0.25})");
  // The tree gives the same members sorted by key at each depth: angle comes first, and color
  // precedes position. The two texts differ in order alone, which is why each needs its own
  // literal.
  EXPECT_EQ(testing::tree_text(paint, kShapeFillPaintJson),
            R"({"angle":90.0,"gradientType":"linear","kind":"gradient","pictureOpacity":0.25,)"
            R"("stops":[{"color":{"rgb":"FF0000"},"position":0.0},{"color":{"rgb":"0000FF"},"position":100000.0}],)"
            R"("tile":{"alignment":"tl","flip":"xy","offsetX":1.0,"offsetY":2.0,"scaleX":0.5,"scaleY":0.5}})");
  testing::expect_round_trip(paint, kShapeFillPaintJson);

  ShapeFillPaint nan_angle;
  nan_angle.angle = std::numeric_limits<double>::quiet_NaN();
  // An angle that is set but not a number is written as null and not skipped. Reading treats that
  // null as unset, so the paint comes back equal to a default one.
  EXPECT_EQ(json::write_text(nan_angle, kShapeFillPaintJson), R"({"angle":null})");
  auto back = testing::read_buffered(R"({"angle":null})", kShapeFillPaintJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ShapeFillPaint{});
}

// Covers the whole stroke first and then a line end by itself. An end that is {} stays an empty
// object, while a null one disappears; the unknown member w is dropped from an end without error.
TEST(ShapeStrokePaintJson, EndsLeaveAbsentFieldsOut) {
  // Whole numbers are accepted where a floating-point value is wanted and gain a decimal point, so
  // 9525 becomes 9525.0 and each dash length likewise. Numbers given as text are refused, both as
  // a member and inside customDash. An empty dash list is kept. The nested fill has a
  // themeRefIndex of its own, separate from the one on the stroke.
  const ReadCase stroke[] = {
      {R"({})", "{}"},
      {R"({"width":9525})", R"({"width":9525.0})"},
      {R"({"compound":"solid","cap":"none"})", R"({"compound":"solid","cap":"none"})"},
      {R"({"customDash":[300000,100000,100000,100000]})", R"({"customDash":[300000.0,100000.0,100000.0,100000.0]})"},
      {R"({"customDash":[]})", R"({"customDash":[]})"},
      {R"({"customDash":[1,"2"]})", R"(!invalid type: string "2", expected f64)"},
      {R"({"customDash":{}})", "!invalid type: map, expected a sequence"},
      {R"({"headEnd":{}})", R"({"headEnd":{}})"},
      {R"({"headEnd":null})", "{}"},
      {R"({"tailEnd":{"type":"arrow","w":"lg"}})", R"({"tailEnd":{"type":"arrow"}})"},
      {R"({"dash":"dash","dash":"dot"})", "!duplicate field `dash`", Road::Buffered},
      {R"({"miterLimit":"800000"})", R"(!invalid type: string "800000", expected f64)"},
      {R"({"tailEnd":{"width":2}})", "!invalid type: integer `2`, expected a string"},
      {R"({"fill":{"kind":"theme","themeRefIndex":2},"themeRefIndex":2})",
       R"({"fill":{"kind":"theme","themeRefIndex":2.0},"themeRefIndex":2.0})"},
      {R"([null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 11, expected struct ShapeStrokePaint with 12 elements"},
  };
  testing::check_reads(stroke, kShapeStrokePaintJson);
  // In array form an end is type, width and length, so the null in the middle leaves width unset
  // and "lg" lands in length. Trailing elements cannot be left off: a lone type fails on its
  // length.
  const ReadCase end[] = {
      {R"({"type":"triangle"})", R"({"type":"triangle"})"},
      {R"(["arrow",null,"lg"])", R"({"type":"arrow","length":"lg"})"},
      {R"(["arrow"])", "!invalid length 1, expected struct StrokeEnd with 3 elements"},
  };
  testing::check_reads(end, kStrokeEndJson);

  ShapeStrokePaint nan_width;
  nan_width.width = std::numeric_limits<double>::quiet_NaN();
  // Inside a list a non-finite number becomes null in its own place, so the list keeps two
  // elements and 1.0 stays second. This is checked on both writers.
  nan_width.custom_dash = std::vector<double>{std::numeric_limits<double>::infinity(), 1.0};
  EXPECT_EQ(json::write_text(nan_width, kShapeStrokePaintJson), R"({"width":null,"customDash":[null,1.0]})");
  EXPECT_EQ(testing::tree_text(nan_width, kShapeStrokePaintJson), R"({"customDash":[null,1.0],"width":null})");
}

// Takes a single effect first, then the list of effects, which has a descriptor of its own.
TEST(ShapeEffectJson, EffectsAndLists) {
  // Member names are case-sensitive: Kind is ignored as unknown and does not clash with kind,
  // while a real second kind is a duplicate. The full array has 8 places, with blurRadius in the
  // fourth, so ["glow",null,null,63500,...] sets just those two members. A wrong type inside color
  // is reported from the colour's own reader.
  const ReadCase effect[] = {
      {R"({})", "{}"},
      {R"({"kind":"glow","blurRadius":63500,"color":null})", R"({"kind":"glow","blurRadius":63500.0})"},
      {R"({"kind":"shadow","direction":"45"})", R"(!invalid type: string "45", expected f64)"},
      {R"({"kind":"glow","kind":"blur"})", "!duplicate field `kind`", Road::Buffered},
      {R"({"kind":"blur","radius":5,"Kind":"glow"})", R"({"kind":"blur"})"},
      {R"({"kind":"outline","rawName":"outline"})", R"({"kind":"outline","rawName":"outline"})"},
      {R"(["glow",null,null,63500,null,null,null,null])", R"({"kind":"glow","blurRadius":63500.0})"},
      {R"(["glow"])", "!invalid length 1, expected struct ShapeEffect with 8 elements"},
      {R"({"color":{"rgb":1}})", "!invalid type: integer `1`, expected a string"},
  };
  testing::check_reads(effect, kShapeEffectJson);
  // The top level must be an array; an empty one is valid, and the order of the effects is kept.
  const ReadCase list[] = {
      {R"([])", "[]"},
      {R"({})", "!invalid type: map, expected a sequence"},
      {R"([{"kind":"a"},{"kind":"b"},{"kind":"c"}])", R"([{"kind":"a"},{"kind":"b"},{"kind":"c"}])"},
  };
  testing::check_reads(list, kShapeEffectListJson);
  ColorValue black = rgb_color("000000");
  black.alpha = 0.4;
  // Values go by position: opacity 0.5, blur radius 50800, distance 38100, direction 45, size
  // 100000. Swapping two of these fields in the struct would still compile, and the literal below
  // would catch it.
  const ShapeEffect shadow{"shadow", black, 0.5, 50800, 38100, 45, 100000, "outerShdw"};
  EXPECT_EQ(testing::tree_text(shadow, kShapeEffectJson),
            R"({"blurRadius":50800.0,"color":{"alpha":0.4,"rgb":"000000"},"direction":45.0,"distance":38100.0,)"
            R"("kind":"shadow","opacity":0.5,"rawName":"outerShdw","size":100000.0})");
  testing::expect_round_trip(shadow, kShapeEffectJson);
}

// Treats the text body and the text body properties as a pair. Each has one required member,
// content in the first and margins in the second, and an absent one is told apart from null by the
// message.
TEST(ShapeTextBodyJson, ContentIsRequiredAndReadAsBlocks) {
  // Here vertical is a boolean, so text is refused. In array form content is the last of 7 places,
  // which is why six nulls come before []. A content list whose elements are not blocks fails with
  // the message for BlockContent. The paragraph row also shows blocks being written back in key
  // order, with type moved to the end.
  const ReadCase body[] = {
      {R"({"content":[]})", R"({"content":[]})"},
      {R"({})", "!missing field `content`"},
      {R"({"content":null})", "!invalid type: null, expected a sequence"},
      {R"({"vertical":"vert","content":[]})", R"(!invalid type: string "vert", expected a boolean)"},
      {R"({"margins":null,"content":[]})", R"({"content":[]})"},
      {R"({"anchor":"top","anchor":"bottom","content":[]})", "!duplicate field `anchor`", Road::Buffered},
      {R"({"content":[],"text":"x","Anchor":"top"})", R"({"content":[]})"},
      {R"({"content":[1,"x",null]})", "!data did not match any variant of untagged enum BlockContent"},
      {R"({"anchor":"ctr","content":[{"type":"paragraph","formatting":{},"content":[]}]})",
       R"({"anchor":"ctr","content":[{"content":[],"formatting":{},"type":"paragraph"}]})"},
      {R"({"rotation":90,"margins":[1,2,3,4],"content":[]})",
       R"({"rotation":90.0,"margins":{"left":1.0,"top":2.0,"right":3.0,"bottom":4.0},"content":[]})"},
      {R"([null,null,null,null,null,null,[]])", R"({"content":[]})"},
      {R"([null])", "!invalid length 1, expected struct ShapeTextBody with 7 elements"},
  };
  testing::check_reads(body, kShapeTextBodyJson);
  // Here vertical is text and a boolean is refused, the reverse of the text body. Margins must be
  // present but may be {}, and its sides are optional: giving left alone writes left alone. An
  // array that stops after 11 of 16 elements is refused.
  const ReadCase properties[] = {
      {R"({"vertical":true,"margins":{}})", "!invalid type: boolean `true`, expected a string"},
      {R"({})", "!missing field `margins`"},
      {R"({"margins":null})", "!invalid type: null, expected struct RelativeRect"},
      {R"({"margins":{}})", R"({"margins":{}})"},
      {R"({"columns":2,"margins":{}})", R"({"columns":2.0,"margins":{}})"},
      {R"({"presetTextWarp":"textArchUp","fromWordArt":false,"margins":{"left":91440}})",
       R"({"margins":{"left":91440.0},"fromWordArt":false,"presetTextWarp":"textArchUp"})"},
      {R"([null,null,null,null,null,null,null,null,null,null,{}])",
       "!invalid length 11, expected struct ShapeTextBodyProperties with 16 elements"},
  };
  testing::check_reads(properties, kShapeTextBodyPropertiesJson);

  ShapeTextBody text_body;
  // The members set here are already alphabetical in the fixed field order: anchor, anchorCenter,
  // autoFit, content. One literal can therefore serve both writers; setting another member might
  // need two.
  text_body.anchor = "middle";
  text_body.anchor_center = true;
  text_body.auto_fit = "shape";
  // The paragraph is left at its defaults, so its block has just content and type and no
  // formatting.
  text_body.content.emplace_back(Shared<Paragraph>::make());
  // Both writers give the blocks with their members in key order, as the box's blocks have always
  // been written.
  const std::string written =
      R"({"anchor":"middle","anchorCenter":true,"autoFit":"shape","content":[{"content":[],"type":"paragraph"}]})";
  EXPECT_EQ(testing::tree_text(text_body, kShapeTextBodyJson), written);
  EXPECT_EQ(json::write_text(text_body, kShapeTextBodyJson), written);
  testing::expect_round_trip(text_body, kShapeTextBodyJson);
}

}  // namespace
}  // namespace qo::model
