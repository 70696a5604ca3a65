/*
 * Checks how a paragraph given as JSON becomes the attribute map of its paragraph mark. The
 * attribute tests parse a literal, run it through `seed_paragraph` and compare keys as text, where
 * a missing key and a stored null read differently. Direct formatting, list rendering and the
 * styles of one shared context compete for the same keys, so the tables pin which source wins. The
 * last two tests build the mark in its held form, compare it entry by entry with the JSON form,
 * and check that a number too large to hold is refused.
 */
#include "edit/seed/paragraph_attributes.h"

#include <gtest/gtest.h>

#include "edit/core/json_to_any.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Object;
using qo::json::Value;
using seed_test::J;
using seed_test::text_of;

// Everything after the paragraph defaults to empty, so a test passes only what it is about. The
// default context leaves styles unresolved; a test that needs them passes `styled()`.
Object paragraph_attributes_seed(const char* paragraph, const SeedStyleContext& context = {}, std::span<const StoryItem> items = {},
            std::span<const std::uint64_t> counts = {}, std::optional<std::vector<Value>> boundaries = std::nullopt) {
  return seed_paragraph(J(paragraph), context, items, counts, std::move(boundaries));
}

// A null value prints as the bare key and any other as `key=text`, so one string shows both which
// keys exist and which of them are filled. Entries follow the map's iteration order, so a
// comparison pins that order too.
std::string keys_of(const Object& map) {
  std::string out;
  for (const auto& [key, value] : map) out += std::string(key.view()) + (value.is_null() ? "" : "=" + text_of(value)) + ";";
  return out;
}

// Keeps a missing key apart from a stored null, which prints as `null`. A stored string prints
// with its JSON quotes, so it can't be mistaken for the bare word used for a missing key.
std::string at(const Object& map, std::string_view key) { return map.contains(key) ? text_of(map.at(key)) : "absent"; }

// Each layer sets something different, so a result shows where it came from: size 20 can only be
// the document defaults, color 111111 and spacing 100 only Normal, bold only Strong.
SeedStyleContext styled() {
  SeedStyleContext context;
  context.resolve_styles = true;
  context.default_paragraph_style = "Normal";
  context.document_defaults = J(R"({"rPr":{"fontSize":20}})");
  context.styles.emplace("Normal", J(R"({"rPr":{"color":{"rgb":"111111"}},"pPr":{"spaceAfter":100}})"));
  // Numbering, left indent and hanging first line sit together in one style, so a case can
  // override one of them and see what happens to the others.
  context.styles.emplace("List", J(R"({"pPr":{"numPr":{"numId":5},"indentLeft":720,"indentFirstLine":360,"hangingIndent":true,"contextualSpacing":true}})"));
  // A numId of 0 that comes from a style leaves `numPr` out of the map, while a numId of 0 set
  // directly on the paragraph is kept.
  context.styles.emplace("NoList", J(R"({"pPr":{"numPr":{"numId":0},"indentFirstLine":1}})"));
  context.styles.emplace("Strong", J(R"({"rPr":{"bold":true}})"));
  return context;
}

TEST(ParagraphAttributes, NonObjectParagraph) {
  // Without styles, a paragraph that isn't an object still gets the full set of base keys. They
  // are all null except `hangingIndent`, which falls back to false.
  EXPECT_EQ(keys_of(paragraph_attributes_seed("7")),
            "afterAutospacing;alignment;autoSpaceDE;autoSpaceDN;beforeAutospacing;bidi;borders;defaultTextFormatting;"
            "hangingIndent=false;indentFirstLine;indentLeft;indentRight;keepLines;keepNext;lineSpacing;lineSpacingRule;"
            "outlineLevel;pageBreakBefore;shading;snapToGrid;spaceAfter;spaceAfterLines;spaceBefore;spaceBeforeLines;"
            "spacingExplicit;tabs;widowControl;");
  // With styles resolved the default style is still asked.
  const Object resolved = paragraph_attributes_seed("7", styled());
  // The 100 comes from Normal, reached as the default style because a bare number can't name a
  // style of its own.
  EXPECT_EQ(at(resolved, "spaceAfter"), "100");
  // Both layers show in the merge: the color is Normal's and the size is from the document
  // defaults.
  EXPECT_EQ(at(resolved, "defaultTextFormatting"), R"({"color":{"rgb":"111111"},"fontSize":20})");
}

// Direct formatting beats the style: numId 0 on the paragraph stays in `numPr` although List says
// 5. `contextualSpacing` appears only when styles are resolved, even if the paragraph sets it
// itself. A `spacingExplicit` of 0 turns into null, while the string "yes" passes through
// unchanged. `_originalFormatting` loses its null members, and is left out when formatting itself
// is null.
TEST(ParagraphAttributes, FormattingAndListKeys) {
  // For list rendering, an empty font family, a hidden flag of false, and a marker size of 0 or of
  // string type leave their keys out, but an empty `levelNumFmts` array is kept. A marker size
  // comes out as a floating-point number, so 12 reads as 12.0. List rendering that isn't an object
  // is ignored.
  const struct {
    const char* paragraph;
    bool resolve;
    const char* key;
    const char* expected;
  } cases[] = {
      {R"({"formatting":null})", false, "_originalFormatting", "absent"},
      {R"({"formatting":{"alignment":null,"x":null,"styleId":"S"}})", false, "_originalFormatting", R"({"styleId":"S"})"},
      {R"({"formatting":{"alignment":null}})", false, "alignment", "null"},
      {R"({"formatting":{"contextualSpacing":true}})", false, "contextualSpacing", "absent"},
      {R"({"formatting":{"contextualSpacing":true}})", true, "contextualSpacing", "true"},
      {R"({"formatting":{"styleId":"List"}})", true, "contextualSpacing", "true"},
      {R"({"formatting":{"spacingExplicit":0}})", false, "spacingExplicit", "null"},
      {R"({"formatting":{"spacingExplicit":"yes"}})", false, "spacingExplicit", R"("yes")"},
      {R"({"formatting":{"numPr":{"numId":0}, "styleId":"List"}})", true, "numPr", R"({"numId":0})"},
      {R"({"formatting":{"styleId":"List"}})", true, "numPr", R"({"numId":5})"},
      {R"({"formatting":{"styleId":"NoList"}})", true, "numPr", "absent"},
      {R"({"listRendering":{"markerFontSize":12,"markerFontFamily":"","markerHidden":0,"levelNumFmts":[],"numFmt":"decimal","markerSuffix":"tab"}})",
       false, "listMarkerFontSize", "12.0"},
      {R"({"listRendering":{"markerFontSize":0}})", false, "listMarkerFontSize", "absent"},
      {R"({"listRendering":{"markerFontSize":"9"}})", false, "listMarkerFontSize", "absent"},
      {R"({"listRendering":{"markerFontSize":10.5}})", false, "listMarkerFontSize", "10.5"},
      {R"({"listRendering":{"markerFontFamily":""}})", false, "listMarkerFontFamily", "absent"},
      {R"({"listRendering":{"markerHidden":false}})", false, "listMarkerHidden", "absent"},
      {R"({"listRendering":{"levelNumFmts":[]}})", false, "listLevelNumFmts", "[]"},
      {R"({"listRendering":{"numFmt":"bullet","indentLeft":720}})", false, "listNumFmt", R"("bullet")"},
      {R"({"listRendering":"x","formatting":{}})", false, "indentLeft", "null"},
  };
  for (const auto& c : cases) {
    // The context is rebuilt for each case, so no case can depend on what an earlier one did to
    // it.
    const SeedStyleContext context = c.resolve ? styled() : SeedStyleContext{};
    EXPECT_EQ(at(paragraph_attributes_seed(c.paragraph, context), c.key), c.expected) << c.paragraph << " " << c.key;
  }
}

// A direct first-line indent of 0 yields to list rendering (360, hanging), yet it beats the one
// from the style: with List it gives 0 and clears the hanging flag, just as 240 does. A direct
// numId of 0 drops List's first-line indent and hanging flag but keeps its left indent of 720. For
// the left indent, the paragraph's 5 beats the list's 9, and the list's 9 is used when the
// paragraph has none. A first-line indent that isn't a number passes through unchanged.
TEST(ParagraphAttributes, Indentation) {
  const struct {
    const char* paragraph;
    bool resolve;
    const char* left;
    const char* first;
    const char* hanging;
  } cases[] = {
      {R"({"formatting":{"indentFirstLine":0},"listRendering":{"indentFirstLine":360,"hangingIndent":true}})", false, "null", "360", "true"},
      {R"({"formatting":{"indentFirstLine":0,"styleId":"List"}})", true, "720", "0", "false"},
      {R"({"formatting":{"indentFirstLine":240,"styleId":"List"}})", true, "720", "240", "false"},
      {R"({"formatting":{}})", false, "null", "null", "false"},
      {R"({"formatting":{"numPr":{"numId":0},"styleId":"List"}})", true, "720", "null", "false"},
      {R"({"formatting":{"styleId":"List"}})", true, "720", "360", "true"},
      {R"({"formatting":{"indentLeft":5,"indentFirstLine":"x"},"listRendering":{"indentLeft":9,"indentFirstLine":1}})", false, "5", R"("x")", "false"},
      {R"({"listRendering":{"indentLeft":9}})", false, "9", "null", "false"},
  };
  for (const auto& c : cases) {
    // One map serves all three checks, because the first-line indent and the hanging flag have to
    // come from the same source to make sense together.
    const Object map = paragraph_attributes_seed(c.paragraph, c.resolve ? styled() : SeedStyleContext{});
    EXPECT_EQ(at(map, "indentLeft"), c.left) << c.paragraph;
    EXPECT_EQ(at(map, "indentFirstLine"), c.first) << c.paragraph;
    EXPECT_EQ(at(map, "hangingIndent"), c.hanging) << c.paragraph;
  }
}

TEST(ParagraphAttributes, DefaultTextFormatting) {
  // With styles unresolved, the paragraph's run properties are the whole result.
  EXPECT_EQ(at(paragraph_attributes_seed(R"({"formatting":{"runProperties":{"bold":true}}})"), "defaultTextFormatting"), R"({"bold":true})");
  // A character style naming no entry: defaults' rPr, then the default style's, then RP, over the base.
  EXPECT_EQ(at(paragraph_attributes_seed(R"({"formatting":{"runProperties":{"styleId":"Nope","italic":true}}})", styled()), "defaultTextFormatting"),
            R"({"color":{"rgb":"111111"},"fontSize":20,"italic":true,"styleId":"Nope"})");
  // Here the character style exists, so its bold joins the merge. The `styleId` itself stays in
  // the result, whether or not a style of that name is found.
  EXPECT_EQ(at(paragraph_attributes_seed(R"({"formatting":{"runProperties":{"styleId":"Strong"}}})", styled()), "defaultTextFormatting"),
            R"({"bold":true,"color":{"rgb":"111111"},"fontSize":20,"styleId":"Strong"})");
}

// The section start is matched with its case, so "NextPage" gives no break type, while null
// section properties are still stored. `pageBreakBeforeRun` needs a page break with text after it:
// a break after the text, a break alone or a column break doesn't count. A revision has its `id`
// renamed to `revisionId` and its missing fields filled with null, even when the source is only a
// number. An empty `propertyChanges` stores nothing.
TEST(ParagraphAttributes, SectionRevisionsAndBookmarks) {
  const struct {
    const char* paragraph;
    const char* key;
    const char* expected;
  } cases[] = {
      {R"({"sectionProperties":{"sectionStart":"nextPage"}})", "sectionBreakType", R"("nextPage")"},
      {R"({"sectionProperties":{"sectionStart":"NextPage"}})", "sectionBreakType", "absent"},
      {R"({"sectionProperties":null})", "_sectionProperties", "null"},
      {R"({"content":[{"type":"run","content":[{"type":"break","breakType":"page"}]},{"type":"run","content":[{"type":"text","text":"abc"}]}]})",
       "pageBreakBeforeRun", "true"},
      {R"({"content":[{"type":"run","content":[{"type":"text","text":"abc"}]},{"type":"run","content":[{"type":"break","breakType":"page"}]}]})",
       "pageBreakBeforeRun", "absent"},
      {R"({"content":[{"type":"run","content":[{"type":"break","breakType":"page"}]}]})", "pageBreakBeforeRun", "absent"},
      {R"({"content":[{"type":"run","content":[{"type":"break","breakType":"column"},{"type":"text","text":"x"}]}]})",
       "pageBreakBeforeRun", "absent"},
      {R"({"pPrIns":{"id":4,"author":"A"}})", "pPrIns", R"({"author":"A","date":null,"revisionId":4})"},
      {R"({"pPrDel":7})", "pPrDel", R"({"author":null,"date":null,"revisionId":null})"},
      {R"({"propertyChanges":[]})", "pPrChange", "absent"},
      {R"({"propertyChanges":[{"a":null}]})", "pPrChange", R"([{"a":null}])"},
      {R"({"content":[{"type":"bookmarkStart","id":0,"name":"top","colFirst":1}]})", "bookmarks",
       R"([{"colFirst":1,"id":0,"kind":"start","name":"top","offset":0}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(at(paragraph_attributes_seed(c.paragraph), c.key), c.expected) << c.paragraph;

  const std::vector<StoryItem> items = {text_item("ab", {}, std::nullopt), text_item("c", {}, std::nullopt)};
  // One count per content node says how many items that node produced: each run made one and each
  // bookmark none. The start therefore lies after "ab" at offset 2, and the end after "c" at 2 + 1
  // = 3.
  const std::vector<std::uint64_t> counts = {1, 0, 1, 0};
  const Object map = paragraph_attributes_seed(R"({"content":[{"type":"run"},{"type":"bookmarkStart","id":1,"name":"x"},{"type":"run"},{"type":"bookmarkEnd","id":1}]})",
                          {}, items, counts);
  EXPECT_EQ(at(map, "bookmarks"),
            R"([{"id":1,"kind":"start","name":"x","offset":2},{"id":1,"kind":"end","offset":3}])");

  // An empty list of boundaries is treated like none at all, and a single record is enough to
  // store the key.
  EXPECT_EQ(at(paragraph_attributes_seed("{}", {}, {}, {}, std::vector<Value>{}), "_originalRunBoundaries"), "absent");
  EXPECT_EQ(at(paragraph_attributes_seed("{}", {}, {}, {}, std::vector<Value>{J(R"({"text":""})")}), "_originalRunBoundaries"), R"([{"text":""}])");
}

// The held mark holds what the document gets from the JSON mark: the same keys in the same
// order, with equal values.
void expect_held_like_json(const HeldEntries& held, const Object& json, const std::string& what) {
  // The loop below indexes `held` by the position in `json`, so unequal sizes must stop here. The
  // assertion leaves only this helper; the calling test goes on with its next paragraph.
  ASSERT_EQ(held.size(), json.size()) << what;
  std::size_t i = 0;
  for (const auto& [key, value] : json) {
    EXPECT_EQ(held[i].first.view(), key.view()) << what;
    auto converted = qo::edit::json_to_any(value);
    ASSERT_TRUE(converted) << what;
    EXPECT_EQ(held[i].second, *converted) << what << " at " << key.view();
    // Kinds ordered before Text are exempt; a value of kind Text or later must report that it is
    // held.
    EXPECT_TRUE(held[i].second.kind() < qo::crdt::Any::Kind::Text || held[i].second.is_held()) << what;
    ++i;
  }
}

TEST(ParagraphAttributes, HeldMarkMatchesTheJsonMark) {
  const char* paragraphs[] = {
      "7",
      R"({"formatting":{"styleId":"List","numPr":{"numId":0,"ilvl":null},"alignment":null,"tabs":[null,{"pos":1,"x":null}]}})",
      R"({"formatting":{"styleId":"NoList","indentFirstLine":0,"runProperties":{"styleId":"Strong","italic":null}}})",
      R"({"formatting":{"styleId":"List","spacingExplicit":{"before":true}},"listRendering":{"numFmt":"decimal","marker":"1.",)"
      R"("markerHidden":false,"markerFontFamily":"Symbol","markerFontSize":11,"levelNumFmts":["a",null],"indentFirstLine":5}})",
      R"({"sectionProperties":{"sectionStart":"oddPage","columns":null},"pPrIns":{"id":4},"propertyChanges":[{"a":null}],)"
      R"("content":[{"type":"bookmarkStart","id":0,"name":"top"},{"type":"run"},{"type":"bookmarkEnd","id":0}]})",
  };
  const std::vector<StoryItem> items = {text_item("ab", {}, std::nullopt)};
  // The counts fit the last paragraph, whose content is a bookmark start, a run and a bookmark
  // end. The other paragraphs have no content.
  const std::vector<std::uint64_t> counts = {0, 1, 0};
  for (const bool resolve : {false, true}) {
    const SeedStyleContext context = resolve ? styled() : SeedStyleContext{};
    for (const char* text : paragraphs) {
      const Value paragraph = J(text);
      // One of the paragraphs is the bare number 7, so the type is checked before any lookup. The
      // same guard protects the `styleId` lookup on the next line.
      const Value* formatting = paragraph.is_object() ? paragraph.find("formatting") : nullptr;
      const Value* style_id = formatting != nullptr && formatting->is_object() ? formatting->find("styleId") : nullptr;
      // Both mark builders take the style already resolved, so it is computed once and shared. A
      // difference between the two marks then can't come from resolving the style.
      const StyleFormatting style =
          resolve ? resolve_style_formatting(context, style_id ? std::optional(style_id->as_string()) : std::nullopt)
                  : StyleFormatting{};
      // The null is deliberate: the JSON builder receives it as it is, while the held builder gets
      // a record already stripped of nulls. The two marks must still compare equal.
      const std::vector<Value> boundaries = {J(R"({"text":"ab","formatting":{"bold":null}})")};
      const Object json = seed_paragraph_mark(paragraph, context, style, true, items, counts, boundaries);
      // Declared before the held boundaries and the held mark, so it is destroyed after them.
      qo::crdt::ValueArena values;
      std::vector<qo::crdt::Any> held_boundaries = {*qo::edit::json_to_any_without_nulls(boundaries[0], values)};
      auto held = seed_held_paragraph_mark(paragraph, context, style, true, items, counts, held_boundaries, values, 2);
      ASSERT_TRUE(held) << text;
      // The last argument, 2, asks for room for two more entries beyond those the mark already
      // has.
      EXPECT_GE(held->capacity(), held->size() + 2);
      expect_held_like_json(*held, json, std::string(text) + (resolve ? " (styled)" : ""));
    }
  }
}

// 18446744073709551615 is 2^64 - 1, which is above the largest signed 64-bit integer. One such
// number refuses the whole mark, whether it sits directly in the formatting or deep inside a tab
// stop.
TEST(ParagraphAttributes, HeldMarkRefusesWhatTheDocumentCannotHold) {
  qo::crdt::ValueArena values;
  for (const char* paragraph : {R"({"formatting":{"spaceAfter":18446744073709551615}})",
                                R"({"formatting":{"tabs":[{"pos":18446744073709551615}]}})"}) {
    EXPECT_FALSE(seed_held_paragraph_mark(J(paragraph), {}, {}, false, {}, {}, {}, values, 0)) << paragraph;
  }
}

}  // namespace
