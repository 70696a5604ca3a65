/*
 * Pins the exact XML that the run property writer produces for chosen records, from single
 * properties through child order and shading to text effects. Tables of cases pair a function that
 * fills a blank record with the text expected from it, and one loop per table writes and compares.
 * Shading is also written straight to an XmlWriter, which shows its attributes without the
 * enclosing w:rPr. Because whole strings are compared, a change in attribute order, rounding or in
 * what is left out fails a case.
 */
#include "package/writer/serialize/run_properties_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qo::writer {
namespace {

using model::ColorValue;
using model::TextFormatting;

// The function changes a blank record in place. An empty expected string means the writer must
// return no text at all, not an empty w:rPr. The name appears only in failure messages.
struct RunCase {
  const char* name;
  std::function<void(TextFormatting&)> set;
  std::string expected;
};

// The value is stored just as given, an empty string included, which the shading cases use to tell
// an empty value from an absent one.
ColorValue rgb(std::string value) {
  ColorValue colour;
  colour.rgb = std::move(value);
  return colour;
}

ColorValue automatic() {
  ColorValue colour;
  colour.auto_color = true;
  return colour;
}

// Starts from a fresh record on every call, so no case sees what an earlier one set.
std::string run_properties_writer_written(const std::function<void(TextFormatting&)>& set) {
  TextFormatting f;
  set(f);
  return write_run_properties(&f);
}

TEST(RunPropertiesWriter, AbsentOrEmptyFormattingWritesNothing) {
  // A null pointer, an empty optional and a record with nothing set must all give the same empty
  // text.
  EXPECT_EQ(write_run_properties(nullptr), "");
  EXPECT_EQ(write_run_properties(std::optional<TextFormatting>()), "");
  EXPECT_EQ(write_run_properties(TextFormatting{}), "");
}

TEST(RunPropertiesWriter, SingleProperties) {
  // Halves round upwards, not away from zero: 21.5 gives 22 but -2.5 gives -2. A size of 0.4 is
  // still written, as 0, because the property is present. In the same way bold set to false is
  // written with w:val="0", which differs from leaving it out. Empty or unrecognised texts, by
  // contrast, drop the element: "Yellow" is not a highlight name, and "#12345" is one digit short
  // of a hex colour.
  const RunCase cases[] = {
      {"size rounds half up", [](auto& f) { f.font_size = 21.5; }, R"(<w:rPr><w:sz w:val="22"/></w:rPr>)"},
      {"small size rounds to zero", [](auto& f) { f.font_size = 0.4; }, R"(<w:rPr><w:sz w:val="0"/></w:rPr>)"},
      {"negative position", [](auto& f) { f.position = -2.5; }, R"(<w:rPr><w:position w:val="-2"/></w:rPr>)"},
      {"bold off", [](auto& f) { f.bold = false; }, R"(<w:rPr><w:b w:val="0"/></w:rPr>)"},
      {"bold on", [](auto& f) { f.bold = true; }, R"(<w:rPr><w:b/></w:rPr>)"},
      {"style", [](auto& f) { f.style_id = "Strong"; }, R"(<w:rPr><w:rStyle w:val="Strong"/></w:rPr>)"},
      {"empty style", [](auto& f) { f.style_id = ""; }, ""},
      {"hex highlight without shading", [](auto& f) { f.highlight = "#1F2e3D"; },
       R"(<w:rPr><w:shd w:val="clear" w:color="auto" w:fill="1F2e3D"/></w:rPr>)"},
      {"hex highlight without #", [](auto& f) { f.highlight = "00ff00"; },
       R"(<w:rPr><w:shd w:val="clear" w:color="auto" w:fill="00ff00"/></w:rPr>)"},
      {"highlight names are case-sensitive", [](auto& f) { f.highlight = "Yellow"; }, ""},
      {"highlight name", [](auto& f) { f.highlight = "darkYellow"; },
       R"(<w:rPr><w:highlight w:val="darkYellow"/></w:rPr>)"},
      {"highlight none", [](auto& f) { f.highlight = "none"; }, ""},
      {"highlight of five digits", [](auto& f) { f.highlight = "#12345"; }, ""},
      {"colour with only a theme colour",
       [](auto& f) {
         // With neither a value nor the automatic flag there is no w:val attribute, but the theme
         // colour alone is enough for the element to be written.
         ColorValue c;
         c.theme_color = "accent1";
         f.color = c;
       },
       R"(<w:rPr><w:color w:themeColor="accent1"/></w:rPr>)"},
      {"automatic colour wins over its value",
       [](auto& f) {
         // Both the value and the flag are set: FF0000 disappears in favour of "auto", while the
         // theme shade is kept.
         ColorValue c = rgb("FF0000");
         c.auto_color = true;
         c.theme_shade = "BF";
         f.color = c;
       },
       R"(<w:rPr><w:color w:val="auto" w:themeShade="BF"/></w:rPr>)"},
      {"empty colour", [](auto& f) { f.color = ColorValue{}; }, ""},
      {"baseline is not written", [](auto& f) { f.vert_align = "baseline"; }, ""},
      {"superscript", [](auto& f) { f.vert_align = "superscript"; },
       R"(<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>)"},
      {"effect none", [](auto& f) { f.effect = "none"; }, ""},
      {"emphasis none", [](auto& f) { f.emphasis_mark = "none"; }, ""},
      {"underline style kept even when empty", [](auto& f) { f.underline = model::UnderlineValue{"", {}}; },
       R"(<w:rPr><w:u w:val=""/></w:rPr>)"},
      {"underline with colour",
       [](auto& f) {
         // An underline holds its colour in w:color, since w:val is taken by the style; the theme
         // attribute keeps its usual name.
         ColorValue c = automatic();
         c.theme_color = "text1";
         f.underline = model::UnderlineValue{"wave", c};
       },
       R"(<w:rPr><w:u w:val="wave" w:color="auto" w:themeColor="text1"/></w:rPr>)"},
      {"fonts in slot order with the schema's cstheme",
       [](auto& f) {
         // The hint is set first but written last, after the font slots. The empty h_ansi name
         // gives no attribute, and the ampersand in the ascii name is escaped.
         model::FontFamily fonts;
         fonts.hint = "eastAsia";
         fonts.cs_theme = "minorBidi";
         fonts.ascii = "A&B";
         fonts.h_ansi = "";
         f.font_family = fonts;
       },
       R"(<w:rPr><w:rFonts w:ascii="A&amp;B" w:cstheme="minorBidi" w:hint="eastAsia"/></w:rPr>)"},
      {"fonts all empty", [](auto& f) { f.font_family = model::FontFamily{}; }, ""},
      {"language tags",
       [](auto& f) { f.language = model::RunLanguage{"en-US", "ja-JP", "ar-SA"}; },
       R"(<w:rPr><w:lang w:val="en-US" w:eastAsia="ja-JP" w:bidi="ar-SA"/></w:rPr>)"},
      {"language with bidi alone",
       [](auto& f) { f.language = model::RunLanguage{std::nullopt, "", "he-IL"}; },
       R"(<w:rPr><w:lang w:bidi="he-IL"/></w:rPr>)"},
  };
  for (const RunCase& c : cases) EXPECT_EQ(run_properties_writer_written(c.set), c.expected) << c.name;
}

TEST(RunPropertiesWriter, ChildrenFollowTheSchemaOrder) {
  // Hidden is set before snap_to_grid, yet w:vanish must come after w:snapToGrid.
  EXPECT_EQ(run_properties_writer_written([](auto& f) {
              f.hidden = true;
              f.snap_to_grid = true;
              f.cs = true;
              f.emphasis_mark = "dot";
              f.language = model::RunLanguage{"en-US", {}, {}};
            }),
            R"(<w:rPr><w:snapToGrid/><w:vanish/><w:cs/><w:em w:val="dot"/><w:lang w:val="en-US"/></w:rPr>)");

  // The fields are set in exactly the reverse of the written order, from rtl, which comes out
  // last, to the style, which comes out first. The order in the text therefore has to come from
  // the writer's own sequence.
  EXPECT_EQ(run_properties_writer_written([](auto& f) {
              // An explicit false has to appear as w:val="0" in its place, not vanish from the
              // sequence.
              f.rtl = false;
              f.vert_align = "subscript";
              model::ShadingProperties shading;
              shading.pattern = "pct10";
              f.shading = shading;
              f.effect = "blinkBackground";
              f.underline = model::UnderlineValue{"single", {}};
              f.highlight = "red";
              f.font_size_cs = 20;
              f.font_size = 24;
              f.position = 3;
              f.kerning = 16;
              f.scale = 90;
              f.spacing = -10;
              f.color = rgb("112233");
              f.imprint = true;
              f.italic = true;
              f.bold_cs = true;
              f.style_id = "S";
            }),
            "<w:rPr><w:rStyle w:val=\"S\"/><w:bCs/><w:i/><w:imprint/><w:color w:val=\"112233\"/>"
            "<w:spacing w:val=\"-10\"/><w:w w:val=\"90\"/><w:kern w:val=\"16\"/>"
            "<w:position w:val=\"3\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"20\"/>"
            "<w:highlight w:val=\"red\"/><w:u w:val=\"single\"/><w:effect w:val=\"blinkBackground\"/>"
            "<w:shd w:val=\"pct10\"/><w:vertAlign w:val=\"subscript\"/><w:rtl w:val=\"0\"/></w:rPr>");
}

TEST(RunPropertiesWriter, RunShadingReplacesTheHighlightFallback) {
  // A hex highlight is written as shading only when the run has none of its own. Here the shading
  // is present though empty, so it wins: the result is the default "clear" with no fill, and
  // ABCDEF is not written.
  EXPECT_EQ(run_properties_writer_written([](auto& f) {
              f.highlight = "#ABCDEF";
              f.shading = model::ShadingProperties{};
            }),
            R"(<w:rPr><w:shd w:val="clear"/></w:rPr>)");
}

TEST(RunPropertiesWriter, ShadingAttributes) {
  // The initialisers below fill the shading by position: pattern colour, fill, then pattern name.
  struct ShadingCase {
    const char* name;
    model::ShadingProperties shading;
    std::string expected;
  };
  // No value and no automatic flag, so w:color is absent from the expected text while the theme
  // colour and tint remain. The empty shade is dropped, unlike an empty colour value or an empty
  // pattern, which are kept as empty attributes.
  ColorValue themed_pattern;
  themed_pattern.theme_color = "accent2";
  themed_pattern.theme_tint = "99";
  themed_pattern.theme_shade = "";
  // Has the same kind of members as the pattern colour, but as a fill they are written under
  // different names: w:themeFill, w:themeFillTint and w:themeFillShade.
  ColorValue themed_fill = rgb("FFFF00");
  themed_fill.theme_color = "accent6";
  themed_fill.theme_tint = "33";
  themed_fill.theme_shade = "80";
  const ShadingCase cases[] = {
      {"nothing set", {}, R"(<w:shd w:val="clear"/>)"},
      {"empty pattern kept", {std::nullopt, std::nullopt, ""}, R"(<w:shd w:val=""/>)"},
      {"empty colour value kept", {rgb(""), std::nullopt, "solid"}, R"(<w:shd w:val="solid" w:color=""/>)"},
      {"automatic colours", {automatic(), automatic(), std::nullopt},
       R"(<w:shd w:val="clear" w:color="auto" w:fill="auto"/>)"},
      {"pattern colour's theme attributes", {themed_pattern, std::nullopt, "pct25"},
       R"(<w:shd w:val="pct25" w:themeColor="accent2" w:themeTint="99"/>)"},
      {"fill theme attributes", {rgb("000000"), themed_fill, "clear"},
       R"(<w:shd w:val="clear" w:color="000000" w:fill="FFFF00" w:themeFill="accent6" w:themeFillTint="33" w:themeFillShade="80"/>)"},
  };
  for (const ShadingCase& c : cases) {
    // Each case needs its own writer, because finish takes the text out of it.
    xml::XmlWriter writer = xml::XmlWriter::with_capacity(64);
    write_shading(writer, &c.shading);
    EXPECT_EQ(std::move(writer).finish(), c.expected) << c.name;
  }
  // One writer takes both calls, so the empty result shows that neither a null shading nor an
  // absent value writes anything. The capacity of 8 has no bearing on the result.
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(8);
  write_shading(writer, nullptr);
  write_val_element(writer, "w:sz", std::nullopt);
  EXPECT_EQ(std::move(writer).finish(), "");
}

TEST(RunPropertiesWriter, TextEffectsFollowTheLanguage) {
  model::TextModernEffects glow_only;
  // A radius of 7 is written as 66675, which is 7 times 9525, and the colour loses its leading #.
  // The glow has to follow w:lang.
  glow_only.glow = model::TextGlow{"#ff0000", 7};
  EXPECT_EQ(run_properties_writer_written([&](auto& f) {
              f.language = model::RunLanguage{"en-US", {}, {}};
              f.modern_effects = glow_only;
            }),
            R"(<w:rPr><w:lang w:val="en-US"/><w14:glow w14:rad="66675"><w14:srgbClr w14:val="ff0000"/></w14:glow></w:rPr>)");
}

TEST(RunPropertiesWriter, TextEffectsConvertUnits) {
  // The expected text is only what stands inside w:rPr; the loop adds the wrapper.
  struct EffectCase {
    const char* name;
    std::function<void(model::TextModernEffects&)> set;
    std::string expected;
  };
  // Lengths are multiplied by 9525, angles by 60000 and fractions by 100000: a blur of 4 gives
  // 38100, 45 degrees gives 2700000 and 0.5 gives 50000. Results are rounded to whole numbers, so
  // a glow radius of 0.5 is 4762.5 and is written as 4763. When an outline has both a colour and
  // no fill, no fill wins. A fill of an unknown kind, or of none, writes nothing even if it has a
  // colour.
  const EffectCase cases[] = {
      {"shadow", [](auto& e) { e.shadow = model::TextShadow{"#000000", 4, 3, 45}; },
       R"(<w14:shadow w14:blurRad="38100" w14:dist="28575" w14:dir="2700000"><w14:srgbClr w14:val="000000"/></w14:shadow>)"},
      {"glow without colour", [](auto& e) { e.glow = model::TextGlow{std::nullopt, 0.5}; },
       R"(<w14:glow w14:rad="4763"/>)"},
      {"reflection", [](auto& e) { e.reflection = model::TextReflection{2, 0.5, 0.25, 1, 90}; },
       R"(<w14:reflection w14:blurRad="19050" w14:stA="50000" w14:endA="25000" w14:dist="9525" w14:dir="5400000"/>)"},
      {"outline without fill",
       [](auto& e) { e.text_outline = model::TextOutline{"#123456", 1, "dash", true}; },
       R"(<w14:textOutline w14:w="9525"><w14:noFill/><w14:prstDash w14:val="dash"/></w14:textOutline>)"},
      {"outline with colour",
       [](auto& e) { e.text_outline = model::TextOutline{"#abcdef", std::nullopt, std::nullopt, std::nullopt}; },
       R"(<w14:textOutline><w14:solidFill><w14:srgbClr w14:val="abcdef"/></w14:solidFill></w14:textOutline>)"},
      {"no fill", [](auto& e) { e.text_fill = model::TextFill{"none", "#ffffff", {}, {}}; },
       R"(<w14:textFill><w14:noFill/></w14:textFill>)"},
      {"solid fill", [](auto& e) { e.text_fill = model::TextFill{"solid", "#00ff00", {}, {}}; },
       R"(<w14:textFill><w14:solidFill><w14:srgbClr w14:val="00ff00"/></w14:solidFill></w14:textFill>)"},
      {"gradient fill",
       [](auto& e) {
         // The angle comes before the stops in the initialiser but after them in the XML.
         // Positions 0 and 1 become 0 and 100000, and the angle of 90 becomes 5400000.
         e.text_fill = model::TextFill{"gradient", {}, 90,
                                       std::vector<model::TextGradientStop>{{0, "#ff0000"}, {1, "#0000ff"}}};
       },
       "<w14:textFill><w14:gradFill><w14:gsLst><w14:gs w14:pos=\"0\"><w14:srgbClr w14:val=\"ff0000\"/></w14:gs>"
       "<w14:gs w14:pos=\"100000\"><w14:srgbClr w14:val=\"0000ff\"/></w14:gs></w14:gsLst>"
       "<w14:lin w14:ang=\"5400000\" w14:scaled=\"0\"/></w14:gradFill></w14:textFill>"},
      {"gradient without angle or stops", [](auto& e) { e.text_fill = model::TextFill{"gradient", {}, {}, {}}; },
       R"(<w14:textFill><w14:gradFill><w14:gsLst/></w14:gradFill></w14:textFill>)"},
      {"unknown fill kind", [](auto& e) { e.text_fill = model::TextFill{"pattern", "#ffffff", {}, {}}; }, ""},
      {"fill without kind", [](auto& e) { e.text_fill = model::TextFill{}; }, ""},
      {"written in schema order",
       [](auto& e) {
         // The effects are set in the reverse of the written order. Those with no member set still
         // give an empty element, so being present is enough for them, whereas a text fill needs
         // its kind.
         e.text_fill = model::TextFill{"none", {}, {}, {}};
         e.text_outline = model::TextOutline{};
         e.reflection = model::TextReflection{};
         e.shadow = model::TextShadow{};
         e.glow = model::TextGlow{};
       },
       "<w14:glow/><w14:shadow/><w14:reflection/><w14:textOutline/>"
       "<w14:textFill><w14:noFill/></w14:textFill>"},
  };
  for (const EffectCase& c : cases) {
    model::TextModernEffects effects;
    c.set(effects);
    const std::string text = run_properties_writer_written([&](auto& f) { f.modern_effects = effects; });
    // An empty expectation stays empty instead of becoming an empty w:rPr, because effects that
    // write nothing must not leave the wrapper behind.
    EXPECT_EQ(text, c.expected.empty() ? "" : "<w:rPr>" + c.expected + "</w:rPr>") << c.name;
  }
}

}  // namespace
}  // namespace qo::writer
