/*
 * Checks how a text box turns into display primitives and paragraph paint calls. JSON texts pass
 * through the build_input readers to become a block, a fragment and paragraph measures, which
 * TextBoxRun hands to paintTextBox. Primitives land in the run's items and are compared as written
 * JSON, while paragraphs go to a recording painter that notes only where and how they were
 * requested. The recorder finds its run through one global pointer, so a run must do its painting
 * before the next one is constructed. The last test calls applyShapeMetadata directly on image
 * blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/fragment_in_json.h"
#include "layout/build_input/measure_in_json.h"
#include "layout/display_list/builder/block_index.h"
#include "layout/display_list/builder/text_box_paint.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// A parse error is recorded as a test failure but does not stop the test: the readers then receive
// a default json::Value.
json::Value text_box_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// Block selects one alternative of the variant that read_block_in returns. If the text fails to
// read or holds another kind, the caller gets Block{} and goes on with default members.
template <class Block>
Block text_box_block(std::string_view text) {
  auto block = build_input::read_block_in(text_box_tree(text));
  EXPECT_TRUE(block.has_value()) << text << (block ? "" : block.error().message);
  const Block* typed = block ? std::get_if<Block>(&*block) : nullptr;
  return typed ? *typed : Block{};
}

build_input::TextBoxFragmentIn text_box_fragment(std::string_view text) {
  auto fragment = build_input::read_fragment_in(text_box_tree(text));
  EXPECT_TRUE(fragment.has_value()) << text << (fragment ? "" : fragment.error().message);
  const auto* box = fragment ? std::get_if<build_input::TextBoxFragmentIn>(&*fragment) : nullptr;
  return box ? *box : build_input::TextBoxFragmentIn{};
}

// Entries match the box's content by position, so the first measure belongs to the first
// paragraph.
std::vector<build_input::ParagraphExtentIn> inner_measures(std::string_view text) {
  auto measures = build_input::read_paragraph_extent_in(text_box_tree(text));
  EXPECT_TRUE(measures.has_value()) << text;
  return measures ? *measures : std::vector<build_input::ParagraphExtentIn>{};
}

// Where the paragraph painter was asked to paint each paragraph.
std::vector<std::string>* text_box_g_paragraphs = nullptr;

// A plain function cannot capture the run, hence the global vector, which must be set when this is
// called. std::to_string prints six decimals, so 18 appears as "18.000000". The suffixes "
// borders" and " unstamped" appear only for a non-null neighbour border or a false stamp; expected
// strings without them therefore also check those arguments.
void text_box_record_paragraph(Primitives&, const build_input::ParagraphFragmentIn& fragment,
                               const build_input::ParagraphBlockIn& block, const build_input::ParagraphExtentIn&,
                               const PageContext&, double x, double y, const build_input::ParaBordersIn* previous,
                               const build_input::ParaBordersIn* next, bool stamp) {
  text_box_g_paragraphs->push_back(blockIdText(block.id) + " at " + std::to_string(x) + "," + std::to_string(y) +
                                   " w " + std::to_string(fragment.width) + " lines " +
                                   std::to_string(fragment.from_line) + "-" + std::to_string(fragment.to_line) +
                                   (previous || next ? " borders" : "") + (stamp ? "" : " unstamped"));
}

// Member order matters: list is built from items and budget, so both must be declared before it.
// The context points at this object's own painters, so a copied run would still refer to the
// original's.
struct TextBoxRun {
  std::vector<display::Primitive> items;
  std::vector<std::string> paragraphs;
  BuildBudget budget;
  PrimitiveList list{items, budget};
  Painters painters = defaultPainters();
  PageContext context;
  TextBoxRun() {
    text_box_g_paragraphs = &paragraphs;
    painters.paint_paragraph_fragment = &text_box_record_paragraph;
    context.painters = &painters;
  }
  // Clears the pointer so that it does not outlive the vector it refers to.
  ~TextBoxRun() { text_box_g_paragraphs = nullptr; }

  // block_members must not be empty, because it follows a comma in the assembled object.
  void paint(std::string_view block_members, std::string_view fragment = kFragment,
             std::string_view measures = "[]") {
    const auto block = text_box_block<build_input::TextBoxBlockIn>(R"({"kind":"textBox","id":"tb",)" +
                                                                   std::string(block_members) + "}");
    paintTextBox(list, text_box_fragment(fragment), block, inner_measures(measures), context);
  }
  std::vector<std::string> written() const {
    std::vector<std::string> out;
    for (const auto& p : items) out.push_back(display::primitive_text(p));
    return out;
  }

  static constexpr std::string_view kFragment =
      R"({"kind":"textBox","blockId":"tb","x":10,"y":20,"width":100,"height":50,"pmStart":7,"pmEnd":9})";
};

TEST(TextBoxPaint, FillOutlineAndContentBox) {
  TextBoxRun run;
  run.paint(R"("fillColor":"#eeeeee","outlineWidth":2,"content":[{"kind":"paragraph","id":1}])",
            TextBoxRun::kFragment, R"([{"lines":[{},{}],"totalHeight":30}])");
  // Corners are drawn inset by half the stroke: with width 2 the box 10..110 by 20..70 gives lines
  // at 11 and 109, and at 21 and 69.
  const auto edge = [](int x1, int y1, int x2, int y2) {
    return R"({"kind":"line","x1":)" + std::to_string(x1) + R"(,"y1":)" + std::to_string(y1) + R"(,"x2":)" +
           std::to_string(x2) + R"(,"y2":)" + std::to_string(y2) +
           R"(,"strokeWidth":2,"color":"#000000","role":"border","borderStyle":"solid","borderOwner":"textBox"})";
  };
  // The fill keeps the full fragment rectangle and comes before the edges, so the outline lies on
  // top of it. pmStart and pmEnd come out as docStart and docEnd.
  EXPECT_EQ(run.written(),
            (std::vector<std::string>{
                R"({"kind":"rect","x":10,"y":20,"w":100,"h":50,"fill":"#eeeeee","docStart":7,"docEnd":9,"blockKey":"tb"})",
                edge(11, 21, 109, 21), edge(109, 21, 109, 69), edge(11, 69, 109, 69), edge(11, 21, 11, 69)}));
  // Default margins 7 and 4 inside the outline's half width; the width loses only the margins.
  EXPECT_EQ(run.paragraphs, (std::vector<std::string>{"1 at 18.000000,25.000000 w 86.000000 lines 0-2"}));
}

TEST(TextBoxPaint, OutlineStylesAndWidths) {
  struct Case {
    std::string members;
    std::string expected;  // in the first edge
  };
  const std::vector<Case> cases = {
      {R"("outlineWidth":2,"outlineStyle":"dash")", R"("strokeWidth":2,"color":"#000000","dash":[8,4],"role":"border","borderStyle":"dashed")"},
      {R"("outlineWidth":0.5,"outlineStyle":"dashDot","outlineColor":"red")",
       R"("strokeWidth":0.5,"color":"#ff0000","dash":[4,1.5,1,1.5],"role":"border","borderStyle":"dashDot")"},
      // No edge test: "none" with a positive width still draws, solid.
      {R"("outlineWidth":1,"outlineStyle":"none")", R"("strokeWidth":1,"color":"#000000","role":"border","borderStyle":"solid")"},
      {R"("outlineWidth":1,"outlineStyle":"sysDash")", R"("strokeWidth":1,"color":"#000000","role":"border","borderStyle":"solid")"},
  };
  // A fresh run for each case keeps the primitives of one case out of the next. Four items are the
  // four edges; without fillColor there is no rect.
  for (const Case& c : cases) {
    TextBoxRun run;
    run.paint(c.members + R"(,"content":[])");
    ASSERT_EQ(run.items.size(), 4u) << c.members;
    EXPECT_NE(run.written()[0].find(c.expected), std::string::npos) << c.members << " gave " << run.written()[0];
  }
  // Zero width draws no edge, even with a colour given.
  TextBoxRun none;
  none.paint(R"("outlineWidth":0,"outlineColor":"#ff0000","content":[])");
  EXPECT_TRUE(none.items.empty());
}

TEST(TextBoxPaint, ParagraphsMarginsAndControls) {
  TextBoxRun run;
  // Three paragraphs and two measures: the third is not painted; the second follows the first.
  run.paint(R"("margins":{"left":3,"top":1},"outlineWidth":-2,)"
            R"("content":[{"kind":"paragraph","id":1},{"kind":"paragraph","id":2},{"kind":"paragraph","id":3}])",
            TextBoxRun::kFragment, R"([{"lines":[{}],"totalHeight":12},{"lines":[],"totalHeight":5}])");
  // Giving margins at all replaces the defaults: the absent right margin counts as 0, so the width
  // is 100 - 3 = 97. The negative outline width moves the origin to 10 + 3 - 2 = 11 and 20 + 1 - 2
  // = 19. The second paragraph starts one totalHeight lower, at 19 + 12 = 31.
  EXPECT_EQ(run.paragraphs, (std::vector<std::string>{"1 at 11.000000,19.000000 w 97.000000 lines 0-1",
                                                      "2 at 11.000000,31.000000 w 97.000000 lines 0-0"}));
  EXPECT_TRUE(run.items.empty());

  // The default side margins take 14 from a width of 10, and the result is clamped to 0 instead of
  // going to -4. A measure without lines gives the range 0-0.
  TextBoxRun narrow;
  narrow.paint(R"("content":[{"kind":"paragraph","id":1}])",
               R"({"kind":"textBox","blockId":5,"x":0,"y":0,"width":10,"height":5})", R"([{"totalHeight":1}])");
  EXPECT_EQ(narrow.paragraphs, (std::vector<std::string>{"1 at 7.000000,4.000000 w 0.000000 lines 0-0"}));

  TextBoxRun controlled;
  controlled.paint(R"("fillColor":"#fff","outlineWidth":1,"content":[],"sdtGroups":[{"id":"g","sdtType":"text"}])",
                   R"({"kind":"textBox","blockId":5,"x":0,"y":0,"width":10,"height":5})");
  // One fill and four edges; only the fill carries the content control's sdt data. A numeric block
  // id is written as blockId, where the string id "tb" was written as blockKey.
  ASSERT_EQ(controlled.items.size(), 5u);
  const std::vector<std::string> written = controlled.written();
  EXPECT_NE(written[0].find(R"("fill":"#fff","blockId":5,"sdt":{"groupId":"g","sdtType":"text","depth":1})"),
            std::string::npos)
      << written[0];
  EXPECT_EQ(written[1].find("sdt"), std::string::npos) << written[1];
}

TEST(TextBoxPaint, ShapeMetadataWritesEveryKey) {
  // The ~ delimiter is needed because scaleX(-1)" contains the sequence that would end a plain raw
  // string.
  const auto image = text_box_block<build_input::ImageBlockIn>(
      R"~({"kind":"image","id":1,"width":40,"height":20,"transform":"scaleX(-1)","flipV":false,)~"
      R"("rotationBounds":{"offsetX":2},"shapeType":"ellipse","effects":[{"glow":1}],"outline":{"w":1},)"
      R"("hlinkHref":"https://example.com/a","hlinkTitle":"A"})");
  display::PrimitiveMetadata metadata;
  applyShapeMetadata(metadata, image, 10, 5);
  display::ImagePrimitive primitive;
  primitive.metadata = metadata;
  // The mirroring transform yields flipH, while the false flipV leaves no key. The content frame
  // starts at 10 + 2 = 12 and, with no offsetY, at 5. The link title fills both tooltip and
  // linkTitle.
  EXPECT_EQ(display::primitive_text(primitive),
            R"({"kind":"image","relId":"","x":0,"y":0,"w":0,"h":0,"href":"https://example.com/a","tooltip":"A",)"
            R"("linkTitle":"A","flipH":true,"shapeType":"ellipse","contentFrame":{"x":12,"y":5,"w":40,"h":20},)"
            R"("effects":[{"glow":1}],"border":{"w":1}})");

  // A block without the sources clears what the record held.
  const auto plain = text_box_block<build_input::ImageBlockIn>(
      R"~({"kind":"image","id":1,"hlinkHref":"javascript:alert(1)"})~");
  // The same record is reused on purpose, so leftovers of the first block would show. The
  // javascript: target produces no href.
  applyShapeMetadata(metadata, plain, 0, 0);
  primitive.metadata = metadata;
  EXPECT_EQ(display::primitive_text(primitive), R"({"kind":"image","relId":"","x":0,"y":0,"w":0,"h":0})");
}

}  // namespace
}  // namespace qo::display_builder
