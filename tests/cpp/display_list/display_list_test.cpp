/*
 * Pins down the JSON form of a display list by passing text through `read_display_list` and
 * `write_display_list` and comparing the result. `message` reduces a read to one string, either
 * the rewritten JSON or "!" and the error, and the table tests pass it through `check`, which also
 * reads accepted output a second time. `with_page` and `page_with` wrap a fragment in the
 * surrounding JSON, so a case shows only the part it is about. The last two tests work without a
 * table: one finds the nesting limit, the other writes a list that was built in memory and never
 * read from text.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/display_list/display_list_json.h"

namespace qo::display {
namespace {

// The text written back, or "!" and the error with its position.
std::string outcome(std::string_view text) {
  auto read = read_display_list(text);
  if (!read) return "!" + read.error().display();
  return write_display_list(*read);
}

// Like `outcome` but without the position, so a case stays valid when its input is reworded and
// the error moves to another column. The "!" prefix cannot be mistaken for a success, because a
// written list begins with "{".
std::string message(std::string_view text) {
  auto read = read_display_list(text);
  if (!read) return "!" + read.error().message;
  return write_display_list(*read);
}

std::string with_page(std::string_view page) { return R"({"pages":[)" + std::string(page) + "]}"; }

// Holds the four fields a page cannot do without and leaves the object open; `page_with` adds a
// comma, the extra members and the closing brace. `extra` therefore has to hold at least one
// member, or the comma would be left dangling.
constexpr std::string_view kPageStart = R"({"pageIndex":0,"width":1,"height":1,"primitives":[])";

std::string page_with(std::string_view extra) { return with_page(std::string(kPageStart) + "," + std::string(extra) + "}"); }

struct ListMessageCase {
  // Owns its text because many inputs are built at run time by `with_page` and `page_with`; a view
  // of those temporaries would dangle once the array is initialised. The expected output is a
  // literal, so a view is enough there.
  std::string input;
  std::string_view output;
};

void check(std::span<const ListMessageCase> cases) {
  for (const ListMessageCase& c : cases) {
    const std::string got = message(c.input);
    EXPECT_EQ(got, c.output) << c.input;
    // Accepted output must be a fixed point: reading and writing it again changes nothing. This
    // catches a writer that emits something its own reader refuses or reorders, which the first
    // comparison alone would miss if the expected text had the same mistake.
    if (!got.starts_with("!")) {
      EXPECT_EQ(message(got), got) << c.input;
    }
  }
}

// The envelope may be an object or an array of its fields in order. A null `contractVersion`
// counts as absent and is not written, yet it still counts as seen, so a second one is a
// duplicate. `pages` is required and refuses null. Unknown keys such as `x` are dropped.
TEST(DisplayList, Envelope) {
  // The length in an array error is the index of the first required slot left unfilled, not the
  // number of elements given. For `[]`, slot 0 (`contractVersion`) is optional and passes as
  // absent, then slot 1 (`pages`) is missing, so the message says length 1, the same as for `[7]`.
  const ListMessageCase cases[] = {
      {R"({"pages":[]})", R"({"pages":[]})"},
      {R"({"contractVersion": 7, "pages": [], "x": 1})", R"({"contractVersion":7,"pages":[]})"},
      {R"([7,[]])", R"({"contractVersion":7,"pages":[]})"},
      {R"([null,[]])", R"({"pages":[]})"},
      {R"({"contractVersion":null,"pages":[]})", R"({"pages":[]})"},
      {R"({})", "!missing field `pages`"},
      {R"({"contractVersion":-1,"pages":[]})", "!invalid value: integer `-1`, expected u32"},
      {R"({"contractVersion":4294967296,"pages":[]})", "!invalid value: integer `4294967296`, expected u32"},
      {R"({"contractVersion":1.0,"pages":[]})", "!invalid type: floating point `1.0`, expected u32"},
      {R"({"contractVersion":null,"contractVersion":1,"pages":[]})", "!duplicate field `contractVersion`"},
      {R"({"pages":null})", "!invalid type: null, expected a sequence"},
      {R"([7])", "!invalid length 1, expected struct DisplayList with 2 elements"},
      {R"([])", "!invalid length 1, expected struct DisplayList with 2 elements"},
      {R"([7,[],1])", "!trailing characters"},
      {R"({"pages":[]} x)", "!trailing characters"},
      {R"(5)", "!invalid type: integer `5`, expected struct DisplayList"},
  };
  check(cases);
  // The position is where the reader stood when it noticed the gap: a missing field is only known
  // at the closing brace, which is column 2 of `{}`.
  EXPECT_EQ(outcome("{}"), "!missing field `pages` at line 1 column 2");
  // Malformed JSON is only required to fail; the wording of these two errors is left open.
  EXPECT_TRUE(message(R"({"pages":[],})").starts_with("!"));
  EXPECT_TRUE(message(R"({"pages":[)").starts_with("!"));
}

// Keys may come in any order and are written in declaration order, with absent optionals and empty
// lists left out; `primitives` is written even when empty. Numbers such as `816.0` keep their
// fraction, while `pageIndex` refuses even `0.0`. Repeated unknown keys pass, but repeated known
// ones do not, even if the first was null.
TEST(DisplayList, Pages) {
  // In the array form `[0,816,1056]` fills slots 0 to 2, slots 3 to 9 are optional, and
  // `primitives` in slot 10 is the first required one missing, hence "invalid length 10". `[0]`
  // stops at slot 1, `width`. When an object lacks both `width` and `primitives`, the earlier
  // field is the one reported.
  const ListMessageCase cases[] = {
      {R"({"contractVersion":7,"pages":[{"width":816.0,"pageIndex":0,"height":1056,"primitives":[{"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#ff0000"}],"columnBounds":[],"sectionId":null,"bogus":[1,2]}]})",
       R"({"contractVersion":7,"pages":[{"pageIndex":0,"width":816.0,"height":1056,"primitives":[{"kind":"rect","x":1,"y":2.5,"w":3,"h":4.0,"fill":"#ff0000"}]}]})"},
      {with_page(R"({"noteAreas":[],"pageBorders":[],"footer":null,"header":null,"contentBounds":null,"background":"#fff","pageLabel":"iv","sectionPageNumber":4,"sectionPageIndex":3,"sectionIndex":2,"sectionId":"s","columnBounds":[[1,2,3,4]],"contentBounds":{"height":4,"width":3,"y":2,"x":1},"primitives":[],"height":1,"width":1,"pageIndex":9})"),
       "!duplicate field `contentBounds`"},
      {with_page(R"({"background":"#fff","pageLabel":"iv","sectionPageNumber":4,"sectionPageIndex":3,"sectionIndex":2,"sectionId":"s","columnBounds":[[1,2,3,4]],"contentBounds":{"height":4,"width":3,"y":2,"x":1},"primitives":[],"height":1,"width":1,"pageIndex":9})"),
       R"({"pages":[{"pageIndex":9,"width":1,"height":1,"contentBounds":{"x":1,"y":2,"width":3,"height":4},)"
       R"("columnBounds":[{"x":1,"y":2,"width":3,"height":4}],"sectionId":"s","sectionIndex":2,"sectionPageIndex":3,)"
       R"("sectionPageNumber":4,"pageLabel":"iv","primitives":[],"background":"#fff"}]})"},
      {with_page(R"([0,1,2,null,[],null,null,null,null,null,[]])"),
       R"({"pages":[{"pageIndex":0,"width":1,"height":2,"primitives":[]}]})"},
      {with_page(R"({"pageIndex":0.0,"width":1,"height":1,"primitives":[]})"),
       "!invalid type: floating point `0.0`, expected u64"},
      {with_page(R"([0,816,1056])"), "!invalid length 10, expected struct DisplayPage with 16 elements"},
      {with_page(R"([0])"), "!invalid length 1, expected struct DisplayPage with 16 elements"},
      {with_page(R"({"pageIndex":0,"height":1})"), "!missing field `width`"},
      {with_page(R"({"pageIndex":0,"width":1,"height":1})"), "!missing field `primitives`"},
      {page_with(R"("noteAreas":null)"), "!invalid type: null, expected a sequence"},
      {page_with(R"("pageBorders":null)"), "!invalid type: null, expected a sequence"},
      {page_with(R"("columnBounds":null)"), "!invalid type: null, expected a sequence"},
      {page_with(R"("contentBounds":[1,2,3])"), "!invalid length 3, expected struct DisplayBounds with 4 elements"},
      {page_with(R"("contentBounds":[1,2,3,4,5])"), "!trailing characters"},
      {page_with(R"("x":1,"x":[2])"), R"({"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[]}]})"},
      {with_page(R"([0,1,1,null,[],null,null,null,null,null,[],null,[],null,null,[],1])"), "!trailing characters"},
      {with_page(R"("page")"), "!invalid type: string \"page\", expected struct DisplayPage"},
      {with_page(R"({"pageIndex":0,"width":1e400,"height":1,"primitives":[]})"), "!number out of range"},
  };
  check(cases);
}

// Enum values are accepted as a plain string or as a one-key map holding null, and are written as
// the string. The map form is strict here: `{"back":{}}` fails because an empty object is not
// null. Names are case-sensitive, so `Back` and `Header` are unknown variants.
TEST(DisplayList, BordersAndRegions) {
  // A note area has no required field, so `{}` and `[]` both read and both write `{}`. Its list
  // fields still refuse null, unlike `kind`. A surplus array element is reported as "trailing
  // characters", since the reader expects the closing bracket after the last slot.
  const ListMessageCase cases[] = {
      {page_with(R"("pageBorders":[[10,20,300,400,null,[0.75,"#000000","dashed"]]],"header":{"rId":"rId1","kind":{"header":null},"y":0,"height":24,"primitives":[]},"noteAreas":[{},{"noteIds":[-3,12],"kind":null}])"),
       R"({"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],"pageBorders":[{"x":10,"y":20,"w":300,"h":400,)"
       R"("top":{"width":0.75,"color":"#000000","style":"dashed"}}],"header":{"rId":"rId1","kind":"header","y":0,)"
       R"("height":24,"primitives":[]},"noteAreas":[{},{"noteIds":[-3,12]}]}]})"},
      {page_with(R"("pageBorders":[{"left":{"style":"wave","color":"c","width":1},"zOrder":{"front":null},"h":4,"w":3.0,"y":2,"x":1,"display":0}])"),
       R"({"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],"pageBorders":[{"x":1,"y":2,"w":3.0,"h":4,)"
       R"("zOrder":"front","left":{"width":1,"color":"c","style":"wave"}}]}]})"},
      {page_with(R"("pageBorders":[[10,20,300]])"),
       "!invalid length 3, expected struct PageBorderPrimitive with 9 elements"},
      {page_with(R"("pageBorders":[[1,2,3,4,null,null,null,null,null,null]])"), "!trailing characters"},
      {page_with(R"("pageBorders":[{"x":1,"y":2,"w":3,"h":4,"zOrder":"Back"}])"),
       "!unknown variant `Back`, expected `front` or `back`"},
      {page_with(R"("pageBorders":[{"x":1,"y":2,"w":3,"h":4,"zOrder":{"back":{}}}])"),
       "!invalid type: map, expected unit"},
      {page_with(R"("pageBorders":[{"x":1,"y":2,"w":3,"h":4,"top":null,"top":null}])"), "!duplicate field `top`"},
      {page_with(R"("pageBorders":[{"x":1,"y":2,"w":3,"h":4,"left":{"width":1,"color":"c"}}])"),
       "!missing field `style`"},
      {page_with(R"("pageBorders":[{"x":1,"y":2,"w":3,"h":4,"left":[1,"c"]}])"),
       "!invalid length 2, expected struct PageBorderSide with 3 elements"},
      {page_with(R"("header":{"rId":"r","kind":"Header","y":0,"height":24,"primitives":[]})"),
       "!unknown variant `Header`, expected `header` or `footer`"},
      {page_with(R"("footer":{"rId":"r","kind":{"footer":null},"y":0,"height":24})"), "!missing field `primitives`"},
      {page_with(R"("header":["r","header",0,24])"), "!invalid length 4, expected struct HfRegion with 5 elements"},
      {page_with(R"("header":["r","header",0,24,[],1])"), "!trailing characters"},
      {page_with(R"("footer":["r","footer",0,24.5,[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000"}]])"),
       R"({"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],"footer":{"rId":"r","kind":"footer","y":0,)"
       R"("height":24.5,"primitives":[{"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000"}]}}]})"},
      {page_with(R"("noteAreas":[[],["endnote","s",1,2,3,[],[],[1],[[7,1,2,"a"],{"label":"b"},{"id":null}]]])"),
       R"({"pages":[{"pageIndex":0,"width":1,"height":1,"primitives":[],"noteAreas":[{},{"kind":"endnote",)"
       R"("sectionId":"s","y":1,"height":2,"columns":3,"noteIds":[1],"notes":[{"id":7,"anchorDocStart":1,)"
       R"("anchorDocEnd":2,"label":"a"},{"label":"b"},{}]}]}]})"},
      {page_with(R"("noteAreas":[[null,null,null,null,null,[],[],[],[],1]])"), "!trailing characters"},
      {page_with(R"("noteAreas":[{"noteIds":null}])"), "!invalid type: null, expected a sequence"},
      {page_with(R"("noteAreas":[{"noteIds":[1.5]}])"), "!invalid type: floating point `1.5`, expected i64"},
      {page_with(R"("noteAreas":[{"notes":[{"id":9223372036854775808}]}])"),
       "!invalid value: integer `9223372036854775808`, expected i64"},
      {page_with(R"("noteAreas":[{"columns":-1}])"), "!invalid value: integer `-1`, expected u64"},
      {page_with(R"("noteAreas":[{"notes":[[1,2,3,"l",5]]}])"), "!trailing characters"},
  };
  check(cases);
}

// A depth of 2 gives `[[]]`, and a depth of 0 gives an empty string.
std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The envelope, `pages`, the page and `primitives` take four levels, the primitive a fifth.
TEST(DisplayList, DepthOfKeptAndSkippedValues) {
  // The value of an unknown page key is skipped without counting towards the nesting limit. The
  // million-level case also shows that skipping does not use stack in proportion to depth.
  EXPECT_FALSE(message(page_with(R"("skipped":)" + nested_arrays(1000))).starts_with("!"));
  EXPECT_FALSE(message(page_with(R"("skipped":)" + nested_arrays(1'000'000))).starts_with("!"));
  const std::string rect = R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000","kept":)";
  auto page_holding = [&](std::size_t depth) {
    return with_page(R"({"pageIndex":0,"width":1,"height":1,"primitives":[)" + rect + nested_arrays(depth) + "}]}");
  };
  // A value inside a primitive does count. Five levels are already open around it, so 122 more
  // make 127, which is accepted, and 123 make 128, which is refused. Adding a level to the
  // envelope would shift both numbers.
  EXPECT_FALSE(message(page_holding(122)).starts_with("!"));
  EXPECT_EQ(message(page_holding(123)), "!recursion limit exceeded");
}

// Fields left alone show their defaults: no `contractVersion`, a `pageIndex` of 0, and zero for
// `x`, `y` and `h`, which are still written.
TEST(DisplayList, WritesAPageBuiltInMemory) {
  DisplayList list;
  DisplayPage& page = list.pages.emplace_back();
  // Rounding keeps at most three decimals and drops a fraction of zero: 816.0 becomes 816,
  // 1056.0004 becomes 1056 and 14.6666 becomes 14.667. This differs from numbers read from text,
  // where `816.0` is written back as it came.
  page.width = round_display_number(816.0);
  page.height = round_display_number(1056.0004);
  RectPrimitive rect;
  rect.w = round_display_number(14.6666);
  rect.fill = "#000";
  // Metadata members are written into the primitive's own object after its fields, so `href`
  // follows `fill` with no nested object around it.
  rect.metadata.edit().href = "h";
  page.primitives.emplace_back(rect);
  EXPECT_EQ(write_display_list(list),
            R"({"pages":[{"pageIndex":0,"width":816,"height":1056,"primitives":[{"kind":"rect","x":0,"y":0,)"
            R"("w":14.667,"h":0,"fill":"#000","href":"h"}]}]})");
}

}  // namespace
}  // namespace qo::display
