#include "package/reader/drawing/paint/drawingml_color.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/drawing/drawing_json.h"
#include "model/json/formatting/color_value_json.h"
#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;
using testing::json_or_none;

// Each case is the element that carries the colour choice; its children are read.
struct ColorCase {
  const char* label;
  const char* xml;
  const char* expected;
};

void expect_colors(std::span<const ColorCase> cases) {
  for (const ColorCase& c : cases) {
    Fragment fill(c.xml);
    EXPECT_EQ(json_or_none(read_drawingml_color(fill.children()), model::kColorValueJson),
              c.expected)
        << c.label;
  }
}

TEST(DrawingmlColor, ReadsTheFourKindsInFixedOrder) {
  const ColorCase cases[] = {
      {"scheme with luminance",
       R"(<a:solidFill><a:schemeClr val="accent1"><a:lumMod val="75000"/><a:lumOff val="25000"/>)"
       R"(</a:schemeClr></a:solidFill>)",
       R"({"themeColor":"accent1","luminanceModulation":0.75,"luminanceOffset":0.25})"},
      {"rgb with shade and alpha",
       R"(<a:solidFill><a:srgbClr val="4472C4"><a:shade val="50000"/><a:alpha val="40000"/>)"
       R"(</a:srgbClr></a:solidFill>)",
       R"({"rgb":"4472C4","themeShade":"80","alpha":0.4})"},
      {"rgb kept as written", R"(<x><a:srgbClr val="abc"/></x>)", R"({"rgb":"abc"})"},
      {"rgb wins over an earlier scheme",
       R"(<x><a:schemeClr val="accent1"/><a:srgbClr val="FF0000"/></x>)", R"({"rgb":"FF0000"})"},
      {"rgb without val lets the scheme through",
       R"(<x><a:srgbClr/><a:srgbClr val="00FF00"/><a:schemeClr val="accent2"/></x>)",
       R"({"themeColor":"accent2"})"},
      {"scheme without val lets the system colour through",
       R"(<x><a:schemeClr/><a:sysClr val="window" lastClr="FFFFFF"/></x>)", R"({"rgb":"FFFFFF"})"},
      {"system colour without lastClr, transforms ignored",
       R"(<x><a:sysClr val="windowText"><a:lumMod val="50000"/></a:sysClr></x>)",
       R"({"rgb":"000000"})"},
      {"preset", R"(<x><a:prstClr val="cyan"/></x>)", R"({"rgb":"00FFFF"})"},
      {"unknown preset ends the search", R"(<x><a:prstClr val="darkRed"/></x>)", "none"},
      {"preset names are case-sensitive", R"(<x><a:prstClr val="Red"/></x>)", "none"},
      {"preset without val", R"(<x><a:prstClr/></x>)", "none"},
      {"scRGB and HSL are not read",
       R"(<x><a:scrgbClr r="0" g="0" b="0"/><a:hslClr hue="0" sat="0" lum="0"/></x>)", "none"},
      {"empty list", "<x/>", "none"},
      {"text between children is skipped", "<x>\n  <a:srgbClr val=\"112233\"/>\n</x>",
       R"({"rgb":"112233"})"},
      {"another prefix is not recognised", R"(<x><p:srgbClr xmlns:p="urn:p" val="FF0000"/></x>)",
       "none"},
  };
  expect_colors(cases);
}

TEST(DrawingmlColor, NormalisesThemeSlotNames) {
  const struct {
    const char* val;
    const char* stored;
  } slots[] = {{"dk1", "dk1"},         {"lt2", "lt2"},     {"accent6", "accent6"},
               {"hlink", "hlink"},     {"folHlink", "folHlink"}, {"tx1", "text1"},
               {"tx2", "text2"},       {"bg1", "background1"},   {"bg2", "background2"},
               {"phClr", "dk1"},       {"text2", "dk1"},   {"background1", "dk1"},
               {"", "dk1"},            {"Accent1", "dk1"}};
  for (const auto& slot : slots) {
    Fragment fill(std::string("<x><a:schemeClr val=\"") + slot.val + "\"/></x>");
    const auto color = read_drawingml_color(fill.children());
    ASSERT_TRUE(color) << slot.val;
    EXPECT_EQ(color->theme_color, slot.stored) << slot.val;
    EXPECT_FALSE(color->rgb) << slot.val;
  }
}

TEST(DrawingmlColor, ReadsTransformValues) {
  const ColorCase cases[] = {
      {"tint above 100 percent keeps three digits",
       R"(<x><a:schemeClr val="bg1"><a:tint val="200000"/></a:schemeClr></x>)",
       R"({"themeColor":"background1","themeTint":"1FE"})"},
      {"shade rounding", R"(<x><a:srgbClr val="0"><a:shade val="75000"/></a:srgbClr></x>)",
       R"({"rgb":"0","themeShade":"BF"})"},
      {"small shade is zero-padded", R"(<x><a:srgbClr val="0"><a:shade val="1000"/></a:srgbClr></x>)",
       R"({"rgb":"0","themeShade":"03"})"},
      {"negative tint is the two's-complement pattern",
       R"(<x><a:srgbClr val="0"><a:tint val="-100000"/></a:srgbClr></x>)",
       R"({"rgb":"0","themeTint":"FFFFFFFFFFFFFF01"})"},
      {"huge shade saturates",
       R"(<x><a:srgbClr val="0"><a:shade val="99999999999999999999999999"/></a:srgbClr></x>)",
       R"({"rgb":"0","themeShade":"7FFFFFFFFFFFFFFF"})"},
      {"tint without digits", R"(<x><a:srgbClr val="0"><a:tint val="abc"/></a:srgbClr></x>)",
       R"({"rgb":"0"})"},
      {"transform without val", R"(<x><a:srgbClr val="0"><a:lumMod/></a:srgbClr></x>)",
       R"({"rgb":"0"})"},
      {"negative offset dropped", R"(<x><a:srgbClr val="0"><a:lumOff val="-10000"/></a:srgbClr></x>)",
       R"({"rgb":"0"})"},
      {"upper bound kept",
       R"(<x><a:srgbClr val="0"><a:lumMod val="1000000"/><a:satMod val="12.5"/></a:srgbClr></x>)",
       R"({"rgb":"0","luminanceModulation":10.0,"saturationModulation":0.00012})"},
      {"above the bound dropped",
       R"(<x><a:srgbClr val="0"><a:lumMod val="1000001"/></a:srgbClr></x>)", R"({"rgb":"0"})"},
      {"only the first alpha counts",
       R"(<x><a:srgbClr val="0"><a:alpha val="x"/><a:alpha val="50000"/></a:srgbClr></x>)",
       R"({"rgb":"0"})"},
      {"other transforms are ignored",
       R"(<x><a:srgbClr val="0"><a:hueOff val="10"/><a:inv/><a:gamma/></a:srgbClr></x>)",
       R"({"rgb":"0"})"},
  };
  expect_colors(cases);
}

}  // namespace
}  // namespace qo::reader
