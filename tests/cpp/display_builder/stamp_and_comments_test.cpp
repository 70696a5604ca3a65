/*
 * Checks two steps that work on primitives already painted: stamping content-control data onto
 * them, and filtering them by a callback for comments. The stamping tests read the control keys
 * back out of the written JSON. The filter tests build rectangles that carry their identity in x
 * and a visit count in y, so a single string shows which ones survived, in what order, and whether
 * each was visited exactly once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/display_list/builder/comment_pass.h"
#include "layout/display_list/builder/content_control_stamp.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder {
namespace {

display::Primitive rect() { return display::RectPrimitive{}; }
display::Primitive line() { return display::LinePrimitive{}; }

build_input::SdtGroupIn group(std::string id) {
  build_input::SdtGroupIn g;
  g.id = std::move(id);
  g.sdt_type = "richText";
  return g;
}

// The primitive's content-control keys as the display list writes them.
std::string sdt_keys(const display::Primitive& primitive) {
  // Takes everything from the sdt key up to the primitive's closing brace, which works because the
  // control keys are written last. The quotes in the search string keep sdtPath from matching, so
  // a path without an innermost control gives an empty string.
  const std::string text = display::primitive_text(primitive);
  const auto at = text.find(R"("sdt")");
  return at == std::string::npos ? "" : text.substr(at, text.size() - at - 1);
}

TEST(ContentControlStamp, InnermostControlAndPath) {
  // The tag and the checked flag are set on the outer control alone, so they must show up in the
  // path entry for o and not in the innermost sdt.
  build_input::SdtGroupIn outer = group("o");
  outer.tag = "t";
  outer.checked = true;
  const std::vector<build_input::SdtGroupIn> groups = {outer, group("i")};
  std::vector<display::Primitive> drawn = {rect(), line(), rect()};
  // Stands for a primitive that an inner painter has already stamped. Stamping from outside must
  // keep its control and add no path to it.
  std::get<display::RectPrimitive>(drawn[2]).metadata.edit().sdt = innermostSdtAttrs(group("deeper"), 3);
  stampSdtAttrs(drawn, groups);
  EXPECT_EQ(sdt_keys(drawn[0]),
            R"("sdt":{"groupId":"i","sdtType":"richText","depth":2},"sdtPath":[{"groupId":"o","sdtType":"richText",)"
            R"("depth":1,"tag":"t","checked":true},{"groupId":"i","sdtType":"richText","depth":2}])");
  EXPECT_EQ(sdt_keys(drawn[1]), "");  // lines are never stamped
  EXPECT_EQ(sdt_keys(drawn[2]), R"("sdt":{"groupId":"deeper","sdtType":"richText","depth":3})");

  std::vector<display::Primitive> single = {rect()};
  stampSdtAttrs(single, std::vector{group("a")});
  EXPECT_EQ(sdt_keys(single[0]),
            R"("sdt":{"groupId":"a","sdtType":"richText","depth":1},"sdtPath":[{"groupId":"a","sdtType":"richText",)"
            R"("depth":1}])");

  // A path without an innermost control is replaced; no groups change nothing.
  std::vector<display::Primitive> pathed = {rect()};
  // Sets the path but no sdt. The absence of an innermost control is what lets the second stamp
  // overwrite the path, and no entry of the old one may remain.
  std::get<display::RectPrimitive>(pathed[0]).metadata.edit().sdt_path = sdtPathOf(std::vector{group("old")});
  const std::string before = display::primitive_text(pathed[0]);
  stampSdtAttrs(pathed, {});
  EXPECT_EQ(display::primitive_text(pathed[0]), before);
  stampSdtAttrs(pathed, std::vector{group("new")});
  EXPECT_EQ(sdt_keys(pathed[0]).find("old"), std::string::npos);
}

TEST(CommentPass, AuthorColours) {
  build_input::CommentAuthorIn author;
  EXPECT_EQ(commentAuthorColor(author), "#c67c00");
  author.palette_index = 9;
  EXPECT_EQ(commentAuthorColor(author), "#1565c0");
  // The largest 64-bit index must still give a colour, so the lookup may not assume an index
  // within the palette.
  author.palette_index = 18446744073709551615u;
  EXPECT_EQ(commentAuthorColor(author), "#455a64");
  // A colour given by the author wins over the palette index and is returned unchanged, even when
  // it is empty or a plain word.
  author.color = "";
  EXPECT_EQ(commentAuthorColor(author), "");
  author.color = "red";
  EXPECT_EQ(commentAuthorColor(author), "red");
}

// Drops the primitives whose x is odd and marks the others, to show order and single visits.
bool drop_odd(const CommentFilterContext&, display::Primitive& primitive) {
  auto& r = std::get<display::RectPrimitive>(primitive);
  r.y = json::Number::from_u64(r.y.u + 1);
  return r.x.u % 2 == 0;
}

std::vector<display::Primitive> rects(const std::vector<std::uint64_t>& xs) {
  std::vector<display::Primitive> out;
  for (std::uint64_t x : xs) {
    display::RectPrimitive r;
    r.x = json::Number::from_u64(x);
    r.y = json::Number::from_u64(0);
    out.push_back(r);
  }
  return out;
}

// A survivor gets an exclamation mark when its y is not exactly 1, meaning it was skipped or
// visited more than once. The expected strings contain none.
std::string xs_of(const std::vector<display::Primitive>& list) {
  std::string out;
  for (const auto& p : list) {
    const auto& r = std::get<display::RectPrimitive>(p);
    out += std::to_string(r.x.u) + (r.y.u == 1 ? "" : "!") + " ";
  }
  return out;
}

TEST(CommentPass, FiltersEveryListInOrder) {
  const CommentFilterContext context;
  // The drops fall at the front, at the end, on the whole list and in between, and one list is
  // empty.
  const std::pair<std::vector<std::uint64_t>, std::string> cases[] = {
      {{1, 2, 4}, "2 4 "}, {{2, 4, 5}, "2 4 "}, {{1, 3}, ""}, {{2, 3, 4, 5, 6}, "2 4 6 "}, {{}, ""},
  };
  for (const auto& [xs, expected] : cases) {
    auto list = rects(xs);
    BuildBudget budget;
    retainCommentHighlights(list, context, &drop_odd, budget);
    EXPECT_EQ(xs_of(list), expected);
  }
  // The page has a footer and one note area with two lists, each holding an odd and an even x, so
  // a list the pass missed would leave its odd number in the joined text.
  std::vector<display::DisplayPage> pages(1);
  pages[0].primitives = rects({1, 2});
  pages[0].footer.emplace().primitives = rects({3, 4});
  pages[0].note_areas.emplace_back();
  pages[0].note_areas[0].separator_primitives = rects({5, 6});
  pages[0].note_areas[0].primitives = rects({7, 8});
  BuildBudget budget;
  runCommentPass(pages, context, &drop_odd, budget);
  EXPECT_EQ(xs_of(pages[0].primitives) + xs_of(pages[0].footer->primitives) +
                xs_of(pages[0].note_areas[0].separator_primitives) + xs_of(pages[0].note_areas[0].primitives),
            "2 4 6 8 ");
  // The page had no header, and the pass must not create one while looking for lists.
  EXPECT_FALSE(pages[0].header);
}

}  // namespace
}  // namespace qo::display_builder
