/*
 * Checks the conversion of document colour values to display text, and the round trip between
 * colour channels and hex text. Rejected input gives nullopt.
 */
#include "layout/display_list/color_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qo::display {
namespace {

// Names match in any letter case and map to a fixed palette, so green is #00ff00, unlike CSS. Six
// bare hex digits gain a # and keep their case.
TEST(DocumentColor, FormsDocumentsWrite) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"#C00000", "#C00000"},         {"C00000", "#C00000"},     {"rgba(0, 0, 0, 0.5)", "rgba(0, 0, 0, 0.5)"},
      {"#abc", "#abc"},               {"Transparent", "Transparent"},
      {"green", "#00ff00"},           {"darkBlue", "#000080"},   {"DARKYELLOW", "#808000"},
      {"lightGray", "#c0c0c0"},       {"darkGray", "#808080"},   {"white", "#ffffff"},
      {"auto", std::nullopt},         {"none", std::nullopt},    {"", std::nullopt},
      {"#12345", std::nullopt},       {"rgb(1,2)", std::nullopt}, {"C0000G", std::nullopt},
      {"lightGrey", std::nullopt},    {"red ", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(document_color(in), out) << in;
}

TEST(ColorText, WrittenTextReadsBack) {
  for (const ColorChannels color : {ColorChannels{255, 0, 16, 255}, ColorChannels{0, 171, 205, 128}}) {
    EXPECT_EQ(read_color_text(color_text_of(color)), color);
  }
  // Alpha 255 is left out; any other tested alpha adds two digits.
  EXPECT_EQ(color_text_of({255, 0, 16, 255}), "#ff0010");
  EXPECT_EQ(color_text_of({0, 171, 205, 0}), "#00abcd00");
}

}  // namespace
}  // namespace qo::display
