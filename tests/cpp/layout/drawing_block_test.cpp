/*
 * Checks how image, shape, chart and text box blocks and image runs are read from JSON and written
 * back, comparing whole output strings and whole error messages. Tables pair an input with the
 * expected output or with "!" and the message, so success and failure share one column. Tagged
 * blocks are printed as a value tree, whose keys come out alphabetically, while check_cases
 * expects the writer's field order. In the array form a field's slot is the index its matcher
 * returns, so reordering fields breaks both kinds of check. The last tests cover deep copies and
 * nesting depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/input/drawing_blocks_json.h"
#include "layout/input/image_block_json.h"
#include "layout/input/layout_block_json.h"
#include "layout/input/run_json.h"
#include "layout/input/shape_block_json.h"
#include "layout_roads.h"

namespace qo::layout {
namespace {

using testing::Case;
using testing::check_cases;
using testing::positional;

// A block read from JSON text, printed as its value tree, or "!" and the message.
std::string drawing_from_text(std::string_view text) {
  auto block = read_layout_block(text);
  if (!block) return "!" + block.error().message;
  // The tree sorts its keys, so an expected string has "height" before "id" whatever order the
  // input used.
  return json::to_compact_text(to_json_value(*block));
}

void expect_blocks(std::span<const std::pair<std::string_view, std::string_view>> cases) {
  for (const auto& [input, expected] : cases) EXPECT_EQ(drawing_from_text(input), expected) << input;
}

TEST(ImageBlockJson, ReadAndWritten) {
  // A number in a double field gains a decimal point, so width 10 prints as 10.0, while
  // relativeHeight is an unsigned integer that stays 3 and refuses 3.0 and -1. Null counts as
  // absent for alt and crop but is a type error for width. An empty anchor survives as {},
  // distinct from no anchor. rotationBounds is kept as raw JSON, so its 2 stays 2, whereas the
  // outline's width is typed and becomes 1.0.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"kind":"image","id":1,"src":"a.png","width":10,"height":5,"zz":[1]})",
       R"({"height":5.0,"id":1.0,"kind":"image","src":"a.png","width":10.0})"},
      {R"({"kind":"image"})", "!missing field `id`"},
      {R"({"kind":"image","id":1,"width":1})", "!missing field `src`"},
      {R"({"kind":"image","id":1,"src":"a"})", "!missing field `width`"},
      {R"({"kind":"image","id":1,"src":"a","width":null,"height":1})", "!invalid type: null, expected f64"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"flipH":true,"flipH":true})", "!duplicate field `flipH`"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"flipV":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"effects":{}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"alt":null,"crop":null,"rotationBounds":{"b":1,"a":2},
           "effects":[{},null,3],"anchor":{},"outline":{"width":1}})",
       R"({"anchor":{},"effects":[{},null,3],"height":1.0,"id":1.0,"kind":"image","outline":{"width":1.0},"rotationBounds":{"a":2,"b":1},"src":"a","width":1.0})"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"crop":"x","anchor":{"relativeHeight":3,"wrapPolygon":[],"offsetH":12}})",
       R"({"anchor":{"offsetH":12.0,"relativeHeight":3,"wrapPolygon":[]},"crop":"x","height":1.0,"id":1.0,"kind":"image","src":"a","width":1.0})"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"anchor":{"relativeHeight":3.0}})",
       "!invalid type: floating point `3.0`, expected u64"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"anchor":{"relativeHeight":-1}})",
       "!invalid value: integer `-1`, expected u64"},
      {R"({"kind":"image","id":1,"src":"a","width":1,"height":1,"anchor":"x"})",
       R"(!invalid type: string "x", expected struct ImageAnchor)"},
  };
  expect_blocks(cases);

  // Slots 1 to 4 are id, src, width and height; the unlisted slots read as absent. A short array
  // does not always report its own length: six elements give 7, which fits slot 6 being one that
  // may be left off the end and slot 7 the first that may not.
  const std::string b22 = positional(22, {{1, "1"}, {2, R"("a")"}, {3, "1"}, {4, "2"}});
  const std::string b6 = positional(6, {{1, "1"}, {2, R"("a")"}, {3, "1"}, {4, "2"}});
  const std::string b23 = positional(23, {{1, "1"}, {2, R"("a")"}, {3, "1"}, {4, "2"}});
  const Case blocks[] = {
      {b22, R"({"id":1.0,"src":"a","width":1.0,"height":2.0})"},
      {b6, "!invalid length 7, expected struct ImageBlock with 22 elements"},
      {b23, "!invalid length 23, expected 22 elements in sequence"},
  };
  check_cases(blocks, kImageBlockJson);
  // Four elements are enough for this 11-field struct because the slots after behindDoc may be
  // left off; three elements fail at slot 3. In the third row eight nulls fill slots 0 to 7, so
  // the last three values land on wrapType, wrapText and wrapPolygon.
  const Case anchors[] = {
      {"[true,1,2,false]", R"({"isAnchored":true,"offsetH":1.0,"offsetV":2.0,"behindDoc":false})"},
      {"[true,1,2]", "!invalid length 3, expected struct ImageAnchor with 11 elements"},
      {R"([null,null,null,null,null,null,null,null,"square","both",[null,3]])",
       R"({"wrapType":"square","wrapText":"both","wrapPolygon":[null,3]})"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null]", "!invalid length 12, expected 11 elements in sequence"},
  };
  check_cases(anchors, kImageAnchorJson);
  // A name that matches nothing returns the field count, 11 for the anchor and 22 for the block.
  // Case matters, and "kind" is unknown here because the struct itself has no such field.
  EXPECT_EQ(match_image_anchor_field("wrapPolygon"), 10u);
  EXPECT_EQ(match_image_anchor_field("WrapPolygon"), 11u);
  EXPECT_EQ(match_image_block_field("outline"), 19u);
  EXPECT_EQ(match_image_block_field("kind"), 22u);
}

TEST(ShapeBlockJson, ReadAndWritten) {
  // The children field must be present, and neither it nor geometryPath may be null; an empty
  // array is enough. Inside a raw path step a repeated key keeps its last value, so "a":2,"a":3
  // gives 3, but a repeated struct field such as x is refused even when its first value was null.
  // 18446744073709551615 is the largest 64-bit unsigned value and must come back digit for digit,
  // which a double could not do.
  const Case cases[] = {
      {R"({"id":1,"shapeType":"rect","geometryPath":[],"width":100,"height":50,"children":[]})",
       R"({"id":1.0,"shapeType":"rect","geometryPath":[],"width":100.0,"height":50.0,"children":[]})"},
      {R"({"id":1,"shapeType":"rect","geometryPath":[],"width":100,"height":50})", "!missing field `children`"},
      {R"({"id":1,"shapeType":"r","geometryPath":null,"width":1,"height":1,"children":[]})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":null})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"shapeType":"r","geometryPath":[null,{"b":1,"a":2,"a":3}],"width":-1,"height":0,"children":[],
           "fill":{"b":1,"a":2},"stroke":null,"effects":[null],"relativeHeight":18446744073709551615,"kind":"shape"})",
       R"({"id":1.0,"shapeType":"r","geometryPath":[null,{"a":3,"b":1}],"fill":{"a":2,"b":1},"width":-1.0,"height":0.0,"children":[],"effects":[null],"relativeHeight":18446744073709551615})"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"fill":{}})",
       R"({"id":1.0,"shapeType":"r","geometryPath":[],"fill":{},"width":1.0,"height":1.0,"children":[]})"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"x":null,"x":2})", "!duplicate field `x`"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"relativeHeight":2.5})",
       "!invalid type: floating point `2.5`, expected u64"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"relativeHeight":-1})",
       "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"behindDoc":"true"})",
       R"(!invalid type: string "true", expected a boolean)"},
      // Text body, measures, wrap distances, position and a child shape.
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,
           "innerText":[{"id":2,"runs":[{"kind":"text","text":"a"}]}],
           "innerMeasures":[{"lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":1,"width":5,"ascent":1,"descent":1,"lineHeight":2}],"totalHeight":2}],
           "children":[{"id":3,"shapeType":"c","geometryPath":[],"width":1,"height":1,"children":[]}],
           "wrapDistances":[1,2,3,4],"position":{"horizontal":{"align":"left"}}})",
       R"({"id":1.0,"shapeType":"r","geometryPath":[],"width":1.0,"height":1.0,"innerText":[{"id":2.0,"runs":[{"kind":"text","text":"a"}]}],"innerMeasures":[{"lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":1,"width":5.0,"ascent":1.0,"descent":1.0,"lineHeight":2.0}],"totalHeight":2.0}],"children":[{"id":3.0,"shapeType":"c","geometryPath":[],"width":1.0,"height":1.0,"children":[]}],"wrapDistances":{"top":1.0,"right":2.0,"bottom":3.0,"left":4.0},"position":{"horizontal":{"align":"left"}}})"},
      {R"({"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],"innerMeasures":[{"lines":[]}]})",
       "!missing field `totalHeight`"},
  };
  check_cases(cases, kShapeBlockJson);
  // The filled slots are id, shapeType, geometryPath, width, height and children; the three
  // strings differ only in length. With 29 elements the reader fails at slot 29, pmEnd, which may
  // be null but may not be left off.
  const std::string s30 = positional(30, {{1, "1"}, {2, R"("r")"}, {3, "[]"}, {7, "1"}, {8, "1"}, {13, "[]"}});
  const std::string s29 = positional(29, {{1, "1"}, {2, R"("r")"}, {3, "[]"}, {7, "1"}, {8, "1"}, {13, "[]"}});
  const std::string s31 = positional(31, {{1, "1"}, {2, R"("r")"}, {3, "[]"}, {7, "1"}, {8, "1"}, {13, "[]"}});
  const Case positions[] = {
      {s30, R"({"id":1.0,"shapeType":"r","geometryPath":[],"width":1.0,"height":1.0,"children":[]})"},
      {s29, "!invalid length 29, expected struct ShapeBlock with 30 elements"},
      {s31, "!invalid length 31, expected 30 elements in sequence"},
      {"5", "!invalid type: integer `5`, expected struct ShapeBlock"},
  };
  check_cases(positions, kShapeBlockJson);

  // The block form has the same entries and "kind".
  EXPECT_EQ(drawing_from_text(R"({"kind":"shape","id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[]})"),
            R"({"children":[],"geometryPath":[],"height":1.0,"id":1.0,"kind":"shape","shapeType":"r","width":1.0})");
  EXPECT_EQ(match_shape_block_field("children"), 13u);
  EXPECT_EQ(match_shape_block_field("pmEnd"), 29u);
  EXPECT_EQ(match_shape_block_field("kind"), 30u);
}

TEST(ShapeBlockJson, EntryWritersAndCompactWriter) {
  // The parse result is dereferenced unchecked, so this literal has to stay valid JSON. It has an
  // empty innerText and no innerMeasures, so that empty and absent can be compared below.
  auto shape = read_shape_block(*json::parse_content(
      R"({"id":1,"shapeType":"r","geometryPath":[{"m":1}],"width":1,"height":1,"children":[],"innerText":[]})"));
  ASSERT_TRUE(shape) << shape.error().message;
  // Each call adds one named entry to the holder. The absent innerMeasures becomes null here,
  // while the whole-shape forms further down leave it out; the empty innerText is [] in both.
  json::Object holder;
  shape_block_geometry_path_to_value(holder, shape->geometry_path);
  shape_block_inner_text_to_value(holder, shape->inner_text);
  inner_measures_to_value(holder, shape->inner_measures);
  shape_block_children_to_value(holder, shape->children);
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))),
            R"({"children":[],"geometryPath":[{"m":1}],"innerMeasures":null,"innerText":[]})");

  // The braces below end the emitter and then the sink before text is compared, so anything they
  // still do on destruction is done by then.
  std::string text;
  {
    json::Sink sink = json::Sink::text(text);
    json::Emitter out(sink);
    write_shape_block(out, *shape);
  }
  EXPECT_EQ(text, R"({"id":1.0,"shapeType":"r","geometryPath":[{"m":1}],"width":1.0,"height":1.0,"innerText":[],"children":[]})");
  EXPECT_EQ(json::to_compact_text(to_json_value(*shape)),
            R"({"children":[],"geometryPath":[{"m":1}],"height":1.0,"id":1.0,"innerText":[],"shapeType":"r","width":1.0})");
}

TEST(ChartAndTextBoxJson, ReadAndWritten) {
  // The chart payload is raw JSON for which null is a legal value, so null is kept and written
  // back, while a missing key is an error. In a text box, content may be empty but not null,
  // height may be missing, and cssFloat takes a word such as "diagonal" without checking it
  // against a list. Margins given as [1,2,3,4] become top 1, right 2, bottom 3 and left 4.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"kind":"chart","id":1,"chart":null,"width":1,"height":2})",
       R"({"chart":null,"height":2.0,"id":1.0,"kind":"chart","width":1.0})"},
      {R"({"kind":"chart","id":1,"width":1,"height":2})", "!missing field `chart`"},
      {R"({"kind":"chart","id":1,"chart":{"b":[1,{"d":1,"c":2}],"a":1,"a":2},"width":1,"height":2,"relativeHeight":4,"wrapType":"square"})",
       R"({"chart":{"a":2,"b":[1,{"c":2,"d":1}]},"height":2.0,"id":1.0,"kind":"chart","relativeHeight":4,"width":1.0,"wrapType":"square"})"},
      {R"({"kind":"chart","id":1,"chart":1,"width":1,"height":2,"relativeHeight":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"({"kind":"chart","id":1,"chart":1,"width":1,"height":"2"})", R"(!invalid type: string "2", expected f64)"},
      {R"({"kind":"textBox","id":1,"width":10,"content":[]})", R"({"content":[],"id":1.0,"kind":"textBox","width":10.0})"},
      {R"({"kind":"textBox","id":1,"width":10,"content":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"textBox","id":1,"width":10})", "!missing field `content`"},
      {R"({"kind":"textBox","id":1,"width":10,"content":{}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":"textBox","id":1,"width":10,"wrapType":3,"content":[]})", "!invalid type: integer `3`, expected a string"},
      {R"({"kind":"textBox","id":1,"width":10,"cssFloat":"diagonal","margins":[1,2,3,4],
           "content":[{"id":2,"runs":[]}],"position":{"vertical":{"posOffset":3}},"distTop":1})",
       R"({"content":[{"id":2.0,"runs":[]}],"cssFloat":"diagonal","distTop":1.0,"id":1.0,"kind":"textBox","margins":{"bottom":3.0,"left":4.0,"right":2.0,"top":1.0},"position":{"vertical":{"posOffset":3.0}},"width":10.0})"},
  };
  expect_blocks(cases);

  // Slot 2 is the chart payload, so its null is printed as "chart":null where the null optional
  // slots vanish. Thirteen elements end at slot 12 and fail on slot 13.
  const std::string c14 = positional(14, {{1, "1"}, {2, "null"}, {3, "1"}, {4, "2"}});
  const std::string c13 = positional(13, {{1, "1"}, {3, "1"}, {4, "2"}});
  const Case charts[] = {
      {c14, R"({"id":1.0,"chart":null,"width":1.0,"height":2.0})"},
      {c13, "!invalid length 13, expected struct ChartBlock with 14 elements"},
  };
  check_cases(charts, kChartBlockJson);
  // Slots 1, 2 and 9 are id, width and content. Twenty-one elements fill slots 0 to 20, so the
  // reader fails on slot 21, pmEnd.
  const std::string t21 = positional(21, {{1, "1"}, {2, "1"}, {9, "[]"}});
  const Case boxes[] = {{t21, "!invalid length 21, expected struct TextBoxBlock with 22 elements"}};
  check_cases(boxes, kTextBoxBlockJson);

  json::Object holder;
  chart_block_chart_to_value(holder, json::Value());
  text_box_content_to_value(holder, {});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))), R"({"chart":null,"content":[]})");
  // Indexes belong to one struct: 14 means an unknown name for a chart, which has 14 fields, but
  // anchorTarget in a text box, which has 22.
  EXPECT_EQ(match_chart_block_field("behindDoc"), 9u);
  EXPECT_EQ(match_chart_block_field("x"), 14u);
  EXPECT_EQ(match_text_box_block_field("anchorTarget"), 14u);
  EXPECT_EQ(match_text_box_block_field("pmEnd"), 21u);
}

TEST(ImageRunJson, ReadAndWritten) {
  // A run in array form is its tag followed by its fields. Dropping the generated array's opening
  // bracket lets its slots follow "image", and the tag takes no slot, so src stays slot 0.
  const std::string run40 = R"(["image",)" + positional(40, {{0, R"("a")"}, {1, "1"}, {2, "2"}}).substr(1);
  // Four slots report 5 and twenty report 33, which fits a reader that passes over slots that may
  // be left off and names the first that may not. Changing which fields may be left off would
  // change these numbers.
  const std::string run4 = R"(["image",)" + positional(4, {{0, R"("a")"}, {1, "1"}, {2, "2"}}).substr(1);
  const std::string run20 = R"(["image",)" + positional(20, {{0, R"("a")"}, {1, "1"}, {2, "2"}}).substr(1);
  const std::string run41 = R"(["image",)" + positional(41, {{0, R"("a")"}, {1, "1"}, {2, "2"}}).substr(1);
  // The second string is the streamed text, with "kind" first and the rest in field order; a third
  // string, where given, is the value tree with sorted keys. Missing fields are reported in the
  // order src, width, height. A field given as null has still been seen, so alt as null and then
  // "x" is a duplicate. One row puts an image run in the text of an inline shape, so the run
  // reader is entered again from within a run.
  const Case cases[] = {
      {R"({"kind":"image","src":"a.png","width":96,"height":10})", R"({"kind":"image","src":"a.png","width":96.0,"height":10.0})"},
      {R"({"kind":"image"})", "!missing field `src`"},
      {R"({"kind":"image","Src":"a","width":1,"height":1})", "!missing field `src`"},
      {R"({"kind":"image","src":"a"})", "!missing field `width`"},
      {R"({"kind":"image","src":"a","width":1})", "!missing field `height`"},
      {R"({"kind":"image","src":"a","width":"100","height":1})", R"(!invalid type: string "100", expected f64)"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"alt":null,"alt":"x"})", "!duplicate field `alt`"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"inlineShape":null,"inlineShape":{}})", "!duplicate field `inlineShape`"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"flipH":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"effects":{}})", "!invalid type: map, expected a sequence"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"outline":{},"flipH":false,"effects":[],"wrapPolygon":[null,3],
           "rotationBounds":{"w":1},"effectExtent":"e","changeRevisionId":7,"pmStart":1.5,"rotationBounds2":1})",
       R"({"kind":"image","src":"a","width":1.0,"height":1.0,"flipH":false,"rotationBounds":{"w":1},"wrapPolygon":[null,3],"effectExtent":"e","effects":[],"outline":{},"changeRevisionId":7.0,"pmStart":1.5})",
       R"({"changeRevisionId":7.0,"effectExtent":"e","effects":[],"flipH":false,"height":1.0,"kind":"image","outline":{},"pmStart":1.5,"rotationBounds":{"w":1},"src":"a","width":1.0,"wrapPolygon":[null,3]})"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"hyperlink":["x",null,null],"position":{"useSimplePos":true},
           "inlineShape":{"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[],
             "innerText":[{"id":2,"runs":[{"kind":"image","src":"b","width":1,"height":1}]}]}})",
       R"({"kind":"image","src":"a","width":1.0,"height":1.0,"position":{"useSimplePos":true},"hyperlink":{"href":"x"},"inlineShape":{"id":1.0,"shapeType":"r","geometryPath":[],"width":1.0,"height":1.0,"innerText":[{"id":2.0,"runs":[{"kind":"image","src":"b","width":1.0,"height":1.0}]}],"children":[]}})"},
      {R"({"kind":"image","src":"a","width":1,"height":1,"inlineShape":{"id":1}})", "!missing field `shapeType`"},
      {run40, R"({"kind":"image","src":"a","width":1.0,"height":2.0})"},
      {run4, "!invalid length 5, expected struct ImageRun with 40 elements"},
      {run20, "!invalid length 33, expected struct ImageRun with 40 elements"},
      {run41, "!invalid length 41, expected 40 elements in sequence"},
  };
  check_cases(cases, kRunJson);

  // The arrays pair by position and the loop is bounded by keys, so a key added without an index
  // would read past the end of indexes.
  const char* keys[] = {"src", "position", "rotationBounds", "inlineShape", "pmEnd"};
  const std::size_t indexes[] = {0, 6, 22, 32, 39};
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(match_image_run_field(keys[i]), indexes[i]);
  EXPECT_EQ(match_image_run_field("SRC"), 40u);

  json::Object holder;
  // An empty box is written as null by this entry writer, while a whole run without an inline
  // shape leaves the entry out.
  image_run_inline_shape_to_value(holder, OwnedBox<ShapeBlock>{});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))), R"({"inlineShape":null})");
}

TEST(ImageRunJson, InlineShapeIsCopiedDeeply) {
  auto run = read_layout_run(*json::parse_content(
      R"({"kind":"image","src":"a","width":1,"height":1,"inlineShape":{"id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[]}})"));
  ASSERT_TRUE(run) << run.error().message;
  // The inline shape sits behind a box, so copying the run has to copy the shape too. If both runs
  // shared it, the change below would show up in the original.
  layout::Run copy = *run;
  auto& shape = *std::get<ImageRun>(copy).inline_shape;
  shape.shape_type = "changed";
  EXPECT_EQ(std::get<ImageRun>(*run).inline_shape->shape_type, "r");
  EXPECT_FALSE(copy == *run);
}

// Shapes nested through children to the nesting limit: two containers per level.
TEST(ShapeBlockJson, ChildrenNestToTheLimit) {
  // With two levels this opens object, array, object, array, four containers, and closes them with
  // "]}" twice. The empty geometryPath sits at the same depth as children, so it does not add to
  // the depth.
  const auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"kind":"shape","id":1,"shapeType":"r","geometryPath":[],"width":1,"height":1,"children":[)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  auto deepest = read_layout_block(nested(63));  // 126 containers
  ASSERT_TRUE(deepest) << deepest.error().display();
  auto again = read_layout_block(json::write_text(*deepest, kLayoutBlockJson));
  ASSERT_TRUE(again) << again.error().display();
  EXPECT_TRUE(*again == *deepest);
  EXPECT_FALSE(json::to_compact_text(to_json_value(*deepest)).empty());
  // One more level makes 128 containers, which the reader must refuse with a message.
  auto too_deep = read_layout_block(nested(64));
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error().message, "recursion limit exceeded");
}

}  // namespace
}  // namespace qo::layout
