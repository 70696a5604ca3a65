// The comment parts written from the model when a caller clears `comments_unchanged`, and the
// opened ones carried as they are when it is set.
#include <gtest/gtest.h>

#include <map>

#include "model/comment.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "package/reader/package_reader.h"
#include "package/writer/save_driver.h"

namespace qo::writer {
namespace {

PackageEntry comment_entry(std::string name, std::string_view text) {
  return {std::move(name), qo::ByteBuffer(text.begin(), text.end())};
}

// Each text becomes a paragraph with a bold run of the text and a tab, then a run of a tab alone.
// The XML expected below has neither the tab nor the second run, so the fixture also checks that
// both are left out of the comment parts.
model::Comment comment_of(double id, std::optional<double> parent, std::vector<std::string> texts,
                          std::optional<std::string> date = std::nullopt) {
  model::Comment comment;
  comment.id = id;
  comment.author = "A&B";
  comment.parent_id = parent;
  comment.date = std::move(date);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    model::Paragraph paragraph;
    paragraph.para_id = "0000000" + std::to_string(static_cast<int>(id)) + std::to_string(i);
    // Keeps the last eight characters: comment 1, index 1 gives "000000011" and then "00000011".
    // The tests spell these ids out. They are unique only for small numbers, as comment 1 with
    // index 11 and comment 11 with index 1 would collide.
    paragraph.para_id = paragraph.para_id->substr(paragraph.para_id->size() - 8);
    model::Run run;
    run.formatting.emplace().bold = true;
    run.content.push_back(model::run_content::Text{texts[i], std::nullopt});
    run.content.push_back(model::run_content::Tab{});
    paragraph.content.emplace_back(model::InlineNode(std::move(run)));
    model::Run tabs_only;
    tabs_only.content.push_back(model::run_content::Tab{});
    paragraph.content.emplace_back(model::InlineNode(std::move(tabs_only)));
    comment.content.push_back(std::move(paragraph));
  }
  return comment;
}

// Reads the saved package back, so the tests see what a reader gets. A failed save or read is
// recorded as a test failure and gives an empty map, where looking up a part with [] yields an
// empty string and later searches miss instead of crashing.
std::map<std::string, std::string> saved_comment_parts(SaveRequest request, const std::vector<PackageEntry>& entries) {
  auto saved = write_package(std::move(request), entries);
  EXPECT_TRUE(saved) << saved.error().message();
  if (!saved) return {};
  auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
  EXPECT_TRUE(reread) << reread.error().message();
  std::map<std::string, std::string> parts;
  if (reread) {
    for (const auto& entry : reread->entries) parts[entry.name] = std::string(entry.bytes.begin(), entry.bytes.end());
  }
  return parts;
}

// Seed and clock are constants, so the request is the same on each run. comments_unchanged keeps
// its default, which the first test relies on as the cleared state.
SaveRequest comment_request() {
  SaveRequest request;
  request.determinism_seed = std::string(64, 'a');
  request.clock = "2024-01-01T00:00:00.000Z";
  return request;
}

TEST(CommentParts, WrittenFromTheModelWhenTheFlagIsCleared) {
  SaveRequest request = comment_request();
  // Given in the order 2, 1, 3 and expected in the order 1, 2, 3. Comment 2 replies to 1; comment
  // 3 replies to 9, which does not exist, and has no paragraphs.
  request.document.comments = std::vector<model::Comment>{
      comment_of(2, 1, {" a"}, "2024-05-01T10:00:00"),
      comment_of(1, std::nullopt, {"x", "y  z"}, "2024-05-01T10:00:00.123Z"),
      comment_of(3, 9, {}),
  };
  (*request.document.comments)[2].para_id = "80000000";  // not usable: a drawn id
  const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override PartName="/WORD/comments.xml" ContentType="x"/></Types>)";
  const std::string rels =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"></Relationships>)";
  auto parts = saved_comment_parts(request, {comment_entry("[Content_Types].xml", types),
                                             comment_entry("word/_rels/document.xml.rels", rels)});
  const std::string& comments = parts["word/comments.xml"];
  // Finding an attribute of the root and then the next '>' skips the whole start tag, whatever
  // else it declares.
  const std::size_t body = comments.find("mc:Ignorable=");
  ASSERT_NE(body, std::string::npos);
  const std::string annotation = R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:annotationRef/></w:r>)";
  // Only a prefix is compared, since the paragraph id of comment 3 is drawn. The annotation run
  // opens just the first paragraph of a comment. 10:00:00.123Z loses its fraction, a date without
  // a zone stays without one, and xml:space is written for a leading or doubled space but not for
  // "x".
  EXPECT_PRED2([](const std::string& text, const std::string& prefix) { return text.starts_with(prefix); },
               comments.substr(comments.find('>', body) + 1),
               R"(<w:comment w:id="1" w:author="A&amp;B" w:initials="" w:date="2024-05-01T10:00:00Z">)"
            R"(<w:p w14:paraId="00000010">)" + annotation + R"(<w:r><w:rPr><w:b/></w:rPr><w:t>x</w:t></w:r></w:p>)"
            R"(<w:p w14:paraId="00000011"><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">y  z</w:t></w:r></w:p></w:comment>)"
            R"(<w:comment w:id="2" w:author="A&amp;B" w:initials="" w:date="2024-05-01T10:00:00">)"
            R"(<w:p w14:paraId="00000020">)" + annotation + R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve"> a</w:t></w:r></w:p></w:comment>)"
               R"(<w:comment w:id="3" w:author="A&amp;B" w:initials=""><w:p w14:paraId=")");
  const std::string& extended = parts["word/commentsExtended.xml"];
  // A comment is identified by its last paragraph: comment 1 has 00000010 and 00000011, so
  // 00000011 stands for it in its own element and as the parent of comment 2.
  EXPECT_NE(extended.find(R"(<w15:commentEx w15:paraId="00000011" w15:done="0"/><w15:commentEx w15:paraId="00000020" w15:done="0" w15:paraIdParent="00000011"/><w15:commentEx w15:paraId=")"),
            std::string::npos) << extended;
  // The match starts at the id of comment 2, whose element ends 52 characters later, so a search
  // from 60 on can only find a parent named by comment 3.
  EXPECT_EQ(extended.find("w15:paraIdParent", extended.find("00000020\" w15:done=\"0\" w15:paraIdParent") + 60),
            std::string::npos);  // the reply to 9 names no parent
  const std::string& extensible = parts["word/commentsExtensible.xml"];
  EXPECT_NE(extensible.find(R"(w16cex:dateUtc="2024-05-01T10:00:00Z"/>)"), std::string::npos);
  // The comment without a date gets no element.
  std::size_t dated = 0;
  for (std::size_t at = extensible.find("<w16cex:commentExtensible "); at != std::string::npos;
       at = extensible.find("<w16cex:commentExtensible ", at + 1)) {
    ++dated;
  }
  EXPECT_EQ(dated, 2u);
  // "/WORD/comments.xml" names the part already; the other three are registered.
  EXPECT_EQ(parts["[Content_Types].xml"].find("PartName=\"/word/comments.xml\""), std::string::npos);
  EXPECT_NE(parts["[Content_Types].xml"].find("PartName=\"/word/commentsIds.xml\""), std::string::npos);
  const std::string& saved_rels = parts["word/_rels/document.xml.rels"];
  for (const std::string_view target : {"comments.xml", "commentsExtended.xml", "commentsIds.xml", "commentsExtensible.xml"}) {
    EXPECT_NE(saved_rels.find("Target=\"" + std::string(target) + "\""), std::string::npos) << target;
  }
}

// The model holds a comment the opened parts lack, so equal bytes show that the model was not
// written and that content types and relationships were not touched either.
TEST(CommentParts, KeptWhenUnchanged) {
  SaveRequest request = comment_request();
  request.document.comments = std::vector<model::Comment>{comment_of(1, std::nullopt, {"x"})};
  request.comments_unchanged = true;
  const std::vector<PackageEntry> entries = {
      comment_entry("[Content_Types].xml", "<Types></Types>"),
      comment_entry("word/_rels/document.xml.rels", "<Relationships></Relationships>"),
      comment_entry("word/comments.xml", "<w:comments/>"),
      comment_entry("word/commentsExtended.xml", "<e/>"),
      comment_entry("word/commentsIds.xml", "<i/>"),
      comment_entry("word/commentsExtensible.xml", "<x/>"),
  };
  auto parts = saved_comment_parts(request, entries);
  for (const PackageEntry& entry : entries) {
    EXPECT_EQ(parts[entry.name], std::string(entry.bytes.begin(), entry.bytes.end())) << entry.name;
  }
  // Cleared, but no comments: nothing is written or registered.
  SaveRequest empty = comment_request();
  empty.document.comments = std::vector<model::Comment>{};
  auto none = saved_comment_parts(empty, {entries[0], entries[1]});
  EXPECT_FALSE(none.contains("word/comments.xml"));
  EXPECT_EQ(none["[Content_Types].xml"], "<Types></Types>");
}

}  // namespace
}  // namespace qo::writer
