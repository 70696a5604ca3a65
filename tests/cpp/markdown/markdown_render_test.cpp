// Whole renders: the byte-limit option, story comments, note definitions, the commit of
// top-level blocks at the byte limit, the result's diagnostics and JSON form, content read from
// JSON text, and a property check over random contents and limits.
#include "edit/markdown/markdown_export.h"
#include "support/growth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "markdown_builders.h"

namespace qo::markdown {
namespace {

using testing::body_of;
using testing::content_of;
using testing::heading;
using testing::list_item;
using testing::paragraph;
using testing::story;
using testing::text;
namespace s = qo::structured;

constexpr std::string_view kTruncatedMessage =
    "The Markdown stopped at its byte limit; content after this point is not included.";

// A refusal is recorded as a failure and an empty result returned, so the caller goes on without
// reading a value that is not there.
MarkdownExport render(const s::DocxStructuredContent& content, std::optional<std::uint32_t> max_bytes = std::nullopt) {
  auto result = render_markdown(content, max_bytes);
  EXPECT_TRUE(result.has_value());
  return result ? *result : MarkdownExport{};
}

// Keeps the order of the diagnostics, so comparing the lists also checks their order.
std::vector<std::string> messages_of(const MarkdownExport& result) {
  std::vector<std::string> out;
  for (const auto& d : result.diagnostics) out.push_back(d.message);
  return out;
}

TEST(MarkdownRender, ByteLimitOption) {
  const s::DocxStructuredContent content = body_of({paragraph("x")});
  // Both ends are inclusive: 1024 and 67108864, which is 64 * 1024 * 1024, are accepted and their
  // outer neighbours refused. The two sides give different failure codes. An empty refusal means
  // the render has to succeed.
  const struct {
    std::optional<std::uint32_t> max_bytes;
    std::string_view refusal;
  } cases[] = {
      {std::nullopt, ""},
      {0, "invalid-options: maxBytes must be at least 1024"},
      {1023, "invalid-options: maxBytes must be at least 1024"},
      {1024, ""},
      {67108864, ""},
      {67108865, "limit-exceeded: maxBytes may be at most 67108864"},
      {4294967295u, "limit-exceeded: maxBytes may be at most 67108864"},
  };
  for (const auto& c : cases) {
    const auto result = render_markdown(content, c.max_bytes);
    if (c.refusal.empty()) {
      EXPECT_TRUE(result.has_value());
      // A successful result has no error to read, so the checks below are skipped.
      continue;
    }
    ASSERT_FALSE(result.has_value());
    EXPECT_FALSE(result.error().target.has_value());
    EXPECT_EQ(std::string(s::export_failure_code_text(result.error().code)) + ": " + result.error().message, c.refusal);
  }
}

TEST(MarkdownRender, OneParagraphAndItsJson) {
  const MarkdownExport result = render(body_of({paragraph("Hello", "1A2B3C4D")}));
  // The text ends in one line feed, not in the blank line that follows a block inside a story. In
  // the raw strings below, "\n" is the two-character JSON escape.
  EXPECT_EQ(result.markdown, "<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\nHello\n");
  EXPECT_EQ(markdown_result_json(result),
            R"({"markdown":"<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\nHello\n",)"
            R"("anchors":[{"marker":"docx-export:0","anchor":{"kind":"paragraph","story":"body","paraId":"1A2B3C4D"}}],)"
            R"("diagnostics":[],"truncated":false})");
}

TEST(MarkdownRender, StoriesNotesAndTheLineAfterEachStory) {
  // Markers are numbered through the stories without starting again. A note's label goes only on
  // its first block, and a break block gets none. A list item ends in one line feed and a
  // paragraph in two, and a further one separates the stories, which is why the gaps differ. The
  // empty header story still gets its comment, with the "--" of its key broken up. The comment
  // story's note id "9" does not appear in the output.
  s::DocxStructuredContent content = content_of({
      story("body", s::StoryKind::Body, {list_item("1.", "a")}),
      story("fn:2", s::StoryKind::Footnote, {paragraph("Note."), paragraph("More")}, "2"),
      story("en:a b", s::StoryKind::Endnote, {heading(0, {text("E")})}, "a b"),
      story("fn:3", s::StoryKind::Footnote, {s::Block{"", {}, {s::BreakBlock{}}}}, "3"),
      story("hf:r--1", s::StoryKind::Header, {}),
      story("comment:1", s::StoryKind::Comment, {paragraph("c")}, "9"),
  });
  EXPECT_EQ(render(content).markdown,
            "<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\n1. a\n\n"
            "<!-- docx-story: fn:2 footnote -->\n\n<!-- docx-export:1 -->\n[^fn-2]: Note.\n\n<!-- docx-export:2 -->\nMore\n\n\n"
            "<!-- docx-story: en:a b endnote -->\n\n<!-- docx-export:3 -->\n[^en-a-b]: # E\n\n\n"
            "<!-- docx-story: fn:3 footnote -->\n\n<!-- docx-export:4 -->\n<!-- docx-break: page -->\n\n\n"
            "<!-- docx-story: hf:r- -1 header -->\n\n\n"
            "<!-- docx-story: comment:1 comment -->\n\n<!-- docx-export:5 -->\nc\n");
}

TEST(MarkdownRender, NoStoriesKeepsTheInputDiagnosticsAndFlag) {
  // With no stories there is not even a final line feed, but the flag and diagnostics of the input
  // still have to come through.
  s::DocxStructuredContent content = content_of({});
  content.truncated = true;
  content.diagnostics = {{s::DiagnosticCode::ParseWarning, s::Severity::Warning, std::nullopt, "w"}};
  const MarkdownExport result = render(content);
  EXPECT_EQ(result.markdown, "");
  EXPECT_TRUE(result.anchors.empty());
  EXPECT_EQ(result.diagnostics, content.diagnostics);
  EXPECT_TRUE(result.truncated);

  // A truncated input that fits keeps its flag and gets no notice of its own.
  content.stories = {story("body", s::StoryKind::Body, {paragraph("x")})};
  const MarkdownExport fits = render(content);
  EXPECT_TRUE(fits.truncated);
  EXPECT_EQ(messages_of(fits), std::vector<std::string>{"w"});
}

TEST(MarkdownRender, LimitInsideTheThirdBlockKeepsTwo) {
  // Each block: marker line (23 bytes) plus its text and a blank line.
  const std::string filler(400, 'x');
  const std::string header = "<!-- docx-story: body body -->\n\n";
  std::vector<s::Block> blocks = {paragraph(filler), paragraph(filler),
                                  heading(7, {text(filler)}), paragraph("late")};
  // The header is 32 bytes and each block 23 + 400 + 2 = 425, so two blocks end at 882. The limit
  // of 1082 is above the least allowed 1024 and leaves 200 bytes, too few for the third block. The
  // short "late" block would fit in them, but nothing is taken after the first block that does
  // not.
  const std::size_t two_blocks = header.size() + 2 * (23 + filler.size() + 2);
  const MarkdownExport result = render(body_of(blocks), static_cast<std::uint32_t>(two_blocks + 200));
  EXPECT_EQ(result.markdown, header + "<!-- docx-export:0 -->\n" + filler + "\n\n<!-- docx-export:1 -->\n" + filler + "\n");
  EXPECT_TRUE(result.truncated);
  // The size has to hold before the second anchor is read.
  ASSERT_EQ(result.anchors.size(), 2u);
  EXPECT_EQ(result.anchors[1].marker, "docx-export:1");
  // The deep-heading notice of the dropped block is gone.
  EXPECT_EQ(messages_of(result), std::vector<std::string>{std::string(kTruncatedMessage)});
  EXPECT_EQ(result.diagnostics.back().code, s::DiagnosticCode::Truncated);
  EXPECT_EQ(result.diagnostics.back().severity, s::Severity::Warning);
}

TEST(MarkdownRender, NoticesAreReportedOnceInByteOrder) {
  // In content order the bullet notice would come before the link notice; the expected list is
  // sorted by message instead. The two level 7 headings share one notice.
  const MarkdownExport result = render(body_of({heading(7, {text("a")}), heading(7, {text("b")}), list_item(std::nullopt, "c"),
                                                paragraph({testing::linked("x", "javascript:x")})}));
  EXPECT_EQ(messages_of(result),
            (std::vector<std::string>{"Heading levels deeper than 6 are rendered as level 6.",
                                      "Link targets other than http, https, mailto and internal anchors are not linked.",
                                      "Unresolved list markers are rendered as bullets."}));
  for (const auto& d : result.diagnostics) {
    EXPECT_EQ(d.code, s::DiagnosticCode::MarkdownLossy);
    EXPECT_EQ(d.severity, s::Severity::Info);
  }
}

TEST(MarkdownRender, AListEndingAStoryNeedsItsLineFeed) {
  const std::string header = "<!-- docx-story: body body -->\n\n";
  // Padding the item to exactly the limit leaves no room for the line feed after the list.
  const std::string padded = std::string(1024 - header.size() - 27, 'a');
  const MarkdownExport cut = render(body_of({list_item("1.", padded)}), 1024);
  EXPECT_EQ(cut.markdown, header + "<!-- docx-export:0 -->\n1. " + padded + "\n");
  EXPECT_TRUE(cut.truncated);
  const MarkdownExport fits = render(body_of({list_item("1.", padded.substr(1))}), 1024);
  EXPECT_FALSE(fits.truncated);
}

TEST(MarkdownRender, ContentReadFromJsonText) {
  // The same anchor text is used for the inline, the block and the expected result, so the last
  // check shows that the anchor is written back just as it was read.
  const std::string anchor = R"({"kind":"paragraph","story":"body","paraId":"1A2B3C4D"})";
  const std::string inline_text =
      R"({"id":"i1","anchor":)" + anchor + R"(,"marks":[{"kind":"bold"}],"link":{"href":"https://x","title":null},)"
      R"("revisions":[],"kind":"text","text":"Hello"})";
  const std::string json =
      R"({"schemaVersion":1,"revisionView":"accepted","anchorScope":"snapshot","includedStories":["body"],)"
      R"("includeFormatting":true,"stories":[{"story":"body","kind":"body","uses":[],"blocks":[)"
      R"({"id":"b1","anchor":)" + anchor + R"(,"kind":"paragraph","paragraph":{"styleId":null,"inlines":[)" + inline_text +
      R"(]}}]}],"diagnostics":[{"code":"parse-warning","severity":"warning","anchor":null,"message":"w"}],"truncated":false})";
  const auto content = s::DocxStructuredContent::deserialize(json);
  // Stops here with the parser's own message, since the content is read through right after.
  ASSERT_TRUE(content.has_value()) << content.error().display();
  const MarkdownExport result = render(*content);
  // The link goes around the bold marks, not inside them.
  EXPECT_EQ(result.markdown, "<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\n[**Hello**](https://x)\n");
  EXPECT_EQ(markdown_result_json(result),
            R"({"markdown":"<!-- docx-story: body body -->\n\n<!-- docx-export:0 -->\n[**Hello**](https://x)\n",)"
            R"("anchors":[{"marker":"docx-export:0","anchor":)" + anchor + R"(}],)"
            R"("diagnostics":[{"code":"parse-warning","severity":"warning","anchor":null,"message":"w"}],"truncated":false})");
}

// Random blocks of every kind, nested through controls, tables and field results.
class RandomContent {
 public:
  // A seed repeats the same contents only with the same standard library, because the standard
  // fixes the engine's numbers but not how the distribution uses them.
  explicit RandomContent(std::uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1. n has to be at least 1, since 0 would wrap to the largest 32-bit value.
  std::uint32_t below(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }

  // Joins 0 to 11 pieces, chosen to include Markdown syntax, a list start, a line feed and a
  // two-byte letter, so that escaping changes the length of the text.
  std::string word() {
    static constexpr std::string_view kBits[] = {"a", " ", "*", "1. ", "#", "|", "\\", "&x", "\u00e9", "--", "<", "\n", "!"};
    std::string out;
    for (std::uint32_t i = below(12); i > 0; --i) out += kBits[below(std::size(kBits))];
    return out;
  }
  // Gives 0 to 3 inlines. Only a field result leads back to blocks, with the depth lowered by one,
  // so the recursion ends; at depth 0 the item stays plain text.
  std::vector<s::Inline> inlines(int depth) {
    std::vector<s::Inline> out;
    for (std::uint32_t i = below(4); i > 0; --i) {
      s::Inline item = text(word());
      switch (below(6)) {
        case 0: item.marks = {{s::FormattingMark{s::BoldMark{}}, s::FormattingMark{s::HiddenMark{}}}}; break;
        // One target is refused and raises a notice; the other is accepted and grows when its
        // space is encoded.
        case 1: item.link = s::Link{below(2) ? "javascript:x" : "#a b", std::nullopt}; break;
        case 2: item.kind.kind = s::BreakInline{s::BreakKind::Line}; break;
        case 3:
          if (depth > 0) item.kind.kind = s::FieldInline{"X", "", {s::BlocksResult{blocks(depth - 1)}}, false, false};
          break;
        default: break;
      }
      out.push_back(std::move(item));
    }
    return out;
  }
  // Starts from a paragraph and may replace its kind or the whole block. Tables and controls need
  // a depth above 0; otherwise the paragraph stays, as it does for the draws without a case.
  s::Block block(int depth) {
    s::Block block = testing::paragraph(inlines(depth));
    switch (below(7)) {
      // Levels run from 0 to 8, so both ends outside 1 to 6 occur.
      case 0: block.kind.kind = s::HeadingBlock{{std::nullopt, inlines(depth)}, {static_cast<std::uint8_t>(below(9)), {}}}; break;
      case 1: block = list_item(below(2) ? std::optional<std::string>("1.") : std::nullopt, word(), static_cast<std::uint8_t>(below(3))); break;
      case 2:
        if (depth > 0) {
          std::vector<s::TableRow> rows;
          // One to three rows of two cells each. The random column spans and the occasional
          // skipped first column give rows of different widths.
          for (std::uint32_t r = below(3) + 1; r > 0; --r) {
            s::TableRow row;
            row.grid_before = below(4) == 0 ? 1 : 0;
            for (std::uint32_t c = 2; c > 0; --c) row.cells.push_back(testing::cell(blocks(depth - 1), below(3) == 0 ? 2 : 1));
            rows.push_back(std::move(row));
          }
          block = testing::table(std::move(rows));
        }
        break;
      case 3:
        if (depth > 0) block.kind.kind = s::ControlBlock{{}, std::nullopt, blocks(depth - 1)};
        break;
      case 4: block.kind.kind = s::BreakBlock{s::BreakKind::Page}; break;
      default: break;
    }
    return block;
  }
  // Gives 1 to 3 blocks, so controls, cells and field results made here are not empty.
  std::vector<s::Block> blocks(int depth) {
    std::vector<s::Block> out;
    for (std::uint32_t i = below(3) + 1; i > 0; --i) out.push_back(block(depth));
    return out;
  }

 private:
  // Shared by each draw, so adding, removing or moving one changes the contents that follow it for
  // a given seed.
  std::mt19937 random_;
};

TEST(MarkdownRender, RandomContentsStayWithinTheLimitAndEndAtABlock) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    RandomContent random(seed);
    std::vector<s::ExportStory> stories;
    for (std::uint32_t i = random.below(3) + 1; i > 0; --i) {
      std::vector<s::Block> blocks;
      for (std::uint32_t b = random.below(30); b > 0; --b) blocks.push_back(random.block(2));
      stories.push_back(story("body", s::StoryKind::Body, std::move(blocks)));
    }
    const s::DocxStructuredContent content = content_of(std::move(stories));
    // The largest allowed limit gives the uncut text that the limited render is compared with, so
    // this one must not be truncated.
    const MarkdownExport full = render(content, kMostMaxBytes);
    ASSERT_FALSE(full.truncated);
    // Lies between 1024 and 1024 plus the full size, so some seeds cut the text and others leave
    // it whole.
    const std::uint32_t limit = 1024 + random.below(static_cast<std::uint32_t>(full.markdown.size()) + 1);
    const MarkdownExport cut = render(content, limit);
    EXPECT_LE(cut.markdown.size(), limit) << seed;
    // The cut text is the full text up to a block boundary.
    const std::string kept = cut.markdown.empty() ? "" : cut.markdown.substr(0, cut.markdown.size() - 1);
    EXPECT_EQ(full.markdown.compare(0, kept.size(), kept), 0) << seed;
    // Has to hold before the loop, which reads the full anchors at the same index.
    ASSERT_LE(cut.anchors.size(), full.anchors.size());
    std::size_t from = 0;
    for (std::size_t n = 0; n < cut.anchors.size(); ++n) {
      const std::string marker = "docx-export:" + std::to_string(n);
      EXPECT_EQ(cut.anchors[n].marker, marker);
      EXPECT_EQ(cut.anchors[n].anchor, full.anchors[n].anchor);
      const std::size_t at = cut.markdown.find("<!-- " + marker + " -->", from);
      ASSERT_NE(at, std::string::npos) << seed << " " << marker;
      // Searching on from the last marker also checks that the markers stand in order.
      from = at + 1;
    }
    // A dropped block must not leave its marker behind. The random words cannot spell one, as they
    // have no such letters.
    EXPECT_EQ(cut.markdown.find("<!-- docx-export:" + std::to_string(cut.anchors.size()) + " -->"), std::string::npos) << seed;
    // Checked in one direction only: a text can be truncated with its anchors complete, as when
    // just the line feed after a closing list does not fit.
    if (cut.anchors.size() < full.anchors.size()) {
      EXPECT_TRUE(cut.truncated) << seed;
    }
  }
}

TEST(MarkdownRender, LargeInputsRenderInLinearTime) {
  // Hyphens only are the hardest name for a comment, as each neighbouring pair has to be broken
  // up.
  s::Block hyphens{"", {}, {s::UnsupportedBlock{std::string(1000000, '-')}}};
  const MarkdownExport long_name = render(body_of({hyphens}), kMostMaxBytes);
  // 32 is the story header and 23 the marker line. The name grows to 1,000,000 hyphens with
  // 999,999 spaces between them. The opening of its comment (23), the close (4) and the final line
  // feed (1) make the remaining 28 bytes.
  EXPECT_EQ(long_name.markdown.size(), 32 + 23 + 24 + 1999999 + 4);
  const auto long_names = [](std::size_t length) {
    // The content is built when the callable is made and kept in its capture, so calling it only
    // renders.
    return [content = body_of({s::Block{"", {}, {s::UnsupportedBlock{std::string(length, '-')}}}})] {
      render(content, kMostMaxBytes);
    };
  };
  // The sizes differ tenfold: linear work grows about 10 times and quadratic work about 100 times,
  // so 30 tells them apart with room for noise.
  EXPECT_TRUE(qo::test_support::grows_at_most(long_names, 100000, 1000000, 30));

  const auto paragraphs = [](std::size_t count) {
    std::vector<s::Block> blocks;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(paragraph("paragraph text " + std::to_string(i)));
    return [content = body_of(std::move(blocks)), count] {
      // The count shows that no paragraph was cut off, which would make the larger run do less
      // work than its size suggests.
      EXPECT_EQ(render(content, kMostMaxBytes).anchors.size(), count);
    };
  };
  EXPECT_TRUE(qo::test_support::grows_at_most(paragraphs, 10000, 100000, 30));
}

}  // namespace
}  // namespace qo::markdown
