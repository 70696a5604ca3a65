/*
 * Reads display primitives from JSON, writes them back and compares the text. A case pairs an
 * input with the expected output, or with an error message behind a leading exclamation mark.
 * check_primitives compares messages without their position, while primitive_outcome gives it too.
 * One test builds its line in C++ to reach a state that reading does not produce, and the last
 * ones cover nesting depth and reading time.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <string>

#include "common/json/emit.h"
#include "display_list/display_cases.h"

namespace qo::display {
namespace {

using testing::Case;
using testing::check_primitives;
using testing::primitive_message;
using testing::primitive_outcome;
using testing::rect_with;

// Holds no braces, so that line_with can put further keys behind these: optional ones, or a repeat
// such as x1 that must be refused as a duplicate.
constexpr std::string_view kLine = R"("kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"color":"#000")";

std::string line_with(std::string_view extra) {
  std::string text = "{" + std::string(kLine);
  if (!extra.empty()) text.append(",").append(extra);
  return text + "}";
}

// Output order comes from the declaration, not from the input. A float stays a float, so 4.0 is
// written as 4.0, 1e2 as 100.0, and -0.0 keeps its sign. 18446744073709551615, the largest 64-bit
// unsigned value, survives intact, which it would not as a double. A null in an optional key such
// as href counts as an occurrence, so a second href is a duplicate in either order.
TEST(DisplayPrimitive, RectKeepsOwnKeysAndMetadataInDeclarationOrder) {
  const Case cases[] = {
      {R"({"fill":"#000","h":4,"docStart":12,"kind":"rect","w":3,"lineIndex":0,"y":2,"x":1,"bogus":true})",
       R"({"kind":"rect","x":1,"y":2,"w":3,"h":4,"fill":"#000","docStart":12,"lineIndex":0})"},
      // Numbers keep their kind.
      {R"({"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#000"})",
       R"({"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#000"})"},
      {R"({"kind":"rect","x":-3,"y":1e2,"w":18446744073709551615,"h":-0.0,"fill":""})",
       R"({"kind":"rect","x":-3,"y":100.0,"w":18446744073709551615,"h":-0.0,"fill":""})"},
      // A key of neither the kind nor the metadata, or in another case, is dropped.
      {rect_with(R"("stroke":"#fff","DocStart":1,"hreff":"x")"),
       R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000"})"},
      // On a rect `opacity` and `decorative` are the metadata's.
      {rect_with(R"("opacity":0.5,"docStart":3,"decorative":false)"),
       R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","docStart":3,"decorative":false,"opacity":0.5})"},
      // Missing keys: the first in declaration order, after the whole object.
      {R"({"kind":"rect","y":0,"w":1,"h":1})", "!missing field `x`"},
      {R"({"kind":"rect","x":0,"y":0,"w":1,"h":1})", "!missing field `fill`"},
      {R"({"kind":"rect","x":0,"x":0,"y":0,"w":1,"h":1,"fill":"#000"})", "!duplicate field `x`"},
      {R"({"kind":"rect","x":null,"y":0,"w":1,"h":1,"fill":"#000"})", "!invalid type: null, expected a JSON number"},
      {R"({"kind":"rect","x":"1","y":0,"w":1,"h":1,"fill":"#000"})",
       "!invalid type: string \"1\", expected a JSON number"},
      {R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":null})", "!invalid type: null, expected a string"},
      {rect_with(R"("href":"a","href":null)"), "!duplicate field `href`"},
      {rect_with(R"("href":null,"href":"a")"), "!duplicate field `href`"},
  };
  check_primitives(cases);
}

// An array is taken as another form of the union: its first element is the tag, so an unknown name
// there gives the variant error, and a known one leads on to the kind, which then refuses the
// sequence. An empty array has no tag and fails like an object without kind. A scalar is refused
// before any tag is looked for.
TEST(DisplayPrimitive, UnionTagAndForms) {
  const Case cases[] = {
      // The tag may stand anywhere; it is written first.
      {R"({"x":1,"y":2,"w":3,"h":4,"fill":"#000","kind":"rect"})",
       R"({"kind":"rect","x":1,"y":2,"w":3,"h":4,"fill":"#000"})"},
      {R"({"kind":"Rect","x":1})",
       "!unknown variant `Rect`, expected one of `text`, `glyphRun`, `rect`, `line`, `image`, `shape`, `decoration`"},
      {R"({"kind":2,"x":1})", "!invalid type: integer `2`, expected variant identifier"},
      {R"({"kind":null})", "!invalid type: null, expected variant identifier"},
      {R"({"kind":{"rect":null}})", "!invalid type: map, expected variant identifier"},
      {R"({"kind":"rect","kind":"rect"})", "!duplicate field `kind`"},
      {R"({"x":1})", "!missing field `kind`"},
      {R"({})", "!missing field `kind`"},
      {R"(["rect",1])", "!invalid type: sequence, expected struct RectPrimitive"},
      {R"(["line"])", "!invalid type: sequence, expected struct LinePrimitive"},
      {R"(["Rect"])",
       "!unknown variant `Rect`, expected one of `text`, `glyphRun`, `rect`, `line`, `image`, `shape`, `decoration`"},
      {R"([])", "!missing field `kind`"},
      {R"(5)", "!invalid type: integer `5`, expected internally tagged enum Primitive"},
      {R"("rect")", "!invalid type: string \"rect\", expected internally tagged enum Primitive"},
      {R"(null)", "!invalid type: null, expected internally tagged enum Primitive"},
      {R"(true)", "!invalid type: boolean `true`, expected internally tagged enum Primitive"},
  };
  check_primitives(cases);
}


// An enumeration value may be a string or a map with one key whose value is null or an empty map;
// {"dashed":null} is therefore written back as "dashed". Names match exactly, case included. A
// null in an optional key is dropped, but an empty dash array is kept. The line has an opacity of
// its own, written before docStart, while on a rect it is written after docStart.
TEST(DisplayPrimitive, LineKeysEnumerationsAndOwnOpacity) {
  const Case cases[] = {
      {R"({"kind":"line","color":"#000","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"dash":null,"role":null,"borderStyle":{"dashed":null}})",
       R"({"kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"color":"#000","borderStyle":"dashed"})"},
      {line_with(R"("dash":[],"role":"table-border","borderStyle":{"dotted":{}},"borderOwner":"textBox")"),
       R"({"kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"color":"#000","dash":[],"role":"table-border","borderStyle":"dotted","borderOwner":"textBox"})"},
      {line_with(R"("borderOwner":{"cell":null},"secondaryColor":"#fff","dash":[4,2.5],"role":{"separator":null})"),
       R"({"kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"color":"#000","dash":[4,2.5],"role":"separator","secondaryColor":"#fff","borderOwner":"cell"})"},
      {R"({"kind":"line","opacity":0.5,"docStart":3,"x1":0,"y1":0,"x2":1,"y2":1,"strokeWidth":1,"color":"#000"})",
       R"({"kind":"line","x1":0,"y1":0,"x2":1,"y2":1,"strokeWidth":1,"color":"#000","opacity":0.5,"docStart":3})"},
      {line_with(R"("opacity":null)"),
       R"({"kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1,"color":"#000"})"},
      {line_with(R"("role":"Table-border")"),
       "!unknown variant `Table-border`, expected one of `border`, `table-border`, `table-cut`, `separator`"},
      {line_with(R"("role":"tableBorder")"),
       "!unknown variant `tableBorder`, expected one of `border`, `table-border`, `table-cut`, `separator`"},
      {line_with(R"("borderOwner":"TextBox")"),
       "!unknown variant `TextBox`, expected one of `cell`, `fragment`, `paragraph`, `textBox`"},
      {line_with(R"("borderStyle":"none")"),
       "!unknown variant `none`, expected one of `solid`, `double`, `dotted`, `dashed`, `dashDot`, `dashDotDot`, "
       "`triple`, `thinThick`, `thickThin`, `wave`, `doubleWave`, `groove`, `ridge`, `inset`, `outset`"},
      {line_with(R"("borderStyle":{})"), "!invalid value: map, expected map with a single key"},
      {line_with(R"("borderStyle":{"solid":null,"double":null})"),
       "!invalid value: map, expected map with a single key"},
      {line_with(R"("borderStyle":{"solid":1})"), "!invalid type: integer `1`, expected unit"},
      {line_with(R"("borderStyle":3)"), "!invalid type: integer `3`, expected string or map"},
      {line_with(R"("role":[])"), "!invalid type: sequence, expected string or map"},
      {line_with(R"("dash":5)"), "!invalid type: integer `5`, expected a sequence"},
      {line_with(R"("dash":[1,null])"), "!invalid type: null, expected a JSON number"},
      {line_with(R"("dash":null,"dash":[1])"), "!duplicate field `dash`"},
      {line_with(R"("x1":0)"), "!duplicate field `x1`"},
      {line_with(R"("opacity":1,"opacity":1)"), "!duplicate field `opacity`"},
      {line_with(R"("opacity":"1")"), "!invalid type: string \"1\", expected a JSON number"},
      {R"({"kind":"line","x1":0,"y1":0,"x2":10,"y2":0,"strokeWidth":1})", "!missing field `color`"},
  };
  check_primitives(cases);
}

// Both the kind and its metadata may hold `opacity`: it is written once, in the kind's place.
TEST(DisplayPrimitive, SharedOpacityIsWrittenOnceInTheKindsPlace) {
  LinePrimitive line;
  line.stroke_width = DisplayNumber::from_u64(1);
  line.color = "#000";
  // Only the metadata has an opacity here and the line's own is empty, so the writer has to take
  // the metadata's value.
  line.metadata.edit().opacity = DisplayNumber::from_f64(0.5);
  line.metadata.edit().doc_start = 3;
  const std::string from_metadata = primitive_text(Primitive(line));
  EXPECT_EQ(from_metadata,
            R"({"kind":"line","x1":0,"y1":0,"x2":0,"y2":0,"strokeWidth":1,"color":"#000","opacity":0.5,"docStart":3})");
  // Read back, the key is the line's own.
  auto again = read_primitive(from_metadata);
  ASSERT_TRUE(again) << again.error().display();
  EXPECT_EQ(std::get<LinePrimitive>(*again).opacity, DisplayNumber::from_f64(0.5));
  EXPECT_FALSE(std::get<LinePrimitive>(*again).metadata->opacity);
  // The value has changed its holder, yet the text is the same as before.
  EXPECT_EQ(primitive_text(*again), from_metadata);

  line.opacity = DisplayNumber::from_u64(1);  // the own value wins
  // The metadata of this line still holds 0.5, so this shows that 1 replaces it rather than being
  // written beside it.
  EXPECT_EQ(primitive_text(Primitive(line)),
            R"({"kind":"line","x1":0,"y1":0,"x2":0,"y2":0,"strokeWidth":1,"color":"#000","opacity":1,"docStart":3})");
}

// A wrong value or a missing key is reported at the object's closing brace: columns 70, 54 and 38
// are the position of that brace. docStart is 1.5 and so wrong in the first three inputs, but it
// is reported only in the third, because the kind's own keys are checked first, for bad values and
// for missing ones.
TEST(DisplayPrimitive, ErrorPositions) {
  EXPECT_EQ(primitive_outcome(R"({"kind":"rect","docStart":1.5,"x":"a","y":0,"w":1,"h":1,"fill":"#000"})"),
            "!invalid type: string \"a\", expected a JSON number at line 1 column 70");
  EXPECT_EQ(primitive_outcome(R"({"kind":"rect","docStart":1.5,"x":0,"y":0,"w":1,"h":1})"),
            "!missing field `fill` at line 1 column 54");
  EXPECT_EQ(primitive_outcome("{\"kind\":\"rect\",\n\"docStart\":1.5,\n\"x\":0,\"y\":0,\"w\":1,\"h\":1,\"fill\":\"#000\"}"),
            "!invalid type: floating point `1.5`, expected i64 at line 3 column 38");
  // The tag is checked where it stands, before a later syntax error.
  EXPECT_EQ(primitive_outcome(R"({"kind":"Rect", "x":})"),
            "!unknown variant `Rect`, expected one of `text`, `glyphRun`, `rect`, `line`, `image`, `shape`, "
            "`decoration` at line 1 column 14");
  // A syntax error in the object comes before the missing tag.
  EXPECT_TRUE(primitive_outcome(R"({"x":1,)").starts_with("!"));
  // The rect takes 53 characters and the space one more, so column 55 is the stray x.
  EXPECT_EQ(primitive_outcome(rect_with("") + " x"), "!trailing characters at line 1 column 55");
}

std::string display_primitive_nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Values kept for the metadata count toward the reader's depth: the object is the first level.
TEST(DisplayPrimitive, KeptValuesCountTowardTheDepthLimit) {
  // With the object as level one, 126 arrays reach level 127 and are accepted; one more reaches
  // 128 and is refused, even though the key is unknown and its value is dropped.
  EXPECT_FALSE(primitive_outcome(rect_with(R"("unknown":)" + display_primitive_nested_arrays(126))).starts_with("!"));
  EXPECT_EQ(primitive_message(rect_with(R"("unknown":)" + display_primitive_nested_arrays(127))), "!recursion limit exceeded");
}

TEST(DisplayPrimitive, ManyUnknownKeysReadInLinearTime) {
  auto build = [](std::size_t keys) {
    std::string text = R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000")";
    const std::string long_value = "\"" + std::string(200, 'v') + "\"";
    for (std::size_t i = 0; i < keys; ++i) text += ",\"k" + std::to_string(i) + "\":" + long_value;
    // docStart comes last, so the metadata key has to be found behind all the unknown ones.
    return text + R"(,"docStart":1})";
  };
  const auto reading = [&build](std::size_t keys) {
    // The text is built once, when the closure is made, so running the closure covers reading and
    // checking but not building.
    return [text = build(keys)] {
      auto read = read_primitive(text);
      EXPECT_TRUE(read);
      if (read) {
        EXPECT_EQ(primitive_text(*read), R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","docStart":1})");
      }
    };
  };
  // The input grows tenfold, from 10,000 to 100,000 keys. Linear work grows about 10 times and
  // stays below the limit of 30, while quadratic work would grow about 100 times.
  EXPECT_TRUE(qo::test_support::grows_at_most(reading, 10'000, 100'000, 30));
}

}  // namespace
}  // namespace qo::display
