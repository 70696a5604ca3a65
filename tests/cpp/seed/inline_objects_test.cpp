/*
 * Checks how a single inline item turns into at most one story item, either text or an embed. The
 * helper wraps the optional result in a vector, so "no item" is simply an empty one. The tests
 * then look at the text or payload, the length, the marks that survive and whether the comment is
 * kept. Attributes must agree with the marks that remain.
 */
#include "edit/seed/inline_objects.h"

#include <gtest/gtest.h>

#include "edit/seed/run_marks.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Value;
using seed_test::J;
using seed_test::mark_names;
using seed_test::text_of;

const CanonicalTexts kInlineObjectsNoTexts;

// Marks and comment are optional, so a test passes just what it needs; the comment is moved on
// into the seeding call.
std::vector<StoryItem> inline_objects_seed(const char* item, const std::vector<SeedMark>& marks = {},
                            std::optional<std::string> comment = std::nullopt) {
  std::vector<StoryItem> items;
  if (auto made = seed_inline_item(J(item), std::span<const SeedMark>(marks), std::move(comment), kInlineObjectsNoTexts)) {
    items.push_back(std::move(*made));
  }
  return items;
}

// Length counts UTF-16 units: "a" plus U+1D11E is 1 + 2 = 3. Symbol codes are read as hexadecimal,
// so "+41" gives "A", but a "0x" prefix, a minus sign, an empty string, the surrogate D800 and
// 110000, which lies past the last code point 10FFFF, give no item. A page break gives none
// either, unlike a plain break.
TEST(InlineObjects, TextLikeItems) {
  const struct {
    const char* item;
    const char* text;  // nullptr: no item
    std::uint32_t length;
  } cases[] = {
      {R"({"type":"text","text":"ab"})", "ab", 2},
      {R"({"type":"text","text":""})", nullptr, 0},
      {R"({"type":"text"})", nullptr, 0},
      {R"({"type":"tab"})", "\t", 1},
      {R"({"type":"softHyphen"})", "\u00AD", 1},
      {R"({"type":"noBreakHyphen"})", "\u2011", 1},
      {R"({"type":"text","text":"a\uD834\uDD1E"})", "a\U0001D11E", 3},
      {R"({"type":"symbol","char":"+41"})", "A", 1},
      {R"({"type":"symbol","char":"0x41"})", nullptr, 0},
      {R"({"type":"symbol","char":"-41"})", nullptr, 0},
      {R"({"type":"symbol","char":"D800"})", nullptr, 0},
      {R"({"type":"symbol","char":"110000"})", nullptr, 0},
      {R"({"type":"symbol","char":""})", nullptr, 0},
      {R"({"type":"symbol","char":"1F600"})", "\U0001F600", 2},
      {R"({"type":"fieldChar"})", nullptr, 0},
      {R"({"type":"instrText"})", nullptr, 0},
      {R"({"type":"break","breakType":"page"})", nullptr, 0},
      {R"({"text":"x"})", nullptr, 0},
      {R"("text")", nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto items = inline_objects_seed(c.item, {}, "c1");
    // Must come before the text comparison, as comparing a string with a null char pointer is
    // undefined.
    if (c.text == nullptr) {
      EXPECT_TRUE(items.empty()) << c.item;
      continue;
    }
    ASSERT_EQ(items.size(), 1u) << c.item;
    ASSERT_NE(items[0].text(), nullptr);
    EXPECT_EQ(*items[0].text(), c.text);
    EXPECT_EQ(items[0].length, c.length) << c.item;
    EXPECT_EQ(items[0].comment, "c1");
  }
}

// The symbol's font replaces the run's Arial mark, and the new mark goes to the end, so the order
// changes from fontFamily, bold to bold, fontFamily.
TEST(InlineObjects, SymbolReplacesTheFontMark) {
  const std::vector<SeedMark> marks = {{"fontFamily", {{"ascii", Value("Arial")}}}, {"bold", {}}};
  auto items = inline_objects_seed(R"({"type":"symbol","char":"F0B7","font":"Symbol"})", marks);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(*items[0].text(), "\uF0B7");
  EXPECT_EQ(mark_names(items[0].marks()), "bold,fontFamily");
  // All four script slots take the symbol's font and the theme keys are set to null, so no theme
  // font remains in the mark.
  EXPECT_EQ(canonical_entries_text(items[0].marks().back().attributes),
            R"({"ascii":"Symbol","hAnsi":"Symbol","eastAsia":"Symbol","cs":"Symbol","asciiTheme":null,"hAnsiTheme":null,"eastAsiaTheme":null,"csTheme":null})");
  // An empty font still adds the mark, but with a null slot instead of "".
  items = inline_objects_seed(R"({"type":"symbol","char":"41","font":""})");
  EXPECT_TRUE(items[0].marks().back().find("ascii")->is_null());
}

// Breaks, rules and note references keep all marks and the comment. Drawings, charts and shapes
// lose bold and the comment, but keep insertion and hidden; a comment reference loses everything.
// A chart width of 5486400 divided by 9525 is 576.0, while a zero or missing size falls back to
// 320.0 by 220.0. Null members are left out of a chart's payload but stay in its chartJson.
TEST(InlineObjects, Embeds) {
  // Mixes formatting (bold) with insertion and hidden, the two marks that outlive the filtering
  // for drawings.
  const std::vector<SeedMark> marks = {{"bold", {}}, {"insertion", {{"revisionId", Value(1)}}}, {"hidden", {}}};
  const struct {
    const char* item;
    const char* kind;
    const char* payload;
    const char* marks;
    bool keeps_comment;
  } cases[] = {
      {R"({"type":"break"})", "break", "{}", "bold,insertion,hidden", true},
      {R"({"type":"break","breakType":"textWrapping"})", "break", "{}", "bold,insertion,hidden", true},
      {R"({"type":"horizontalRule","rule":{"a":null,"b":1}})", "horizontalRule", R"({"rule":{"b":1}})", "bold,insertion,hidden", true},
      {R"({"type":"horizontalRule"})", "horizontalRule", "{}", "bold,insertion,hidden", true},
      {R"({"type":"endnoteRef","id":3})", "noteRef", R"({"endnoteRefId":3})", "bold,insertion,hidden,footnoteRef", true},
      {R"({"type":"footnoteRef","id":null})", "noteRef", "{}", "bold,insertion,hidden,footnoteRef", true},
      {R"({"type":"drawing"})", "image", R"({"cssFloat":"none","displayMode":"block","src":"","wrapType":""})",
       "insertion,hidden", false},
      {R"({"type":"chart","chart":{"size":{"width":5486400},"rId":null}})", "chart",
       R"({"chartJson":"{\"rId\":null,\"size\":{\"width\":5486400}}","height":220.0,"width":576.0})", "insertion,hidden", false},
      {R"({"type":"chart","chart":{"size":{"width":0},"chartType":"bar","title":"T","rId":"rId4","path":"p"}})", "chart",
       R"({"chartJson":"{\"chartType\":\"bar\",\"path\":\"p\",\"rId\":\"rId4\",\"size\":{\"width\":0},\"title\":\"T\"}","chartType":"bar","height":220.0,"path":"p","rId":"rId4","title":"T","width":320.0})",
       "insertion,hidden", false},
      {R"({"type":"shape","shape":{"b":1,"a":2,"sourceOrdinal":9}})", "shape", R"({"shapeJson":"{\"a\":2,\"b\":1}"})",
       "insertion,hidden", false},
      {R"({"type":"shape"})", "shape", R"({"shapeJson":"null"})", "insertion,hidden", false},
      {R"({"type":"commentReference","id":"5"})", "field",
       R"({"commentId":"5","dirty":false,"displayMode":"result","displayText":"","fieldKind":"simple","fieldType":"COMMENT","fldLock":false,"hasCachedResult":false,"instruction":"","modelKind":"commentReference"})",
       "", false},
  };
  for (const auto& c : cases) {
    const auto items = inline_objects_seed(c.item, marks, "c9");
    ASSERT_EQ(items.size(), 1u) << c.item;
    const Embed* embed = items[0].embed();
    ASSERT_NE(embed, nullptr);
    EXPECT_EQ(embed->kind, c.kind);
    EXPECT_EQ(text_of(embed->payload), c.payload) << c.item;
    EXPECT_EQ(mark_names(items[0].marks()), c.marks) << c.item;
    EXPECT_EQ(items[0].comment.has_value(), c.keeps_comment) << c.item;
    EXPECT_EQ(items[0].length, 1u);
    // Ties the item's attributes to its filtered marks, so a dropped bold must not linger in them.
    EXPECT_EQ(text_of(items[0].attributes()), text_of(seed_text_attributes(items[0].marks())));
  }
  // A note reference without an id key gives no item, whereas the footnoteRef row above with a
  // null id still gives one with an empty payload.
  EXPECT_TRUE(inline_objects_seed(R"({"type":"endnoteRef"})").empty());
}

// The mark stores the id as the string "3", while the payload keeps the number 3. It is named
// footnoteRef for endnotes too, so noteType is what tells them apart.
TEST(InlineObjects, NoteReferenceMark) {
  const auto items = inline_objects_seed(R"({"type":"endnoteRef","id":3})");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(canonical_entries_text(items[0].marks().back().attributes), R"({"id":"3","noteType":"endnote"})");
  // The reference mark adds nothing to the text attributes.
  EXPECT_TRUE(items[0].attributes().empty());
}

// Both marks named "a" are removed and the new one is appended once, giving "b,a"; with no match,
// or no marks at all, it is simply added.
TEST(InlineObjects, ReplaceMark) {
  const std::vector<SeedMark> marks = {{"a", {}}, {"b", {}}, {"a", {}}};
  EXPECT_EQ(mark_names(replace_mark(marks, {"a", {{"x", Value(1)}}})), "b,a");
  EXPECT_EQ(mark_names(replace_mark({}, {"c", {}})), "c");
}

}  // namespace
