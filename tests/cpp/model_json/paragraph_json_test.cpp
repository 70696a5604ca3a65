#include <gtest/gtest.h>

#include "content_json_support.h"
#include "model/json/content/paragraph_json.h"
#include "model/json/content/raw_attribute_json.h"

namespace {

using namespace qo::model;
using namespace qo::model::content_testing;

TEST(ParagraphJson, WritesPresentMembersOnly) {
  expect_rewrites(kParagraphJson, {
      {R"({"type":"paragraph","content":[]})", R"({"type":"paragraph","content":[]})"},
      {R"({"type":"paragraph","paraId":null,"formatting":null,"listRendering":null,"content":[]})",
       R"({"type":"paragraph","content":[]})"},
      {R"({"type":"paragraph","extraAttributes":[],"content":[]})", R"({"type":"paragraph","content":[]})"},
      {R"({"type":"paragraph","propertyChanges":[],"content":[]})",
       R"({"type":"paragraph","propertyChanges":[],"content":[]})"},
      {R"({"type":"paragraph","repeatedParaId":false,"renderedPageBreakBefore":false,"content":[]})",
       R"({"type":"paragraph","repeatedParaId":false,"content":[],"renderedPageBreakBefore":false})"},
      {R"({"type":"table","content":[],"foo":{"bar":[1]}})", R"({"type":"table","content":[]})"},
      {R"({"content":[],"textId":"1A2B3C4D","sourceOrdinal":4294967295,"paraIdAttribute":"w:paraId","paraId":"00000001","type":"p","extraAttributes":[{"name":"w:rsidR","value":"00AB"}]})",
       R"({"type":"p","paraId":"00000001","paraIdAttribute":"w:paraId","sourceOrdinal":4294967295,"textId":"1A2B3C4D","extraAttributes":[{"name":"w:rsidR","value":"00AB"}],"content":[]})"},
      {R"({"type":"p","pPrIns":{"id":3,"author":"A"},"pPrDel":null,"content":[]})",
       R"({"type":"p","pPrIns":{"id":3.0,"author":"A"},"content":[]})"},
  });
  auto read = read_as(R"({"type":"paragraph","content":[]})", kParagraphJson, ContentRoad::Tree);
  ASSERT_TRUE(read);
  EXPECT_EQ(tree_text_of(*read, kParagraphJson), R"({"content":[],"type":"paragraph"})");
}

TEST(ParagraphJson, RefusesWhatItCannotRead) {
  expect_rewrites(kParagraphJson, {
      {R"({"type":"p","sourceOrdinal":4294967296,"content":[]})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"type":"p","sourceOrdinal":-1,"content":[]})", "invalid value: integer `-1`, expected u32"},
      {R"({"type":"p","sourceOrdinal":1.0,"content":[]})",
       "invalid type: floating point `1.0`, expected u32"},
      {R"({"type":"p","extraAttributes":null,"content":[]})", "invalid type: null, expected a sequence"},
      {R"({"type":"p","repeatedParaId":1,"content":[]})", "invalid type: integer `1`, expected a boolean"},
      {R"({"type":"p"})", "missing field `content`"},
      {R"({"content":[]})", "missing field `type`"},
      {"{}", "missing field `type`"},
      {R"("p")", R"(invalid type: string "p", expected struct Paragraph)"},
      {R"(["p",null,null,null,null,null,[],null,null,null,null,[],null,null])",
       "invalid length 14, expected struct Paragraph with 15 elements"},
  });
  // The value tree meets "content" first (keys in byte order), buffered content "type".
  EXPECT_EQ(rewrite(R"({"type":1,"content":null})", kParagraphJson, ContentRoad::Tree),
            "invalid type: null, expected a sequence");
  EXPECT_EQ(rewrite(R"({"type":1,"content":null})", kParagraphJson, ContentRoad::Buffered),
            "invalid type: integer `1`, expected a string");
  EXPECT_EQ(rewrite(R"({"type":"p","paraId":null,"paraId":"1","content":[]})", kParagraphJson,
                    ContentRoad::Buffered),
            "duplicate field `paraId`");
  const char* sixteen = R"(["p",null,null,null,null,null,[],null,null,null,null,[],null,null,null,1])";
  EXPECT_EQ(rewrite(sixteen, kParagraphJson, ContentRoad::Tree),
            "invalid length 16, expected fewer elements in array");
  EXPECT_EQ(rewrite(sixteen, kParagraphJson, ContentRoad::Buffered),
            "invalid length 16, expected 15 elements in sequence");
}

TEST(ParagraphJson, CommentParagraphListsReportTheirOwnErrors) {
  auto list = paragraph_list_from_json_value(tree_of(R"([{"type":"paragraph","content":[]}])"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_EQ(error_of(paragraph_list_from_json_value(tree_of(R"([{"type":"paragraph"}])"))),
            "missing field `content`");
  EXPECT_EQ(error_of(paragraph_list_from_json_value(tree_of("{}"))),
            "invalid type: map, expected a sequence");
  EXPECT_EQ(error_of(read_paragraph_from_value(tree_of(R"({"type":"p","sourceOrdinal":-1,"content":[]})"))),
            "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(error_of(read_paragraph_from_content(buffered_of(R"({"type":"p","sourceOrdinal":1.0,"content":[]})"))),
            "invalid type: floating point `1.0`, expected u32");
}

TEST(ParagraphJson, NamesItsFieldsByDeclarationIndex) {
  EXPECT_EQ(paragraph_field_from_str("type"), 0u);
  EXPECT_EQ(paragraph_field_from_str("sourceOrdinal"), 4u);
  EXPECT_EQ(paragraph_field_from_str("sectionProperties"), 14u);
  EXPECT_EQ(paragraph_field_from_str("Type"), 15u);
  const std::uint8_t content[] = {'c', 'o', 'n', 't', 'e', 'n', 't'};
  EXPECT_EQ(paragraph_field_from_bytes(content), 11u);
}

TEST(ParagraphJson, WritersAgree) {
  auto read = read_paragraph_from_content(buffered_of(
      R"({"type":"p","paraId":"0000000A","extraAttributes":[["a","b"]],"content":[{"type":"bookmarkEnd","id":1}]})"));
  ASSERT_TRUE(read);
  std::string text;
  write_paragraph_json(*read, text);
  EXPECT_EQ(text, R"({"type":"p","paraId":"0000000A","extraAttributes":[{"name":"a","value":"b"}],"content":[{"type":"bookmarkEnd","id":1.0}]})");
  EXPECT_EQ(paragraph_to_json_value(*read), tree_of(text));
}

TEST(RawAttributeJson, ReadsListsOfNameAndValue) {
  expect_rewrites(kRawAttributeListJson, {
      {"[]", "[]"},
      {R"([{"name":"a","value":"b"}])", R"([{"name":"a","value":"b"}])"},
      {R"([["a","b"]])", R"([{"name":"a","value":"b"}])"},
      {R"([{"value":"","name":"xmlns:w14","extra":1}])", R"([{"name":"xmlns:w14","value":""}])"},
      {R"([["a"]])", "invalid length 1, expected struct RawAttribute with 2 elements"},
      {R"([{"name":"a"}])", "missing field `value`"},
      {R"([{"value":"b"}])", "missing field `name`"},
      {"null", "invalid type: null, expected a sequence"},
      {R"([{"name":5,"value":"b"}])", "invalid type: integer `5`, expected a string"},
      {R"(["a"])", R"(invalid type: string "a", expected struct RawAttribute)"},
      {R"([{"name":"a","value":"b"},7])", "invalid type: integer `7`, expected struct RawAttribute"},
  });
  EXPECT_EQ(rewrite(R"([["a","b","c"]])", kRawAttributeListJson, ContentRoad::Tree),
            "invalid length 3, expected fewer elements in array");
  EXPECT_EQ(rewrite(R"([["a","b","c"]])", kRawAttributeListJson, ContentRoad::Buffered),
            "invalid length 3, expected 2 elements in sequence");
  EXPECT_EQ(rewrite(R"([{"name":"a","name":"b","value":"c"}])", kRawAttributeListJson, ContentRoad::Buffered),
            "duplicate field `name`");
}

TEST(RawAttributeJson, EntryPointsWriteTheSameMembers) {
  auto list = raw_attribute_list_from_json_value(tree_of(R"([{"name":"a","value":"b"}])"));
  ASSERT_TRUE(list);
  EXPECT_EQ(*list, *raw_attribute_list_from_content(buffered_of(R"([["a","b"]])")));

  std::string one;
  write_raw_attribute_json((*list)[0], one);
  EXPECT_EQ(one, R"({"name":"a","value":"b"})");

  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter emitter(sink);
  emitter.begin_object();
  write_raw_attribute_list_json(emitter, "customRootBindings", *list);
  emitter.end_object();
  EXPECT_EQ(text, R"({"customRootBindings":[{"name":"a","value":"b"}]})");

  json::Object object;
  raw_attribute_list_to_json_value(object, "extraAttributes", *list);
  EXPECT_EQ(json::Value(std::move(object)), tree_of(R"({"extraAttributes":[{"name":"a","value":"b"}]})"));
}

}  // namespace
