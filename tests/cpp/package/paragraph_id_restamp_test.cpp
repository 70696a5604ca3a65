/*
 * Checks that paragraphs in comments, headers and notes take the id which a source index holds for
 * their ordinal. A match replaces the id and clears the repeat mark, and a paragraph without a
 * match stays as it was. The restamp can fail, and the caller's record must then keep its old
 * content.
 */
#include "package/paragraph_id_restamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/paragraph.h"

namespace qo::model {
namespace {

// Sets the repeat mark so that a test can see whether the restamp cleared it.
Paragraph paragraph(std::uint32_t ordinal, std::string id) {
  Paragraph p;
  p.source_ordinal = ordinal;
  p.para_id = std::move(id);
  p.repeated_para_id = true;
  return p;
}

Comment comment_with(std::vector<Paragraph> content) {
  Comment comment;
  comment.id = 1;
  comment.author = "A";
  comment.status = "active";
  comment.content = std::move(content);
  return comment;
}

// Shared by the tests below. Ordinals 0 and 1 are known, so ordinal 5 in the comment test finds no
// entry.
const SourceParagraphIndex kIndex{{0, "0A0A0A0A"}, {1, "0B0B0B0B"}};

TEST(ParagraphIdRestamp, CommentParagraphsTakeTheirSourceIds) {
  std::vector<Comment> comments{comment_with({paragraph(0, "00000001"), paragraph(5, "00000002")})};
  // A comment holds paragraphs in two places, content and block_content, and the restamp must
  // reach both.
  comments[0].block_content.push_back(BlockContent(Shared<Paragraph>(paragraph(1, "00000003"))));
  ASSERT_TRUE(restamp_comment_paragraph_ids(comments, kIndex).has_value());
  EXPECT_EQ(comments[0].content[0].para_id, "0A0A0A0A");
  EXPECT_FALSE(comments[0].content[0].repeated_para_id.has_value());
  EXPECT_EQ(comments[0].content[1].para_id, "00000002");
  EXPECT_EQ(comments[0].content[1].repeated_para_id, true);
  EXPECT_EQ((*comments[0].block_content[0].get_if<Paragraph>())->para_id, "0B0B0B0B");
}

TEST(ParagraphIdRestamp, HeaderParagraphsTakeTheirSourceIds) {
  HeaderFooter header;
  header.type = "header";
  header.hdr_ftr_type = "default";
  header.content.push_back(BlockContent(Shared<Paragraph>(paragraph(1, "00000009"))));
  header.watermark = watermark::Text{"DRAFT", "Calibri", "silver", true, "diagonal", std::nullopt};
  // Copied before the call, to show that header data outside the paragraphs survives the restamp.
  const auto watermark = header.watermark;
  ASSERT_TRUE(restamp_header_footer_paragraph_ids(header, kIndex).has_value());
  EXPECT_EQ((*header.content[0].get_if<Paragraph>())->para_id, "0B0B0B0B");
  EXPECT_EQ(header.watermark, watermark);
}

TEST(ParagraphIdRestamp, NoteParagraphsTakeTheirSourceIds) {
  std::vector<Note> notes(1);
  notes[0].type = "footnote";
  notes[0].note_type = "normal";
  notes[0].content.push_back(BlockContent(Shared<Paragraph>(paragraph(0, "00000001"))));
  ASSERT_TRUE(restamp_note_paragraph_ids(notes, kIndex).has_value());
  EXPECT_EQ((*notes[0].content[0].get_if<Paragraph>())->para_id, "0A0A0A0A");
}

TEST(ParagraphIdRestamp, FailureLeavesTheRecordUnchanged) {
  std::vector<Comment> comments{comment_with({paragraph(0, "00000001")})};
  comments[0].id = std::nan("");  // written as null, which the reader refuses
  auto restamped = restamp_comment_paragraph_ids(comments, kIndex);
  ASSERT_FALSE(restamped.has_value());
  EXPECT_EQ(restamped.error().message(), "canonical encoding failed: invalid type: null, expected f64");
  // Ordinal 0 is in the index, so this paragraph would have changed had the call succeeded. The
  // bad id lies outside the paragraph, yet it stops the change to the whole record.
  EXPECT_EQ(comments[0].content[0].para_id, "00000001");
  EXPECT_EQ(comments[0].content[0].repeated_para_id, true);
}

}  // namespace
}  // namespace qo::model
