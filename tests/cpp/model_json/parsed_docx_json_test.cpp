/*
 * Checks how a whole document package, and the wrapper that holds it, are written as JSON. A
 * package is filled in by hand and written as text, and fragments of that text are searched for to
 * fix key names, order and omissions. Several tests also parse the text and compare it with the
 * directly built value tree, so that the two writers cannot drift apart. Nothing is read back into
 * a package here.
 */
#include "model/json/document/parsed_docx_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "package_json_test_util.h"

namespace qo::model {
namespace {

using testing::tree;

// The writer fills a string given by the caller; this helper hands it an empty one, so that each
// call returns the text of one package.
std::string package_text(const DocxPackage& package) {
  std::string out;
  package_to_json_text(package, out);
  return out;
}

TEST(ParsedDocxJson, AlwaysWrittenMembersAndOmissions) {
  DocxPackage package;
  const std::string text = package_text(package);
  // A default package still writes these members, the lists as `[]` and the numbering and font
  // table as objects with empty lists inside.
  for (const char* present : {R"("document":{"content":[]})", R"("relationshipEntries":[])",
                              R"("mediaEntries":[])", R"("chartEntries":[])",
                              R"("numbering":{"abstractNums":[],"nums":[]})",
                              R"("fontTable":{"fonts":[]})"}) {
    EXPECT_NE(text.find(present), std::string::npos) << present;
  }
  // The names are searched with their quotes, so that a key which merely contains one of them does
  // not count as a match.
  for (const char* absent : {"\"styles\"", "\"headerEntries\"", "\"footerEntries\"", "\"footnotes\"",
                             "\"endnotes\"", "\"footnoteSeparators\"", "\"endnoteSeparators\""}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  }
  // `rfind` from position 0 tests for a prefix: document must be the first key and theme the
  // second.
  EXPECT_EQ(text.rfind(R"({"document":{"content":[]},"theme":{"name":"",)", 0), 0u) << text;
  EXPECT_EQ(package_to_json_value(package), tree(text));

  package.header_entries.emplace();
  // Header entries that are set but empty are written as `[]`; the key was missing above because
  // the optional held no list.
  EXPECT_NE(package_text(package).find(R"("headerEntries":[])"), std::string::npos);
}

TEST(ParsedDocxJson, EntryListsArePairsInListOrder) {
  DocxPackage package;
  package.relationship_entries = {{"rId9", {"rId9", "t", "a", std::nullopt}},
                                  {"rId1", {"rId1", "t", "b", TargetMode::Internal}}};
  package.media_entries = {
      {"m", std::make_shared<const MediaEntry>(MediaEntry{"p", "f.png", "image/png", ImageData(""), ImageData("data:")})}};
  Chart chart;
  chart.chart_type = "bar";
  chart.path = "word/charts/chart1.xml";
  package.chart_entries = {{"word/charts/chart1.xml", chart}, {"charts/chart1.xml", chart}};
  // The entries are arrays of key and value, so rId9 stays ahead of rId1. Written as an object,
  // the tree would have sorted them. The first relationship has no target mode and omits that key.
  const std::string text = package_text(package);
  EXPECT_NE(text.find(R"("relationshipEntries":[["rId9",{"id":"rId9","type":"t","target":"a"}],["rId1",{"id":"rId1","type":"t","target":"b","targetMode":"Internal"}]])"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("mediaEntries":[["m",{"path":"p","filename":"f.png","mimeType":"image/png","base64":"","dataUrl":"data:"}]])"),
            std::string::npos)
      << text;
  // The same chart is filed under two keys and is written out in full for both, with its own path
  // unchanged.
  const std::string chart_text = R"({"type":"chart","chartType":"bar","path":"word/charts/chart1.xml","series":[],"plotGroups":[]})";
  EXPECT_NE(text.find(R"("chartEntries":[["word/charts/chart1.xml",)" + chart_text + R"(],["charts/chart1.xml",)" +
                      chart_text + "]]"),
            std::string::npos)
      << text;
  EXPECT_EQ(package_to_json_value(package), tree(text));
}

TEST(ParsedDocxJson, NumbersInTextForm) {
  DocxPackage package;
  package.numbering.abstract_nums.push_back({});
  package.settings.default_tab_stop = std::nan("");
  // A whole double keeps its `.0`, so a default id becomes 0.0. JSON has no NaN, so the tab stop
  // is written as null and its key stays.
  const std::string text = package_text(package);
  EXPECT_NE(text.find(R"("abstractNums":[{"abstractNumId":0.0,"levels":[]}])"), std::string::npos);
  EXPECT_NE(text.find(R"("defaultTabStop":null)"), std::string::npos);
}

TEST(ParsedDocxJson, WrapperWritesPresentLists) {
  ParsedDocx document;
  // Set but empty, so it is written as `[]`, while the untouched warnings leave no key.
  document.template_variables.emplace();
  std::string text;
  parsed_docx_to_json_text(document, text);
  EXPECT_EQ(text.rfind(R"({"package":{"document")", 0), 0u);
  // Compared with the end of the text. This fixes chartEntries as the last key of the package and
  // templateVariables as the last key of the wrapper when there are no warnings.
  const std::string tail = R"("chartEntries":[]},"templateVariables":[]})";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.find("\"warnings\""), std::string::npos);
  document.warnings = std::vector<std::string>{"unsupported"};
  const auto value = parsed_docx_to_json_value(document);
  EXPECT_EQ(*value.find("warnings"), tree(R"(["unsupported"])"));
  // The package inside the wrapper must equal the package written on its own, so the wrapper adds
  // nothing to it.
  EXPECT_EQ(*value.find("package"), package_to_json_value(document.package));
}

}  // namespace
}  // namespace qo::model
