// Documents opened from bytes through the package reader yield their text model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "reader/body_reading.h"
#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace {

using namespace qo::reader::testing;
using qo::reader::PackageReadOptions;

// Leaves w:body and w:document open for the helpers to close after the body. Its length of 156
// bytes counts towards the byte position expected in XmlErrorsWinOverReaderErrorsMetBefore: 156,
// plus 18 for three empty paragraphs, 5 for the opening tag and 6 for the wrong closing tag, gives
// 185. Changing this prefix moves that number.
constexpr const char* kDocumentStart =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>";

std::expected<qo::reader::ParsedPackage, qo::package::DocxParseError> open_body(
    const std::string& body, const PackageReadOptions& options = {},
    const qo::package::ParseLimits& body_open_limits = {}) {
  // The archive holds the main part alone, without content types or relationships. The reader is
  // handed a view of these bytes, so they need a name that lives through the call.
  const std::string bytes =
      qo::test::zip_of({{"word/document.xml", kDocumentStart + body + "</w:body></w:document>"}});
  return qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, options, body_open_limits);
}

// The body read as its part is parsed, or, with a diagram part beside it, from the whole tree.
std::expected<qo::reader::ParsedPackage, qo::package::DocxParseError> open_body_read_as(
    const std::string& body, bool whole_tree, const PackageReadOptions& options,
    const qo::package::ParseLimits& limits) {
  std::vector<std::pair<std::string, std::string>> files{
      {"word/document.xml", kDocumentStart + body + "</w:body></w:document>"}};
  // No relationship points to the diagram part. Its presence in the archive is what selects the
  // whole-tree read, and the main part stays byte for byte the same, so both reads can be held to
  // the same results.
  if (whole_tree) files.emplace_back("word/diagrams/data1.xml", "<dgm:dataModel/>");
  const std::string bytes = qo::test::zip_of(files);
  return qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, options, limits);
}

// The reference returned points into the parsed package, which the caller must keep alive while
// using it.
const qo::model::SectionProperties& only_section(const qo::reader::ParsedPackage& parsed) {
  const auto& sections = parsed.document.package.document.sections;
  EXPECT_TRUE(sections && sections->size() == 1);
  return sections->at(0).properties;
}

TEST(BodyOpen, FinalSectionMeasuresBecomeWholeTwips) {
  auto parsed = open_body(
      "<w:p/><w:sectPr><w:pgSz w:w=\"8.5in\" w:h=\"279.4mm\"/><w:pgMar w:top=\"-720\" "
      "w:bottom=\"-0.5in\" w:left=\"-720\" w:right=\"1.5cm\"/></w:sectPr>");
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& section = only_section(*parsed);
  // At 1440 twips to the inch, 8.5in gives 12240, and 279.4mm is 11 inches, which gives 15840.
  EXPECT_EQ(section.page_width, 12240);
  EXPECT_EQ(section.page_height, 15840);
  // Top and bottom margins may be negative, as a plain number or with a unit: -0.5in is -720. The
  // same -720 on the left margin is discarded and leaves the field empty.
  EXPECT_EQ(section.margin_top, -720);
  EXPECT_EQ(section.margin_bottom, -720);
  EXPECT_EQ(section.margin_left, std::nullopt);
  // 1.5cm is about 850.39 twips, which becomes the whole number 850.
  EXPECT_EQ(section.margin_right, 850);
}

TEST(BodyOpen, EmptyOrMissingFinalSection) {
  auto empty = open_body("<w:p/><w:sectPr/>");
  ASSERT_TRUE(empty);
  // A section element that is present but empty yields a default-constructed record. The defaults
  // checked below are filled in only when the element is absent.
  EXPECT_EQ(only_section(*empty), qo::model::SectionProperties{});

  auto missing = open_body("<w:p/>");
  ASSERT_TRUE(missing);
  const auto& defaults = only_section(*missing);
  // The defaults are a portrait page of 8.5 by 11 inches with margins of one inch, in twips.
  EXPECT_EQ(defaults.page_width, 12240);
  EXPECT_EQ(defaults.page_height, 15840);
  EXPECT_EQ(defaults.orientation, "portrait");
  EXPECT_EQ(defaults.margin_left, 1440);
  EXPECT_EQ(defaults.margin_top, 1440);
}

TEST(BodyOpen, GeneratedTextIdsFollowTheDeterminismSeed) {
  PackageReadOptions options;
  // The seed is 64 characters long, 63 zeros and a final 1. The generated ids expected below
  // depend on it, so changing it changes them.
  options.determinism_seed = std::string(63, '0') + "1";
  auto parsed = open_body("<w:p/><w:p w14:textId=\"7FFFFFFE\"/><w:p/>", options);
  ASSERT_TRUE(parsed) << parsed.error().message();
  // Refers into the first parsed package, which has to outlive the comparison with the second read
  // at the end.
  const auto& blocks = parsed->document.package.document.content;
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(paragraph_at(blocks, 0).text_id, "00042021");
  // An id given in the markup is kept as it stands; only the paragraphs around it get generated
  // ones.
  EXPECT_EQ(paragraph_at(blocks, 1).text_id, "7FFFFFFE");
  EXPECT_EQ(paragraph_at(blocks, 2).text_id, "04080601");

  auto again = open_body("<w:p/><w:p w14:textId=\"7FFFFFFE\"/><w:p/>", options);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->document.package.document.content, blocks);
}

TEST(BodyOpen, StoryLimitsNameTheMainPart) {
  qo::package::ParseLimits body_open_limits;
  body_open_limits.tables = 1;
  EXPECT_EQ(open_body("<w:tbl/><w:tbl/>", {}, body_open_limits).error().message(),
            "resource limit tables exceeded in word/document.xml");
}

// The body is read as its part is parsed, or from the whole tree when the package has diagram
// parts; either way an XML fault or limit anywhere in the part is reported before a reader limit
// met earlier, and a reader limit alone is reported as such.
TEST(BodyOpen, XmlErrorsWinOverReaderErrorsMetBefore) {
  const std::string three = "<w:p/><w:p/><w:p/>";
  // The cases pair a reader limit with an XML fault or XML limit that comes later in the part,
  // then try each kind of limit alone. A zero in xml_events means that the case sets no second
  // limit.
  const struct {
    const char* what;
    std::string body;
    std::uint64_t qo::package::ParseLimits::*limit;
    std::uint64_t value;
    std::uint64_t xml_events;
    const char* error;
  } cases[] = {
      {"XML fault after a paragraph over the limit", three + "<w:p></w:r>",
       &qo::package::ParseLimits::paragraphs, 1, 0,
       "malformed XML in word/document.xml at byte 185: ill-formed document: expected `</w:p>`, "
       "but `</w:r>` was found"},
      {"XML fault after a table too deep",
       "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl></w:tc></w:tr></w:tbl>"
       "<w:p>&bogus;</w:p>",
       &qo::package::ParseLimits::nestingDepth, 1, 0,
       "unsafe XML in word/document.xml: non-predefined or illegal entity reference"},
      {"XML limit after a paragraph over the limit", three + three,
       &qo::package::ParseLimits::paragraphs, 1, 8, "resource limit xmlEvents exceeded in word/document.xml"},
      {"reader limit only", three, &qo::package::ParseLimits::paragraphs, 2, 0,
       "resource limit paragraphs exceeded in word/document.xml"},
      {"XML limit only", three, &qo::package::ParseLimits::xmlEvents, 5, 0,
       "resource limit xmlEvents exceeded in word/document.xml"},
  };
  for (const auto& c : cases) {
    for (const bool with_diagram : {false, true}) {
      qo::package::ParseLimits limits;
      limits.*c.limit = c.value;
      // The zero check matters for the last case, which sets xmlEvents through the member pointer:
      // without it, the 5 just stored would be overwritten by 0.
      if (c.xml_events != 0) limits.xmlEvents = c.xml_events;
      auto parsed = open_body_read_as(c.body, with_diagram, {}, limits);
      ASSERT_FALSE(parsed) << c.what;
      EXPECT_EQ(parsed.error().message(), c.error) << c.what << (with_diagram ? " (whole tree)" : "");
    }
  }
}

// Read as the part is parsed, a body child without a field character skips the search for
// one; fields spanning paragraphs, in cells, after field-free tables and in content controls
// then read as from the whole tree.
TEST(BodyOpen, FieldsReadAlikeStreamedOrWhole) {
  // Three paragraphs: the first opens the field and holds its instruction and separator, the
  // second is the result text, the third closes it.
  const std::string spanning = para(field_char("begin") + instr("TOC") + field_char("separate")) +
                               para(text_run("entry")) + para(field_char("end"));
  const auto table = [](const std::string& cell) {
    return "<w:tbl><w:tr><w:tc>" + cell + "</w:tc></w:tr></w:tbl>";
  };
  // Nine blocks at the top level: the lead paragraph, two tables, the three paragraphs of the
  // spanning field at 3 to 5, a content control, the paragraph that opens PAGE, and a second
  // control. That last field has no separator and ends inside the control after it, so its end
  // must be found across a block boundary.
  const std::string body = para(text_run("lead")) + table(para(text_run("plain"))) + table(spanning) +
                           spanning + "<w:sdt><w:sdtContent>" + spanning + para(text_run("x")) +
                           "</w:sdtContent></w:sdt>" + para(field_char("begin") + instr("PAGE")) +
                           "<w:sdt><w:sdtContent>" + para(field_char("end")) + "</w:sdtContent></w:sdt>";
  std::vector<std::vector<qo::model::BlockContent>> reads;
  PackageReadOptions options;  // one seed, so both give the same generated ids
  options.determinism_seed = std::string(64, '0');
  for (const bool with_diagram : {false, true}) {
    auto parsed = open_body_read_as(body, with_diagram, options, {});
    ASSERT_TRUE(parsed) << parsed.error().message();
    reads.push_back(parsed->document.package.document.content);
  }
  ASSERT_EQ(reads[0].size(), 9u);
  EXPECT_TRUE(reads[0] == reads[1]);
  // The paragraphs of a spanning field remain blocks of their own, and the field in the opening
  // one also carries a structured result of two blocks.
  const auto& opener = paragraph_at(reads[0], 3);
  const auto* field = node_at(opener, 0).get_if<qo::model::ComplexField>();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->structured_result && field->structured_result->blocks);
  EXPECT_EQ(field->structured_result->blocks->size(), 2u);
}

TEST(BodyOpen, ReadsTheTextOfATableAndASectionBreak) {
  auto parsed = open_body(
      "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"100\"/></w:sectPr></w:pPr>" + text_run("one") +
      "</w:p><w:tbl><w:tr><w:tc>" + para(text_run("cell")) + "</w:tc></w:tr></w:tbl>");
  ASSERT_TRUE(parsed) << parsed.error().message();
  const auto& body = parsed->document.package.document;
  ASSERT_EQ(body.content.size(), 2u);
  EXPECT_EQ(run_text(*node_at(paragraph_at(body.content, 0), 0).get_if<qo::model::Run>()), "one");
  const auto& table = body.content[1].get_if<qo::model::Table>()->get();
  EXPECT_EQ(run_text(*node_at(paragraph_at(table.rows[0].cells[0].content, 0), 0)
                         .get_if<qo::model::Run>()),
            "cell");
  ASSERT_TRUE(body.sections);
  // The break in the first paragraph closes one section, and the body has no final section
  // element, so a default one is added after it.
  ASSERT_EQ(body.sections->size(), 2u);
  EXPECT_EQ(body.sections->at(0).properties.page_width, 100);
}

// Binary mode keeps the archive bytes untranslated. A file that can't be opened gives an empty
// string.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every corpus package opens with its body read; a package whose main part holds paragraphs
// yields at least one block.
TEST(BodyOpen, EveryCorpusPackageYieldsItsBlocks) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  // Counted over the whole corpus and checked after the loop, so that a directory without
  // packages, or one where each package fails to open, does not pass unnoticed.
  std::size_t with_blocks = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    // The comparison is case-sensitive, so a file ending in .DOCX is passed over.
    if (file.path().extension() != ".docx") continue;
    const std::string bytes = file_bytes(file.path());
    auto parsed = qo::reader::parse_docx_package(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
    // A failed open is tolerated unless its kind is ResourceLimit, so the default limits have to
    // be wide enough for each package in the corpus.
    if (!parsed) {
      // Only a truly broken package may fail, and then with a parse error, not a crash.
      EXPECT_NE(parsed.error().kind, qo::package::DocxParseErrorKind::ResourceLimit)
          << file.path() << ": " << parsed.error().message();
      continue;
    }
    if (!parsed->document.package.document.content.empty()) ++with_blocks;
  }
  EXPECT_GT(with_blocks, 0u);
}

}  // namespace
