/*
 * Checks replacing a paragraph's text, first through the steps it rests on and then as a whole
 * edit. Runs are stored into bare paragraphs, paragraphs are looked up by id in nested blocks, and
 * entries are dropped from a restamp map. The last two tests run the full edit, one on a document
 * read from a zip, whose repeated id fills the restamp map, and one on a document built by hand.
 */
#include "edit/replace_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/internal_fault.h"
#include "edit/open_document.h"
#include "edit/paragraph_lookup.h"
#include "model/block_walks.h"
#include "model/run.h"
#include "model_json/block_fixtures.h"
#include "zip/zip_fixture.h"

namespace {

using namespace qo::edit;
using qo::model::BlockContent;
using qo::test::control_block;
using qo::test::paragraph_block;
using qo::test::paragraph_of;
using qo::test::table_block;
namespace model = qo::model;

BlockContent text_paragraph(const char* id, const char* text) {
  auto block = paragraph_block(id);
  model::Run run;
  run.formatting.emplace().bold = true;
  run.content.emplace_back(model::run_content::Text{text, std::nullopt});
  block.unshare_if<model::Paragraph>()->content.emplace_back(model::InlineNode(std::move(run)));
  return block;
}

// Looks no further than the first node and its first piece of content, so it does not prove that
// there is just one. An empty paragraph or another kind of node throws.
const model::run_content::Text& only_text(const model::Paragraph& paragraph) {
  const auto& node = std::get<model::InlineNode>(paragraph.content.at(0));
  return std::get<model::run_content::Text>(node.get_if<model::Run>()->content.front());
}

TEST(StoreReplacedRun, PreserveSpaceOnlyForWhiteSpaceAtAnEnd) {
  const struct {
    const char* text;
    // The bytes C2 A0 are a no-break space in UTF-8, so it counts like a plain space. Without a
    // space at an end the flag stays unset, not false.
    std::optional<bool> preserve;
  } cases[] = {{" lead", true}, {"x\xC2\xA0", true}, {"Hi", std::nullopt}, {"a b", std::nullopt}};
  for (const auto& c : cases) {
    model::Paragraph paragraph;
    store_replaced_run(paragraph, c.text, RunTemplate{});
    EXPECT_EQ(only_text(paragraph).preserve_space, c.preserve) << c.text;
  }
  // Empty text removes the old run and stores none, rather than leaving a run with an empty text.
  model::Paragraph emptied = paragraph_of(text_paragraph("1", "old"));
  store_replaced_run(emptied, "", RunTemplate{});
  EXPECT_TRUE(emptied.content.empty());
}

TEST(FindParagraphMut, FindsNestedParagraphsWithoutChangingOtherCopies) {
  std::vector<BlockContent> body = {
      paragraph_block("00000001"),
      table_block({{paragraph_block("00000002")}}),
      control_block({paragraph_block("00000003")}),
  };
  // Copied before the lookups, so that storage shared between the two vectors would already be
  // shared when a writable pointer is handed out.
  const std::vector<BlockContent> copy = body;
  for (const char* id : {"00000002", "00000003"}) {
    auto* found = find_paragraph_mut(body, id);
    ASSERT_NE(found, nullptr) << id;
    found->text_id = "changed";
  }
  EXPECT_EQ(find_paragraph_mut(body, "0000000a"), nullptr);  // no case folding
  // Inequality alone does not tell which side changed, so the paragraphs of the copy are also
  // checked one by one.
  EXPECT_NE(body, copy);
  std::vector<const model::Paragraph*> untouched;
  model::collect_paragraphs(copy, untouched);
  for (const auto* paragraph : untouched) EXPECT_FALSE(paragraph->text_id.has_value());
}

TEST(ForgetRestamp, DropsEveryEntryCarryingTheId) {
  // Entries 1 and 3 match by their first string and both go. Entry 2 stays although its second
  // string equals that of entry 1.
  RestampMap map = {{1, {"AAAAAAAA", "1A2B3C4D"}}, {2, {"BBBBBBBB", "1A2B3C4D"}}, {3, {"AAAAAAAA", "x"}}};
  forget_restamp(map, "CCCCCCCC");
  EXPECT_EQ(map.size(), 3u);
  forget_restamp(map, "AAAAAAAA");
  EXPECT_EQ(map, (RestampMap{{2, {"BBBBBBBB", "1A2B3C4D"}}}));
}

Document document_of(std::vector<BlockContent> body) {
  Document state;
  state.model.package.document.content = std::move(body);
  return state;
}

// The document opened from a package whose body holds `body`.
Document opened_document(const std::string& body) {
  const std::string zip = qo::test::zip_of(
      {{"word/document.xml",
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" + body +
            "</w:body></w:document>"}});
  auto opened = open_document(std::vector<std::uint8_t>(zip.begin(), zip.end()), {});
  // Throws because a fatal gtest assertion can only be used in a function returning void.
  if (!opened) throw std::runtime_error(opened.error().message());
  return std::move(*opened);
}

TEST(ReplaceParagraphText, WritesTheBody) {
  // The second paragraph repeats the first one's id and reads with a fresh one.
  Document state = opened_document(
      "<w:p w14:paraId=\"1A2B3C4D\"/>"
      "<w:p w14:paraId=\"1A2B3C4D\"><w:r><w:rPr><w:b/></w:rPr><w:t>Hello</w:t></w:r></w:p>");
  ASSERT_EQ(state.restamp_map.size(), 1u);
  const std::string fresh = state.restamp_map.begin()->second.fresh_id;
  const EditStamp stamp{"me", "t", EditOrigin::System, false};
  auto record = replace_paragraph_text(state, fresh, "Hi", stamp);
  ASSERT_TRUE(record) << record.error().message();
  // The range covers the new text: "Hi" runs from 0 to 2, whatever the length of "Hello".
  EXPECT_EQ(record->start, (EditPosition{"body", fresh, 0}));
  EXPECT_EQ(record->end, (EditPosition{"body", fresh, 2}));
  const auto& paragraph = paragraph_of(state.model.package.document.content[1]);
  EXPECT_EQ(only_text(paragraph).text, "Hi");
  EXPECT_EQ(std::get<model::InlineNode>(paragraph.content[0]).get_if<model::Run>()->formatting->bold, true);
  EXPECT_TRUE(state.restamp_map.empty());
}

TEST(ReplaceParagraphText, TrackedStampIsACallerFault) {
  Document state = document_of({text_paragraph("00000001", "Hello")});
  // Built separately, not copied from state, so a write made before the throw could not reach it
  // through shared blocks.
  const Document before = document_of({text_paragraph("00000001", "Hello")});
  EXPECT_THROW(replace_paragraph_text(state, "00000001", "x", {"me", "t", EditOrigin::Local, true}),
               qo::InternalFault);
  EXPECT_EQ(state.model.package.document.content, before.model.package.document.content);
}

}  // namespace
