/*
 * Checks the readers for a layout, its pages and the records inside a page: size, margins, header
 * and footer references, columns and note areas. Small helpers turn JSON text into a read result
 * and then into a string, with `!` before an error message, so one table covers success and
 * failure alike. They differ in what they wrap: page_of puts one page into a list, columns_of
 * tells an absent layout from a present one, and note_areas_of joins a whole list. The last test
 * pins the numbers that the key matchers give.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_input_cases.h"
#include "layout/build_input/page_in_json.h"
#include "layout/input/page_geometry_json.h"

namespace qo::build_input {
namespace {

using testing::Case;
using testing::normalized;
using testing::outcome;
using testing::tree;

std::string layout_of(std::string_view text) { return outcome(read_layout_in(normalized(text)), kLayoutInJson); }

// One page given as `page`, printed as the page that was read.
std::string page_of(std::string_view page) {
  // read_page_in takes a list, so the page is put in brackets and the sole element is printed. A
  // page given as an array is then one level deeper: `[[100,200]]` is a page whose first element
  // is its size.
  auto pages = read_page_in(normalized("[" + std::string(page) + "]"));
  if (!pages) return "!" + pages.error().message;
  return json::write_text(pages->at(0), kPageInJson);
}

// What a page gives when nothing is set. Size, four margins and the two lists have defaults and
// are printed; the header and footer margins and the other page keys are optional and appear only
// when they were given.
constexpr std::string_view kEmptyPage =
    R"({"size":{"w":0.0,"h":0.0},"margins":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0},)"
    R"("noteAreas":[],"fragments":[]})";

TEST(LayoutIn, PagesListAndEnvelopeValue) {
  // Missing and null differ here: without pages the list is empty, but null is no sequence and
  // fails. `[[]]` is the array form of a layout, whose first element is its pages. One bad page,
  // the string after `{}`, fails the whole layout.
  const Case cases[] = {
      {"{}", R"({"pages":[]})"},
      {R"({"pages":[]})", R"({"pages":[]})"},
      {R"({"pages":null})", "!invalid type: null, expected a sequence"},
      {"null", "!invalid type: null, expected struct LayoutIn"},
      {R"({"pages":[{},"x"]})", R"(!invalid type: string "x", expected struct PageIn)"},
      {R"([[]])", R"({"pages":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(layout_of(c.input), c.expected) << c.input;
}

TEST(PageIn, ReadsKeysDefaultsAndErrors) {
  // Records can be objects or arrays in key order, and a short array leaves the rest at their
  // defaults: `[816]` sets w and leaves h at 0.0. Too many elements fail, as 15 do against the 14
  // page keys. Null is absent for an optional key such as the header margin, yet an error for a
  // key with a default such as top. When margins and size are both null, margins is reported
  // although size has the lower key number, so the numbering does not decide which fault is met
  // first.
  const Case cases[] = {
      {"{}", kEmptyPage},
      {R"({"size":[816,1056],"margins":{"top":72,"header":null}})",
       R"({"size":{"w":816.0,"h":1056.0},"margins":{"top":72.0,"right":0.0,"bottom":0.0,"left":0.0},)"
       R"("noteAreas":[],"fragments":[]})"},
      {R"({"size":[816]})",
       R"({"size":{"w":816.0,"h":0.0},"margins":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0},)"
       R"("noteAreas":[],"fragments":[]})"},
      {R"([[100,200]])",
       R"({"size":{"w":100.0,"h":200.0},"margins":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0},)"
       R"("noteAreas":[],"fragments":[]})"},
      {R"({"number":3.0,"pageLabel":"iii","sectionId":"s","sectionIndex":1,"sectionPageIndex":0,)"
       R"("sectionPageNumber":5,"headerFooterRefs":{"headerDefault":"rId1","footerEven":"rId2"},)"
       R"("parityFiller":true,"background":"#fff","margins":[1,2,3,4,5,6]})",
       R"({"size":{"w":0.0,"h":0.0},"margins":{"top":1.0,"right":2.0,"bottom":3.0,"left":4.0,"header":5.0,)"
       R"("footer":6.0},"number":3,"pageLabel":"iii","sectionId":"s","sectionIndex":1,"sectionPageIndex":0,)"
       R"("sectionPageNumber":5,"headerFooterRefs":{"headerDefault":"rId1","footerEven":"rId2"},)"
       R"("parityFiller":true,"background":"#fff","noteAreas":[],"fragments":[]})"},
      // Undeclared keys are skipped whatever they hold; null is absent for optional keys.
      {R"({"orientation":7,"watermark":{"kind":1},"pageBorders":"x","Size":null,"headerFooterRefs":null,)"
       R"("columns":null,"number":null})",
       kEmptyPage},
      {R"({"size":[1,2,3]})", "!invalid length 3, expected fewer elements in array"},
      {R"({"size":null})", "!invalid type: null, expected struct SizeIn"},
      {R"({"margins":{"top":null}})", "!invalid type: null, expected f64"},
      {R"({"margins":null,"size":null})", "!invalid type: null, expected struct MarginsIn"},
      {R"({"number":-1})", "!invalid value: integer `-1`, expected u64"},
      {R"({"number":2.5})", "!invalid type: floating point `2.5`, expected u64"},
      {R"({"parityFiller":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"pageLabel":7})", "!invalid type: integer `7`, expected a string"},
      {R"({"headerFooterRefs":"rId1"})", R"(!invalid type: string "rId1", expected struct PageHeaderFooterRefsIn)"},
      {R"({"noteAreas":null})", "!invalid type: null, expected a sequence"},
      {R"({"fragments":{}})", "!invalid type: map, expected a sequence"},
      {R"("page")", R"(!invalid type: string "page", expected struct PageIn)"},
      {"[[],{},null,null,null,null,null,null,null,null,null,null,[],[],1]",
       "!invalid length 15, expected fewer elements in array"},
  };
  for (const Case& c : cases) EXPECT_EQ(page_of(c.input), c.expected) << c.input;
}

TEST(PageIn, SmallRecordReaders) {
  EXPECT_EQ(outcome(read_size_in(tree("[816]")), kSizeInJson), R"({"w":816.0,"h":0.0})");
  EXPECT_EQ(outcome(read_margins_in(tree("null")), kMarginsInJson), "!invalid type: null, expected struct MarginsIn");
  // The result holds an optional: null reads without error but gives no references. Margins have
  // no such empty state and refuse null.
  EXPECT_FALSE(read_page_header_footer_refs_in(tree("null")).value().has_value());
  // The third element by position is headerEven; the null before it still takes up its place.
  EXPECT_EQ(read_page_header_footer_refs_in(tree(R"(["a",null,"c"])")).value()->header_even, "c");
}

std::string columns_of(std::string_view text) {
  // Three outcomes must be told apart: an error, a null that reads as no column layout, and a
  // layout. The error check comes first because `*read` needs a successful result, and the
  // optional inside has to be tested before the second dereference.
  auto read = read_column_layout_in(normalized(text));
  if (!read) return "!" + read.error().message;
  if (!*read) return "none";
  return json::write_text(**read, kColumnLayoutInJson);
}

TEST(ColumnLayoutIn, ReadsCountGapFlagsAndColumns) {
  // count and the columns list are not checked against each other: a count of 2 with no columns
  // reads. The largest unsigned 64-bit value comes back unchanged, 2.0 is normalized to 2, and a
  // negative or fractional count fails. Column entries keep their own gaps, so `{}` stays `{}`
  // while `[150,12]` sets width and space. Null is absent for the two flags but an error for
  // count, gap and columns.
  const Case cases[] = {
      {"null", "none"},
      {"{}", R"({"count":0,"gap":0.0,"columns":[]})"},
      {R"({"count":2,"gap":36})", R"({"count":2,"gap":36.0,"columns":[]})"},
      {R"({"count":2.0,"gap":36.5})", R"({"count":2,"gap":36.5,"columns":[]})"},
      {"[2,36,true,false,[]]", R"({"count":2,"gap":36.0,"equalWidth":true,"separator":false,"columns":[]})"},
      {R"({"count":3,"columns":[{"width":200},{},[150,12]]})",
       R"({"count":3,"gap":0.0,"columns":[{"width":200.0},{},{"width":150.0,"space":12.0}]})"},
      {R"({"equalWidth":null,"separator":null,"Count":4,"columnCount":4})", R"({"count":0,"gap":0.0,"columns":[]})"},
      // No reader allocates by the count it reads.
      {R"({"count":18446744073709551615})", R"({"count":18446744073709551615,"gap":0.0,"columns":[]})"},
      {R"({"count":1.5})", "!invalid type: floating point `1.5`, expected usize"},
      {R"({"count":-1})", "!invalid value: integer `-1`, expected usize"},
      {R"({"count":null})", "!invalid type: null, expected usize"},
      {R"({"gap":null})", "!invalid type: null, expected f64"},
      {R"({"separator":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"columns":null})", "!invalid type: null, expected a sequence"},
      {R"({"columns":[[150,12,0]]})", "!invalid length 3, expected fewer elements in array"},
      {R"({"columns":[150]})", "!invalid type: integer `150`, expected struct ColumnSpecIn"},
      {R"("two")", R"(!invalid type: string "two", expected struct ColumnLayoutIn)"},
  };
  for (const Case& c : cases) EXPECT_EQ(columns_of(c.input), c.expected) << c.input;
  // This reader takes the whole list of columns, so null is reported as not being a sequence
  // rather than as a bad ColumnSpecIn.
  EXPECT_EQ(read_column_spec_in(tree("null")).error().message, "invalid type: null, expected a sequence");
}

std::string note_areas_of(std::string_view text) {
  auto read = read_note_area_in(normalized(text));
  if (!read) return "!" + read.error().message;
  std::string out;
  // Areas are printed one after another with nothing between them, so an empty list gives an empty
  // string.
  for (const NoteAreaIn& area : *read) out += json::write_text(area, kNoteAreaInJson);
  return out;
}

TEST(NoteAreaIn, ReadsAreasAndNotes) {
  // The separator is read as the same record as a note, which is why a bad one is reported as
  // NoteItemIn. `[7]` is a note with id 7 in array form, and an id may be negative. A block of
  // unknown kind stays in the list as unsupported, so the list keeps its length. The failing id
  // 9223372036854775808 is one above the largest signed 64-bit value. Eight elements in an area
  // are one more than its seven keys.
  const Case cases[] = {
      {"[]", ""},
      {"[{}]", R"({"notes":[]})"},
      {R"([{"kind":"footnote","y":900,"height":60.5,"columns":2,"sectionId":"s1","separator":{},)"
       R"("notes":[[7],{"id":-3,"blocks":[{"kind":"paragraph","id":"n"},["sectionBreak"]],"measures":[["paragraph"]],"height":20,)"
       R"("anchorDocStart":4.0,"anchorDocEnd":5,"displayLabel":"1"}]}])",
       R"({"kind":"footnote","y":900.0,"height":60.5,"columns":2,"sectionId":"s1",)"
       R"("separator":{"blocks":[],"measures":[]},"notes":[{"id":7,"blocks":[],"measures":[]},)"
       R"({"id":-3,"blocks":[{"kind":"paragraph","sdtGroups":[],"id":"n","runs":[]},{"kind":"unsupported"}],)"
       R"("measures":[{"kind":"paragraph","lines":[],"totalHeight":0.0}],"height":20.0,"anchorDocStart":4,)"
       R"("anchorDocEnd":5,"displayLabel":"1"}]})"},
      // Keys the note-area writer adds are skipped.
      {R"([{"pageIndex":"x","placement":[1],"separator":null,"notes":[{"kind":5,"customMarkFollows":"y"}]}])",
       R"({"notes":[{"blocks":[],"measures":[]}]})"},
      {"null", "!invalid type: null, expected a sequence"},
      {R"([{"separator":"line"}])", R"(!invalid type: string "line", expected struct NoteItemIn)"},
      {R"([{"columns":-2}])", "!invalid value: integer `-2`, expected u64"},
      {R"([{"columns":1.5}])", "!invalid type: floating point `1.5`, expected u64"},
      {R"([{"notes":[{"id":9223372036854775808}]}])",
       "!invalid value: integer `9223372036854775808`, expected i64"},
      {R"([{"notes":[{"anchorDocStart":12.5}]}])", "!invalid type: floating point `12.5`, expected i64"},
      {R"([{"notes":[{"blocks":null}]}])", "!invalid type: null, expected a sequence"},
      {R"([{"notes":null}])", "!invalid type: null, expected a sequence"},
      {"[[null,0,10,1,null,null,[],5]]", "!invalid length 8, expected fewer elements in array"},
      {"[{},3]", "!invalid type: integer `3`, expected struct NoteAreaIn"},
  };
  for (const Case& c : cases) EXPECT_EQ(note_areas_of(c.input), c.expected) << c.input;
  // Takes one note rather than a list, so `[7]` is the note itself and its first element is the
  // id.
  EXPECT_EQ(read_note_item_in(tree("[7]")).value().id, 7);
}

// The key numbering of each table, and the two matchers shared with the layout input.
TEST(PageInMatchers, MapKeysToTheirTableIndex) {
  // The strings stand in the order of the matcher's table because the index is the expected
  // number. The array form of a page uses the same order, with its two lists at 12 and 13, so
  // moving a key affects both.
  const char* page_keys[] = {"size",   "margins",          "number",           "pageLabel",
                             "sectionId", "sectionIndex",  "sectionPageIndex", "sectionPageNumber",
                             "headerFooterRefs", "parityFiller", "background", "columns",
                             "noteAreas", "fragments"};
  for (std::size_t i = 0; i < std::size(page_keys); ++i) EXPECT_EQ(match_page_field(page_keys[i]), i);
  // Case counts: `Size` gives 14, the number of page keys, which means no match.
  EXPECT_EQ(match_page_field("Size"), 14u);
  const char* margin_keys[] = {"top", "right", "bottom", "left", "header", "footer", "Top"};
  for (std::size_t i = 0; i < std::size(margin_keys); ++i) {
    EXPECT_EQ(match_margins_field(margin_keys[i]), i);
    // Compared with the layout input's matcher as well, so the two numberings cannot drift apart
    // unnoticed. `Top` takes part too: it matches nothing and must give 6 in both.
    EXPECT_EQ(match_margins_field(margin_keys[i]), layout::match_margins_field(margin_keys[i]));
  }
  // columnCount is not a key and closes the list, so it gives 5, one past columns at 4.
  const char* column_keys[] = {"count", "gap", "equalWidth", "separator", "columns", "columnCount"};
  for (std::size_t i = 0; i < std::size(column_keys); ++i) EXPECT_EQ(match_column_layout_field(column_keys[i]), i);
  // From here on the last key of a table is paired with an unknown one. footerEven is 5 and
  // `footer` gives 6, so the beginning of a key is not enough to match it. pageIndex and a note's
  // kind occur in the input but are skipped by these readers, hence the 7 for both.
  EXPECT_EQ(match_header_footer_refs_field("footerEven"), 5u);
  EXPECT_EQ(match_header_footer_refs_field("footer"), 6u);
  EXPECT_EQ(match_note_area_field("notes"), 6u);
  EXPECT_EQ(match_note_area_field("pageIndex"), 7u);
  EXPECT_EQ(match_note_item_field("displayLabel"), 6u);
  EXPECT_EQ(match_note_item_field("kind"), 7u);
}

}  // namespace
}  // namespace qo::build_input
