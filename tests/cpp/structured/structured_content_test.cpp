// The structured content document and its stories: written forms, counts, and reading from
// JSON text with the version check, the required keys and the nesting limit.
#include "edit/structured/structured_content.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "schema_test_support.h"

namespace qo::structured {
namespace {

using testing::expect_counts_agree;
using testing::text_of;

// The written text of the document read, or "!" and the message with its position.
std::string read_document(std::string_view text) {
  auto read = DocxStructuredContent::deserialize(text);
  if (!read) return "!" + read.error().display();
  return text_of(*read);
}

// Error messages without the position, which the cases do not pin down.
std::string read_document_message(std::string_view text) {
  auto read = DocxStructuredContent::deserialize(text);
  if (!read) {
    EXPECT_TRUE(read.error().position.has_value()) << text;
    return "!" + read.error().message;
  }
  return text_of(*read);
}

constexpr std::string_view kEmptyDocument =
    R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includedStories":["body"],)"
    R"("includeFormatting":true,"stories":[],"diagnostics":[],"truncated":false})";

// A document holding `stories` (the text of the "stories" array's elements).
std::string document_with(std::string_view stories) {
  return R"({"schemaVersion":1,"revisionView":"markup","anchorScope":"snapshot","includedStories":["body"],)"
         R"("includeFormatting":true,"stories":[)" +
         std::string(stories) + R"(],"diagnostics":[],"truncated":false})";
}

TEST(StructuredContentWriting, StoriesUsesAndEnvelope) {
  ExportStory body{"body", StoryKind::Body, "word/document.xml", std::nullopt, std::nullopt, {}, {}};
  EXPECT_EQ(text_of(body),
            R"({"story":"body","kind":"body","part":"word/document.xml","noteId":null,"comment":null,"uses":[],"blocks":[]})");
  EXPECT_EQ(body.json_len(), 108u);
  const StoryUse use{0, StoryUseVariant::Default};
  EXPECT_EQ(text_of(use), R"({"sectionIndex":0,"variant":"default"})");
  EXPECT_EQ(use.json_len(), 38u);

  DocxStructuredContent document;
  document.included_stories = {StoryCategory::Body};
  EXPECT_EQ(text_of(document), kEmptyDocument);

  // "resolved" true adds 4 bytes, false 5.
  ExportStory comment{"comment:7", StoryKind::Comment, "word/comments.xml", std::nullopt,
                      CommentMetadata{"7", "A \"B\"", std::nullopt, "3", true, {Anchor{ParagraphAnchor{"body", "1"}}}},
                      {},
                      {}};
  const std::uint64_t resolved = comment.json_len();
  comment.comment->resolved = false;
  EXPECT_EQ(comment.json_len(), resolved + 1);
  expect_counts_agree(comment);
  ExportStory header{"hf:rId\\9", StoryKind::Header, std::nullopt, std::nullopt, std::nullopt,
                     {{0, StoryUseVariant::First}, {4294967295u, StoryUseVariant::Even}}, {}};
  expect_counts_agree(header);
  document.stories = {body, comment, header};
  document.diagnostics = {Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt, "cut\n"}};
  expect_counts_agree(document);
}

TEST(StructuredContentReading, DocumentCases) {
  const std::string story = R"({"story":"body","kind":"body","uses":[],"blocks":[]})";
  const struct {
    std::string input;
    std::string expect;
  } cases[] = {
      {std::string(kEmptyDocument), std::string(kEmptyDocument)},
      // The version is checked as soon as it is read, before missing or later keys.
      {R"({"schemaVersion":2})", "!structured content schema version 2 is not supported; expected 1"},
      {R"({"schemaVersion":0,"revisionView":"bogus"})",
       "!structured content schema version 0 is not supported; expected 1"},
      {R"({"schemaVersion":256})", "!invalid value: integer `256`, expected u8"},
      {R"({"schemaVersion":1.0})", "!invalid type: floating point `1.0`, expected u8"},
      {R"({"revisionView":"accepted"})", "!missing field `schemaVersion`"},
      {R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includedStories":[],"includeFormatting":true,"stories":[],"diagnostics":[]})",
       "!missing field `truncated`"},
      {R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includeFormatting":true,"stories":[],"diagnostics":[],"truncated":true})",
       "!missing field `includedStories`"},
      // Array form: eight values in order; seven are too few, nine too many.
      {R"([1,"original","session",[],false,[],[],true])",
       R"({"schemaVersion":1,"revisionView":"original","anchorScope":"session","includedStories":[],"includeFormatting":false,"stories":[],"diagnostics":[],"truncated":true})"},
      {R"([1,"original","session",[],false,[],[]])",
       "!invalid length 7, expected struct DocxStructuredContent with 8 elements"},
      {R"([1,"original","session",[],false,[],[],true,0])", "!trailing characters"},
      {R"([2])", "!structured content schema version 2 is not supported; expected 1"},
      {R"("document")", "!invalid type: string \"document\", expected struct DocxStructuredContent"},
      {std::string(kEmptyDocument) + " x", "!trailing characters"},
      {R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"global","includedStories":[],"includeFormatting":true,"stories":[],"diagnostics":[],"truncated":false})",
       "!unknown variant `global`, expected `session` or `snapshot`"},
      {R"({"schemaVersion":1,"revisionView":{"markup":null},"anchorScope":{"session":null},"includedStories":["comments","body","body"],"includeFormatting":true,"stories":[],"diagnostics":[],"truncated":false,"extra":[1,{"a":2}]})",
       R"({"schemaVersion":1,"revisionView":"markup","anchorScope":"session","includedStories":["comments","body","body"],"includeFormatting":true,"stories":[],"diagnostics":[],"truncated":false})"},
      {R"({"schemaVersion":1,"stories":[],"stories":[]})", "!duplicate field `stories`"},
      // Stories: optional keys read absent and are written as null; unknown keys are skipped.
      {document_with(R"({"story":"body","kind":"body","uses":[],"blocks":[],"extra":[1,{"a":2}]})"),
       document_with(R"({"story":"body","kind":"body","part":null,"noteId":null,"comment":null,"uses":[],"blocks":[]})")},
      {document_with(R"({"story":"body","kind":"body","comment":null,"noteId":"5","uses":[],"blocks":[]})"),
       document_with(R"({"story":"body","kind":"body","part":null,"noteId":"5","comment":null,"uses":[],"blocks":[]})")},
      {document_with(R"({"story":"body","kind":"body","comment":{},"uses":[],"blocks":[]})"), "!missing field `id`"},
      {document_with(R"({"story":"c","kind":"comment","comment":{"id":"1","resolved":true,"anchors":[],"x":1},"uses":[],"blocks":[]})"),
       document_with(R"({"story":"c","kind":"comment","part":null,"noteId":null,"comment":{"id":"1","author":null,"date":null,"parentId":null,"resolved":true,"anchors":[]},"uses":[],"blocks":[]})")},
      {document_with(R"({"story":"hf:x","kind":"header","uses":[{"sectionIndex":4294967295,"variant":"even"}],"blocks":[]})"),
       document_with(R"({"story":"hf:x","kind":"header","part":null,"noteId":null,"comment":null,"uses":[{"sectionIndex":4294967295,"variant":"even"}],"blocks":[]})")},
      {document_with(R"({"story":"hf:x","kind":"header","uses":[{"sectionIndex":0,"variant":"odd"}],"blocks":[]})"),
       "!unknown variant `odd`, expected one of `default`, `first`, `even`"},
      {document_with(R"({"story":"hf:x","kind":"header","uses":[{"sectionIndex":4294967296,"variant":"even"}],"blocks":[]})"),
       "!invalid value: integer `4294967296`, expected u32"},
      {document_with(R"({"story":"hf:x","kind":"header","uses":[{"sectionIndex":-1,"variant":"even"}],"blocks":[]})"),
       "!invalid value: integer `-1`, expected u32"},
      {document_with(R"(["body","body",null,null,null,[],[]])"),
       document_with(R"({"story":"body","kind":"body","part":null,"noteId":null,"comment":null,"uses":[],"blocks":[]})")},
      {document_with(R"(["body","body",null,null,null,[]])"), "!invalid length 6, expected struct ExportStory with 7 elements"},
      {document_with(R"(["body","body",null,null,null,[],[],1])"), "!trailing characters"},
      {document_with(story + "," + story),
       document_with(R"({"story":"body","kind":"body","part":null,"noteId":null,"comment":null,"uses":[],"blocks":[]},)"
                     R"({"story":"body","kind":"body","part":null,"noteId":null,"comment":null,"uses":[],"blocks":[]})")},
  };
  for (const auto& c : cases) EXPECT_EQ(read_document_message(c.input), c.expect) << c.input;
  // The version message carries the position of the reader.
  EXPECT_EQ(read_document(R"({"schemaVersion":2})"),
            "!structured content schema version 2 is not supported; expected 1 at line 1 column 18");
}

TEST(StructuredContentReading, NestingLimit) {
  // The document object is one level; an unknown key's value nests further.
  auto nested = [](int levels) {
    return "{\"schemaVersion\":1,\"revisionView\":\"accepted\",\"anchorScope\":\"snapshot\",\"includedStories\":[],"
           "\"includeFormatting\":true,\"stories\":[],\"diagnostics\":[],\"truncated\":false,\"x\":" +
           std::string(levels, '[') + std::string(levels, ']') + "}";
  };
  // Skipped values do not count towards the limit.
  EXPECT_EQ(read_document(nested(500)).substr(0, 1), "{");
  // Levels that are read do: stories (2), a story (3), blocks (4), and blocks in controls below.
  auto controls = [](int depth) {
    std::string block = R"({"id":"b","anchor":{"kind":"table","story":"s","tableIndex":0},"kind":"paragraph","paragraph":{"styleId":null,"inlines":[]}})";
    for (int i = 0; i < depth; ++i)
      block = R"({"id":"b","anchor":{"kind":"table","story":"s","tableIndex":0},"kind":"contentControl","control":{"controlId":"c","ooxmlId":null,"controlType":"richText","tag":null,"alias":null,"lock":null,"showingPlaceholder":false,"dataBound":false},"story":null,"blocks":[)" +
              block + "]}";
    return document_with(R"({"story":"body","kind":"body","uses":[],"blocks":[)" + block + "]}");
  };
  // Levels: document 1, stories 2, story 3, blocks 4, each control adds its object and its
  // "blocks" array, the innermost paragraph block its object, "paragraph" and "inlines".
  // 4 + 2 * 60 + 3 = 127 levels read; one control more passes the limit.
  EXPECT_EQ(read_document(controls(60)).substr(0, 1), "{");
  EXPECT_EQ(read_document_message(controls(61)), "!recursion limit exceeded");
}

}  // namespace
}  // namespace qo::structured
