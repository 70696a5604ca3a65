/*
 * Checks how a single run becomes story items, and how its boundary record is made from the run
 * and those items. Marks are resolved in layers from a base, a character style and the run's own
 * formatting, with a flag on those that come from a hyperlink style. The record keeps the run's
 * text and source formatting, and none is made when the items can't be described as one uniform
 * piece of text. Each record is also built in its held form and compared with the JSON one.
 */
#include "edit/seed/runs.h"

#include <gtest/gtest.h>

#include "edit/core/json_to_any.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::mark_names;
using seed_test::text_of;

const CanonicalTexts kRunsNoTexts;

// The first style is recognized by its id, since its name is only "x", and `LinkStyle` by its
// name. `Link2` and `Bare` are near misses: one has a name that doesn't match, the other no
// formatting to pass on.
StyleMap hyperlink_styles() {
  StyleMap styles;
  styles.emplace("hyperlink", J(R"({"name":"x","rPr":{"color":{"rgb":"0563C1"},"underline":{"style":"single"}}})"));
  styles.emplace("LinkStyle", J(R"({"name":"Hyperlink","rPr":{"color":{"rgb":"0563C1"}}})"));
  styles.emplace("Link2", J(R"({"name":"Hyperlink 2","rPr":{"color":{"rgb":"0563C1"}}})"));
  styles.emplace("Bare", J(R"({"name":"FollowedHyperlink"})"));
  return styles;
}

// The attributes of each mark that carries inheritedHyperlink, by name.
std::string inherited(const std::vector<SeedMark>& marks) {
  std::string out;
  for (const auto& mark : marks)
    if (mark.find("inheritedHyperlink") != nullptr) out += (out.empty() ? "" : ",") + mark.name;
  return out;
}

TEST(Runs, HyperlinkStyleFlags) {
  const StyleMap styles = hyperlink_styles();
  // Only marks the style supplies are flagged: when the run sets its own color, `textColor` loses
  // the flag and `underline` keeps it. Style ids are looked up with their case, so "HYPERLINK"
  // finds no style and leaves just `runStyle`.
  const struct {
    const char* run;
    const char* marks;
    const char* flagged;
  } cases[] = {
      {R"({"formatting":{"styleId":"hyperlink"}})", "underline,textColor,runStyle", "underline,textColor"},
      {R"({"formatting":{"styleId":"hyperlink","color":{"rgb":"000000"}}})", "underline,textColor,runStyle", "underline"},
      {R"({"formatting":{"styleId":"LinkStyle"}})", "textColor,runStyle", "textColor"},
      {R"({"formatting":{"styleId":"Link2"}})", "textColor,runStyle", ""},
      {R"({"formatting":{"styleId":"Bare"}})", "runStyle", ""},
      {R"({"formatting":{"styleId":"HYPERLINK"}})", "runStyle", ""},
  };
  for (const auto& c : cases) {
    const auto marks = resolve_run_marks(J(c.run), nullptr, styles);
    EXPECT_EQ(mark_names(marks), c.marks) << c.run;
    EXPECT_EQ(inherited(marks), c.flagged) << c.run;
  }
  // Unlike ids, names are compared without regard to case, but the whole name must match.
  EXPECT_TRUE(is_hyperlink_style_name("followedHYPERLINK"));
  EXPECT_FALSE(is_hyperlink_style_name("Hyperlink 2"));
}

TEST(Runs, LayersAndExtraMark) {
  StyleMap styles;
  styles.emplace("Strong", J(R"({"rPr":{"bold":true,"italic":true}})"));
  // The base conflicts with each later layer once: its italic false loses to the style's true, and
  // its size 20 loses to the run's 24. The extra mark comes last, and the comment is kept on the
  // item, not among its marks.
  const Value base = J(R"({"italic":false,"fontSize":20})");
  const SeedMark change{"insertion", {{"revisionId", Value(1)}}};
  const auto items = seed_run(J(R"({"formatting":{"styleId":"Strong","fontSize":24},"content":[{"type":"text","text":"x"}]})"),
                              &base, styles, "c", &change, kRunsNoTexts);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(mark_names(items[0].marks()), "bold,italic,fontSize,runStyle,insertion");
  EXPECT_EQ(items[0].comment, "c");
  EXPECT_EQ(text_of(items[0].attributes()),
            R"({"bold":true,"fontSize":{"size":24},"ins":{"id":1},"italic":true,"runStyle":{"styleId":"Strong"}})");
}

// The record's text; its held form is checked to hold what the record gives without nulls.
std::string record_text(const char* run) {
  const Value value = J(run);
  const auto items = seed_run(value, nullptr, {}, std::nullopt, nullptr, kRunsNoTexts);
  const auto record = run_boundary_record(value, items);
  qo::crdt::ValueArena values;
  const auto held = held_run_boundary_record(value, items, values);
  // Two levels can fail here: the outer one says whether there is a record at all, the inner one
  // whether its values can be held.
  EXPECT_EQ(held.has_value(), record.has_value()) << run;
  if (!record || !held) return "dropped";
  const auto converted = qo::edit::json_to_any_without_nulls(*record, values);
  EXPECT_EQ(held->has_value(), converted.has_value()) << run;
  if (*held && converted) { EXPECT_EQ(**held, *converted) << run; }
  // The last case reaches this line: 2^64 - 1 can't be converted, and both ways must report the
  // same error.
  if (!*held && !converted) { EXPECT_EQ(held->error(), converted.error()) << run; }
  return text_of(*record);
}

TEST(Runs, BoundaryRecords) {
  // Break offsets count UTF-16 units in the joined text: the first comes after "ab" at 2, the
  // second after "c" and a surrogate pair, so 2 + 1 + 2 = 5. A footnote reference adds its id to
  // the text, giving "4x". A drawing, or a symbol beside text, drops the record. A run without
  // items has empty text and no `marksKey`. Nulls in the formatting and the changes are kept.
  const struct {
    const char* run;
    const char* record;
  } cases[] = {
      {R"({"content":[{"type":"text","text":"ab"},{"type":"break","breakType":"page"},{"type":"text","text":"c\uD834\uDD1E"},{"type":"break","breakType":"column"}]})",
       R"({"breaks":[{"offset":2,"type":"page"},{"offset":5,"type":"column"}],"marksKey":"","text":"abc)" "\xF0\x9D\x84\x9E" R"("})"},
      {R"({"content":[{"type":"footnoteRef","id":4},{"type":"text","text":"x"}],"formatting":{"bold":true}})",
       R"({"formatting":{"bold":true},"marksKey":"bold:{}","text":"4x"})"},
      {R"({"content":[{"type":"footnoteRefMark"},{"type":"text","text":"1"}]})",
       R"({"marksKey":"","noteMarks":["footnote"],"text":"1"})"},
      {R"({"content":[{"type":"drawing","image":{}}]})", "dropped"},
      {R"({"content":[{"type":"symbol","char":"41","font":"S"},{"type":"text","text":"x"}]})", "dropped"},
      {R"({"propertyChanges":null})", R"({"propertyChanges":null,"text":""})"},
      {R"({"formatting":{"w":null,"y":[null,{"z":null}]},"propertyChanges":[{"at":null}],"content":[{"type":"text","text":"y"}]})",
       R"({"formatting":{"w":null,"y":[null,{"z":null}]},"marksKey":"","propertyChanges":[{"at":null}],"text":"y"})"},
      {R"({"formatting":null,"propertyChanges":[18446744073709551615]})",
       R"({"formatting":null,"propertyChanges":[18446744073709551615],"text":""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(record_text(c.run), c.record) << c.run;
}

TEST(Runs, MarksKeyIgnoresCommentAndHyperlinkMarks) {
  StoryItem a = text_item("a", {{"bold", {}}, {"hyperlink", {{"href", Value("x")}}}, {"comment", {}}}, std::nullopt);
  StoryItem b = text_item("b", {{"bold", {}}}, std::nullopt);
  EXPECT_EQ(marks_key(a), marks_key(b));
  StoryItem c = text_item("c", {{"textColor", {{"rgb", Value("1")}}}, {"bold", {}}}, std::nullopt);
  // Marks are sorted by name before they are joined, so their order on the item doesn't affect the
  // key.
  EXPECT_EQ(marks_key(c), R"(bold:{}|textColor:{"rgb":"1"})");
  // One record has a single `marksKey`, so items whose keys differ can't share it.
  const std::vector<StoryItem> differing = {b, c};
  EXPECT_FALSE(run_boundary_record(J("{}"), differing));
}

}  // namespace
