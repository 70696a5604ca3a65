/*
 * Pins down the JSON form of each display primitive kind tested here: which spellings the reader
 * accepts, the exact error for those it refuses, and the key order and number format of the
 * writer. Most tests are tables of input and expected text run through check_primitives, which
 * also reads every successful output again and expects the same text. The later tests build
 * primitives in code, or go through a json::Value tree instead of text, to cover keys shared with
 * the metadata and the codec's second route.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "display_list/display_cases.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {
namespace {

using testing::Case;
using testing::check_primitives;
using testing::primitive_message;

// The order of the names is also their numbering: a command type may be given as an index, so 1
// means line, 2 quad and 4 close. Reordering them would change what numeric input means.
constexpr std::string_view kUnknownCommand =
    "!unknown variant `arc`, expected one of `move`, `line`, `quad`, `cubic`, `close`";

TEST(DisplayKinds, TextRuns) {
  // Two sorts of boolean differ here. rtl is optional, so false is written and null means absent;
  // allCaps is plain, so false is dropped and null is an error. paintClip may be an object or an
  // array in which null skips a member: [1,null,2] becomes x 1 and w 2. A short array is accepted,
  // but five elements are one too many. An empty clip object stays {} and is not the same as no
  // clip.
  const Case cases[] = {
      {R"({"kind":"text","color":"#000","text":"a","x":5.0,"baselineY":1,"width":2,"font":"400 16px serif","rtl":false,"allCaps":false,"paintClip":{}})",
       R"({"kind":"text","text":"a","x":5.0,"baselineY":1,"width":2,"paintClip":{},"font":"400 16px serif","color":"#000","rtl":false})"},
      {R"({"kind":"text","text":"a","x":5,"baselineY":1,"width":2,"font":"f","color":"c","opacity":null,"paintClip":null,"rtl":null})",
       R"({"kind":"text","text":"a","x":5,"baselineY":1,"width":2,"font":"f","color":"c"})"},
      {R"({"kind":"text","textEffect":"e","emphasisMark":"dot","textOutline":true,"textShadow":"emboss","hidden":true,"smallCaps":true,"allCaps":true,"horizontalScale":90,"rotationDeg":-45,"opacity":0.5,"rtl":true,"wordSpacing":1,"letterSpacing":0.5,"color":"c","font":"f","paintClip":[1,null,2],"width":2,"baselineY":1,"x":5,"text":"a","docStart":4,"bidiLevel":1})",
       R"({"kind":"text","text":"a","x":5,"baselineY":1,"width":2,"paintClip":{"x":1,"w":2},"font":"f","color":"c",)"
       R"("letterSpacing":0.5,"wordSpacing":1,"rtl":true,"opacity":0.5,"rotationDeg":-45,"horizontalScale":90,)"
       R"("allCaps":true,"smallCaps":true,"hidden":true,"textShadow":"emboss","textOutline":true,"emphasisMark":"dot",)"
       R"("textEffect":"e","docStart":4,"bidiLevel":1})"},
      {R"({"kind":"text","x":5})", "!missing field `text`"},
      {R"({"kind":"text","text":"a","x":5,"x":5})", "!duplicate field `x`"},
      {R"({"kind":"text","text":"a","x":5,"baselineY":1,"width":2,"font":"f","color":"c","allCaps":null})",
       "!invalid type: null, expected a boolean"},
      {R"({"kind":"text","text":"a","x":5,"baselineY":1,"width":2,"font":"f","color":"c","paintClip":[1,2,3,4,5]})",
       "!invalid length 5, expected 4 elements in sequence"},
  };
  // The duplicate x is reported although baselineY and others are missing too, so duplicates are
  // found while reading and missing fields only afterwards.
  check_primitives(cases);
}

// Unlike a text run's coordinates, the size and the glyph positions are written as floating point
// whatever the input form, so 16 comes out as 16.0 and 20 as 20.0. Ids and clusters are unsigned
// 32-bit integers: 4294967295 is accepted, 4294967296 is not, and even 1.0 is refused as a glyph
// id.
TEST(DisplayKinds, GlyphRuns) {
  // A glyph can be an object or an array in the order id, x, y, cluster, advance, logicalOrder,
  // bidiLevel. The last two are optional, so five elements suffice and null may fill either place.
  // Three elements leave required members unset, and eight exceed the limit even when the extras
  // are null; the two failures have different messages. bidiLevel must fit eight bits, so 256
  // fails. Unknown object keys such as extra are ignored.
  const Case cases[] = {
      {R"({"kind":"glyphRun","fontId":0,"size":16,"color":"#000","text":"a","glyphs":[[3,10.5,20,0,7.25]]})",
       R"({"kind":"glyphRun","fontId":0,"size":16.0,"color":"#000","text":"a","glyphs":[{"id":3,"x":10.5,"y":20.0,"cluster":0,"advance":7.25}]})"},
      {R"({"kind":"glyphRun","fontId":4294967295,"size":1e-7,"color":"c","text":"ab","glyphs":[],"opacity":1,"paintClip":{"w":3},"wordSpacing":2})",
       R"({"kind":"glyphRun","fontId":4294967295,"size":1e-7,"color":"c","text":"ab","glyphs":[],"paintClip":{"w":3},"wordSpacing":2,"opacity":1})"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[{"bidiLevel":1,"logicalOrder":2,"advance":1,"cluster":0,"y":0,"x":0,"id":70000,"extra":1}]})",
       R"({"kind":"glyphRun","fontId":0,"size":1.0,"color":"c","text":"a","glyphs":[{"id":70000,"x":0.0,"y":0.0,"cluster":0,"advance":1.0,"logicalOrder":2,"bidiLevel":1}]})"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[[3,10.5,20]]})",
       "!invalid length 3, expected struct PlacedGlyph with 7 elements"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[[3,1,2,0,1,null,null,null]]})",
       "!invalid length 8, expected 7 elements in sequence"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[[3,1,2,0,1,null,256]]})",
       "!invalid value: integer `256`, expected u8"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[[3,1,2,-1,1]]})",
       "!invalid value: integer `-1`, expected u32"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[[1.0,1,2,0,1]]})",
       "!invalid type: floating point `1.0`, expected u32"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":[{"id":1,"x":1,"y":2,"advance":1}]})",
       "!missing field `cluster`"},
      {R"({"kind":"glyphRun","fontId":0,"size":1,"color":"c","text":"a","glyphs":null})",
       "!invalid type: null, expected a sequence"},
      {R"({"kind":"glyphRun","fontId":4294967296,"size":1,"color":"c","text":"a","glyphs":[]})",
       "!invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"glyphRun","fontId":0,"size":"1","color":"c","text":"a","glyphs":[]})",
       "!invalid type: string \"1\", expected f64"},
      {R"({"kind":"glyphRun","size":1,"color":"c","text":"a"})", "!missing field `fontId`"},
  };
  // When several fields are missing, the first in written order is named: the last case lacks both
  // fontId and glyphs and reports fontId.
  check_primitives(cases);
}

// Covers path commands, stroke and transform, each of which can be written as an object or an
// array and comes out as an object. False flips are dropped, so a transform of {"flipH":false}
// becomes {}, while a rotation of 0 is kept because it was given.
TEST(DisplayKinds, Shapes) {
  // In an array command the first element is the tag and is not counted: ["line",10] has length 1
  // and ["line",10,20,30] length 3, where line needs exactly 2. For the same reason ["close",1] is
  // refused, whereas an object close simply ignores a stray x. Names are case-sensitive, and an
  // index must be below 5; -1 is not treated as an index at all and gets the error for a wrong
  // identifier type.
  const Case cases[] = {
      {R"({"kind":"shape","x":0,"y":0,"w":10,"h":10,"geometryPath":[{"x":10,"y":20,"type":1},{"type":"close","x":5}],"decorative":false,"transform":{"flipH":false}})",
       R"({"kind":"shape","x":0,"y":0,"w":10,"h":10,"geometryPath":[{"type":"line","x":10,"y":20},{"type":"close"}],"transform":{}})"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[["move",0,0.5],{"type":2,"cpx":1,"cpy":2,"x":3,"y":4.0},["cubic",1,2,3,4,5,6],[4]],"fill":"#fff","stroke":["#000",1.5],"transform":[0,true]})",
       R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"move","x":0,"y":0.5},)"
       R"({"type":"quad","cpx":1,"cpy":2,"x":3,"y":4.0},{"type":"cubic","cp1x":1,"cp1y":2,"cp2x":3,"cp2y":4,"x":5,"y":6},)"
       R"({"type":"close"}],"fill":"#fff","stroke":{"color":"#000","width":1.5},"transform":{"rotation":0,"flipH":true}})"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"fill":null,"stroke":{"dash":null,"width":1,"color":"c"},"transform":null,"decorative":true})",
       R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"stroke":{"color":"c","width":1},"decorative":true})"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"arc"}]})", kUnknownCommand},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"Move"}]})",
       "!unknown variant `Move`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":5,"x":1,"y":1}]})",
       "!invalid value: integer `5`, expected variant index 0 <= i < 5"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":-1}]})",
       "!invalid type: integer `-1`, expected variant identifier"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[["line",10]]})",
       "!invalid length 1, expected struct variant ShapePathCommand::Line with 2 elements"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[["line",10,20,30]]})",
       "!invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[["close",1]]})",
       "!invalid length 1, expected 0 elements in sequence"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"quad","cpx":1,"x":1,"y":1}]})",
       "!missing field `cpy`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"quad","cpx":1,"cpx":1}]})",
       "!duplicate field `cpx`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"line","type":"line"}]})",
       "!duplicate field `type`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"x":1}]})", "!missing field `type`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[[]]})", "!missing field `type`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[5]})",
       "!invalid type: integer `5`, expected internally tagged enum ShapePathCommand"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[{"type":"line","x":null,"y":1}]})",
       "!invalid type: null, expected a JSON number"},
      {R"({"kind":"shape","x":0,"y":0,"h":1,"geometryPath":[]})", "!missing field `w`"},
      {R"({"kind":"shape","y":0,"w":1,"h":1})", "!missing field `x`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"decorative":null})",
       "!invalid type: null, expected a boolean"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"stroke":{"color":"c"}})",
       "!missing field `width`"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"stroke":["c"]})",
       "!invalid length 1, expected struct ShapeStrokePrimitive with 3 elements"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"stroke":["c",1,"d",4]})",
       "!invalid length 4, expected 3 elements in sequence"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"transform":[1,false,false,1]})",
       "!invalid length 4, expected 3 elements in sequence"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"transform":{"flipV":null}})",
       "!invalid type: null, expected a boolean"},
      {R"({"kind":"shape","x":0,"y":0,"w":1,"h":1,"geometryPath":[],"transform":"t"})",
       "!invalid type: string \"t\", expected struct ShapeTransformPrimitive"},
      {R"(["shape"])", "!invalid type: sequence, expected struct ShapePrimitive"},
  };
  // null is accepted for the optional fill, stroke dash and transform and leaves no key, but it is
  // an error for geometryPath, decorative and flipV. The primitive itself must be an object:
  // ["shape"] is recognised as a shape and then refused as a sequence.
  check_primitives(cases);
}

// A crop array runs top, right, bottom, left, so [0.1,0,0.1,0] trims top and bottom. All four
// sides are required in either form, but a null crop counts as absent.
TEST(DisplayKinds, ImagesAndDecorations) {
  // deco accepts a bare name or an object with the name as its single key and an empty value, null
  // or {}; both are written back as the bare name. The names are case-sensitive. A decoration's
  // opacity is written after docStart, among the metadata, while an image has its own place for it
  // before crop. False dashed and decorative values leave no key.
  const Case cases[] = {
      {R"({"kind":"image","relId":"rId5","x":0,"y":0,"w":40.0,"h":40,"opacity":0.5,"crop":[0.1,0,0.1,0]})",
       R"({"kind":"image","relId":"rId5","x":0,"y":0,"w":40.0,"h":40,"opacity":0.5,"crop":{"top":0.1,"right":0,"bottom":0.1,"left":0}})"},
      {R"({"kind":"image","altText":"a","crop":{"left":0,"bottom":0,"right":0,"top":0},"decorative":true,"filter":"f","rotationDeg":90,"h":1,"w":1,"y":2,"x":1,"relId":"data:image/png;base64,AA=="})",
       R"({"kind":"image","relId":"data:image/png;base64,AA==","x":1,"y":2,"w":1,"h":1,"rotationDeg":90,"filter":"f","decorative":true,"crop":{"top":0,"right":0,"bottom":0,"left":0},"altText":"a"})"},
      {R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1,"decorative":false,"crop":null})",
       R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1})"},
      {R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1,"decorative":null})",
       "!invalid type: null, expected a boolean"},
      {R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1,"crop":{"top":0,"right":0,"bottom":0}})",
       "!missing field `left`"},
      {R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1,"crop":[0,0,0]})",
       "!invalid length 3, expected struct Crop with 4 elements"},
      {R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1,"crop":[0,0,0,0,0]})",
       "!invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"image","x":0})", "!missing field `relId`"},
      {R"({"kind":"decoration","deco":{"spell":null},"x":0,"y":0,"w":5,"h":1,"color":"#f00","dashed":false})",
       R"({"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00"})"},
      {R"({"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00","opacity":0.5,"docStart":3})",
       R"({"kind":"decoration","deco":"spell","x":0,"y":0,"w":5,"h":1,"color":"#f00","docStart":3,"opacity":0.5})"},
      {R"({"kind":"decoration","deco":{"comment-range":{}},"x":0,"y":0,"w":5,"h":1,"color":"c","dotted":true,"dashed":true,"style":"dashed"})",
       R"({"kind":"decoration","deco":"comment-range","x":0,"y":0,"w":5,"h":1,"color":"c","dashed":true,"dotted":true,"style":"dashed"})"},
      {R"({"kind":"decoration","deco":"Strike","x":0,"y":0,"w":5,"h":1,"color":"c"})",
       "!unknown variant `Strike`, expected one of `underline`, `strike`, `highlight`, `comment-range`, `spell`"},
      {R"({"kind":"decoration","deco":"strike","x":0,"y":0,"w":5,"h":1})", "!missing field `color`"},
  };
  check_primitives(cases);
}

// A kind that owns `opacity` or `decorative` writes it once, for the metadata's value too.
TEST(DisplayKinds, SharedKeysAreWrittenOnce) {
  ShapePrimitive shape;
  // Only the metadata is set here, yet the value must appear in the place the shape kind reserves
  // for the key, and just once.
  shape.metadata.edit().decorative = true;
  shape.metadata.edit().opacity = DisplayNumber::from_f64(0.5);
  EXPECT_EQ(primitive_text(Primitive(shape)),
            R"({"kind":"shape","x":0,"y":0,"w":0,"h":0,"geometryPath":[],"decorative":true,"opacity":0.5})");
  // False is the same as unset in the written form, so the key disappears while opacity stays.
  shape.metadata.edit().decorative = false;
  EXPECT_EQ(primitive_text(Primitive(shape)),
            R"({"kind":"shape","x":0,"y":0,"w":0,"h":0,"geometryPath":[],"opacity":0.5})");

  ImagePrimitive image;
  image.rel_id = "r";
  image.metadata.edit().decorative = true;
  // A number made from an integer prints as 1, not 1.0, so the constructor chosen here decides the
  // expected text.
  image.metadata.edit().opacity = DisplayNumber::from_u64(1);
  const std::string image_text = primitive_text(Primitive(image));
  EXPECT_EQ(image_text, R"({"kind":"image","relId":"r","x":0,"y":0,"w":0,"h":0,"opacity":1,"decorative":true})");
  // The shared keys came from the metadata when written; reading them must lead to the same text
  // again, wherever the reader stores them.
  EXPECT_EQ(primitive_message(image_text), image_text);

  TextRunPrimitive text;
  text.metadata.edit().opacity = DisplayNumber::from_f64(0.25);
  // With both values set, the run's own 0.75 wins over the metadata's 0.25. Writing both would
  // produce a duplicate key.
  text.opacity = DisplayNumber::from_f64(0.75);
  EXPECT_EQ(primitive_text(Primitive(text)),
            R"({"kind":"text","text":"","x":0,"baselineY":0,"width":0,"font":"","color":"","opacity":0.75})");

  GlyphRunPrimitive glyphs;
  // A glyph run with only the metadata value still writes opacity once. Its default size prints as
  // 0.0, whereas the text run's default numbers above print as 0.
  glyphs.metadata.edit().opacity = DisplayNumber::from_f64(0.25);
  const std::string glyph_text = primitive_text(Primitive(glyphs));
  EXPECT_EQ(glyph_text, R"({"kind":"glyphRun","fontId":0,"size":0.0,"color":"","text":"","glyphs":[],"opacity":0.25})");
  EXPECT_EQ(primitive_message(glyph_text), glyph_text);
}

}  // namespace
}  // namespace qo::display

namespace qo::display {
namespace {

// The value tree of a primitive holds the same members, keys in byte order, and reads back.
TEST(DisplayKinds, ValueTreeOfAPrimitive) {
  // The input mixes the image's own members with metadata, and fillPaint has its keys out of order
  // to show that sorting reaches nested objects.
  auto read = read_primitive(
      R"({"kind":"image","relId":"r","x":0,"y":0,"w":1,"h":1.5,"opacity":0.5,"href":"h","fillPaint":{"b":1,"a":2}})");
  // Must be an ASSERT, since the next line dereferences the result. The error is evaluated only
  // when the check fails.
  ASSERT_TRUE(read) << read.error().display();
  // Uses the codec directly to build a tree, without going through text as the other tests do.
  const json::Value tree = json::write_value(*read, kPrimitiveJson);
  // Sorting puts kind in the middle, after href, so a reader of the tree cannot count on it being
  // the first key. 1 and 1.5 keep their number forms.
  EXPECT_EQ(json::to_compact_text(tree),
            R"({"fillPaint":{"a":2,"b":1},"h":1.5,"href":"h","kind":"image","opacity":0.5,"relId":"r","w":1,"x":0,"y":0})");
  auto again = json::read_value(tree, kPrimitiveJson);
  ASSERT_TRUE(again) << again.error().message;
  // Compares the primitives themselves, which is stricter than comparing texts: a value that moved
  // between an own member and the metadata could still print the same.
  EXPECT_TRUE(*again == *read);
}

}  // namespace
}  // namespace qo::display
