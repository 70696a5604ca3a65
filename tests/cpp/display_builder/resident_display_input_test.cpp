/*
 * Checks how a layout input, a layout result and a JSON text of extras become the display
 * builder's input. One encoder returns the JSON tree, where member names and text can be compared;
 * the other goes on to typed fields and reports a parse error as a message. The tests start from
 * the same one-page result and then vary the extras, the fragments or the measured blocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/value_ops.h"
#include "layout/display_list/builder/resident_display_input.h"

namespace qo::display_builder {
namespace {

// The page gets a number and a size but no fragments or margins, yet the first test still expects
// both members in the encoded page.
layout::LayoutResult one_page_result() {
  layout::LayoutResult result;
  result.page_size = {816, 1056};
  layout::LayoutPage page;
  page.number = 1;
  page.size = {816, 1056};
  result.pages.push_back(page);
  return result;
}

// The names come back in the object's own order, so comparing the vectors checks order as well as
// presence.
std::vector<std::string> keys_of(const json::Value& value) {
  std::vector<std::string> keys;
  for (const auto& member : value.as_object()) keys.emplace_back(std::string_view(member.first));
  return keys;
}

TEST(ResidentDisplayInput, EncodesOnlyWhatTheResultHolds) {
  // The blanks around and inside the braces show that extras may carry whitespace.
  const auto tree = encodeResidentDisplayTree(layout::Input{}, one_page_result(), " { } ");
  ASSERT_TRUE(tree.has_value()) << tree.error().message();
  EXPECT_EQ(keys_of(*tree), (std::vector<std::string>{"layout", "measured", "options"}));
  const json::Value& layout = tree->as_object().find("layout")->second;
  EXPECT_EQ(keys_of(layout), (std::vector<std::string>{"pageSize", "pages"}));
  const json::Value& page = layout.as_object().find("pages")->second.as_array()[0];
  EXPECT_EQ(keys_of(page), (std::vector<std::string>{"fragments", "margins", "number", "size"}));

  const auto input = encodeResidentDisplayInput(layout::Input{}, one_page_result(), "{}");
  ASSERT_TRUE(input.has_value()) << input.error().message();
  EXPECT_TRUE(input->measured.empty());
  ASSERT_EQ(input->layout.pages.size(), 1u);
  EXPECT_EQ(input->layout.pages[0].number, 1u);
  EXPECT_FALSE(input->headers_footers);
  EXPECT_FALSE(input->contract_version);
}

TEST(ResidentDisplayInput, ExtrasAddMembersButNeverReplaceTheEncodedOnes) {
  const auto plain = encodeResidentDisplayTree(layout::Input{}, one_page_result(), "{}");
  // The extras reuse the encoded names with a number, a string and null, so letting one through
  // would change the text compared below.
  const auto shadowed =
      encodeResidentDisplayTree(layout::Input{}, one_page_result(), R"({"measured":5,"options":"x","layout":null})");
  ASSERT_TRUE(plain && shadowed);
  EXPECT_EQ(json::json_value_text(*plain), json::json_value_text(*shadowed));

  // A whole number written as 2.0 passes as an index, while 2.5 below is refused rather than
  // rounded.
  const auto sections = encodeResidentDisplayInput(layout::Input{}, one_page_result(),
                                                   R"({"headersFooters":{"titlePageSections":[2.0]}})");
  ASSERT_TRUE(sections.has_value()) << sections.error().message();
  EXPECT_EQ(sections->headers_footers->title_page_sections, (std::vector<std::uint64_t>{2}));
  const auto fractional = encodeResidentDisplayInput(layout::Input{}, one_page_result(),
                                                     R"({"headersFooters":{"titlePageSections":[2.5]}})");
  ASSERT_FALSE(fractional.has_value());
  EXPECT_EQ(fractional.error().message(), "parse resident display input: invalid type: floating point `2.5`, expected usize");
}

// Pages and blocks are bridged one at a time, yet fail as the whole tree would: "layout" is met
// before "measured", whether the bridge reads its records or frees them as it goes.
TEST(ResidentDisplayInput, PagesFailBeforeBlocksAsInTheWholeTree) {
  // Both records hold a fractional position, 2.5 in the block and 3.5 in the fragment, so the
  // number in the message tells which was met first.
  layout::Input input;
  layout::ParagraphBlock paragraph;
  paragraph.id = 1.0;
  paragraph.pm_start = 2.5;
  input.measured.push_back({paragraph, layout::ParagraphExtent{}});
  layout::LayoutResult result = one_page_result();
  layout::ParagraphFragment fragment;
  fragment.block_id = 1.0;
  fragment.pm_start = 3.5;
  result.pages[0].fragments.emplace_back(fragment);

  const auto read = encodeResidentDisplayInput(input, result, "{}");
  // Temporary copies go in here, which leaves input and result intact for the later call.
  const auto freed = encodeResidentDisplayInput(layout::Input(input), layout::LayoutResult(result), "{}");
  for (const auto& bridged : {read, freed}) {
    ASSERT_FALSE(bridged.has_value());
    EXPECT_EQ(bridged.error().message(), "parse resident display input: invalid type: floating point `3.5`, expected i64");
  }
  // With the fragment gone, the block's 2.5 becomes the first error.
  result.pages[0].fragments.clear();
  const auto blocks = encodeResidentDisplayInput(std::move(input), std::move(result), "{}");
  ASSERT_FALSE(blocks.has_value());
  EXPECT_EQ(blocks.error().message(), "parse resident display input: invalid type: floating point `2.5`, expected i64");
}

TEST(ResidentDisplayInput, ExtrasThatAreNotOneObjectFail) {
  // The cases are a wrong container, no value, trailing text after a complete object, and a bare
  // number.
  for (const std::string& extras : std::vector<std::string>{"[]", "", "{} x", "5"}) {
    const auto input = encodeResidentDisplayInput(layout::Input{}, one_page_result(), extras);
    ASSERT_FALSE(input.has_value()) << extras;
    EXPECT_TRUE(input.error().message().starts_with("parse display extras: ")) << input.error().message();
  }
  const auto array = encodeResidentDisplayInput(layout::Input{}, one_page_result(), "[]");
  EXPECT_TRUE(array.error().message().starts_with("parse display extras: invalid type: sequence, expected a map at line 1"))
      << array.error().message();
  // One object around 127 arrays makes 128 nested levels; the brackets balance, so depth alone
  // causes the error.
  const std::string deep = "{\"a\":" + std::string(127, '[') + std::string(127, ']') + "}";
  const auto too_deep = encodeResidentDisplayInput(layout::Input{}, one_page_result(), deep);
  ASSERT_FALSE(too_deep.has_value());
  EXPECT_TRUE(too_deep.error().message().starts_with("parse display extras: recursion limit exceeded")) << too_deep.error().message();
}

}  // namespace
}  // namespace qo::display_builder
