// The model's JSON form as the source view reads it, with the typed objects interned.
#include "edit/source/source_json.h"

#include <gtest/gtest.h>

#include <string>

#include "model/json/ordered_json_reader.h"
#include "model/json/parsed_docx_json.h"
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

// Tables nested `depth` deep, the innermost cell holding a simple field.
std::string nested_tables(int depth) {
  std::string inner = R"(<w:p><w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
  for (int i = 0; i < depth; ++i) inner = "<w:tbl><w:tr><w:tc>" + inner + "<w:p/></w:tc></w:tr></w:tbl><w:p/>";
  return inner;
}

TEST(SourceJson, PlainDocumentsInternNothing) {
  auto read = read_source_json(open_body("<w:p><w:r><w:t>plain</w:t></w:r></w:p>"));
  ASSERT_TRUE(read.has_value()) << read.error();
  EXPECT_NE(read->root.find("package"), nullptr);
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
  ASSERT_TRUE(read.has_value()) << read.error();
  ASSERT_FALSE(read->interned->empty());
  bool field = false;
  for (const auto& [compact, canonical] : *read->interned) field |= compact.find("simpleField") != std::string::npos;
  EXPECT_TRUE(field);
}

}  // namespace
}  // namespace qo::source
