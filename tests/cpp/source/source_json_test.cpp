// The model's JSON form as the source view reads it, with the typed objects interned.
#include "edit/source/source_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "edit/source/package_reads.h"
#include "model/json/document/ordered_json_reader.h"
#include "model/json/document/parsed_docx_read_back.h"
#include "model/block_sdt.h"
#include "model/json/document/parsed_docx_json.h"
#include "model/paragraph.h"
#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace qo::source {
namespace {

constexpr const char* kW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

model::ParsedDocx open_body(const std::string& body) {
  const std::string document = std::string("<w:document ") + kW + "><w:body>" + body + "</w:body></w:document>";
  const std::string zip = test::zip_of({{"word/document.xml", document}});
  auto parsed = reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, {}, {});
  EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error().message());
  return parsed ? parsed->document : model::ParsedDocx{};
}

// Calls `visit` with the path and the model of every corpus document the reader opens.
template <typename Visit>
void for_each_opened_corpus_document(const std::filesystem::path& corpus, Visit visit) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".docx") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = reader::parse_docx_package({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, {}, {});
    if (!parsed) continue;
    visit(entry.path(), std::move(parsed->document));
  }
}

// Tables nested `depth` deep, the innermost cell holding a simple field.
std::string nested_tables(int depth) {
  std::string inner = R"(<w:p><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
  for (int i = 0; i < depth; ++i) inner = "<w:tbl><w:tr><w:tc>" + inner + "<w:p/></w:tc></w:tr></w:tbl><w:p/>";
  return inner;
}

TEST(SourceJson, PlainDocumentsInternNothing) {
  auto read = read_source_json(open_body("<w:p><w:r><w:t>plain</w:t></w:r></w:p>"));
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_NE(read->root->find("package"), nullptr);
  EXPECT_TRUE(read->interned->empty());
}

// The model's own text nests deeper than 127 levels once tables nest a few dozen deep; it must
// still read back.
TEST(SourceJson, DeeplyNestedTablesReadBack) {
  const model::ParsedDocx document = open_body(nested_tables(30));
  std::string text;
  model::parsed_docx_to_json_text(document, text);
  auto refused = model::read_json_dropping_source_ordinals(text);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().message, "recursion limit exceeded");
  auto read = read_source_json(document);
  ASSERT_TRUE(read.has_value()) << read.error().message;
  ASSERT_FALSE(read->interned->empty());
  bool field = false;
  for (const auto& [compact, canonical] : *read->interned) field |= compact.find("simpleField") != std::string::npos;
  EXPECT_TRUE(field);
}

// The model's text as the read views take it: pictures' data written as empty strings.
std::string text_without_picture_data(const model::ParsedDocx& document) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter emitter(sink);
  emitter.set_payloads(json::Payloads::LeftOut);
  json::write_to(emitter, document, model::kParsedDocxJson);
  emitter.finish();
  return text;
}

// The read-back tree is built from the model's records as its text would read back, pictures'
// data left out; without pictures it must be the very tree the model's codecs build (same
// members, same number kinds). Its typed objects must intern the texts the whole text read back
// in text order gives, for every document the reader opens.
TEST(SourceJson, ReadBackTreeIsTheCodecTreeForEveryCorpusDocument) {
  const std::filesystem::path corpus(QO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  int compared = 0;
  int with_pictures = 0;
  for_each_opened_corpus_document(corpus, [&](const std::filesystem::path& path, model::ParsedDocx opened) {
    model::ParsedDocx document = opened;
    document.package.media_entries.clear();
    const std::string text = text_without_picture_data(document);
    auto whole = json::TextReader(text, model::kModelTextDepthAllowance).read_content();
    ASSERT_TRUE(whole.has_value()) << path;
    auto read = model::read_back_parsed_docx_json(document);
    ASSERT_TRUE(read.has_value()) << path << ": " << read.error().message;
    EXPECT_TRUE(read->root.root() == json::to_value_tree(whole->root()).root()) << path;
    std::string full_text;
    model::parsed_docx_to_json_text(document, full_text);
    if (full_text == text) {
      const json::Value expected = model::parsed_docx_to_json_value(document);
      EXPECT_TRUE(read->root.root() == expected) << path;
      EXPECT_EQ(!read->typed_objects.empty(), model::has_typed_objects(expected)) << path;
    } else {
      ++with_pictures;
    }

    seed::CanonicalTexts from_text;
    intern_typed_objects(whole->root(), from_text);
    auto source = read_source_json(std::move(opened));
    ASSERT_TRUE(source.has_value()) << path;
    EXPECT_EQ(*source->interned, from_text) << path;
    ++compared;
  });
  EXPECT_GT(compared, 0);
  EXPECT_GT(with_pictures, 0);
}

// Numbers of every kind, text needing escapes and an empty key read back as the codecs wrote them.
TEST(SourceJson, ReadBackKeepsNumberKindsAndText) {
  model::ParsedDocx document = open_body(R"(<w:p><w:pPr><w:ind w:left="-720" w:right="0"/><w:jc w:val="center"/>)"
                                         R"(<w:spacing w:before="120" w:line="276"/></w:pPr>)"
                                         R"(<w:r><w:t xml:space="preserve"> "q" \ tab&#9;end é</w:t></w:r></w:p>)");
  document.warnings = std::vector<std::string>{"", "line\nbreak \"x\""};
  const json::Value expected = model::parsed_docx_to_json_value(document);
  auto read = model::read_back_parsed_docx_json(document);
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_TRUE(read->root.root() == expected);
  EXPECT_TRUE(read->typed_objects.empty());
}

// Block controls nested `depth` deep around one empty paragraph, the whole body.
model::ParsedDocx nested_controls(const model::ParsedDocx& base, int depth) {
  model::ParsedDocx document = base;
  model::BlockContent block(Shared<model::Paragraph>::make());
  for (int i = 0; i < depth; ++i) {
    model::BlockSdt control;
    control.content.push_back(std::move(block));
    block = model::BlockContent(Shared<model::BlockSdt>(std::move(control)));
  }
  document.package.document.content = {std::move(block)};
  return document;
}

// What lets a read be refused before its read back: false wherever the read back fails (a form
// past the ceiling, containers nested past the allowance) and on text the reader would not take;
// true for every corpus document, each of which reads back.
TEST(SourceJson, ReadBackCannotFailOnlyWhereItCannot) {
  const model::ParsedDocx plain = open_body("<w:p><w:r><w:t>plain</w:t></w:r></w:p>");
  EXPECT_TRUE(model::read_back_cannot_fail(plain));

  model::ParsedDocx large = plain;
  large.warnings = std::vector<std::string>{std::string(model::kModelTextMaxBytes, 'x')};
  EXPECT_FALSE(model::read_back_cannot_fail(large));
  auto too_large = model::read_back_parsed_docx_json(std::move(large));
  ASSERT_FALSE(too_large.has_value());
  EXPECT_EQ(too_large.error().kind, model::ReadBackError::Kind::TooLarge);

  const model::ParsedDocx deep = nested_controls(plain, 2100);
  EXPECT_FALSE(model::read_back_cannot_fail(deep));
  EXPECT_FALSE(model::read_back_parsed_docx_json(deep).has_value());
  EXPECT_TRUE(model::read_back_cannot_fail(nested_controls(plain, 200)));

  model::ParsedDocx not_utf8 = plain;
  not_utf8.warnings = std::vector<std::string>{"\xC3("};
  EXPECT_FALSE(model::read_back_cannot_fail(not_utf8));

  const std::filesystem::path corpus(QO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  for_each_opened_corpus_document(corpus, [](const std::filesystem::path& path, const model::ParsedDocx& opened) {
    EXPECT_TRUE(model::read_back_cannot_fail(opened)) << path;
  });
}

}  // namespace
}  // namespace qo::source
