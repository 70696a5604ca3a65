#include "common/run_font_slots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace qo {
namespace {

TEST(RunFontSlots, IndexIsTheDeclarationOrderOfTheNineSlots) {
  struct Case {
    std::string_view name;
    std::size_t index;
  };
  const Case cases[] = {
      {"ascii", 0},      {"hAnsi", 1},         {"eastAsia", 2}, {"cs", 3},     {"asciiTheme", 4},
      {"hAnsiTheme", 5}, {"eastAsiaTheme", 6}, {"csTheme", 7},  {"hint", 8},
      // Names are whole and case-sensitive: the document attribute spelling is no alias.
      {"cstheme", 9},    {"ASCII", 9},         {"hansi", 9},    {"", 9},       {"asciiTheme ", 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_font_slots_field(c.name), c.index) << c.name;
  }
}

}  // namespace
}  // namespace qo
