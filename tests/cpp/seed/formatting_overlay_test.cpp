/*
 * Checks how layers of formatting combine: run and paragraph overlays on a base, null removal, and
 * the lookup of a style's formatting through defaults, a cell overlay and the style itself. The
 * merge tests parse two JSON layers and compare the merged text. The later tests build a
 * SeedStyleContext, by hand or from a style sheet, and resolve style ids against it. Results may
 * be absent, which is kept apart from an empty object throughout.
 */
#include "edit/seed/formatting_overlay.h"

#include <gtest/gtest.h>

#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// Prints an absent result as "absent", so it can't be confused with {} or null, which are real
// merge results.
std::string merged_text(const OptValue& merged) { return merged ? text_of(*merged) : "absent"; }

// Keys of the overlay win one by one, and an explicit null is stored: bold null over a base
// without bold gives "bold":null. Underline merges member by member, so a new colour keeps the
// base's style. With no base colour, an automatic one is left out altogether, giving {}. A base
// that is not an object, such as 5, gives way to the overlay.
TEST(FormattingOverlay, MergeFormattingCases) {
  const struct {
    const char* base;
    const char* overlay;
    const char* expected;
  } cases[] = {
      // An overlay colour that only says automatic keeps the base's colour.
      {R"({"color":{"rgb":"111111"}})", R"({"color":{"auto":true}})", R"({"color":{"rgb":"111111"}})"},
      {R"({"color":{"rgb":"111111"}})", R"({"color":{"auto":true,"rgb":"FF0000"}})", R"({"color":{"auto":true,"rgb":"FF0000"}})"},
      {R"({"color":{"rgb":"111111"}})", R"({"color":{"auto":false}})", R"({"color":{"auto":false}})"},
      {R"({})", R"({"color":{"auto":true}})", R"({})"},
      // Colours replace whole.
      {R"({"color":{"rgb":"FF0000","themeColor":"accent1"}})", R"({"color":{"rgb":"00FF00"}})", R"({"color":{"rgb":"00FF00"}})"},
      // Naming a script slot drops both of the base's keys of that slot.
      {R"({"fontFamily":{"ascii":"A","asciiTheme":"minorHAnsi","cs":"B"}})", R"({"fontFamily":{"ascii":"C","hint":"eastAsia"}})",
       R"({"fontFamily":{"ascii":"C","cs":"B","hint":"eastAsia"}})"},
      {R"({"underline":{"style":"single"}})", R"({"underline":{"color":"FF0000"},"bold":null})",
       R"({"bold":null,"underline":{"color":"FF0000","style":"single"}})"},
      {R"({"bold":true})", R"({"color":"red"})", R"({"bold":true,"color":"red"})"},
      {R"(5)", R"({"bold":true})", R"({"bold":true})"},
  };
  for (const auto& c : cases) {
    // Both layers are named variables because merge_formatting takes pointers, and the address of
    // J's temporary result can't be taken.
    const Value base = J(c.base);
    const Value overlay = J(c.overlay);
    EXPECT_EQ(merged_text(merge_formatting(&base, &overlay)), c.expected) << c.base << " + " << c.overlay;
  }
  // With no overlay the base comes back untouched, even when it is an array; with neither layer
  // the result is absent.
  const Value not_object = J("[1]");
  EXPECT_EQ(merged_text(merge_formatting(&not_object, nullptr)), "[1]");
  EXPECT_EQ(merged_text(merge_formatting(nullptr, nullptr)), "absent");
}

// The two indent keys act as a pair led by indentFirstLine. An overlay of 720 drops the base's
// hangingIndent, and an overlay that has hangingIndent without indentFirstLine loses it, with or
// without a base. A null numPr leaves the base's numbering, whereas a null spaceAfter is stored as
// null. numPr merges by member: numId 4 over numId 3 with ilvl 1 keeps ilvl 1.
TEST(FormattingOverlay, MergeParagraphFormattingCases) {
  const struct {
    const char* base;  // nullptr: absent
    const char* overlay;
    const char* expected;
  } cases[] = {
      {R"({"indentFirstLine":360,"hangingIndent":true})", R"({"indentFirstLine":720})", R"({"indentFirstLine":720})"},
      {R"({"indentFirstLine":360})", R"({"hangingIndent":true})", R"({"indentFirstLine":360})"},
      {R"({"numPr":{"numId":3}})", R"({"numPr":null})", R"({"numPr":{"numId":3}})"},
      {R"({"numPr":{"numId":3,"ilvl":1}})", R"({"numPr":{"numId":4}})", R"({"numPr":{"ilvl":1,"numId":4}})"},
      {nullptr, R"({"hangingIndent":true,"spaceAfter":0})", R"({"spaceAfter":0})"},
      {R"({"runProperties":{"bold":true}})", R"({"runProperties":{"italic":true}})",
       R"({"runProperties":{"bold":true,"italic":true}})"},
      // A non-object run formatting with none below leaves the paragraph formatting as it is.
      {R"({})", R"({"runProperties":7})", R"({})"},
      {R"({"spaceAfter":100})", R"({"spaceAfter":null})", R"({"spaceAfter":null})"},
  };
  for (const auto& c : cases) {
    // Keeps the parsed base alive in a local, since the merge receives a pointer to it through
    // opt_ptr.
    const OptValue base = c.base ? OptValue(J(c.base)) : std::nullopt;
    const Value overlay = J(c.overlay);
    EXPECT_EQ(merged_text(merge_paragraph_formatting(opt_ptr(base), &overlay)), c.expected) << c.overlay;
  }
}

TEST(FormattingOverlay, StripNulls) {
  struct Case {
    const char* value;
    const char* expected;
  };
  // Nulls go from objects at every depth, after and before other members; arrays keep theirs.
  const Case cases[] = {
      {R"({"a":null,"b":[null,{"c":null}]})", R"({"b":[null,{}]})"},
      {R"({"a":{"b":null,"c":1},"d":[{"e":null,"f":[{"g":null}]}],"h":2,"i":null})", R"({"a":{"c":1},"d":[{"f":[{}]}],"h":2})"},
      {R"([{"a":null},null,[{"b":null,"c":"x"}],3])", R"([{},null,[{"c":"x"}],3])"},
      {R"({"a":1,"b":"x","c":[true,{"d":false}]})", R"({"a":1,"b":"x","c":[true,{"d":false}]})"},
      {"null", "null"},
      {"7", "7"},
  };
  // Array nulls must stay because removing them would shift the positions of later elements.
  for (const Case& c : cases) EXPECT_EQ(text_of(strip_json_nulls(J(c.value))), c.expected) << c.value;
  // The map form has no way to hold an array or a number, so these give an empty map, just like an
  // object whose one member is null.
  EXPECT_TRUE(json_map_without_nulls(J("[1]")).empty());
  EXPECT_TRUE(json_map_without_nulls(J("3")).empty());
  EXPECT_TRUE(json_map_without_nulls(J(R"({"a":null})")).empty());
}

// Shared styles for the resolving and comparing tests. No document defaults are set here, so a
// resolved value comes from a style unless the test adds its own layer.
SeedStyleContext styled_context() {
  SeedStyleContext context;
  context.resolve_styles = true;
  context.default_paragraph_style = "Normal";
  context.styles.emplace("Normal", J(R"({"pPr":{"spaceAfter":200},"rPr":{"fontSize":22}})"));
  context.styles.emplace("Heading", J(R"({"pPr":{"keepNext":true},"rPr":{"bold":true,"fontSize":32}})"));
  context.styles.emplace("Big", J(R"({"rPr":{"fontSize":40,"color":{"rgb":"FF0000"}}})"));
  context.styles.emplace("NotBold", J(R"({"rPr":{"bold":false}})"));
  return context;
}

// Separates three outcomes: no id asked for, an id that can't be found, and an id replaced by the
// default paragraph style.
TEST(FormattingOverlay, ResolveStyleFormatting) {
  const SeedStyleContext empty;
  // Without an id, an empty context still supplies built-in paragraph spacing (259 auto, 160
  // after) but no run formatting.
  StyleFormatting none = resolve_style_formatting(empty, std::nullopt);
  EXPECT_EQ(merged_text(none.paragraph), R"({"lineSpacing":259,"lineSpacingRule":"auto","spaceAfter":160})");
  EXPECT_FALSE(none.run);
  // A missing style id in the same context gives neither.
  StyleFormatting missing = resolve_style_formatting(empty, std::string_view("Nope"));
  EXPECT_FALSE(missing.paragraph);
  EXPECT_FALSE(missing.run);

  const SeedStyleContext context = styled_context();
  // An unknown id falls back to the default paragraph style.
  EXPECT_EQ(merged_text(resolve_style_formatting(context, std::string_view("Nope")).paragraph), R"({"spaceAfter":200})");
  EXPECT_EQ(merged_text(resolve_style_formatting(context, std::string_view("Heading")).run), R"({"bold":true,"fontSize":32})");
  // Document defaults apply even when the named default style is not among the styles.
  SeedStyleContext no_styles;
  no_styles.default_paragraph_style = "Normal";
  no_styles.document_defaults = J(R"({"pPr":{"spaceAfter":1}})");
  EXPECT_EQ(merged_text(resolve_style_formatting(no_styles, std::string_view("Normal")).paragraph), R"({"spaceAfter":1})");
}

TEST(FormattingOverlay, CellOverlayLiesBetweenDefaultsAndStyle) {
  SeedStyleContext context = styled_context();
  // Three layers set overlapping keys to show the order. spaceAfter goes 10, 20, then 200 from
  // Normal; spaceBefore stops at the cell's 20 because Normal has none; jc is set in the defaults
  // alone and survives.
  context.document_defaults = J(R"({"pPr":{"spaceAfter":10,"spaceBefore":10,"jc":"left"}})");
  context.paragraph_overlay = J(R"({"spaceAfter":20,"spaceBefore":20})");
  // The cell beats the defaults and loses to the style's own spaceAfter.
  EXPECT_EQ(merged_text(resolve_style_formatting(context, std::string_view("Normal")).paragraph),
            R"({"jc":"left","spaceAfter":200,"spaceBefore":20})");
}

// Normal and Big count as the same although their sizes are 22 and 40 and Big adds a colour, so
// neither size nor colour takes part. Bold does: true differs from an explicit false.
TEST(FormattingOverlay, SameBasicRunFormatting) {
  const SeedStyleContext context = styled_context();
  EXPECT_TRUE(same_basic_run_formatting(context, std::string_view("Normal"), std::string_view("Big")));
  EXPECT_FALSE(same_basic_run_formatting(context, std::string_view("Heading"), std::string_view("NotBold")));
  // Bold set in one style and missing from the other is a difference too.
  EXPECT_FALSE(same_basic_run_formatting(context, std::string_view("Heading"), std::string_view("Normal")));
}

// The paragraph style flagged as default wins over Normal, even though Normal comes first in the
// list.
TEST(FormattingOverlay, StyleContextFromSheet) {
  const SeedStyleContext context = style_context_from_sheet(J(R"({
    "docDefaults":{"pPr":{"spaceAfter":160}},
    "styles":[{"styleId":"Normal","type":"paragraph"},
              {"styleId":"Body","type":"paragraph","default":true},
              {"styleId":"Grid","type":"table","default":true},
              {"styleId":"Emph","type":"character"}]})"));
  EXPECT_TRUE(context.resolve_styles);
  EXPECT_EQ(context.default_paragraph_style, "Body");
  EXPECT_EQ(context.default_table_style, "Grid");
  // Emph carries no default flag, and a character style is not promoted to default without one.
  EXPECT_FALSE(context.default_character_style);
  // Styles of all three types share one map, whether or not they are defaults.
  EXPECT_EQ(context.styles.size(), 4u);
  // When no paragraph style is flagged, Normal serves as the default.
  EXPECT_EQ(style_context_from_sheet(J(R"({"styles":[{"styleId":"Normal","type":"paragraph"}]})")).default_paragraph_style,
            "Normal");
}

}  // namespace
