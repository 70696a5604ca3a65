/*
 * Checks how run formatting becomes an ordered list of marks, and how those marks become the
 * attribute object of a text item. The first test takes both steps in a row, so each case shows
 * the marks and the attributes they lead to. The other two look at each step alone: marks keep
 * null attributes in a fixed order, while the attribute object drops nulls and renames or skips
 * some marks.
 */
#include "edit/seed/run_marks.h"

#include <gtest/gtest.h>

#include "edit/seed/text_forms.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::mark_names;
using seed_test::text_of;

TEST(RunMarks, FormattingGivesMarksAndAttributes) {
  // Flags go by truthiness, so 0 is off and "x" is on. An `auto` color beats its rgb value.
  // Shading becomes a highlight only when its pattern is clear or missing and its fill has an rgb
  // value, with "#" put in front if it isn't there yet; a named highlight wins over it, but "none"
  // doesn't. For `fontSize` and `styleId` a null is enough to create the mark. `snapToGrid` gives
  // a mark only when false, and formatting that isn't an object gives none.
  const struct {
    const char* formatting;
    const char* marks;
    const char* attributes;
  } cases[] = {
      {R"({"bold":true,"italic":0,"hidden":"x"})", "bold,hidden", R"({"bold":true,"hidden":true})"},
      {R"({"underline":{"style":"none","color":"FF0000"}})", "", "{}"},
      {R"({"underline":{"style":"single"}})", "underline", R"({"underline":{"style":"single"}})"},
      {R"({"strike":false,"doubleStrike":true})", "strike", R"({"strike":{"double":true}})"},
      {R"({"color":{"auto":true,"rgb":"FF0000"}})", "", "{}"},
      {R"({"color":{}})", "textColor", R"({"textColor":{}})"},
      {R"({"highlight":"none","shading":{"pattern":"clear","fill":{"rgb":"FFFF00"}}})", "highlight",
       R"({"highlight":"#FFFF00"})"},
      {R"({"shading":{"pattern":"pct10","fill":{"rgb":"FFFF00"}}})", "", "{}"},
      {R"({"shading":{"fill":{"rgb":"#ABCDEF"}}})", "highlight", R"({"highlight":"#ABCDEF"})"},
      {R"({"shading":{"fill":{"rgb":""}}})", "highlight", R"({"highlight":"#"})"},
      {R"({"shading":{"fill":{"themeColor":"accent1"}}})", "", "{}"},
      {R"({"highlight":"yellow","shading":{"pattern":"clear","fill":{"rgb":"FFFF00"}}})", "highlight",
       R"({"highlight":"yellow"})"},
      {R"({"fontSize":null})", "fontSize", R"({"fontSize":{}})"},
      {R"({"fontSizeCs":24})", "fontSize", R"({"fontSize":{"sizeCs":24}})"},
      {R"({"fontFamily":{"ascii":"A","hint":"eastAsia"}})", "fontFamily", R"({"fontFamily":{"ascii":"A"}})"},
      {R"({"vertAlign":"baseline"})", "", "{}"},
      {R"({"vertAlign":"superscript","rtl":1,"shadow":true,"outline":true})", "superscript,textShadow,textOutline,rtl",
       R"({"rtl":true,"superscript":true,"textOutline":true,"textShadow":true})"},
      {R"({"snapToGrid":true})", "", "{}"},
      {R"({"snapToGrid":false})", "snapToGrid", R"({"snapToGrid":false})"},
      {R"({"emphasisMark":"dot","effect":""})", "emphasisMark,textEffect",
       R"({"emphasisMark":{"type":"dot"},"textEffect":{"effect":""}})"},
      {R"({"kerning":16})", "characterSpacing", R"({"characterSpacing":{"kerning":16}})"},
      {R"({"modernEffects":[1]})", "modernTextEffects", R"({"modernTextEffects":{"effects":[1]}})"},
      {R"({"styleId":null})", "runStyle", R"({"runStyle":{}})"},
      {R"([true])", "", "{}"},
  };
  for (const auto& c : cases) {
    const Value formatting = J(c.formatting);
    const auto marks = seed_run_formatting(&formatting);
    EXPECT_EQ(mark_names(marks), c.marks) << c.formatting;
    EXPECT_EQ(text_of(seed_text_attributes(marks)), c.attributes) << c.formatting;
  }
}

TEST(RunMarks, MarkAttributesKeepOrderAndNulls) {
  const Value formatting = J(R"({"underline":{"style":"single"},"color":{"rgb":"112233"}})");
  const auto marks = seed_run_formatting(&formatting);
  ASSERT_EQ(marks.size(), 2u);
  // Keys missing from the formatting are still present as null, in this order, which differs from
  // the sorted order of the attribute object.
  EXPECT_EQ(canonical_entries_text(marks[0].attributes), R"({"style":"single","color":null})");
  EXPECT_EQ(canonical_entries_text(marks[1].attributes),
            R"({"rgb":"112233","themeColor":null,"themeTint":null,"themeShade":null})");
}

TEST(RunMarks, OtherMarksAsAttributes) {
  // Comments and footnote references leave no attribute. Revisions are shortened to `del` and
  // `ins` with `revisionId` as `id`, and a null date is dropped. The later hyperlink replaces the
  // earlier one, and within it the last `href` wins, giving "z". A highlight without attributes
  // becomes null.
  const std::vector<SeedMark> marks = {
      {"comment", {{"id", Value("1")}}},
      {"footnoteRef", {{"id", Value("2")}}},
      {"deletion", {{"revisionId", Value(4)}, {"author", Value("A")}, {"date", Value()}}},
      {"insertion", {{"revisionId", Value("r")}}},
      {"hyperlink", {{"href", Value("x")}, {"tooltip", Value()}}},
      {"hyperlink", {{"href", Value("y")}, {"href", Value("z")}}},
      {"highlight", {}},
  };
  EXPECT_EQ(text_of(seed_text_attributes(marks)),
            R"({"del":{"author":"A","id":4},"highlight":null,"hyperlink":{"href":"z"},"ins":{"id":"r"}})");
}

}  // namespace
