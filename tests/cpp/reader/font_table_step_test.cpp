/*
 * Checks what parse_docx_package returns for the font table, the embedded font files and the font
 * table's relationships. A case lists part names and contents; font_table_step_open zips them in
 * memory with a minimal main document and parses the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace {

using qo::reader::ParsedPackage;
using Files = std::vector<std::pair<std::string, std::string>>;

// Takes the list by value because it puts the main document in front, so callers give only the
// parts under test.
std::expected<ParsedPackage, qo::package::DocxParseError> font_table_step_open(
    Files files, qo::reader::PackageReadOptions options = {}) {
  files.insert(files.begin(), {"word/document.xml", "<w:document><w:body/></w:document>"});
  const std::string zip = qo::test::zip_of(files);
  return qo::reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()}, options, {});
}

std::vector<std::string> font_names(const Files& files) {
  auto parsed = font_table_step_open(files);
  // EXPECT rather than ASSERT, which needs a void function; the return below keeps a failed parse
  // from being dereferenced.
  EXPECT_TRUE(parsed) << parsed.error().message();
  std::vector<std::string> names;
  if (!parsed) return names;
  for (const auto& font : parsed->document.package.font_table.fonts) names.push_back(font.name);
  return names;
}

TEST(FontTableStep, ReadsTheFontTablePartWhenUsable) {
  const std::string table =
      "<w:fonts><w:font w:name=\"A\"/><w:font/><w:font w:name=\"\"/><w:font w:name=\"B\"/></w:fonts>";
  using Names = std::vector<std::string>;
  // The explicit length 10 keeps the zero after the nine characters of the tag. That part yields
  // no fonts, while the same tag without the zero fails the parse below.
  const struct {
    const char* label;
    Files files;
    Names expected;
  } cases[] = {
      {"no part", {}, {}},
      {"empty", {{"word/fontTable.xml", ""}}, {}},
      {"blank", {{"word/fontTable.xml", " \r\n\t"}}, {}},
      {"zero byte", {{"word/fontTable.xml", std::string("<w:fonts>\0", 10)}}, {}},
      {"case-insensitive name", {{"WORD/FONTTABLE.XML", table}}, {"A", "B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(font_names(c.files), c.expected) << c.label;

  auto broken = font_table_step_open({{"Word/FontTable.xml", "<w:fonts>"}});
  ASSERT_FALSE(broken);
  // The message spells the part name the standard way, not as the archive does.
  EXPECT_NE(broken.error().message().find("word/fontTable.xml"), std::string::npos);
}

TEST(FontTableStep, CollectsEmbeddedFontsAndRelationshipsText) {
  const std::string rels = "<Relationships/>";
  auto parsed = font_table_step_open({{"word/fonts/font1.odttf", "ab"},
                      {"Word/Fonts/font2.odttf", "c"},
                      {"word/fontTable.xml", "<w:fonts/>"},
                      {"word/_rels/fontTable.xml.rels", rels}});
  ASSERT_TRUE(parsed) << parsed.error().message();
  // Contents come back as base64, with names spelled as in the archive: the bytes 61 62 give YWI=.
  const std::vector<std::pair<std::string, std::string>> fonts{
      {"word/fonts/font1.odttf", "YWI="}, {"Word/Fonts/font2.odttf", "Yw=="}};
  EXPECT_EQ(parsed->embedded_fonts, fonts);
  EXPECT_EQ(parsed->font_table_relationships_xml, rels);

  // Six bytes: a little-endian UTF-16 mark and two characters. The text is left absent, but the
  // parse still succeeds.
  auto utf16 = font_table_step_open({{"word/_rels/fontTable.xml.rels", std::string("\xff\xfe<\0R\0", 6)}});
  ASSERT_TRUE(utf16);
  EXPECT_EQ(utf16->font_table_relationships_xml, std::nullopt);

  qo::reader::PackageReadOptions without;
  without.font_parts = false;
  auto skipped = font_table_step_open({{"word/fonts/font1.odttf", "ab"},
                                       {"word/_rels/fontTable.xml.rels", rels}}, without);
  ASSERT_TRUE(skipped) << skipped.error().message();
  EXPECT_TRUE(skipped->embedded_fonts.empty());
  EXPECT_EQ(skipped->font_table_relationships_xml, std::nullopt);
}

}  // namespace
