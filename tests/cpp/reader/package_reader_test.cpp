/*
 * Runs whole DOCX packages, built in memory from pairs of part name and text, through
 * parse_docx_package and checks the parsed document, its warnings and the exact error texts. The
 * open helper passes bytes, options and limits on, and open_error reduces the outcome to "opened"
 * or the error text so that cases can be compared with literals. Many tests share a minimal
 * document and a root relationships builder, and vary one part, option or limit. The last test
 * reads packages from a corpus directory instead and is skipped where there is none.
 */
#include "package/reader/package_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/base64.h"
#include "common/sha256.h"
#include "zip/zip_fixture.h"

namespace {

using qo::reader::PackageReadOptions;
using qo::reader::ParsedPackage;
using qo::test::zip_of;

// The relationship type by which the root relationships point to the main document part.
constexpr const char* kPackageReaderOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// A body with one empty paragraph and an empty section element. The w16du prefix is bound but not
// used, so that BuildsTheBodyAndThePackageRecord can find it among the custom root bindings.
constexpr const char* kDocument =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w16du=\"urn:du\"><w:body><w:p/><w:sectPr/></w:body></w:document>";

// Both arguments go into the XML unescaped. The extra text lands inside the start tag, so it has
// to be attributes, such as TargetMode="External".
std::string root_rels(const std::string& target, const std::string& extra = "") {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
         std::string(kPackageReaderOfficeDocument) + "\" Target=\"" + target + "\" " + extra +
         "/></Relationships>";
}

// The bytes are lent for the call through a span; one test passes a temporary string here.
std::expected<ParsedPackage, qo::package::DocxParseError> open(
    const std::string& bytes, const PackageReadOptions& options = {},
    const qo::package::ParseLimits& limits = {}) {
  return qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, options, limits);
}

std::string open_error(const std::string& bytes, const PackageReadOptions& options = {},
                       const qo::package::ParseLimits& limits = {}) {
  auto parsed = open(bytes, options, limits);
  return parsed ? "opened" : parsed.error().message();
}

using Warnings = std::optional<std::vector<std::string>>;

TEST(ParseDocxPackage, AMissingOrEmptyMainPartOpensWithAWarning) {
  const struct {
    const char* label;
    std::string zip;
    // A nullopt means that no warning list exists at all. A part that is missing or has zero bytes
    // gives the warning; a part that has content but no usable body opens without one.
    Warnings warnings;
  } cases[] = {
      {"empty archive", zip_of({}), std::vector<std::string>{"No document.xml found in DOCX"}},
      {"zero-byte main part", zip_of({{"word/document.xml", ""}}),
       std::vector<std::string>{"No document.xml found in DOCX"}},
      {"no officeDocument, no default part", zip_of({{"_rels/.rels", "<Relationships/>"}}),
       std::vector<std::string>{"No document.xml found in DOCX"}},
      {"declaration only", zip_of({{"word/document.xml", "<?xml version=\"1.0\"?>"}}),
       std::nullopt},
      {"other root", zip_of({{"word/document.xml", "<w:glossaryDocument><w:body/></w:glossaryDocument>"}}),
       std::nullopt},
      {"document without body", zip_of({{"word/document.xml", "<w:document><w:bod/></w:document>"}}),
       std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = open(c.zip);
    // The streamed text is evaluated only when the assertion fails. This matters because error()
    // may not be called on a result that holds a value.
    ASSERT_TRUE(parsed) << c.label << ": " << parsed.error().message();
    EXPECT_EQ(parsed->document.warnings, c.warnings) << c.label;
    // In every row the body must equal a default-constructed one, so the glossary root does not
    // get its w:body read either.
    EXPECT_EQ(parsed->document.package.document, qo::model::ParsedBody{}) << c.label;
  }
}

// Any prefix on the body element will do; with no properties of its own the body gets one
// section of the defaults.
TEST(ParseDocxPackage, ReadsABodyUnderAnyPrefix) {
  // The prefix x is not bound to any namespace, so the local names document and body are enough to
  // find the body.
  auto parsed = open(zip_of({{"word/document.xml", "<x:document><x:body/></x:document>"}}));
  ASSERT_TRUE(parsed) << parsed.error().message();
  const qo::model::ParsedBody& body = parsed->document.package.document;
  ASSERT_TRUE(body.sections);
  ASSERT_EQ(body.sections->size(), 1u);
  // Widths are in twentieths of a point, 1440 to the inch, so 12240 is 8.5 inches.
  EXPECT_EQ((*body.sections)[0].properties.page_width, 12240);
  // The one section ends at block 0 because the body has no blocks. It exists all the same, while
  // the body's final section properties stay absent for want of a w:sectPr.
  EXPECT_EQ((*body.sections)[0].content_end, 0u);
  EXPECT_FALSE(body.final_section_properties);
}

TEST(ParseDocxPackage, RefusesBadContainersAndRootRelationships) {
  const struct {
    const char* label;
    std::string zip;
    // The last two rows have a word/document.xml in place and still fail: once the root
    // relationships name a main part, a bad target is an error and the default path is not tried.
    // Without an officeDocument relationship, the test above shows a mere warning.
    const char* error;
  } cases[] = {
      {"duplicate", zip_of({{"word\\document.xml", kDocument}, {"word/document.xml", kDocument}}),
       "container error: duplicate normalized zip entry path: word/document.xml"},
      {"unsafe target", zip_of({{"_rels/.rels", root_rels("../x.xml")}}),
       "invalid relationship in _rels/.rels: unsafe internal target path ../x.xml"},
      {"external target",
       zip_of({{"_rels/.rels", root_rels("word/document.xml", "TargetMode=\"External\"")},
               {"word/document.xml", kDocument}}),
       "invalid relationship in _rels/.rels: officeDocument target must be internal"},
      {"missing target",
       zip_of({{"_rels/.rels", root_rels("word/main.xml")}, {"word/document.xml", kDocument}}),
       "invalid relationship in _rels/.rels: officeDocument target is missing: word/main.xml"},
  };
  for (const auto& c : cases) EXPECT_EQ(open_error(c.zip), c.error) << c.label;
  EXPECT_TRUE(open_error("").starts_with("container error: bad zip: ")) << open_error("");
}

TEST(ParseDocxPackage, ChargesRelationshipsAcrossTheWholeOpen) {
  const std::string main_rels =
      "<Relationships><Relationship Id=\"rId1\" Type=\"t\" Target=\"media/a.png\"/>"
      "</Relationships>";
  const std::string zip = zip_of({{"_rels/.rels", root_rels("word/document.xml")},
                                  {"word/document.xml", kDocument},
                                  {"word/_rels/document.xml.rels", main_rels}});
  qo::package::ParseLimits limits;
  // The root relationships use up the single unit, so the one relationship of the main part is the
  // second and fails there.
  limits.relationships = 1;
  EXPECT_EQ(open_error(zip, {}, limits),
            "resource limit relationships exceeded in word/_rels/document.xml.rels");
  // The header and footer step reads the root relationships a second time.
  limits.relationships = 2;
  EXPECT_EQ(open_error(zip, {}, limits), "resource limit relationships exceeded in _rels/.rels");
  // One root relationship, one of the main part and the root one read again make 3. Reaching the
  // limit exactly is allowed.
  limits.relationships = 3;
  EXPECT_EQ(open_error(zip, {}, limits), "opened");
}

TEST(ParseDocxPackage, ChecksTheCallersSeed) {
  const std::string zip = zip_of({{"word/document.xml", kDocument}});
  // One digit short, one too long, and the right length of 64 with a letter that is not
  // hexadecimal.
  for (const std::string& seed : {std::string(63, 'a'), std::string(65, 'a'),
                                  std::string(63, 'a') + "x"}) {
    EXPECT_EQ(open_error(zip, {.determinism_seed = seed}),
              "canonical encoding failed: canonical determinism seed must be a SHA-256 hex digest");
  }
  // Upper-case digits are accepted too.
  EXPECT_EQ(open_error(zip, {.determinism_seed = std::string(64, 'F')}), "opened");
}

TEST(ParseDocxPackage, HashesThePackageOnlyToGenerateTextIds) {
  const auto zip_with_paragraph = [](const std::string& paragraph) {
    return zip_of({{"word/document.xml",
                    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" +
                        paragraph + "</w:body></w:document>"}});
  };
  const std::string own_id = zip_with_paragraph("<w:p w14:textId=\"7FFFFFFE\"/>");
  const std::string no_id = zip_with_paragraph("<w:p/>");
  // The digest covers the raw bytes of the whole archive. It serves as the expected package digest
  // in the second row and as the caller's seed in the third.
  const std::string digest = qo::sha256_hex(std::string_view(no_id));
  const struct {
    const char* label;
    // A reference and not a copy, so the loop below can pick the rows that use no_id by comparing
    // addresses.
    const std::string& zip;
    std::optional<std::string> seed;
    std::optional<std::string> package_digest;
  } cases[] = {
      {"every paragraph has its text id", own_id, std::nullopt, std::nullopt},
      {"a text id is generated", no_id, std::nullopt, digest},
      {"the caller gives the seed", no_id, digest, std::nullopt},
  };
  const auto text_id = [](const ParsedPackage& parsed) {
    const auto& blocks = parsed.document.package.document.content;
    return blocks.at(0).get_if<qo::model::Paragraph>()->get().text_id;
  };
  std::optional<std::string> generated;
  for (const auto& c : cases) {
    auto parsed = open(c.zip, {.determinism_seed = c.seed});
    ASSERT_TRUE(parsed) << c.label;
    // The digest stays absent when no id has to be generated, and also when the caller gives a
    // seed, since neither case needs the hash.
    EXPECT_EQ(parsed->package_digest, c.package_digest) << c.label;
    if (&c.zip != &no_id) continue;
    // The first row that generates an id sets the reference value. The row with the given seed is
    // then held against it: passing the package's digest as the seed must lead to the same id as
    // letting the reader compute it.
    if (!generated) generated = text_id(*parsed);
    EXPECT_EQ(text_id(*parsed), generated) << c.label << ": the same ids, hashed late or given";
  }
}

TEST(ParseDocxPackage, FindsTheMainPartIgnoringCaseAndNamesItAsStored) {
  // The tags are left unclosed on purpose, because the error message is what shows under which
  // name the part was found.
  const std::string zip = zip_of({{"WORD/Document.XML", "<w:document><w:body>"}});
  EXPECT_TRUE(open_error(zip).starts_with("malformed XML in WORD/Document.XML at byte "))
      << open_error(zip);
}

TEST(ParseDocxPackage, BuildsTheBodyAndThePackageRecord) {
  const std::string main_rels =
      "<Relationships>"
      "<Relationship Id=\"rId2\" Type=\"t\" Target=\"media/b.png\"/>"
      "<Relationship Id=\"rId1\" Type=\"t\" Target=\"media/a.png\"/>"
      "</Relationships>";
  const std::string zip = zip_of({{"_rels/.rels", root_rels("word/document.xml")},
                                  {"word/document.xml", kDocument},
                                  {"word/_rels/document.xml.rels", main_rels},
                                  {"word/media/a.png", "png"},
                                  {"word/", ""}});
  auto parsed = open(zip);
  ASSERT_TRUE(parsed) << parsed.error().message();
  const qo::model::DocxPackage& package = parsed->document.package;
  ASSERT_TRUE(package.document.sections);
  ASSERT_EQ(package.document.sections->size(), 1u);
  EXPECT_EQ(package.document.custom_root_bindings,
            (std::vector<qo::model::RawAttribute>{{"xmlns:w16du", "urn:du"}}));
  ASSERT_EQ(package.relationship_entries.size(), 2u);
  EXPECT_EQ(package.relationship_entries[0].key, "rId2");
  // The archive holds one media file, word/media/a.png, yet two entries are expected; the key of
  // the second is the path relative to word/.
  ASSERT_EQ(package.media_entries.size(), 2u);
  EXPECT_EQ(package.media_entries[1].key, "media/a.png");
  // The package has neither a theme nor a settings part, so this name and the tab stop below are
  // defaults. A stop of 720 is half an inch.
  EXPECT_EQ(package.theme.name, "Office Theme");
  EXPECT_EQ(package.settings.default_tab_stop, 720);
  EXPECT_FALSE(parsed->document.warnings);
  std::vector<std::string> names;
  for (const auto& entry : parsed->entries) names.push_back(entry.name);
  // Files only, in archive order: the "word/" directory record is gone.
  EXPECT_EQ(names, (std::vector<std::string>{"_rels/.rels", "word/document.xml",
                                             "word/_rels/document.xml.rels", "word/media/a.png"}));
  EXPECT_EQ(parsed->open_flag, 1);
}

TEST(ParseDocxPackage, SwitchesLeaveTheirListsAbsent) {
  const std::string zip = zip_of({{"word/document.xml", kDocument}});
  auto all_on = open(zip);
  ASSERT_TRUE(all_on);
  const auto& on = all_on->document;
  // The package has no headers, footers or notes, yet the lists are there. An absent list
  // therefore means that the switch was off, not that nothing was found.
  EXPECT_TRUE(on.package.header_entries && on.package.footer_entries);
  EXPECT_TRUE(on.package.footnotes && on.package.endnotes);
  EXPECT_TRUE(on.package.footnote_separators && on.package.endnote_separators);
  EXPECT_TRUE(on.template_variables);

  auto all_off = open(zip, {.determinism_seed = std::nullopt,
                            .headers_footers = false,
                            .notes = false,
                            .template_variables = false});
  ASSERT_TRUE(all_off);
  const auto& off = all_off->document;
  EXPECT_FALSE(off.package.header_entries || off.package.footer_entries);
  EXPECT_FALSE(off.package.footnotes || off.package.endnotes);
  EXPECT_FALSE(off.package.footnote_separators || off.package.endnote_separators);
  EXPECT_FALSE(off.template_variables);
}

TEST(ParseDocxPackage, BuildsTheCanonicalDigestOnlyWhenAsked) {
  const std::string zip = zip_of({{"word/document.xml", kDocument}});
  auto plain = open(zip);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->canonical_text_base64 || plain->canonical_digest_hex);

  PackageReadOptions options;
  options.canonical_digest = true;
  auto first = open(zip, options);
  auto second = open(zip, options);
  ASSERT_TRUE(first) << first.error().message();
  ASSERT_TRUE(second);
  ASSERT_TRUE(first->canonical_text_base64 && first->canonical_digest_hex);
  // The digest checked below is taken over this decoded text, including its version line and final
  // newline, and not over the base64 form.
  auto text = qo::base64_decode(*first->canonical_text_base64);
  ASSERT_TRUE(text);
  const std::string canonical(text->begin(), text->end());
  EXPECT_TRUE(canonical.starts_with("docx-document-canonical-v1\n{")) << canonical;
  EXPECT_TRUE(canonical.ends_with("}\n"));
  EXPECT_EQ(*first->canonical_digest_hex, qo::sha256_hex(std::string_view(canonical)));
  // Opening the same bytes twice has to give the same digest.
  EXPECT_EQ(first->canonical_digest_hex, second->canonical_digest_hex);

  // The main part is unchanged and nothing refers to extra.bin; its presence alone must change the
  // digest.
  auto other = open(zip_of({{"word/document.xml", kDocument}, {"extra.bin", "x"}}), options);
  ASSERT_TRUE(other);
  EXPECT_NE(other->canonical_digest_hex, first->canonical_digest_hex);  // the bytes count too
}

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string,
// which the parser refuses as a bad zip, so the failure still shows in the corpus test.
std::string package_reader_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ParseDocxPackage, OpensEveryCorpusPackageWithItsDigest) {
  // The directory comes in as a macro from the build.
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::size_t packages = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    // The comparison is exact, so a file ending in ".DOCX" is passed over.
    if (file.path().extension() != ".docx") continue;
    ++packages;
    PackageReadOptions options;
    options.canonical_digest = true;
    auto parsed = open(package_reader_file_bytes(file.path()), options);
    EXPECT_TRUE(parsed) << file.path() << ": " << parsed.error().message();
  }
  // A corpus directory without packages would otherwise pass with nothing checked.
  EXPECT_GT(packages, 0u);
}

}  // namespace
