/*
 * Runs the styles loader on a package holding a single part and checks what comes back: a sheet,
 * no sheet, or an error with its exact message. Most tests go through sheet_of, which wraps
 * children in a root element and hands over the sheet, or through load, which also lets a test
 * choose the part name and the limits. The lookup and the sheet share one set of definitions, so
 * taking the sheet empties the lookup.
 */
#include "package/reader/styles/style_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/reader/theme/theme_defaults.h"

namespace {

using qo::model::LatentStyles;
using qo::reader::LoadedStyles;
using qo::reader::PackageEntry;
using qo::reader::PackageEntryTable;

// The budget lives for one call, so limits used up by one load never carry over to the next.
std::expected<LoadedStyles, qo::package::DocxParseError> load(
    const std::string& bytes, const std::string& name = "word/styles.xml",
    const qo::package::ParseLimits& limits = {}) {
  qo::package::ParseBudget budget(limits);
  std::vector<PackageEntry> entries{{name, qo::ByteBuffer(bytes.begin(), bytes.end())}};
  return qo::reader::load_styles(PackageEntryTable::of(std::move(entries)),
                                 qo::reader::default_theme(), budget);
}

// A failed load is reported here and an empty sheet returned, so the calling test goes on and
// fails on its own checks too.
qo::model::StyleSheet sheet_of(const std::string& children) {
  auto loaded = load("<w:styles>" + children + "</w:styles>");
  EXPECT_TRUE(loaded && loaded->sheet) << (loaded ? "no sheet" : loaded.error().message());
  return loaded && loaded->sheet ? *loaded->take_sheet() : qo::model::StyleSheet{};
}

TEST(LoadStyles, MissingEmptyAndNonTextParts) {
  // The part name is one letter short of the real one, so the package has no styles part; that is
  // a success without a sheet.
  auto missing = load("<w:styles/>", "word/style.xml");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->sheet, std::nullopt);
  auto empty = load("");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->sheet, std::nullopt);
  // The explicit length of 22 (10 + 1 + 11) keeps the zero byte, where a plain literal would end
  // at it. The root is still read, so the result is a sheet with nothing in it rather than no
  // sheet.
  auto zero_byte = load(std::string("<w:styles>\0</w:styles>", 22));
  ASSERT_TRUE(zero_byte);
  EXPECT_EQ(zero_byte->sheet, qo::model::StyleSheet{});
  EXPECT_EQ(zero_byte->lookup.size(), 0u);

  // The unclosed root can only be reported if the part is found despite the different case, and
  // the message must give the name as the package spells it.
  auto broken = load("<w:styles>", "Word/Styles.XML");
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().message().find("Word/Styles.XML"), std::string::npos);
}

// An XML fault anywhere in the part wins over a reader error met before it, in whatever order the
// part is parsed and its styles read; else the first reader error stands.
TEST(LoadStyles, AnXmlFaultWinsOverAReaderErrorBeforeIt) {
  // The root tag takes 10 bytes and each style 24, so these end at byte 82. An opening style tag
  // of 9 more bytes ends the input at 91, and a stray closing tag of 10 ends at 92, which are the
  // offsets expected below.
  const std::string styles = "<w:style w:styleId=\"A\"/><w:style w:styleId=\"B\"/><w:style w:styleId=\"C\"/>";
  // These take 79 bytes, so with the root tag and the 6 bytes of the wrong closing tag the fault
  // is reported at 95. The one link from B to A is already too deep when nestingDepth is 0.
  const std::string deep = "<w:style w:styleId=\"A\"/><w:style w:styleId=\"B\"><w:basedOn w:val=\"A\"/></w:style>";
  const struct {
    const char* what;
    std::string bytes;
    std::uint64_t leaf_values;
    std::uint64_t nesting_depth;
    const char* error;
  } cases[] = {
      {"a reader limit alone", "<w:styles>" + styles + "</w:styles>", 1, 32,
       "resource limit leafValues exceeded in word/styles.xml"},
      {"a reader limit, then an unclosed element", "<w:styles>" + styles + "<w:style>", 1, 32,
       "malformed XML in word/styles.xml at byte 91: unclosed element"},
      {"a reader limit, then a mismatched tag", "<w:styles>" + styles + "</w:style></w:styles>", 1, 32,
       "malformed XML in word/styles.xml at byte 92: ill-formed document: expected `</w:styles>`, but "
       "`</w:style>` was found"},
      {"a chain too deep, then a mismatched tag", "<w:styles>" + deep + "</w:x>", 100, 0,
       "malformed XML in word/styles.xml at byte 95: ill-formed document: expected `</w:styles>`, but "
       "`</w:x>` was found"},
      {"a chain too deep alone", "<w:styles>" + deep + "</w:styles>", 100, 0,
       "resource limit nestingDepth exceeded in word/styles.xml"},
  };
  for (const auto& c : cases) {
    qo::package::ParseLimits limits;
    limits.leafValues = c.leaf_values;
    limits.nestingDepth = c.nesting_depth;
    const auto loaded = load(c.bytes, "word/styles.xml", limits);
    ASSERT_FALSE(loaded) << c.what;
    EXPECT_EQ(loaded.error().message(), c.error) << c.what;
  }
}

TEST(LoadStyles, KeepsStyleOrderInSheetAndLookup) {
  auto loaded = load(
      "<w:styles><w:style w:type=\"paragraph\" w:styleId=\"Zeta\"/>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Alpha\"/>"
      "<w:style w:type=\"character\" w:styleId=\"Mid\"/></w:styles>");
  ASSERT_TRUE(loaded && loaded->sheet);
  ASSERT_NE(loaded->lookup.find("Alpha"), nullptr);
  EXPECT_EQ(loaded->lookup.find("alpha"), nullptr);
  // This has to be a copy made before take_sheet, which leaves the lookup empty.
  const std::vector<qo::model::StyleDefinition> definitions = loaded->lookup.definitions();
  // The definitions move into the sheet once the stories no longer need the lookup.
  const auto sheet = loaded->take_sheet();
  ASSERT_TRUE(sheet);
  std::vector<std::string> ids;
  for (const auto& style : sheet->styles) ids.push_back(style.style_id);
  EXPECT_EQ(ids, (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
  EXPECT_EQ(sheet->styles, definitions);
  EXPECT_EQ(loaded->lookup.size(), 0u);
  EXPECT_EQ(loaded->lookup.find("Alpha"), nullptr);
}

TEST(LoadStyles, DocumentDefaultsNeedRunOrParagraphProperties) {
  // The paragraph defaults sit in a second docDefaults element, which is neither read nor merged:
  // the first one stands alone.
  const auto run_only = sheet_of(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:docDefaults><w:pPrDefault><w:pPr><w:jc w:val=\"center\"/></w:pPr></w:pPrDefault>"
      "</w:docDefaults>");
  ASSERT_TRUE(run_only.doc_defaults);
  EXPECT_EQ(run_only.doc_defaults->r_pr->bold, true);
  EXPECT_EQ(run_only.doc_defaults->p_pr, std::nullopt);
  EXPECT_EQ(sheet_of("<w:docDefaults><w:rPrDefault/></w:docDefaults>").doc_defaults, std::nullopt);
}

TEST(LoadStyles, LatentStyleDefaultsFromAttributesOnly) {
  // A flag is true only when written as 1, so true and 01 both give false. Numbers are read from
  // their leading digits: +99abc gives 99, while x has none and leaves the count unset.
  const struct {
    std::string attributes;
    LatentStyles expected;
  } cases[] = {
      {"w:defLockedState=\"true\" w:defQFormat=\"1\" w:count=\"371\"",
       {false, std::nullopt, false, false, true, 371}},
      {"w:defSemiHidden=\"01\" w:defUnhideWhenUsed=\"1\" w:count=\"x\" w:defUIPriority=\"+99abc\"",
       {false, 99, false, true, false, std::nullopt}},
      {"w:defLockedState=\"1\"", {true, std::nullopt, false, false, false, std::nullopt}},
  };
  for (const auto& c : cases) {
    // The lsdException entry and the second latentStyles element with count 5 must leave the
    // expected values untouched.
    const auto sheet = sheet_of("<w:latentStyles " + c.attributes +
                                "><w:lsdException w:name=\"Normal\" w:qFormat=\"1\"/></w:latentStyles>"
                                "<w:latentStyles w:count=\"5\"/>");
    EXPECT_EQ(sheet.latent_styles, c.expected) << c.attributes;
  }
  EXPECT_EQ(sheet_of("").latent_styles, std::nullopt);
}

}  // namespace
