/*
 * Checks the JSON form of a document body in both directions, and the paragraph id restamp that
 * works on such a body. Write tests compare exact text, and read tests hand a parsed tree to the
 * reader and compare its message, with "ok" for success. A round trip has to keep the difference
 * between an absent list and an empty one.
 */
#include "model/json/document/document_body_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model_json/package_json_test_util.h"
#include "model/paragraph.h"
#include "package/paragraph_id_restamp.h"

namespace qo::model {
namespace {

using testing::message_of;
using testing::tree;

std::string document_body_text_of(const DocumentBody& body) {
  std::string out;
  write_document_body_json(body, out);
  return out;
}

BlockContent paragraph_block(std::optional<std::uint32_t> ordinal, std::optional<std::string> id,
                             std::optional<bool> repeated) {
  Paragraph paragraph;
  paragraph.source_ordinal = ordinal;
  paragraph.para_id = std::move(id);
  paragraph.repeated_para_id = repeated;
  return BlockContent(Shared<Paragraph>(std::move(paragraph)));
}

// The block must hold a Paragraph, since the result of get_if is dereferenced directly: once to
// reach the shared handle and once more to reach the paragraph. An index past the end throws.
const Paragraph& paragraph_at(const std::vector<BlockContent>& blocks, std::size_t index) {
  return **blocks.at(index).get_if<Paragraph>();
}

TEST(DocumentBodyJson, OmissionsMatchReaderDefaults) {
  DocumentBody body;
  EXPECT_EQ(document_body_text_of(body), R"({"content":[]})");
  // Set but empty lists are written as [], whereas unset ones are left out of the text above.
  body.sections.emplace();
  body.comments.emplace();
  EXPECT_EQ(document_body_text_of(body), R"({"content":[],"sections":[],"comments":[]})");
  auto back = document_body_from_json_value(document_body_to_json_value(body));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, body);

  // The second round trip checks the other side: a member that was left out must read back as
  // unset, not as an empty list.
  body.sections.reset();
  body.comments.reset();
  back = document_body_from_json_value(document_body_to_json_value(body));
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->sections.has_value());
  EXPECT_FALSE(back->comments.has_value());
}

TEST(DocumentBodyJson, ReadCases) {
  struct Case {
    const char* input;
    const char* message;
  };
  // Unknown members are ignored. Null counts as absent for sections, comments and
  // finalSectionProperties, but customRootBindings may be missing and not null. A record can also
  // come as an array holding its fields in fixed order, and then the count must be exact: five
  // elements for a body and three for a section, with different messages for too few and too many.
  const Case cases[] = {
      {R"({"content":[],"extra":1,"finalSectionProperties":null,"comments":null,"sections":null})",
       "ok"},
      {R"({"content":[],"customRootBindings":null})", "invalid type: null, expected a sequence"},
      {R"({"content":null})", "invalid type: null, expected a sequence"},
      {R"({"sections":[]})", "missing field `content`"},
      {R"({"content":[],"sections":[{}]})", "missing field `properties`"},
      {R"({"content":[],"sections":[{"id":5,"properties":{},"content":[]}]})",
       "invalid type: integer `5`, expected a string"},
      {R"({"content":[],"sections":[{"id":null,"properties":{},"content":[]}]})", "ok"},
      {R"({"content":[],"sections":[[null,{},[]]]})", "ok"},
      {R"({"content":[],"sections":[[null,{}]]})",
       "invalid length 2, expected struct Section with 3 elements"},
      {R"([[],null,null,[],null])", "ok"},
      {R"([[],null,null,[]])", "invalid length 4, expected struct DocumentBody with 5 elements"},
      {R"([[],null,null,[],null,1])", "invalid length 6, expected fewer elements in array"},
      {R"("body")", "invalid type: string \"body\", expected struct DocumentBody"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_of(document_body_from_json_value(tree(c.input))), c.message) << c.input;
  }
}

TEST(DocumentBodyJson, SectionListReaderNeedsAnArray) {
  EXPECT_EQ(message_of(section_list_from_json_value(tree("{}"))),
            "invalid type: map, expected a sequence");
  auto sections = section_list_from_json_value(tree(R"([{"id":"s1","properties":{},"content":[]}])"));
  ASSERT_TRUE(sections.has_value());
  EXPECT_EQ(sections->at(0).id, "s1");
}

TEST(DocumentBodyJson, SectionRangesAreWrittenWithIntegerBounds) {
  ParsedBody body;
  // The body has no blocks, yet the range 0 to 2 is written as it stands: this writer copies the
  // bounds and does not check them against the content.
  body.sections = std::vector<SectionRange>{{std::nullopt, {}, 0, 0}, {"s", {}, 0, 2}};
  std::string out;
  write_parsed_body_json(body, out);
  EXPECT_EQ(out,
            R"({"content":[],"sections":[{"properties":{},"contentStart":0,"contentEnd":0},{"id":"s","properties":{},"contentStart":0,"contentEnd":2}]})");
  // The value form and the text form come from separate calls, so they are held equal here.
  EXPECT_EQ(parsed_body_to_json_value(body), tree(out));
}

TEST(DocumentBodyJson, RestampSetsSourceIdsAndDropsRepeatMark) {
  DocumentBody body;
  // Three cases in one body: ordinal 3 is in the index, ordinal 4 is not, and the last paragraph
  // has no ordinal. The first alone may change.
  body.content.push_back(paragraph_block(3, "00000001", true));
  body.content.push_back(paragraph_block(4, "00000002", std::nullopt));
  body.content.push_back(paragraph_block(std::nullopt, "00000003", true));
  // Taken before the restamp, both as the measure for untouched blocks and to show that the
  // restamp does not write through to a copy.
  const DocumentBody before = body;
  ASSERT_TRUE(restamp_body_paragraph_ids(body, {{3, "1A2B3C4D"}}).has_value());

  // Starts from the old paragraph, so a change to a field other than the id and the repeat mark
  // fails the comparison.
  Paragraph expected = paragraph_at(before.content, 0);
  expected.para_id = "1A2B3C4D";
  expected.repeated_para_id.reset();
  EXPECT_EQ(paragraph_at(body.content, 0), expected);
  EXPECT_EQ(paragraph_at(body.content, 1), paragraph_at(before.content, 1));
  EXPECT_EQ(paragraph_at(body.content, 2), paragraph_at(before.content, 2));
  EXPECT_EQ(paragraph_at(before.content, 0).para_id, "00000001");  // the copy kept its block
}

TEST(DocumentBodyJson, RestampWithoutOrdinalsLeavesBodyEqual) {
  DocumentBody body;
  body.content.push_back(paragraph_block(std::nullopt, "00000001", true));
  Comment comment;
  comment.id = 1;
  comment.author = "A";
  comment.status = "active";
  body.comments = std::vector<Comment>{comment};
  body.custom_root_bindings = {{"xmlns:x", "urn:x"}};
  const DocumentBody before = body;
  // The index does have an entry for 0, so a missing ordinal must not be treated as zero. Comments
  // and root bindings have to come through unchanged as well.
  ASSERT_TRUE(restamp_body_paragraph_ids(body, {{0, "7FFFFFFE"}}).has_value());
  EXPECT_EQ(body, before);
}

}  // namespace
}  // namespace qo::model
