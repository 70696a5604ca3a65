/*
 * Feeds JSON texts for shapes, images, text boxes and charts to the block readers and compares the
 * result, written back as compact JSON, with an expected text. Shapes take two roads: straight
 * from the value tree with shape_of, or through the tagged union with block_of. The two roads word
 * some failures differently, so the error a row expects depends on the helper that runs it. The
 * last tests cover the key lookup behind the records and the folding of whole floats into integers
 * that takes place before reading.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <string>

#include "build_input_cases.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/chart_block_in_json.h"
#include "layout/build_input/drawing_block_in_json.h"

namespace qo::build_input {
namespace {

using testing::normalized;
using testing::outcome;

// One table row. Both views point at string literals, so they stay valid for the whole run; a view
// of a temporary std::string would dangle.
struct ChartCase {
  std::string_view input;
  // Either compact JSON in the writer's field order, which need not be the input's order, or "!"
  // followed by the exact error message. JSON text cannot begin with "!", so the two forms cannot
  // be confused.
  std::string_view expected;
};

// Reads a shape without going through the union, so no "kind" is required and one that is present
// is ignored. Array input therefore starts directly with the shape's first field, not with a tag.
std::string shape_of(std::string_view text) { return outcome(read_shape_block_in(normalized(text)), kShapeBlockInJson); }

// A block read as the bridge reads it: the union sets the entries aside and the variant reads
// them as buffered content.
std::string block_of(std::string_view text) { return outcome(read_block_in(normalized(text)), kBlockInJson); }

// What a shape holding just an id writes: lists appear even when empty and the sizes fall back to
// 0.0, while optional fields without a value are left out. A new field with a written default has
// to be added here and in the longer expected texts.
constexpr std::string_view kEmptyShape =
    R"({"sdtGroups":[],"id":7,"geometryPath":[],"width":0.0,"height":0.0,"innerText":[],"innerMeasures":[],)"
    R"("children":[],"effects":[]})";

// Covers defaults, positional arrays, nested children and the order in which errors surface. Keys
// of a value tree are visited in byte order, not in input order: with width null and children 3
// the message is about children, and in a fill backgroundColor is reported before color.
TEST(ShapeBlockIn, FromTheValueTree) {
  // An id may be null but not absent. Arrays fill fields by position: [[],"s"] sets sdtGroups,
  // then id. Both [] and [[]] report length 1, because sdtGroups has a default and position 1, the
  // id, is the first that cannot be filled. List fields refuse null, so a fill of five nulls fails
  // at its fifth position, gradientStops, and a stroke of nine nulls at its ninth, customDash.
  // Path coordinates keep their written form (3 stays 3), whereas f64 fields print 1 as 1.0.
  const ChartCase cases[] = {
      {R"({"id":7})", kEmptyShape},
      {R"({"id":7,"x":null,"fill":null,"scene":null,"position":null,"wrapText":"both","kind":"shape"})", kEmptyShape},
      {R"([[],"s"])",
       R"({"sdtGroups":[],"id":"s","geometryPath":[],"width":0.0,"height":0.0,"innerText":[],"innerMeasures":[],)"
       R"("children":[],"effects":[]})"},
      {R"({"id":null,"effects":[null,1],"docStart":-3,"children":[{"id":1,"children":[{"id":2,"x":4}]}],)"
       R"("innerText":[{"id":"p","runs":[{"kind":"text","text":"a"}]}],"innerMeasures":[{"totalHeight":10}],)"
       R"("geometryPath":[["move",3,4.5],{"type":"close","x":"skipped"}],"transform":[90,true],)"
       R"("stroke":["#000000",1,null,null,null,null,null,null,[4,1.5]],)"
       R"("fill":{"type":"solid","color":"#000000","alpha":5,"gradientStops":[1,"a",{}],"themeRefIndex":2.0},)"
       R"("position":{"useSimplePos":true,"simplePos":{"x":10,"y":20},"vertical":{"relativeTo":"page","posOffset":96}}})",
       R"({"sdtGroups":[],"id":null,"geometryPath":[{"type":"move","x":3,"y":4.5},{"type":"close"}],)"
       R"("fill":{"type":"solid","color":"#000000","gradientStops":[1,"a",{}],"themeRefIndex":2},)"
       R"("stroke":{"color":"#000000","width":1.0,"customDash":[4.0,1.5]},"transform":{"rotation":90.0,"flipH":true},)"
       R"("width":0.0,"height":0.0,"innerText":[{"sdtGroups":[],"id":"p","runs":[{"kind":"text","text":"a"}]}],)"
       R"("innerMeasures":[{"lines":[],"totalHeight":10.0}],"children":[{"sdtGroups":[],"id":1,"geometryPath":[],)"
       R"("width":0.0,"height":0.0,"innerText":[],"innerMeasures":[],"children":[{"sdtGroups":[],"id":2,)"
       R"("geometryPath":[],"width":0.0,"height":0.0,"x":4.0,"innerText":[],"innerMeasures":[],"children":[],)"
       R"("effects":[]}],"effects":[]}],"effects":[null,1],"docStart":-3,"position":{"vertical":{"posOffset":96.0,)"
       R"("relativeTo":"page"},"useSimplePos":true,"simplePos":{"x":10,"y":20}}})"},
      {"{}", "!missing field `id`"},
      {R"({"width":10})", "!missing field `id`"},
      {R"({"width":null})", "!invalid type: null, expected f64"},
      {R"({"id":"s","width":null,"children":3})", "!invalid type: integer `3`, expected a sequence"},
      {R"({"id":1,"children":null})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"innerMeasures":null})", "!invalid type: null, expected a sequence"},
      {"[]", "!invalid length 1, expected struct ShapeBlockIn with 30 elements"},
      {"[[]]", "!invalid length 1, expected struct ShapeBlockIn with 30 elements"},
      {R"({"id":1,"children":[{"id":2,"children":[5]}]})", "!invalid type: integer `5`, expected struct ShapeBlockIn"},
      {R"("shape")", R"(!invalid type: string "shape", expected struct ShapeBlockIn)"},
      {R"({"id":1,"docStart":1.5})", "!invalid type: floating point `1.5`, expected i64"},
      {R"({"id":1,"relativeHeight":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"fill":{"color":5,"backgroundColor":true}})", "!invalid type: boolean `true`, expected a string"},
      {R"({"id":1,"fill":[null,null,null,null,null]})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"fill":"red"})", R"(!invalid type: string "red", expected struct ShapeFillIn)"},
      {R"({"id":1,"fill":{"themeRefIndex":-1}})", "!invalid value: integer `-1`, expected u64"},
      {R"({"id":1,"fill":{"themeRefIndex":1.5}})", "!invalid type: floating point `1.5`, expected u64"},
      {R"({"id":1,"fill":{"pictureOpacity":"0.5"}})", R"(!invalid type: string "0.5", expected f64)"},
      {R"({"id":1,"fill":[null,null,null,null,[],null,null,null,null,null,null,null,null,null,null,null,1]})",
       "!invalid length 17, expected fewer elements in array"},
      {R"({"id":1,"stroke":{"width":"w","color":5}})", "!invalid type: integer `5`, expected a string"},
      {R"({"id":1,"stroke":{"customDash":[4,null]}})", "!invalid type: null, expected f64"},
      {R"({"id":1,"stroke":{"customDash":null}})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"stroke":[null,null,null,null,null,null,null,null,null]})", "!invalid type: null, expected a sequence"},
      {R"({"id":1,"transform":{"flipV":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"id":1,"transform":[1,true,false,4]})", "!invalid length 4, expected fewer elements in array"},
      {R"({"id":1,"position":[null]})", "!invalid length 1, expected struct ImageRunPosition with 6 elements"},
      {R"({"id":1,"position":[["center",12],null]})", "!invalid length 2, expected struct AxisPosition with 3 elements"},
      {R"({"id":1,"position":{"behindDoc":"no"}})", R"(!invalid type: string "no", expected a boolean)"},
  };
  for (const ChartCase& c : cases) EXPECT_EQ(shape_of(c.input), c.expected) << c.input;
  // Two elements are enough for a position, although the table's one-element [null] is refused.
  // The result is a position that is present but empty, written as {}, unlike "position":null,
  // which leaves the field out.
  EXPECT_EQ(shape_of(R"({"id":1,"position":[null,null]})"),
            R"({"sdtGroups":[],"id":1,"geometryPath":[],"width":0.0,"height":0.0,"innerText":[],"innerMeasures":[],)"
            R"("children":[],"effects":[],"position":{}})");
}

// Over-long arrays get a different message on each road: the value tree gives the array's length
// and "fewer elements in array", while buffered content also names the number of fields. The
// surplus value must come after values that fit, since a wrong type earlier in the array would be
// reported instead.
TEST(ShapeBlockIn, AsABlockOverLongFormsCountTheirFields) {
  // Thirty fitting values and one more.
  std::string long_shape = "[[],1,null,[],null,null,null,0,0,null,null,[],[],[],null,[]";
  // The literal above holds 16 values, with [] where a list is read and 0 for width and height,
  // because those positions refuse null. Fourteen nulls bring it to 30, the shape's field count. A
  // field added to the shape changes this count and the messages below.
  for (int i = 0; i < 14; ++i) long_shape += ",null";
  long_shape += ",1]";
  EXPECT_EQ(shape_of(long_shape), "!invalid length 31, expected fewer elements in array");
  // substr(1) drops the opening bracket so that the tag can go in front. The array now has 32
  // elements, but the message still says 31: the tag is taken off before the fields are counted.
  EXPECT_EQ(block_of(R"(["shape",)" + long_shape.substr(1)), "!invalid length 31, expected 30 elements in sequence");
  // Sixteen fitting values, with [] in the fifth position for gradientStops, and one more. The
  // nested record uses the buffered wording too, since the whole block was set aside before
  // reading.
  EXPECT_EQ(block_of(R"({"kind":"shape","id":1,"fill":[null,null,null,null,[],null,null,null,null,null,null,null,)"
                     R"(null,null,null,null,1]})"),
            "!invalid length 17, expected 16 elements in sequence");
  // The ninth position is customDash and needs a list; the other ten accept null, which leaves the
  // twelfth value as the surplus.
  EXPECT_EQ(block_of(R"({"kind":"shape","id":1,"stroke":[null,null,null,null,null,null,null,null,[],null,null,1]})"),
            "!invalid length 12, expected 11 elements in sequence");
  // Six nulls fit a position completely, so the seventh is what fails, although it is null as
  // well.
  EXPECT_EQ(block_of(R"({"kind":"shape","id":1,"position":[null,null,null,null,null,null,null]})"),
            "!invalid length 7, expected 6 elements in sequence");
}

// Runs each row through the value reader and the buffered reader and expects the same text from
// both. Even the over-long wording agrees here, unlike for whole shapes.
TEST(ShapePathCommand, ReadsEveryCommandOnBothRoads) {
  // Lengths leave out the tag: ["move",3] has length 1 and ["move",3,4,5] has length 3, against
  // two fields. The tag is settled before the other fields, so {"type":"arc","x":"y"} complains
  // about arc and not about x. Absent fields are reported in declaration order: the cubic row
  // lacks both cp1y and y, and cp1y is named. Keys that a command does not use are skipped
  // whatever their type, as with the x of close.
  const ChartCase cases[] = {
      {R"([["move",3,4]])", R"([{"type":"move","x":3,"y":4}])"},
      {R"([{"x":10,"y":2.5,"type":"line"}])", R"([{"type":"line","x":10,"y":2.5}])"},
      {R"([{"type":"cubic","cp1x":1,"cp1y":2,"cp2x":3,"cp2y":4,"x":5,"y":-6,"extra":null}])",
       R"([{"type":"cubic","cp1x":1,"cp1y":2,"cp2x":3,"cp2y":4,"x":5,"y":-6}])"},
      {R"([["close"],{"type":"close","x":"any"}])", R"([{"type":"close"},{"type":"close"}])"},
      {"[]", "[]"},
      {R"([["move",3]])", "!invalid length 1, expected struct variant ShapePathCommand::Move with 2 elements"},
      {R"([["move",3,4,5]])", "!invalid length 3, expected 2 elements in sequence"},
      {R"([["close",1]])", "!invalid length 1, expected 0 elements in sequence"},
      {R"([{"type":"Move"}])", "!unknown variant `Move`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"([{"type":"arc","x":"y"}])", "!unknown variant `arc`, expected one of `move`, `line`, `quad`, `cubic`, `close`"},
      {R"([{"type":1}])", "!invalid type: integer `1`, expected variant identifier"},
      {R"([{"type":"quad","cpx":null}])", "!invalid type: null, expected a JSON number"},
      {R"([{"type":"cubic","cp1x":1,"cp2x":3,"cp2y":4,"x":5}])", "!missing field `cp1y`"},
      {R"([{"type":"line","x":1}])", "!missing field `y`"},
      {R"([{"x":1}])", "!missing field `type`"},
      {"[[]]", "!missing field `type`"},
      {"[null]", "!invalid type: null, expected internally tagged enum ShapePathCommand"},
      {"{}", "!invalid type: map, expected a sequence"},
  };
  for (const ChartCase& c : cases) {
    EXPECT_EQ(outcome(read_shape_path_command_list_from_value(normalized(c.input)), kShapePathCommandListJson),
              c.expected)
        << c.input;
    // The buffered road starts from the raw text and does not pass through normalized(). The rows
    // hold no number written like 3.0, so the two roads see the same numbers.
    auto content = json::parse_content(c.input);
    // Stops the test before the dereference below if a row's text does not parse; an EXPECT would
    // carry on and dereference a failed result.
    ASSERT_TRUE(content);
    EXPECT_EQ(outcome(read_shape_path_command_list_from_entries(*content), kShapePathCommandListJson), c.expected)
        << c.input << " (buffered)";
  }
  // The result is the zero-based place in the list move, line, quad, cubic, close, so reordering
  // the commands changes it.
  EXPECT_EQ(shape_path_command_type_from_str("cubic").value(), 3u);
  // Names are matched with their case, so the capital letter alone makes this one unknown.
  EXPECT_EQ(shape_path_command_type_from_str("Close").error().message,
            "unknown variant `Close`, expected one of `move`, `line`, `quad`, `cubic`, `close`");
}

// A shape of a million path commands decodes in time linear in their count.
TEST(ShapePathCommand, LongPathsReadQuickly) {
  // Returns a closure for a given count. Building and normalizing the text happen here, outside
  // the closure, so that calling it does just the decoding and its checks.
  const auto reading = [](std::size_t count) {
    std::string text = R"({"id":1,"geometryPath":[)";
    // The first command goes in without a comma, since a leading comma would make the array
    // invalid JSON.
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? R"(["line",1,2])" : R"(,["line",1,2])";
    text += "]}";
    // The closure owns the parsed value, because the text and the other locals are gone by the
    // time it runs. It must return void, as ASSERT_TRUE leaves through a plain return; a failure
    // there ends this call and not the whole test.
    return [value = normalized(text), count] {
      auto shape = read_shape_block_in(value);
      ASSERT_TRUE(shape);
      EXPECT_EQ(shape->geometry_path.size(), count);
    };
  };
  // The larger count is ten times the smaller, so linear work grows about 10 times and quadratic
  // work about 100 times. The limit of 30 lies between the two and leaves room for noisy timing.
  EXPECT_TRUE(qo::test_support::grows_at_most(reading, 100000, 1000000, 30));
}

// Reads both block kinds through the union. It pins down which fields fall back to a default when
// absent but still refuse an explicit null, such as width, src, effects and content, and which
// treat null as absent, such as alt and margins.
TEST(ImageAndTextBoxBlocks, FromBufferedContent) {
  // Margins show three outcomes: {} gives four zeros, null leaves the field out, and [1,2] gives
  // top 1, bottom 2 and zeros for left and right. A null inside margins is still an error.
  // ["textBox"] reports length 1 although nothing follows the tag, because sdtGroups has a default
  // and the id at position 1 is the first gap. The pmStart of 9223372036854775808 is one more than
  // the largest i64. Keys such as anchor on an image or distTop on a text box are skipped,
  // whatever they hold.
  const ChartCase cases[] = {
      {R"({"kind":"image","id":7})",
       R"({"kind":"image","sdtGroups":[],"id":7,"src":"","width":0.0,"height":0.0,"effects":[]})"},
      {R"({"kind":"image","id":null,"width":120,"alt":null,"outline":{"style":"solid"},"anchor":{"x":[]},)"
       R"("crop":{"top":0.25},"rotationBounds":[1,2],"pmStart":-3,"hlinkTitle":"t"})",
       R"({"kind":"image","sdtGroups":[],"id":null,"src":"","width":120.0,"height":0.0,)"
       R"("rotationBounds":{"width":1.0,"height":2.0},"hlinkTitle":"t","crop":{"top":0.25},"effects":[],)"
       R"("outline":{"style":"solid"},"pmStart":-3})"},
      {R"(["image",[],5])", R"({"kind":"image","sdtGroups":[],"id":5,"src":"","width":0.0,"height":0.0,"effects":[]})"},
      {R"(["image",[]])", "!invalid length 1, expected struct ImageBlockIn with 21 elements"},
      {R"({"kind":"image"})", "!missing field `id`"},
      {R"({"kind":"image","id":1,"width":null})", "!invalid type: null, expected f64"},
      {R"({"kind":"image","id":1,"src":null})", "!invalid type: null, expected a string"},
      {R"({"kind":"image","id":1,"effects":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"image","id":1,"crop":[1,2,3,4,5]})", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"image","id":1,"crop":"x"})", R"(!invalid type: string "x", expected struct CropIn)"},
      {R"({"kind":"image","id":1,"pmStart":12.5})", "!invalid type: floating point `12.5`, expected i64"},
      {R"({"kind":"textBox","id":"tb1","width":5,"distTop":[]})",
       R"({"kind":"textBox","sdtGroups":[],"id":"tb1","content":[]})"},
      {R"({"kind":"textBox","id":1,"margins":{},"outlineWidth":2,"position":{"horizontal":[null,12]},)"
       R"("content":[{"id":"p"}]})",
       R"({"kind":"textBox","sdtGroups":[],"id":1,"outlineWidth":2.0,"margins":{"top":0.0,"bottom":0.0,"left":0.0,)"
       R"("right":0.0},"content":[{"sdtGroups":[],"id":"p","runs":[]}],"position":{"horizontal":{"posOffset":12.0}}})"},
      {R"({"kind":"textBox","id":1,"margins":[1,2]})",
       R"({"kind":"textBox","sdtGroups":[],"id":1,"margins":{"top":1.0,"bottom":2.0,"left":0.0,"right":0.0},)"
       R"("content":[]})"},
      {R"({"kind":"textBox","id":1,"margins":null})", R"({"kind":"textBox","sdtGroups":[],"id":1,"content":[]})"},
      {R"(["textBox"])", "!invalid length 1, expected struct TextBoxBlockIn with 14 elements"},
      {R"({"kind":"textBox","id":1,"margins":{"top":null}})", "!invalid type: null, expected f64"},
      {R"({"kind":"textBox","id":1,"margins":"4px"})", R"(!invalid type: string "4px", expected struct TextBoxMarginsIn)"},
      {R"({"kind":"textBox","id":1,"margins":[1,2,3,4,5]})", "!invalid length 5, expected 4 elements in sequence"},
      {R"({"kind":"textBox","id":1,"content":null})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"textBox","id":1,"fillColor":5})", "!invalid type: integer `5`, expected a string"},
      {R"({"kind":"textBox","id":1,"pmStart":9223372036854775808})",
       "!invalid value: integer `9223372036854775808`, expected i64"},
  };
  for (const ChartCase& c : cases) EXPECT_EQ(block_of(c.input), c.expected) << c.input;
}

// Follows the chart record down through series, points, labels, axes and plot groups, checking
// that positional arrays and defaults work at each of these depths.
TEST(ChartBlockIn, ChartRecords) {
  // An absent chart becomes an empty one, but "chart":null is refused. Short arrays fill from the
  // front: the legend ["top"] gets overlay false, and the text [null,12,true] gives sizePt 12.0
  // and bold. Types are checked before length: twelve 1s in dataLabels fail at the first as not
  // boolean, while twelve nulls fit the eleven fields and fail on length. An index of 2.0 passes
  // because normalized() has already made it 2; 2.5 stays a float and is refused.
  const ChartCase cases[] = {
      {R"({"kind":"chart","id":1})",
       R"({"kind":"chart","sdtGroups":[],"id":1,"chart":{"chartType":"","series":[],"plotGroups":[],"axisList":[]},)"
       R"("width":0.0,"height":0.0})"},
      {R"({"kind":"chart","id":1,"width":100,"height":50,"chart":{"chartType":"bar","legend":["top"],)"
       R"("series":[{"name":"S","categories":["a"],"values":[1,2.5],"points":[{"index":2.0,"marker":{"symbol":"x"}}],)"
       R"("smooth":true,"dataLabels":[true]}],"plotGroups":[{"gapWidth":600,"axisIds":["1"],"series":[]}],)"
       R"("axes":[{"min":0}],"axisList":[{"id":"1","majorGridlineLine":[true],"text":[null,12,true]}],)"
       R"("titleText":{"sizePt":11.0}}})",
       R"({"kind":"chart","sdtGroups":[],"id":1,"chart":{"chartType":"bar","series":[{"name":"S","categories":["a"],)"
       R"("values":[1.0,2.5],"points":[{"index":2,"marker":{"symbol":"x"}}],"xValues":[],"bubbleSizes":[],)"
       R"("smooth":true,"dataLabels":{"delete":true}}],"legend":{"position":"top","overlay":false},)"
       R"("axes":{"value":{"min":0.0,"reversed":false,"majorGridlines":false,"minorGridlines":false,"hidden":false}},)"
       R"("plotGroups":[{"series":[],"gapWidth":600.0,"varyColors":false,"hiLowLines":false,"upDownBars":false,)"
       R"("axisIds":["1"]}],"axisList":[{"id":"1","reversed":false,"majorGridlines":false,"minorGridlines":false,)"
       R"("hidden":false,"text":{"sizePt":12.0,"bold":true},"majorGridlineLine":{"none":true}}],)"
       R"("titleText":{"sizePt":11.0}},"width":100.0,"height":50.0})"},
      {R"({"kind":"chart"})", "!missing field `id`"},
      {R"({"kind":"chart","id":1,"chart":null})", "!invalid type: null, expected struct ChartIn"},
      {R"(["chart",[]])", "!invalid length 1, expected struct ChartBlockIn with 9 elements"},
      {R"({"kind":"chart","id":1,"chart":{"series":null}})", "!invalid type: null, expected a sequence"},
      {R"({"kind":"chart","id":1,"chart":{"chartType":null}})", "!invalid type: null, expected a string"},
      {R"({"kind":"chart","id":1,"chart":{"legend":{"overlay":null}}})", "!invalid type: null, expected a boolean"},
      {R"({"kind":"chart","id":1,"chart":{"axisList":[{"majorGridlineLine":{"none":null}}]}})",
       "!invalid type: null, expected a boolean"},
      {R"({"kind":"chart","id":1,"chart":{"text":{"sizePt":"11"}}})", R"(!invalid type: string "11", expected f64)"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"dataLabels":[1,1,1,1,1,1,1,1,1,1,1,1]}]}})",
       "!invalid type: integer `1`, expected a boolean"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"dataLabels":[null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null]}]}})",
       "!invalid length 12, expected 11 elements in sequence"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"points":[{"index":-1}]}]}})",
       "!invalid value: integer `-1`, expected usize"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"points":[{"index":2.5}]}]}})",
       "!invalid type: floating point `2.5`, expected usize"},
      {R"({"kind":"chart","id":1,"chart":{"axisList":[[null,null,null,null,null,false,null,null,null,null,false,)"
       R"(false,null,null,null,null,false,null,null,null,null]]}})",
       "!invalid length 21, expected 20 elements in sequence"},
      {R"({"kind":"chart","id":1,"chart":{"axes":[null,null]}})", "!invalid length 2, expected 1 element in sequence"},
      {R"({"kind":"chart","id":1,"chart":{"axes":{"value":5}}})", "!invalid type: integer `5`, expected struct ChartAxisIn"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"values":[1,"2"]}]}})", R"(!invalid type: string "2", expected f64)"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"smooth":null}]}})", "!invalid type: null, expected a boolean"},
      {R"({"kind":"chart","id":1,"chart":{"series":[{"dataLabels":"x"}]}})",
       R"(!invalid type: string "x", expected struct ChartDataLabelsIn)"},
  };
  for (const ChartCase& c : cases) EXPECT_EQ(block_of(c.input), c.expected) << c.input;
  // Starts from text, because buffered content keeps both entries of a repeated key. Parsing
  // succeeds, and it is read_content that reports the repetition. Both values are valid on their
  // own, so the duplicate is the sole cause of the error.
  auto twice = json::parse_content(R"({"kind":"chart","id":1,"chart":{},"chart":{}})");
  ASSERT_TRUE(twice);
  EXPECT_EQ(json::read_content(*twice, kBlockInJson).error().message, "duplicate field `chart`");
}

// Each matcher turns a key into its zero-based field index, and a key it does not know into the
// number of fields, one past the last index. Inserting or reordering fields shifts these values.
TEST(DrawingMatchers, KeysMapToTheirDeclarationIndex) {
  EXPECT_EQ(match_image_block_field("sdtGroups"), 0u);
  EXPECT_EQ(match_image_block_field("pmEnd"), 20u);
  // An image block has 21 fields, with indices 0 to 20, so 21 means no match.
  EXPECT_EQ(match_image_block_field("anchor"), 21u);
  EXPECT_EQ(match_image_run_position_field("behindDoc"), 5u);
  EXPECT_EQ(match_image_run_position_field("wrapType"), 6u);
  EXPECT_EQ(match_chart_text_field("spacingPt"), 5u);
  // Differs from a field name at most by case, and still yields 6, the no-match value that follows
  // spacingPt at 5.
  EXPECT_EQ(match_chart_text_field("Font"), 6u);
  EXPECT_EQ(match_chart_line_field("widthEmu"), 2u);
  EXPECT_EQ(match_chart_data_labels_field("text"), 10u);
  // The last of the 20 axis fields, in line with the chart table's message that expects 20
  // elements.
  EXPECT_EQ(match_chart_axis_field("minorGridlineLine"), 19u);
  EXPECT_EQ(match_chart_axes_field("value"), 0u);
}

// The bridge's normalisation of whole floats, which decides what the integer fields accept.
TEST(NormalizeIntegralNumbers, WholeFloatsBecomeIntegers) {
  // Whole floats are converted at any depth, but the string "3.0" and the fraction 2.5 are left
  // alone. -0.0 becomes plain 0 and loses its sign. 1e300 is whole but far outside 64 bits, so it
  // stays a float. The edges differ: 9223372036854775808.0 comes out one lower, as the largest
  // i64, while -9223372036854775808.0 fits exactly.
  const ChartCase cases[] = {
      {R"([{"a":[1.0,{"b":-2.0,"c":"3.0"}]},-0.0,2.5,1e300,1e15,18446744073709551615])",
       R"([{"a":[1,{"b":-2,"c":"3.0"}]},0,2.5,1e300,1000000000000000,18446744073709551615])"},
      {"9223372036854775808.0", "9223372036854775807"},
      {"-9223372036854775808.0", "-9223372036854775808"},
  };
  for (const ChartCase& c : cases) EXPECT_EQ(json::to_compact_text(normalized(c.input)), c.expected) << c.input;

  // A single whole float at the bottom of 100000 nested arrays. A normalizer that called itself
  // once per level would need that many stack frames, so this guards against stack exhaustion.
  json::Value deep(1.0);
  for (int i = 0; i < 100000; ++i) {
    json::Array wrapper;
    // Moving keeps each round cheap; copying would duplicate all the levels built so far. The
    // moved-from deep is given a new value on the next line before it is used again.
    wrapper.push_back(std::move(deep));
    deep = json::Value(std::move(wrapper));
  }
  json::normalize_integral_numbers(deep);
  // Walks down by pointer, without recursion and without copying any level. The loop ends at the
  // first value that is not an array, which is the number.
  const json::Value* inner = &deep;
  while (inner->is_array()) inner = &inner->as_array()[0];
  // 1.0 is not negative, so it ends up as the unsigned kind; this also proves that the innermost
  // level was reached.
  EXPECT_EQ(inner->as_number().kind, json::Number::Kind::U64);
}

}  // namespace
}  // namespace qo::build_input
