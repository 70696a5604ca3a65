// Paragraphs, runs and cells whose w:pPr, w:rPr or w:tcPr is written alike share one formatting
// record within an open, and read exactly as each would alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/paragraph.h"
#include "model/table.h"
#include "reader/story_packages.h"

namespace {

using qo::test::word_part;

// One decimal list whose level 0 is written as the number and a dot, with w:num 1 pointing to it.
// The numbered paragraph case needs it so that list_rendering has something to compare.
const std::string kNumbering = word_part(
    "w:numbering",
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"1\"/></w:num>");

// Each call is an open of its own, with its own pool, so records can be shared only between items
// of one body. A failed open is recorded and gives an empty package; the readers then return too
// few items, and the size checks of their callers stop the case.
qo::reader::ParsedPackage open_body(const std::string& body) {
  // The archive needs a name of its own, because the parser is handed a pointer and a length into
  // it and the bytes must live until parsing ends.
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", word_part("w:document", "<w:body>" + body + "</w:body>")},
       {"word/numbering.xml", kNumbering}});
  auto parsed = qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
  EXPECT_TRUE(parsed) << parsed.error().message();
  return parsed ? std::move(*parsed) : qo::reader::ParsedPackage{};
}

std::vector<qo::model::Paragraph> read_body(const std::string& body) {
  std::vector<qo::model::Paragraph> paragraphs;
  // The range is reached from the temporary package through data members alone, which keeps the
  // whole package alive for the loop. A function call in that chain could leave the loop reading a
  // destroyed package. The paragraphs are copied out and so outlive it.
  for (const auto& block : open_body(body).document.package.document.content) {
    if (const auto* paragraph = block.get_if<qo::model::Paragraph>()) paragraphs.push_back(paragraph->get());
  }
  return paragraphs;
}

std::vector<qo::model::Paragraph> read_paragraphs(const std::vector<std::string>& properties) {
  std::string body;
  // All the properties go into one body, and so into one open, because sharing across opens is not
  // expected.
  for (const std::string& ppr : properties) body += "<w:p>" + ppr + "<w:r><w:t>x</w:t></w:r></w:p>";
  return read_body(body);
}

// The runs of one paragraph holding a run for each w:rPr given.
std::vector<qo::model::Run> read_runs(const std::vector<std::string>& properties) {
  std::string runs;
  for (const std::string& rpr : properties) runs += "<w:r>" + rpr + "<w:t>x</w:t></w:r>";
  std::vector<qo::model::Run> read;
  const auto paragraphs = read_body("<w:p>" + runs + "</w:p>");
  if (paragraphs.size() != 1) return read;
  for (const auto& item : paragraphs[0].content) {
    const auto* node = std::get_if<qo::model::InlineNode>(&item);
    // Items that are not runs are skipped without a word, so a misread run shows up as a wrong
    // count in the caller.
    if (const qo::model::Run* run = node ? node->get_if<qo::model::Run>() : nullptr) read.push_back(*run);
  }
  return read;
}

// The cells of a one-row table holding a cell for each w:tcPr given.
std::vector<qo::model::TableCell> read_cells(const std::vector<std::string>& properties) {
  std::string cells;
  for (const std::string& tc_pr : properties) cells += "<w:tc>" + tc_pr + "<w:p/></w:tc>";
  // The package is held in a variable because content and table point into it until the cells are
  // copied out on return.
  const auto parsed = open_body("<w:tbl><w:tr>" + cells + "</w:tr></w:tbl>");
  const auto& content = parsed.document.package.document.content;
  const auto* table = content.size() == 1 ? content[0].get_if<qo::model::Table>() : nullptr;
  // Any other shape of the body gives no cells, which the caller's size check reports.
  if (table == nullptr || table->get().rows.size() != 1) return {};
  return table->get().rows[0].cells;
}

// The shared flag speaks of identity, not equality: it says whether both items must hold the very
// same formatting record. Two records with equal contents still count as not shared.
struct PoolCase {
  const char* label;
  std::string first;
  std::string second;
  bool shared;
};

// Reads the case's two properties with `between` in the middle (the pool keeps more than the
// last one): the first and last records share their formatting as the case says, and each reads
// as it does alone, as `same` compares two records.
template <class Read, class Same>
void check_pool_case(const PoolCase& c, const std::string& between, Read read, Same same) {
  const auto records = read({c.first, between, c.second});
  // A failed assertion leaves only this function, so the caller's loop still goes on to its next
  // case.
  ASSERT_EQ(records.size(), 3u) << c.label;
  ASSERT_TRUE(records[0].formatting && records[2].formatting) << c.label;
  EXPECT_EQ(records[0].formatting.same_record(records[2].formatting), c.shared) << c.label;
  for (const auto& [index, properties] : {std::pair{0u, c.first}, std::pair{2u, c.second}}) {
    // The markup is read again in a separate open with nothing before it in the body, so the pool
    // has no earlier record to hand out. Comparing with this shows whether sharing altered what
    // was read.
    const auto alone = read({properties});
    ASSERT_EQ(alone.size(), 1u) << c.label;
    same(records[index], alone[0], c.label);
  }
}

TEST(ParagraphPropertiesPool, EqualMarkupSharesAndReadsAsAlone) {
  const std::string style_a = "<w:pPr><w:pStyle w:val=\"A\"/></w:pPr>";
  const std::string numbered =
      "<w:pPr><w:pStyle w:val=\"A\"/><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";
  const std::string changed =
      "<w:pPr><w:jc w:val=\"center\"/><w:pPrChange w:id=\"1\" w:author=\"Ann\"><w:pPr>"
      "<w:jc w:val=\"left\"/></w:pPr></w:pPrChange></w:pPr>";
  // Four elements are nested below w:pPr here: w:rPr, w:rFonts, w:x and w:y. Markup like this must
  // still be read, but two equal copies get separate records.
  const std::string deep =
      "<w:pPr><w:rPr><w:rFonts w:ascii=\"F\"><w:x><w:y/></w:x></w:rFonts></w:rPr></w:pPr>";
  // The mark's author and date are part of the markup compared: equal marks share, while
  // other_author differs from this one in the name alone and must not.
  const std::string inserted_mark =
      "<w:pPr><w:jc w:val=\"center\"/><w:rPr><w:ins w:id=\"1\" w:author=\"Ann\" w:date=\"2024-01-01T00:00:00Z\"/>"
      "</w:rPr></w:pPr>";
  const std::string deleted_mark =
      "<w:pPr><w:jc w:val=\"center\"/><w:rPr><w:del w:id=\"2\" w:author=\"Ann\"/></w:rPr></w:pPr>";
  const std::string other_author =
      "<w:pPr><w:jc w:val=\"center\"/><w:rPr><w:ins w:id=\"1\" w:author=\"Bob\" w:date=\"2024-01-01T00:00:00Z\"/>"
      "</w:rPr></w:pPr>";
  // Sharing goes by how the markup is written, not by what it means. The two w:ind elements say
  // the same with their attributes swapped, yet they are kept apart. A tracked property change is
  // not shared even when both copies are identical.
  const std::vector<PoolCase> cases = {
      {"same style", style_a, style_a, true},
      {"other style", style_a, "<w:pPr><w:pStyle w:val=\"B\"/></w:pPr>", false},
      {"other attribute order", "<w:pPr><w:ind w:left=\"1\" w:right=\"2\"/></w:pPr>",
       "<w:pPr><w:ind w:right=\"2\" w:left=\"1\"/></w:pPr>", false},
      {"numbered", numbered, numbered, true},
      {"numbered and not", numbered, style_a, false},
      {"tracked change", changed, changed, false},
      {"markup too deep to keep", deep, deep, false},
      {"inserted mark", inserted_mark, inserted_mark, true},
      {"deleted mark", deleted_mark, deleted_mark, true},
      {"mark inserted by another author", inserted_mark, other_author, false},
      {"inserted mark and deleted mark", inserted_mark, deleted_mark, false},
  };
  // Paragraphs of different packages get different text ids: the rest is compared.
  const auto same = [](const qo::model::Paragraph& read, const qo::model::Paragraph& alone, const char* label) {
    // The two sides come from different opens and so cannot be one record; this compares the
    // contents.
    EXPECT_EQ(read.formatting, alone.formatting) << label;
    EXPECT_EQ(read.list_rendering, alone.list_rendering) << label;
    EXPECT_EQ(read.property_changes, alone.property_changes) << label;
    EXPECT_EQ(read.p_pr_ins, alone.p_pr_ins) << label;
    EXPECT_EQ(read.p_pr_del, alone.p_pr_del) << label;
  };
  for (const PoolCase& c : cases) {
    // No case uses right alignment, so the middle paragraph always puts a different record between
    // the two under test.
    check_pool_case(c, "<w:pPr><w:jc w:val=\"right\"/></w:pPr>", read_paragraphs, same);
  }
}

TEST(RunPropertiesPool, EqualMarkupSharesAndReadsAsAlone) {
  const std::string bold = "<w:rPr><w:b/></w:rPr>";
  const std::string colored = "<w:rPr><w:color w:val=\"FF0000\"/><w:sz w:val=\"20\"/></w:rPr>";
  const std::string changed =
      "<w:rPr><w:b/><w:rPrChange w:id=\"1\" w:author=\"Ann\"><w:rPr><w:i/></w:rPr></w:rPrChange></w:rPr>";
  // The first two cases show that w:b with the value 0 is not taken for a plain w:b, although the
  // element is the same. As with paragraphs, a tracked change prevents sharing.
  const std::vector<PoolCase> cases = {
      {"same switch", bold, bold, true},
      {"switch turned off", bold, "<w:rPr><w:b w:val=\"0\"/></w:rPr>", false},
      {"same colour and size", colored, colored, true},
      {"tracked change", changed, changed, false},
  };
  const auto same = [](const qo::model::Run& read, const qo::model::Run& alone, const char* label) {
    // Runs are compared whole, unlike paragraphs and cells, where only chosen fields are.
    EXPECT_EQ(read, alone) << label;
  };
  for (const PoolCase& c : cases) check_pool_case(c, "<w:rPr><w:i/></w:rPr>", read_runs, same);
}

TEST(CellPropertiesPool, EqualMarkupSharesAndReadsAsAlone) {
  const std::string wide = "<w:tcPr><w:tcW w:w=\"100\" w:type=\"dxa\"/></w:tcPr>";
  const std::string spanned = "<w:tcPr><w:gridSpan w:val=\"2\"/><w:vMerge/></w:tcPr>";
  const std::string changed =
      "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"FF0000\"/><w:tcPrChange w:id=\"1\" w:author=\"Ann\">"
      "<w:tcPr/></w:tcPrChange></w:tcPr>";
  // The nesting is again four deep, here w:tcBorders, w:top, w:x and w:y, and equal copies must
  // not share.
  const std::string deep = "<w:tcPr><w:tcBorders><w:top w:val=\"single\"><w:x><w:y/></w:x></w:top>"
                           "</w:tcBorders></w:tcPr>";
  const std::vector<PoolCase> cases = {
      {"same width", wide, wide, true},
      {"other width", wide, "<w:tcPr><w:tcW w:w=\"200\" w:type=\"dxa\"/></w:tcPr>", false},
      {"same span and merge", spanned, spanned, true},
      // The change is read for each cell; the formatting is shared.
      {"tracked change", changed, changed, true},
      {"markup too deep to keep", deep, deep, false},
  };
  const auto same = [](const qo::model::TableCell& read, const qo::model::TableCell& alone, const char* label) {
    // Each cell holds a paragraph, whose text id differs from one package to the next, so the
    // properties are compared and the content is left out.
    EXPECT_EQ(read.formatting, alone.formatting) << label;
    // The formatting is shared even with a tracked change, so this checks that each cell still
    // gets the change itself.
    EXPECT_EQ(read.property_changes, alone.property_changes) << label;
    EXPECT_EQ(read.structural_change, alone.structural_change) << label;
  };
  for (const PoolCase& c : cases) {
    check_pool_case(c, "<w:tcPr><w:vAlign w:val=\"center\"/></w:tcPr>", read_cells, same);
  }
}

// A table of two columns: a row of two cells, then a row of one, which is widened to both.
TEST(CellPropertiesPool, EqualMarkupSharesAndWideningChangesOnlyItsCell) {
  // All three cells use this same markup, so before any widening they are candidates for one
  // record.
  const std::string tc_pr = "<w:tcPr><w:tcW w:w=\"100\" w:type=\"dxa\"/></w:tcPr>";
  const std::string cell = "<w:tc>" + tc_pr + "<w:p/></w:tc>";
  const auto parsed = open_body("<w:tbl><w:tblGrid><w:gridCol w:w=\"100\"/><w:gridCol w:w=\"100\"/>"
                                "</w:tblGrid><w:tr>" + cell + cell + "</w:tr><w:tr>" + cell +
                                "</w:tr></w:tbl>");
  const auto& content = parsed.document.package.document.content;
  ASSERT_EQ(content.size(), 1u);
  const auto* table = content[0].get_if<qo::model::Table>();
  ASSERT_TRUE(table != nullptr);
  const auto& rows = table->get().rows;
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].cells.size(), 2u);
  ASSERT_EQ(rows[1].cells.size(), 1u);
  const auto& first = rows[0].cells[0].formatting;
  const auto& widened = rows[1].cells[0].formatting;
  ASSERT_TRUE(first && widened);
  // The two cells of the first row fill the grid and keep sharing.
  EXPECT_TRUE(first.same_record(rows[0].cells[1].formatting));
  // The lone cell of the second row covers one column of two and is widened to a span of 2. That
  // must happen on a record of its own: written into the shared one, the span would appear here as
  // well.
  EXPECT_FALSE(first->grid_span);
  EXPECT_EQ(widened->grid_span, 2.0);
  ASSERT_TRUE(widened->width && first->width);
  // Widening changes the span alone; the written width of 100 stays as it was.
  EXPECT_EQ(widened->width->value, first->width->value);
}

}  // namespace
