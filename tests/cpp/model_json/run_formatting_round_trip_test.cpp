// Generated records of every run formatting type go through both writers and back through both
// readers unchanged.
#include <gtest/gtest.h>

#include <string>

#include "model_json/json_roads.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/formatting/font_family_json.h"
#include "model/json/formatting/revision_info_json.h"
#include "model/json/formatting/run_property_change_json.h"
#include "model/json/formatting/text_effects_json.h"
#include "model/json/formatting/text_formatting_json.h"
#include "model/json/parts/theme_fonts_json.h"
#include "model/json/formatting/underline_shading_json.h"
#include "model_json/run_formatting_samples.h"

namespace qo::model {
namespace {

// Each round draws a fresh record of every type listed in the loop, so raising this count adds
// records at the end and leaves the earlier ones as they were.
constexpr int kInstances = 200;

TEST(RunFormattingRoundTrip, EveryRecordThroughEveryWriterAndReader) {
  // One generator feeds all the calls, and each call moves its random state on, so adding,
  // dropping or reordering a line changes the records drawn after it.
  samples::Generator gen(20240611);
  for (int i = 0; i < kInstances; ++i) {
    // Puts the round number into a failure message, which with the fixed seed leads back to the
    // failing record.
    SCOPED_TRACE(i);
    testing::expect_round_trip(gen.color(), kColorValueJson);
    testing::expect_round_trip(gen.font_family(), kFontFamilyJson);
    testing::expect_round_trip(gen.language(), kRunLanguageJson);
    testing::expect_round_trip(gen.underline(), kUnderlineValueJson);
    testing::expect_round_trip(gen.shading(), kShadingPropertiesJson);
    testing::expect_round_trip(gen.stop(), kTextGradientStopJson);
    testing::expect_round_trip(gen.fill(), kTextFillJson);
    testing::expect_round_trip(gen.outline(), kTextOutlineJson);
    testing::expect_round_trip(gen.glow(), kTextGlowJson);
    testing::expect_round_trip(gen.shadow(), kTextShadowJson);
    testing::expect_round_trip(gen.reflection(), kTextReflectionJson);
    testing::expect_round_trip(gen.effects(), kTextModernEffectsJson);
    testing::expect_round_trip(gen.formatting(), kTextFormattingJson);
    testing::expect_round_trip(gen.tracked_info(), kTrackedChangeInfoJson);
    testing::expect_round_trip(gen.property_info(), kPropertyChangeInfoJson);
    testing::expect_round_trip(gen.run_change(), kRunPropertyChangeJson);
  }
}

// Only the text form keeps the scripts' order; a value tree sorts them by name.
TEST(RunFormattingRoundTrip, ThemeFontsTextReadsBackWithTheScriptOrder) {
  samples::Generator gen(7);
  for (int i = 0; i < 20; ++i) {
    ThemeFonts fonts{gen.text(), gen.text(), gen.text(), {}};
    // Adds 0, 1, 2 or 3 scripts in turn as i grows, so an empty list is covered too. text() can
    // return the same string twice, and the appended j keeps the names apart: two draws of
    // "single" become "single0" and "single1".
    for (int j = 0; j < i % 4; ++j) fonts.fonts.set(gen.text() + std::to_string(j), gen.text());
    const std::string text = json::write_text(fonts, kThemeFontsJson);
    auto back = testing::read_buffered(text, kThemeFontsJson);
    // A failed read ends the test here, so the dereference on the next line only runs on a value.
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(*back, fonts) << text;
  }
}

}  // namespace
}  // namespace qo::model
