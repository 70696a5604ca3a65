/*
 * Checks how the fragments of a page are turned into drawing calls: which block each fragment
 * finds, which painter receives it and in what order the layers come. Tests read a page and its
 * measured blocks from JSON, index the blocks by id and run paintPageFragments into a primitive
 * list. Where painters are replaced, the recorders note their calls in a shared global list, so a
 * FragmentDispatchRecording has to exist before painting and only one may be in use at a time.
 * Column separators, image fragments and shapes are checked through the primitives they append.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/display_list/builder/fragment_dispatch.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

json::Value fragment_dispatch_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// Wraps the single page in an array because the reader takes a list of pages, then returns the
// first. A page that cannot be read is reported, and an empty one is returned so that the test can
// go on.
build_input::PageIn fragment_dispatch_page_of(std::string_view text) {
  auto pages = build_input::read_page_in(fragment_dispatch_tree("[" + std::string(text) + "]"));
  EXPECT_TRUE(pages.has_value()) << text << (pages ? "" : pages.error().message);
  return pages ? pages->at(0) : build_input::PageIn{};
}

// Each entry of the text is a pair of a block and its measure. The returned vector must outlive a
// BlockIndex made from it, since the index hands out addresses inside it.
std::vector<build_input::MeasuredBlockIn> measured(std::string_view text) {
  auto blocks = build_input::read_measured_block_in(fragment_dispatch_tree(text));
  EXPECT_TRUE(blocks.has_value()) << text << (blocks ? "" : blocks.error().message);
  return blocks ? *blocks : std::vector<build_input::MeasuredBlockIn>{};
}

// What the painters were asked to draw, in order.
std::vector<std::string>* fragment_dispatch_g_calls = nullptr;

// Notes the paragraph's id and whether the dispatcher passed the borders of a neighbour before or
// after it. It appends no primitive, so paragraphs leave no trace in the primitive list.
void fragment_dispatch_record_paragraph(Primitives&, const build_input::ParagraphFragmentIn&, const build_input::ParagraphBlockIn& block,
                      const build_input::ParagraphExtentIn&, const PageContext&, double, double,
                      const build_input::ParaBordersIn* previous, const build_input::ParaBordersIn* next, bool) {
  fragment_dispatch_g_calls->push_back("paragraph " + blockIdText(block.id) + (previous ? " after-borders" : "") +
                     (next ? " before-borders" : ""));
}
// The top is cut to a whole number for the record, so a fragment at y 100 reads "at 100".
void record_image(Primitives&, const build_input::ParagraphBlockIn& paragraph, const build_input::ImageRunIn& run,
                  double top, const PageFrame&) {
  fragment_dispatch_g_calls->push_back("image " + run.src + " of " + blockIdText(paragraph.id) + " at " +
                     std::to_string(static_cast<int>(top)));
}
// Ignores the transform's text: any transform gives 90 and none gives 0, which is enough to see
// whether the dispatcher asked for the rotation.
double quarter_turn(const std::optional<std::string>& transform) { return transform ? 90 : 0; }

// Routes three painters to the recorders above and leaves the others at their defaults. The
// context points at this object's own painters and the global at its own call list, so it must be
// used where it was made and not copied or moved.
struct FragmentDispatchRecording {
  std::vector<std::string> calls;
  Painters painters = defaultPainters();
  PageContext context;
  FragmentDispatchRecording() {
    // The recorders are free functions without an argument for the list, so they reach it through
    // the global.
    fragment_dispatch_g_calls = &calls;
    painters.paint_paragraph_fragment = &fragment_dispatch_record_paragraph;
    painters.paint_image_object = &record_image;
    painters.rotation_deg_from_transform = &quarter_turn;
    context.painters = &painters;
  }
  // Clears the global so that it does not keep pointing at the destroyed list.
  ~FragmentDispatchRecording() { fragment_dispatch_g_calls = nullptr; }
};

// A page body appended against a budget of its own.
struct Body {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  // Declared last because it is built from the two members above, and members are initialised in
  // order of declaration.
  PrimitiveList list{items, budget};
};

std::vector<std::string> texts(const std::vector<display::Primitive>& primitives) {
  std::vector<std::string> out;
  for (const auto& p : primitives) out.push_back(display::primitive_text(p));
  return out;
}

TEST(FragmentDispatch, ColumnSeparators) {
  const std::string margins = R"("size":{"w":816,"h":1056},"margins":{"top":96,"right":96,"bottom":96,"left":96})";
  Body body;
  auto& lines = body.items;
  // The text area is 816 - 96 - 96 = 624 wide, and two gaps of 48 leave three columns of 176. The
  // first line stands in the middle of the gap, at 96 + 176 + 24 = 296, and the second one column
  // and gap further, at 520. Both run from the top margin to 1056 - 96 = 960. No fragments are
  // needed for this.
  paintPageFragments(fragment_dispatch_page_of("{" + margins + R"(,"columns":{"count":3,"gap":48,"equalWidth":true,"separator":true}})"),
                     BlockIndex{}, PageContext{}, body.list);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{
                              R"({"kind":"line","x1":296,"y1":96,"x2":296,"y2":960,"strokeWidth":0.5,"color":"#000000",)"
                              R"("role":"separator","borderStyle":"solid"})",
                              R"({"kind":"line","x1":520,"y1":96,"x2":520,"y2":960,"strokeWidth":0.5,"color":"#000000",)"
                              R"("role":"separator","borderStyle":"solid"})"}));
  // The list keeps appending to the same vector, so each case starts by emptying it.
  lines.clear();
  paintPageFragments(fragment_dispatch_page_of("{" + margins + R"(,"columns":{"count":3,"gap":40,"separator":true,)"
                             R"("columns":[{"width":200,"space":30},{"width":300}]}})"),
                     BlockIndex{}, PageContext{}, body.list);
  ASSERT_EQ(lines.size(), 2u);
  // Listed columns use their own widths and spaces: 96 + 200 + 30 / 2 = 311.
  EXPECT_NE(display::primitive_text(lines[0]).find(R"("x1":311)"), std::string::npos);
  // The second column starts at 96 + 200 + 30 = 326 and is 300 wide. It has no space of its own,
  // so the general gap of 40 applies: 326 + 300 + 20 = 646.
  EXPECT_NE(display::primitive_text(lines[1]).find(R"("x1":646)"), std::string::npos);
  lines.clear();
  // A huge count draws at once, and no more lines than columns can be laid out.
  paintPageFragments(fragment_dispatch_page_of("{" + margins + R"(,"columns":{"count":18446744073709551615,"separator":true}})"),
                     BlockIndex{}, PageContext{}, body.list);
  EXPECT_EQ(lines.size(), 44u);
  lines.clear();
  // Several columns alone draw nothing; the separator has to be asked for.
  paintPageFragments(fragment_dispatch_page_of("{" + margins + R"(,"columns":{"count":3}})"), BlockIndex{}, PageContext{}, body.list);
  EXPECT_TRUE(lines.empty());
}

TEST(FragmentDispatch, ImageFragments) {
  FragmentDispatchRecording recording;
  // Two image blocks with numeric ids. The first gives only a transform, the second an explicit
  // rotation of 0 beside a transform, which shows which of the two decides.
  const auto blocks = measured(
      R"([[{"kind":"image","id":7,"src":"rId3","alt":"a cat","opacity":0.5,"crop":{"top":0.25},"transform":"rotate-quarter",)"
      R"("decorative":true,"pmStart":1,"sdtGroups":[{"id":"g"}]},{"kind":"image"}],)"
      R"([{"kind":"image","id":8,"src":"rId4","rotationDeg":0,"transform":"rotate-quarter"},{"kind":"image"}]])");
  const BlockIndex index(blocks);
  Body body;
  auto& primitives = body.items;
  // The first fragment names a block that is not indexed, the second writes the number 7 as a
  // string, and the third leaves out its position and size.
  paintPageFragments(fragment_dispatch_page_of(R"({"fragments":[{"kind":"image","blockId":"zz","x":10,"y":20,"width":30,"height":40,)"
                             R"("pmStart":5,"pmEnd":9},{"kind":"image","blockId":"7","x":1,"y":2,"width":3,"height":4},)"
                             R"({"kind":"image","blockId":8}]})"),
                     index, recording.context, body.list);
  // An unknown block still yields an image, with an empty relId and the fragment's own document
  // range. For block 7 the missing crop sides become 0 and docStart comes from the block. For
  // block 8 the explicit rotation of 0 wins over the transform, so no rotationDeg is written. A
  // string id is written as blockKey, a numeric one as blockId.
  EXPECT_EQ(texts(primitives),
            (std::vector<std::string>{
                R"({"kind":"image","relId":"","x":10,"y":20,"w":30,"h":40,"docStart":5,"docEnd":9,"blockKey":"zz"})",
                R"({"kind":"image","relId":"rId3","x":1,"y":2,"w":3,"h":4,"rotationDeg":90,"opacity":0.5,)"
                R"("decorative":true,"crop":{"top":0.25,"right":0,"bottom":0,"left":0},"altText":"a cat","docStart":1,)"
                R"("blockKey":"7","sdt":{"groupId":"g","sdtType":"","depth":1},"sdtPath":[{"groupId":"g","sdtType":"",)"
                R"("depth":1}]})",
                R"({"kind":"image","relId":"rId4","x":0,"y":0,"w":0,"h":0,"blockId":8})"}));
}

TEST(FragmentDispatch, LayersAndPassOrder) {
  FragmentDispatchRecording recording;
  // The behind-text images are listed with height 5 before height 3, so painting in list order
  // would show. Block p3 is a paragraph paired with a table measure.
  const auto blocks = measured(
      R"([[{"kind":"paragraph","id":"p1","attrs":{"borders":{"top":{}}},"runs":[)"
      R"(["image","back5",1,1,null,null,null,"behind",null,null,[null,null,5]],)"
      R"(["image","back3",1,1,null,null,null,"behind",null,null,[null,null,3]],)"
      R"(["image","front",1,1,null,null,null,"square"],)"
      R"(["image","floats",1,1,null,null,null,"topAndBottom","float"],)"
      R"(["image","inline",1,1,null,null,null,"topAndBottom"]]},{"kind":"paragraph"}],)"
      R"([{"kind":"paragraph","id":"p2","runs":[]},{"kind":"paragraph"}],)"
      R"([{"kind":"paragraph","id":"p3","runs":[]},{"kind":"table"}],)"
      R"([{"kind":"shape","id":"s","position":{},"behindDoc":true,"relativeHeight":4,"geometryPath":[{"type":"line","x":1,"y":1}]},{"kind":"shape"}]])");
  const BlockIndex index(blocks);
  Body body;
  auto& primitives = body.items;
  paintPageFragments(fragment_dispatch_page_of(R"({"fragments":[{"kind":"paragraph","blockId":"p1","y":100},)"
                             R"({"kind":"paragraph","blockId":"p2"},{"kind":"shape","blockId":"s"},)"
                             R"({"kind":"paragraph","blockId":"p3"},{"kind":"paragraph","blockId":"p2"}]})"),
                     index, recording.context, body.list);
  // Behind-text images come first, the lower height before the higher, then the paragraphs in
  // fragment order, then the images in front. The "topAndBottom" image without "float" is not
  // painted as an object. Only p1 has borders, so only the p2 right after it gets any. The
  // mismatched p3 is skipped.
  EXPECT_EQ(recording.calls, (std::vector<std::string>{
                                 "image back3 of p1 at 100", "image back5 of p1 at 100",
                                 "paragraph p1", "paragraph p2 after-borders", "paragraph p2",
                                 "image front of p1 at 100", "image floats of p1 at 100"}));
  // The behind-text shape is painted once, in the behind-text layer.
  EXPECT_EQ(primitives.size(), 1u);
}

// Ids are looked up by their text, so the number 7 and the string "7" are the same key.
TEST(BlockIndex, IdTextsAndFirstBlockWins) {
  EXPECT_EQ(blockIdText(json::Value("7")), "7");
  EXPECT_EQ(blockIdText(json::Value(7)), "7");
  EXPECT_EQ(blockIdText(json::Value(1.5)), "1.5");
  EXPECT_EQ(blockIdText(json::Value()), "null");
  const auto blocks = measured(R"([[{"kind":"paragraph","id":7},["x"]],[{"kind":"paragraph","id":"7"},["x"]],)"
                               R"([{"kind":"sectionBreak","id":9},["x"]]])");
  const BlockIndex index(blocks);
  // Both paragraphs have the key "7"; the lookup returns the address of the first pair in the
  // caller's vector.
  EXPECT_EQ(index.find(json::Value("7")), &blocks[0]);
  // The section break does carry id 9, yet the lookup gives null, so callers must expect a miss
  // even for an id that occurs in the input.
  EXPECT_EQ(index.find(json::Value(9)), nullptr);
}

}  // namespace
}  // namespace qo::display_builder
