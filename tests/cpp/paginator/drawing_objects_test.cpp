/*
 * Lays out tiny JSON envelopes holding images, shapes, charts and text boxes, and compares the
 * first page's fragments with expected JSON text. Builders splice an anchor, position or wrap
 * setting into a fixed block, so a case differs from its neighbours by little more than that
 * setting. The last test skips the envelope and calls the axis and anchor resolvers directly with
 * a hand-made context, where each expected coordinate can be worked out from the page numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "layout/contract/layout_input_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/contract/anchor_resolution.h"
#include "layout/paginator/layout_document.h"

namespace qo::layout {
namespace {

// The fragments of the first page, or the failure as the binding shows it.
std::string first_page(const std::string& envelope) {
  // Only a read failure gets the "read: " prefix, so a mismatch shows which stage refused the
  // input. The success path takes the front page, which relies on layout giving at least one page;
  // an empty flow does too.
  auto input = read_layout_input(envelope);
  if (!input) return "read: " + input.error().display();
  auto result = layout_document(input->measured, input->options);
  if (!result) return result.error().display();
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  // The entry writer emits a key with its array, so it needs an open object around it to give
  // valid JSON.
  out.begin_object();
  write_fragments_entry(out, result->pages.front().fragments);
  out.end_object();
  return text;
}

// One line of 40 starting at y 96 ends at 136, and the spacing-after of 10 puts the next flowing
// block at 146. The cases below rely on these numbers.
const std::string kParagraph =
    R"({"block":{"kind":"paragraph","id":9,"runs":[],"attrs":{"spacing":{"after":10}}},"measure":{"kind":"paragraph","lines":[)"
    R"({"headRun":0,"headChar":0,"tailRun":0,"tailChar":0,"width":1,"ascent":1,"descent":1,"lineHeight":40}],"totalHeight":40}})";

// An empty anchor leaves the key out altogether instead of writing an empty value.
std::string image(std::string_view anchor) {
  return R"({"block":{"kind":"image","id":1,"src":"x.png","width":200,"height":100)" +
         (anchor.empty() ? std::string() : R"(,"anchor":)" + std::string(anchor)) +
         R"(},"measure":{"kind":"image","width":200,"height":100}})";
}

// No options are written, so the cases run on the default page of 816 by 1056 with margins of 96.
std::string flow(std::initializer_list<std::string> items) {
  std::string text = R"({"measured":[)";
  bool first = true;
  for (const std::string& item : items) {
    text += (first ? "" : ",") + item;
    first = false;
  }
  return text + "]}";
}

TEST(DrawingObjects, Images) {
  // Centring on the page gives x = (816 - 200) / 2 = 308. Offset 100 lies inside the paragraph's
  // 96 to 136, hence the push to 136. The zIndex follows relativeHeight, with 0 raised to 1 and
  // 4294967295 capped at 2147483647; behindDoc gives -1 whatever the height, and the height inside
  // position serves when the anchor itself has none.
  const std::pair<std::string, std::string> cases[] = {
      {flow({image(R"({"isAnchored":true,"position":{"horizontal":{"relativeTo":"page","align":"center"}}})")}),
       R"({"fragments":[{"kind":"image","blockId":1.0,"x":308.0,"y":96.0,"width":200.0,"height":100.0,"isAnchored":true,"zIndex":1.0}]})"},
      // Not anchored: flows, 10 below a paragraph with spacing-after 10.
      {flow({kParagraph, image(R"({"isAnchored":false})")}),
       R"({"fragments":[{"kind":"paragraph","blockId":9.0,"x":96.0,"y":96.0,"width":624.0,"fromLine":0,"toLine":1,"height":40.0,"carriedFromPrev":false,"carriedToNext":false,"resolvedLines":[{"segments":[]}]},)"
       R"({"kind":"image","blockId":1.0,"x":96.0,"y":146.0,"width":200.0,"height":100.0}]})"},
      // Over a paragraph: pushed to its bottom, unless overlap is allowed.
      {flow({kParagraph, image(R"({"isAnchored":true,"offsetH":100,"offsetV":100,"relativeHeight":0})")}),
       R"(,{"kind":"image","blockId":1.0,"x":100.0,"y":136.0,"width":200.0,"height":100.0,"isAnchored":true,"zIndex":1.0}]})"},
      {flow({kParagraph, image(R"({"isAnchored":true,"offsetH":100,"offsetV":100,"allowOverlap":true,"relativeHeight":4294967295})")}),
       R"(,{"kind":"image","blockId":1.0,"x":100.0,"y":100.0,"width":200.0,"height":100.0,"isAnchored":true,"zIndex":2147483647.0}]})"},
      {flow({image(R"({"isAnchored":true,"behindDoc":true,"relativeHeight":5,"position":{"relativeHeight":7}})")}),
       R"("isAnchored":true,"zIndex":-1.0}]})"},
      {flow({image(R"({"isAnchored":true,"position":{"relativeHeight":7}})")}), R"("zIndex":7.0}]})"},
  };
  for (const auto& [input, expected] : cases) {
    const std::string page = first_page(input);
    // Expected texts are endings, so a case may leave out the fragments before the image.
    EXPECT_TRUE(page.ends_with(expected)) << page;
  }
}

TEST(DrawingObjects, ShapesChartsAndTextBoxes) {
  // The extra text lands inside the block object after docStart, so it must start with a comma or
  // be empty.
  const auto shape = [](std::string_view extra) {
    return R"({"block":{"kind":"shape","id":2,"shapeType":"r","geometryPath":[],"width":50,"height":30,"children":[],"docStart":4)" +
           std::string(extra) + R"(},"measure":{"kind":"shape","width":50,"height":30}})";
  };
  const auto box = [](std::string_view wrap) {
    return R"({"block":{"kind":"textBox","id":3,"width":50,"content":[])" + std::string(wrap) +
           R"(},"measure":{"kind":"textBox","width":50,"height":30,"innerMeasures":[]}})";
  };
  // The chart carries a position, yet its expected fragment sits at the flow origin with no
  // isAnchored or zIndex.
  const std::string chart =
      R"({"block":{"kind":"chart","id":4,"chart":null,"width":50,"height":30,"position":{"horizontal":{"relativeTo":"page"}}},"measure":{"kind":"chart","width":50,"height":30}})";
  // A position makes a shape float: posOffset 500 from the page gives y 500, and relativeHeight 3
  // becomes the zIndex. A text box floats for wrapType square or behind, or when displayMode is
  // float, even with wrapType none. The match is case-sensitive: "Square" stays in the flow.
  const std::pair<std::string, std::string> cases[] = {
      // A floating shape leaves the flow where it was: the paragraph after it starts at the top.
      {flow({shape(R"(,"position":{"vertical":{"relativeTo":"page","posOffset":500}},"relativeHeight":3)"), kParagraph}),
       R"({"fragments":[{"kind":"shape","blockId":2.0,"x":96.0,"y":500.0,"width":50.0,"height":30.0,"docStart":4.0,"isAnchored":true,"zIndex":3.0},)"
       R"({"kind":"paragraph","blockId":9.0,"x":96.0,"y":96.0,)"},
      {flow({shape("")}), R"({"fragments":[{"kind":"shape","blockId":2.0,"x":96.0,"y":96.0,"width":50.0,"height":30.0,"docStart":4.0}]})"},
      {flow({chart}), R"({"fragments":[{"kind":"chart","blockId":4.0,"x":96.0,"y":96.0,"width":50.0,"height":30.0}]})"},
      {flow({box(R"(,"wrapType":"square")")}), R"("isFloating":true,"zIndex":1.0}]})"},
      {flow({box(R"(,"wrapType":"behind")")}), R"("isFloating":true,"zIndex":-1.0}]})"},
      {flow({box(R"(,"displayMode":"float","wrapType":"none")")}), R"("isFloating":true,"zIndex":1.0}]})"},
      {flow({box(R"(,"wrapType":"none")")}), R"({"fragments":[{"kind":"textBox","blockId":3.0,"x":96.0,"y":96.0,"width":50.0,"height":30.0}]})"},
      {flow({box(R"(,"wrapType":"Square")")}), R"({"fragments":[{"kind":"textBox","blockId":3.0,"x":96.0,"y":96.0,"width":50.0,"height":30.0}]})"},
  };
  for (const auto& [input, expected] : cases) {
    const std::string page = first_page(input);
    // A case may pin either end of the text: the floating shape is checked by its start and the
    // floating boxes by their last keys. A full text satisfies both.
    EXPECT_TRUE(page.starts_with(expected) || page.ends_with(expected)) << page;
  }
}

TEST(AnchorPosition, Axes) {
  // The numbers fit together: the column width is 816 - 100 - 50 = 666, and 1056 - 80 - 300 = 676
  // remains below flow_y. The margins all differ, so using the wrong side changes the result.
  AnchorContext even;
  even.page_width = 816;
  even.page_height = 1056;
  even.margin_left = 100;
  even.margin_right = 50;
  even.margin_top = 96;
  even.margin_bottom = 80;
  even.column_x = 100;
  even.flow_y = 300;
  even.column_width = 666;
  even.flow_remaining = 676;
  even.odd_page = false;
  AnchorContext odd = even;
  odd.odd_page = true;
  // Takes the reference first, while AxisPosition is filled as align, offset, reference; keep the
  // reordering when editing either.
  const auto axis = [](std::optional<std::string> relative_to, std::optional<std::string> align,
                       std::optional<double> offset = std::nullopt) {
    return std::optional<AxisPosition>(AxisPosition{std::move(align), offset, std::move(relative_to)});
  };
  struct Case {
    const char* name;
    std::optional<AxisPosition> axis;
    bool horizontal;
    const AnchorContext* context;
    double expected;
  };
  // The object is 20 long on either axis. An infinite offset is skipped and align right applies:
  // 816 - 20 = 796. Horizontally, outside means left on even pages and right on odd ones.
  // Vertically, inside is the top on odd pages and the bottom on even ones, 1056 - 80 - 20 = 956.
  // Align right on the vertical axis acts as the end: 1056 - 20 = 1036.
  const Case cases[] = {
      {"no axis", std::nullopt, true, &even, 100},
      {"offset wins over align", axis("page", "right", 50), true, &even, 50},
      {"non-finite offset ignored", axis("page", "right", std::numeric_limits<double>::infinity()), true, &even, 796},
      {"outside of margin on an even page", axis("margin", "outside"), true, &even, 100},
      {"outside of margin on an odd page", axis("margin", "outside"), true, &odd, 816 - 50 - 20},
      {"vertical outside", axis("margin", "outside"), false, &odd, 1056 - 80 - 20},
      {"vertical inside, odd page", axis("margin", "inside"), false, &odd, 96},
      {"vertical inside, even page", axis("margin", "inside"), false, &even, 1056 - 80 - 20},
      {"insideMargin counts as paragraph", axis("insideMargin", std::nullopt), false, &even, 300},
      {"vertical right", axis("page", "right"), false, &even, 1036},
      {"centre of the column", axis(std::nullopt, "center"), true, &even, 100 + (666 - 20) * 0.5},
      {"left is the start", axis("rightMargin", "left"), true, &even, 766},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_axis_position(c.axis, c.horizontal, 20, *c.context), c.expected) << c.name;

  ImageRunPosition simple;
  simple.use_simple_pos = true;
  // The y is a string, not a number, so it is not taken as 12 and falls back to flow_y, 300.
  simple.simple_pos = json::parse_value(R"({"x": 100, "y": "12"})")->root();
  const PagePoint point = resolve_anchor_position(simple, 20, 20, even);
  EXPECT_EQ(point.x, 100);
  EXPECT_EQ(point.y, 300);
  // A simple position that is not an object gives way to the ordinary axes, even with
  // use_simple_pos set: (816 - 16) / 2 = 400.
  simple.simple_pos = json::Value(std::string("not an object"));
  simple.horizontal = AxisPosition{std::string("center"), std::nullopt, std::string("page")};
  EXPECT_EQ(resolve_anchor_position(simple, 16, 20, even).x, 400);
  EXPECT_EQ(resolve_anchor_position(std::nullopt, 16, 20, even).y, 300);
}

}  // namespace
}  // namespace qo::layout
