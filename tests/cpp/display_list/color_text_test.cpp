#include "layout/display_list/color_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qo::display {
namespace {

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

}  // namespace
}  // namespace qo::display
