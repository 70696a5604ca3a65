/*
 * Runs resident layout output through the bridge and the display list builder, checking what
 * reaches the finished pages. A layout result, real or made by hand, is encoded together with a
 * JSON string of extras, and the encoded input goes to buildDisplayList with an empty font store.
 * Both steps can fail, so the tests assert on a result before reading through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/builder/resident_display_input.h"
#include "layout/paginator/layout_document.h"

namespace qo::display_builder {
namespace {

// A header image on every page, chosen, placed and painted per page through the bridge.
constexpr std::string_view kHeaderExtras =
    R"({"headersFooters":{"headerDistance":30,"variants":[{"kind":"header","type":"default","rId":"rH",)"
    R"("measured":[{"block":{"kind":"image","id":"logo","src":"rImg"},"measure":{"kind":"image","width":40,"height":20}}]}]}})";

// Page numbers are one-based while the loop index starts at 0. The pages hold no fragments, so the
// tests' primitives come from the header alone.
layout::LayoutResult pages_of(std::size_t count) {
  layout::LayoutResult result;
  result.page_size = {816, 1056};
  for (std::size_t p = 0; p < count; ++p) {
    layout::LayoutPage page;
    page.number = static_cast<std::uint32_t>(p + 1);
    page.size = {816, 1056};
    page.margins.top = page.margins.bottom = page.margins.left = page.margins.right = 96;
    result.pages.push_back(page);
  }
  return result;
}

TEST(DisplayBridge, PaginatedInputBuildsPagesWithHeaders) {
  layout::Input input;
  auto result = layout::layout_document(input.measured, input.options);
  ASSERT_TRUE(result.has_value());
  // Extras of "{}" must leave headers_footers unset, not present and empty.
  const auto plain = encodeResidentDisplayInput(input, *result, "{}");
  ASSERT_TRUE(plain.has_value()) << plain.error().message();
  EXPECT_EQ(plain->layout.pages.size(), result->pages.size());
  EXPECT_FALSE(plain->headers_footers);

  const auto bridged = encodeResidentDisplayInput(input, pages_of(3), kHeaderExtras);
  ASSERT_TRUE(bridged.has_value()) << bridged.error().message();
  const text::FontStore fonts;
  const auto list = buildDisplayList(*bridged, fonts);
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->pages.size(), 3u);
  for (const auto& page : list->pages) {
    ASSERT_TRUE(page.header);
    EXPECT_EQ(page.header->r_id, "rH");
    ASSERT_EQ(page.header->primitives.size(), 1u);
    const auto& image = std::get<display::ImagePrimitive>(page.header->primitives[0]);
    // The header image sits at headerDistance, 30, from the page top and at the left margin, 96,
    // horizontally.
    EXPECT_EQ(image.y, display::round_display_number(30));
    EXPECT_EQ(image.x, display::round_display_number(96));
  }
}

TEST(DisplayBridge, HeaderOnEveryPageChargesTheBudget) {
  const auto bridged = encodeResidentDisplayInput(layout::Input{}, pages_of(10'000), kHeaderExtras);
  ASSERT_TRUE(bridged.has_value()) << bridged.error().message();
  const text::FontStore fonts;
  BuildOptions options;
  // One header image per page makes 10,000 primitives against a limit of 5,000. No single page
  // comes near the limit, so the build fails only if header primitives are counted across pages.
  options.max_primitives = 5'000;
  const auto list = buildDisplayList(*bridged, fonts, options);
  ASSERT_FALSE(list.has_value());
  EXPECT_EQ(list.error().message(), "display list exceeds 5000 primitives");
}

}  // namespace
}  // namespace qo::display_builder
