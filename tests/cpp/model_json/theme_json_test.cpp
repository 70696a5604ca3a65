/*
 * Checks that a theme is written with its name, colour scheme and font scheme even where their
 * strings are empty, but with a colour map only once that map has pairs.
 */
#include "model/json/parts/theme_json.h"

#include <gtest/gtest.h>

#include <string>

#include "package_json_test_util.h"

namespace qo::model {
namespace {

using testing::tree;

TEST(ThemeJson, ColorMapOnlyWhenItHasPairs) {
  Theme theme;
  theme.name = "Office";
  theme.color_scheme.accent1 = "4472C4";
  theme.font_scheme.minor_font.latin = "Calibri";
  const std::string scheme =
      R"("colorScheme":{"dk1":"","lt1":"","dk2":"","lt2":"","accent1":"4472C4","accent2":"","accent3":"","accent4":"","accent5":"","accent6":"","hlink":"","folHlink":""})";
  const std::string fonts =
      R"("fontScheme":{"majorFont":{"latin":"","ea":"","cs":"","fonts":{}},"minorFont":{"latin":"Calibri","ea":"","cs":"","fonts":{}}})";
  std::string text;
  write_theme_json(theme, text);
  EXPECT_EQ(text, R"({"name":"Office",)" + scheme + "," + fonts + "}");
  // Comparing trees leaves member order out of it.
  EXPECT_EQ(theme_to_json_value(theme), tree(text));

  theme.color_map.set("bg1", "lt1");
  theme.color_map.set("accent1", "accent1");
  text.clear();
  write_theme_json(theme, text);
  // The cut runs to the end of the text, so this also checks that colorMap is the last member and
  // keeps insertion order.
  EXPECT_EQ(text.substr(text.find("\"colorMap\"")),
            R"("colorMap":{"bg1":"lt1","accent1":"accent1"}})");
  EXPECT_EQ(*theme_to_json_value(theme).find("colorMap"),
            tree(R"({"accent1":"accent1","bg1":"lt1"})"));
}

}  // namespace
}  // namespace qo::model
