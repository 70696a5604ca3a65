/*
 * Paints fragments of measured paragraphs and reads the resulting primitives back as JSON members.
 * A JSON fixture is read into MeasuredParagraph, paint_fragment runs paintParagraphFragment with a
 * fresh list and budget, and texts_at or kinds_of reduces the output to short strings. One test
 * takes the longer path from layout input through the layout and the bridge to buildDisplayList.
 * Others bound the work: growth with input size, the output budget and stack depth for nested
 * shapes. Fixture text is spliced together, so extra members passed to the helpers start with a
 * comma.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <memory>
#include <string>
#include <thread>

#include <pthread.h>
#include <vector>

#include "display_builder/text_run_fixtures.h"
#include "layout/build_input/block_in_json.h"
#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/builder/field_width_table.h"
#include "layout/display_list/builder/resident_display_input.h"
#include "layout/display_list/builder/text_runs/line_segments.h"
#include "layout/display_list/builder/text_runs/paragraph_text_cache.h"
#include "layout/display_list/builder/text_runs/paragraph_painter.h"
#include "layout/contract/layout_input_json.h"
#include "layout/paginator/layout_document.h"

namespace qo::display_builder {
namespace {

using testing::kinds_of;
using testing::written;

// One paragraph with its measure, read from the build input's JSON form.
struct MeasuredParagraph {
  std::vector<build_input::MeasuredBlockIn> measured;

  // The reader takes a list, so the block and measure pair is wrapped in brackets. A fixture that
  // fails to read leaves measured empty, and block() or measure() then throws from at(0).
  explicit MeasuredParagraph(std::string_view block_and_measure) {
    auto tree = json::parse_value("[" + std::string(block_and_measure) + "]");
    EXPECT_TRUE(tree.has_value()) << block_and_measure;
    json::Value value = tree ? tree->root() : json::Value();
    json::normalize_integral_numbers(value);
    auto read = build_input::read_measured_block_in(value);
    EXPECT_TRUE(read.has_value()) << block_and_measure << (read ? "" : read.error().message);
    if (read) measured = std::move(*read);
  }
  // Throws std::bad_variant_access when the block is not a paragraph. The reference points into
  // measured, so this object must outlive its use.
  const build_input::ParagraphBlockIn& block() const {
    return std::get<build_input::ParagraphBlockIn>(measured.at(0).block);
  }
  const build_input::ParagraphExtentIn& measure() const {
    return std::get<build_input::ParagraphExtentIn>(measured.at(0).measure);
  }
};

struct FragmentOutput {
  std::vector<display::Primitive> items;
  BuildBudget budget;
};

struct FragmentCall {
  build_input::ParagraphFragmentIn fragment;
  PageContext context;
  bool stamp = false;
  FragmentCall() {
    // The tests' indents and alignments are worked out against this 600. A to_line of 1000 lies
    // beyond the last line of the short fixtures, so a default call paints the whole paragraph.
    fragment.width = 600;
    fragment.to_line = 1000;
  }
};

// call is taken by value because the block id is filled in here to match the paragraph. The output
// is returned after the local list that wrote into it is gone.
std::unique_ptr<FragmentOutput> paint_fragment(const MeasuredParagraph& paragraph, FragmentCall call = {}) {
  auto out = std::make_unique<FragmentOutput>();
  PrimitiveList list(out->items, out->budget);
  call.fragment.block_id = paragraph.block().id;
  paintParagraphFragment(list, call.fragment, paragraph.block(), paragraph.measure(), call.context,
                         call.fragment.x, call.fragment.y, nullptr, nullptr, call.stamp);
  return out;
}

// Joins each text run with one member, such as "ab"@18, keeping the quotes of the written JSON.
// Other primitives are skipped, so an index here need not match one in items.
std::vector<std::string> texts_at(const FragmentOutput& painted, std::string_view member = "/x") {
  std::vector<std::string> out;
  for (const auto& p : painted.items)
    if (std::holds_alternative<display::TextRunPrimitive>(p)) out.push_back(written(p, "/text") + "@" + written(p, member));
  return out;
}

// Describes a line from character 0 of run head up to tail_char in run tail; tail_char is one past
// the last character, 2 for "ab".
std::string measured_line(int head, int tail, int tail_char, double width, std::string_view extra = "") {
  return R"({"headRun":)" + std::to_string(head) + R"(,"headChar":0,"tailRun":)" + std::to_string(tail) +
         R"(,"tailChar":)" + std::to_string(tail_char) + R"(,"width":)" + std::to_string(width) +
         R"(,"ascent":12,"lineHeight":16)" + std::string(extra) + "}";
}

// Puts "ab" and "cd" on a line each, both 20 wide, so that first-line and later-line rules can be
// told apart.
std::string two_line_paragraph(std::string_view attrs) {
  return R"({"block":{"kind":"paragraph","id":1,"attrs":)" + std::string(attrs) +
         R"(,"runs":[{"kind":"text","text":"ab","pmStart":1,"pmEnd":3},{"kind":"text","text":"cd","pmStart":3,"pmEnd":5}]},)"
         R"("measure":{"kind":"paragraph","totalHeight":32,"lines":[)" +
         measured_line(0, 0, 2, 20) + "," + measured_line(1, 1, 2, 20) + "]}}";
}

TEST(ParagraphFragment, EndToEndThroughTheBridge) {
  const auto check = [](std::string_view run_extra) {
    const std::string envelope =
        R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"Hi","pmStart":0,"pmEnd":2)" +
        std::string(run_extra) +
        R"(}]},"measure":{"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":2,"width":20,"ascent":12,"descent":4,"lineHeight":16}],"totalHeight":16}}]})";
    auto input = layout::read_layout_input(envelope);
    EXPECT_TRUE(input.has_value()) << (input ? "" : input.error().message);
    auto result = layout::layout_document(input->measured, input->options);
    EXPECT_TRUE(result.has_value());
    auto bridged = encodeResidentDisplayInput(*input, *result, "{}");
    EXPECT_TRUE(bridged.has_value());
    // An empty font store is enough: the width 20 expected below is the measured one.
    const text::FontStore fonts;
    auto list = buildDisplayList(*bridged, fonts);
    EXPECT_TRUE(list.has_value());
    return list->pages.at(0).primitives;
  };
  const auto plain = check("");
  ASSERT_EQ(kinds_of(plain), (std::vector<std::string>{"text"}));
  const auto& hi = plain[0];
  // x 96 is the default margin, and the baseline is 96 + ascent 12 = 108.
  EXPECT_EQ(written(hi, "/text") + written(hi, "/x") + " " + written(hi, "/baselineY") + " " + written(hi, "/width"),
            "\"Hi\"96 108 20");
  // The default size is 11 points: 11 x 96 / 72 = 14.667 pixels.
  EXPECT_EQ(written(hi, "/font") + written(hi, "/color"), "\"400 14.667px Calibri, sans-serif\"\"#000000\"");
  EXPECT_EQ(written(hi, "/docStart") + written(hi, "/docEnd") + written(hi, "/blockId"), "021");
  EXPECT_EQ(written(hi, "/fromLine") + written(hi, "/toLine") + written(hi, "/lineIndex"), "010");
  EXPECT_EQ(written(hi, "/rtl"), "<absent>");

  const auto styled = check(R"(,"fontSize":12,"bold":true,"highlight":"#ffff00")");
  ASSERT_EQ(kinds_of(styled), (std::vector<std::string>{"decoration:highlight", "text"}));
  // The highlight comes before the text so that the text is drawn over it. It starts 12.8 above
  // the baseline at 108.
  EXPECT_EQ(written(styled[0], "/w") + " " + written(styled[0], "/h") + " " + written(styled[0], "/y"), "20 16 95.2");
  EXPECT_EQ(written(styled[1], "/font"), "\"700 16px Calibri, sans-serif\"");
}

TEST(ParagraphFragment, IndentsAndMarkers) {
  struct Case {
    const char* name;
    const char* attrs;
    std::vector<std::string> texts;
  };
  // A hanging indent pulls the first line back: 36 - 18 = 18. With hanging 24 and no left indent,
  // later lines stand at 24 and the first at 0, unless a visible marker fills that space. Right to
  // left, the left indent counts from the right edge: 600 - 20 - 20 = 560. Centring uses the 500
  // that the right indent leaves: (500 - 20) / 2 = 240.
  const Case cases[] = {
      {"hanging without marker", R"({"indent":{"left":36,"hanging":18}})", {"\"ab\"@18", "\"cd\"@36"}},
      {"hanging with marker", R"({"indent":{"hanging":24},"listMarker":"\u2022"})",
       {"\"\u2022\"@0", "\"ab\"@24", "\"cd\"@24"}},
      {"hanging, marker hidden", R"({"indent":{"hanging":24},"listMarker":"x","listMarkerHidden":true})",
       {"\"ab\"@0", "\"cd\"@24"}},
      {"first line", R"({"indent":{"left":10,"firstLine":5}})", {"\"ab\"@15", "\"cd\"@10"}},
      {"right to left", R"({"bidi":true,"indent":{"left":20}})", {"\"ab\"@560", "\"cd\"@560"}},
      {"centre", R"({"alignment":"center","indent":{"right":100}})", {"\"ab\"@240", "\"cd\"@240"}},
  };
  for (const Case& c : cases) {
    const MeasuredParagraph paragraph(two_line_paragraph(c.attrs));
    EXPECT_EQ(texts_at(*paint_fragment(paragraph)), c.texts) << c.name;
  }
  const MeasuredParagraph marker(two_line_paragraph(R"({"indent":{"hanging":24},"listMarker":"1."})"));
  const auto painted = paint_fragment(marker);
  EXPECT_EQ(written(painted->items[0], "/width") + written(painted->items[0], "/listMarker"), "24true");
  const MeasuredParagraph narrow(two_line_paragraph(R"({"listMarker":"1.","listMarkerRevision":"ins","listMarkerColor":"red"})"));
  const auto narrow_painted = paint_fragment(narrow);
  // Without a hanging indent the marker is 14.667 wide and sits left of the text at -14.667. The
  // expected string joins width and x; the minus belongs to x.
  EXPECT_EQ(written(narrow_painted->items[0], "/width") + written(narrow_painted->items[0], "/x"), "14.667-14.667");
  // The colour of an insertion goes ahead of the marker's own red.
  EXPECT_EQ(written(narrow_painted->items[0], "/color"), "\"#2e7d32\"");
  const MeasuredParagraph rtl_marker(two_line_paragraph(R"({"bidi":true,"listMarker":"1."})"));
  const auto rtl_painted = paint_fragment(rtl_marker);
  // Right to left, the marker starts at the right edge 600, beyond the text.
  EXPECT_EQ(written(rtl_painted->items[0], "/x") + written(rtl_painted->items[0], "/rtl"), "600true");

  FragmentCall carried;
  // A continued fragment paints no marker, and its first line takes the later-line indent 24.
  carried.fragment.carried_from_prev = true;
  const auto continued = paint_fragment(marker, carried);
  EXPECT_EQ(texts_at(*continued), (std::vector<std::string>{"\"ab\"@24", "\"cd\"@24"}));
}

TEST(ParagraphFragment, JustificationSharesTheExtraSpace) {
  // The lines are 500 and 30 wide in a 600 fragment. The second line's tail run 2 is the line
  // break, or lies past the last run when there is none. first_text needs nine characters, as
  // tailChar is 9.
  const auto justified = [](bool ends_with_break, std::string_view first_text) {
    std::string runs = R"([{"kind":"text","text":")" + std::string(first_text) +
                       R"(","pmStart":0},{"kind":"text","text":"x y","pmStart":20})";
    if (ends_with_break) runs += R"(,{"kind":"lineBreak","pmStart":30})";
    runs += "]";
    return MeasuredParagraph(R"({"block":{"kind":"paragraph","id":1,"attrs":{"alignment":"justify"},"runs":)" + runs +
                     R"(},"measure":{"kind":"paragraph","totalHeight":32,"lines":[)" +
                     measured_line(0, 0, 9, 500) + "," + measured_line(1, 2, 3, 30) + "]}}");
  };
  const auto spacing = [](const FragmentOutput& painted) {
    std::vector<std::string> out;
    for (const auto& p : painted.items)
      if (std::holds_alternative<display::TextRunPrimitive>(p)) out.push_back(written(p, "/wordSpacing"));
    return out;
  };
  // (600 - 500) / 4 spaces = 25. The last line is not stretched unless it ends in a line break,
  // where its single space takes 600 - 30 = 570. A line without spaces has nothing to widen.
  EXPECT_EQ(spacing(*paint_fragment(justified(false, "a b c d e"))), (std::vector<std::string>{"25", "<absent>"}));
  EXPECT_EQ(spacing(*paint_fragment(justified(true, "a b c d e"))), (std::vector<std::string>{"25", "570"}));
  EXPECT_EQ(spacing(*paint_fragment(justified(false, "abcdefghi"))), (std::vector<std::string>{"<absent>", "<absent>"}));
}

TEST(ParagraphFragment, EmptyParagraphAndRevisedMark) {
  const MeasuredParagraph empty(R"({"block":{"kind":"paragraph","id":1,"runs":[]},)"
                        R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" + measured_line(0, 0, 0, 0) + "]}}");
  FragmentCall at41;
  // The fragment's start gives an empty paragraph its position: the empty text run is placed at 41
  // + 1 = 42, while fragmentDocStart keeps 41. With no start nothing is painted.
  at41.fragment.pm_start = 41;
  const auto painted = paint_fragment(empty, at41);
  ASSERT_EQ(kinds_of(painted->items), (std::vector<std::string>{"text"}));
  EXPECT_EQ(written(painted->items[0], "/text") + written(painted->items[0], "/docStart") +
                written(painted->items[0], "/docEnd") + written(painted->items[0], "/color"),
            "\"\"4242\"#000000\"");
  EXPECT_EQ(written(painted->items[0], "/fragmentDocStart"), "41");
  EXPECT_EQ(kinds_of(paint_fragment(empty)->items), (std::vector<std::string>{}));

  const MeasuredParagraph deleted(two_line_paragraph(R"({"pPrDel":{}})"));
  FragmentCall tall;
  // The revision bar takes its height from the fragment, not from the lines.
  tall.fragment.height = 32;
  const auto marked = paint_fragment(deleted, tall);
  ASSERT_EQ(kinds_of(marked->items),
            (std::vector<std::string>{"rect", "text", "text", "text", "decoration:strike"}));
  EXPECT_EQ(written(marked->items[0], "/x") + " " + written(marked->items[0], "/w") + " " +
                written(marked->items[0], "/h") + written(marked->items[0], "/fill"),
            "-10 2 32\"#c62828\"");
  EXPECT_EQ(written(marked->items[0], "/structuralRevision"),
            R"({"author":"","kind":"del","revisionId":"","scope":"pmark"})");  // keys as the test reader sorts them
  // The mark stands 2 past the end of the last line, 20 + 2 = 22, and takes the deletion colour.
  EXPECT_EQ(written(marked->items[3], "/text") + written(marked->items[3], "/x") + " " +
                written(marked->items[3], "/width") + written(marked->items[3], "/color"),
            "\"\u00b6\"22 8\"#c62828\"");
  // 24 is the middle of the second line, which spans 16 to 32.
  EXPECT_EQ(written(marked->items[4], "/y") + " " + written(marked->items[4], "/w") + " " + written(marked->items[4], "/h"),
            "24 8 1");
  // The mark belongs to the paragraph's end, so a fragment that is carried on leaves it out but
  // keeps the bar.
  tall.fragment.carried_to_next = true;
  EXPECT_EQ(kinds_of(paint_fragment(deleted, tall)->items), (std::vector<std::string>{"rect", "text", "text"}));
}

TEST(ParagraphFragment, DirectionFromTheFirstRightToLeftRun) {
  const auto first_x = [](std::string_view text) {
    const MeasuredParagraph paragraph(R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":")" +
                              std::string(text) + R"(","rtl":true}]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
                              measured_line(0, 0, 4, 40) + "]}}");
    return written(paint_fragment(paragraph)->items.at(0), "/x");
  };
  // Without letters the run's rtl flag decides, and 600 - 40 = 560 is right aligned. The Latin
  // letter in "12 a" makes the paragraph left to right despite the flag.
  EXPECT_EQ(first_x("12 34"), "560");
  EXPECT_EQ(first_x("12 a"), "0");
}

TEST(LineSegments, VisualOrderOfMeasuredAndFallbackLines) {
  // The slices give a, b and c the visual places 2, 0 and 1, so b, c, a are laid out with 10 for
  // each.
  const MeasuredParagraph slices(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"abc"}]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
      measured_line(0, 0, 3, 30,
                R"(,"bidiSlices":[{"runIndex":0,"startChar":0,"endChar":1,"advance":10,"visualOrder":2},)"
                R"({"runIndex":0,"startChar":1,"endChar":2,"advance":10,"visualOrder":0},)"
                R"({"runIndex":0,"startChar":2,"endChar":3,"advance":10,"visualOrder":1}])") +
      "]}}");
  EXPECT_EQ(texts_at(*paint_fragment(slices)), (std::vector<std::string>{"\"b\"@0", "\"c\"@10", "\"a\"@20"}));

  // The offsets give the order and the advances the positions. They differ by 0.0003, which counts
  // as equal, so a stays first although its offset is the larger.
  const MeasuredParagraph clusters(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"ab"}]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
      measured_line(0, 0, 2, 20,
                R"(,"clusterAdvances":[{"runIndex":0,"startChar":0,"endChar":1,"advance":10,"xOffset":10.0004},)"
                R"({"runIndex":0,"startChar":1,"endChar":2,"advance":10,"xOffset":10.0001}])") +
      "]}}");
  EXPECT_EQ(texts_at(*paint_fragment(clusters)), (std::vector<std::string>{"\"a\"@0", "\"b\"@10"}));

  // The slice lacks its advance and visual order, so the text is painted whole instead.
  const MeasuredParagraph incomplete(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"ab"}]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
      measured_line(0, 0, 2, 20, R"(,"bidiSlices":[{"runIndex":0,"startChar":0,"endChar":2}])") + "]}}");
  EXPECT_EQ(texts_at(*paint_fragment(incomplete)), (std::vector<std::string>{"\"ab\"@0"}));

  struct OrderCase {
    std::vector<std::uint8_t> levels;
    std::vector<std::size_t> order;
  };
  // Runs at the highest level are reversed first, then those at each lower level down to 1:
  // {1,2,2,1} becomes 0, 2, 1, 3 and then 3, 1, 2, 0. {2,2} is reversed twice and ends as it
  // began. The row with level 126 keeps source order, where plain reversal would give 1, 0.
  const OrderCase orders[] = {{{0, 0, 1, 1, 0}, {0, 1, 3, 2, 4}},
                              {{1, 2, 2, 1}, {3, 1, 2, 0}},
                              {{2, 2}, {0, 1}},
                              {{126, 1}, {0, 1}}};
  for (const OrderCase& c : orders) EXPECT_EQ(visualOrder(c.levels), c.order);

  // The picture with square wrapping takes no room in the line, so "cd" starts right after "ab" at
  // 20 and not at 70.
  const MeasuredParagraph floating(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"ab"},{"kind":"image","src":"r1","width":50,"height":10,"wrapType":"square"},{"kind":"text","text":"cd"}]},)"
      R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" + measured_line(0, 2, 2, 40) + "]}}");
  EXPECT_EQ(texts_at(*paint_fragment(floating)), (std::vector<std::string>{"\"ab\"@0", "\"cd\"@20"}));
}

std::string tab_paragraph(std::string_view tabs, double first_width, std::string_view tab_extra = "",
                          int tab_advance = 50) {
  // first_width is the advance of "ab" and so the pen position where the tab starts. The line's
  // own width is 0; the run advances carry the real sizes.
  return R"({"block":{"kind":"paragraph","id":1,"attrs":{"tabs":)" + std::string(tabs) +
         R"(},"runs":[{"kind":"text","text":"ab"},{"kind":"tab","width":50)" + std::string(tab_extra) +
         R"(}]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
         measured_line(0, 1, 0, 0,
                   R"(,"runAdvances":[{"runIndex":0,"startChar":0,"endChar":2,"advance":)" +
                       std::to_string(first_width) + R"(},{"runIndex":1,"startChar":0,"endChar":1,"advance":)" + std::to_string(tab_advance) + "}]") +
         "]}}";
}

TEST(TabSegments, LeadersFromStopsAndGlyphs) {
  // Stop positions are twips, 1440 to the inch: 96 and 192 pixels.
  const char* stops = R"([{"pos":1440,"leader":"dot"},{"pos":2880,"leader":"hyphen"}])";
  struct Case {
    const char* name;
    std::string tabs;
    double pen;
    std::string tab_extra;
    const char* expected;  // y h dotted dashed
  };
  // A stop counts when it lies more than half a pixel past the pen: from 95.4 the stop at 96 is
  // taken, from 95.5 the one at 192. A stop without a leader is passed over for the next one, and
  // a cleared stop gives no leader. Heavy is a thicker line, neither dotted nor dashed.
  const Case cases[] = {
      {"dot before its stop", stops, 95.4, "", "8 1 true <absent>"},
      {"hyphen past the first", stops, 95.5, "", "8 1 <absent> true"},
      {"first without leader", R"([{"pos":1440},{"pos":2880,"leader":"hyphen"}])", 95.4, "", "8 1 <absent> true"},
      {"cleared stop", R"([{"pos":1440,"val":"clear","leader":"dot"}])", 10, "", "none"},
      {"heavy", R"([{"pos":2880,"leader":"heavy"}])", 10, "", "15 2 <absent> <absent>"},
  };
  for (const Case& c : cases) {
    const MeasuredParagraph paragraph(tab_paragraph(c.tabs, c.pen, c.tab_extra));
    const auto painted = paint_fragment(paragraph);
    std::string got = "none";
    for (const auto& p : painted->items)
      if (written(p, "/deco") == "\"underline\"")
        got = written(p, "/y") + " " + written(p, "/h") + " " + written(p, "/dotted") + " " + written(p, "/dashed");
    EXPECT_EQ(got, c.expected) << c.name;
  }

  const auto leader_text = [](std::string_view extra) {
    const MeasuredParagraph paragraph(tab_paragraph("[]", 10, extra));
    const auto painted = paint_fragment(paragraph);
    // Item 0 is "ab", so the tab's leader text is item 1.
    return std::make_pair(written(painted->items.at(1), "/text"), written(painted->items.at(1), "/leaderGlyphs/count"));
  };
  // 50 / 4 leaves room for 12 whole glyphs.
  EXPECT_EQ(leader_text(R"(,"leaderGlyphs":{"glyph":".","advance":4})"),
            std::make_pair(std::string("\"............\""), std::string("12")));
  const auto many = leader_text(R"(,"leaderGlyphs":{"glyph":".","advance":4,"count":20000})");
  // The count is capped at 10000; the 2 extra characters are the JSON quotes.
  EXPECT_EQ(many.first.size(), 10002u);
  EXPECT_EQ(many.second, "10000");
  const std::string big_glyph(1 << 20, 'x');
  const auto huge = leader_text(R"(,"leaderGlyphs":{"glyph":")" + big_glyph + R"(","advance":4,"count":10000})");
  // A single glyph already fills the text limit of 1 << 20, so it is not repeated although the
  // count reads 10000. Repeating it would need about 10 GB.
  EXPECT_EQ(huge.first.size(), (1u << 20) + 2);
  EXPECT_EQ(huge.second, "10000");

  const MeasuredParagraph underlined(tab_paragraph("[]", 10, R"(,"underline":true)"));
  EXPECT_EQ(kinds_of(paint_fragment(underlined)->items), (std::vector<std::string>{"text", "decoration:underline"}));
  // A tab with no advance paints neither its leader nor its underline.
  const MeasuredParagraph zero(tab_paragraph(stops, 10, R"(,"underline":true)", 0));
  EXPECT_EQ(kinds_of(paint_fragment(zero)->items), (std::vector<std::string>{"text"}));
  // The words style does not underline tabs, so the text alone remains.
  const MeasuredParagraph words(tab_paragraph("[]", 10, R"(,"underline":{"style":"words"})"));
  EXPECT_EQ(paint_fragment(words)->items.size(), 1u);
}

TEST(HorizontalRules, WidthAlignmentAndOutline) {
  const auto rule_paragraph = [](std::string_view rule) {
    return MeasuredParagraph(R"({"block":{"kind":"paragraph","id":1,"attrs":{"horizontalRules":[)" + std::string(rule) +
                     R"(]},"runs":[{"kind":"text","text":"-","pmStart":5,"pmEnd":6}]},)"
                     R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
                     measured_line(0, 0, 1, 0) + "]}}");
  };
  const auto centred = paint_fragment(rule_paragraph(
      R"({"widthPercent":50,"height":2,"alignment":"center","noShade":true,"color":"#888","pmStart":5,"pmEnd":6})"));
  ASSERT_EQ(kinds_of(centred->items), (std::vector<std::string>{"rect", "text"}));
  // Half of 600 is 300, and centring leaves 150 on the left.
  EXPECT_EQ(written(centred->items[0], "/x") + " " + written(centred->items[0], "/w") + " " +
                written(centred->items[0], "/fill"),
            "150 300 \"#888\"");
  const auto wide = paint_fragment(rule_paragraph(R"({"width":900,"height":2,"alignment":"left","noShade":true,"color":"","pmStart":5,"pmEnd":6})"));
  // A rule wider than the fragment is cut to its 600.
  EXPECT_EQ(written(wide->items[0], "/w"), "600");
  const auto shaded = paint_fragment(rule_paragraph(R"({"width":100,"height":2,"alignment":"","noShade":false,"color":"red","pmStart":5,"pmEnd":6})"));
  // Without noShade the rule becomes four outline lines, the first of them black, and its own red
  // is not used there.
  ASSERT_EQ(kinds_of(shaded->items), (std::vector<std::string>{"line", "line", "line", "line", "text"}));
  EXPECT_EQ(written(shaded->items[0], "/y1") + " " + written(shaded->items[1], "/y1") + " " +
                written(shaded->items[0], "/strokeWidth") + written(shaded->items[0], "/color"),
            "10 11.467 1\"#000000\"");
  EXPECT_EQ(written(shaded->items[0], "/lineIndex"), "<absent>");
  EXPECT_EQ(written(shaded->items[4], "/lineIndex"), "0");
}

TEST(InlineObjects, PicturesShapesAndFields) {
  const auto image_line = [](std::string_view image, bool with_text) {
    std::string runs = R"([{"kind":"image","src":"r1","width":40,"height":20,"pmStart":3,"pmEnd":4)" +
                       std::string(image) + "}";
    if (with_text) runs += R"(,{"kind":"text","text":"ab","pmStart":4}])";
    else runs += "]";
    return MeasuredParagraph(R"({"block":{"kind":"paragraph","id":1,"runs":)" + runs +
                     R"(},"measure":{"kind":"paragraph","totalHeight":30,"lines":[{"headRun":0,"headChar":0,"tailRun":1,"tailChar":2,"width":60,"ascent":24,"lineHeight":30}]}})");
  };
  const auto alone = paint_fragment(image_line("", false));
  ASSERT_EQ(kinds_of(alone->items), (std::vector<std::string>{"image"}));
  // Alone in its line the picture is centred, (30 - 20) / 2 = 5; beside text it stands on the
  // baseline, 24 - 20 = 4.
  EXPECT_EQ(written(alone->items[0], "/y") + written(alone->items[0], "/rotationDeg"), "5<absent>");
  const auto beside = paint_fragment(image_line(R"j(,"transform":"rotate(90deg)","cropLeft":0.1)j", true));
  EXPECT_EQ(written(beside->items[0], "/y") + " " + written(beside->items[0], "/rotationDeg"), "4 90");
  // Cropping one side writes all four, the others as 0.
  EXPECT_EQ(written(beside->items[0], "/crop"), R"({"bottom":0,"left":0.1,"right":0,"top":0})");
  EXPECT_EQ(texts_at(*beside), (std::vector<std::string>{"\"ab\"@40"}));
  // A NaN angle ends as 0, since JSON has no way to write NaN.
  const auto not_a_number = paint_fragment(image_line(R"j(,"transform":"rotate(nandeg)")j", false));
  EXPECT_EQ(written(not_a_number->items[0], "/rotationDeg"), "0");
  // A block picture takes no room in the line, so the text starts at 0 and not at 40.
  const auto block = paint_fragment(image_line(R"(,"displayMode":"block")", true));
  EXPECT_EQ(texts_at(*block), (std::vector<std::string>{"\"ab\"@0"}));
  // A shape that cannot be read falls back to the run's picture.
  const auto broken_shape = paint_fragment(image_line(R"(,"inlineShape":{"kind":5})", false));
  EXPECT_EQ(written(broken_shape->items.at(0), "/relId"), "\"r1\"");

  const auto shape = paint_fragment(image_line(
      R"(,"isInsertion":true,"inlineShape":{"id":"s1","fill":{"type":"solid","color":"#ff0000"},)"
      R"("geometryPath":[{"type":"line","x":1,"y":1}]})",
      false));
  // Fatal, because the loop below would pass without checking anything on an empty list.
  ASSERT_FALSE(shape->items.empty());
  for (const auto& p : shape->items) {
    if (std::holds_alternative<display::LinePrimitive>(p)) continue;
    EXPECT_EQ(written(p, "/inlineShapeAtom") + written(p, "/revision/kind"), "true\"ins\"");
  }

  const MeasuredParagraph field(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"field","fieldType":"PAGE","pmStart":7,"pmEnd":8}]},)"
      R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
      measured_line(0, 0, 1, 0, R"(,"runAdvances":[{"runIndex":0,"startChar":0,"endChar":1,"advance":9}])") + "]}}");
  FieldWidthTable table;
  // Widths are keyed by the field's start 7 and indexed by page: pages 0 and 1 get 20 and 27,
  // while page 2 lies past the list and falls back to the measured advance 9.
  table.by_pm_start[7] = FieldWidths{{20, 27}, 12};
  std::vector<std::string> widths;
  for (std::uint64_t page = 0; page < 3; ++page) {
    FragmentCall call;
    call.context.field_widths = &table;
    call.context.page_index = page;
    call.context.page_number = page + 1;
    const auto painted = paint_fragment(field, call);
    widths.push_back(written(painted->items.at(0), "/text") + written(painted->items.at(0), "/width"));
  }
  EXPECT_EQ(widths, (std::vector<std::string>{"\"1\"20", "\"2\"27", "\"3\"9"}));
}

TEST(ParagraphFragment, StampingKeysAndOwnControls) {
  const MeasuredParagraph paragraph(
      R"({"block":{"kind":"paragraph","id":"k","paraId":"P1","sdtGroups":[{"id":"g1","sdtType":"richText"}],)"
      R"("attrs":{"borders":{"top":{"style":"single"}}},"runs":[{"kind":"text","text":"ab","pmStart":1}]},)"
      R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" + measured_line(0, 0, 2, 20) + "]}}");
  FragmentCall call;
  call.stamp = true;
  call.fragment.from_line = 0;
  call.fragment.to_line = 1;
  call.fragment.pm_start = 1;
  const auto painted = paint_fragment(paragraph, call);
  ASSERT_EQ(kinds_of(painted->items), (std::vector<std::string>{"line", "text"}));
  // The border line goes without the paragraph's key; the text run below carries it.
  EXPECT_EQ(written(painted->items[0], "/paraId"), "<absent>");
  const auto& text = painted->items[1];
  EXPECT_EQ(written(text, "/paraId") + written(text, "/fromLine") + written(text, "/toLine") +
                written(text, "/fragmentDocStart") + written(text, "/blockKey"),
            "\"P1\"011\"k\"");
  EXPECT_EQ(written(text, "/sdt/groupId") + written(text, "/sdt/depth") + written(text, "/sdtPath/0/groupId"),
            "\"g1\"1\"g1\"");
  call.stamp = false;
  EXPECT_EQ(written(paint_fragment(paragraph, call)->items[1], "/fromLine"), "<absent>");

  // An inline shape stamped with its own controls keeps them; the paragraph's text takes the
  // paragraph's.
  const MeasuredParagraph with_shape(
      R"({"block":{"kind":"paragraph","id":1,"sdtGroups":[{"id":"outer","sdtType":"group"}],"runs":[)"
      R"({"kind":"text","text":"a","pmStart":1},)"
      R"({"kind":"image","src":"r","width":10,"height":10,"inlineShape":{"id":"s","sdtGroups":[{"id":"own","sdtType":"picture"}],"fill":{"type":"solid","color":"#000000"},)"
      R"("geometryPath":[{"type":"line","x":1,"y":1}]}}]},)"
      R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[)" + measured_line(0, 1, 1, 20) + "]}}");
  const auto shaped = paint_fragment(with_shape);
  ASSERT_EQ(kinds_of(shaped->items), (std::vector<std::string>{"text", "shape"}));
  EXPECT_EQ(written(shaped->items[0], "/sdt/groupId"), "\"outer\"");
  EXPECT_EQ(written(shaped->items[1], "/sdt/groupId"), "\"own\"");
}

TEST(ParagraphFragment, BoundedWork) {
  const MeasuredParagraph three(R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"a"},{"kind":"text","text":"b"},{"kind":"text","text":"c"}]},)"
                        R"("measure":{"kind":"paragraph","totalHeight":16,"lines":[{"headRun":0,"headChar":0,"tailRun":18446744073709551615,"tailChar":1,"width":30,"ascent":12,"lineHeight":16}]}})");
  // The tail run is the largest 64-bit value, so it has to be limited to the three runs present;
  // an inclusive loop up to it would have no end.
  EXPECT_EQ(texts_at(*paint_fragment(three)).size(), 3u);

  // One long run over 10 n lines in n fragments, with the build's cache shared: linear in n when
  // the run is scanned once for the build, quadratic when once per fragment.
  const auto painting = [](std::size_t fragments) {
    const std::size_t line_count = 10 * fragments;
    std::string lines;
    for (std::size_t i = 0; i < line_count; ++i) {
      if (i) lines += ",";
      lines += R"({"headRun":0,"headChar":)" + std::to_string(i * 20) + R"(,"tailRun":0,"tailChar":)" +
               std::to_string(i * 20 + 20) + R"(,"width":200,"ascent":12,"lineHeight":16})";
    }
    // The fixture is built outside the returned closure, so reading the JSON is not part of the
    // painting. The shared pointer keeps it alive for as long as a copy of the closure exists.
    auto long_run = std::make_shared<const MeasuredParagraph>(
        R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":")" + std::string(20 * line_count, 'a') +
        R"("}]},"measure":{"kind":"paragraph","totalHeight":1,"lines":[)" + lines + "]}}");
    return [long_run, fragments] {
      // The cache is new in each call, so one call cannot profit from an earlier one, while the
      // fragments within a call share it.
      ParagraphTextCache cache;
      std::vector<display::Primitive> items;
      BuildBudget budget;
      PrimitiveList list(items, budget);
      PageContext context;
      context.paragraph_text = &cache;
      for (std::size_t f = 0; f < fragments; ++f) {
        build_input::ParagraphFragmentIn fragment;
        fragment.width = 600;
        fragment.from_line = static_cast<std::uint64_t>(f) * 10;
        fragment.to_line = fragment.from_line + 10;
        // Clearing leaves just the last fragment's ten lines for the check below. The budget is
        // not reset between fragments.
        items.clear();
        paintParagraphFragment(list, fragment, long_run->block(), long_run->measure(), context, 0, 0, nullptr,
                               nullptr, true);
      }
      EXPECT_EQ(items.size(), 10u);
    };
  };
  // Ten times the input may cost up to 30 times as much; quadratic work would come near 100 times.
  EXPECT_TRUE(qo::test_support::grows_at_most(painting, 500, 5000, 30));
}

TEST(ParagraphFragment, ManyStopsAndTabsAndRepeatedLongRun) {
  // n tab stops and n tabs: linear in n when each tab finds its stop without scanning them all.
  const auto tabbing = [](std::size_t count) {
    std::string stops = "[";
    std::string runs = "[";
    for (std::size_t i = 0; i < count; ++i) {
      if (i) stops += ",", runs += ",";
      // 720 twips are 48 pixels, the width of one tab, so the tabs and stops keep in step.
      stops += R"({"pos":)" + std::to_string(720 * (i + 1)) + R"(,"leader":"dot"})";
      runs += R"({"kind":"tab","width":48})";
    }
    auto tabs = std::make_shared<const MeasuredParagraph>(
        R"({"block":{"kind":"paragraph","id":1,"attrs":{"tabs":)" + stops + "]},\"runs\":" + runs +
        R"(]},"measure":{"kind":"paragraph","totalHeight":16,"lines":[)" +
        measured_line(0, static_cast<int>(count) - 1, 0, 0) + "]}}");
    return [tabs, count] { EXPECT_EQ(paint_fragment(*tabs)->items.size(), count); };
  };
  EXPECT_TRUE(qo::test_support::grows_at_most(tabbing, 10000, 100000, 30));

  // The same long run on every line stops at the output budget.
  std::string lines;
  for (int i = 0; i < 10000; ++i) {
    if (i) lines += ",";
    // Each of the 10000 lines covers the whole run of 1 << 20 characters, so painting them in full
    // would put out about 10 GB of text.
    lines += R"({"headRun":0,"headChar":0,"tailRun":0,"tailChar":1048576,"width":10,"ascent":12,"lineHeight":16,)"
             R"("runAdvances":[{"runIndex":0,"startChar":0,"endChar":1048576,"advance":10}]})";
  }
  const MeasuredParagraph repeated(R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":")" +
                                   std::string(1 << 20, 'a') +
                                   R"("}]},"measure":{"kind":"paragraph","totalHeight":1,"lines":[)" + lines + "]}}");
  std::vector<display::Primitive> items;
  // The second limit leaves room for 64 copies of the run, which is why fewer than 70 items are
  // expected for 10000 lines.
  BuildBudget budget(BuildBudget::kMaxPrimitives, 64 << 20);
  PrimitiveList list(items, budget);
  build_input::ParagraphFragmentIn fragment;
  fragment.width = 600;
  fragment.to_line = 10000;
  paintParagraphFragment(list, fragment, repeated.block(), repeated.measure(), PageContext{}, 0, 0, nullptr, nullptr,
                         false);
  EXPECT_TRUE(budget.spent());
  EXPECT_LT(items.size(), 70u);
}

constexpr std::string_view kDrawnPath = R"("geometryPath":[{"type":"line","x":1,"y":1}])";

// An inline shape whose text holds an inline shape, `levels` deep.
std::string nested_inline_shape(int levels) {
  // s0 is the innermost shape; each pass wraps the text so far in another shape, whose inner
  // paragraph holds it as a picture run. One pass adds the five levels shape, innerText,
  // paragraph, runs and run. innerMeasures supplies the line that covers that single run.
  std::string shape = R"({"id":"s0","fill":{"type":"solid","color":"#000000"},)" + std::string(kDrawnPath) + "}";
  for (int level = 1; level < levels; ++level)
    shape = R"({"id":"s)" + std::to_string(level) + R"(",)" + std::string(kDrawnPath) +
            R"(,"innerText":[{"id":"p","runs":[{"kind":"image","src":"r","width":10,"height":10,"inlineShape":)" +
            shape +
            R"(}]}],"innerMeasures":[{"totalHeight":10,"lines":[{"headRun":0,"tailRun":0,"tailChar":1,"width":10,"ascent":10,"lineHeight":10}]}]})";
  return shape;
}

struct NestedPaint {
  // Borrowed, so the paragraph must outlive the thread; the count travels back in the same struct.
  const MeasuredParagraph* paragraph = nullptr;
  std::size_t primitives = 0;
};

// Has the signature pthread_create asks for. The fixture is parsed beforehand on the test's
// thread, so the small stack carries the painting alone.
void* paint_nested_on_thread(void* argument) {
  auto* job = static_cast<NestedPaint*>(argument);
  job->primitives = paint_fragment(*job->paragraph)->items.size();
  return nullptr;
}

TEST(InlineObjects, DeepestNestingPaintsOnASmallStack) {
  // Five JSON levels per shape: 24 shapes fill a 127-level envelope.
  const MeasuredParagraph paragraph(
      R"({"block":{"kind":"paragraph","id":1,"runs":[{"kind":"image","src":"r","width":10,"height":10,"inlineShape":)" +
      nested_inline_shape(24) + R"(}]},"measure":{"kind":"paragraph","totalHeight":10,"lines":[)" +
      measured_line(0, 0, 1, 10) + "]}}");
  NestedPaint job{&paragraph, 0};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // std::thread has no way to set a stack size, hence pthreads. Recursion through 24 shapes has to
  // fit in this 1 MiB.
  pthread_attr_setstacksize(&attributes, 1 << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, &paint_nested_on_thread, &job), 0);
  // job lives in this stack frame and is written by the thread, so the join must come before the
  // read below and before the test returns.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_GE(job.primitives, 24u);  // one shape primitive per level at least
}

}  // namespace
}  // namespace qo::display_builder
