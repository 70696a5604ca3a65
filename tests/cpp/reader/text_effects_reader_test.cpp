/*
 * Parses small run-property fragments, passes them to read_w14_effects and compares the glow,
 * shadow, reflection, fill and outline that come back. One helper returns the raw optional, so a
 * test can tell "nothing found" from "found but empty"; the other builds on it and unwraps the
 * modern effects for tests that need their fields. A theme is passed in just where a scheme colour
 * has to resolve against changed values.
 */
#include "package/reader/properties/text_effects_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "package/reader/theme/theme_defaults.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

std::optional<model::TextFormatting> text_effects_reader_read(std::string_view rpr, const model::Theme* theme = nullptr) {
  Fragment f(rpr);
  return read_w14_effects(&f.root(), theme);
}

// A missing result is recorded as a failure together with the markup, but does not end the test;
// an empty effects value is returned in that case.
model::TextModernEffects effects(std::string_view rpr, const model::Theme* theme = nullptr) {
  const auto f = text_effects_reader_read(rpr, theme);
  EXPECT_TRUE(f && f->modern_effects) << rpr;
  return f && f->modern_effects ? *f->modern_effects : model::TextModernEffects{};
}

TEST(TextEffectsReader, PresenceRules) {
  EXPECT_FALSE(text_effects_reader_read("<w:rPr/>"));
  // Shading alone gives a formatting value that is present yet equal to a default one, unlike the
  // empty rPr above, which gives no value.
  EXPECT_EQ(text_effects_reader_read("<w:rPr><w:shd/></w:rPr>"), model::TextFormatting{});
  EXPECT_EQ(effects("<w:rPr><w14:glow/></w:rPr>").glow, model::TextGlow{});
  // A glow without attributes still counts as a glow, but a text fill without a fill child counts
  // as nothing.
  EXPECT_FALSE(text_effects_reader_read(R"(<w:rPr><w14:textFill/></w:rPr>)"));
  EXPECT_EQ(text_effects_reader_read(R"(<w:rPr><w:b/><w14:props3d/></w:rPr>)")->modern_effects, std::nullopt);
}

TEST(TextEffectsReader, UnitConversions) {
  struct Case {
    std::string xml;
    std::optional<double> value;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    std::optional<double> (*get)(const model::TextModernEffects&);
  };
  auto radius = [](const model::TextModernEffects& e) { return e.glow->radius; };
  auto direction = [](const model::TextModernEffects& e) { return e.shadow->direction; };
  auto start = [](const model::TextModernEffects& e) { return e.reflection->start_opacity; };
  // Lengths are divided by 9525 and rounded to whole units: 4762 gives 0, 4763 gives 1, and 63500
  // / 9525 = 6.67 gives 7. Angles are in 60000ths of a degree and keep their sign, so -5400000
  // stays -90. Opacities are in 100000ths and clamped to 0..1, so 150000 ends at 1.0. An
  // unparsable radius leaves the glow present with no radius.
  const Case cases[] = {
      {R"(<w14:glow w14:rad="63500"/>)", 7.0, radius},
      {R"(<w14:glow w14:rad="4762"/>)", 0.0, radius},
      {R"(<w14:glow w14:rad="4763"/>)", 1.0, radius},
      {R"(<w14:glow w14:rad="-4763"/>)", -1.0, radius},
      {R"(<w14:glow w14:rad="x"/>)", std::nullopt, radius},
      {R"(<w14:shadow w14:dir="5400000"/>)", 90.0, direction},
      {R"(<w14:shadow w14:dir="-5400000"/>)", -90.0, direction},
      {R"(<w14:reflection w14:stA="52000"/>)", 0.52, start},
      {R"(<w14:reflection w14:stA="150000"/>)", 1.0, start},
      {R"(<w14:reflection w14:stA="-5000"/>)", 0.0, start},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.get(effects("<w:rPr>" + c.xml + "</w:rPr>")), c.value) << c.xml;
  }
}

TEST(TextEffectsReader, Colours) {
  model::Theme theme = default_theme();
  // Differs from the default dk1, so the tx1 lookup below can only pass by reading this theme.
  // Scheme colours keep the case they are stored in, while srgbClr values come back in lower case.
  theme.color_scheme.dk1 = "1a2b3c";
  EXPECT_EQ(effects(R"(<w:rPr><w14:glow><w14:srgbClr w14:val="AABBCC"/></w14:glow></w:rPr>)").glow->color,
            "#aabbcc");
  EXPECT_EQ(effects(R"(<w:rPr><w14:glow><w14:schemeClr w14:val="tx1"/></w14:glow></w:rPr>)", &theme).glow->color,
            "#1a2b3c");
  EXPECT_EQ(effects(R"(<w:rPr><w14:glow><w14:schemeClr w14:val="accent2"/></w14:glow></w:rPr>)").glow->color,
            "#ED7D31");
  // Invalid values are skipped and the search goes on.
  EXPECT_EQ(effects(R"(<w:rPr><w14:glow><w14:srgbClr w14:val="ABC"/><w14:schemeClr w14:val="text1"/>)"
                    R"(<w14:prstClr w14:val="red"/><w14:srgbClr w14:val="00ff00"/></w14:glow></w:rPr>)")
                .glow->color,
            "#00ff00");
  EXPECT_FALSE(effects(R"(<w:rPr><w14:glow><w14:srgbClr/></w14:glow></w:rPr>)").glow->color);
}

TEST(TextEffectsReader, FillsAndOutlines) {
  // A gradient standing first does not win: a later noFill, or a later solidFill as in the next
  // check, decides the kind.
  EXPECT_EQ(effects(R"(<w:rPr><w14:textFill><w14:gradFill/><w14:noFill/></w14:textFill></w:rPr>)")
                .text_fill->kind,
            "none");
  const auto solid = effects(R"(<w:rPr><w14:textFill><w14:gradFill/><w14:solidFill>)"
                             R"(<w14:srgbClr w14:val="FF0000"/></w14:solidFill></w14:textFill></w:rPr>)");
  EXPECT_EQ(solid.text_fill, (model::TextFill{"solid", "#ff0000", std::nullopt, std::nullopt}));

  std::string gradient = R"(<w:rPr><w14:textFill><w14:gradFill><w14:gsLst>)";
  // Position 120000 is 1.2 of the range and is clamped to 1.0.
  gradient += R"(<w14:gs w14:pos="120000"><w14:srgbClr w14:val="000000"/></w14:gs>)";
  // With the stop above this makes 20 stops, of which the reader keeps the first 16. Stops without
  // a colour are kept too, as the check of index 1 shows.
  for (int i = 0; i < 19; ++i) gradient += R"(<w14:gs w14:pos="0"/>)";
  gradient += R"(</w14:gsLst><w14:lin w14:ang="2700000"/></w14:gradFill></w14:textFill></w:rPr>)";
  // Taken by value, because effects returns a temporary that is gone after this statement.
  const auto fill = *effects(gradient).text_fill;
  EXPECT_EQ(fill.kind, "gradient");
  EXPECT_EQ(fill.angle, 45.0);
  ASSERT_TRUE(fill.stops);
  ASSERT_EQ(fill.stops->size(), 16u);
  EXPECT_EQ((*fill.stops)[0], (model::TextGradientStop{1.0, "#000000"}));
  EXPECT_EQ((*fill.stops)[1], (model::TextGradientStop{0.0, std::nullopt}));
  EXPECT_FALSE(effects(R"(<w:rPr><w14:textFill><w14:gradFill/></w14:textFill></w:rPr>)").text_fill->stops);

  // Longer than the 32 characters the reader keeps of a dash name.
  const std::string long_dash(40, 'd');
  const auto solid_outline = *effects(
      R"(<w:rPr><w14:textOutline w14:w="9525"><w14:solidFill><w14:srgbClr w14:val="112233"/>)"
      R"(</w14:solidFill><w14:prstDash w14:val=")" + long_dash + R"("/></w14:textOutline></w:rPr>)")
                                  .text_outline;
  EXPECT_EQ(solid_outline, (model::TextOutline{"#112233", 1.0, long_dash.substr(0, 32), std::nullopt}));
  EXPECT_EQ(*effects(R"(<w:rPr><w14:textOutline><w14:noFill/></w14:textOutline></w:rPr>)").text_outline,
            (model::TextOutline{std::nullopt, std::nullopt, std::nullopt, true}));
  // An outline ignores a gradient fill but is itself still reported, with no field set.
  EXPECT_EQ(*effects(R"(<w:rPr><w14:textOutline><w14:gradFill/></w14:textOutline></w:rPr>)").text_outline,
            model::TextOutline{});
}

}  // namespace
}  // namespace qo::reader
