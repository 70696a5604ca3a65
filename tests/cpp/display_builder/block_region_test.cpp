/*
 * Checks how the blocks of a note are stacked, which painter each one goes to and what height
 * comes back. The paragraph, table and chart painters are replaced by functions that write down
 * their calls as text, so a test compares a list of strings instead of real drawing. Images still
 * go through the default painter. Since the painters are plain functions, they reach the current
 * test's list through one global pointer, which the Recording object sets and clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/page_in_json.h"
#include "layout/display_list/builder/block_region.h"
#include "layout/display_list/builder/build_budget.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// The reader takes a list of pages, so the note is wrapped in a minimal page with one note area
// and then copied out of it.
build_input::NoteItemIn note_of(std::string_view note) {
  const std::string text = R"([{"size":{"w":816,"h":1056},"margins":{"top":0,"right":0,"bottom":0,"left":0},)"
                           R"("noteAreas":[{"notes":[)" + std::string(note) + "]}]}]";
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value{};
  json::normalize_integral_numbers(value);
  auto pages = build_input::read_page_in(value);
  EXPECT_TRUE(pages.has_value()) << text << (pages ? "" : pages.error().message);
  return pages ? pages->at(0).note_areas.at(0).notes.at(0) : build_input::NoteItemIn{};
}

// Points at the calls of the Recording built last and is null when none is alive, so a painter
// must not run without one.
std::vector<std::string>* block_region_g_calls = nullptr;

void record_paragraph(Primitives& primitives, const build_input::ParagraphFragmentIn& fragment,
                      const build_input::ParagraphBlockIn&, const build_input::ParagraphExtentIn&, const PageContext&,
                      double x, double y, const build_input::ParaBordersIn* previous,
                      const build_input::ParaBordersIn* next, bool stamp_lines) {
  // Coordinates are cut to whole numbers to keep the expected strings short. The borders and stamp
  // words appear only when the caller passed them.
  block_region_g_calls->push_back("paragraph " + json::json_value_text(fragment.block_id) + " @" + std::to_string(int(x)) + "," +
                     std::to_string(int(y)) + " w" + std::to_string(int(fragment.width)) + " lines " +
                     std::to_string(fragment.from_line) + "-" + std::to_string(fragment.to_line) +
                     (previous || next ? " borders" : "") + (stamp_lines ? " stamped" : ""));
  display::RectPrimitive rect;
  primitives.push_back(rect);
}

// A table stands for every painter that draws border lines among its other primitives.
void record_table(Primitives& primitives, const build_input::TableFragmentIn& fragment, const build_input::TableBlockIn&,
                  const build_input::TableExtentIn&, const PageContext&) {
  block_region_g_calls->push_back("table @" + std::to_string(int(fragment.x)) + "," + std::to_string(int(fragment.y)) + " rows " +
                     std::to_string(fragment.row_start) + "-" + std::to_string(fragment.row_end));
  // The line comes first and the rectangle second, an order the group test relies on when it picks
  // primitives by index.
  primitives.push_back(display::LinePrimitive{});
  primitives.push_back(display::RectPrimitive{});
}

void record_chart(Primitives&, const build_input::ChartFragmentIn& fragment, const build_input::ChartBlockIn&) {
  block_region_g_calls->push_back("chart @" + std::to_string(int(fragment.y)));
}

// The context points at this object's own painters and the global pointer at its own calls, so a
// Recording must stay where it was built and not be copied. As list is built from items and
// budget, it has to be declared after them.
struct Recording {
  std::vector<std::string> calls;
  Painters painters = defaultPainters();
  PageContext context;
  BuildBudget budget;
  std::vector<display::Primitive> items;
  PrimitiveList list{items, budget};
  Recording() {
    block_region_g_calls = &calls;
    painters.paint_paragraph_fragment = &record_paragraph;
    painters.paint_table_fragment = &record_table;
    painters.paint_chart = &record_chart;
    context.painters = &painters;
  }
  ~Recording() { block_region_g_calls = nullptr; }
};

// The spacing of 6 before the paragraph pushes its first line down, and the measure below adds two
// lines of 10.
constexpr std::string_view kParagraph =
    R"({"kind":"paragraph","id":"p","attrs":{"spacing":{"before":6}},"runs":[]})";
constexpr std::string_view kParagraphMeasure =
    R"({"kind":"paragraph","lines":[{"fromRun":0,"fromChar":0,"toRun":0,"toChar":0,"width":1,"ascent":1,"lineHeight":10},)"
    R"({"fromRun":0,"fromChar":0,"toRun":0,"toChar":0,"width":1,"ascent":1,"lineHeight":10}],"totalHeight":20})";

TEST(BlockRegion, StacksPairedBlocksAndReturnsHeight) {
  Recording recording;
  const auto note = note_of(std::string(R"({"blocks":[)") + std::string(kParagraph) +
                            R"(,{"kind":"table","id":2,"rows":[{"cells":[]},{"cells":[]}]},)"
                            R"({"kind":"chart","id":3,"chart":{}}],"measures":[)" + std::string(kParagraphMeasure) +
                            R"(,{"kind":"table","rows":[],"columnWidths":[],"totalWidth":50,"totalHeight":30}]})");
  // Starting at 100, the spacing puts the paragraph at 106, its height of 20 puts the table at
  // 126, and the table's 30 ends at 156, which makes 56 in all. Line and row ranges leave out
  // their end, so 0-2 means two of them.
  EXPECT_EQ(paintBlockRegion(recording.list, note, "footnote", 10, 100, 300, recording.context), 56);
  // The chart has no measure, so only two blocks are painted.
  EXPECT_EQ(recording.calls,
            (std::vector<std::string>{"paragraph p @10,106 w300 lines 0-2 stamped", "table @10,126 rows 0-2"}));

  // From here on the recorded calls go to this object's list, so the checks on the first one have
  // to come before it.
  Recording taller;
  auto padded = note;
  // The note's own height is more than the 56 its blocks take up, so it is what comes back.
  padded.height = 80;
  EXPECT_EQ(paintBlockRegion(taller.list, padded, "footnote", 10, 100, 300, taller.context), 80);
}

TEST(BlockRegion, MismatchedMeasureIsSkippedAndChartIsPainted) {
  Recording recording;
  const auto note = note_of(
      R"({"blocks":[{"kind":"table","id":1,"rows":[]},{"kind":"chart","id":3,"chart":{}}],)"
      R"("measures":[{"kind":"image","width":5,"height":9},{"kind":"chart","width":40,"height":25}]})");
  // The table is paired with an image measure, so it is neither painted nor given any room: the
  // chart starts at 10, not at 19, and its 25 is the whole height.
  EXPECT_EQ(paintBlockRegion(recording.list, note, "footnote", 0, 10, 300, recording.context), 25);
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"chart @10"}));
}

TEST(BlockRegion, GroupIdOnEveryPrimitiveButLines) {
  struct Case {
    std::string_view label;
    std::string_view id;
    std::string_view group;
  };
  for (const Case& c : {Case{"endnote", R"("id":7,)", "endnote-7"}, Case{"footnote", R"("id":7,)", "footnote-7"},
                        Case{"footnote", "", ""}}) {
    Recording recording;
    const auto note = note_of(std::string("{") + std::string(c.id) +
                              R"("blocks":[{"kind":"table","id":1,"rows":[]},)"
                              R"({"kind":"image","id":4,"src":"rId4","sdtGroups":[{"id":"g"}]}],)"
                              R"("measures":[{"kind":"table","rows":[],"columnWidths":[],"totalWidth":5,"totalHeight":5},)"
                              R"({"kind":"image","width":8,"height":9}]})");
    // The table takes 5 from y 3, which puts the image at 8, and 5 + 9 gives 14.
    EXPECT_EQ(paintBlockRegion(recording.list, note, c.label, 2, 3, 100, recording.context), 14);
    ASSERT_EQ(recording.items.size(), 3u);
    // The line must read just like a default one, with no group id added.
    EXPECT_EQ(display::primitive_text(recording.items[0]), display::primitive_text(display::LinePrimitive{}));
    // The group id is the label, a dash and the note's id. A note without an id adds no member at
    // all.
    const std::string group = c.group.empty() ? "" : R"(,"groupId":")" + std::string(c.group) + "\"";
    EXPECT_EQ(display::primitive_text(recording.items[2]),
              R"({"kind":"image","relId":"rId4","x":2,"y":8,"w":8,"h":9,"blockId":4)" + group + "}")
        << c.label;
  }
}

}  // namespace
}  // namespace qo::display_builder
