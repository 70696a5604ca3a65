/*
 * Runs whole envelopes through reading, pagination and result writing, then checks either the
 * exact text or single numbers picked from the parsed result. Most inputs are built from one-run
 * paragraphs with stated line heights, so positions follow by simple addition from the default
 * margin of 96. The tests cover breaks, spacing, keep rules, section starts, column balancing and
 * UTF-16 cuts, and end with inputs that must hit the layout limits. Many use a page 282 high,
 * whose 90 px column makes overflow easy to reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "layout/contract/layout_input_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/input/run_slots_json.h"
#include "layout/paginator/layout_document.h"
#include "layout/paginator/utf16_text.h"

namespace qo::layout {
namespace {

// The envelope read, paginated and written: the result's text, or the failure as the binding
// shows it.
std::string paginate(std::string_view envelope) {
  // The "read: " prefix marks failures of the reader; messages without it come from
  // layout_document.
  auto input = read_layout_input(envelope);
  if (!input) return "read: " + input.error().display();
  auto result = layout_document(input->measured, input->options);
  if (!result) return result.error().display();
  return layout_result_text(*result);
}

// The result as a value tree, for picking out fragments.
json::Value paginated(std::string_view envelope) {
  const std::string text = paginate(envelope);
  // A pagination failure comes back as plain text, which does not parse as JSON. Recording that
  // text here shows the real cause next to whatever the caller's checks then report.
  auto tree = json::parse_value(text);
  if (!tree) {
    ADD_FAILURE() << text;
    return json::Value();
  }
  return tree->root();
}

std::string row(double height) {
  // std::to_string writes a double with six decimals, so 10 becomes 10.000000, still a valid JSON
  // number.
  const std::string h = std::to_string(height);
  return R"({"headRun":0,"headChar":0,"tailRun":0,"tailChar":1,"width":10,"ascent":8,"descent":2,"lineHeight":)" + h + "}";
}

// A paragraph of `lines` rows of `height`, attributes as given.
std::string paragraph(int id, int lines = 1, double height = 10, std::string_view attrs = "") {
  std::string rows;
  for (int i = 0; i < lines; ++i) rows += (i ? "," : "") + row(height);
  std::string block = R"({"kind":"paragraph","id":)" + std::to_string(id) + R"(,"runs":[{"kind":"text","text":"a"}])";
  // Without attrs the key is absent, so the paragraph gets the defaults, widow control included.
  if (!attrs.empty()) block += R"(,"attrs":)" + std::string(attrs);
  return R"({"block":)" + block + R"(},"measure":{"kind":"paragraph","lines":[)" + rows +
         R"(],"totalHeight":)" + std::to_string(lines * height) + "}}";
}

std::string envelope(const std::vector<std::string>& items, std::string_view options = "{}") {
  std::string text = R"({"measured":[)";
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
  return text + R"(],"options":)" + std::string(options) + "}";
}

// This and fragments_of return references into the given result. Keep the result in a variable if
// the reference is to outlive the full expression.
const json::Array& pages_of(const json::Value& result) { return result.as_object().at("pages").as_array(); }
// The page index counts from 0, while the "number" written in the result counts from 1.
const json::Array& fragments_of(const json::Value& result, std::size_t page) {
  return pages_of(result)[page].as_object().at("fragments").as_array();
}
double number(const json::Value& fragment, std::string_view key) {
  return fragment.as_object().at(key).as_number().as_f64();
}

TEST(LayoutDocument, EmptyFlowAndFailures) {
  // An empty flow still produces one page, numbered 1, with the default size and margins.
  EXPECT_EQ(paginate(R"({"measured": []})"),
            R"({"pageSize":{"w":816.0,"h":1056.0},"pages":[{"number":1,"fragments":[],"margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0,"header":96.0,"footer":96.0},"size":{"w":816.0,"h":1056.0}}]})");
  // None of the expected messages starts with "read: ", so unknown kinds and mismatched measures
  // pass the reader and are refused by layout. The two size cases equal the margins, 96 + 96 =
  // 192, which leaves exactly zero content; width and height are reported by different stages. In
  // the last case a page break ignores its measure's kind, and on an untouched page it adds no
  // page.
  const std::pair<std::string, std::string_view> cases[] = {
      {R"({"measured":[],"options":{"pageSize":{"w":192,"h":1056}}})",
       "invalid: layoutDocument: page size and margins yield no content area"},
      {R"({"measured":[],"options":{"pageSize":{"w":816,"h":192}}})",
       "invalid: Paginator: page size and margins yield no content area"},
      {R"({"measured":[{"block":{"kind":"footnote","id":1},"measure":{"kind":"pageBreak"}}]})",
       "unsupported: unknown block kind"},
      {R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[]},"measure":{"kind":"image","width":1,"height":1}}]})",
       "invalid: layoutParagraph: expected paragraph measure"},
      {R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[{"kind":"footnote"}]},"measure":{"kind":"paragraph","lines":[],"totalHeight":0}}]})",
       "unsupported: unknown run kind"},
      {R"({"measured":[{"block":{"kind":"table","id":1,"rows":[]},"measure":{"kind":"pageBreak"}}]})",
       "invalid: layoutTable: expected table measure"},
      {R"({"measured":[{"block":{"kind":"chart","id":1,"chart":null,"width":1,"height":1},"measure":{"kind":"image","width":1,"height":1}}]})",
       "invalid: layoutChart: expected chart measure"},
      {R"({"measured":[{"block":{"kind":"pageBreak","id":1},"measure":{"kind":"image","width":1,"height":1}}]})",
       R"({"pageSize":{"w":816.0,"h":1056.0},"pages":[{"number":1,"fragments":[],"margins":{"top":96.0,"right":96.0,"bottom":96.0,"left":96.0,"header":96.0,"footer":96.0},"size":{"w":816.0,"h":1056.0}}]})"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(paginate(input), expected) << input;
}

TEST(LayoutDocument, ResolvedLinesOfOneLine) {
  const std::string text = paginate(
      R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"abc","modernEffects":{"b":1,"a":2},"fontSize":11,"bold":false}]},)"
      R"("measure":{"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":3,"width":10,"ascent":8,"descent":2,"lineHeight":10}],"totalHeight":10}}]})");
  // Run members come out in a fixed order, not that of the input: bold and fontSize now precede
  // the text. The keys inside modernEffects are sorted, and a stated false is kept.
  EXPECT_NE(text.find(R"("fragments":[{"kind":"paragraph","blockId":1.0,"x":96.0,"y":96.0,"width":624.0,"fromLine":0,"toLine":1,"height":10.0,"carriedFromPrev":false,"carriedToNext":false,"resolvedLines":[{"segments":[{"run":{"kind":"text","bold":false,"fontSize":11.0,"modernEffects":{"a":2,"b":1},"text":"abc"},"text":"abc"}]}]}])"),
            std::string::npos)
      << text;
}

TEST(LayoutDocument, WidowControl) {
  // 282 high: 90 px of column, nine lines of 10 fit.
  const std::string options = R"({"pageSize":{"w":816,"h":282}})";
  // Nine of the ten lines would fit, leaving a single line for page 2. Widow control holds one
  // more back, so the split is 8 and 2 and the first fragment is 8 * 10 = 80 high.
  const json::Value on = paginated(envelope({paragraph(1, 10)}, options));
  ASSERT_EQ(pages_of(on).size(), 2u);
  EXPECT_EQ(number(fragments_of(on, 0)[0], "toLine"), 8);
  EXPECT_EQ(number(fragments_of(on, 0)[0], "height"), 80.0);
  EXPECT_TRUE(fragments_of(on, 0)[0].as_object().at("carriedToNext").as_bool());
  EXPECT_EQ(number(fragments_of(on, 1)[0], "y"), 96.0);
  EXPECT_EQ(number(fragments_of(on, 1)[0], "fromLine"), 8);
  EXPECT_TRUE(fragments_of(on, 1)[0].as_object().at("carriedFromPrev").as_bool());
  // With control off the page fills up: nine lines stay and the tenth goes over alone.
  const json::Value off = paginated(envelope({paragraph(1, 10, 10, R"({"widowControl":false})")}, options));
  EXPECT_EQ(number(fragments_of(off, 0)[0], "toLine"), 9);
  EXPECT_EQ(number(fragments_of(off, 1)[0], "fromLine"), 9);
  // Only the first line fits on a page with content: the whole paragraph moves.
  const json::Value orphan = paginated(envelope({paragraph(1, 1, 80), paragraph(2, 3, 10, R"({"keepLines":false})")}, options));
  // The first paragraph uses 80 of the 90 px, leaving room for one of the three lines. Just its
  // own fragment remains on page 1.
  EXPECT_EQ(fragments_of(orphan, 0).size(), 1u);
}

TEST(LayoutDocument, SpacingAndBreaks) {
  const std::string first = paragraph(1, 1, 10, R"({"spacing":{"after":12}})");
  const std::string second = paragraph(2, 1, 10, R"({"spacing":{"before":20}})");
  const json::Value flow = paginated(envelope({first, second}));
  EXPECT_EQ(number(fragments_of(flow, 0)[0], "y"), 96.0);
  // Adjacent spacings collapse to the larger one: 96 + 10 + max(12, 20) = 126, not the 138 a sum
  // would give.
  EXPECT_EQ(number(fragments_of(flow, 0)[1], "y"), 126.0);
  const std::string page_break = R"({"block":{"kind":"pageBreak","id":3},"measure":{"kind":"pageBreak"}})";
  const json::Value broken = paginated(envelope({first, page_break, second}));
  // After the page break the spacing-before of 20 is dropped at the top of the new page.
  EXPECT_EQ(number(fragments_of(broken, 1)[0], "y"), 96.0);
  const std::string column_break = R"({"block":{"kind":"columnBreak","id":3},"measure":{"kind":"columnBreak"}})";
  const json::Value column = paginated(envelope({first, column_break, second}));
  // With a single column, a column break leads to the next page. Unlike after a page break, part
  // of the spacing survives: 20 less the 12 already due after the first paragraph is 8, so y is
  // 104.
  EXPECT_EQ(number(fragments_of(column, 1)[0], "y"), 104.0);
  // A page break on an untouched page makes no page.
  EXPECT_EQ(pages_of(paginated(envelope({page_break, first}))).size(), 1u);
  // An empty paragraph has no spacing-before unless stated.
  const std::string empty = R"({"block":{"kind":"paragraph","id":4,"runs":[],"attrs":{"spacing":{"before":12}}},"measure":{"kind":"paragraph","lines":[],"totalHeight":0}})";
  const json::Value empties = paginated(envelope({first, empty}));
  // The stated 12 before and the earlier 12 after collapse to 12, so y = 96 + 10 + 12 = 118. With
  // no lines, the fragment has height 0 and fromLine equal to toLine. This text is written from
  // the parsed tree, with keys in alphabetical order, unlike the result text itself.
  EXPECT_EQ(json::to_compact_text(fragments_of(empties, 0)[1]),
            R"({"blockId":4.0,"fromLine":0,"height":0.0,"kind":"paragraph","resolvedLines":[],"toLine":0,"width":624.0,"x":96.0,"y":118.0})");
  // Contextual spacing between paragraphs of one style drops the first one's spacing-after.
  const std::string styled = paragraph(1, 1, 10, R"({"styleId":"s","contextualSpacing":true,"spacing":{"after":12}})");
  const std::string same = paragraph(2, 1, 10, R"({"styleId":"s","spacing":{"before":6}})");
  // Only the first paragraph sets contextualSpacing. Its 12 goes while the second one's 6 stays:
  // 96 + 10 + 6 = 112, where collapsing alone would give 118.
  EXPECT_EQ(number(fragments_of(paginated(envelope({styled, same})), 0)[1], "y"), 112.0);
  // A paragraph with page-break-before starts page 2.
  const json::Value before = paginated(envelope({first, paragraph(2, 1, 10, R"({"pageBreakBefore":true})")}));
  EXPECT_EQ(pages_of(before).size(), 2u);
}

TEST(LayoutDocument, KeepGroupsAndFootnoteReservations) {
  // Two keep-with-next paragraphs that do not fit below the first move to page 2 together.
  const std::string options = R"({"pageSize":{"w":816,"h":282}})";
  const std::string keep = R"({"keepNext":true})";
  // After 60 of 90 px, paragraph 2 alone would fit in the 30 left, but with its successor it needs
  // 40. Testing just the single paragraph would leave it behind on page 1.
  const json::Value kept = paginated(envelope({paragraph(1, 1, 60), paragraph(2, 1, 20, keep), paragraph(3, 1, 20)}, options));
  ASSERT_EQ(pages_of(kept).size(), 2u);
  EXPECT_EQ(fragments_of(kept, 1).size(), 2u);
  // Reservations are keyed by page number, counting from 1. A reservation of 0 writes no field on
  // the page, as the check on page 1 shows. On page 2 the 30 reserved px leave 60, less than the
  // 80 px line, yet no third page appears.
  const json::Value reserved = paginated(envelope({paragraph(1, 1, 80), paragraph(2, 1, 80)},
                                                  R"({"pageSize":{"w":816,"h":282},"footnoteReservedHeights":{"2":30,"1":0}})"));
  ASSERT_EQ(pages_of(reserved).size(), 2u);
  EXPECT_FALSE(pages_of(reserved)[0].as_object().contains("footnoteReservedHeight"));
  EXPECT_EQ(number(pages_of(reserved)[1], "footnoteReservedHeight"), 30);
}

TEST(LayoutDocument, SectionStarts) {
  const std::string section = R"({"block":{"kind":"sectionBreak","id":9},"measure":{"kind":"sectionBreak"}})";
  // Page 2 would be even, so an empty filler page takes that number and the section opens on page
  // 3.
  const json::Value odd = paginated(envelope({paragraph(1), section, paragraph(2)}, R"({"bodyBreakType":"oddPage"})"));
  ASSERT_EQ(pages_of(odd).size(), 3u);
  EXPECT_TRUE(pages_of(odd)[1].as_object().at("parityFiller").as_bool());
  EXPECT_TRUE(fragments_of(odd, 1).empty());
  EXPECT_EQ(number(fragments_of(odd, 2)[0], "y"), 96.0);
  // Page sizes compare rounded: 816.4 continues the page, 816.5 does not.
  const std::string continuous = R"({"bodyBreakType":"continuous","finalPageSize":{"w":%,"h":1056}})";
  // Swaps the single % in the options for the width under test. The search must find one, since
  // replacing at npos throws.
  const auto with_width = [&](std::string_view width) {
    std::string options = continuous;
    options.replace(options.find('%'), 1, width);
    return pages_of(paginated(envelope({paragraph(1), section, paragraph(2)}, options))).size();
  };
  EXPECT_EQ(with_width("816.4"), 1u);
  EXPECT_EQ(with_width("816.5"), 2u);
  // A restart at an even number with alignParity starts the section on an even page.
  const json::Value parity = paginated(envelope(
      {paragraph(1), section, paragraph(2)},
      R"({"sectionPageRestarts":[null,{"start":2,"alignParity":true}]})"));
  // The section would open on page 2 anyway, so the even restart needs no filler. The restart list
  // goes by section, and null leaves the first one alone.
  EXPECT_EQ(pages_of(parity).size(), 2u);
}

TEST(LayoutDocument, SectionStartReshapesAnEmptyPage) {
  const std::string section = R"({"block":{"kind":"sectionBreak","id":9},"measure":{"kind":"sectionBreak"}})";
  // These final values describe the section after the last break, not the one before it.
  const std::string final_section =
      R"({"finalPageSize":{"w":600,"h":800},"finalMargins":{"top":50,"right":40,"bottom":50,"left":40}})";
  const auto size_of = [](const json::Value& page) { return number(page.as_object().at("size"), "w"); };
  // A break before any content: page 1 itself takes the next section's size and margins.
  const json::Value reshaped = paginated(envelope({section, paragraph(1)}, final_section));
  ASSERT_EQ(pages_of(reshaped).size(), 1u);
  EXPECT_EQ(size_of(pages_of(reshaped)[0]), 600.0);
  EXPECT_EQ(number(pages_of(reshaped)[0].as_object().at("margins"), "left"), 40.0);
  const json::Value& first = fragments_of(reshaped, 0)[0];
  EXPECT_EQ(number(first, "x"), 40.0);
  EXPECT_EQ(number(first, "y"), 50.0);
  // The column width follows the new geometry as well: 600 - 40 - 40 = 520.
  EXPECT_EQ(number(first, "width"), 520.0);
  // After content the page keeps its geometry and the next page has the new one.
  const json::Value next = paginated(envelope({paragraph(1), section, paragraph(2)}, final_section));
  ASSERT_EQ(pages_of(next).size(), 2u);
  EXPECT_EQ(size_of(pages_of(next)[0]), 816.0);
  EXPECT_EQ(number(fragments_of(next, 0)[0], "x"), 96.0);
  EXPECT_EQ(size_of(pages_of(next)[1]), 600.0);
  EXPECT_EQ(number(fragments_of(next, 1)[0], "x"), 40.0);
  EXPECT_EQ(number(fragments_of(next, 1)[0], "y"), 50.0);
}

TEST(LayoutDocument, SectionStartKinds) {
  const std::string page_break = R"({"block":{"kind":"pageBreak","id":3},"measure":{"kind":"pageBreak"}})";
  const auto section = [](std::string_view keys) {
    return R"({"block":{"kind":"sectionBreak","id":9)" + std::string(keys) + R"(},"measure":{"kind":"sectionBreak"}})";
  };
  // Continuous into equal page sizes with other margins: the page stays, the margins wait for
  // the next page.
  const json::Value continuous = paginated(envelope(
      {paragraph(1), section(""), paragraph(2), page_break, paragraph(3)},
      R"({"bodyBreakType":"continuous","finalMargins":{"top":50,"right":40,"bottom":50,"left":40}})"));
  ASSERT_EQ(pages_of(continuous).size(), 2u);
  EXPECT_EQ(number(fragments_of(continuous, 0)[1], "x"), 96.0);
  // Paragraph 2 follows directly below the first, 96 + 10, and keeps the old left margin of 96.
  // The margins of 50 and 40 show up only after the explicit page break.
  EXPECT_EQ(number(fragments_of(continuous, 0)[1], "y"), 106.0);
  EXPECT_EQ(number(fragments_of(continuous, 1)[0], "x"), 40.0);
  EXPECT_EQ(number(fragments_of(continuous, 1)[0], "y"), 50.0);
  // Next column into the same size and column count: the flow moves one column over and the new
  // gap waits for the next page.
  const json::Value next_column = paginated(envelope(
      {paragraph(1), section(R"(,"type":"nextColumn","columns":{"count":2,"gap":48})"), paragraph(2), page_break,
       paragraph(3)},
      R"({"columns":{"count":2,"gap":0}})"));
  ASSERT_EQ(pages_of(next_column).size(), 2u);
  // The break carries the columns of the section it closes, the options those of the last section.
  // With gap 48 each column is (624 - 48) / 2 = 288 wide, so the second starts at 96 + 288 + 48 =
  // 432. Applying the new gap of 0 at once would give 408.
  EXPECT_EQ(number(fragments_of(next_column, 0)[1], "x"), 432.0);
  EXPECT_EQ(number(fragments_of(next_column, 0)[1], "y"), 96.0);
  EXPECT_EQ(number(pages_of(next_column)[1].as_object().at("columns"), "gap"), 0.0);
  // A restart at 1 that aligns parity starts the section on an odd page after a filler.
  const json::Value odd = paginated(envelope(
      {paragraph(1), section(""), paragraph(2)}, R"({"sectionPageRestarts":[null,{"start":1,"alignParity":true}]})"));
  ASSERT_EQ(pages_of(odd).size(), 3u);
  EXPECT_TRUE(pages_of(odd)[1].as_object().at("parityFiller").as_bool());
  EXPECT_EQ(fragments_of(odd, 2).size(), 1u);
}

TEST(LayoutDocument, ColumnBalancing) {
  // All four would fit in the first column, which is 864 high, so a split between columns can come
  // only from balancing. The total of 80 over two columns is 40, or two paragraphs each.
  const std::vector<std::string> four = {paragraph(1, 1, 20), paragraph(2, 1, 20), paragraph(3, 1, 20), paragraph(4, 1, 20)};
  const std::string text = paginate(envelope(four, R"({"columns":{"count":2,"gap":48}})"));
  const json::Value two = json::parse_value(text)->root();
  const auto& fragments = fragments_of(two, 0);
  ASSERT_EQ(fragments.size(), 4u);
  const double expected[][2] = {{96, 96}, {96, 116}, {432, 96}, {432, 116}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(number(fragments[i], "x"), expected[i][0]) << i;
    EXPECT_EQ(number(fragments[i], "y"), expected[i][1]) << i;
  }
  // The columns appear twice: this match is inside the page object after its size, and the next
  // one is at the top level after the pages array.
  EXPECT_NE(text.find(R"("size":{"w":816.0,"h":1056.0},"columns":{"count":2.0,"gap":48.0}})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(],"columns":{"count":2.0,"gap":48.0}})"), std::string::npos) << text;
  // Three columns: 80 over 3 gives 27, the first break at or above it is 40.
  const json::Value three = paginated(envelope(four, R"({"columns":{"count":3,"gap":0}})"));
  // Fragment 2 opens the second column at the top, while fragment 1 stays below fragment 0,
  // because breaking after the first 20 would fall short of 27.
  EXPECT_EQ(number(fragments_of(three, 0)[2], "y"), 96.0);
  EXPECT_EQ(number(fragments_of(three, 0)[1], "y"), 116.0);
}

TEST(LayoutDocument, Utf16Cuts) {
  // The middle character takes four UTF-8 bytes but two UTF-16 units, so the text has four units:
  // A is 0, the pair is 1 and 2, and B is 3. The literal is split before B because B is a hex
  // digit and would otherwise join the \x9E escape.
  const std::string text = "A\xF0\x9D\x84\x9E" "B";
  // A range that cuts the pair drops the character: 0 to 2 gives just A, and 2 to 3, the second
  // half alone, gives nothing.
  const std::pair<std::uint64_t, std::uint64_t> ranges[] = {{0, 2}, {1, 3}, {2, 4}, {2, 3}, {0, 1}};
  const char* expected[] = {"A", "\xF0\x9D\x84\x9E", "B", "", "A"};
  for (std::size_t i = 0; i < std::size(ranges); ++i) {
    // The offset is both input and output, so it restarts at 0 for each range. It ends at 4 even
    // for the range 0 to 1, so it counts the whole text and not only the part cut out.
    std::uint64_t offset = 0;
    EXPECT_EQ(substring_by_utf16_range(text, offset, ranges[i].first, ranges[i].second), expected[i]) << i;
    EXPECT_EQ(offset, 4u);
  }
  // A line ending inside the surrogate pair: both pieces carry U+FFFD.
  const std::string split = paginate(
      R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":"A\ud834\udd1eB","pmStart":10}]},)"
      R"("measure":{"kind":"paragraph","lines":[{"headRun":0,"headChar":0,"tailRun":0,"tailChar":2,"width":1,"ascent":1,"descent":1,"lineHeight":10},)"
      R"({"headRun":0,"headChar":2,"tailRun":0,"tailChar":4,"width":1,"ascent":1,"descent":1,"lineHeight":10}],"totalHeight":20}}]})");
  // Unlike the direct helper calls above, the written segments mark each lost half with U+FFFD.
  // Positions count UTF-16 units from pmStart: units 0 to 2 become 10 to 12.
  EXPECT_NE(split.find(R"({"run":{"kind":"text","text":"A)" "\xEF\xBF\xBD" R"(","pmStart":10.0,"pmEnd":12.0},"text":"A)" "\xEF\xBF\xBD" R"("})"),
            std::string::npos)
      << split;
  EXPECT_NE(split.find(R"("text":")" "\xEF\xBF\xBD" R"(B","pmStart":12.0,"pmEnd":14.0})"), std::string::npos) << split;

  json::Object holder;
  // Slots with nothing set still add a "language" key holding an empty object.
  run_language_slots_to_value(holder, RunLanguageSlots{});
  EXPECT_EQ(json::to_compact_text(json::Value(std::move(holder))), R"({"language":{}})");
}

TEST(LayoutDocument, Bounds) {
  // Zero columns leave no finite column geometry, but this is noticed only when a fragment is
  // placed. The same options with an empty flow succeed and give page 1.
  EXPECT_EQ(paginate(envelope({paragraph(1)}, R"({"columns":{"count":0,"gap":0}})")),
            "invalid: Paginator: fragment geometry is not finite");
  EXPECT_NE(paginate(envelope({}, R"({"columns":{"count":0,"gap":0}})")).find(R"("pages":[{"number":1)"), std::string::npos);

  // A continuous section of 1e15 columns starting low on a page walks column after column, until
  // the step count stops it.
  const std::string section = R"({"block":{"kind":"sectionBreak","id":9,"type":"continuous"},"measure":{"kind":"sectionBreak"}})";
  // The first paragraph fills 800 of the 864 px, so the 100 px line cannot go in the remaining 64
  // and the flow keeps looking for a column with room.
  EXPECT_EQ(paginate(envelope({paragraph(1, 1, 800), section, paragraph(2, 1, 100)},
                              R"({"bodyBreakType":"continuous","columns":{"count":1e15,"gap":0}})")),
            "invalid: layoutDocument: pagination exceeds 268435456 steps");

  // A long run cut into many lines counts each line's piece, not the whole run per line.
  std::string long_run = R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[{"kind":"text","text":")" +
                         std::string(1'000'000, 'x') + R"("}]},"measure":{"kind":"paragraph","lines":[)";
  // Each line takes the next 100 of the 1,000,000 characters. Counting the whole run for each of
  // the 10,000 lines would come to 10^10 characters, far above the 268435456 byte limit, and
  // refuse a layout whose real text is about a megabyte.
  for (int i = 0; i < 10'000; ++i)
    long_run += (i ? "," : "") + std::string(R"({"headRun":0,"headChar":)") + std::to_string(i * 100) +
                R"(,"tailRun":0,"tailChar":)" + std::to_string(i * 100 + 100) +
                R"(,"width":1,"ascent":1,"descent":1,"lineHeight":10})";
  long_run += R"(],"totalHeight":100000}}]})";
  const std::string pages = paginate(long_run);
  // Only the start is compared, since a failure message would not begin with a brace. The printout
  // is cut to 200 characters because the result is very long.
  EXPECT_TRUE(pages.starts_with(R"({"pageSize")")) << pages.substr(0, 200);

  // Every line covering every run asks for lines times runs copies: the result's estimate stops
  // it long before memory could grow that far.
  constexpr int kCount = 100'000;
  std::string huge = R"({"measured":[{"block":{"kind":"paragraph","id":1,"runs":[)";
  for (int i = 0; i < kCount; ++i) huge += std::string(i ? "," : "") + R"({"kind":"text","text":"a"})";
  huge += R"(]},"measure":{"kind":"paragraph","lines":[)";
  // The tailRun of 99999 is kCount - 1 and must change with it. A height of 0 lets all lines share
  // one page, and 100,000 lines over 100,000 runs would ask for 10^10 segments.
  const std::string line = R"({"headRun":0,"headChar":0,"tailRun":99999,"tailChar":1,"width":1,"ascent":1,"descent":1,"lineHeight":0})";
  for (int i = 0; i < kCount; ++i) huge += (i ? "," : "") + line;
  huge += R"(],"totalHeight":0}}]})";
  EXPECT_EQ(paginate(huge), "invalid: layoutDocument: layout result exceeds 268435456 bytes");
}

}  // namespace
}  // namespace qo::layout
