/*
 * Checks buildDisplayList on inputs put together from JSON snippets, from the page records to
 * borders, watermarks, body fragments, note areas and the output budget. The helpers parse a
 * snippet, pass it to the build_input readers and fill a BuildInputWire directly, without going
 * through decodeBuildInput. Tests that need a watermark add it to headers_footers afterwards,
 * since the helper leaves that member unset. Results are compared either as the written JSON,
 * which pins member order and number format, or through the typed primitives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/build_input/watermark_in_json.h"
#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/display_list_json.h"

namespace qo::display_builder {
namespace {

// A snippet that fails to parse records a test failure and continues as a default value, so the
// fault shows up here with its text. Integral numbers are normalized before the readers see the
// tree.
json::Value tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value();
  json::normalize_integral_numbers(value);
  return value;
}

// The defaults stand for no measured blocks and no options, so a test spells out just the parts it
// is about.
BuildInputWire input_with(std::string_view layout, std::string_view measured = "[]",
                          std::string_view options = "null") {
  BuildInputWire input;
  input.layout = build_input::read_layout_in(tree(layout)).value();
  input.measured = build_input::read_measured_block_in(tree(measured)).value();
  input.options = tree(options);
  return input;
}

// Takes value() without a check, so it suits inputs that are expected to build; tests of failing
// builds call buildDisplayList themselves.
std::string built(const BuildInputWire& input) {
  const text::FontStore fonts;
  return display::write_display_list(buildDisplayList(input, fonts).value());
}

// The closing brace must stay the last character: the note area test cuts it off to append another
// member.
constexpr std::string_view kBuildDisplayListLetterPage =
    R"({"size":{"w":816,"h":1056},"margins":{"top":96,"right":96,"bottom":96,"left":96}})";

TEST(BuildDisplayList, PagesInOrder) {
  EXPECT_EQ(built(input_with("{}")), R"({"pages":[]})");
  BuildInputWire versioned = input_with("{}");
  versioned.contract_version = 3;
  EXPECT_EQ(built(versioned), R"({"contractVersion":3,"pages":[]})");
  // Content bounds are the page less its margins: 816 - 96 - 96 = 624 wide and 1056 - 96 - 96 =
  // 864 high. A page that names no columns still gets one column, equal to the content bounds.
  EXPECT_EQ(built(input_with(R"({"pages":[)" + std::string(kBuildDisplayListLetterPage) + "]}")),
            R"({"pages":[{"pageIndex":0,"width":816,"height":1056,"contentBounds":{"x":96,"y":96,"width":624,)"
            R"("height":864},"columnBounds":[{"x":96,"y":96,"width":624,"height":864}],"primitives":[]}]})");
}

TEST(BuildDisplayList, WatermarkBorderAndFragmentsPerPage) {
  const std::string border = R"({"pageBorders":{"display":"firstPage","top":{"style":"single"}}})";
  // The fragments name their block once as the number 7 and once as the text "7", and two measured
  // blocks share that id in both spellings, so lookup has to treat the spellings as one key and
  // settle the duplicate.
  BuildInputWire input = input_with(
      R"({"pages":[{"number":1,"fragments":[{"kind":"image","blockId":7,"width":5,"height":5}]},)"
      R"({"fragments":[{"kind":"image","blockId":"7"}]},{"number":1}]})",
      R"([[{"kind":"image","id":"7","src":"first"},["x"]],[{"kind":"image","id":7,"src":"second"},["x"]]])", border);
  input.headers_footers.emplace().watermark = build_input::read_watermark_in(tree(R"({"kind":"text","text":"W"})")).value();
  const display::DisplayList list = buildDisplayList(input, text::FontStore{}).value();
  ASSERT_EQ(list.pages.size(), 3u);
  // Page numbers: 1, then the index plus one (2), then 1 again: borders on pages 0 and 2.
  EXPECT_EQ(list.pages[0].page_borders.size(), 1u);
  EXPECT_EQ(list.pages[1].page_borders.size(), 0u);
  EXPECT_EQ(list.pages[2].page_borders.size(), 1u);
  // The watermark is painted before the body, which is why it is at index 0 and the image
  // fragments below are read from index 1. Borders are kept in their own list and do not shift
  // these indexes.
  for (const auto& page : list.pages) EXPECT_TRUE(std::holds_alternative<display::TextRunPrimitive>(page.primitives.at(0)));
  // The first block with an id wins, whether the id was written as a number or a text.
  EXPECT_EQ(std::get<display::ImagePrimitive>(list.pages[0].primitives.at(1)).rel_id, "first");
  EXPECT_EQ(std::get<display::ImagePrimitive>(list.pages[1].primitives.at(1)).rel_id, "first");
}

TEST(BuildDisplayList, UnreadableOptionsDrawNoBorders) {
  // Covers options that are no object, an object without borders, and a border side given as a
  // string where an object belongs. None of them may fail the build; the page merely comes out
  // without borders.
  for (std::string_view options : {"null", "5", R"("x")", R"({"other":1})", R"({"pageBorders":{"top":"single"}})"}) {
    const display::DisplayList list =
        buildDisplayList(input_with(R"({"pages":[{}]})", "[]", options), text::FontStore{}).value();
    EXPECT_TRUE(list.pages.at(0).page_borders.empty()) << options;
  }
}

// The budget through a lowered limit: three pages of one watermark each fit in three
// primitives, not in two.
TEST(BuildDisplayList, OutputBudget) {
  BuildInputWire input = input_with(R"({"pages":[{},{},{}]})");
  input.headers_footers.emplace().watermark = build_input::read_watermark_in(tree(R"({"kind":"text","text":"W"})")).value();
  const text::FontStore fonts;
  // A count equal to the limit passes; the build fails on the first primitive beyond it.
  EXPECT_TRUE(buildDisplayList(input, fonts, BuildOptions{.max_primitives = 3}).has_value());
  const auto spent = buildDisplayList(input, fonts, BuildOptions{.max_primitives = 2});
  ASSERT_FALSE(spent);
  EXPECT_EQ(spent.error().message(), "display list exceeds 2 primitives");
  EXPECT_EQ((BuildError{BuildError::Kind::TooManyPrimitives, BuildBudget::kMaxPrimitives}).message(),
            "display list exceeds 4194304 primitives");
  // Limits of 10 primitives and 100 bytes. Taking exactly 100 bytes succeeds and one more fails.
  // After that take_primitive fails too, although none of the 10 was used: a spent budget stays
  // spent, and failure() still reports the byte limit.
  BuildBudget bytes(10, 100);
  EXPECT_TRUE(bytes.take_bytes(100));
  EXPECT_FALSE(bytes.take_bytes(1));
  EXPECT_FALSE(bytes.take_primitive());
  EXPECT_EQ(bytes.failure()->message(), "display list too large: over 100 bytes of primitives");
}

// Note areas come from the laid-out pages alone (the paginator of the layout call leaves them
// empty, so they are built here from a page record): each note's blocks are painted with the real
// painters and stamped with the note's group.
TEST(BuildDisplayList, NoteAreasPaintTheirNotesWithTheirGroup) {
  // Three paragraphs but two measures, so blocks and measures pair up by position and the last
  // block is left over. With an ascent of 12, the first baseline is 978 + 12 = 990 and the second
  // is 960 + 12 + 6 + 16 + 12 = 1006.
  constexpr std::string_view note_blocks =
      R"("blocks":[{"kind":"paragraph","id":1,"attrs":{"spacing":{"before":6}},)"
      R"("runs":[{"kind":"text","text":"Hi","pmStart":0,"pmEnd":2}]},)"
      R"({"kind":"paragraph","id":2,"runs":[{"kind":"text","text":"Lo","pmStart":3,"pmEnd":5}]},)"
      R"({"kind":"paragraph","id":3,"runs":[{"kind":"text","text":"No","pmStart":6,"pmEnd":8}]}],)"
      R"("measures":[{"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":2,"width":20,)"
      R"("ascent":12,"descent":4,"lineHeight":16}],"totalHeight":16},)"
      R"({"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":2,"width":20,)"
      R"("ascent":12,"descent":4,"lineHeight":16}],"totalHeight":16}])";
  // Builds one page with a note area and returns its text runs in shortened form. area_kind is
  // pasted in front of "notes", so it must be empty or end with a comma.
  const auto texts = [&](std::string_view area_kind) {
    const std::string page = std::string(kBuildDisplayListLetterPage).substr(0, kBuildDisplayListLetterPage.size() - 1) +
                             R"(,"noteAreas":[{)" + std::string(area_kind) + R"("notes":[{"id":7,)" +
                             std::string(note_blocks) + "}]}]}";
    const display::DisplayList list = buildDisplayList(input_with(R"({"pages":[)" + page + "]}"), text::FontStore{}).value();
    std::vector<std::string> out;
    for (const auto& region : list.pages.at(0).note_areas)
      for (const auto& p : region.primitives) {
        const std::string text = display::primitive_text(p);
        // The + 1 steps over the leading comma. A primitive without text yields npos, which wraps
        // to 0, but the offset is used for text runs alone.
        const std::size_t from = text.find(R"(,"text":)") + 1;
        // Keeps the part from "text" up to the width and the part from the group id to the end, so
        // the expected strings do not depend on the font, colour or document positions in between.
        if (std::holds_alternative<display::TextRunPrimitive>(p))
          out.push_back(text.substr(from, text.find(R"(,"width")") - from) + text.substr(text.find(R"(,"groupId")")));
      }
    return out;
  };
  // Notes start 12 below the separator at 960; "before" 6 puts the first line's top at 978, and
  // the second block follows the first's 6 + 16. The third block has no measure.
  EXPECT_EQ(texts(R"("kind":"endnote",)"),
            (std::vector<std::string>{R"("text":"Hi","x":96,"baselineY":990,"groupId":"endnote-7"})",
                                      R"("text":"Lo","x":96,"baselineY":1006,"groupId":"endnote-7"})"}));
  // An area that gives no kind is treated as footnotes, which shows in the group id prefix; the
  // positions stay the same.
  EXPECT_EQ(texts(""), (std::vector<std::string>{R"("text":"Hi","x":96,"baselineY":990,"groupId":"footnote-7"})",
                                                 R"("text":"Lo","x":96,"baselineY":1006,"groupId":"footnote-7"})"}));
}

}  // namespace
}  // namespace qo::display_builder
