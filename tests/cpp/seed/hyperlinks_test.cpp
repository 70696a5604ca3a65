/*
 * Covers the inline containers that hold other content: hyperlinks, math, inline content controls
 * and fields. Hyperlink children become story items whose marks gain the link's own mark, while
 * controls and fields become payloads that carry their content or result as data. Control
 * properties are also tested alone, since they form part of the control payload. Inputs are JSON,
 * and results are compared as mark names or as printed text.
 */
#include "edit/seed/hyperlinks.h"

#include <gtest/gtest.h>

#include "edit/seed/control_properties.h"
#include "edit/seed/field_payload.h"
#include "seed_fixtures.h"

namespace {

using namespace qo::seed;
using qo::json::Object;
using qo::json::Value;
using seed_test::J;
using seed_test::mark_names;
using seed_test::text_of;

// Default-constructed, so the expected strings hold without any canonical texts being supplied.
const CanonicalTexts kNoTexts;

// A non-empty string href wins and the anchor is dropped. An empty, missing or non-string href (5)
// falls back to "#" plus the anchor, and an empty anchor gives "" rather than a lone "#". Missing
// tooltip and rId are written as null.
TEST(Hyperlinks, MarkTargets) {
  const struct {
    const char* link;
    const char* attributes;
  } cases[] = {
      {R"({"href":"","anchor":"top"})", R"({"href":"#top","tooltip":null,"rId":null})"},
      {R"({"anchor":""})", R"({"href":"","tooltip":null,"rId":null})"},
      {R"({"href":5,"anchor":"a","tooltip":"t","rId":"rId3"})", R"({"href":"#a","tooltip":"t","rId":"rId3"})"},
      {R"({"href":"http://x","anchor":"a"})", R"({"href":"http://x","tooltip":null,"rId":null})"},
  };
  // These entries print in the order href, tooltip, rId, which is not alphabetical, so the order
  // of the mark's attributes is under test as well.
  for (const auto& c : cases) EXPECT_EQ(canonical_entries_text(hyperlink_mark(J(c.link)).attributes), c.attributes);
}

// Four children give three items, because the nested hyperlink yields nothing.
TEST(Hyperlinks, ChildrenAndMarks) {
  const SeedMark insertion{"insertion", {{"revisionId", Value(2)}}};
  const Value link = J(R"({"href":"h","children":[
      {"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"ab"}]},
      {"type":"hyperlink","children":[{"type":"run","content":[{"type":"text","text":"no"}]}]},
      {"type":"mathEquation","plainText":"x"},
      {"type":"simpleField","instruction":"PAGE","content":[{"type":"run","content":[{"type":"text","text":"3"}]}]}]})");
  // The span views the single insertion mark in place, so that variable must stay alive during the
  // call.
  const auto items = seed_hyperlink(link, nullptr, {}, std::span(&insertion, 1), kNoTexts);
  // ASSERT stops the test here on a wrong size, since the lines below index items 0 to 2.
  ASSERT_EQ(items.size(), 3u);
  // Mark order is fixed: the run's own marks, then the inherited ones, then the hyperlink. The
  // embeds have no run formatting, so they start at the inherited mark.
  EXPECT_EQ(mark_names(items[0].marks()), "bold,insertion,hyperlink");
  EXPECT_EQ(mark_names(items[1].marks()), "insertion,hyperlink");
  EXPECT_EQ(items[1].embed()->kind, "math");
  EXPECT_EQ(items[2].embed()->kind, "field");
  EXPECT_EQ(mark_names(items[2].marks()), "insertion,hyperlink");
  // The count is taken from the link itself, not from the items built above; its leading 3 must
  // agree with their number.
  EXPECT_EQ(count_hyperlink(link), (ItemCount{3, 4, 2}));

  // The presence of structuredChildren is enough to set children aside, even when its value is
  // null, so the tab run is not seeded.
  EXPECT_TRUE(seed_hyperlink(J(R"({"structuredChildren":null,"children":[{"type":"run","content":[{"type":"tab"}]}]})"),
                             nullptr, {}, {}, kNoTexts)
                  .empty());
}

// plainText is always written, as "" when missing, while a null display is left out.
TEST(Hyperlinks, MathPayload) {
  EXPECT_EQ(text_of(math_payload(J(R"({"display":null})"))), R"({"plainText":""})");
  EXPECT_EQ(text_of(math_payload(J(R"({"display":"block","ommlXml":"<m/>","plainText":"x"})"))),
            R"({"display":"block","ommlXml":"<m/>","plainText":"x"})");
}

// Returns the content records alone, so the table need not repeat the control's property keys.
std::string control_content(const char* control) {
  const Object payload = inline_content_control_payload(J(control), nullptr, SeedStyleContext{}, kNoTexts);
  return text_of(payload.at("content"));
}

// Neighbouring text with equal attributes joins into one record ("ab" and "cd" give "abcd"); a
// change of formatting or a tab between them splits it. The empty insertion, the bookmark and the
// bare string leave no record. A nested control becomes a single sdt record with its own content
// inside its payload.
TEST(Hyperlinks, InlineControlContentRecords) {
  const struct {
    const char* control;
    const char* content;
  } cases[] = {
      {R"({"content":[{"type":"run","content":[{"type":"text","text":"ab"}]},{"type":"run","content":[{"type":"text","text":"cd"}]}]})",
       R"([{"attrs":{},"kind":"text","text":"abcd"}])"},
      {R"({"content":[{"type":"run","content":[{"type":"text","text":"ab"}]},{"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"cd"}]}]})",
       R"([{"attrs":{},"kind":"text","text":"ab"},{"attrs":{"bold":true},"kind":"text","text":"cd"}])"},
      {R"({"content":[{"type":"run","content":[{"type":"text","text":"a"},{"type":"tab"},{"type":"text","text":"b"}]}]})",
       R"([{"attrs":{},"kind":"text","text":"a"},{"attrs":{},"kind":"tab"},{"attrs":{},"kind":"text","text":"b"}])"},
      {R"({"content":[{"type":"insertion"},{"type":"bookmarkStart"},"x",{"type":"mathEquation"}]})",
       R"([{"attrs":{},"kind":"math","payload":{"plainText":""}}])"},
      {R"({"content":[{"type":"inlineSdt","content":[{"type":"run","content":[{"type":"text","text":"in"}]}]}]})",
       R"([{"attrs":{},"kind":"sdt","payload":{"content":[{"attrs":{},"kind":"text","text":"in"}],"propertiesJson":"null","showingPlaceholder":false}}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(control_content(c.control), c.content) << c.control;

  // sourceOrdinal is removed before the properties are turned into text. propertiesJson is a
  // string holding JSON, hence the escaped quotes, and the tag is copied beside it as well.
  const Object payload = inline_content_control_payload(J(R"({"properties":{"tag":"T","sourceOrdinal":3}})"), nullptr, {}, kNoTexts);
  EXPECT_EQ(text_of(payload.at("propertiesJson")), R"("{\"tag\":\"T\"}")");
  EXPECT_EQ(text_of(payload.at("tag")), R"("T")");
}

// showingPlaceholder is written in each case and is true for the JSON boolean true alone; "true"
// and 1 give false. A null alias is dropped, and label and temporary are not copied. listItems and
// dataBinding are stored as JSON text, so a null list becomes the string "null" and nulls inside a
// binding stay.
TEST(ControlProperties, Cases) {
  const struct {
    const char* properties;
    const char* expected;
  } cases[] = {
      {"null", R"({"showingPlaceholder":false})"},
      {R"({"sdtType":"checkbox","checked":true,"tag":"T"})", R"({"checked":true,"sdtType":"checkbox","showingPlaceholder":false,"tag":"T"})"},
      {R"({"showingPlaceholder":"true"})", R"({"showingPlaceholder":false})"},
      {R"({"showingPlaceholder":1})", R"({"showingPlaceholder":false})"},
      {R"({"showingPlaceholder":true,"alias":null,"label":"L","temporary":true})", R"({"showingPlaceholder":true})"},
      {R"({"listItems":[{"displayText":"A","value":"a"}]})",
       R"({"listItems":"[{\"displayText\":\"A\",\"value\":\"a\"}]","showingPlaceholder":false})"},
      {R"({"listItems":null})", R"({"listItems":"null","showingPlaceholder":false})"},
      {R"({"dataBinding":{"xpath":"/a","storeItemID":"{1}","prefixMappings":null}})",
       R"({"dataBinding":"{\"prefixMappings\":null,\"storeItemID\":\"{1}\",\"xpath\":\"/a\"}","showingPlaceholder":false})"},
      {R"({"id":7,"lock":"sdtLocked","placeholder":"p","dateFormat":"d","multiLine":false,"rawPropertiesXml":"<x/>","rawEndPropertiesXml":"<y/>"})",
       R"({"dateFormat":"d","id":7,"lock":"sdtLocked","multiLine":false,"placeholder":"p","rawEndPropertiesXml":"<y/>","rawPropertiesXml":"<x/>","showingPlaceholder":false})"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(seed_content_control_properties(J(c.properties), kNoTexts)), c.expected);
}

// A complex field takes its text from fieldResult and its marks from its own formatting over the
// base. A simple field ignores both of those keys: it reads content, where the first run's
// formatting supplies the marks, so underline appears and the second run's bold does not. Text
// "1", a tab and "2" display as "12". An empty displayMode is kept; a missing one becomes
// "result".
TEST(FieldPayload, Cases) {
  const struct {
    const char* field;
    const char* payload_without_data;
    const char* marks;
  } cases[] = {
      {R"({"type":"simpleField","fldLock":"true"})",
       R"({"dirty":false,"displayMode":"result","displayText":"","fieldKind":"simple","fldLock":false,"hasCachedResult":false,"modelKind":"field"})",
       "italic"},
      {R"({"type":"complexField","formatting":{"bold":true},"fieldResult":[{"type":"run","content":[{"type":"text","text":"7"}]}],"fieldType":null,"instruction":"PAGE","dirty":true,"fieldTree":{"displayMode":""}})",
       R"({"dirty":true,"displayMode":"","displayText":"7","fieldKind":"complex","fldLock":false,"hasCachedResult":true,"instruction":"PAGE","modelKind":"field"})",
       "bold,italic"},
      {R"({"type":"simpleField","formatting":{"bold":true},"fieldResult":[{"type":"run","content":[{"type":"text","text":"7"}]}],"fieldTree":{}})",
       R"({"dirty":false,"displayMode":"result","displayText":"","fieldKind":"simple","fldLock":false,"hasCachedResult":false,"modelKind":"field"})",
       "italic"},
      {R"({"type":"simpleField","fieldType":"PAGE","content":[{"type":"run","formatting":{"underline":{}},"content":[{"type":"text","text":"1"},{"type":"tab"}]},{"type":"run","formatting":{"bold":true},"content":[{"type":"text","text":"2"}]}]})",
       R"({"dirty":false,"displayMode":"result","displayText":"12","fieldKind":"simple","fieldType":"PAGE","fldLock":false,"hasCachedResult":true,"modelKind":"field"})",
       "italic,underline"},
  };
  // Base formatting shared by all rows, which is why italic shows up in each list of marks.
  const Value base = J(R"({"italic":true})");
  for (const auto& c : cases) {
    FieldPayload made = seed_field_payload(J(c.field), &base, kNoTexts);
    Value data = made.payload.at("fieldData");
    // fieldData must hold the canonical text of the whole field, including keys the payload itself
    // leaves out.
    EXPECT_EQ(data.as_string(), canonical_value_text(J(c.field)));
    // Removed once checked, so the remaining payload can be compared with a short fixed string.
    made.payload.erase("fieldData");
    EXPECT_EQ(text_of(made.payload), c.payload_without_data) << c.field;
    EXPECT_EQ(mark_names(made.marks), c.marks) << c.field;
  }
}

}  // namespace
