// Every package of the corpus that opens keeps its stories through the write-and-read-back of
// the save path, and gives a canonical text; the package's two JSON writers agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/json/text_reader.h"
#include "package/canonical_document.h"
#include "package/canonical_json.h"
#include "package/paragraph_id_restamp.h"
#include "model/json/document/parsed_docx_json.h"
#include "package/reader/package_reader.h"
#include "package/parse_limits.h"

namespace qo::model {
namespace {

// Binary mode keeps the bytes exactly as stored, since line end translation could damage a zip
// file.
std::vector<std::uint8_t> package_corpus_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the restamp on a copy with an empty paragraph index, where it must succeed and change
// nothing. The assertion leaves just this helper, so the caller still checks the remaining
// stories.
template <class Record, class Restamp>
void expect_unchanged_by_restamp(const Record& record, Restamp restamp, const std::string& what) {
  Record copy = record;
  auto restamped = restamp(copy, SourceParagraphIndex{}, nullptr);
  ASSERT_TRUE(restamped.has_value()) << what << ": " << restamped.error().message();
  EXPECT_TRUE(copy == record) << what;
}

// A failed assertion in here ends the check of this package alone, and the corpus loop moves on to
// the next one.
void check_package(const ParsedDocx& document, const std::vector<std::uint8_t>& bytes,
                   const std::string& name) {
  auto canonical = canonical_document_value(document, bytes);
  ASSERT_TRUE(canonical.has_value()) << name << ": " << canonical.error().message();
  std::string text;
  EXPECT_TRUE(write_canonical_json(*canonical, text).has_value()) << name;

  const DocxPackage& package = document.package;
  // The restamp works on a body record, so one is put together from the package's content, final
  // section and root bindings, with the other fields left empty.
  DocumentBody body{package.document.content, std::nullopt,
                    package.document.final_section_properties,
                    package.document.custom_root_bindings, std::nullopt};
  expect_unchanged_by_restamp(body, restamp_body_paragraph_ids, name + " body");
  if (package.document.comments) {
    expect_unchanged_by_restamp(*package.document.comments, restamp_comment_paragraph_ids,
                                name + " comments");
  }
  // All four note stories are optional, so the loop holds pointers to them and passes over those
  // the package lacks.
  for (const auto* notes : {&package.footnotes, &package.endnotes, &package.footnote_separators,
                            &package.endnote_separators}) {
    if (*notes) expect_unchanged_by_restamp(**notes, restamp_note_paragraph_ids, name + " notes");
  }
  for (const auto* entries : {&package.header_entries, &package.footer_entries}) {
    if (!*entries) continue;
    for (const auto& entry : **entries) {
      // The entry key goes into the message, so a failure tells which header or footer changed.
      expect_unchanged_by_restamp(entry.record, restamp_header_footer_paragraph_ids,
                                  name + " " + entry.key);
    }
  }

  std::string package_text;
  package_to_json_text(package, package_text);
  // One writer produces text and the other a value tree. Parsing the text back lets the two be
  // compared by content, so spacing in the text cannot cause a difference.
  auto reread = json::parse_value(package_text);
  ASSERT_TRUE(reread.has_value()) << name << ": " << reread.error().display();
  EXPECT_TRUE(*reread == package_to_json_value(package)) << name;
}

TEST(PackageCorpus, StoriesSurviveTheSavePathAndCanonicalTextIsWritten) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  // Without the corpus directory the test is skipped and not failed, so the suite can run on
  // machines that lack it.
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  reader::PackageReadOptions options;
  options.source_ordinals = true;
  std::size_t opened = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    // The extension is compared exactly, so files ending in .DOCX are passed over.
    if (file.path().extension() != ".docx") continue;
    const auto bytes = package_corpus_file_bytes(file.path());
    auto parsed = reader::parse_docx_package(bytes, options, package::ParseLimits{});
    if (!parsed) continue;  // refusals belong to the reader's own tests
    ++opened;
    check_package(parsed->document, bytes, file.path().filename().string());
  }
  // If every package were refused, no check would have run, so at least one must open for the test
  // to pass.
  EXPECT_GT(opened, 0u);
}

}  // namespace
}  // namespace qo::model
