#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "model/paragraph.h"
#include "model/run.h"

namespace {

using namespace qo::model;

// The records a document holds many of stay small: the rare members live in boxes. These bounds
// hold for 64-bit targets; a member added inline shows here before it shows in the benchmark.
// A run holds its one item in place, which a paragraph's content items make room for.
static_assert(sizeof(void*) != 8 || sizeof(Run) <= 112);
static_assert(sizeof(void*) != 8 || sizeof(InlineNode) <= 120);
static_assert(sizeof(void*) != 8 || sizeof(ParagraphContent) <= 128);
static_assert(sizeof(void*) != 8 || sizeof(Paragraph) <= 232);
static_assert(sizeof(void*) != 8 || sizeof(ParagraphFormatting) <= 392);
static_assert(sizeof(void*) != 8 || sizeof(TextFormatting) <= 216);

Paragraph paragraph_with_boxed_members() {
  Paragraph paragraph;
  paragraph.para_id_attribute = "x:paraId";
  paragraph.property_changes.emplace();
  auto& formatting = paragraph.formatting.emplace();
  formatting.indent_left_chars = 200.0;
  formatting.tabs.emplace();
  auto& run_properties = formatting.run_properties.emplace();
  run_properties.highlight = "yellow";
  run_properties.kerning = 28.0;
  paragraph.content.emplace_back(
      TrackedInline{"insertion", Owned<TrackedChangeInfo>(TrackedChangeInfo{3, "Ann", "2024-01-01"}), {}});
  paragraph.content.emplace_back(InlineNode(BookmarkStart{1, "mark", std::nullopt, std::nullopt, std::nullopt}));
  paragraph.content.emplace_back(InlineNode(MathEquation{"inline", "<m:oMath/>", "x"}));
  return paragraph;
}

TEST(RecordLayout, BoxedMembersCopyDeeplyAndCompareByValue) {
  const Paragraph original = paragraph_with_boxed_members();
  Paragraph copy = original;
  EXPECT_EQ(copy, original);

  copy.para_id_attribute = "y:paraId";
  // The formatting is shared until changed: the copy changes a record of its own.
  ParagraphFormatting& copied_formatting = copy.formatting.unshare();
  copied_formatting.indent_left_chars = 100.0;
  copied_formatting.run_properties->highlight = "green";
  std::get<TrackedInline>(copy.content[0]).info->author = "Bob";
  copy.content[1] = InlineNode(BookmarkStart{1, "other", std::nullopt, std::nullopt, std::nullopt});
  std::get<InlineNode>(copy.content[2]).get_if<MathEquation>()->plain_text = "y";

  EXPECT_NE(copy, original);
  EXPECT_EQ(*original.para_id_attribute, "x:paraId");
  EXPECT_EQ(*original.formatting->indent_left_chars, 200.0);
  EXPECT_EQ(original.formatting->run_properties->highlight, "yellow");
  EXPECT_EQ(std::get<TrackedInline>(original.content[0]).info->author, "Ann");
  EXPECT_EQ(std::get<InlineNode>(original.content[1]).get_if<BookmarkStart>()->name, "mark");
  EXPECT_EQ(std::get<InlineNode>(original.content[2]).get_if<MathEquation>()->plain_text, "x");

  // A boxed member compares as the optional it replaces: absent equals absent, not a value.
  ParagraphFormatting empty;
  EXPECT_EQ(empty, ParagraphFormatting{});
  empty.outline_level = 0.0;
  EXPECT_NE(empty, ParagraphFormatting{});
  EXPECT_FALSE(ParagraphFormatting{}.tabs == std::vector<TabStop>{});
}

}  // namespace
