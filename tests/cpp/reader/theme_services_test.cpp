// The colour, theme and font-table services the property readers lean on.
#include <gtest/gtest.h>

#include "package/reader/properties/color_attrs.h"
#include "package/reader/fonts_settings/embedded_font_parts.h"
#include "package/reader/fonts_settings/font_table_reader.h"
#include "package/reader/theme/theme_defaults.h"
#include "package/reader/theme/theme_lookup.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

TEST(ColorValueFromAttrs, ValueAndThemeTexts) {
  // The arguments are value, theme colour, tint and shade. Exactly "auto" sets the automatic flag
  // and leaves rgb empty; an empty tint counts as absent.
  const auto automatic = color_value_from_attrs("auto", std::nullopt, "", "80");
  EXPECT_EQ(automatic.auto_color, true);
  EXPECT_FALSE(automatic.rgb);
  EXPECT_FALSE(automatic.theme_tint);
  EXPECT_EQ(automatic.theme_shade, "80");
  // Only the lower-case word is special, so "Auto" is passed through as colour text.
  EXPECT_EQ(color_value_from_attrs("Auto", std::nullopt, std::nullopt, std::nullopt).rgb, "Auto");
  const auto themed = color_value_from_attrs("", "accent1", std::nullopt, std::nullopt);
  model::ColorValue expected;
  expected.theme_color = "accent1";
  // Comparing the whole value also shows that the empty colour text set neither rgb nor the
  // automatic flag.
  EXPECT_EQ(themed, expected);
}

TEST(SchemeColor, ThemeThenDefaultsThenBlack) {
  const model::Theme defaults = default_theme();
  // Aliases such as background2 and tx1 lead to lt2 and dk1. Without a theme the defaults answer,
  // and a name that is not known ends at black; case counts, so Accent1 is unknown.
  EXPECT_EQ(scheme_color(&defaults, "accent2"), "ED7D31");
  EXPECT_EQ(scheme_color(&defaults, "background2"), "E7E6E6");
  EXPECT_EQ(scheme_color(&defaults, "nope"), "000000");
  EXPECT_EQ(scheme_color(nullptr, "hlink"), "0563C1");
  EXPECT_EQ(scheme_color(nullptr, "tx1"), "000000");
  EXPECT_EQ(scheme_color(&defaults, "Accent1"), "000000");

  model::Theme theme = default_theme();
  theme.color_scheme.dk2 = "1f497d";
  EXPECT_EQ(scheme_color(&theme, "dk2"), "1f497d");
  // The map is consulted before the scheme: tx2 is looked up as text2, which now points to
  // accent1, so the result is 4472C4 and not the dk2 set above.
  theme.color_map.set("text2", "accent1");
  EXPECT_EQ(scheme_color(&theme, "tx2"), "4472C4");
}

TEST(ResolveThemeFont, References) {
  model::Theme theme = default_theme();
  theme.font_scheme.minor_font.latin = "Body";
  theme.font_scheme.minor_font.ea = "BodyEA";
  // An empty latin name has nothing to fall back on within the theme, so majorHAnsi gives the
  // default Calibri Light.
  theme.font_scheme.major_font.latin = "";
  theme.font_scheme.major_font.cs = "HeadCS";
  struct Case {
    const model::Theme* theme;
    std::optional<std::string_view> reference;
    const char* family;
  };
  // A missing reference gives the default Calibri even with a theme, but an empty one gives the
  // theme's Body. Leading plus signs are dropped and case is ignored, so ++MN-EA finds BodyEA.
  // References that do not name the major font use the minor one: ea gives BodyEA and mjx gives
  // Body.
  const Case cases[] = {
      {nullptr, "+mj-lt", "Calibri Light"},
      {nullptr, std::nullopt, "Calibri"},
      {nullptr, "minorEastAsia", "Calibri"},
      {&theme, std::nullopt, "Calibri"},
      {&theme, "", "Body"},
      {&theme, "++MN-EA", "BodyEA"},
      {&theme, "+mn-cs", "Body"},          // empty complex-script name, prefixed: latin
      {&theme, "minorBidi", ""},           // unprefixed keeps the empty name
      {&theme, "majorHAnsi", "Calibri Light"},
      {&theme, "majorBidi", "HeadCS"},
      {&theme, "+mj-whatever", "Calibri Light"},
      {&theme, "abc-ea", "Body"},          // the hyphen is not at position 2
      {&theme, "ea", "BodyEA"},
      {&theme, "mjx", "Body"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_theme_font(c.theme, c.reference), c.family) << c.reference.value_or("<none>");
  }
}

TEST(FontTable, EntriesAndEmbeddedReferences) {
  // Elements are matched by local name, so x:font counts as a font. Fonts with a missing or empty
  // name and stray text are passed over, but a repeated name is kept, which leaves three entries.
  Fragment fonts(R"(<w:fonts><w:font w:name="Times"><w:family w:val="Roman"/><w:pitch w:val="variable"/>)"
                 R"(<w:altName w:val=""/><w:panose1 w:val="02020603"/>)"
                 R"(<w:embedRegular r:id="" w:fontKey="{K}"/><w:embedRegular r:id="rId9"/>)"
                 R"(<w:embedBold r:id="rId1" w:fontKey="" w:subsetted="false"/>)"
                 R"(<w:embedItalic r:id="rId2" w:fontKey="{K}" w:subsetted="true"/></w:font>)"
                 R"(<w:font/><w:font w:name=""/>text<x:font xmlns:x="urn:x" w:name="Other">)"
                 R"(<w:pitch w:val="proportional"/><w:family w:val="swiss"/></x:font>)"
                 R"(<w:font w:name="Times"/></w:fonts>)");
  const auto entries = read_font_table(&fonts.root());
  ASSERT_EQ(entries.size(), 3u);
  const auto& times = entries[0];
  EXPECT_EQ(times.name, "Times");
  // Roman is refused for its capital letter, as swiss is accepted further down; the pitch
  // proportional is refused too.
  EXPECT_FALSE(times.family);
  EXPECT_EQ(times.pitch, "variable");
  EXPECT_FALSE(times.alt_name);
  EXPECT_EQ(times.panose1, "02020603");
  // The first embedRegular decides: its empty id leaves the reference absent, and the later rId9
  // is not tried.
  EXPECT_FALSE(times.embed_regular);
  // An empty key and subsetted="false" both end up as absent values, not as an empty string and
  // false.
  EXPECT_EQ(times.embed_bold, (model::EmbeddedFontReference{"rId1", std::nullopt, std::nullopt}));
  EXPECT_EQ(times.embed_italic, (model::EmbeddedFontReference{"rId2", "{K}", true}));
  EXPECT_EQ(entries[1].name, "Other");
  EXPECT_EQ(entries[1].family, "swiss");
  EXPECT_FALSE(entries[1].pitch);
  EXPECT_EQ(entries[2].name, "Times");
  EXPECT_TRUE(read_font_table(nullptr).empty());
}

TEST(EmbeddedFontParts, FolderPrefixIgnoringCase) {
  // The prefix has to match from the start and include the closing slash, which rules out
  // word/fontsX.bin and x/word/fonts/a.
  const std::vector<PackageEntry> entries = {
      {"word/fonts/", {}},
      {"WORD/Fonts/font1.odttf", {0x00, 0xFF}},
      {"word/fontsX.bin", {1}},
      {"word/font", {1}},
      {"word/fontTable.xml", {1}},
      {"x/word/fonts/a", {1}},
  };
  // Names keep their original case. The folder entry has no bytes and gives an empty string; 00 FF
  // encodes to AP8=.
  const auto parts = collect_parts_as_base64(entries);
  EXPECT_EQ(parts, (std::vector<std::pair<std::string, std::string>>{
                       {"word/fonts/", ""}, {"WORD/Fonts/font1.odttf", "AP8="}}));
}

}  // namespace
}  // namespace qo::reader
