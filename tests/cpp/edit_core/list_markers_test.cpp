/*
 * Checks how list numbering turns paragraph attributes into visible markers. Paragraphs go in
 * document order through render_list_marker, which reads and advances a ListCounterState, so each
 * result depends on the paragraphs rendered before it. One group of cases gives the state
 * numbering definitions to resolve instances against, another leaves it without any, and the rest
 * call the text, roman numeral and number parsing helpers directly. Results are flattened to
 * strings so that the case tables can list plain expected text.
 */
#include "edit/core/list_markers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace qo::edit;
using qo::crdt::Any;
using qo::crdt::AnyMap;
namespace model = qo::model;

// Without a marker the listMarker key is left out altogether, which is how the cases without level
// text are made.
AnyMap numbered(double num_id, double level, std::optional<std::string> marker = std::nullopt) {
  AnyMap attributes{{"numPr", Any::map({{"numId", Any::number(num_id)}, {"ilvl", Any::number(level)}})}};
  if (marker) attributes.set("listMarker", Any::text(*marker));
  return attributes;
}

// Keeps three outcomes apart in one string: marker text, which may be empty as for a bullet, no
// marker at all, and a number that its format cannot express.
std::string text_of(const ListMarker& marker) {
  if (const auto* text = std::get_if<std::string>(&marker)) return *text;
  if (std::holds_alternative<std::monostate>(marker)) return "<none>";
  const auto& refusal = std::get<ListMarkerRefusal>(marker);
  return "<refused " + refusal.format + " " + std::to_string(refusal.value) + ">";
}

// format_level_text has no "no marker" outcome, so its two-way result is widened here to let
// text_of serve both kinds of test.
ListMarker as_marker(std::variant<std::string, ListMarkerRefusal> formatted) {
  if (auto* refusal = std::get_if<ListMarkerRefusal>(&formatted)) return *refusal;
  return std::get<std::string>(formatted);
}

// An absent restart and a restart of 0 are different inputs: the first leaves lvl_restart unset,
// the second stops the level from restarting.
model::ListLevel level(double ilvl, double start, std::optional<double> restart = std::nullopt) {
  model::ListLevel record;
  record.ilvl = ilvl;
  record.start = start;
  record.lvl_restart = restart;
  return record;
}

// Abstract numbering 1 (levels 0 and 1) behind instances 1 and 2; instance 3 overrides the start
// of level 0 with 5; abstract 2 has a level 1 that never restarts, behind instance 4.
std::shared_ptr<const model::NumberingDefinitions> definitions() {
  auto numbering = std::make_shared<model::NumberingDefinitions>();
  model::AbstractNumbering first;
  first.abstract_num_id = 1;
  first.levels = {level(0, 1), level(1, 1)};
  model::AbstractNumbering second;
  second.abstract_num_id = 2;
  second.levels = {level(0, 1), level(1, 1, 0)};
  numbering->abstract_nums = {first, second};
  model::NumberingInstance overridden{3, 1, std::vector<model::LevelOverride>{{0, 5, std::nullopt}}};
  numbering->nums = {{1, 1, std::nullopt}, {2, 1, std::nullopt}, overridden, {4, 2, std::nullopt}};
  return numbering;
}

// The state is taken by reference and carries its counters from one paragraph to the next, so the
// order of the paragraphs is part of the input.
std::vector<std::string> render_all(ListCounterState& state, const std::vector<AnyMap>& paragraphs) {
  std::vector<std::string> out;
  for (const auto& attributes : paragraphs) out.push_back(text_of(render_list_marker(attributes, state)));
  return out;
}

// In "level 1 restarts", the second level 0 paragraph gives 2 and its child 2.1; the next level 0
// paragraph gives 3 and clears level 1, so the child is 3.1. With a restart of 0 the child count
// runs on, giving 2.2. Instances 1 and 2 advance one counter to 1 and 2, instance 3 starts its own
// at 5, and instance 1 then goes on to 3. Without level text the numbers down to the paragraph's
// level are joined with dots.
TEST(ListMarkers, CountersOfResolvedLists) {
  const struct {
    const char* name;
    std::vector<AnyMap> paragraphs;
    std::vector<std::string> expected;
  } cases[] = {
      {"one level", {numbered(1, 0, "%1."), numbered(1, 0, "%1."), numbered(1, 0, "%1.")}, {"1.", "2.", "3."}},
      {"level 1 restarts",
       {numbered(1, 0, "%1."), numbered(1, 0, "%1."), numbered(1, 1, "%1.%2."), numbered(1, 0, "%1."),
        numbered(1, 1, "%1.%2.")},
       {"1.", "2.", "2.1.", "3.", "3.1."}},
      {"restart level 0 keeps counting",
       {numbered(4, 0, "%1."), numbered(4, 1, "%1.%2."), numbered(4, 0, "%1."), numbered(4, 1, "%1.%2.")},
       {"1.", "1.1.", "2.", "2.2."}},
      {"instances share their abstract numbering",
       {numbered(1, 0, "%1."), numbered(2, 0, "%1."), numbered(3, 0, "%1."), numbered(1, 0, "%1.")},
       {"1.", "2.", "5.", "3."}},
      {"no level text", {numbered(1, 0), numbered(1, 1), numbered(1, 1)}, {"1.", "1.1.", "1.2."}},
  };
  for (const auto& c : cases) {
    // A new state for each case keeps the counts of one case out of the next.
    ListCounterState state(definitions());
    EXPECT_EQ(render_all(state, c.paragraphs), c.expected) << c.name;
  }
}

// The counter key is the abstract numbering's id, with the instance's id where it overrides a
// start; levels take the override's start before the level's own.
TEST(ListMarkers, ResolvedDefinitionsOfAnInstance) {
  const auto numbering = definitions();
  const auto shared = resolve_list_definition(*numbering, 2);
  ASSERT_TRUE(shared.has_value());
  EXPECT_EQ(shared->counter_key, "1");
  EXPECT_EQ(shared->levels[0].start, 1);
  const auto overridden = resolve_list_definition(*numbering, 3);
  ASSERT_TRUE(overridden.has_value());
  EXPECT_EQ(overridden->counter_key, "1#3");
  EXPECT_EQ(overridden->levels[0].start, 5);
  // The override names level 0 alone, so level 1 of the same instance keeps the start of the
  // abstract numbering.
  EXPECT_EQ(overridden->levels[1].start, 1);
  const auto never_restarts = resolve_list_definition(*numbering, 4);
  ASSERT_TRUE(never_restarts.has_value());
  EXPECT_EQ(never_restarts->levels[1].restart_level, 0.0);
  EXPECT_FALSE(resolve_list_definition(*numbering, 9).has_value());
}

// The states here hold no definitions, so everything comes from the paragraph's own attributes. A
// numId of 0 shows its marker text as it stands, or nothing without one. Levels 9, -1 and 1.5 give
// no marker. A level 1 paragraph with no level 0 before it renders "1.", because the level 0
// counter is still 0 and is left out.
TEST(ListMarkers, UnresolvedListsAndRefusals) {
  AnyMap override_five = numbered(7, 0, "%1");
  // Both paragraphs of the case carry this override, yet it applies once: the first gives 5 and
  // the second counts on to 6 instead of starting over.
  override_five.set("listStartOverride", Any::text("5"));
  AnyMap bullet = numbered(7, 0);
  // A bullet yields an empty string, not a missing marker, and leaves the counter alone, so the
  // numbered paragraph after it still gets 1.
  bullet.set("listIsBullet", Any::boolean(true));
  AnyMap none_format = numbered(7, 1, "%1.%2");
  // The array holds one format per level. Level 1 has "none", so "%1.%2" shows just "1.", and the
  // following level 0 paragraph moves on to 2.
  none_format.set("listLevelNumFmts", Any::array({Any::text("decimal"), Any::text("none")}));
  AnyMap none_empty = numbered(8, 0, "%1)");
  none_empty.set("listNumFmt", Any::text("none"));
  const struct {
    const char* name;
    std::vector<AnyMap> paragraphs;
    std::vector<std::string> expected;
  } cases[] = {
      {"start override once", {override_five, override_five}, {"5", "6"}},
      {"bullet counts nothing", {bullet, numbered(7, 0, "%1.")}, {"", "1."}},
      {"numId 0", {numbered(0, 0, "x"), numbered(0, 0)}, {"x", "<none>"}},
      {"levels out of range", {numbered(7, 9, "x"), numbered(7, -1, "x"), numbered(7, 1.5, "x")},
       {"<none>", "<none>", "<none>"}},
      {"format none renders without counting", {numbered(7, 0, "%1."), none_format, numbered(7, 0, "%1.")},
       {"1.", "1.", "2."}},
      {"format none with nothing to show", {none_empty}, {"<none>"}},
      {"no text at level 2", {numbered(7, 0), numbered(7, 0), numbered(7, 0), numbered(7, 1), numbered(7, 2),
                              numbered(7, 2), numbered(7, 2), numbered(7, 2)},
       {"1.", "2.", "3.", "3.1.", "3.1.1.", "3.1.2.", "3.1.3.", "3.1.4."}},
      {"first counter 0", {numbered(7, 1)}, {"1."}},
  };
  for (const auto& c : cases) {
    ListCounterState state;
    EXPECT_EQ(render_all(state, c.paragraphs), c.expected) << c.name;
  }
}

TEST(ListMarkers, LevelTextFormats) {
  // Placeholder %n reads the n-th counter. 27 becomes AA, and 703 becomes aaa because one and two
  // letters cover 26 + 676 = 702 values. Roman numerals reach 3999, so 4000 is refused. A counter
  // of 0, or a placeholder without a counter, is empty and takes the following punctuation with
  // it: "%7) %1]" gives " 27]". A percent sign without a digit after it stays as text.
  const std::vector<std::int64_t> counters = {27, 703, 7, 14, 3999, 4000, 0};
  const struct {
    const char* text;
    std::vector<std::string> formats;
    std::string expected;
  } cases[] = {
      {"%1", {"upperLetter"}, "AA"},
      {"%2", {"", "lowerLetter"}, "aaa"},
      {"%3", {"", "", "decimalZero"}, "07"},
      {"%1", {"decimalZero5"}, "00027"},
      {"%4", {"", "", "", "lowerRoman"}, "xiv"},
      {"%5", {"", "", "", "", "upperRoman"}, "MMMCMXCIX"},
      {"%6", {"", "", "", "", "", "upperRoman"}, "<refused upperRoman 4000>"},
      {"(%7)", {}, "("},  // the ")" goes with the empty number
      {"%7) %1]", {}, " 27]"},
      {"%0.x%", {}, "x%"},
      {"%9.", {}, ""},
      {"100%a", {}, "100%a"},
  };
  for (const auto& c : cases) {
    // The formats list may be shorter than the counters; a level without an entry is written in
    // decimal.
    EXPECT_EQ(text_of(as_marker(format_level_text(c.text, counters, c.formats))), c.expected) << c.text;
  }
  EXPECT_EQ(roman_numeral(1994, true), "MCMXCIV");
  EXPECT_EQ(roman_numeral(4, false), "iv");
}

TEST(ListMarkers, NumberValues) {
  EXPECT_EQ(number_value(Any::text("2.5")), 2.5);
  EXPECT_EQ(number_value(Any::integer(3)), 3.0);
  // Text must be a number from its first character, so a leading space is rejected. "inf" does
  // parse, so a caller that needs a finite value has to check for that.
  EXPECT_FALSE(number_value(Any::text(" 2")));
  EXPECT_FALSE(number_value(Any::boolean(true)));
  EXPECT_TRUE(std::isinf(*number_value(Any::text("inf"))));
}

// Instance 3 starts at 5. A state shared by both rounds would give 6 in the second, so a new state
// per story is what restarts the numbering.
TEST(ListMarkers, EachStoryCountsFromTheStart) {
  for (int story = 0; story < 2; ++story) {
    ListCounterState state(definitions());
    EXPECT_EQ(text_of(render_list_marker(numbered(3, 0, "%1."), state)), "5.");
  }
}

}  // namespace
