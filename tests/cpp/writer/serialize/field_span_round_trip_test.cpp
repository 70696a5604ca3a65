// Complex fields that run over several blocks are written back across the same blocks: read,
// written with the block-list writer and read again, the story's blocks are what they were.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/json/codec.h"
#include "model/json/content/block_content_json.h"
#include "package/writer/serialize/block_writer.h"
#include "reader/body_reading.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

// The three marks of a complex field, each in a run of its own, so a case can put begin, separate
// and end into different paragraphs or table cells.
constexpr std::string_view kBegin = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r>)";
constexpr std::string_view kSeparate = R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r>)";
constexpr std::string_view kEnd = R"(<w:r><w:fldChar w:fldCharType="end"/></w:r>)";

std::string span_text(std::string_view text) { return "<w:r><w:t>" + std::string(text) + "</w:t></w:r>"; }

// The instruction text has to keep its outer spaces, as in " PAGEREF _Toc1 \h ", so the element
// carries xml:space="preserve".
std::string span_instruction(std::string_view text) {
  return R"(<w:r><w:instrText xml:space="preserve">)" + std::string(text) + "</w:instrText></w:r>";
}

std::string span_paragraph(std::string_view content) { return "<w:p>" + std::string(content) + "</w:p>"; }

// A whole field inside one paragraph. Its begin and end balance, so when it stands in the result
// of an open contents field, its end mark closes only itself and the outer field runs on.
std::string page_ref(std::string_view page) {
  return std::string(kBegin) + span_instruction(" PAGEREF _Toc1 \\h ") + std::string(kSeparate) + span_text(page) +
         std::string(kEnd);
}

// One row with one cell. The content must be whole paragraphs, since a cell holds blocks and not
// bare runs.
std::string span_table(std::string_view cell_content) {
  return R"(<w:tbl><w:tblGrid><w:gridCol w:w="9360"/></w:tblGrid><w:tr><w:tc>)" + std::string(cell_content) +
         "</w:tc></w:tr></w:tbl>";
}

// Counts each place where part begins. The search resumes one character after the last hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
std::size_t span_count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The name is shown when a check fails. The body is what goes between the w:body tags, without the
// tags themselves.
struct SpanCase {
  const char* name;
  std::string body;
};

TEST(FieldSpanRoundTrip, FieldsOverSeveralBlocksReopenCoveringTheSameBlocks) {
  // Opens a field up to its result and leaves it open. A case using it has to place a matching
  // kEnd later, apart from the last one, which is about a field that stays open.
  const std::string toc_begin = std::string(kBegin) + span_instruction(" TOC \\o \"1-3\" ") + std::string(kSeparate);
  // The cases differ in where the end mark falls. Marks pair from the inside out: in the case of a
  // field begun inside another's span, the first kEnd closes INDEX before "c" and the second
  // closes TOC before "d".
  const std::vector<SpanCase> cases = {
      // The end mark opens the paragraph after the entries, before a page break: that paragraph
      // does not begin with the break.
      {"table of contents",
       span_paragraph(toc_begin + span_text("One") + page_ref("1")) + span_paragraph(span_text("Two") + page_ref("2")) +
           span_paragraph(std::string(kEnd) + R"(<w:r><w:br w:type="page"/></w:r>)" + span_text("Body"))},
      // The end mark closes the last entry, which begins with a rendered page break.
      {"end after a rendered page break",
       span_paragraph(toc_begin + span_text("One")) +
           span_paragraph("<w:r><w:lastRenderedPageBreak/><w:t>Two</w:t></w:r>" + std::string(kEnd)) +
           span_paragraph(span_text("after"))},
      {"result spanning a table",
       span_paragraph(toc_begin + span_text("One")) + span_table(span_paragraph(span_text("cell"))) +
           span_paragraph(std::string(kEnd) + span_text("after"))},
      {"end inside a table",
       span_paragraph(toc_begin) + span_paragraph(span_text("Two")) +
           span_table(span_paragraph(std::string(kEnd) + span_text("cell")) + span_paragraph(span_text("more")))},
      {"instruction over paragraphs",
       span_paragraph(std::string(kBegin) + span_instruction("HYPER")) + span_paragraph(span_instruction("LINK \"x\"")) +
           span_paragraph(std::string(kSeparate) + span_text("shown")) + span_paragraph(std::string(kEnd))},
      {"field begun inside another's span",
       span_paragraph(toc_begin + span_text("a")) + span_paragraph(std::string(kBegin) + span_instruction("INDEX") +
                                                                   std::string(kSeparate) + span_text("b")) +
           span_paragraph(std::string(kEnd) + span_text("c")) + span_paragraph(std::string(kEnd) + span_text("d"))},
      {"span inside a table cell",
       span_table(span_paragraph(toc_begin + span_text("a")) + span_paragraph(span_text("b") + std::string(kEnd)))},
      {"field open to the end of the story", span_paragraph(toc_begin + span_text("a")) + span_paragraph(span_text("b"))},
  };
  for (const SpanCase& c : cases) {
    reader::testing::BodyReading reading;
    auto read = reading.blocks("<w:body>" + c.body + "</w:body>");
    // The value is dereferenced further down, so this must be an ASSERT. It leaves the whole test,
    // and cases after a failing one do not run.
    ASSERT_TRUE(read) << c.name << ": " << read.error().message();
    auto context = testing::make_context();
    auto written = write_block_list(*read, context);
    ASSERT_TRUE(written) << c.name << ": " << written.error().message();
    // The quotes in the pattern make it match attribute values and not words in the text. For the
    // field left open, the source has one begin and no end, so the counts agree only if the writer
    // adds the closing mark.
    EXPECT_EQ(span_count(*written, R"("begin")"), span_count(*written, R"("end")")) << c.name << ": " << *written;
    // The second pass has its own BodyReading, so it starts from the written text alone.
    reader::testing::BodyReading again;
    auto reread = again.blocks("<w:body>" + *written + "</w:body>");
    ASSERT_TRUE(reread) << c.name << ": " << reread.error().message();
    // The models are compared as JSON, not the markup, so the written XML may differ from the
    // source as long as it reads back to the same blocks. The open field shows this: an end mark
    // is added, yet the blocks must be equal.
    EXPECT_EQ(json::write_text(*reread, model::kBlockListJson), json::write_text(*read, model::kBlockListJson))
        << c.name << "\nwritten: " << *written;
  }
}

TEST(FieldSpanRoundTrip, EndMarkOpensTheParagraphWhereTheFieldEnds) {
  reader::testing::BodyReading reading;
  // The field opens in the first paragraph and ends in the third. The centred paragraph between
  // them holds no mark of its own, so the end has to be carried past it.
  auto read = reading.blocks("<w:body>" + span_paragraph(std::string(kBegin) + span_instruction("TOC") +
                                                         std::string(kSeparate) + span_text("a")) +
                             R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr>)" + span_text("b") + "</w:p>" +
                             span_paragraph(std::string(kEnd) + span_text("c")) + "</w:body>");
  ASSERT_TRUE(read);
  auto context = testing::make_context();
  auto written = write_block_list(*read, context);
  ASSERT_TRUE(written) << written.error().message();
  // The space in "<w:p " keeps w:pPr from matching, and means the search relies on the written
  // paragraph having an attribute. Without the next check, a miss would make substr take the whole
  // text.
  const std::size_t third = written->rfind("<w:p ");
  ASSERT_NE(third, std::string::npos);
  // Nothing before the third paragraph may close the field, and inside it the end mark must stand
  // directly before the run with "c".
  EXPECT_EQ(span_count(written->substr(0, third), R"("end")"), 0u) << *written;
  EXPECT_NE(written->find(std::string(kEnd) + "<w:r><w:t>c</w:t>", third), std::string::npos) << *written;
  // An end still owed here would mean a field was opened in the output and not closed.
  EXPECT_TRUE(context.owed_field_ends.empty());
}

}  // namespace
}  // namespace qo::writer
