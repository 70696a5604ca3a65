/*
 * Checks how run property XML becomes a TextFormatting record, where an absent optional means that
 * the XML gave nothing usable for that field. Cases that expect a record go through one helper,
 * while cases that expect none call read_run_properties directly, because the helper treats a
 * missing record as a failure. Where the only property of interest is refused, the fragment also
 * carries a w:b, so that a record still comes back to look at. Shading, language tags and
 * restricted values are tested through their own functions as well.
 */
#include "package/reader/properties/run_properties_reader.h"

#include <gtest/gtest.h>

#include "package/reader/theme/theme_defaults.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// A missing record fails the test but is replaced by an empty one, so the caller's own comparisons
// still run and never touch an empty optional.
model::TextFormatting run_properties_reader_read(std::string_view xml, const model::Theme* theme = nullptr) {
  Fragment rpr(xml);
  auto formatting = read_run_properties(&rpr.root(), theme);
  EXPECT_TRUE(formatting.has_value()) << xml;
  return formatting.value_or(model::TextFormatting{});
}

TEST(RunPropertiesReader, MixedTogglesNumbersAndColours) {
  const auto f = run_properties_reader_read(
      R"(<w:rPr><w:b w:val="False"/><w:i w:val="off"/><w:sz w:val=" 24.7"/>)"
      R"(<w:color w:val="auto"/><w:u w:color="FF0000"/></w:rPr>)");
  // Only the exact lower-case words turn a toggle off, so False with a capital leaves bold on
  // while off clears italic. The size skips its leading space and is cut from 24.7 to 24, not
  // rounded to 25. The underline has a colour but no w:val, so it is dropped whole.
  EXPECT_EQ(f.bold, true);
  EXPECT_EQ(f.italic, false);
  EXPECT_EQ(f.font_size, 24.0);
  ASSERT_TRUE(f.color);
  EXPECT_EQ(f.color->auto_color, true);
  EXPECT_FALSE(f.color->rgb);
  EXPECT_FALSE(f.underline);
}

TEST(RunPropertiesReader, EmptyOrMissingElementGivesNothing) {
  Fragment empty("<w:rPr/>");
  // An element with no properties gives no record at all, the same result as a null element, so
  // callers need not tell the two apart.
  EXPECT_FALSE(read_run_properties(&empty.root(), nullptr));
  EXPECT_FALSE(read_run_properties(nullptr, nullptr));
  // A bare w:shd keeps an empty record.
  EXPECT_EQ(run_properties_reader_read("<w:rPr><w:shd/></w:rPr>"), model::TextFormatting{});
}

TEST(RunPropertiesReader, OnOffRuleIsExactAndCaseSensitive) {
  struct Case {
    const char* xml;
    bool bold;
  };
  // A toggle without w:val is on, and so is one with a text the rule does not know, such as OFF or
  // no. In the last case the second w:b would turn bold off if later children could override
  // earlier ones.
  const Case cases[] = {
      {R"(<w:rPr><w:b/></w:rPr>)", true},
      {R"(<w:rPr><w:b w:val="0"/></w:rPr>)", false},
      {R"(<w:rPr><w:b w:val="false"/></w:rPr>)", false},
      {R"(<w:rPr><w:b w:val="off"/></w:rPr>)", false},
      {R"(<w:rPr><w:b w:val="OFF"/></w:rPr>)", true},
      {R"(<w:rPr><w:b w:val="no"/></w:rPr>)", true},
      {R"(<w:rPr><w:b w:val="1"/><w:b w:val="0"/></w:rPr>)", true},  // first child counts
  };
  for (const Case& c : cases) EXPECT_EQ(run_properties_reader_read(c.xml).bold, c.bold) << c.xml;
}

TEST(RunPropertiesReader, RestrictedTextsAndNumbers) {
  // Matching is case-sensitive: the capital S makes this an unknown value, which leaves the field
  // absent instead of storing the text as found.
  EXPECT_FALSE(run_properties_reader_read(R"(<w:rPr><w:vertAlign w:val="Superscript"/><w:b/></w:rPr>)").vert_align);
  EXPECT_EQ(run_properties_reader_read(R"(<w:rPr><w:vertAlign w:val="subscript"/></w:rPr>)").vert_align, "subscript");
  EXPECT_FALSE(run_properties_reader_read(R"(<w:rPr><w:sz w:val="x12"/><w:b/></w:rPr>)").font_size);
  // Numbers are read from the front of the text, so the unit after -3 is ignored and the sign is
  // kept. In the case above, x12 has no number at its front and gives nothing.
  EXPECT_EQ(run_properties_reader_read(R"(<w:rPr><w:kern w:val="-3pt"/></w:rPr>)").kerning, -3.0);
  EXPECT_FALSE(run_properties_reader_read(R"(<w:rPr><w:highlight w:val=""/><w:b/></w:rPr>)").highlight);
  EXPECT_EQ(run_properties_reader_read(R"(<w:rPr><w:rStyle w:val="Emph"/></w:rPr>)").style_id, "Emph");
}

TEST(RunPropertiesReader, UnderlineNeedsAStyle) {
  // The value none is stored as a style of its own, so a run that switches underlining off stays
  // distinct from a run that says nothing about it.
  const auto plain = run_properties_reader_read(R"(<w:rPr><w:u w:val="none"/></w:rPr>)");
  ASSERT_TRUE(plain.underline);
  EXPECT_EQ(plain.underline->style, "none");
  EXPECT_FALSE(plain.underline->color);
  const auto themed = run_properties_reader_read(R"(<w:rPr><w:u w:val="single" w:themeColor="accent1" w:themeTint="99"/></w:rPr>)");
  ASSERT_TRUE(themed.underline && themed.underline->color);
  // The theme colour and its tint are kept as the texts found; no rgb value has to be computed for
  // the underline colour to exist.
  EXPECT_EQ(themed.underline->color->theme_color, "accent1");
  EXPECT_EQ(themed.underline->color->theme_tint, "99");
}

TEST(RunPropertiesReader, ThemeFontsFillEmptySlotsOnlyWithATheme) {
  // The four slots differ on purpose: ascii is empty with a theme reference, hAnsi has both a name
  // and a reference, cs has only a reference, and the hint has a capital E that keeps it from
  // being accepted.
  const char* xml = R"(<w:rPr><w:rFonts w:ascii="" w:asciiTheme="majorHAnsi" w:hAnsi="Arial" )"
                    R"(w:hAnsiTheme="minorHAnsi" w:cstheme="minorBidi" w:hint="EastAsia"/></w:rPr>)";
  const model::Theme theme = default_theme();
  const auto with_theme = run_properties_reader_read(xml, &theme);
  ASSERT_TRUE(with_theme.font_family);
  EXPECT_EQ(with_theme.font_family->ascii, "Calibri Light");
  EXPECT_EQ(with_theme.font_family->h_ansi, "Arial");  // an explicit name wins
  EXPECT_EQ(with_theme.font_family->cs, "");            // default theme: empty minor cs
  EXPECT_EQ(with_theme.font_family->cs_theme, "minorBidi");
  EXPECT_FALSE(with_theme.font_family->hint);

  // Without a theme the references are stored but resolve to nothing. The slot ascii then keeps
  // the empty text of its attribute, while cs, which had no attribute, stays absent; with the
  // default theme above, cs became an empty text instead.
  const auto without_theme = run_properties_reader_read(xml);
  EXPECT_EQ(without_theme.font_family->ascii, "");
  EXPECT_EQ(without_theme.font_family->ascii_theme, "majorHAnsi");
  EXPECT_FALSE(without_theme.font_family->cs);
  EXPECT_EQ(run_properties_reader_read("<w:rPr><w:rFonts/></w:rPr>").font_family, model::FontFamily{});
}

TEST(RunPropertiesReader, LanguageTags) {
  // Each tag is trimmed and checked on its own, so the empty part inside zh--CN loses only the
  // East Asian tag and en-US survives. When no tag passes, as in the last check of this group, the
  // language record is absent too.
  const auto f = run_properties_reader_read(R"(<w:rPr><w:lang w:val=" en-US " w:eastAsia="zh--CN"/></w:rPr>)");
  ASSERT_TRUE(f.language);
  EXPECT_EQ(f.language->latin, "en-US");
  EXPECT_FALSE(f.language->east_asia);
  EXPECT_FALSE(f.language->bidi);
  EXPECT_FALSE(run_properties_reader_read(R"(<w:rPr><w:lang w:val="abcdefghi" w:bidi="-x"/><w:b/></w:rPr>)").language);

  struct Case {
    std::string tag;
    bool valid;
  };
  // A tag is made of parts of 1 to 8 characters joined by single hyphens. The 63 letters without a
  // hyphen fail because of the length of the part, not the length of the tag; the last case has
  // three parts of exactly 8 and passes.
  const Case cases[] = {{"de", true},           {"x-abcdefgh", true}, {"abcdefghi", false},
                        {"en-", false},         {"-en", false},       {"en_US", false},
                        {"", false},            {"  ", false},        {std::string(63, 'a'), false},
                        {"aaaaaaaa-" + std::string(8, 'b') + "-" + std::string(8, 'c'), true}};
  for (const Case& c : cases) EXPECT_EQ(valid_language_tag(c.tag).has_value(), c.valid) << c.tag;
  std::string longest;
  // 31 rounds of two characters give 62, and the final a makes 63, the longest tag accepted.
  // Adding h turns the last part into ah, which is a valid part by itself, so only the total of 64
  // can refuse it.
  for (int i = 0; i < 31; ++i) longest += "a-";
  longest += "a";  // 63 characters
  EXPECT_TRUE(valid_language_tag(longest));
  EXPECT_FALSE(valid_language_tag(longest + "h"));
}

TEST(RunPropertiesReader, Shading) {
  struct Case {
    const char* xml;
    std::optional<model::ShadingProperties> expected;
  };
  model::ShadingProperties auto_fill;
  auto_fill.fill.emplace();
  auto_fill.fill->auto_color = true;
  auto_fill.fill->theme_tint = "40";
  model::ShadingProperties both;
  both.fill.emplace();
  both.fill->rgb = "FF0000";
  both.fill->theme_color = "accent1";
  model::ShadingProperties tinted_colour;
  tinted_colour.color.emplace();
  tinted_colour.color->theme_color = "text1";
  tinted_colour.color->theme_tint = "";
  // A tint counts only beside the colour it changes: themeFillTint alone gives no shading, but
  // next to an auto fill it is kept. A plain fill and a theme fill are stored side by side. In the
  // last case an empty tint is kept as an empty text, not treated as absent.
  const Case cases[] = {
      {R"(<w:shd w:themeFillTint="40"/>)", std::nullopt},
      {R"(<w:shd w:fill="auto" w:themeFillTint="40"/>)", auto_fill},
      {R"(<w:shd w:fill="FF0000" w:themeFill="accent1"/>)", both},
      {R"(<w:shd w:themeTint="40"/>)", std::nullopt},
      {R"(<w:shd w:themeColor="text1" w:themeTint=""/>)", tinted_colour},
  };
  for (const Case& c : cases) {
    Fragment shd(c.xml);
    EXPECT_EQ(read_shading(&shd.root()), c.expected) << c.xml;
    // Read into a box that held a shading before, as a reader that fills a record does.
    model::OwnedOptional<model::ShadingProperties> box{model::ShadingProperties{}};
    // For the two cases that expect nothing, the box has to end up empty, so this overload must
    // clear the old value and not just return early.
    read_shading(&shd.root(), box);
    EXPECT_EQ(box, c.expected) << c.xml;
  }
}

TEST(RunPropertiesReader, RestrictedValueLooksAtTheFirstChildOnly) {
  // The first vertAlign is refused and the second is not tried as a substitute, which leaves no
  // property and therefore no record.
  Fragment parent(R"(<w:rPr><w:vertAlign w:val="top"/><w:vertAlign w:val="subscript"/></w:rPr>)");
  EXPECT_FALSE(read_run_properties(&parent.root(), nullptr));
  Fragment ok(R"(<w:rPr><w:vertAlign w:val="subscript"/><w:vertAlign w:val="top"/></w:rPr>)");
  EXPECT_EQ(read_run_properties(&ok.root(), nullptr)->vert_align, "subscript");
  Fragment jc(R"(<w:jc w:val="center"/>)");
  // The allowed texts are passed as arguments. A null element gives no value, so the result of a
  // failed child lookup can be passed straight in.
  EXPECT_EQ(val_if_allowed(&jc.root(), "left", "center", "right"), "center");
  EXPECT_FALSE(val_if_allowed(nullptr, "left", "center", "right"));
}

}  // namespace
}  // namespace qo::reader
