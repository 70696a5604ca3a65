/*
 * Checks how list levels and whole numbering definitions are read from and written to JSON. Inputs
 * are parsed into a value tree, handed to the record reader, and then either the error message is
 * compared or the record is written again as text and as a value. The tables cover object and
 * array forms, required and optional members, and nested records. Separate tests deal with numbers
 * that are not finite and with the difference between an absent and an empty override list.
 */
#include "model/json/parts/numbering_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "package_json_test_util.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

// Turns the writer's output parameter into a return value so that the text can be compared in one
// expression.
std::string level_text(const ListLevel& level) {
  std::string out;
  list_level_to_json_text(level, out);
  return out;
}

// ilvl, numFmt and lvlText are required and the rest may be absent. Types are not converted: the
// string "1" is no number and the number 1 is no boolean. The array form needs all 11 slots, and
// too few and too many values give different messages.
TEST(NumberingJson, ListLevelReadFailures) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"ilvl":0,"numFmt":"decimal"})", "missing field `lvlText`"},
      {R"({"lvlText":"%1."})", "missing field `ilvl`"},
      {R"({"ilvl":"1","numFmt":"d","lvlText":"x"})", "invalid type: string \"1\", expected f64"},
      {R"({"ilvl":null,"numFmt":"d","lvlText":"x"})", "invalid type: null, expected f64"},
      {R"({"ilvl":0,"numFmt":1,"lvlText":"x"})", "invalid type: integer `1`, expected a string"},
      {R"({"ilvl":0,"numFmt":"d","lvlText":"x","isLgl":1})",
       "invalid type: integer `1`, expected a boolean"},
      {R"({"ilvl":0,"numFmt":"d","lvlText":"x","legacy":5})",
       "invalid type: integer `5`, expected struct LegacyLevel"},
      {R"([0,null,"d","x",null,null,null,null,null,null])",
       "invalid length 10, expected struct ListLevel with 11 elements"},
      {R"([0,null,"d","x",null,null,null,null,null,null,null,null])",
       "invalid length 12, expected fewer elements in array"},
      {R"("level")", "invalid type: string \"level\", expected struct ListLevel"},
  };
  for (const auto& c : cases) {
    // message_of compares the displayed error. Errors from a value tree carry no line or column,
    // so the whole message can be matched exactly.
    EXPECT_EQ(message_of(list_level_from_json_value(tree(c.input))), c.message) << c.input;
  }
}

// Output follows declaration order whatever the input order, unknown members are dropped, and an
// empty `legacy` object stays while a null one disappears. In the last row the nested array
// `[true,null,-5]` fills legacy, legacySpace and legacyIndent, so only the first and third are
// written.
TEST(NumberingJson, ListLevelReadsAndWritesBack) {
  struct Case {
    const char* input;
    const char* text;
  };
  const Case cases[] = {
      {R"({"ilvl":1,"numFmt":"decimal","lvlText":"%1."})",
       R"({"ilvl":1.0,"numFmt":"decimal","lvlText":"%1."})"},
      {R"({"ilvl":1.0,"numFmt":"d","lvlText":"x"})", R"({"ilvl":1.0,"numFmt":"d","lvlText":"x"})"},
      {R"({"ilvl":1.5,"numFmt":"d","lvlText":"x","start":null})",
       R"({"ilvl":1.5,"numFmt":"d","lvlText":"x"})"},
      {R"({"lvlText":"x","numFmt":"d","ilvl":0,"legacy":{},"other":[1]})",
       R"({"ilvl":0.0,"numFmt":"d","lvlText":"x","legacy":{}})"},
      {R"({"ilvl":0,"numFmt":"d","lvlText":"x","legacy":null})",
       R"({"ilvl":0.0,"numFmt":"d","lvlText":"x"})"},
      {R"({"ilvl":0,"numFmt":"d","lvlText":"x","legacy":{"legacySpace":120,"legacy":true}})",
       R"({"ilvl":0.0,"numFmt":"d","lvlText":"x","legacy":{"legacy":true,"legacySpace":120.0}})"},
      {R"([2,3,"d","x","left","tab",null,null,1,false,[true,null,-5]])",
       R"({"ilvl":2.0,"start":3.0,"numFmt":"d","lvlText":"x","lvlJc":"left","suffix":"tab","lvlRestart":1.0,"isLgl":false,"legacy":{"legacy":true,"legacyIndent":-5.0}})"},
  };
  for (const auto& c : cases) {
    auto level = list_level_from_json_value(tree(c.input));
    ASSERT_TRUE(level.has_value()) << c.input << ": " << level.error().display();
    EXPECT_EQ(level_text(*level), c.text) << c.input;
    // Parsing the expected text must give the same tree as the value writer, which ties the two
    // writers to one expected string.
    EXPECT_EQ(list_level_to_json_value(*level), tree(c.text)) << c.input;
  }
}

// The loss is accepted only for an optional number: null reads back as absent for start, but the
// same null is an error for ilvl.
TEST(NumberingJson, NonFiniteStartIsWrittenAsNullAndReadsBackAbsent) {
  ListLevel level;
  level.num_fmt.assign(1, 'd');
  level.lvl_text.assign(1, 'x');
  level.start = std::nan("");
  EXPECT_EQ(level_text(level), R"({"ilvl":0.0,"start":null,"numFmt":"d","lvlText":"x"})");
  auto back = list_level_from_json_value(list_level_to_json_value(level));
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->start.has_value());

  // start is still NaN at this point. It does not fail the read, so the error comes from ilvl
  // alone.
  level.ilvl = std::nan("");
  EXPECT_EQ(message_of(list_level_from_json_value(list_level_to_json_value(level))),
            "invalid type: null, expected f64");
}

// The first instance has an empty list and keeps `[]`. The second has null and loses the member.
// The third uses the array form, where `[3,0,[...]]` gives numId, abstractNumId and
// levelOverrides.
TEST(NumberingJson, DefinitionsKeepAbsentAndEmptyOverrideLists) {
  const char* input =
      R"({"abstractNums":[{"abstractNumId":0,"levels":[]}],"nums":[{"numId":1,"abstractNumId":0,"levelOverrides":[]},{"numId":2,"abstractNumId":0,"levelOverrides":null},[3,0,[{"ilvl":0,"startOverride":5}]]]})";
  auto numbering = numbering_definitions_from_json_value(tree(input));
  ASSERT_TRUE(numbering.has_value()) << numbering.error().display();
  std::string text;
  numbering_definitions_to_json_text(*numbering, text);
  EXPECT_EQ(text,
            R"({"abstractNums":[{"abstractNumId":0.0,"levels":[]}],"nums":[{"numId":1.0,"abstractNumId":0.0,"levelOverrides":[]},{"numId":2.0,"abstractNumId":0.0},{"numId":3.0,"abstractNumId":0.0,"levelOverrides":[{"ilvl":0.0,"startOverride":5.0}]}]})");
  // Equality here also shows that the value writer keeps the absent and the empty list apart.
  auto back = numbering_definitions_from_json_value(numbering_definitions_to_json_value(*numbering));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, *numbering);
}

// `levels` is a required list, so null is refused there, unlike `levelOverrides`. Errors from
// nested records come up unchanged and without a path: the missing `ilvl` belongs to an override
// inside an instance. `[[]]` is an array of one value, an empty abstractNums, so the outer record
// reports length 1.
TEST(NumberingJson, DefinitionsReadFailures) {
  struct Case {
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {R"({"nums":[]})", "missing field `abstractNums`"},
      {R"({"abstractNums":[{"abstractNumId":0,"levels":null}],"nums":[]})",
       "invalid type: null, expected a sequence"},
      {R"({"abstractNums":[null],"nums":[]})",
       "invalid type: null, expected struct AbstractNumbering"},
      {R"({"abstractNums":[[0,null,null,null,[]]],"nums":[]})",
       "invalid length 5, expected struct AbstractNumbering with 6 elements"},
      {R"({"abstractNums":[],"nums":[{"numId":1}]})", "missing field `abstractNumId`"},
      {R"({"abstractNums":[],"nums":[{"numId":1,"abstractNumId":0,"levelOverrides":[{}]}]})",
       "missing field `ilvl`"},
      {R"([[]])", "invalid length 1, expected struct NumberingDefinitions with 2 elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_of(numbering_definitions_from_json_value(tree(c.input))), c.message)
        << c.input;
  }
}

}  // namespace
}  // namespace qo::model
