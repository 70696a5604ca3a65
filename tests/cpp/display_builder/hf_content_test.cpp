/*
 * Checks how the content of a header or footer is chosen, stacked and placed on its page. The
 * paint helper reads variants and one page from JSON, replaces three painters with recorders and
 * lets paintHeaderFooterContent fill a region whose list already holds one line. The tests then
 * compare the recorded calls, which carry positions and heights, or the primitives left in the
 * list. The recorders write through a global pointer that is set only while paint runs, so they
 * must not be called outside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/hf_variant_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/display_list/builder/field_width_table.h"
#include "layout/display_list/builder/hf_content.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

json::Value hf_content_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value{};
  json::normalize_integral_numbers(value);
  return value;
}

std::vector<std::string>* g_calls = nullptr;

// Both coordinates are cut to whole numbers, so small fractions do not show in the expected calls.
std::string at(double x, double y) { return "@" + std::to_string(int(x)) + "," + std::to_string(int(y)); }

// Notes the block id, position and the height the fragment was given, followed by the field widths
// in the context, if there are any. Unlike the two recorders below it also appends a rectangle, so
// painted paragraphs count in the region's items.
void hf_content_record_paragraph(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                      const build_input::ParagraphBlockIn&, const build_input::ParagraphExtentIn&, const PageContext& context,
                      double x, double y, const build_input::ParaBordersIn*, const build_input::ParaBordersIn*, bool) {
  g_calls->push_back("paragraph " + json::json_value_text(fragment.block_id) + " " + at(x, y) + " h" +
                     std::to_string(int(fragment.height)));
  if (context.field_widths)
    for (const auto& [pm_start, widths] : context.field_widths->by_pm_start)
      g_calls->push_back("field " + std::to_string(pm_start) + " " + std::to_string(int(widths.fallback_width)) + " " +
                         std::to_string(widths.per_page.size()));
  primitives.push_back(display::RectPrimitive{});
}
void hf_content_record_table(Primitives&, const build_input::TableFragmentIn& fragment, const build_input::TableBlockIn&,
                  const build_input::TableExtentIn&, const PageContext&) {
  g_calls->push_back("table " + at(fragment.x, fragment.y));
}
void record_text_box(Primitives&, const build_input::TextBoxFragmentIn& fragment, const build_input::TextBoxBlockIn&,
                     const std::vector<build_input::ParagraphExtentIn>&, const PageContext&) {
  g_calls->push_back("textbox " + at(fragment.x, fragment.y));
}

struct Painted {
  std::vector<std::string> calls;
  // The list starts with one line, so a test can tell a region that was replaced, where the line
  // is gone, from one that was left alone.
  std::vector<display::Primitive> items{display::LinePrimitive{}};  // what the region held before
  display::HfRegion region;
};

// Runs one region through the content painter. Any kind other than "footer" means a header, and
// the only distance understood is "footer48". The region always has relation id "r1", so a variant
// must carry the same id and kind to match.
Painted paint(std::string_view kind, std::string_view variants, std::string_view distances = "",
              std::string_view margins = R"("top":96,"right":96,"bottom":96,"left":96)",
              std::uint64_t page_number = 1) {
  Painted painted;
  // Points at the result's own call list. It is cleared again before the return, so it never
  // refers to a moved or destroyed object.
  g_calls = &painted.calls;
  Painters painters = defaultPainters();
  painters.paint_paragraph_fragment = &hf_content_record_paragraph;
  painters.paint_table_fragment = &hf_content_record_table;
  painters.paint_text_box = &record_text_box;
  PageContext context;
  // The context refers to the local painters, so both are usable only within this function.
  context.painters = &painters;
  context.page_number = page_number;
  BuildBudget budget;
  HeadersFootersContentIn content;
  auto read = build_input::read_hf_variant_content_in(hf_content_tree(variants));
  EXPECT_TRUE(read.has_value()) << variants << (read ? "" : read.error().message);
  if (read) content.variants = std::move(*read);
  if (distances == "footer48") content.footer_distance = 48;
  auto pages = build_input::read_page_in(
      hf_content_tree(R"([{"size":{"w":816,"h":1056},"margins":{)" + std::string(margins) + "}}]"));
  EXPECT_TRUE(pages.has_value());
  painted.region.r_id = "r1";
  painted.region.kind = kind == "footer" ? display::HfRegionKind::Footer : display::HfRegionKind::Header;
  Primitives list(painted.items, budget);
  paintHeaderFooterContent(painted.region, list, content, pages->at(0), context);
  g_calls = nullptr;
  return painted;
}

// The height is the measured total including spacing, not just the lines: "after":12 with height
// 22 describes 10 of text.
std::string paragraph(std::string_view id, std::string_view spacing, int height) {
  return R"({"block":{"kind":"paragraph","id":")" + std::string(id) + R"(","attrs":{"spacing":{)" +
         std::string(spacing) + R"(}},"runs":[]},"measure":{"kind":"paragraph","lines":[],"totalHeight":)" +
         std::to_string(height) + "}}";
}

TEST(HeaderFooterContent, RegionTopAndParagraphSpacing) {
  // The footer region ends 48 above the page bottom and is 30 high, so it starts at 1056 - 48 - 30
  // = 978.
  EXPECT_EQ(paint("footer", R"([{"kind":"footer","rId":"r1","flowHeight":30,"measured":[)" + paragraph("a", "", 10) +
                                "]}]",
                  "footer48")
                .calls,
            (std::vector<std::string>{"paragraph a @96,978 h10"}));
  // after 12 then before 8 collapse to 12; before 20 wins over after 12; spacing beyond the
  // measured height leaves height 0.
  EXPECT_EQ(paint("header", R"([{"kind":"header","rId":"r1","measured":[)" + paragraph("a", R"("after":12)", 22) + "," +
                                paragraph("b", R"("before":8)", 18) + "," + paragraph("c", R"("before":20)", 30) +
                                "," + paragraph("d", R"("before":5,"after":9)", 4) + "]}]",
                  "", R"("top":96,"right":96,"bottom":96,"left":96)")
                .calls,
            (std::vector<std::string>{"paragraph a @96,48 h10", "paragraph b @96,70 h10",
                                      "paragraph c @96,100 h10", "paragraph d @96,115 h0"}));
}

TEST(HeaderFooterContent, LaterVariantWinsAndUnmatchedRegionIsKept) {
  // The last header variant for r1 is empty and replaces the first one, while the footer variant
  // with the same id is ignored. An empty match still clears the region, so the initial line is
  // gone too.
  const Painted later = paint("header", R"([{"kind":"header","rId":"r1","measured":[)" + paragraph("old", "", 5) +
                                            R"(]},{"kind":"footer","rId":"r1","measured":[]},)"
                                            R"({"kind":"header","rId":"r1","measured":[]}])");
  EXPECT_TRUE(later.calls.empty());
  EXPECT_TRUE(later.items.empty());
  // Only a footer variant exists, so the header finds no match and its initial line remains.
  const Painted unmatched = paint("header", R"([{"kind":"footer","rId":"r1","measured":[]}])");
  EXPECT_EQ(unmatched.items.size(), 1u);
}

TEST(HeaderFooterContent, AnchoredObjectsAndFloatingTables) {
  const Painted painted = paint(
      "header",
      R"([{"kind":"header","rId":"r1","measured":[)" + paragraph("a", "", 10) +
          R"(,{"block":{"kind":"shape","id":"s","position":{},"behindDoc":true,"geometryPath":[{"type":"line","x":1,"y":1}]},"measure":{"kind":"shape","width":5,"height":5}},)"
          R"({"block":{"kind":"textBox","id":"t","displayMode":"float","position":{"horizontal":{"relativeTo":"character","align":"right"}}},)"
          R"("measure":{"kind":"textBox","width":30,"height":50}},)"
          R"({"block":{"kind":"table","id":"p","rows":[],"floating":{"vertAnchor":"page","tblpY":20}},)"
          R"("measure":{"kind":"table","rows":[],"columnWidths":[],"totalWidth":10,"totalHeight":10}},)"
          R"({"block":{"kind":"chart","id":"c","chart":{}},"measure":{"kind":"chart","width":10,"height":99}},)" +
          paragraph("b", "", 10) + "]}]");
  // The floating text box, the floating table and the chart take no room.
  EXPECT_EQ(painted.calls, (std::vector<std::string>{"paragraph a @96,48 h10", "textbox @66,58",
                                                     "table @96,20", "paragraph b @96,58 h10"}));
  // The three items are the shape and one rectangle per paragraph; the chart adds none. The shape
  // comes after the first paragraph in the input but is painted before it because it lies behind
  // the text.
  ASSERT_EQ(painted.items.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<display::ShapePrimitive>(painted.items[0]));
}

// The top-left corner of a 40 by 10 shape anchored at `position` in a header of page
// `page_number` (816 wide, margins 72 left and 90 right).
std::pair<double, double> anchored_shape_at(std::string_view position, std::uint64_t page_number = 1) {
  // The margins differ, 72 on the left and 90 on the right, so an alignment to the wrong side
  // gives a different x.
  const Painted painted = paint("header",
                                R"([{"kind":"header","rId":"r1","measured":[{"block":{"kind":"shape","id":"s",)"
                                R"("geometryPath":[{"type":"line","x":1,"y":1}],"position":)" +
                                    std::string(position) + R"(},"measure":{"kind":"shape","width":40,"height":10}}]}])",
                                "", R"("top":96,"right":90,"bottom":96,"left":72)", page_number);
  for (const auto& item : painted.items)
    if (const auto* shape = std::get_if<display::ShapePrimitive>(&item)) return {shape->x.as_f64(), shape->y.as_f64()};
  // The failure is recorded with the position that caused it, and the pair returned is (0, 0).
  ADD_FAILURE() << "no shape painted for " << position;
  return {};
}

TEST(HeaderFooterContent, AnchoredShapeTakesItsPosition) {
  // "inside" is the side towards the binding: the left margin on odd pages, x 72, and the right
  // one on even pages, 816 - 90 - 40 = 686.
  const std::string inside = R"({"horizontal":{"relativeTo":"margin","align":"inside"},"vertical":{"relativeTo":"page"}})";
  // A simple position, when switched on, overrides the alignment given beside it. A vertical
  // position relative to the page without an offset gives y 0.
  const struct {
    std::string position;
    std::uint64_t page_number;
    std::pair<double, double> at;
  } cases[] = {
      {R"({"horizontal":{"relativeTo":"margin","align":"right"},"vertical":{"relativeTo":"page","posOffset":20}})", 1,
       {816 - 90 - 40, 20}},
      {R"({"useSimplePos":true,"simplePos":{"x":50,"y":60},"horizontal":{"relativeTo":"page","align":"right"}})", 1,
       {50, 60}},
      {inside, 1, {72, 0}},
      {inside, 2, {816 - 90 - 40, 0}},
      // Relative to the region's flow: the left margin and the flow's y (the header distance).
      {R"({})", 1, {72, 48}},
  };
  // Exact comparison of doubles works here because the expected coordinates are whole numbers.
  for (const auto& c : cases) EXPECT_EQ(anchored_shape_at(c.position, c.page_number), c.at) << c.position;
}

TEST(HeaderFooterContent, FieldWidthsByPositionLaterEntryWins) {
  const Painted painted =
      paint("header", R"([{"kind":"header","rId":"r1","measured":[)" + paragraph("a", "", 10) +
                          R"(],"fieldWidths":[{"pmStart":4,"fallbackWidth":1,"perPage":[]},)"
                          R"({"pmStart":9,"fallbackWidth":2,"perPage":[5]},{"pmStart":4,"fallbackWidth":3,"perPage":[6,7]}]}])");
  // Position 4 occurs twice and the later entry replaces the earlier one completely: fallback
  // width 3 and two page widths instead of 1 and none. The entries are expected in ascending order
  // of position.
  EXPECT_EQ(painted.calls, (std::vector<std::string>{"paragraph a @96,48 h10", "field 4 3 2", "field 9 2 1"}));
}

}  // namespace
}  // namespace qo::display_builder
