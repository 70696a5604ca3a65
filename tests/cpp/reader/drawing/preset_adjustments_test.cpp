/*
 * Checks how the adjust values of a preset shape are read from its avLst. Each guide formula is
 * evaluated and divided by 100000, so "val 25000" becomes 0.25. The helpers build the guide XML,
 * and adjustments_of runs the reader on a roundRect holding it.
 */
#include "package/reader/drawing/geometry/preset_adjustments.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/reader_fragment.h"

namespace qo::reader {
namespace {

using drawingml::PresetAdjustments;
using testing::Fragment;

std::optional<PresetAdjustments> adjustments_of(const std::string& preset_inner) {
  Fragment preset(R"(<a:prstGeom prst="roundRect">)" + preset_inner + "</a:prstGeom>");
  return read_preset_adjustments(preset.root());
}

std::string preset_adjustments_gd(const std::string& name, const std::string& formula) {
  return R"(<a:gd name=")" + name + R"(" fmla=")" + formula + R"("/>)";
}

std::string av_lst(const std::string& guides) { return "<a:avLst>" + guides + "</a:avLst>"; }

// Order does not matter between guides: adj2 uses adj1, which comes after it. With w = 100000,
// adj1 is 100000 * 1 / 4 = 25000, or 0.25, and adj2 is twice that. A list without guides gives
// nullopt, not an empty table.
TEST(PresetAdjustments, GuidesOverOneHundredThousand) {
  struct Case {
    std::string inner;
    std::optional<PresetAdjustments> expected;
  };
  const Case cases[] = {
      {av_lst(preset_adjustments_gd("adj", "val 25000")), PresetAdjustments{{"adj", 0.25}}},
      // Guides see the 100000 box and each other; failing and unnamed guides are left out.
      {av_lst(preset_adjustments_gd("adj2", "*/ adj1 2 1") + preset_adjustments_gd("adj1", "*/ w 1 4") + preset_adjustments_gd("bad", "sqrt -4") +
              R"(<a:gd fmla="val 7"/>)"),
       PresetAdjustments{{"adj1", 0.25}, {"adj2", 0.5}}},
      // Two guides of one name: the earlier one keeps its value in the table.
      {av_lst(preset_adjustments_gd("adj", "val 1") + preset_adjustments_gd("adj", "val 2")), PresetAdjustments{{"adj", 0.00001}}},
      {"<a:avLst/>", std::nullopt},
      {"<a:avLst><a:ext/></a:avLst>", std::nullopt},
      {R"(<a:gdLst><a:gd name="adj" fmla="val 1"/></a:gdLst>)", std::nullopt},
      // Only the first avLst counts.
      {R"(<a:avLst/><a:avLst><a:gd name="adj" fmla="val 1"/></a:avLst>)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(adjustments_of(c.inner), c.expected) << c.inner;
}

// Of the guides g0 to g512, the last is the 513th and falls past the limit.
TEST(PresetAdjustments, FirstFiveHundredTwelveGuides) {
  std::string guides;
  for (int i = 0; i < 513; ++i) {
    std::string name = "g";
    name += std::to_string(i);
    guides += preset_adjustments_gd(name, "val 100000");
  }
  const auto adjustments = adjustments_of(av_lst(guides));
  ASSERT_TRUE(adjustments);
  EXPECT_EQ(adjustments->size(), 512u);
  EXPECT_FALSE(adjustments->contains("g512"));
}

}  // namespace
}  // namespace qo::reader
