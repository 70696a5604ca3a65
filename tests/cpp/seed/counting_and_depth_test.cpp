// The counting forms against the real seeders over generated run content, and every recursive
// walk over the deepest values the readers can build, on a small stack.
#include <gtest/gtest.h>

#include <random>

#include "common/utf8.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/hyperlinks.h"
#include "edit/seed/inline_markers.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/paragraph_inlines.h"
#include "edit/seed/seeder.h"
#include "edit/seed/seeding_helpers.h"
#include "edit/seed/text_forms.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Array;
using qo::json::Object;
using qo::json::Value;
using seed_test::J;

const CanonicalTexts kCountingAndDepthNoTexts;

// The list mixes ordinary items with edge cases: empty or missing text, characters outside the BMP
// that take two UTF-16 units, a lone surrogate as a symbol, notes with a null or missing id, and a
// value that is no object.
Value random_item(std::mt19937& random) {
  static const char* const kItems[] = {
      R"({"type":"text","text":"ab"})",
      R"({"type":"text","text":"\uD83D\uDE00x"})",
      R"({"type":"text","text":""})",
      R"({"type":"text"})",
      R"({"type":"tab"})",
      R"({"type":"softHyphen"})",
      R"({"type":"noBreakHyphen"})",
      R"({"type":"symbol","char":"F0B7","font":"Symbol"})",
      R"({"type":"symbol","char":"1F600"})",
      R"({"type":"symbol","char":"D800"})",
      R"({"type":"break"})",
      R"({"type":"break","breakType":"page"})",
      R"({"type":"break","breakType":"column"})",
      R"({"type":"break","breakType":"textWrapping"})",
      R"({"type":"horizontalRule","rule":{}})",
      R"({"type":"footnoteRef","id":12})",
      R"({"type":"endnoteRef","id":"e\uD83D\uDE00"})",
      R"({"type":"endnoteRef","id":null})",
      R"({"type":"footnoteRef"})",
      R"({"type":"drawing","image":{"size":{"width":1}}})",
      R"({"type":"chart","chart":{}})",
      R"({"type":"shape","shape":{"a":1}})",
      R"({"type":"commentReference","id":1})",
      R"({"type":"fieldChar"})",
      R"({"type":"opaqueDrawing","kind":"pict"})",
      R"({"type":"footnoteRefMark"})",
      R"(["x"])",
  };
  return J(kItems[random() % std::size(kItems)]);
}

// Builds the expected count from items that were really seeded, so it can be compared with the
// forms that count without building them. The note id is measured in UTF-16 units too: "12" is 2
// and "e" plus an emoji is 3.
ItemCount count_of(const std::vector<StoryItem>& items) {
  ItemCount count;
  count.items = items.size();
  for (const StoryItem& item : items) count.length += item.length;
  count.note_text_units = qo::utf16_length(note_reference_id(items));
  return count;
}

TEST(CountingForms, EqualTheSeedersOverGeneratedContent) {
  // The fixed seed and plain remainders, rather than library distributions, give the same cases on
  // every platform, so a failing round can be repeated.
  std::mt19937 random(20261217);
  // Marks go only to the seeder, not to the counting form, so the comparison also shows that they
  // do not change the counts.
  const std::vector<SeedMark> marks = {{"bold", {}}, {"insertion", {{"revisionId", Value(1)}}}};
  for (int round = 0; round < 300; ++round) {
    Array content;
    const int size = static_cast<int>(random() % 8);
    ItemCount counted;
    std::vector<StoryItem> seeded;
    for (int i = 0; i < size; ++i) {
      Value item = random_item(random);
      counted += count_inline_object(item);
      // Some items seed nothing. They are left out here, so the counting form must add zero for
      // them as well.
      if (auto made = seed_inline_item(item, std::span<const SeedMark>(marks), "c", kCountingAndDepthNoTexts)) {
        seeded.push_back(std::move(*made));
      }
      // The item is moved only after both the count and the seeder have read it.
      content.push_back(std::move(item));
    }
    EXPECT_EQ(counted, count_of(seeded)) << seed_test::text_of(Value(content));

    // The same content is now placed in a run inside a hyperlink, at times beside math and a
    // complex field, to check the hyperlink's counting form against its seeder.
    Object run;
    run.insert_or_assign("type", Value("run"));
    run.insert_or_assign("content", Value(std::move(content)));
    Array children;
    children.push_back(Value(std::move(run)));
    if (random() % 2) children.push_back(J(R"({"type":"mathEquation"})"));
    if (random() % 2) children.push_back(J(R"({"type":"complexField"})"));
    Object link;
    // The children go under one of two keys at random, so both places where a hyperlink can hold
    // them are covered.
    link.insert_or_assign(random() % 2 ? "children" : "structuredChildren", Value(std::move(children)));
    const Value hyperlink(std::move(link));
    EXPECT_EQ(count_hyperlink(hyperlink), count_of(seed_hyperlink(hyperlink, nullptr, {}, {}, kCountingAndDepthNoTexts)));
  }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Sanitizer builds use much larger stack frames, so the depth is cut to a quarter to fit the small
// stack.
constexpr int kDeep = 256;
#else
constexpr int kDeep = 1024;
#endif

// Inline content controls nested kDeep times, with hyperlinks, tracked changes and fields on the
// way, around a run holding a picture and a page break.
Value deep_control() {
  // The propertyChanges entry exists only in this innermost run, so a walk that looks for it has
  // to go through every level. The nulls and ordinals give the stripping walks something to
  // remove.
  Value node = J(R"({"type":"run","propertyChanges":[1],"content":[{"type":"drawing"},{"type":"break","breakType":"page"},
                    {"type":"opaqueDrawing","kind":"x"}],"sourceOrdinal":1,"n":null})");
  // Each level adds an object and an array, so the JSON nests twice as deep as kDeep. The kinds
  // rotate by level % 4, and since kDeep is a multiple of four the outermost wrapper is an
  // insertion.
  for (int level = 0; level < kDeep; ++level) {
    Object wrapper;
    Array inner;
    inner.push_back(std::move(node));
    switch (level % 4) {
      case 0:
        wrapper.insert_or_assign("type", Value("inlineSdt"));
        wrapper.insert_or_assign("properties", J(R"({"tag":"t","listItems":[{"value":null}]})"));
        wrapper.insert_or_assign("content", Value(std::move(inner)));
        break;
      case 1:
        wrapper.insert_or_assign("type", Value("hyperlink"));
        wrapper.insert_or_assign("children", Value(std::move(inner)));
        break;
      case 2:
        wrapper.insert_or_assign("type", Value("simpleField"));
        wrapper.insert_or_assign("content", Value(std::move(inner)));
        break;
      default:
        wrapper.insert_or_assign("type", Value("insertion"));
        wrapper.insert_or_assign("content", Value(std::move(inner)));
        break;
    }
    wrapper.insert_or_assign("sourceOrdinal", Value(level));
    node = Value(std::move(wrapper));
  }
  return node;
}

TEST(SeedDepth, RecursiveWalksOnASmallStack) {
  const Value deep = deep_control();
  // The value is built outside, on the normal stack, so that only the walks are put under the
  // limit.
  seed_test::on_small_stack([&] {
    EXPECT_TRUE(strip_json_nulls(deep).is_object());
    EXPECT_FALSE(canonical_value_text(deep).empty());
    EXPECT_FALSE(interned_canonical_text(deep, kCountingAndDepthNoTexts).empty());
    // Stripping changes the value in place, so it works on a copy; making and freeing that copy
    // also happen on the small stack.
    Value copy = deep;
    strip_source_ordinals(copy);
    EXPECT_TRUE(has_visible_content(deep));
    EXPECT_TRUE(has_run_property_changes(deep));
    // The collected texts and runs are not checked: these two walks only have to finish.
    std::vector<std::string> texts;
    collect_raw_markers(deep, texts);
    std::vector<std::string_view> markers;
    collect_visible_runs(std::span(&deep, 1), markers);
    const Object payload = inline_content_control_payload(deep, nullptr, SeedStyleContext{}, kCountingAndDepthNoTexts);
    EXPECT_TRUE(payload.contains("content"));
    // The outermost node is an insertion, so it is wrapped in one more inlineSdt to make the
    // paragraph's only child a control. That control must seed as a single item, however much is
    // nested inside it.
    Object paragraph;
    Array inner;
    inner.push_back(deep);
    Object control;
    control.insert_or_assign("type", Value("inlineSdt"));
    control.insert_or_assign("content", Value(std::move(inner)));
    Array content;
    content.push_back(Value(std::move(control)));
    paragraph.insert_or_assign("content", Value(std::move(content)));
    const SeededParagraph seeded = seed_inlines(Value(std::move(paragraph)), SeedStyleContext{}, kCountingAndDepthNoTexts);
    EXPECT_EQ(seeded.items.size(), 1u);
  });
}

}  // namespace
