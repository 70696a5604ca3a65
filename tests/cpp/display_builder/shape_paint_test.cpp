/*
 * Checks how a shape block read from JSON becomes display list primitives, by comparing their
 * written JSON with exact strings. The helpers parse the block, paint it through a PrimitiveList
 * into a local vector and return the text, with the shared start cut off where the fill and stroke
 * members matter. Where a test needs to see the calls a shape makes, it swaps one function in a
 * Painters table for a recorder that reports through a file-level variable. The last part places
 * shapes on a page and inspects the region handed to the position resolver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/drawing_block_in_json.h"
#include "layout/display_list/builder/shape_fill_stroke.h"
#include "layout/display_list/builder/shape_paint.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// Text that fails to parse or to read records a test failure and yields a default block instead of
// ending the test, so the caller's own comparison still runs and prints what was painted.
build_input::ShapeBlockIn shape_block(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  auto block = build_input::read_shape_block_in(value);
  EXPECT_TRUE(block.has_value()) << text << (block ? "" : block.error().message);
  return block ? *block : build_input::ShapeBlockIn{};
}

// The block id matches the id 3 that after_path writes into its blocks, so fragment and block
// agree on the blockId in the expected text.
build_input::ShapeFragmentIn box(double x, double y, double w, double h) {
  build_input::ShapeFragmentIn f;
  f.block_id = json::Value(3);
  f.x = x;
  f.y = y;
  f.width = w;
  f.height = h;
  return f;
}

// Returns the JSON text of the primitives in the order they were painted, so an index in the
// result also tells paint order. Each call has its own vector and budget, which keeps one block's
// cost from counting against the next.
std::vector<std::string> painted(std::string_view block, const build_input::ShapeFragmentIn& fragment,
                                 const PageContext& context = {}) {
  std::vector<display::Primitive> primitives;
  BuildBudget budget;
  PrimitiveList list(primitives, budget);
  paintShape(list, fragment, shape_block(block), context);
  std::vector<std::string> out;
  for (const auto& p : primitives) out.push_back(display::primitive_text(p));
  return out;
}

// The default box has unequal sides and an unequal corner, so swapped axes would change the text.
// A block that paints nothing gives an empty string, which makes the comparison fail instead of
// reading all[0] of an empty vector.
std::string first(std::string_view block, const build_input::ShapeFragmentIn& fragment = box(100, 50, 20, 10)) {
  const auto all = painted(block, fragment);
  return all.empty() ? "" : all[0];
}

// One segment, from the box's top-left corner (where a path without a move starts) to (1, 1),
// and the same in the box at (100, 50) of size 20 by 10.
const std::string kDiagonal = R"("geometryPath":[{"type":"line","x":1,"y":1}])";
// Path points are fractions of the box: x is 100 + 1 * 20 = 120 and y is 50 + 1 * 10 = 60. This
// string must change together with the default box of first, or the head in after_path no longer
// matches.
const std::string kDiagonalInBox = R"("geometryPath":[{"type":"line","x":120,"y":60}])";

// The members of the shape primitive after its path, for the block {id 3, the diagonal, members}.
std::string after_path(std::string_view members) {
  // What remains after the head runs from the first member behind the path to the closing brace.
  // If the head differs, the whole text is returned, so the failing comparison shows the complete
  // primitive.
  const std::string head = R"({"kind":"shape","x":100,"y":50,"w":20,"h":10,)" + kDiagonalInBox + ",";
  const std::string shape = first(R"({"id":3,)" + kDiagonal + "," + std::string(members) + "}");
  EXPECT_TRUE(shape.starts_with(head)) << shape;
  return shape.starts_with(head) ? shape.substr(head.size()) : shape;
}

// The display list writes false flags (decorative, flipH, flipV) by leaving them out.
TEST(PaintShape, ShapePrimitive) {
  // The move to (0.5, 1) lands at 100 + 0.5 * 20 = 110 and 50 + 1 * 10 = 60. The stroke gives no
  // width and gets 1, but strokePaint repeats just what the block wrote, so it has no width.
  // Without a fill there is neither fill nor fillPaint.
  EXPECT_EQ(first(R"({"id":3,"geometryPath":[{"type":"move","x":0.5,"y":1},{"type":"line","x":0,"y":0}],)"
                  R"("stroke":{"color":"#ff0000"}})"),
            R"({"kind":"shape","x":100,"y":50,"w":20,"h":10,"geometryPath":[{"type":"move","x":110,"y":60},)"
            R"({"type":"line","x":100,"y":50}],"stroke":{"color":"#ff0000","width":1},"decorative":true,"blockId":3,)"
            R"("strokePaint":{"color":"#ff0000"}})");
  // A title becomes ariaLabel and turns decorative off, which is why that flag is missing here.
  // The x of 10.0004 is written as 10, and the path point 11.0004 as 11.
  EXPECT_EQ(first(R"({"id":3,"fill":{"type":"solid","color":"#000000"},"title":"t",)" + kDiagonal + "}",
                  box(10.0004, 0, 1, 1)),
            R"({"kind":"shape","x":10,"y":0,"w":1,"h":1,"geometryPath":[{"type":"line","x":11,"y":1}],)"
            R"("fill":"#000000","blockId":3,"ariaLabel":"t","fillPaint":{"color":"#000000","kind":"solid"}})");
  // Fill and stroke give no colour, so the resolved members hold white and black while the paints
  // hold none. The rotation is cut to three decimals, pmStart and pmEnd become docStart and
  // docEnd, and relativeHeight becomes logicalOrder. The scene is copied whole, and its root id
  // also appears as groupId.
  EXPECT_EQ(after_path(R"("fill":{"type":"solid"},"stroke":{"dash":"sysDash"},"transform":{"rotation":33.33333},)"
                       R"("pmStart":40,"pmEnd":52,"hidden":false,"relativeHeight":7,"scene":{"root":{"id":"g1"}})"),
            R"("fill":"#ffffff","stroke":{"color":"#000000","width":1,"dash":"sysDash"},"transform":{"rotation":33.333},)"
            R"("decorative":true,"docStart":40,"docEnd":52,"blockId":3,"logicalOrder":7,"groupId":"g1",)"
            R"("fillPaint":{"kind":"solid"},"strokePaint":{"dash":"sysDash"},"drawingScene":{"root":{"id":"g1"}}})");
  // A rotation of 0 is left out like a false flag, but the transform stays because flipH is set.
  EXPECT_EQ(after_path(R"("transform":{"rotation":0,"flipH":true})"),
            R"("transform":{"flipH":true},"decorative":true,"blockId":3})");
}

// A colour the display list cannot read takes the shape's default: a white fill, a black line,
// and no colour in the paints, whose reader then falls back to the same.
TEST(PaintShape, ColoursAsDocumentsWriteThem) {
  // Each colour is used for the fill and for the stroke. A bare hex colour gains its # and keeps
  // the case of its digits, and a named colour becomes hex. For auto and nonsense the fillPaint
  // still has its kind, while strokePaint would be empty and is left out altogether.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"FF0000", R"("fill":"#FF0000","stroke":{"color":"#FF0000","width":1},"decorative":true,"blockId":3,)"
                 R"("fillPaint":{"color":"#FF0000","kind":"solid"},"strokePaint":{"color":"#FF0000"}})"},
      {"#00ff00", R"("fill":"#00ff00","stroke":{"color":"#00ff00","width":1},"decorative":true,"blockId":3,)"
                  R"("fillPaint":{"color":"#00ff00","kind":"solid"},"strokePaint":{"color":"#00ff00"}})"},
      {"darkBlue", R"("fill":"#000080","stroke":{"color":"#000080","width":1},"decorative":true,"blockId":3,)"
                   R"("fillPaint":{"color":"#000080","kind":"solid"},"strokePaint":{"color":"#000080"}})"},
      {"auto", R"("fill":"#ffffff","stroke":{"color":"#000000","width":1},"decorative":true,"blockId":3,)"
               R"("fillPaint":{"kind":"solid"}})"},
      {"nonsense", R"("fill":"#ffffff","stroke":{"color":"#000000","width":1},"decorative":true,"blockId":3,)"
                   R"("fillPaint":{"kind":"solid"}})"},
  };
  for (const auto& [written, painted] : cases) {
    const std::string colour(written);
    // Here painted is the expected text from the table and hides the helper function of the same
    // name.
    EXPECT_EQ(after_path(R"("fill":{"type":"solid","color":")" + colour + R"("},"stroke":{"color":")" + colour + R"("})"),
              painted)
        << written;
  }
}

// A fill carries to the display list only what the rasterizer paints of its kind; a pattern
// paints the colour its two colours make from a distance, a picture or unknown kind white.
TEST(PaintShape, FillsPaintWhatTheRasterizerDraws) {
  // The pct25 case mixes a quarter of FF0000 with three quarters of 0000FF: 0.25 * 255 rounds to
  // 64, hex 40, and 0.75 * 255 to 191, hex bf, giving #4000bf. Missing pattern colours count as
  // black on white, and the unknown preset pct5x mixes half and half. Gradient stops that are
  // objects stay even when nothing in them is readable, as {}, while a bare string is dropped.
  // Rectangular and path gradients become radial, and conic leaves no type. The gradient angle,
  // unlike a rotation, keeps all its decimals.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"type":"solid","color":"FF0000","patternPreset":"pct5","pictureRelId":"r","gradientAngle":4})",
       R"("fill":"#FF0000","decorative":true,"blockId":3,"fillPaint":{"color":"#FF0000","kind":"solid"}})"},
      {R"({"type":"theme","color":"#4472C4","themeRefIndex":1})",
       R"("fill":"#4472C4","decorative":true,"blockId":3,"fillPaint":{"color":"#4472C4","kind":"theme","themeRefIndex":1}})"},
      {R"({"type":"none","color":"#123456","themeRefIndex":0,"backgroundColor":"#fff"})",
       R"("decorative":true,"blockId":3,"fillPaint":{"kind":"none","themeRefIndex":0}})"},
      {R"({})", R"("fill":"#ffffff","decorative":true,"blockId":3})"},
      {R"({"type":"gradient","color":"auto","gradientAngle":33.333333,"gradientType":"rectangular",)"
       R"("gradientStops":[{"color":"00B050","position":0,"alpha":3},{"color":"auto","position":1},)"
       R"({"color":7,"position":"x"},"#123"],"patternPreset":"x","pictureOpacity":0.5})",
       R"("fill":"#ffffff","decorative":true,"blockId":3,"fillPaint":{"angle":33.333333,"gradientType":"radial",)"
       R"("kind":"gradient","stops":[{"color":"#00B050","position":0},{"position":1},{}]}})"},
      {R"({"type":"gradient","gradientType":"path"})",
       R"("fill":"#ffffff","decorative":true,"blockId":3,"fillPaint":{"gradientType":"radial","kind":"gradient"}})"},
      {R"({"type":"gradient","gradientType":"linear"})",
       R"("fill":"#ffffff","decorative":true,"blockId":3,"fillPaint":{"gradientType":"linear","kind":"gradient"}})"},
      {R"({"type":"gradient","gradientType":"conic"})",
       R"("fill":"#ffffff","decorative":true,"blockId":3,"fillPaint":{"kind":"gradient"}})"},
      {R"({"type":"pattern","patternPreset":"pct25","foregroundColor":"FF0000","backgroundColor":"0000FF"})",
       R"("fill":"#4000bf","decorative":true,"blockId":3})"},
      {R"({"type":"pattern","patternPreset":"dkHorz","themeRefIndex":2})",
       R"("fill":"#808080","decorative":true,"blockId":3})"},
      {R"({"type":"pattern","patternPreset":"pct50","foregroundColor":"auto","backgroundColor":"yellow"})",
       R"("fill":"#808000","decorative":true,"blockId":3})"},
      {R"({"type":"pattern","patternPreset":"pct5x","foregroundColor":"#ff000000"})",
       R"("fill":"#ff808080","decorative":true,"blockId":3})"},
      {R"({"type":"picture","pictureRelId":"rId4","pictureSrc":"data:x","pictureOpacity":0.5})",
       R"("fill":"#ffffff","decorative":true,"blockId":3})"},
      {R"({"type":"blip","color":"00FF00"})", R"("fill":"#00FF00","decorative":true,"blockId":3})"},
  };
  // The fill under test is the block's sole styling, so a stroke or strokePaint in the output
  // would fail the comparison.
  for (const auto& [fill, painted] : cases) EXPECT_EQ(after_path(R"("fill":)" + std::string(fill)), painted) << fill;
}

// An outline carries only what the rasterizer draws: line ends, compound lines, other
// alignments and unknown words are left out, and an outline of no width is not drawn.
TEST(PaintShape, StrokesDrawWhatTheRasterizerDraws) {
  // The stroke member holds resolved values, with black and width 1 as defaults, while strokePaint
  // holds what the block gave and is left out when empty. A solid dash appears in strokePaint but
  // not in stroke. The custom dash [3,-1] is kept, whereas [3], with one entry, and [0,-1], with
  // no positive entry, are dropped. Widths 0 and -1 remove both members even if a colour is given.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"color":"000000","width":2,"headEnd":{"type":"arrow"},"tailEnd":{"type":"triangle"},"compound":"double",)"
       R"("alignment":"inset","cap":"rnd","join":"mitre","dash":"wiggly"})",
       R"("stroke":{"color":"#000000","width":2},"decorative":true,"blockId":3,)"
       R"("strokePaint":{"color":"#000000","width":2.0}})"},
      {R"({"width":2,"compound":"single","alignment":"center","cap":"round","join":"bevel","miterLimit":8,)"
       R"("dash":"lgDash","customDash":[3,1]})",
       R"("stroke":{"color":"#000000","width":2,"dash":"lgDash"},"decorative":true,"blockId":3,)"
       R"("strokePaint":{"alignment":"center","cap":"round","compound":"single","customDash":[3.0,1.0],)"
       R"("dash":"lgDash","join":"bevel","miterLimit":8.0,"width":2.0}})"},
      {R"({"dash":"solid","customDash":[3,-1],"cap":"square","join":"miter"})",
       R"("stroke":{"color":"#000000","width":1},"decorative":true,"blockId":3,)"
       R"("strokePaint":{"cap":"square","customDash":[3.0,-1.0],"dash":"solid","join":"miter"}})"},
      {R"({"customDash":[3]})", R"("stroke":{"color":"#000000","width":1},"decorative":true,"blockId":3})"},
      {R"({"customDash":[0,-1]})", R"("stroke":{"color":"#000000","width":1},"decorative":true,"blockId":3})"},
      {R"({"width":-1,"color":"FF0000","dash":"dash"})", R"("decorative":true,"blockId":3})"},
      {R"({"width":0,"compound":"double"})", R"("decorative":true,"blockId":3})"},
  };
  for (const auto& [stroke, painted] : cases)
    EXPECT_EQ(after_path(R"("stroke":)" + std::string(stroke)), painted) << stroke;
}

// A path with no segment outlines nothing: the shape primitive is left out, its text and its
// children are painted.
TEST(PaintShape, PathsWithoutSegmentsPaintNoShape) {
  // The three paths are empty, a lone move, and moves around a close. None of them contains a line
  // or a curve, so close does not count as a segment.
  for (std::string_view path : {R"([])", R"([{"type":"move","x":0,"y":0}])",
                                R"([{"type":"move","x":0,"y":0},{"type":"close"},{"type":"move","x":1,"y":1}])"}) {
    // The group has a fill and a stroke, so it would show if its path alone were not the deciding
    // factor. Its child has a drawable path and must still appear.
    const auto group = painted(R"({"id":1,"fill":{"type":"solid"},"stroke":{},"geometryPath":)" + std::string(path) +
                                   R"(,"children":[{"id":2,"width":4,"height":4,)" + kDiagonal + "}]}",
                               box(100, 50, 20, 10));
    ASSERT_EQ(group.size(), 1u) << path;
    EXPECT_NE(group[0].find(R"("blockId":2)"), std::string::npos);
  }
  // One segment of each drawing type is enough for a primitive, even though these blocks have no
  // fill and no stroke.
  for (std::string_view segment : {R"({"type":"line","x":1,"y":1})", R"({"type":"quad","cpx":0,"cpy":1,"x":1,"y":1})",
                                   R"({"type":"cubic","cp1x":0,"cp1y":1,"cp2x":1,"cp2y":0,"x":1,"y":1})"})
    EXPECT_EQ(painted(R"({"id":1,"geometryPath":[)" + std::string(segment) + "]}", box(0, 0, 1, 1)).size(), 1u)
        << segment;
}

// Control groups are listed from the outermost inwards, and a depth is the position in that list
// counted from 1. The sdt member names the last one and sdtPath holds the whole chain.
TEST(PaintShape, ContentControlsTextBodyAndChildren) {
  // Groups [o, i]: the innermost control with depth 2, the chain with depths 1 and 2.
  EXPECT_NE(first(R"({"id":3,"sdtGroups":[{"id":"o","sdtType":"group"},{"id":"i","sdtType":"text"}],)" + kDiagonal + "}")
                .find(R"("sdt":{"groupId":"i","sdtType":"text","depth":2},"sdtPath":[{"groupId":"o","sdtType":"group",)"
                      R"("depth":1},{"groupId":"i","sdtType":"text","depth":2}])"),
            std::string::npos);
  // The parent is painted first and its children follow in their order, so the result holds the
  // outer shape, child 2 and child c.
  const auto group = painted(R"({"id":1,"children":[{"id":2,"x":5,"y":5,"width":4,"height":4,)" + kDiagonal + "}," +
                                 R"({"id":"c","width":1,"height":1,"sdtGroups":[{"id":"inner"}],)" + kDiagonal +
                                 R"(}],"sdtGroups":[{"id":"outer"}],)" + kDiagonal + "}",
                             box(100, 50, 20, 10));
  ASSERT_EQ(group.size(), 3u);
  // Child positions count from the parent's corner: 100 + 5 = 105 and 50 + 5 = 55.
  EXPECT_NE(group[1].find(R"("x":105,"y":55,"w":4,"h":4)"), std::string::npos);
  // Child 2 has no controls of its own and takes those of its parent.
  EXPECT_NE(group[1].find(R"("groupId":"outer")"), std::string::npos);
  // Without x and y a child stands at the parent's corner.
  EXPECT_NE(group[2].find(R"("x":100,"y":50,"w":1,"h":1)"), std::string::npos);
  // A string id is written as blockKey, while numeric ids are written as blockId.
  EXPECT_NE(group[2].find(R"("blockKey":"c")"), std::string::npos);
  // The child's own control takes the place of the inherited one as the innermost.
  EXPECT_NE(group[2].find(R"("sdt":{"groupId":"inner")"), std::string::npos);
}

// Records where the paragraph painter was asked to draw each paragraph.
std::vector<std::string>* g_paragraphs = nullptr;
// The Painters table takes a plain function, which cannot capture, so results go through
// g_paragraphs, and that pointer must be set before a shape with inner text is painted. The casts
// drop decimals. The line count is to_line, the end of the range the fragment covers. Nothing is
// added to the primitives.
void shape_paint_record_paragraph(Primitives&, const build_input::ParagraphFragmentIn& fragment,
                      const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn&,
                      const PageContext&, double x, double y, const build_input::ParaBordersIn*,
                      const build_input::ParaBordersIn*, bool) {
  g_paragraphs->push_back(json::to_compact_text(block.id) + "@" + std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)) + " w" + std::to_string(static_cast<int>(fragment.width)) +
                          " lines" + std::to_string(fragment.to_line));
}

TEST(PaintShape, TextBodyIsAnchoredInsideTheMargins) {
  std::vector<std::string> paragraphs;
  g_paragraphs = &paragraphs;
  // The context keeps a pointer to this local copy, so the copy has to live until the last call
  // that uses the context.
  Painters painters = defaultPainters();
  painters.paint_paragraph_fragment = &shape_paint_record_paragraph;
  PageContext context;
  context.painters = &painters;
  // The margins leave 100 - 10 - 10 = 80 in height for measures of 20 + 10 = 30. Half of the
  // remaining 50 is 25, so the first paragraph starts at 10 + 25 = 35 and the second at 55. The
  // width is 100 - 4 - 6 = 90. Paragraph c has no measure and is not painted.
  painted(R"({"id":1,"textBodyProperties":{"anchor":"middle","margins":{"top":10,"bottom":10,"left":4,"right":6}},)"
          R"("innerText":[{"id":"a"},{"id":"b"},{"id":"c"}],"innerMeasures":[{"totalHeight":20,"lines":[{},{}]},)"
          R"({"totalHeight":10}]})",
          box(0, 0, 100, 100), context);
  EXPECT_EQ(paragraphs, (std::vector<std::string>{R"("a"@4,35 w90 lines2)", R"("b"@4,55 w90 lines0)"}));
  paragraphs.clear();
  // Text 300 high in a box of 100 has no room to move down. The offset stops at 0 instead of going
  // to -200, so the text starts at the top and runs over the bottom. Margins that are not given
  // count as 0 here.
  painted(R"({"id":1,"textBodyProperties":{"anchor":"bottom"},"innerText":[{"id":"a"}],)"
          R"("innerMeasures":[{"totalHeight":300}]})",
          box(0, 0, 100, 100), context);
  EXPECT_EQ(paragraphs, (std::vector<std::string>{R"("a"@0,0 w100 lines0)"}));
  // The vector is local to this test, so the pointer must not outlive it.
  g_paragraphs = nullptr;
}

// Each level has a drawable path and adds one primitive, so the number of primitives is the number
// of levels painted. Levels past the limit are left out while the ones above them stay.
TEST(PaintShape, DeepGroupsStopAtSixtyFourLevels) {
  const build_input::ShapeBlockIn drawn = shape_block(R"({"id":1,)" + kDiagonal + "}");
  build_input::ShapeBlockIn root = drawn;
  build_input::ShapeBlockIn* level = &root;
  // The loop adds 69 children below the root, 70 levels in all. Each children vector receives a
  // single element, so the reference kept in level is not invalidated by a later growth.
  for (int i = 1; i < 70; ++i) level = &level->children.emplace_back(drawn);
  std::vector<display::Primitive> primitives;
  BuildBudget budget;
  PrimitiveList list(primitives, budget);
  paintShape(list, box(0, 0, 1, 1), root, PageContext{});
  EXPECT_EQ(primitives.size(), 64u);
  // A painter that already stands 60 levels deep leaves room for four more.
  primitives.clear();
  // The counter is shared through the context, so levels entered by an outer painter count against
  // the same limit: 60 entered plus 4 painted make 64.
  NestingCounter nesting;
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(nesting.enter());
  PageContext deep;
  deep.nesting = &nesting;
  paintShape(list, box(0, 0, 1, 1), root, deep);
  EXPECT_EQ(primitives.size(), 4u);
}

}  // namespace
}  // namespace qo::display_builder

namespace qo::display_builder {
namespace {

// Holds a copy of the region from the latest call of record_region, for the test to read after
// painting.
layout::AnchorContext g_region;
// Adds different amounts to x and y, so that a result coming from the resolver can be told from
// the default place and from swapped axes.
layout::PagePoint record_region(const std::optional<build_input::ImageRunPosition>&, double, double,
                                const layout::AnchorContext& region) {
  g_region = region;
  return layout::PagePoint{region.column_x + 1, region.flow_y + 2};
}

TEST(PlaceShapeAt, ResolvesAgainstThePageFrame) {
  build_input::PageIn page;
  page.size = {816, 1056};
  // The expectations below show the order: 72 is the top, 90 the right and 96 the left margin.
  page.margins = {72, 90, 60, 96, std::nullopt, std::nullopt};
  std::vector<display::Primitive> primitives;
  BuildBudget budget;
  PrimitiveList list(primitives, budget);
  PageContext context;
  context.page_number = 3;
  // Without a position the box stands at the left margin and the flow's y.
  placeShapeAt(list, shape_block(R"({"id":"s",)" + kDiagonal + "}"), 20, 10, context, page, 500);
  EXPECT_NE(display::primitive_text(primitives.at(0)).find(R"("x":96,"y":500,"w":20,"h":10)"), std::string::npos);

  Painters painters = defaultPainters();
  painters.resolve_anchor_position = &record_region;
  context.painters = &painters;
  // An empty position object is enough to bring the resolver in. The shape is appended to the same
  // list, hence index 1, and stands at 96 + 1 = 97 and 500 + 2 = 502.
  placeShapeAt(list, shape_block(R"({"id":"s","position":{},)" + kDiagonal + "}"), 20, 10, context, page, 500);
  EXPECT_NE(display::primitive_text(primitives.at(1)).find(R"("x":97,"y":502)"), std::string::npos);
  // The column is what the left and right margins leave of the page: 816 - 96 - 90 = 630.
  EXPECT_EQ(g_region.column_width, 816 - 96 - 90);
  EXPECT_EQ(g_region.flow_remaining, 0);
  // Follows from page_number 3 set above.
  EXPECT_TRUE(g_region.odd_page);
  EXPECT_EQ(g_region.margin_top, 72);
}

}  // namespace
}  // namespace qo::display_builder
