/*
 * Checks reading and writing of TextFormatting, a record of 33 optional members, some of them
 * nested records such as underline, colour and modern effects. A case table covers accepted and
 * refused input in object and array form. The writer tests compare streamed text, in declaration
 * order, with value trees, in key order, using one small record and one with all members set. The
 * last test goes through the free functions that place a record inside a larger JSON document and
 * read it back by either road.
 */
#include "model/json/formatting/text_formatting_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Every member set, given in the array form (declaration order).
constexpr std::string_view kAllSetArray =
    R"([true,false,true,false,["double",null],true,false,"superscript",true,false,true,)"
    R"({"rgb":"FF0000"},"yellow",{"pattern":"clear"},24,22,{"ascii":"Arial"},{"latin":"en-US"},)"
    R"(20,-2,90,16,"blinkBackground","dot",true,false,true,false,{"glow":{"radius":5}},true,false,true,"Emph"])";

// Unset and false are different states: null drops bold, but false is written back. Numbers may be
// given as 24, 24.0 or 2.4e1 and all come out as 24.0. Strings like "sideways" are not checked
// against a list of known values. Optional applies to the record's own members, so an underline
// that is present still needs its style.
TEST(TextFormattingJson, ReadsMembersByTheirJsonType) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"bold":null,"color":null})", "{}"},
      {R"({"bold":false})", R"({"bold":false})"},
      {R"({"fontSize":24})", R"({"fontSize":24.0})"},
      {R"({"fontSize":24.0})", R"({"fontSize":24.0})"},
      {R"({"fontSize":2.4e1})", R"({"fontSize":24.0})"},
      {R"({"kerning":-3,"scale":0,"spacing":-0.5})", R"({"spacing":-0.5,"scale":0.0,"kerning":-3.0})"},
      {R"({"vertAlign":"sideways"})", R"({"vertAlign":"sideways"})"},
      // Keys are exact and case-sensitive; element names are no aliases.
      {R"({"Bold":true,"sz":24,"b":true,"STYLEID":"x"})", "{}"},
      {R"({"styleId":"S","underline":{"style":"single"},"bold":true})",
       R"({"bold":true,"underline":{"style":"single"},"styleId":"S"})"},
      {R"({"modernEffects":{"glow":{"radius":5}}})", R"({"modernEffects":{"glow":{"radius":5.0}}})"},
      {R"({"underline":["wave",[null,null,null,null,true]]})", R"({"underline":{"style":"wave","color":{"auto":true}}})"},
      // Array form: exactly 33 elements.
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "{}"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 32, expected struct TextFormatting with 33 elements"},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 34, expected fewer elements in array", Road::Tree},
      {R"([null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,)"
       R"(null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null])",
       "!invalid length 34, expected 33 elements in sequence", Road::Buffered},
      // Wrong kinds refuse the record, nested ones included.
      {R"({"fontSize":"24"})", R"(!invalid type: string "24", expected f64)"},
      {R"({"bold":"true"})", R"(!invalid type: string "true", expected a boolean)"},
      {R"({"bold":1})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"color":{"auto":1}})", "!invalid type: integer `1`, expected a boolean"},
      {R"({"underline":"single"})", R"(!invalid type: string "single", expected struct UnderlineValue)"},
      {R"({"underline":{}})", "!missing field `style`"},
      {R"({"modernEffects":{"glow":"x"}})", R"(!invalid type: string "x", expected struct TextGlow)"},
      {R"(null)", "!invalid type: null, expected struct TextFormatting"},
      {R"("bold")", R"(!invalid type: string "bold", expected struct TextFormatting)"},
      {R"(12)", "!invalid type: integer `12`, expected struct TextFormatting"},
      // Of several faulty members the first met is reported: byte order in a value tree.
      {R"({"underline":5,"bold":"x"})", R"(!invalid type: string "x", expected a boolean)", Road::Tree},
      {R"({"underline":5,"bold":"x"})", "!invalid type: integer `5`, expected struct UnderlineValue", Road::Buffered},
      {R"({"bold":null,"bold":true})", "!duplicate field `bold`", Road::Buffered},
      {R"({"styleId":"a","styleId":"b"})", "!duplicate field `styleId`", Road::Buffered},
  };
  // The case with two faults shows the visiting order: the buffered road follows the text and
  // stops at underline, while the tree road reaches bold first because b sorts before u. Repeated
  // keys are tested on the buffered road alone.
  testing::check_reads(cases, kTextFormattingJson);
}

TEST(TextFormattingJson, WritersOrderMembersByDeclarationInTextAndByKeyInTrees) {
  // Members are set in a different order from the one expected in the output, where bold comes
  // first in both forms, styleId last in text and second in the tree.
  TextFormatting formatting;
  formatting.style_id = "S";
  formatting.underline = UnderlineValue{"single", std::nullopt};
  formatting.bold = true;
  EXPECT_EQ(json::write_text(formatting, kTextFormattingJson),
            R"({"bold":true,"underline":{"style":"single"},"styleId":"S"})");
  EXPECT_EQ(testing::tree_text(formatting, kTextFormattingJson),
            R"({"bold":true,"styleId":"S","underline":{"style":"single"}})");

  // Reading the array form checks the position of all 33 members at once: a member moved in the
  // declaration would take its neighbour's value or fail on its type. When members are added, the
  // array, the element counts in the case table and both expectations below have to change
  // together.
  auto all = testing::read_buffered(kAllSetArray, kTextFormattingJson);
  ASSERT_TRUE(all) << all.error().message;
  // The numbers were given as integers, and the text shows them as floats, 24 as 24.0 and -2 as
  // -2.0. The null colour inside the underline array is left out.
  EXPECT_EQ(json::write_text(*all, kTextFormattingJson),
            R"({"bold":true,"boldCs":false,"italic":true,"italicCs":false,"underline":{"style":"double"},)"
            R"("strike":true,"doubleStrike":false,"vertAlign":"superscript","smallCaps":true,"allCaps":false,)"
            R"("hidden":true,"color":{"rgb":"FF0000"},"highlight":"yellow","shading":{"pattern":"clear"},)"
            R"("fontSize":24.0,"fontSizeCs":22.0,"fontFamily":{"ascii":"Arial"},"language":{"latin":"en-US"},)"
            R"("spacing":20.0,"position":-2.0,"scale":90.0,"kerning":16.0,"effect":"blinkBackground",)"
            R"("emphasisMark":"dot","emboss":true,"imprint":false,"outline":true,"shadow":false,)"
            R"("modernEffects":{"glow":{"radius":5.0}},"rtl":true,"cs":false,"snapToGrid":true,"styleId":"Emph"})");
  // The same record sorted by key. Longer keys follow their own prefix, so bold stands before
  // boldCs and fontSize before fontSizeCs.
  EXPECT_EQ(testing::tree_text(*all, kTextFormattingJson),
            R"({"allCaps":false,"bold":true,"boldCs":false,"color":{"rgb":"FF0000"},"cs":false,)"
            R"("doubleStrike":false,"effect":"blinkBackground","emboss":true,"emphasisMark":"dot",)"
            R"("fontFamily":{"ascii":"Arial"},"fontSize":24.0,"fontSizeCs":22.0,"hidden":true,"highlight":"yellow",)"
            R"("imprint":false,"italic":true,"italicCs":false,"kerning":16.0,"language":{"latin":"en-US"},)"
            R"("modernEffects":{"glow":{"radius":5.0}},"outline":true,"position":-2.0,"rtl":true,"scale":90.0,)"
            R"("shading":{"pattern":"clear"},"shadow":false,"smallCaps":true,"snapToGrid":true,"spacing":20.0,)"
            R"("strike":true,"styleId":"Emph","underline":{"style":"double"},"vertAlign":"superscript"})");
}

// Writing infinity loses information by design of the format: both infinities become null, and
// null reads as unset, so the sign is gone as well.
TEST(TextFormattingJson, NonFiniteMeasuresAreWrittenNullAndReadBackNotSet) {
  TextFormatting formatting;
  formatting.font_size = std::numeric_limits<double>::infinity();
  formatting.kerning = -std::numeric_limits<double>::infinity();
  // A set member beside the infinite ones shows that the nulls neither stop the record from being
  // read nor disturb its other members.
  formatting.bold = false;
  const std::string text = json::write_text(formatting, kTextFormattingJson);
  EXPECT_EQ(text, R"({"bold":false,"fontSize":null,"kerning":null})");
  auto back = testing::read_buffered(text, kTextFormattingJson);
  ASSERT_TRUE(back);
  // Equality with the original record would fail here, because font_size and kerning come back
  // unset. Only bold is expected.
  TextFormatting expected;
  expected.bold = false;
  EXPECT_EQ(*back, expected);
}

TEST(TextFormattingJson, HolderEntryPoints) {
  TextFormatting formatting;
  formatting.italic = true;
  json::Object holder;
  holder.emplace("text", json::Value("x"));
  // The function adds the record to an existing object under the given key and leaves the text
  // member in place.
  text_formatting_to_value(holder, "formatting", formatting);
  // The holder is passed as a copy, not moved, since the reads below still take the formatting
  // member from it.
  EXPECT_EQ(json::to_compact_text(json::Value(holder)), R"({"formatting":{"italic":true},"text":"x"})");

  auto from_tree = read_text_formatting_from_value(holder.at("formatting"));
  ASSERT_TRUE(from_tree);
  EXPECT_EQ(*from_tree, formatting);
  // The content road needs its input converted first, so the tree member goes through to_content
  // before it is read.
  auto from_content = read_text_formatting_from_content(json::to_content(holder.at("formatting")));
  ASSERT_TRUE(from_content);
  EXPECT_EQ(*from_content, formatting);

  // The writer appends to the string and writes just its own object. The outer brace opened here
  // therefore remains unclosed in the expected text, as closing it is the caller's part.
  std::string out = R"({"formatting":)";
  write_text_formatting_json(formatting, out);
  EXPECT_EQ(out, R"({"formatting":{"italic":true})");
}

}  // namespace
}  // namespace qo::model
