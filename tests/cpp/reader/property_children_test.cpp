#include "package/reader/properties/property_children.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "package/reader/properties/body_paragraph_properties.h"
#include "package/reader/properties/property_lookup.h"
#include "reader_fragment.h"

namespace qo::reader {
namespace {

using testing::Fragment;

// Names of one and of several lengths, two of them sharing a length.
constexpr ChildNames kPropertyChildrenTestNames{"b", "i", "shadow", "sz", "rFonts", "textOutline"};

// One pass files each child exactly where a lookup by first_child finds it: by local name
// whatever the prefix, the first of a repeated name, other names and text left out.
TEST(PropertyChildren, FindsWhatFirstChildFinds) {
  const char* const fragments[] = {
      "<w:rPr/>",
      "<w:rPr><w:b w:val=\"0\"/><w:b/><w:i/></w:rPr>",
      "<w:rPr><w14:shadow/><w:shadow/><w14:textOutline/></w:rPr>",
      "<w:rPr><b/><w:sz w:val=\"4\"/><sz/></w:rPr>",
      "<w:rPr>text<w:unknown/><w:bb/><w:rFont/><w:rFonts/><w:rFontsX/></w:rPr>",
      "<w:rPr><w:r><w:b/></w:r></w:rPr>",
  };
  for (const char* xml : fragments) {
    const Fragment rpr(xml);
    const PropertyChildren<kPropertyChildrenTestNames> children(&rpr.root());
    const std::pair<std::string_view, const xml::XmlElement*> found[] = {
        {"b", children["b"]},           {"i", children["i"]},
        {"shadow", children["shadow"]}, {"sz", children["sz"]},
        {"rFonts", children["rFonts"]}, {"textOutline", children["textOutline"]}};
    for (const auto& [name, element] : found) {
      EXPECT_EQ(element, first_child(&rpr.root(), name)) << xml << " " << name;
    }
  }
  const PropertyChildren<kPropertyChildrenTestNames> none(nullptr);
  EXPECT_EQ(none["b"], nullptr);
}

// The paragraph mark's run properties are read once, with the text effects of a run.
TEST(PropertyChildren, ParagraphMarkRunPropertiesCarryTextEffects) {
  const Fragment ppr(
      "<w:pPr><w:jc w:val=\"center\"/><w:rPr><w:b/><w14:glow w14:rad=\"12700\"/></w:rPr>"
      "<w:rPr><w:i/></w:rPr></w:pPr>");
  const auto formatting = read_body_paragraph_properties(ppr.root(), nullptr);
  ASSERT_TRUE(formatting && formatting->run_properties);
  EXPECT_EQ(formatting->alignment, "center");
  EXPECT_EQ(formatting->run_properties->bold, true);
  EXPECT_EQ(formatting->run_properties->italic, std::nullopt);
  ASSERT_TRUE(formatting->run_properties->modern_effects);
  ASSERT_TRUE(formatting->run_properties->modern_effects->glow);
  EXPECT_EQ(formatting->run_properties->modern_effects->glow->radius, 1.0);

  // An empty mark keeps the record but sets no run properties.
  const auto empty_mark = read_body_paragraph_properties(Fragment("<w:pPr><w:rPr/></w:pPr>").root(), nullptr);
  ASSERT_TRUE(empty_mark);
  EXPECT_EQ(empty_mark->run_properties, std::nullopt);
}

}  // namespace
}  // namespace qo::reader
