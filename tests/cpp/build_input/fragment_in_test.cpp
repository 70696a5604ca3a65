/*
 * Feeds JSON text for page fragments to read_fragment_in and compares the result, printed back as
 * JSON, with an expected string. Good and bad input share one path: fragment_of normalizes the
 * text, reads it and hands the result to outcome, which gives either the printed fragment or the
 * error message behind a `!`. The case tables can therefore hold plain strings for both. Further
 * tests check the key matchers by number, the failure of a page list through one fragment, and how
 * reading time grows with page size.
 */
#include <gtest/gtest.h>
#include "support/growth.h"

#include <string>

#include "build_input_cases.h"
#include "common/json/content.h"
#include "layout/build_input/fragment_in_json.h"
#include "layout/build_input/page_in_json.h"

namespace qo::build_input {
namespace {

using testing::Case;
using testing::normalized;
using testing::outcome;
using testing::tree;

// Normalizing first lets an integer key be written as a float: `"pmStart":10.0` comes back as
// `10`, while 2.5 keeps its fraction and is refused by an integer key. Float keys print with a
// decimal point either way, so `"x":1` returns as `1.0`.
std::string fragment_of(std::string_view text) {
  return outcome(read_fragment_in(normalized(text)), kFragmentInJson);
}

TEST(FragmentIn, ReadsEveryKind) {
  // The expected strings also fix what is filled in and what is dropped. The bare paragraph gets
  // 0.0 for its box and 0 for its lines, while its absent pmStart stays out of the print. A key
  // that one kind reads may be skipped by another: zIndex counts for textBox and shape, but the
  // chart ignores it even when it holds a string. In the array form the kind comes first and the
  // rest follow by position, so `["chart","c1",10,20]` gives blockId, x and y.
  const Case cases[] = {
      {R"({"kind":"paragraph","blockId":"p1"})",
       R"({"kind":"paragraph","blockId":"p1","x":0.0,"y":0.0,"width":0.0,"height":0.0,"fromLine":0,"toLine":0})"},
      {R"({"kind":"paragraph","blockId":7,"x":1,"y":2,"width":3,"height":4.5,"fromLine":2,"toLine":5,)"
       R"("pmStart":10.0,"pmEnd":20,"carriedFromPrev":true,"carriedToNext":false,"resolvedLines":[{"x":null}]})",
       R"({"kind":"paragraph","blockId":7,"x":1.0,"y":2.0,"width":3.0,"height":4.5,"fromLine":2,"toLine":5,)"
       R"("pmStart":10,"pmEnd":20,"carriedFromPrev":true,"carriedToNext":false})"},
      {R"({"kind":"paragraph","blockId":null,"pmStart":null})",
       R"({"kind":"paragraph","blockId":null,"x":0.0,"y":0.0,"width":0.0,"height":0.0,"fromLine":0,"toLine":0})"},
      {R"({"kind":"table","blockId":"t","rowStart":1,"rowEnd":3,"clipTop":4.5,"clipBottom":9,"headerRowCount":1.0,)"
       R"("carriedFromPrev":true,"carriedToNext":true,"pmStart":5,"isFloating":true})",
       R"({"kind":"table","blockId":"t","x":0.0,"y":0.0,"width":0.0,"height":0.0,"rowStart":1,"rowEnd":3,)"
       R"("clipTop":4.5,"clipBottom":9.0,"headerRowCount":1,"carriedFromPrev":true,"carriedToNext":true})"},
      {R"({"kind":"image","blockId":"i","pmStart":1,"pmEnd":2,"isAnchored":true,"zIndex":3})",
       R"({"kind":"image","blockId":"i","x":0.0,"y":0.0,"width":0.0,"height":0.0,"pmStart":1,"pmEnd":2})"},
      {R"({"kind":"textBox","blockId":"b","isFloating":true,"zIndex":2.0,"pmEnd":-4})",
       R"({"kind":"textBox","blockId":"b","x":0.0,"y":0.0,"width":0.0,"height":0.0,"pmEnd":-4,)"
       R"("isFloating":true,"zIndex":2})"},
      {R"({"kind":"shape","blockId":"s","docStart":1,"docEnd":2,"pmStart":3,"pmEnd":4,"isAnchored":false,"zIndex":-1})",
       R"({"kind":"shape","blockId":"s","x":0.0,"y":0.0,"width":0.0,"height":0.0,"docStart":1,"docEnd":2,)"
       R"("pmStart":3,"pmEnd":4,"isAnchored":false,"zIndex":-1})"},
      {R"(["chart","c1",10,20])",
       R"({"kind":"chart","blockId":"c1","x":10.0,"y":20.0,"width":0.0,"height":0.0})"},
      {R"({"kind":"chart","blockId":"c","docStart":8,"isAnchored":"x","zIndex":"y"})",
       R"({"kind":"chart","blockId":"c","x":0.0,"y":0.0,"width":0.0,"height":0.0,"docStart":8})"},
      // Unknown kinds are read unread, with no blockId required.
      {R"({"kind":"sectionBreak"})", R"({"kind":"unsupported"})"},
      {R"({"kind":"Paragraph","x":"bad"})", R"({"kind":"unsupported"})"},
      {R"(["sectionBreak"])", R"({"kind":"unsupported"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(fragment_of(c.input), c.expected) << c.input;
}

TEST(FragmentIn, Errors) {
  // The lengths in these messages leave out the kind: `["paragraph"]` has length 0, and the eight
  // values after `"image"` are one more than its seven keys. blockId has no default and must be
  // present, though null is accepted for it. For a box value it is the other way round: x may be
  // left out but may not be null.
  const Case cases[] = {
      {R"({"kind":"paragraph"})", "!missing field `blockId`"},
      {R"({"blockId":"p1"})", "!missing field `kind`"},
      {"[]", "!missing field `kind`"},
      {R"({"kind":3,"blockId":"p1"})", "!invalid type: integer `3`, expected variant identifier"},
      // The kind is judged before any value of the body.
      {R"({"kind":null,"x":null})", "!invalid type: null, expected variant identifier"},
      {R"(["paragraph"])", "!invalid length 0, expected struct ParagraphFragmentIn with 11 elements"},
      {R"(["table"])", "!invalid length 0, expected struct TableFragmentIn with 12 elements"},
      {R"(["image"])", "!invalid length 0, expected struct ImageFragmentIn with 7 elements"},
      {R"(["textBox"])", "!invalid length 0, expected struct TextBoxFragmentIn with 9 elements"},
      {R"(["shape"])", "!invalid length 0, expected struct ShapeFragmentIn with 11 elements"},
      {R"(["chart"])", "!invalid length 0, expected struct ChartFragmentIn with 9 elements"},
      {R"(["sectionBreak",1])", "!invalid length 1, expected 0 elements in sequence"},
      {R"(["image","i",0,0,0,0,1,2,3])", "!invalid length 8, expected 7 elements in sequence"},
      // An element before the surplus fails first.
      {R"(["image","i","x",0,0,0,1,2,3])", R"(!invalid type: string "x", expected f64)"},
      {"null", "!invalid type: null, expected internally tagged enum FragmentIn"},
      {R"("paragraph")", R"(!invalid type: string "paragraph", expected internally tagged enum FragmentIn)"},
      {R"({"kind":"paragraph","blockId":"p","x":null})", "!invalid type: null, expected f64"},
      {R"({"kind":"paragraph","blockId":"p","fromLine":-1})", "!invalid value: integer `-1`, expected usize"},
      {R"({"kind":"paragraph","blockId":"p","fromLine":2.5})", "!invalid type: floating point `2.5`, expected usize"},
      {R"({"kind":"table","blockId":"p","headerRowCount":-1})", "!invalid value: integer `-1`, expected usize"},
      {R"({"kind":"textBox","blockId":"b","zIndex":2.5})", "!invalid type: floating point `2.5`, expected i64"},
      {R"({"kind":"paragraph","blockId":"p","carriedToNext":"true"})",
       R"(!invalid type: string "true", expected a boolean)"},
      {R"({"kind":"shape","blockId":"s","pmStart":9223372036854775808})",
       "!invalid value: integer `9223372036854775808`, expected i64"},
  };
  for (const Case& c : cases) EXPECT_EQ(fragment_of(c.input), c.expected) << c.input;
}

TEST(FragmentIn, KindMatcher) {
  // The position in this array is the expected number, so the order must follow the matcher's
  // numbering. `Paragraph` differs from the first string by its capital alone, matches no kind and
  // gives 6, the count of known kinds.
  const char* kinds[] = {"paragraph", "table", "image", "textBox", "shape", "chart", "Paragraph"};
  for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(match_fragment_kind(json::Value(kinds[i])).value(), i);
  EXPECT_EQ(match_fragment_kind(json::Value(3)).error().message, "invalid type: integer `3`, expected variant identifier");
  // Field numbers start at 0 without the kind, and an unknown key gives the number of keys.
  // carriedToNext is 10, the last of the eleven elements named in the paragraph's length error,
  // and the skipped resolvedLines gives 11. In the same way table pmStart gives 12, image zIndex 7
  // and chart isAnchored 9, whereas zIndex is a real key of the text box at 8 and of the shape at
  // 10.
  EXPECT_EQ(match_paragraph_fragment_field("carriedToNext"), 10u);
  EXPECT_EQ(match_paragraph_fragment_field("resolvedLines"), 11u);
  EXPECT_EQ(match_table_fragment_field("pmStart"), 12u);
  EXPECT_EQ(match_image_fragment_field("zIndex"), 7u);
  EXPECT_EQ(match_text_box_fragment_field("zIndex"), 8u);
  EXPECT_EQ(match_shape_fragment_field("zIndex"), 10u);
  EXPECT_EQ(match_chart_fragment_field("isAnchored"), 9u);
}

TEST(FragmentIn, OneBadFragmentFailsThePageList) {
  // The first image is complete and the second lacks blockId. There is no partial result: the
  // fragment's own message comes out unchanged, with no page or fragment position added.
  auto pages = read_page_in(tree(R"([{"fragments":[{"kind":"image","blockId":1},{"kind":"image"}]}])"));
  ASSERT_FALSE(pages);
  EXPECT_EQ(pages.error().message, "missing field `blockId`");
}

// A page of n paragraph fragments, each carrying resolved lines the reader skips, reads in time
// linear in n.
TEST(FragmentIn, LargePageReadsQuickly) {
  // Building happens when reading is called with a count, and the closure it returns only reads
  // and checks, so the cost of building the tree stays out of it.
  const auto reading = [](std::size_t count) {
    json::Array fragments;
    const json::Value lines = tree(R"([{"segments":[{"run":{"kind":"text","text":"some words here"},"text":"x"}]}])");
    for (std::size_t i = 0; i < count; ++i) {
      json::Object f;
      f.insert_or_assign("kind", json::Value("paragraph"));
      f.insert_or_assign("blockId", json::Value(static_cast<int>(i)));
      f.insert_or_assign("y", json::Value(static_cast<int>(i) * 1.5));
      f.insert_or_assign("resolvedLines", lines);
      fragments.push_back(json::Value(std::move(f)));
    }
    json::Object page;
    page.insert_or_assign("fragments", json::Value(std::move(fragments)));
    json::Array pages;
    pages.push_back(json::Value(std::move(page)));
    // The init capture makes the closure own its tree, so it can run after the locals above are
    // gone.
    return [value = json::Value(std::move(pages)), count] {
      auto read = read_page_in(value);
      // On failure this returns from the closure alone, before the missing result is used;
      // ASSERT_TRUE needs the closure to return void.
      ASSERT_TRUE(read);
      EXPECT_EQ(read->at(0).fragments.size(), count);
    };
  };
  // The two counts differ tenfold, so linear work grows about tenfold between them, while work
  // quadratic in the count would grow about a hundredfold.
  EXPECT_TRUE(qo::test_support::grows_at_most(reading, 10000, 100000, 30));
}

}  // namespace
}  // namespace qo::build_input
