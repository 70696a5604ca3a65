/*
 * Checks how note areas and header/footer regions of a page are turned into display regions, using
 * pages written as short JSON strings. The note tests swap the block painter for a recorder, so
 * what they compare is mostly the order, position and width handed to that painter, not drawn
 * output. The recorder reaches its list through a file-wide pointer that a fixture object sets and
 * clears, so that object must be alive while note areas are painted. The header/footer test
 * replaces the variant selector instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/page_in_json.h"
#include "layout/display_list/builder/regions.h"
#include "layout/display_list/display_list_json.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

// The reader takes an array of pages, so the single object is wrapped in brackets and element 0 is
// handed back. EXPECT is used because gtest's ASSERT macros cannot return from a non-void
// function.
build_input::PageIn page_of(std::string_view text) {
  auto parsed = json::parse_value("[" + std::string(text) + "]");
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed->root();
  json::normalize_integral_numbers(value);
  auto pages = build_input::read_page_in(value);
  EXPECT_TRUE(pages.has_value()) << text << (pages ? "" : pages.error().message);
  return pages ? pages->at(0) : build_input::PageIn{};
}

// The painter hook is a plain function pointer and cannot capture, so the target list has to be
// reachable from here.
std::vector<std::string>* g_notes = nullptr;
double record_note(Primitives&, const build_input::NoteItemIn& note, std::string_view kind, double x, double y,
                   double width, const PageContext&) {
  // A note without an id is logged as -1, and the casts drop any fraction, so 96.7 would read as
  // 96.
  g_notes->push_back(std::string(kind) + " " + std::to_string(note.id.value_or(-1)) + "@" +
                     std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + " w" +
                     std::to_string(static_cast<int>(width)));
  return note.height.value_or(0);
}

// The context points at this object's own painters and g_notes at its own calls, so keep one
// instance alive at a time and don't copy it.
struct NoteRecording {
  std::vector<std::string> calls;
  Painters painters = defaultPainters();
  PageContext context;
  BuildBudget budget;
  NoteRecording() {
    g_notes = &calls;
    painters.paint_block_region = &record_note;
    context.painters = &painters;
  }
  ~NoteRecording() { g_notes = nullptr; }
};

constexpr std::string_view kPageStart =
    R"({"size":{"w":816,"h":1056},"margins":{"top":96,"right":96,"bottom":96,"left":96},"noteAreas":)";

TEST(NoteAreas, SeparatorColumnsAndNotes) {
  NoteRecording recording;
  // The content box is 816 - 96 - 96 = 624 wide and ends at 1056 - 96 = 960, where the separator
  // sits. The line is a third of that width, 96 + 208 = 304. Notes start 12 lower at 972, and the
  // second follows the first's height of 10 at 982.
  auto regions = paintNoteAreas(
      page_of(std::string(kPageStart) + R"([{"notes":[{"id":1,"height":10,"displayLabel":"1"},{"height":4}]}]})"),
      recording.context, recording.budget);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_EQ(display::primitive_text(regions[0].separator_primitives.at(0)),
            R"({"kind":"line","x1":96,"y1":960,"x2":304,"y2":960,"strokeWidth":1,"color":"#000000",)"
            R"("role":"separator","borderStyle":"solid"})");
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"footnote 1@96,972 w624", "footnote -1@96,982 w624"}));
  EXPECT_FALSE(regions[0].y);
  EXPECT_FALSE(regions[0].height);
  // The second note has neither id nor label, so it is painted but leaves no entry here or in
  // notes.
  EXPECT_EQ(regions[0].note_ids, (std::vector<std::int64_t>{1}));
  ASSERT_EQ(regions[0].notes.size(), 1u);
  EXPECT_EQ(regions[0].notes[0].label, "1");

  recording.calls.clear();
  // A separator given as a note goes through the block painter at full width, so no line primitive
  // is expected. Columns are (624 - 24) / 2 = 300 wide, the second starting at 96 + 300 + 24 =
  // 420. Of the total height 40, the first note's 30 already passes half, so the other two go to
  // column two.
  regions = paintNoteAreas(page_of(std::string(kPageStart) +
                                   R"([{"kind":"endnote","y":800,"height":100,"columns":2,"separator":{"id":0},)"
                                   R"("notes":[{"id":1,"height":30},{"id":2,"height":5},{"id":3,"height":5}]}]})"),
                           recording.context, recording.budget);
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"endnote 0@96,800 w624", "endnote 1@96,812 w300",
                                                        "endnote 2@420,812 w300", "endnote 3@420,817 w300"}));
  EXPECT_TRUE(regions[0].separator_primitives.empty());
  EXPECT_EQ(regions[0].kind, "endnote");
}

TEST(NoteAreas, ColumnsNeverOutnumberNotes) {
  NoteRecording recording;
  paintNoteAreas(page_of(std::string(kPageStart) + R"([{"columns":1000000000000000000,)"
                                                   R"("notes":[{"id":1,"height":10},{"id":2,"height":10},)"
                                                   R"({"id":3,"height":10},{"id":4,"height":10}]}]})"),
                 recording.context, recording.budget);
  // Only the number of calls is checked: each of the four notes is painted once despite the huge
  // column count.
  ASSERT_EQ(recording.calls.size(), 4u);
  // Heights 10, 10, 10, 10 over two columns put two notes in each.
  recording.calls.clear();
  paintNoteAreas(page_of(std::string(kPageStart) + R"([{"columns":2,"notes":[{"id":1,"height":10},)"
                                                   R"({"id":2,"height":10},{"id":3,"height":10},{"id":4,"height":10}]}]})"),
                 recording.context, recording.budget);
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"footnote 1@96,972 w300", "footnote 2@96,982 w300",
                                                        "footnote 3@420,972 w300", "footnote 4@420,982 w300"}));
  // A label is cut to 64 characters.
  const auto regions = paintNoteAreas(
      page_of(std::string(kPageStart) + R"([{"notes":[{"displayLabel":")" + std::string(100, 'x') + R"("}]}]})"),
      recording.context, recording.budget);
  // This note has a label but no id, and the label alone is enough to give it an entry.
  EXPECT_EQ(regions[0].notes.at(0).label, std::string(64, 'x'));
}

// The result points into hf, so the input must outlive its use. Header requests get null, which
// must yield no header region.
const build_input::HfVariantIn* footer_only(const HeadersFootersIn& hf, const build_input::PageIn&,
                                            build_input::HfKind kind, std::uint64_t) {
  return kind == build_input::HfKind::Footer && !hf.variants.empty() ? &hf.variants[0] : nullptr;
}

TEST(HeaderFooterRegions, ChosenPerPageAndSkippedOnFillers) {
  Painters painters = defaultPainters();
  painters.select_hf_variant = &footer_only;
  PageContext context;
  context.painters = &painters;
  BuildBudget budget;
  BuildInputWire input;
  EXPECT_FALSE(paintHeaderFooterRegions(input, page_of("{}"), context, budget).footer);
  build_input::HfVariantIn footer;
  footer.r_id = "rId9";
  footer.kind = build_input::HfKind::Footer;
  input.headers_footers.emplace().variants.push_back(footer);
  const PageRegions regions = paintHeaderFooterRegions(input, page_of("{}"), context, budget);
  EXPECT_FALSE(regions.header);
  ASSERT_TRUE(regions.footer);
  EXPECT_EQ(regions.footer->r_id, "rId9");
  // The selector would still offer the footer here, so its absence comes from the filler flag
  // alone.
  EXPECT_FALSE(paintHeaderFooterRegions(input, page_of(R"({"parityFiller":true})"), context, budget).footer);
}

}  // namespace
}  // namespace qo::display_builder
