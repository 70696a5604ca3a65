/*
 * Runs the structured export from package bytes to finished content: each package is opened, then
 * a copy of its model goes to the export together with the package entries. Small packages written
 * in place fix the opening JSON fields, the category order and the block limit, while one test
 * gives an empty model to show that bad options are refused. The last two tests read files under
 * QO_CORPUS_DIR and skip when those are absent. The tests share no state, and each checks an
 * export result before using its value.
 */
#include "edit/export_structured.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/json/emit.h"
#include "edit/open_document.h"
#include "reader/story_packages.h"

namespace {

using namespace qo::structured;

// Binary mode and stream-buffer iterators keep every byte, including whitespace and line ends. The
// empty braces are the end iterator. A file that can't be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// QO_CORPUS_DIR is a macro the build has to define as a string; `name` is relative to that folder.
std::filesystem::path corpus_file(const char* name) { return std::filesystem::path(QO_CORPUS_DIR) / name; }

// A package whose body holds the given paragraph XML.
qo::edit::Document open_body(const std::string& paragraphs) {
  // The package gets only the document part, with no relationships, so the body is the only story
  // it can supply.
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", qo::test::word_part("w:document", "<w:body>" + paragraphs + "</w:body>")}});
  auto opened = qo::edit::open_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {});
  if (!opened) throw std::runtime_error(opened.error().message());
  return std::move(*opened);
}

// With no text the paragraph still has a run holding an empty w:t, and it still counts as a block.
std::string paragraph_xml(const std::string& para_id, const std::string& text = "") {
  return "<w:p w14:paraId=\"" + para_id + "\"><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// Gives the JSON of the whole content, with the emitter destroyed before the text is returned.
std::string json_text(const DocxStructuredContent& content) {
  std::string text;
  qo::json::Sink sink = qo::json::Sink::text(text);
  {
    qo::json::Emitter out(sink);
    content.serialize(out);
  }
  return text;
}

TEST(ExportStructuredContent, APackageBodyInTheDefaultOptions) {
  auto document = open_body(paragraph_xml("0000000A", "a"));
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(document), document.entries, {});
  ASSERT_TRUE(content.has_value());
  // The comparison stops where the blocks begin, so it fixes the header fields and defaults
  // without depending on how a block is written. The full JSON is printed on failure.
  EXPECT_TRUE(json_text(*content).starts_with(
      R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includedStories":["body"],)"
      R"("includeFormatting":true,"stories":[{"story":"body","kind":"body","part":"word/document.xml",)"
      R"("noteId":null,"comment":null,"uses":[],"blocks":[)"))
      << json_text(*content);
  // Categories are given out of order and with the body twice; the result lists each once, in
  // category order.
  auto both = qo::edit::export_structured_content(
      qo::edit::export_model_copy(document), document.entries,
      {.stories = std::vector{StoryCategory::Comments, StoryCategory::Body, StoryCategory::Body}});
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->included_stories, (std::vector{StoryCategory::Body, StoryCategory::Comments}));
}

TEST(ExportStructuredContent, TheBlockLimitEndsWithTheTruncationNotice) {
  // Three paragraphs against a limit of two: A and B are exported and C is cut off.
  auto document = open_body(paragraph_xml("0000000A") + paragraph_xml("0000000B") + paragraph_xml("0000000C"));
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(document), document.entries,
                                                     {.max_blocks = 2});
  ASSERT_TRUE(content.has_value());
  const auto& blocks = content->stories.at(0).blocks;
  ASSERT_EQ(blocks.size(), 2u);
  // Ids count from zero, story first and then block, so this is block 0 of story 0.
  EXPECT_EQ(blocks[0].id, "s0.b0");
  EXPECT_EQ(blocks[1].anchor, (Anchor{ParagraphAnchor{"body", "0000000B"}}));
  EXPECT_TRUE(content->truncated);
  // The truncation notice must be the last diagnostic, and it has no anchor.
  EXPECT_EQ(content->diagnostics.back(),
            (Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt,
                        "The export stopped at its limits; content after this point is not included."}));
}

TEST(ExportStructuredContent, RefusesOptionsBeforeAnyWork) {
  // With an empty model and no entries there is nothing to export, so the failure has to come from
  // the options.
  qo::model::ParsedDocx empty;
  // 1023 is one below the smallest accepted budget, which the message gives as 1024.
  auto refused = qo::edit::export_structured_content(empty, {}, {.max_bytes = 1023});
  ASSERT_FALSE(refused.has_value());
  // The error is a variant, and std::get throws if it holds some other alternative.
  const auto& failure = std::get<ExportFailure>(refused.error());
  EXPECT_EQ(failure.code, ExportFailureCode::InvalidOptions);
  EXPECT_EQ(failure.message, "maxBytes must be at least 1024");
}

TEST(ExportStructuredContent, AnOpenedDocumentExportsItsBody) {
  const auto path = corpus_file("pandoc/0_level_headers.docx");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus not beside the clone: " << path;
  auto opened = qo::edit::open_document(read_bytes(path), {});
  ASSERT_TRUE(opened.has_value());
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(*opened), opened->entries, {});
  ASSERT_TRUE(content.has_value());
  // The default options select only the body, so exactly one story is expected.
  ASSERT_EQ(content->stories.size(), 1u);
  EXPECT_EQ(content->stories[0].story, "body");
  EXPECT_EQ(content->stories[0].part, "word/document.xml");
  EXPECT_FALSE(content->stories[0].blocks.empty());
}

// Every corpus file in every view, whole and under the least byte budget: content or a failure
// text, never a crash, and never more than maxBytes of JSON.
TEST(ExportStructuredContent, TheCorpusExportsWithinItsBudgets) {
  const std::filesystem::path root(QO_CORPUS_DIR);
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "corpus not beside the clone: " << root;
  std::size_t exported = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The extension is compared exactly, so a name ending in ".DOCX" is passed over.
    if (entry.path().extension() != ".docx") continue;
    auto opened = qo::edit::open_document(read_bytes(entry.path()), {});
    // A file that can't be opened is skipped, not counted as a failure; the check after the loop
    // makes sure that not everything was skipped.
    if (!opened) continue;
    for (auto view : {RevisionView::Accepted, RevisionView::Original, RevisionView::Markup}) {
      // The empty optional leaves the default budget in force, and 1024 is the least allowed.
      // Three views by two budgets makes six exports of each opened file.
      for (std::optional<std::uint32_t> bytes : {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{1024}}) {
        ExportOptions options{.revision_view = view, .max_bytes = bytes};
        // Each export gets its own model copy, so the six runs start from the same document.
        auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(*opened), opened->entries, options);
        if (!content) continue;
        ++exported;
        // The limit applies to the length of the JSON, with kDefaultMaxBytes standing in when no
        // budget was given.
        EXPECT_LE(content->json_len(), bytes.value_or(kDefaultMaxBytes)) << entry.path();
      }
    }
  }
  // Without this the test would pass even if every open or export had failed.
  EXPECT_GT(exported, 0u);
}

}  // namespace
