/*
 * Checks how decodeBuildInput turns a JSON tree into a BuildInputWire: which members may be left
 * out, which values are refused, and the exact wording of the errors. The decode helper parses and
 * normalizes the text first, so a test sees the decoder's own result or error. One headersFooters
 * value fills two records, headers_footers and headers_footers_content, and the tests check that
 * both are present or absent together. Objects and positional arrays are both accepted as input
 * forms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/display_list/builder/build_input_decode.h"

namespace qo::display_builder {
namespace {

// A parse failure is reported as a test failure and decoding goes on with a default value, so the
// returned error always comes from the decoder and not from the parser.
json::Result<BuildInputWire> decode(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  json::Value value = parsed ? parsed->root() : json::Value{};
  json::normalize_integral_numbers(value);
  return decodeBuildInput(value);
}

// The layout is the one member that must be given. Unknown members such as "extra" are ignored, at
// the top level and inside headersFooters.
TEST(DecodeBuildInput, MinimalInputTakesDefaults) {
  const auto input = decode(R"({"layout":{"pages":[]},"extra":[1]})");
  ASSERT_TRUE(input.has_value()) << input.error().message;
  EXPECT_FALSE(input->contract_version);
  EXPECT_TRUE(input->measured.empty());
  EXPECT_TRUE(input->options.is_null());
  EXPECT_TRUE(input->layout.pages.empty());
  EXPECT_FALSE(input->headers_footers);
  EXPECT_FALSE(input->headers_footers_content);
  EXPECT_TRUE(input->font_chains.empty());
  EXPECT_TRUE(input->resolved_comment_ids.empty());

  // An object with no known member still counts as present, so both records exist with empty
  // variants. Leaving headersFooters out, as above, leaves both unset.
  const auto empty_hf = decode(R"({"layout":{"pages":[]},"headersFooters":{"extra":1},"contractVersion":3})");
  ASSERT_TRUE(empty_hf.has_value()) << empty_hf.error().message;
  EXPECT_EQ(empty_hf->contract_version, 3u);
  ASSERT_TRUE(empty_hf->headers_footers && empty_hf->headers_footers_content);
  EXPECT_FALSE(empty_hf->headers_footers->title_pg);
  EXPECT_TRUE(empty_hf->headers_footers->variants.empty());
  EXPECT_TRUE(empty_hf->headers_footers_content->variants.empty());
}

TEST(DecodeBuildInput, HeaderFooterMembersFeedBothRecords) {
  // A null titlePg reads as unset and not as false. The section written as 2.0 is accepted as the
  // integer 2, and the comment id -4 shows that those ids are signed.
  const auto input = decode(
      R"({"layout":{"pages":[{"size":{"w":1,"h":2},"margins":{"top":0,"right":0,"bottom":0,"left":0}}]},)"
      R"("headersFooters":{"headerDistance":36,"titlePg":null,"titlePageSections":[2.0],)"
      R"("variants":[{"kind":"footer","rId":"r1","type":"even","fieldWidths":[]}]},)"
      R"("fontChains":{"serif":[1,2]},"resolvedCommentIds":[-4],"options":{"a":1}})");
  ASSERT_TRUE(input.has_value()) << input.error().message;
  ASSERT_EQ(input->layout.pages.size(), 1u);
  EXPECT_EQ(input->headers_footers->header_distance, 36.0);
  EXPECT_EQ(input->headers_footers_content->header_distance, 36.0);
  EXPECT_FALSE(input->headers_footers->title_pg);
  EXPECT_EQ(input->headers_footers->title_page_sections, (std::vector<std::uint64_t>{2}));
  // The single variant is split over the two records: its relationship id is read from one and its
  // kind from the other, so both must keep the variants in the same order.
  EXPECT_EQ(input->headers_footers->variants.at(0).r_id, "r1");
  EXPECT_EQ(input->headers_footers_content->variants.at(0).kind, build_input::HfKind::Footer);
  EXPECT_EQ(input->font_chains.at("serif"), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(input->resolved_comment_ids, (std::vector<std::int64_t>{-4}));
  EXPECT_TRUE(input->options.is_object());

  // The array forms: the envelope up to "layout", the header records with their leading members.
  const auto positional = decode(R"([null,[],null,{"pages":[]},[null,null,[]]])");
  ASSERT_TRUE(positional.has_value()) << positional.error().message;
  EXPECT_TRUE(positional->headers_footers && positional->headers_footers_content);
}

TEST(DecodeBuildInput, Failures) {
  // An integer outside the range, such as -1 for usize or 4294967296 (one above the largest u32),
  // is an "invalid value", while 2.5 is an "invalid type". For "[null,[]]" the reported 3 is not
  // the array's length, 2, but matches the zero-based slot that holds the layout in the positional
  // form. With both layout and measured wrong, the layout error is the one returned.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{}", "missing field `layout`"},
      {R"({"headersFooters":null})", "missing field `layout`"},
      {"5", "invalid type: integer `5`, expected struct BuildInputWire"},
      {R"({"layout":{"pages":[]},"headersFooters":"x"})",
       R"(invalid type: string "x", expected struct HeadersFootersIn)"},
      {R"({"layout":{"pages":[]},"headersFooters":{"titlePg":1}})", "invalid type: integer `1`, expected a boolean"},
      {R"({"layout":{"pages":[]},"headersFooters":{"titlePageSections":[-1]}})",
       "invalid value: integer `-1`, expected usize"},
      {R"({"layout":{"pages":[]},"headersFooters":{"titlePageSections":[2.5]}})",
       "invalid type: floating point `2.5`, expected usize"},
      {R"({"layout":{"pages":[]},"resolvedCommentIds":[1.5]})",
       "invalid type: floating point `1.5`, expected i64"},
      {R"({"layout":{"pages":[]},"contractVersion":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {"[null,[]]", "invalid length 3, expected struct BuildInputWire with 9 elements"},
      {R"({"layout":{"pages":[]},"headersFooters":[null,null,[],[],null,null,null,[],0]})",
       "invalid length 9, expected fewer elements in array"},
      {R"({"layout":5,"measured":5})", "invalid type: integer `5`, expected struct LayoutIn"},
  };
  for (const auto& [text, message] : cases) {
    const auto input = decode(text);
    // Asserting first keeps error() from being read on a result that holds a value.
    ASSERT_FALSE(input.has_value()) << text;
    EXPECT_EQ(input.error().message, message) << text;
  }
}

}  // namespace
}  // namespace qo::display_builder
