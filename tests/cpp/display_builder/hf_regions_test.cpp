/*
 * Parses small JSON fixtures into typed records, then checks two steps: which variant
 * selectHfVariant picks for a page, and which box buildHfRegion gives a variant. The placement
 * tests index a variant directly and skip selection. The fixture helpers report a bad fixture with
 * a non-fatal expectation and go on with an empty record, so the first failure printed is the one
 * to look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/build_input/hf_variant_in_json.h"
#include "layout/build_input/page_in_json.h"
#include "layout/display_list/builder/hf_regions.h"
#include "layout/display_list/display_number.h"

namespace qo::display_builder {
namespace {

using build_input::HfKind;

json::Value hf_regions_tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value{};
  json::normalize_integral_numbers(value);
  return value;
}

// The reader takes a list of pages, so the single page object is wrapped in brackets and element 0
// is taken back out.
build_input::PageIn hf_regions_page_of(std::string_view text) {
  auto pages = build_input::read_page_in(hf_regions_tree("[" + std::string(text) + "]"));
  EXPECT_TRUE(pages.has_value()) << text << (pages ? "" : pages.error().message);
  return pages ? pages->at(0) : build_input::PageIn{};
}

// Fills in the variants and nothing else; title-page flags, even-and-odd and distances keep their
// defaults until a test sets them.
HeadersFootersIn headers_footers(std::string_view variants) {
  HeadersFootersIn hf;
  auto read = build_input::read_hf_variant_in(hf_regions_tree(variants));
  EXPECT_TRUE(read.has_value()) << variants << (read ? "" : read.error().message);
  if (read) hf.variants = std::move(*read);
  return hf;
}

std::string chosen(const HeadersFootersIn& hf, std::string_view page, std::uint64_t number,
                   HfKind kind = HfKind::Header) {
  // The page is a temporary that is gone after this statement, so the result has to point into hf
  // and not into the page.
  const auto* variant = selectHfVariant(hf, hf_regions_page_of(page), kind, number);
  return variant ? variant->r_id : "none";
}

TEST(SelectHfVariant, ReferencesTitlePagesAndParity) {
  HeadersFootersIn hf = headers_footers(
      R"([{"kind":"header","type":"default","rId":"rDef"},{"kind":"header","type":"first","rId":"rFirst"},)"
      R"({"kind":"header","type":"even","rId":"rEven"},{"kind":"footer","type":"default","rId":"fDef"}])");
  hf.title_page_sections = {0};
  struct Case {
    const char* page;
    std::uint64_t number;
    const char* expected;
  };
  // Page number 5 with sectionPageIndex 0 counts as a first page, and number 1 with index 1 does
  // not. The section 0 row without an index relies on number 1 instead.
  const std::vector<Case> cases = {
      // First page of a title-page section: its first reference, or nothing at all.
      {R"({"sectionIndex":0,"sectionPageIndex":0,"headerFooterRefs":{"headerFirst":"rFirst","headerDefault":"rDef"}})",
       5, "rFirst"},
      {R"({"sectionIndex":0,"sectionPageIndex":0,"headerFooterRefs":{"headerDefault":"rDef"}})", 5, "none"},
      // The section page index decides "first" over the page number.
      {R"({"sectionIndex":0,"sectionPageIndex":1,"headerFooterRefs":{"headerFirst":"rFirst","headerDefault":"rDef"}})",
       1, "rDef"},
      // Without references the variant type stands in.
      {R"({"sectionIndex":0})", 1, "rFirst"},
      {R"({"sectionIndex":1})", 1, "rDef"},
      // A reference that names no variant falls back to the types.
      {R"({"sectionIndex":1,"headerFooterRefs":{"headerDefault":"rMissing"}})", 3, "rDef"},
      // Even pages use the default while even and odd headers are off.
      {R"({"sectionIndex":1})", 4, "rDef"},
  };
  for (const Case& c : cases) EXPECT_EQ(chosen(hf, c.page, c.number), c.expected) << c.page << " n=" << c.number;
  EXPECT_EQ(chosen(hf, R"({"sectionIndex":1})", 3, HfKind::Footer), "fDef");

  // Page 4 with even and odd headers and no even reference: type even, then type default.
  hf.even_and_odd_headers = true;
  // The even variant found by type goes ahead of the page's own default reference.
  EXPECT_EQ(chosen(hf, R"({"sectionIndex":1,"headerFooterRefs":{"headerDefault":"rDef"}})", 4), "rEven");
  // Index 2 is rEven in the order rDef, rFirst, rEven, fDef.
  hf.variants.erase(hf.variants.begin() + 2);
  EXPECT_EQ(chosen(hf, R"({"sectionIndex":1,"headerFooterRefs":{"headerDefault":"rDef"}})", 4), "rDef");
}

TEST(SelectHfVariant, TitlePageWithoutFirstVariantHasNoHeader) {
  HeadersFootersIn hf = headers_footers(R"([{"kind":"header","type":"default","rId":"rDef"}])");
  // This flag works without a section list: the empty page has no section index, and number 1
  // alone makes it the title page.
  hf.title_pg = true;
  EXPECT_EQ(chosen(hf, "{}", 1), "none");
  EXPECT_EQ(chosen(hf, "{}", 2), "rDef");
}

// Both variants share the id r1, so height is the tag that tells which entry was picked: 1 for the
// one bound to section 0, 2 for the unbound one.
TEST(SelectHfVariant, SectionBoundVariantsAndLastWins) {
  const HeadersFootersIn hf = headers_footers(
      R"([{"kind":"header","type":"default","rId":"r1","sectionIndex":0,"height":1},)"
      R"({"kind":"header","type":"default","rId":"r1","height":2}])");
  const auto* in_section = selectHfVariant(hf, hf_regions_page_of(R"({"sectionIndex":0,"headerFooterRefs":{"headerDefault":"r1"}})"),
                                           HfKind::Header, 1);
  ASSERT_NE(in_section, nullptr);
  // The later entry wins even though the earlier one is bound to this very section.
  EXPECT_EQ(in_section->height, 2.0);
  const HeadersFootersIn reversed = headers_footers(
      R"([{"kind":"header","type":"default","rId":"r1","height":2},)"
      R"({"kind":"header","type":"default","rId":"r1","sectionIndex":0,"height":1}])");
  // The bound entry now comes last, but the page has no section index, so the unbound one is kept.
  const auto* no_section = selectHfVariant(reversed, hf_regions_page_of(R"({"headerFooterRefs":{"headerDefault":"r1"}})"),
                                           HfKind::Header, 1);
  ASSERT_NE(no_section, nullptr);
  EXPECT_EQ(no_section->height, 2.0);
}

TEST(BuildHfRegion, BoxPlacement) {
  HeadersFootersIn hf;
  hf.header_distance = 48;
  const HeadersFootersIn read = headers_footers(
      R"([{"kind":"header","rId":"rId1","visualTop":-6,"flowHeight":40},)"
      R"({"kind":"footer","rId":"rId2","flowHeight":10},{"kind":"footer","rId":"rId3","height":30,"flowHeight":36},)"
      R"({"kind":"footer","rId":"rId4"}])");
  const auto page = hf_regions_page_of(R"({"size":{"w":816,"h":1056},"margins":{"top":0,"right":0,"bottom":0,"left":0}})");
  const auto header = buildHfRegion(read.variants[0], HfKind::Header, hf, page, PageContext{});
  EXPECT_EQ(header.r_id, "rId1");
  EXPECT_EQ(header.kind, display::HfRegionKind::Header);
  // Distance 48 plus visualTop -6 gives 42. The 6 above is added to flowHeight 40, giving 46, so
  // the bottom edge stays at 88.
  EXPECT_EQ(header.y, display::round_display_number(42));
  EXPECT_EQ(header.height, display::round_display_number(46));
  EXPECT_TRUE(header.primitives.empty());

  const auto footer = buildHfRegion(read.variants[1], HfKind::Footer, hf, page, PageContext{});
  EXPECT_EQ(footer.kind, display::HfRegionKind::Footer);
  // flowHeight 10 is raised to 24, and 48 is used for the missing footer distance: 1056 - 48 - 24
  // = 984.
  EXPECT_EQ(footer.y, display::round_display_number(984));
  EXPECT_EQ(footer.height, display::round_display_number(24));

  // The larger of height 30 and flowHeight 36 is used.
  EXPECT_EQ(buildHfRegion(read.variants[2], HfKind::Footer, hf, page, PageContext{}).height,
            display::round_display_number(36));

  // The page's own footer margin stands in for a missing distance.
  const auto margin_page =
      hf_regions_page_of(R"({"size":{"w":816,"h":1056},"margins":{"top":0,"right":0,"bottom":0,"left":0,"footer":30}})");
  // rId4 has no height at all and gets the minimum: 1056 - 30 - 24 = 1002.
  EXPECT_EQ(buildHfRegion(read.variants[3], HfKind::Footer, hf, margin_page, PageContext{}).y,
            display::round_display_number(1002));
}

TEST(BuildHfRegion, ContentHeightFromMeasuredBlocks) {
  const HeadersFootersIn read = headers_footers(
      R"([{"kind":"header","rId":"r","measured":[)"
      R"({"block":{"kind":"image","id":1,"src":"a"},"measure":{"kind":"image","width":5,"height":30}},)"
      R"({"block":{"kind":"image","id":2,"src":"b"},"measure":{"kind":"image","width":5,"height":12}}]}])");
  ASSERT_EQ(read.variants.size(), 1u);
  const auto region = buildHfRegion(read.variants[0], HfKind::Header, HeadersFootersIn{}, hf_regions_page_of("{}"), PageContext{});
  // The default header distance is 48, and the height is the sum of the measured images, 30 + 12 =
  // 42.
  EXPECT_EQ(region.y, display::round_display_number(48));
  EXPECT_EQ(region.height, display::round_display_number(42));
}

}  // namespace
}  // namespace qo::display_builder
