/*
 * Covers reading and writing of the font slots and language tags of a run, both as text and as
 * value trees. Tables of inputs go through check_reads, where `!` starts an expected error message
 * and a Road limits the row to one reader. A separate test ties the array order of the font slots
 * to the index shared with other code, so reordering the members on one side alone makes it fail.
 */
#include "model/json/formatting/font_family_json.h"

#include <gtest/gtest.h>

#include <string>

#include "common/run_font_slots.h"
#include "model_json/json_roads.h"

namespace qo::model {
namespace {

using testing::ReadCase;
using testing::Road;

// Null and a missing key both leave a slot absent, while an empty string is a present value and is
// written back. A repeated key is an error on the buffered road even when its first value was
// null. An array of ten elements is refused by both readers but with different messages, so that
// input has one row for each road.
TEST(FontFamilyJson, ReadsNineOptionalSlots) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"({"ascii":null})", "{}"},
      {R"({"ascii":""})", R"({"ascii":""})"},
      {R"({"hint":"anything"})", R"({"hint":"anything"})"},
      // Names are case-sensitive: the document's attribute spelling is not the key.
      {R"({"ASCII":"Arial","Ascii":"x","cstheme":"minorBidi","font":{"a":[1]}})", "{}"},
      {R"({"csTheme":"minorBidi","cs":"Arial"})", R"({"cs":"Arial","csTheme":"minorBidi"})"},
      {R"({"ascii":1})", "!invalid type: integer `1`, expected a string"},
      {R"({"ascii":["Arial"]})", "!invalid type: sequence, expected a string"},
      {R"([null,null,null,null,null,null,null,null,null])", "{}"},
      {R"(["A","B","C","D","E","F","G","H","I"])",
       R"({"ascii":"A","hAnsi":"B","eastAsia":"C","cs":"D","asciiTheme":"E","hAnsiTheme":"F",)"
       R"("eastAsiaTheme":"G","csTheme":"H","hint":"I"})"},
      {R"([null,null,null,null,null,null,null,null])", "!invalid length 8, expected struct FontFamily with 9 elements"},
      {R"([null,null,null,null,null,null,null,null,null,null])", "!invalid length 10, expected 9 elements in sequence",
       Road::Buffered},
      {R"([null,null,null,null,null,null,null,null,null,null])", "!invalid length 10, expected fewer elements in array",
       Road::Tree},
      {R"("Arial")", R"(!invalid type: string "Arial", expected struct FontFamily)"},
      {R"({"ascii":null,"ascii":"Arial"})", "!duplicate field `ascii`", Road::Buffered},
  };
  testing::check_reads(cases, kFontFamilyJson);
}

TEST(FontFamilyJson, SlotOrderIsTheSharedRunFontSlotIndex) {
  // Setting array element i must set the member whose key the shared matcher maps to i.
  for (std::size_t i = 0; i < kRunFontSlotCount; ++i) {
    // Builds an array with `"x"` at position i and null elsewhere; for i = 0 it starts
    // `["x",null`. The reader refuses arrays of eight or ten elements, so this also fails if
    // kRunFontSlotCount stops matching the nine slots.
    std::string array = "[";
    for (std::size_t j = 0; j < kRunFontSlotCount; ++j) {
      if (j > 0) array += ',';
      array += j == i ? "\"x\"" : "null";
    }
    array += "]";
    auto fonts = testing::read_buffered(array, kFontFamilyJson);
    ASSERT_TRUE(fonts);
    const json::Value tree = font_family_to_value(*fonts);
    // Absent slots are left out of the tree, so exactly one key remains, and the next line can
    // take the first entry as the slot that was set.
    ASSERT_EQ(tree.as_object().size(), 1u);
    EXPECT_EQ(run_font_slots_field(tree.as_object().begin()->first), i);
  }
}

TEST(FontFamilyJson, TextKeepsDeclarationOrderTreeSortsKeys) {
  FontFamily fonts;
  fonts.hint = "eastAsia";
  fonts.ascii = "Arial";
  EXPECT_EQ(json::write_text(fonts, kFontFamilyJson), R"({"ascii":"Arial","hint":"eastAsia"})");
  EXPECT_EQ(testing::tree_text(fonts, kFontFamilyJson), R"({"ascii":"Arial","hint":"eastAsia"})");

  // Unlike the pair above, these two slots differ between the orders: hAnsi is declared before
  // asciiTheme, but asciiTheme sorts first in the tree.
  FontFamily other;
  other.ascii_theme = "minorHAnsi";
  other.h_ansi = "Calibri";
  std::string text;
  write_font_family_json(other, text);
  EXPECT_EQ(text, R"({"hAnsi":"Calibri","asciiTheme":"minorHAnsi"})");
  EXPECT_EQ(json::to_compact_text(font_family_to_value(other)), R"({"asciiTheme":"minorHAnsi","hAnsi":"Calibri"})");
  auto back = read_font_family_from_value(font_family_to_value(other));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, other);
}

TEST(RunLanguageJson, ReadsThreeOptionalTags) {
  const ReadCase cases[] = {
      {R"({})", "{}"},
      {R"(["en-US","ja-JP","ar-SA"])", R"({"latin":"en-US","eastAsia":"ja-JP","bidi":"ar-SA"})"},
      {R"({"bidi":"he-IL","val":"x"})", R"({"bidi":"he-IL"})"},
      {R"({"latin":true})", "!invalid type: boolean `true`, expected a string"},
      {R"(["en-US","ja-JP"])", "!invalid length 2, expected struct RunLanguage with 3 elements"},
      {R"(null)", "!invalid type: null, expected struct RunLanguage"},
      {R"({"latin":"a","latin":null})", "!duplicate field `latin`", Road::Buffered},
  };
  testing::check_reads(cases, kRunLanguageJson);

  // Repeats the check through the named functions instead of the codec. With all three tags set,
  // text keeps latin, eastAsia, bidi, while the tree gives bidi, eastAsia, latin.
  const RunLanguage all{"en-US", "ja-JP", "ar-SA"};
  std::string text;
  write_run_language_json(all, text);
  EXPECT_EQ(text, R"({"latin":"en-US","eastAsia":"ja-JP","bidi":"ar-SA"})");
  EXPECT_EQ(json::to_compact_text(run_language_to_value(all)), R"({"bidi":"ar-SA","eastAsia":"ja-JP","latin":"en-US"})");
  auto back = read_run_language_from_value(run_language_to_value(all));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, all);
}

}  // namespace
}  // namespace qo::model
