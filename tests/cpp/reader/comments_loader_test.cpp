// Comments read through the package reader, joined with their companion parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/paragraph.h"
#include "package/reader/stories/comment_companions.h"
#include "reader/story_packages.h"

namespace {

using qo::model::Comment;
using qo::test::open_story_package;
using qo::test::PackageFiles;
using qo::test::word_part;

// Opens a package whose comments part has the given inner XML and returns its comments. A package
// without a comments list also gives an empty vector, so a test that must tell "none" from "empty"
// has to open the package itself, as OtherRootsGiveNoCommentsAndSkipTheCompanions does.
std::vector<Comment> open_comments(const std::string& inner, PackageFiles companions = {},
                                   const qo::package::ParseLimits& comments_loader_limits = {}) {
  companions.insert(companions.begin(), {"word/comments.xml", word_part("w:comments", inner)});
  auto parsed = open_story_package(std::move(companions), comments_loader_limits);
  EXPECT_TRUE(parsed) << parsed.error().message();
  // EXPECT_TRUE records the failure but does not stop, and ASSERT_TRUE cannot be used in a
  // function that returns a value. Without this return the next line would read a document that is
  // not there.
  if (!parsed) return {};
  const auto& comments = parsed->document.package.document.comments;
  return comments ? *comments : std::vector<Comment>{};
}

// The attributes go in as raw XML, so callers write the quotes themselves. By default the comment
// holds one empty paragraph without an id.
std::string comment(const std::string& attributes, const std::string& inner = "<w:p/>") {
  return "<w:comment " + attributes + ">" + inner + "</w:comment>";
}

// An author gets the next palette index on first appearance and keeps it afterwards. Names are
// compared exactly: Ann is 0, Bob 1, ann 2. A missing author becomes "Unknown" with index 3, which
// the seventh comment shares, while an empty author stays empty and counts as a separate one with
// index 4.
TEST(CommentsLoader, AuthorsAndPaletteIndexes) {
  const auto comments = open_comments(comment("w:id=\"1\" w:author=\"Ann\"") +
                                      comment("w:id=\"2\" w:author=\"Bob\"") +
                                      comment("w:id=\"3\" w:author=\"Ann\"") +
                                      comment("w:id=\"4\" w:author=\"ann\"") +
                                      comment("w:id=\"5\"") + comment("w:id=\"6\" w:author=\"\"") +
                                      comment("w:id=\"7\""));
  ASSERT_EQ(comments.size(), 7u);
  const std::vector<std::string> authors{"Ann", "Bob", "Ann", "ann", "Unknown", "", "Unknown"};
  const std::vector<double> palette{0, 1, 0, 2, 3, 4, 3};
  for (std::size_t i = 0; i < comments.size(); ++i) {
    EXPECT_EQ(comments[i].id, static_cast<double>(i + 1));
    EXPECT_EQ(comments[i].author, authors[i]) << i;
    EXPECT_EQ(comments[i].palette_index, palette[i]) << i;
  }
}

TEST(CommentsLoader, DoneMarksAndStatus) {
  struct Case {
    std::string done_attr;
    bool extended_done;
    // Holds true or nothing: a comment that is not done has no value here, not false.
    std::optional<bool> done;
  };
  // "true" and "1" both mark a comment done. In the fifth row the comment itself says false but
  // its commentsExtended entry says 1, and the entry wins.
  const std::vector<Case> cases{{"w:done=\"true\"", false, true},
                                {"w:done=\"1\"", false, true},
                                {"w:done=\"0\"", false, std::nullopt},
                                {"w:done=\"false\"", false, std::nullopt},
                                {"w:done=\"false\"", true, true},
                                {"", false, std::nullopt}};
  for (const Case& c : cases) {
    PackageFiles companions;
    if (c.extended_done) {
      // The entry spells the paragraph id with a small a and the comment with a capital one, so
      // this row also needs the join to ignore case.
      companions.push_back(
          {"word/commentsExtended.xml",
           word_part("w15:commentsEx", "<w15:commentEx w15:paraId=\"0000000a\" w15:done=\"1\"/>")});
    }
    const auto comments = open_comments(
        comment("w:id=\"1\" " + c.done_attr, "<w:p w14:paraId=\"0000000A\"/>"), companions);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].done, c.done) << c.done_attr;
    EXPECT_EQ(comments[0].status, c.done ? "resolved" : "active") << c.done_attr;
    EXPECT_EQ(comments[0].para_id, "0000000A");
  }
}

// The companion part is stricter than the comment's own attribute: w15:done="true" does not count
// there, though w:done="true" does. The paragraph id is also stored in upper case, so 1a2b3c4d is
// read back as 1A2B3C4D.
TEST(CommentsLoader, ExtendedDoneCountsOnlyOne) {
  const auto comments = open_comments(
      comment("w:id=\"1\"", "<w:p w14:paraId=\"1a2b3c4d\"/>"),
      {{"word/commentsExtended.xml",
        word_part("w15:commentsEx", "<w15:commentEx w15:paraId=\"1A2B3C4D\" w15:done=\"true\"/>")}});
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].done, std::nullopt);
  EXPECT_EQ(comments[0].para_id, "1A2B3C4D");
}

TEST(CommentsLoader, ThreadLinks) {
  // Replies name their parent by paragraph id, but parent_id holds a comment id. For comment 2 the
  // parent 0000000a matches the paragraph of comment 1, which gives 1.
  const std::string extended =
      word_part("w15:commentsEx",
                "<w15:commentEx w15:paraId=\"0000000A\"/>"
                "<w15:commentEx w15:paraId=\"0000000B\" w15:paraIdParent=\"0000000a\"/>"
                "<w15:commentEx w15:paraId=\"0000000C\" w15:paraIdParent=\"0000000A\"/>"
                "<w15:commentEx w15:paraId=\"0000000D\" w15:paraIdParent=\"0000000A\"/>");
  const auto comments = open_comments(
      comment("w:id=\"1\"", "<w:p w14:paraId=\"0000000A\"/>") +
          comment("w:id=\"2\"", "<w:p w14:paraId=\"0000000B\"/>") +
          comment("w:id=\"3\" w16cid:parentId=\"5\"", "<w:p w14:paraId=\"0000000C\"/>") +
          comment("w:id=\"4\" w16cid:parentId=\"x\"", "<w:p w14:paraId=\"0000000D\"/>"),
      {{"word/commentsExtended.xml", extended}});
  ASSERT_EQ(comments.size(), 4u);
  EXPECT_EQ(comments[0].parent_id, std::nullopt);
  EXPECT_EQ(comments[1].parent_id, 1.0);
  // The comment's own parentId wins over the companion link to comment 1, and 5 is kept although
  // no comment 5 exists.
  EXPECT_EQ(comments[2].parent_id, 5.0);
  // The parentId "x" is not a number, so the companion link is used instead.
  EXPECT_EQ(comments[3].parent_id, 1.0);

  // The same reply without the companion part has nothing that names a parent.
  const auto unlinked = open_comments(comment("w:id=\"2\"", "<w:p w14:paraId=\"0000000B\"/>"));
  ASSERT_EQ(unlinked.size(), 1u);
  EXPECT_EQ(unlinked[0].parent_id, std::nullopt);
}

// The UTC date is looked up by the paraId on the w:comment element itself, again ignoring case.
// Comment 1 matches, and its UTC date also replaces the w:date from 2000. Comment 2 has the same
// id only on its inner paragraph, so it gets no UTC date and keeps its own text. The
// commentExtensible entry for 0000000B gives comment 3 no UTC date.
TEST(CommentsLoader, UtcDateComesFromTheCommentsOwnParagraphId) {
  const std::string extensible = word_part(
      "w16cex:commentsExtensible",
      "<w16cex:comment w16cex:paraId=\"0000000a\" w16cex:dateUtc=\"2024-01-02T03:04:05Z\"/>"
      "<w16cex:commentExtensible w16cex:paraId=\"0000000B\" w16cex:dateUtc=\"2024\"/>");
  const auto comments = open_comments(
      comment("w:id=\"1\" w14:paraId=\"0000000A\" w:date=\"2000-01-01T00:00:00Z\"") +
          comment("w:id=\"2\" w:date=\"2000\"", "<w:p w14:paraId=\"0000000A\"/>") +
          comment("w:id=\"3\" w14:paraId=\"0000000B\""),
      {{"word/commentsExtensible.xml", extensible}});
  ASSERT_EQ(comments.size(), 3u);
  EXPECT_EQ(comments[0].date, "2024-01-02T03:04:05Z");
  EXPECT_EQ(comments[0].date_utc, "2024-01-02T03:04:05Z");
  EXPECT_EQ(comments[1].date, "2000");
  EXPECT_EQ(comments[1].date_utc, std::nullopt);
  EXPECT_EQ(comments[2].date_utc, std::nullopt);
}

// The table and the two paragraphs make three blocks, but content takes just the two paragraphs
// directly inside the comment. The last paragraph has no id, so para_id comes from the one before
// it, not from the earlier paragraph in the table.
TEST(CommentsLoader, ContentKeepsOnlyParagraphsAndLastParagraphIdFallsBack) {
  const auto comments = open_comments(comment(
      "w:id=\"1\"",
      "<w:tbl><w:tr><w:tc><w:p w14:paraId=\"000000FF\"/></w:tc></w:tr></w:tbl>"
      "<w:p w14:paraId=\"0000000E\"/><w:p/>"));
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].block_content.size(), 3u);
  EXPECT_EQ(comments[0].content.size(), 2u);
  EXPECT_EQ(comments[0].para_id, "0000000E");
}

TEST(CommentsLoader, DurableAndPersonIdentifiers) {
  const std::string long_id(300, 'd');
  // 254 letters and one character outside the basic plane, which takes two UTF-16 units: 256 units
  // in all, one more than the limit of 255.
  const std::string astral = std::string(254, 'e') + "\xF0\x9F\x98\x80";
  // The first two entries name the same paragraph once case is ignored, and the later one replaces
  // "first".
  const std::string ids = word_part(
      "w16cid:commentsIds",
      "<w16cid:commentId w16cid:paraId=\"0000000a\" w16cid:durableId=\"first\"/>"
      "<w16cid:commentId w16cid:paraId=\"0000000A\" w16cid:durableId=\"" + long_id + "\"/>"
      "<w16cid:commentId w16cid:paraId=\"0000000B\" w16cid:durableId=\"" + astral + "\"/>");
  const auto comments = open_comments(
      comment("w:id=\"1\"", "<w:p w14:paraId=\"0000000A\"/>") +
          comment("w:id=\"2\"", "<w:p w14:paraId=\"0000000B\"/>") +
          comment("w:id=\"3\" w16cid:durableId=\"own\" w16cid:personId=\"p\"",
                  "<w:p w14:paraId=\"0000000B\"/>"),
      {{"word/commentsIds.xml", ids}});
  ASSERT_EQ(comments.size(), 3u);
  EXPECT_EQ(comments[0].durable_id, std::string(255, 'd'));
  // A cut at 255 units would split the surrogate pair, so the whole last character goes and 254
  // units remain.
  EXPECT_EQ(comments[1].durable_id, std::string(254, 'e'));
  // Comment 3 shares paragraph id 0000000B with comment 2, but its own durableId wins over the
  // entry in the ids part.
  EXPECT_EQ(comments[2].durable_id, "own");
  EXPECT_EQ(comments[2].author_id, "p");
}

// The limit counts UTF-16 units while the text is UTF-8. The four-byte character takes two units,
// so a limit of 3 after "ab" drops it whole and a limit of 4 keeps it. The two-byte character in
// the fourth row is one unit and fits a limit of 1.
TEST(CommentsLoader, TruncateUtf16Units) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string kept;
  };
  const std::vector<Case> cases{{"abc", 2, "ab"},
                                {"ab\xF0\x9F\x98\x80", 3, "ab"},
                                {"ab\xF0\x9F\x98\x80", 4, "ab\xF0\x9F\x98\x80"},
                                {"\xC3\xA9x", 1, "\xC3\xA9"},
                                {"", 5, ""}};
  for (const Case& c : cases) EXPECT_EQ(qo::reader::truncate_utf16_units(c.text, c.limit), c.kept);
}

// Two failures that must stop the whole open: two comments under a limit of 1, and a companion
// part whose root is not closed. In both, the message names the part at fault.
TEST(CommentsLoader, Failures) {
  struct Case {
    PackageFiles files;
    std::uint64_t comments_limit;
    std::string message_start;
  };
  const std::string sound = word_part("w:comments", comment("w:id=\"1\""));
  const std::vector<Case> cases{
      {{{"word/comments.xml", word_part("w:comments", comment("w:id=\"1\"") + "<w:x/><w:y/>" +
                                                          comment("w:id=\"2\""))}},
       1,
       "resource limit comments exceeded in word/comments.xml"},
      {{{"word/comments.xml", sound}, {"word/commentsIds.xml", "<w16cid:commentsIds>"}},
       100000,
       "malformed XML in word/commentsIds.xml at byte "}};
  for (const Case& c : cases) {
    qo::package::ParseLimits comments_loader_limits;
    comments_loader_limits.comments = c.comments_limit;
    auto parsed = open_story_package(c.files, comments_loader_limits);
    ASSERT_FALSE(parsed);
    // rfind with position 0 can match only at the start, so this is a prefix test. The malformed
    // XML message goes on with a byte offset that the row leaves out.
    EXPECT_EQ(parsed.error().message().rfind(c.message_start, 0), 0u) << parsed.error().message();
  }
}

// With another root there is no comments list at all, which differs from an empty one. The ids
// part is broken on purpose: Failures shows that reading a malformed one would fail the open, so
// success here means it was not parsed.
TEST(CommentsLoader, OtherRootsGiveNoCommentsAndSkipTheCompanions) {
  auto parsed = open_story_package({{"word/comments.xml", word_part("w:notes", comment("w:id=\"1\""))},
                                    {"word/commentsIds.xml", "<broken"}});
  ASSERT_TRUE(parsed) << parsed.error().message();
  EXPECT_EQ(parsed->document.package.document.comments, std::nullopt);
}

// Every child of the comments root is examined, however many come before a comment.
TEST(CommentsLoader, ManyChildrenKeepEveryComment) {
  std::string others;
  for (int i = 0; i < 100000; ++i) others += "<w:x/>";
  EXPECT_EQ(open_comments(others + comment("w:id=\"1\"", "")).size(), 1u);

  std::string many;
  for (int i = 0; i < 100001; ++i) many += "<w:comment w:id=\"" + std::to_string(i) + "\"/>";
  qo::package::ParseLimits comments_loader_limits;
  // Above the 100001 comments written, so this limit cannot be what ends the reading.
  comments_loader_limits.comments = 200000;
  const auto comments = open_comments(many, {}, comments_loader_limits);
  ASSERT_EQ(comments.size(), 100001u);
  // The ids run from 0 to 100000, so the last one shows that the end of the list was reached.
  EXPECT_EQ(comments.back().id, 100000.0);
}

}  // namespace

namespace {

// The ids of the comment range marks left in the paragraphs of a story, in order.
std::vector<double> mark_ids(const std::vector<qo::model::BlockContent>& blocks) {
  std::vector<double> ids;
  for (const auto& block : blocks) {
    const auto* paragraph = block.get_if<qo::model::Paragraph>();
    if (paragraph == nullptr) continue;
    for (const auto& item : (*paragraph)->content) {
      if (const auto* mark = std::get_if<qo::model::CommentRange>(&item)) ids.push_back(mark->id);
    }
  }
  return ids;
}

// After the comments are read, marks whose comment is not defined leave the body, the headers,
// the footers and the notes; a comment 0 keeps the marks written "-0".
TEST(CommentsLoader, MarksOfUndefinedCommentsLeaveEveryStory) {
  // Range 5 lies inside range -0, so with both kept the ids read -0, 5, 5, -0.
  const std::string marks =
      "<w:p><w:commentRangeStart w:id=\"-0\"/><w:commentRangeStart w:id=\"5\"/><w:r><w:t>x</w:t>"
      "</w:r><w:commentRangeEnd w:id=\"5\"/><w:commentRangeEnd w:id=\"-0\"/></w:p>";
  // Only the header and footer are reached through relationships here. The notes parts have no
  // entry, and the test still expects them to be read.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rH\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/header\" Target=\"header1.xml\"/><Relationship Id=\"rF\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer\" "
      "Target=\"footer1.xml\"/></Relationships>";
  const PackageFiles stories{
      {"word/document.xml", word_part("w:document", "<w:body>" + marks + "</w:body>")},
      {"word/_rels/document.xml.rels", rels},
      {"word/header1.xml", word_part("w:hdr", marks)},
      {"word/footer1.xml", word_part("w:ftr", marks)},
      {"word/footnotes.xml", word_part("w:footnotes", "<w:footnote w:id=\"1\">" + marks + "</w:footnote>")},
      {"word/endnotes.xml", word_part("w:endnotes", "<w:endnote w:id=\"1\">" + marks + "</w:endnote>")}};
  const struct {
    const char* label;
    // A nullopt leaves the comments part out of the package, in which case no mark survives.
    std::optional<std::string> comments;
    // Written as -0.0 to follow the source, but the comparison cannot see the sign, since -0.0 ==
    // 0.0.
    std::vector<double> kept;
  } cases[] = {
      {"no comments part", std::nullopt, {}},
      {"comment 0 only", word_part("w:comments", comment("w:id=\"0\"")), {-0.0, -0.0}},
      {"comments 0 and 5", word_part("w:comments", comment("w:id=\"0\"") + comment("w:id=\"5\"")),
       {-0.0, 5, 5, -0.0}},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row, so a comments part added for one row does not stay for the next.
    PackageFiles files = stories;
    if (c.comments) files.push_back({"word/comments.xml", *c.comments});
    const std::string bytes = qo::test::zip_of(files);
    auto parsed = qo::reader::parse_docx_package(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
    ASSERT_TRUE(parsed) << parsed.error().message();
    const auto& package = parsed->document.package;
    // The checks below dereference these optionals, so a missing story has to stop the test here.
    ASSERT_TRUE(package.header_entries && package.footer_entries && package.footnotes &&
                package.endnotes);
    // All five stories hold the same marks, so one expected list serves them all.
    EXPECT_EQ(mark_ids(package.document.content), c.kept) << c.label;
    EXPECT_EQ(mark_ids(package.header_entries->at(0).record.content), c.kept) << c.label;
    EXPECT_EQ(mark_ids(package.footer_entries->at(0).record.content), c.kept) << c.label;
    EXPECT_EQ(mark_ids(package.footnotes->at(0).content), c.kept) << c.label;
    EXPECT_EQ(mark_ids(package.endnotes->at(0).content), c.kept) << c.label;
  }
}

// Comments are read without the numbering part: a numbered paragraph there gets no list marker.
TEST(CommentsLoader, CommentParagraphsGetNoListMarkers) {
  // The same paragraph goes into the body and into the comment, so the only difference between the
  // two results is which part it was read from.
  const std::string numbered = "<w:p><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr></w:p>";
  const std::string numbering = word_part(
      "w:numbering",
      "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
      "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", word_part("w:document", "<w:body>" + numbered + "</w:body>")},
       {"word/numbering.xml", numbering},
       {"word/comments.xml", word_part("w:comments", comment("w:id=\"1\"", numbered))}});
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& document = parsed->document.package.document;
  ASSERT_EQ(document.content.size(), 1u);
  // The control: the numbering part does resolve for the body. Without this check, a broken
  // numbering definition would let the last check pass for the wrong reason.
  EXPECT_TRUE((*document.content[0].get_if<qo::model::Paragraph>())->list_rendering);
  ASSERT_TRUE(document.comments && document.comments->size() == 1u);
  ASSERT_EQ(document.comments->at(0).content.size(), 1u);
  EXPECT_FALSE(document.comments->at(0).content[0].list_rendering);
}

}  // namespace
